// A store, a tile choice and picture files of their own for the tile settings' tests.
#pragma once

#include "platform/ImagePictureLoader.h"
#include "settings/Registry.h"
#include "settings/TileOptions.h"
#include "settings/TileSettings.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A plain 32 x 32 picture, different for every set and number, so tests see which landed where.
inline QImage solidPicture(QRgb colour) {
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

inline QRgb setColour(int set, int i) {
    return qRgb(40 * set, 30 * i, 100);
}

inline QRgb userColour(int n) {
    return qRgb(250, 20 * n, 20 * n);
}

inline TileSets craftedSets() {
    TileSets sets;
    for (int set = 1; set <= TileSets::kCount; ++set) {
        for (int i = 1; i <= 6; ++i) {
            sets.pictures[set - 1][i - 1] = solidPicture(setColour(set, i));
        }
    }
    sets.placeholder = solidPicture(qRgb(255, 255, 255));
    return sets;
}

// The colour that a plain picture shows; 0 for an empty picture.
inline QRgb centre(const QImage& picture) {
    return picture.isNull() ? 0 : picture.pixel(16, 16);
}

// The colours of the six current tile pictures.
inline QList<QRgb> slotColours(const TilePictures& pictures) {
    QList<QRgb> colours;
    for (int k = 1; k <= 6; ++k) {
        colours.append(centre(pictures.picture(k)));
    }
    return colours;
}

inline QList<QRgb> setColours(int set) {
    QList<QRgb> colours;
    for (int i = 1; i <= 6; ++i) {
        colours.append(setColour(set, i));
    }
    return colours;
}

struct SettingsFixture {
    SettingsFixture() : registry(store.path(), messages) {}

    // Writes a BMP of user tile n's colour and gives its path.
    QString userPicture(int n) {
        QString path = pictures.filePath(QStringLiteral("user%1.bmp").arg(n));
        solidPicture(userColour(n)).save(path, "BMP");
        return path;
    }

    QString textFile(const QString& name) {
        QString path = pictures.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("This is no picture.\n");
        return path;
    }

    // The settings of the next run: a fresh tile choice, loaded from the store.
    std::unique_ptr<TileOptions> restart() {
        auto options = std::make_unique<TileOptions>(sets);
        Getsettings(registry, *options, loader);
        return options;
    }

    void store11(const QStringList& paths, const QStringList& flags) {
        registry.MakeKey(kSettingsKey);
        for (int n = 1; n <= paths.size(); ++n) {
            registry.WriteValue(kSettingsKey, QStringLiteral("img%1").arg(n), paths[n - 1]);
        }
        for (int n = 1; n <= flags.size(); ++n) {
            registry.WriteValue(kSettingsKey, QStringLiteral("pic%1").arg(n), flags[n - 1]);
        }
    }

    QString stored(const QString& name) { return registry.ReadValue(kSettingsKey, name); }

    QTemporaryDir store;
    QTemporaryDir pictures;
    ScriptedMessageBox messages;
    Registry registry;
    ImagePictureLoader loader;
    TileSets sets = craftedSets();
    TileOptions tiles{sets};
};
