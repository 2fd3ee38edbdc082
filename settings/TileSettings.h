// The tile settings in the settings store: loaded once at start-up, stored by the dialog's Ok.
#pragma once

#include <QString>

#include <optional>

class PictureLoader;
class Registry;
class TileOptions;

// The one key that holds the eleven values "img1" to "img6" and "pic1" to "pic5".
inline const QString kSettingsKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zolm\\Vamby-Zirud");

// A stored flag as a truth value: "True", "False" (in any case) or a number (0 clears);
// nothing for any other text.
std::optional<bool> truthValue(const QString& text);

// Loads the user tiles' paths and previews and applies the stored tile-set choice. Each value
// counts on its own: a path whose picture does not load leaves that preview as it was, a flag
// that is no truth value is skipped, and a missing path leaves its path box empty. A user set
// stored as chosen is applied only when all of its stored pictures load; otherwise the tile
// choice stays the colour set.
void Getsettings(Registry& registry, TileOptions& options, PictureLoader& loader);

// Stores the six paths and the five flags under the settings key, creating it if need be;
// false when the store holds them not (a full disk, a folder that refuses writing): the
// file then stays as it was.
bool SaveSettings(Registry& registry, const TileOptions& options);
