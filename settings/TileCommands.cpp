// The options dialog's commands carried out on a tile choice.
#include "settings/TileCommands.h"

#include "platform/ProgramFolder.h"
#include "settings/TileOptions.h"
#include "settings/TileSettings.h"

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
    SaveSettings(registry_, tiles_);
}
