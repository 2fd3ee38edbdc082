// Cue sounds from the bytes of a file of any format libsndfile reads, within a cue's bounds.
#pragma once

#include "platform/soundhelper/CueFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

inline constexpr int kMinCueRate = 8000;
inline constexpr int kMaxCueRate = 192000;
// Longer is no cue: a sound that long would still play on into the next moves.
inline constexpr int kMaxCueSeconds = 20;
// More channels than this are no cue file; up to it, more than two are mixed into one.
inline constexpr int kMaxCueChannels = 8;

// Interleaved 16-bit samples in the machine's byte order, one or two channels, whole frames.
struct CueSamples {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    const unsigned char* bytes() const {
        return reinterpret_cast<const unsigned char*>(samples.data());
    }
    std::size_t byteLength() const { return samples.size() * sizeof(std::int16_t); }
};

// The sound in a file's bytes: at least one frame, kMinCueRate to kMaxCueRate, at most
// kMaxCueSeconds; nothing for bytes that are no such sound, or that libsndfile finds broken.
std::optional<CueSamples> decodeCue(std::span<const unsigned char> bytes);

// The longest that the decoding of one cue file may take; libsndfile would need a fraction of
// it for the longest cue on a slow machine.
inline constexpr int kDecodeDeadlineMs = 3000;

using CueDecoder = std::optional<CueSamples> (*)(std::span<const unsigned char> bytes);

// decode run on the bytes in a child process, since libsndfile lies outside the game's
// control: should it hang or crash on a file, the child is killed at the deadline or ends,
// and the file is silent. The child is reaped before this returns.
std::optional<CueSamples> decodeApart(std::span<const unsigned char> bytes,
                                      CueDecoder decode = &decodeCue,
                                      int deadlineMs = kDecodeDeadlineMs);

// A cue ready to play, with the stamp of the file it came from.
struct CueSound {
    FileStamp stamp;
    CueSamples sound;
};

// The cue at path when it is a playable file within kMaxCueFileBytes, decoded apart; nothing
// otherwise.
std::optional<CueSound> loadCue(const char* path);
