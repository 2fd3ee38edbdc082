// The options dialog's commands on the tile choice, taken by whoever owns the choice.
#pragma once

#include <QString>

class FileDialog;
class MessageBox;
class PictureLoader;
class Registry;
class TileOptions;

class TileCommands {
public:
    virtual ~TileCommands() = default;
    // A click on option 1 to 5: a built-in set or the user's pictures.
    virtual void clickTileOption(int option) = 0;
    // A click on user tile n's preview: asks through the dialog for a picture file.
    virtual void chooseUserTile(int n, FileDialog& fileDialog) = 0;
    // The player types into user tile n's path box.
    virtual void typeUserTilePath(int n, const QString& path) = 0;
    // Ok: the choice goes into the settings store. When the store cannot hold it, the player
    // is told so once; the choice stays in effect for the run all the same.
    virtual void storeTileChoice() = 0;
};

// The commands carried out on a tile choice of one's own, as a session does on its own.
class TileChoice : public TileCommands {
public:
    TileChoice(TileOptions& tiles, Registry& registry, PictureLoader& loader, MessageBox& messages)
        : tiles_(tiles), registry_(registry), loader_(loader), messages_(messages) {}

    void clickTileOption(int option) override;
    void chooseUserTile(int n, FileDialog& fileDialog) override;
    void typeUserTilePath(int n, const QString& path) override;
    void storeTileChoice() override;

private:
    TileOptions& tiles_;
    Registry& registry_;
    PictureLoader& loader_;
    MessageBox& messages_;
};
