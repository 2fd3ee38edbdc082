// The options dialog's commands carried out on a tile choice.
#include "settings/TileCommands.h"

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "settings/TileOptions.h"
#include "settings/TileSettings.h"

#include <QCoreApplication>

void TileChoice::clickTileOption(int option) {
    tiles_.clickOption(option);
}

void TileChoice::chooseUserTile(int n, FileDialog& fileDialog) {
    tiles_.chooseUserTile(n, fileDialog, loader_, programFolder());
}

void TileChoice::typeUserTilePath(int n, const QString& path) {
    tiles_.setUserPath(n, path);
}

void TileChoice::storeTileChoice() {
    if (!SaveSettings(registry_, tiles_)) {
        messages_.ask(
            {QCoreApplication::translate("TileChoice",
                                         "The settings could not be saved!\nYour tile choice "
                                         "stays until the game is closed."),
             QCoreApplication::translate("TileChoice", "Error"), MessageButtons::Ok,
             MessageIcon::Warning});
    }
}
