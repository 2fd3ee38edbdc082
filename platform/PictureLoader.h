// Loading the player's picture files, with limits that keep a hostile file harmless.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // The picture in the file; an empty (null) picture for the empty path; nothing when the
    // file is missing, is not a picture, is damaged or is too large to decode safely.
    virtual std::optional<QImage> load(const QString& path) = 0;
};
