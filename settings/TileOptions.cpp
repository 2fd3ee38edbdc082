// The tile sets, the selection of one and the choice of the user's tile pictures.
#include "settings/TileOptions.h"

#include "platform/BuiltInPicture.h"
#include "platform/FileDialog.h"
#include "platform/PictureLoader.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

TileSets TileSets::builtIn() {
    TileSets sets;
    sets.fromResources = true;
    sets.placeholder = builtInPicture(placeholderName());
    return sets;
}

const QImage& TileSets::picture(int set, int i) const {
    QImage& picture = pictures[set - 1][i - 1];
    if (fromResources && picture.isNull()) {
        picture = withTileName(builtInPicture(pictureName(set, i)), builtInTileName(set, i));
    }
    return picture;
}

QString TileSets::pictureName(int set, int i) {
    return QStringLiteral("tiles/") + builtInSetStem(set) + QString::number(i);
}

QString TileSets::placeholderName() {
    return QStringLiteral("tiles/placeholder");
}

TileOptions::TileOptions(TileSets sets) : sets_(std::move(sets)) {
    for (int i = 1; i <= 6; ++i) {
        current_.setPicture(i, sets_.picture(1, i));
    }
    userPreviews_.fill(sets_.placeholder);
}

void TileOptions::setUserPath(int n, const QString& path) {
    if (userPaths_[n - 1] != path) {
        userPaths_[n - 1] = path;
        notifyUserTile(n);
    }
}

void TileOptions::setUserPreview(int n, const QImage& picture) {
    userPreviews_[n - 1] = picture;
    notifyUserTile(n);
}

void TileOptions::clickOption(int option) {
    // The clicked button shows as selected even when the user set cannot be applied, so a
    // following Ok stores it as chosen.
    select(option);
    if (option < kUserSet) {
        for (int i = 1; i <= 6; ++i) {
            current_.setPicture(i, sets_.picture(option, i));
        }
        return;
    }
    for (const QString& path : userPaths_) {
        if (!FileExists(path)) {
            return;
        }
    }
    for (int i = 1; i <= kUserTileCount; ++i) {
        current_.setPicture(i, userPreviews_[i - 1]);
    }
}

void TileOptions::setOptionFlag(int option, bool selected) {
    if (selected && selection_ != option) {
        clickOption(option);
    } else if (!selected && selection_ == option) {
        select(0);
    }
}

void TileOptions::chooseUserTile(int n, FileDialog& fileDialog, PictureLoader& loader,
                                 const QString& folder) {
    FileDialogRequest request;
    request.title = QCoreApplication::translate("TileOptions", "Choose Tile %1").arg(n);
    // A translation keeps the patterns in brackets: they are what the dialog filters by.
    request.filter = QCoreApplication::translate("TileOptions", "bmp/gif files (*.bmp *.gif)");
    request.folder = folder;
    const std::optional<QString> chosen = fileDialog.chooseFile(request);
    if (!chosen) {
        setUserPreview(n, current_.picture(n));
        return;
    }
    // The path stays even when its file fails to load, so the player sees which one failed.
    setUserPath(n, *chosen);
    const std::optional<QImage> picture = loader.load(*chosen);
    if (!picture) {
        setUserPreview(n, current_.picture(n));
        return;
    }
    setUserPreview(n, *picture);
    if (selection_ == kUserSet) {
        current_.setPicture(n, *picture);
    }
}

void TileOptions::select(int option) {
    if (selection_ != option) {
        selection_ = option;
        if (listener_) {
            listener_->selectionChanged();
        }
    }
}

void TileOptions::notifyUserTile(int n) {
    if (listener_) {
        listener_->userTileChanged(n);
    }
}
