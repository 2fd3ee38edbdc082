// Writes the new and the old loop settings in turn, value by value, until it is killed.
#include "SettingsLoop.h"

#include "ExitingMessageBox.h"
#include "settings/Registry.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SETTINGS-FOLDER\n", argv[0]);
        return 1;
    }
    ExitingMessageBox messages;
    Registry registry(QString::fromLocal8Bit(argv[1]), messages);
    // A first read pays for what the store sets up once, so that the saving starts at once.
    registry.ValueExists(kSettingsKey, QStringLiteral("img1"));
    std::puts("saving");
    std::fflush(stdout);
    for (int set = 1;; set = 1 - set) {
        for (const SettingsWrite& write : settingsLoopWrites(set)) {
            registry.WriteValue(kSettingsKey, write.name, write.value);
        }
    }
}
