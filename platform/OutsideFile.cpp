// Outside files for Qt: their paths in the system's encoding, their bytes in byte arrays.
#include "platform/OutsideFile.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

OutsideFile::OutsideFile(const QString& path, qint64 maxBytes)
    : file_(QFile::encodeName(path).constData(),
            static_cast<std::uint64_t>(std::max<qint64>(maxBytes, 0))) {}

bool OutsideFile::readSome(QByteArray& piece) {
    piece.clear();
    return readOnto(piece);
}

bool OutsideFile::readOnto(QByteArray& bytes) {
    if (!isOpen()) {
        return false;
    }
    // One byte more than the bound allows tells a file that grew past it since the open.
    const std::uint64_t room = file_.maxBytes() - file_.bytesRead();
    qint64 wanted = room < std::uint64_t(kPieceBytes) ? qint64(room) + 1 : kPieceBytes;
    // Room already reserved is filled first, so that a file read whole takes one allocation.
    const qsizetype start = bytes.size();
    if (const qint64 spare = bytes.capacity() - start; spare > 0) {
        wanted = std::min(wanted, spare);
    }
    bytes.resize(start + wanted);
    const std::optional<std::size_t> count =
        file_.read(bytes.data() + start, static_cast<std::size_t>(wanted));
    bytes.resize(start + (count ? static_cast<qsizetype>(*count) : 0));
    return count.has_value();
}

std::optional<QByteArray> OutsideFile::readAll() {
    QByteArray whole;
    // Files under /proc tell no size, so the size is only a hint; the byte past it takes the
    // read that finds the end.
    const qint64 bound =
        static_cast<qint64>(std::min<std::uint64_t>(file_.maxBytes(), std::uint64_t(INT64_MAX)));
    whole.reserve(std::min<qint64>(stamp().size, bound - 1) + 1);
    for (;;) {
        const qsizetype before = whole.size();
        if (!readOnto(whole)) {
            return std::nullopt;
        }
        if (whole.size() == before) {
            return whole;
        }
    }
}

std::optional<OutsideFile::Stamp> regularFileStamp(const QString& path) {
    return regularFileStamp(QFile::encodeName(path).constData());
}
