// Loading the player's picture files: format, size and completeness are checked before
// decoding, and the decode itself is bounded.
#include "platform/ImagePictureLoader.h"

#include "platform/OutsideFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace {

// The decoders this loader lets near a file; the other image plugins are not needed here.
bool isKnownFormat(const QByteArray& format) {
    return format == "bmp" || format == "gif" || format == "png" || format == "jpeg";
}

// Reads little- and big-endian numbers; reads beyond the end report failure.
class Bytes {
public:
    explicit Bytes(const QByteArray& data) : data_(data) {}

    qint64 size() const { return data_.size(); }
    bool has(qint64 at, qint64 count) const {
        return at >= 0 && count >= 0 && at + count <= size();
    }
    quint32 byte(qint64 at) const { return static_cast<unsigned char>(data_[at]); }
    quint32 le16(qint64 at) const { return byte(at) | byte(at + 1) << 8; }
    quint32 le32(qint64 at) const { return le16(at) | le16(at + 2) << 16; }
    quint32 be16(qint64 at) const { return byte(at) << 8 | byte(at + 1); }

private:
    const QByteArray& data_;
};

// The run-length codes of a compressed BMP run on to their end-of-picture code.
bool rleBmpIsWhole(const Bytes& bytes, qint64 at, bool fourBit) {
    while (bytes.has(at, 2)) {
        const quint32 count = bytes.byte(at);
        const quint32 code = bytes.byte(at + 1);
        at += 2;
        if (count > 0 || code == 0) {
            continue;  // a run of one repeated value, or the end of a line
        }
        if (code == 1) {
            return true;
        }
        if (code == 2) {
            at += 2;  // a jump to another place
        } else {
            const qint64 literal = fourBit ? (code + 1) / 2 : code;
            at += (literal + 1) / 2 * 2;  // literal pixels, padded to a whole word
        }
    }
    return false;
}

bool bmpIsWhole(const Bytes& bytes) {
    if (!bytes.has(0, 26)) {
        return false;
    }
    const qint64 pixelsAt = bytes.le32(10);
    const quint32 headerSize = bytes.le32(14);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = bytes.le16(18);
        height = bytes.le16(20);
        bitsPerPixel = bytes.le16(24);
    } else {
        if (!bytes.has(0, 34)) {
            return false;
        }
        width = static_cast<qint32>(bytes.le32(18));
        height = static_cast<qint32>(bytes.le32(22));
        bitsPerPixel = bytes.le16(28);
        compression = bytes.le32(30);
    }
    if (compression == 1 || compression == 2) {
        return rleBmpIsWhole(bytes, pixelsAt, compression == 2);
    }
    const qint64 rows = height < 0 ? -height : height;
    // Rows are padded to whole 32-bit words; the product of a hostile header's width and
    // height may not fit in 64 bits, hence the division.
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 available = bytes.size() - pixelsAt;
    return width >= 0 && available >= 0 && (rows == 0 || rowBytes <= available / rows);
}

// Skips a chain of GIF data sub-blocks; -1 when it runs past the end.
qint64 skipGifSubBlocks(const Bytes& bytes, qint64 at) {
    while (bytes.has(at, 1)) {
        const quint32 length = bytes.byte(at);
        ++at;
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return -1;
}

// Every block of the GIF is there, up to its trailer.
bool gifIsWhole(const Bytes& bytes) {
    if (!bytes.has(0, 13)) {
        return false;
    }
    const auto colourTableBytes = [](quint32 flags) {
        return (flags & 0x80) != 0 ? 3 * (qint64(2) << (flags & 0x07)) : 0;
    };
    qint64 at = 13 + colourTableBytes(bytes.byte(10));
    while (bytes.has(at, 1)) {
        const quint32 introducer = bytes.byte(at);
        if (introducer == 0x3b) {
            return true;
        }
        if (introducer == 0x21) {
            at = skipGifSubBlocks(bytes, at + 2);
        } else if (introducer == 0x2c) {
            if (!bytes.has(at, 10)) {
                return false;
            }
            at += 10 + colourTableBytes(bytes.byte(at + 9));
            at = skipGifSubBlocks(bytes, at + 1);  // after the LZW code size
        } else {
            return false;
        }
        if (at < 0) {
            return false;
        }
    }
    return false;
}

// The JPEG's segments and scans run on to its end-of-image marker.
bool jpegIsWhole(const Bytes& bytes) {
    qint64 at = 2;  // after the start-of-image marker
    while (bytes.has(at, 2)) {
        if (bytes.byte(at) != 0xff) {
            return false;
        }
        const quint32 marker = bytes.byte(at + 1);
        at += 2;
        if (marker == 0xff) {
            --at;  // fill byte before a marker
            continue;
        }
        if (marker == 0xd9) {
            return true;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            continue;  // markers without a length
        }
        if (!bytes.has(at, 2)) {
            return false;
        }
        at += bytes.be16(at);
        if (marker != 0xda) {
            continue;
        }
        // The coded data of a scan ends at the first marker that is neither a stuffed 0xff
        // nor a restart marker.
        while (bytes.has(at, 2)) {
            if (bytes.byte(at) == 0xff) {
                const quint32 next = bytes.byte(at + 1);
                if (next != 0x00 && next != 0xff && (next < 0xd0 || next > 0xd7)) {
                    break;
                }
            }
            ++at;
        }
    }
    return false;
}

// Qt decodes a cut-off BMP, GIF or JPEG without complaint, filling in what is missing; a
// cut-off PNG already fails in libpng.
bool isWhole(const QByteArray& data, const QByteArray& format) {
    const Bytes bytes(data);
    if (format == "bmp") {
        return bmpIsWhole(bytes);
    }
    if (format == "gif") {
        return gifIsWhole(bytes);
    }
    if (format == "jpeg") {
        return jpegIsWhole(bytes);
    }
    return true;
}

}  // namespace

std::optional<QImage> ImagePictureLoader::load(const QString& path) {
    if (path.isEmpty()) {
        return QImage();
    }
    // A FIFO, a device or a folder is no picture; nothing past the limit is read.
    OutsideFile file(path, kMaxFileBytes);
    std::optional<QByteArray> read = file.readAll();
    if (!read) {
        return std::nullopt;
    }
    QByteArray data = std::move(*read);

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A header may declare a small picture and still make the decoder allocate a huge one (a
    // GIF's screen size), so the decode is bounded as well as the declared size checked.
    reader.setAllocationLimit(kMaxDecodeMegabytes);
    const QByteArray format = reader.format();
    if (!isKnownFormat(format)) {
        return std::nullopt;
    }
    const QSize size = reader.size();
    if (size.isValid() &&
        qint64(size.width()) * size.height() * 4 > qint64(kMaxDecodeMegabytes) * 1024 * 1024) {
        return std::nullopt;
    }
    if (!isWhole(data, format)) {
        return std::nullopt;
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        return std::nullopt;
    }
    return picture;
}
