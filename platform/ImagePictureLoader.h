// The picture loader on QImageReader: BMP, GIF, PNG and JPEG files, within firm limits.
#pragma once

#include "platform/PictureLoader.h"

class ImagePictureLoader : public PictureLoader {
public:
    // The most a file may hold and the most memory its picture may take once decoded. A tile
    // is 32 x 32 pixels; this still takes a photo of 16 million pixels.
    static constexpr qint64 kMaxFileBytes = qint64{64} * 1024 * 1024;
    static constexpr int kMaxDecodeMegabytes = 64;

    std::optional<QImage> load(const QString& path) override;
};
