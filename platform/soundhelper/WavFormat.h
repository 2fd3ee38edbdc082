// What of a cue file libsndfile is given: RIFF WAVE files are looked over first and laid out
// anew.
#pragma once

#include <optional>
#include <span>
#include <vector>

// The kinds of file a cue may be, told by their first bytes: RIFF WAVE, FLAC and Ogg.
bool isCueFileKind(std::span<const unsigned char> bytes);

// The bytes to give libsndfile for these: FLAC and Ogg as they are; a RIFF WAVE file laid out
// anew in storage, its format chunk and then its data chunk and nothing else, the samples
// running to the end of the bytes when their length says more than there is or 0 (a header
// written ahead of a stream, never mended). Nothing for a RIFF WAVE file without a format or
// samples, or with a chunk before them, other than the data, that runs past the end of the
// bytes.
std::optional<std::span<const unsigned char>> wavForDecoding(std::span<const unsigned char> bytes,
                                                             std::vector<unsigned char>& storage);
