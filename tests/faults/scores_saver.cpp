// Saves the two loop tables to the scores file in turn until it is killed.
#include "SaveLoop.h"

#include "ExitingMessageBox.h"
#include "scores/ScoreTable.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCORES-FILE\n", argv[0]);
        return 1;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    ExitingMessageBox messages;
    ScoreTable oldTable(file, messages);
    ScoreTable newTable(file, messages);
    for (const QString& record : saveLoopTable(0)) {
        oldTable.add(record);
    }
    for (const QString& record : saveLoopTable(1)) {
        newTable.add(record);
    }

    std::puts("saving");
    std::fflush(stdout);
    for (;;) {
        newTable.SaveList(file);
        oldTable.SaveList(file);
    }
}
