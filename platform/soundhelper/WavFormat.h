// The WAV files a cue may be: plain PCM that every sound server plays, whole in its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

struct WavPcm {
    std::uint32_t rate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bits = 0;
    // Where the samples lie in the file's bytes: whole frames only.
    std::size_t dataOffset = 0;
    std::size_t dataLength = 0;

    std::size_t frameBytes() const { return std::size_t{channels} * (bits / 8); }
};

inline constexpr std::uint32_t kMinWavRate = 8000;
inline constexpr std::uint32_t kMaxWavRate = 192000;

// The format and the samples of a RIFF WAVE file of PCM, 8 to 192 kHz, 1 or 2 channels, 8 or
// 16 bits, whose every chunk up to a non-empty data chunk lies whole inside both the RIFF
// chunk and the bytes given; nothing for anything else.
std::optional<WavPcm> screenWav(std::span<const unsigned char> bytes);
