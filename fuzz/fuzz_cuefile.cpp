// Any bytes as a cue file: the check refuses it, or finds whole frames of a playable format
// inside the bytes.
#include "FuzzCheck.h"
#include "platform/soundhelper/WavFormat.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<WavPcm> pcm = screenWav({data, size});
    if (!pcm) {
        return 0;
    }
    check(pcm->rate >= kMinWavRate && pcm->rate <= kMaxWavRate, "the rate is playable");
    check(pcm->channels == 1 || pcm->channels == 2, "one or two channels");
    check(pcm->bits == 8 || pcm->bits == 16, "8 or 16 bits");
    check(pcm->dataLength > 0 && pcm->dataLength % pcm->frameBytes() == 0, "whole frames");
    check(pcm->dataOffset >= 12 && pcm->dataOffset <= size &&
              pcm->dataLength <= size - pcm->dataOffset,
          "the samples lie inside the bytes");
    // The first and the last sample byte are read, so that the sanitizer sees a read past the
    // input.
    volatile std::uint8_t edge = data[pcm->dataOffset];
    edge = data[pcm->dataOffset + pcm->dataLength - 1];
    (void)edge;
    return 0;
}
