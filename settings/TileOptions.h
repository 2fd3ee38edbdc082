// The tile choice: the chosen tile set, the six user tiles, the click operations and the
// pictures that they make current.
#pragma once

#include "settings/TileNames.h"

#include <QImage>
#include <QString>

#include <array>

class FileDialog;
class PictureLoader;

// The six pictures that stand for the tile kinds 1 to 6. A value: a deal keeps the pictures
// current at its moment, so a new choice shows with the next game.
struct TilePictures {
    std::array<QImage, 6> pictures;

    const QImage& picture(int kind) const { return pictures[kind - 1]; }
    void setPicture(int kind, const QImage& picture) { pictures[kind - 1] = picture; }

    bool operator==(const TilePictures&) const = default;
};

// The four built-in tile sets and the placeholder of a user tile that has no picture yet.
struct TileSets {
    static constexpr int kCount = kBuiltInSetCount;

    // Pictures 1 to 6 of each built-in set (settings/TileNames.h). The game's own sets are made
    // when first asked for: a start-up needs one set alone.
    mutable std::array<std::array<QImage, 6>, kCount> pictures;
    QImage placeholder;
    bool fromResources = false;

    const QImage& picture(int set, int i) const;

    // The game's own pictures, built into the program.
    static TileSets builtIn();
    // The built-in picture i of a set, and the placeholder (platform/BuiltInPicture.h).
    static QString pictureName(int set, int i);
    static QString placeholderName();
};

// What the dialog shows changed; the window redraws from the state.
class TileOptionsListener {
public:
    virtual ~TileOptionsListener() = default;
    virtual void selectionChanged() = 0;
    virtual void userTileChanged(int n) = 0;
};

// The options 1 to 5 form one group: at most one is selected. Options 1 to 4 are
// the built-in sets, option 5 the user's six pictures. Choosing a set makes its pictures the
// current ones at once; the board shows them from its next deal.
class TileOptions {
public:
    static constexpr int kUserSet = 5;
    static constexpr int kOptionCount = 5;
    static constexpr int kUserTileCount = 6;
    // The options' numbers are their stored keys, pic1 to pic5, the user's set last: another
    // built-in set needs a key of its own before it can join.
    static_assert(kUserSet == TileSets::kCount + 1 && kOptionCount == kUserSet);

    // Starts with set 1, the colour set, selected and current.
    explicit TileOptions(TileSets sets);

    // The window that shows the choice; watching it changes nothing of it.
    void setListener(TileOptionsListener* listener) const { listener_ = listener; }

    const TileSets& sets() const { return sets_; }

    // The current pictures of the six kinds, which the next deal takes.
    const TilePictures& pictures() const { return current_; }

    // The selected option, 1 to 5, or 0 when none is.
    int selection() const { return selection_; }
    bool isSelected(int option) const { return selection_ == option; }

    // User tile n, 1 to 6: its path text and its preview.
    const QString& userPath(int n) const { return userPaths_[n - 1]; }
    const QImage& userPreview(int n) const { return userPreviews_[n - 1]; }
    // The player types into the path box: only the text changes.
    void setUserPath(int n, const QString& path);
    void setUserPreview(int n, const QImage& picture);

    // A click on option 1 to 5. The clicked option is selected in any case; a built-in
    // set then becomes current, the user set only when all six paths name existing files.
    void clickOption(int option);
    // A stored flag: selecting applies the option as a click does unless it is selected
    // already; clearing only clears it.
    void setOptionFlag(int option, bool selected);

    // A click on user tile n's preview: asks for a file, loads it as the tile's preview and,
    // with the user set selected, makes it current picture n. A cancel or a file that does
    // not load shows current picture n in the preview instead.
    void chooseUserTile(int n, FileDialog& fileDialog, PictureLoader& loader,
                        const QString& folder);

private:
    void select(int option);
    void notifyUserTile(int n);

    TileSets sets_;
    TilePictures current_;
    mutable TileOptionsListener* listener_ = nullptr;
    int selection_ = 1;
    std::array<QString, kUserTileCount> userPaths_;
    std::array<QImage, kUserTileCount> userPreviews_;
};
