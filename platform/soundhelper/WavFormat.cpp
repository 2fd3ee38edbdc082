// Looking over RIFF WAVE files before libsndfile does, and laying them out anew with their
// format and samples alone.
#include "platform/soundhelper/WavFormat.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t le32(const unsigned char* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

void appendLe32(std::vector<unsigned char>& out, std::uint64_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

bool isId(const unsigned char* at, const char* id) {
    return std::memcmp(at, id, 4) == 0;
}

struct Chunk {
    std::uint64_t body = 0;
    std::uint64_t length = 0;
};

}  // namespace

bool isCueFileKind(std::span<const unsigned char> bytes) {
    return bytes.size() >= 12 && ((isId(bytes.data(), "RIFF") && isId(bytes.data() + 8, "WAVE")) ||
                                  isId(bytes.data(), "fLaC") || isId(bytes.data(), "OggS"));
}

std::optional<std::span<const unsigned char>> wavForDecoding(std::span<const unsigned char> bytes,
                                                             std::vector<unsigned char>& storage) {
    if (bytes.size() < 12 || !isId(bytes.data(), "RIFF") || !isId(bytes.data() + 8, "WAVE")) {
        return bytes;
    }
    // The chunks as they lie in the bytes, up to the format and the samples. The RIFF chunk's
    // own length is often wrong, and libsndfile reads on past it anyway, so the walk goes by
    // the bytes alone. Lengths are taken in 64 bits, so no sum of them wraps.
    const std::uint64_t end = bytes.size();
    std::optional<Chunk> format;
    std::optional<Chunk> data;
    std::uint64_t at = 12;
    while (at + 8 <= end && !(format && data)) {
        const unsigned char* header = bytes.data() + at;
        const Chunk chunk{at + 8, le32(header + 4)};
        const std::uint64_t rest = end - chunk.body;
        if (isId(header, "data") && !data) {
            // Cut short, or a stream's header of length 0 (or of a length never mended): the
            // samples run to the end of the bytes.
            data =
                Chunk{chunk.body, chunk.length == 0 || chunk.length > rest ? rest : chunk.length};
        } else if (chunk.length > rest) {
            return std::nullopt;
        } else if (isId(header, "fmt ") && !format) {
            format = chunk;
        }
        const Chunk& passed = data && data->body == chunk.body ? *data : chunk;
        at = passed.body + passed.length + (passed.length & 1);
    }
    if (!format || !data || data->length == 0) {
        return std::nullopt;
    }
    // Only these two reach libsndfile: it reads some other chunks, and chunks past the end of
    // the RIFF chunk, without end.
    const std::uint64_t formatLength = format->length + (format->length & 1);
    const std::uint64_t dataLength = data->length + (data->length & 1);
    std::vector<unsigned char>& out = storage;
    out.clear();
    out.reserve(static_cast<std::size_t>(12 + 8 + formatLength + 8 + dataLength));
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    appendLe32(out, 4 + 8 + formatLength + 8 + dataLength);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    appendLe32(out, format->length);
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(format->body),
               bytes.begin() + static_cast<std::ptrdiff_t>(format->body + format->length));
    out.resize(out.size() + static_cast<std::size_t>(formatLength - format->length));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    appendLe32(out, data->length);
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data->body),
               bytes.begin() + static_cast<std::ptrdiff_t>(data->body + data->length));
    out.resize(out.size() + static_cast<std::size_t>(dataLength - data->length));
    return std::span<const unsigned char>(out);
}
