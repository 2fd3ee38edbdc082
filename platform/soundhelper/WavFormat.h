// What of a cue file libsndfile is given: RIFF WAVE files are looked over first, and some laid
// out anew.
#pragma once

#include <optional>
#include <span>
#include <vector>

// The kinds of file a cue may be, told by their first bytes: RIFF WAVE, FLAC and Ogg.
bool isCueFileKind(std::span<const unsigned char> bytes);

// The bytes to give libsndfile for these: the same bytes, or the same RIFF WAVE file laid out
// anew in storage, with its format chunk ahead of its samples and their length stated, when
// the data chunk comes before the format chunk, or has the length 0 and samples after it (a
// header written ahead of a stream, never mended). Nothing for a RIFF WAVE file with a chunk
// other than the data that runs past the end of the bytes, which libsndfile would read on
// without end.
std::optional<std::span<const unsigned char>> wavForDecoding(std::span<const unsigned char> bytes,
                                                             std::vector<unsigned char>& storage);
