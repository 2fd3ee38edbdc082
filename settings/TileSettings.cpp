// Loading and storing the eleven tile settings.
#include "settings/TileSettings.h"

#include "platform/PictureLoader.h"
#include "settings/Registry.h"
#include "settings/TileOptions.h"

#include <array>

namespace {

QString imgName(int n) {
    return QStringLiteral("img") + QString::number(n);
}

QString picName(int n) {
    return QStringLiteral("pic") + QString::number(n);
}

}  // namespace

std::optional<bool> truthValue(const QString& text) {
    // As the conversion of a text to a truth value reads it: in any case.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber) {
        return number != 0;
    }
    return std::nullopt;
}

void Getsettings(Registry& registry, TileOptions& options, PictureLoader& loader) {
    constexpr int kTiles = TileOptions::kUserTileCount;
    std::array<bool, kTiles> stored{};
    for (int n = 1; n <= kTiles; ++n) {
        stored[n - 1] = registry.ValueExists(kSettingsKey, imgName(n));
        if (stored[n - 1]) {
            options.setUserPath(n, registry.ReadValue(kSettingsKey, imgName(n)));
        }
    }
    bool allLoaded = true;
    for (int n = 1; n <= kTiles; ++n) {
        if (!stored[n - 1]) {
            continue;
        }
        if (const std::optional<QImage> picture = loader.load(options.userPath(n))) {
            options.setUserPreview(n, *picture);
        } else {
            allLoaded = false;
        }
    }
    std::array<std::optional<bool>, TileOptions::kOptionCount> flags;
    for (int n = 1; n <= TileOptions::kOptionCount; ++n) {
        flags[n - 1] = truthValue(registry.ReadValue(kSettingsKey, picName(n)));
    }
    // A user set with a picture that did not load would show the placeholder, or a picture
    // of another kind, for that kind: the tile choice stays as it is, as though nothing were
    // chosen.
    if (!allLoaded && flags[TileOptions::kUserSet - 1].value_or(false)) {
        return;
    }
    for (int n = 1; n <= TileOptions::kOptionCount; ++n) {
        if (flags[n - 1]) {
            options.setOptionFlag(n, *flags[n - 1]);
        }
    }
}

bool SaveSettings(Registry& registry, const TileOptions& options) {
    // One write for the eleven values, so that an Ok replaces the file once.
    Registry::WriteBatch batch(registry);
    registry.MakeKey(kSettingsKey);
    for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
        registry.WriteValue(kSettingsKey, imgName(n), options.userPath(n));
    }
    for (int n = 1; n <= TileOptions::kOptionCount; ++n) {
        registry.WriteValue(
            kSettingsKey, picName(n),
            options.isSelected(n) ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return batch.end();
}
