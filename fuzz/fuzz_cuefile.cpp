// Any bytes as a cue file: the decoding refuses them, or gives whole frames of a playable
// format within a cue's bounds.
#include "FuzzCheck.h"
#include "platform/soundhelper/CueSound.h"
#include "platform/soundhelper/WavFormat.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> storage;
    if (const auto decodable = wavForDecoding({data, size}, storage)) {
        check(decodable->size() <= size + 2, "laid out anew, no larger than the bytes");
    }
    const std::optional<CueSamples> cue = decodeCue({data, size});
    if (!cue) {
        return 0;
    }
    check(cue->rate >= kMinCueRate && cue->rate <= kMaxCueRate, "the rate is playable");
    check(cue->channels == 1 || cue->channels == 2, "one or two channels");
    check(!cue->samples.empty() && cue->samples.size() % std::size_t(cue->channels) == 0,
          "whole frames");
    check(cue->frames() <= std::size_t(cue->rate) * kMaxCueSeconds, "no longer than a cue");
    // The last sample is read, so that the sanitizer sees a read past the samples.
    volatile std::int16_t edge = cue->samples.back();
    (void)edge;
    return 0;
}
