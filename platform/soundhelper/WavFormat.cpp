// The check of a cue's WAV bytes, before any of them reach the sound server.
#include "platform/soundhelper/WavFormat.h"

#include <cstring>

namespace {

std::uint32_t le16(const unsigned char* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8;
}

std::uint32_t le32(const unsigned char* at) {
    return le16(at) | le16(at + 2) << 16;
}

bool isId(const unsigned char* at, const char* id) {
    return std::memcmp(at, id, 4) == 0;
}

}  // namespace

std::optional<WavPcm> screenWav(std::span<const unsigned char> bytes) {
    if (bytes.size() < 12 || !isId(bytes.data(), "RIFF") || !isId(bytes.data() + 8, "WAVE")) {
        return std::nullopt;
    }
    // Lengths are taken in 64 bits, so no sum of them wraps.
    const std::uint64_t riffEnd = std::uint64_t{8} + le32(bytes.data() + 4);
    if (riffEnd < 12 || riffEnd > bytes.size()) {
        return std::nullopt;
    }
    std::optional<WavPcm> format;
    std::uint64_t at = 12;
    while (at + 8 <= riffEnd) {
        const unsigned char* header = bytes.data() + at;
        const std::uint64_t body = at + 8;
        const std::uint64_t length = le32(header + 4);
        if (body + length > riffEnd) {
            return std::nullopt;
        }
        if (isId(header, "fmt ")) {
            if (format || length < 16) {
                return std::nullopt;
            }
            const unsigned char* fields = bytes.data() + body;
            WavPcm pcm;
            const std::uint32_t tag = le16(fields);
            pcm.channels = static_cast<std::uint16_t>(le16(fields + 2));
            pcm.rate = le32(fields + 4);
            const std::uint32_t align = le16(fields + 12);
            pcm.bits = static_cast<std::uint16_t>(le16(fields + 14));
            if (tag != 1 || (pcm.channels != 1 && pcm.channels != 2) ||
                (pcm.bits != 8 && pcm.bits != 16) || pcm.rate < kMinWavRate ||
                pcm.rate > kMaxWavRate || align != pcm.frameBytes()) {
                return std::nullopt;
            }
            format = pcm;
        } else if (isId(header, "data")) {
            if (!format) {
                return std::nullopt;
            }
            format->dataOffset = static_cast<std::size_t>(body);
            format->dataLength = static_cast<std::size_t>(length - length % format->frameBytes());
            if (format->dataLength == 0) {
                return std::nullopt;
            }
            return format;
        }
        at = body + length + (length & 1);
    }
    return std::nullopt;
}
