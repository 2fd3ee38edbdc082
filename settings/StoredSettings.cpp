// Loading and storing the eleven tile settings.
#include "settings/StoredSettings.h"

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
    if (text == QLatin1String("True")) {
        return true;
    }
    if (text == QLatin1String("False")) {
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
    for (int n = 1; n <= kTiles; ++n) {
        if (!stored[n - 1]) {
            continue;
        }
        if (const std::optional<QImage> picture = loader.load(options.userPath(n))) {
            options.setUserPreview(n, *picture);
        }
    }
    for (int n = 1; n <= TileOptions::kOptionCount; ++n) {
        if (const std::optional<bool> flag =
                truthValue(registry.ReadValue(kSettingsKey, picName(n)))) {
            options.setOptionFlag(n, *flag);
        }
    }
}

void SaveSettings(Registry& registry, const TileOptions& options) {
    registry.MakeKey(kSettingsKey);
    for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
        registry.WriteValue(kSettingsKey, imgName(n), options.userPath(n));
    }
    for (int n = 1; n <= TileOptions::kOptionCount; ++n) {
        registry.WriteValue(
            kSettingsKey, picName(n),
            options.isSelected(n) ? QStringLiteral("True") : QStringLiteral("False"));
    }
}
