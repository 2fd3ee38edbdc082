// One running copy of the game's scores: loads the table as the game starts, then enters each
// record read from its input as a name entry does, and says after each whether it was saved.
#include "platform/MessageBox.h"
#include "scores/ScoreTable.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// A failed save says so on the output, where the test reads it, and the copy goes on.
class ReportingMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override {
        std::printf("message %s\n", qPrintable(request.text));
        return MessageAnswer::Ok;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCORES-FILE\n", argv[0]);
        return 1;
    }
    ReportingMessageBox messages;
    ScoreTable table(QString::fromLocal8Bit(argv[1]), messages);
    table.loadAtStartup();
    std::puts("started");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        table.add(QString::fromStdString(line));
        table.EnterName();
        std::puts("entered");
        std::fflush(stdout);
    }
    return 0;
}
