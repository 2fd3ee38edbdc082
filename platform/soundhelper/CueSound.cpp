// Decoding cue files with libsndfile, from bytes already read: libsndfile never opens a file.
#include "platform/soundhelper/CueSound.h"

#include "platform/soundhelper/WavFormat.h"

#include "platform/soundhelper/CueRequest.h"

#include <sndfile.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr sf_count_t kBlockFrames = 4096;

// The bytes as libsndfile's file, read-only.
struct MemoryFile {
    std::span<const unsigned char> bytes;
    sf_count_t at = 0;

    sf_count_t size() const { return static_cast<sf_count_t>(bytes.size()); }
};

sf_count_t fileLength(void* file) {
    return static_cast<MemoryFile*>(file)->size();
}

sf_count_t fileSeek(sf_count_t offset, int whence, void* data) {
    auto& file = *static_cast<MemoryFile*>(data);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) {
        base = file.at;
    } else if (whence == SEEK_END) {
        base = file.size();
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Within the bytes only, and without overflow whatever the offset.
    if ((offset < 0 && offset < -base) || (offset > 0 && offset > file.size() - base)) {
        return -1;
    }
    file.at = base + offset;
    return file.at;
}

sf_count_t fileRead(void* out, sf_count_t count, void* data) {
    auto& file = *static_cast<MemoryFile*>(data);
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, file.size() - file.at);
    if (taken > 0) {
        std::memcpy(out, file.bytes.data() + file.at, static_cast<std::size_t>(taken));
        file.at += taken;
    }
    return taken;
}

sf_count_t fileWrite(const void* /*in*/, sf_count_t /*count*/, void* /*data*/) {
    return 0;
}

sf_count_t fileTell(void* data) {
    return static_cast<MemoryFile*>(data)->at;
}

// Full scale is 1; louder is clipped, and what is no number is silence.
std::int16_t toSample(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::lrint(std::clamp(value * 32768.0F, -32768.0F, 32767.0F)));
}

struct CloseSound {
    void operator()(SNDFILE* sound) const { sf_close(sound); }
};

}  // namespace

std::optional<CueSamples> decodeCue(std::span<const unsigned char> bytes) {
    // Only the kinds a cue may be reach libsndfile, never the rarer ones it also reads.
    if (!isCueFileKind(bytes)) {
        return std::nullopt;
    }
    std::vector<unsigned char> relaid;
    const std::optional<std::span<const unsigned char>> decodable = wavForDecoding(bytes, relaid);
    if (!decodable) {
        return std::nullopt;
    }
    MemoryFile file{*decodable};
    SF_VIRTUAL_IO io{&fileLength, &fileSeek, &fileRead, &fileWrite, &fileTell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, CloseSound> sound(sf_open_virtual(&io, SFM_READ, &info, &file));
    if (!sound || info.channels < 1 || info.channels > kMaxCueChannels ||
        info.samplerate < kMinCueRate || info.samplerate > kMaxCueRate) {
        return std::nullopt;
    }

    CueSamples cue;
    cue.rate = info.samplerate;
    cue.channels = info.channels <= 2 ? info.channels : 1;
    const sf_count_t maxFrames = sf_count_t{info.samplerate} * kMaxCueSeconds;
    // Read as floats of full scale 1 whatever the file holds, so that float files are heard at
    // their own level.
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
    sf_count_t frames = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(sound.get(), block.data(), kBlockFrames);
        if (got <= 0) {
            break;
        }
        frames += got;
        if (got > kBlockFrames || frames > maxFrames) {
            return std::nullopt;
        }
        const std::size_t count = static_cast<std::size_t>(got * info.channels);
        const std::size_t step = static_cast<std::size_t>(info.channels);
        for (std::size_t frame = 0; frame < count; frame += step) {
            if (cue.channels == info.channels) {
                for (std::size_t channel = 0; channel < step; ++channel) {
                    cue.samples.push_back(toSample(block[frame + channel]));
                }
            } else {
                float sum = 0;
                for (std::size_t channel = 0; channel < step; ++channel) {
                    sum += block[frame + channel];
                }
                cue.samples.push_back(toSample(sum / static_cast<float>(info.channels)));
            }
        }
        // The frames before an error (the cut of a file cut short) are kept; what a decoder
        // that lost its place might find after it is not.
        if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
            break;
        }
    }
    if (frames == 0) {
        return std::nullopt;
    }
    return cue;
}

namespace {

struct SamplesHeader {
    std::int32_t rate = 0;
    std::int32_t channels = 0;
    std::uint64_t count = 0;
};

bool writeAll(int fd, const void* data, std::size_t length) {
    const auto* at = static_cast<const unsigned char*>(data);
    while (length > 0) {
        const ssize_t wrote = ::write(fd, at, length);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        at += wrote;
        length -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// What the child sends: its header, then its samples; nothing for no sound.
[[noreturn]] void decodeInChild(int out, std::span<const unsigned char> bytes, CueDecoder decode) {
    const std::optional<CueSamples> cue = decode(bytes);
    if (!cue) {
        ::_exit(1);
    }
    const SamplesHeader header{cue->rate, cue->channels, cue->samples.size()};
    const bool sent =
        writeAll(out, &header, sizeof header) && writeAll(out, cue->bytes(), cue->byteLength());
    ::_exit(sent ? 0 : 1);
}

// Reads all that the child sends until it closes its end, within the deadline and the bound.
bool readAll(int in, std::vector<unsigned char>& into, std::size_t maxBytes, std::int64_t endNs) {
    std::vector<unsigned char> block(65536);
    for (;;) {
        const std::int64_t leftMs = (endNs - monotonicNs()) / 1000000;
        if (leftMs <= 0) {
            return false;
        }
        pollfd ready{in, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(leftMs));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return false;
        }
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (into.size() + static_cast<std::size_t>(got) > maxBytes) {
            return false;
        }
        into.insert(into.end(), block.begin(), block.begin() + got);
    }
}

}  // namespace

std::optional<CueSamples> decodeApart(std::span<const unsigned char> bytes, CueDecoder decode,
                                      int deadlineMs) {
    const std::int64_t endNs = monotonicNs() + std::int64_t{deadlineMs} * 1000000;
    std::array<int, 2> pipe{};
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // Never outlives the one that waits for it, whatever way that one ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(1);
        }
        ::close(pipe[0]);
        decodeInChild(pipe[1], bytes, decode);
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return std::nullopt;
    }
    constexpr std::size_t kMaxSamples = std::size_t{kMaxCueRate} * kMaxCueSeconds * 2 + 2;
    std::vector<unsigned char> sent;
    const bool whole =
        readAll(pipe[0], sent, sizeof(SamplesHeader) + kMaxSamples * sizeof(std::int16_t), endNs);
    ::close(pipe[0]);
    // Whatever it was doing, it is done with.
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    SamplesHeader header;
    if (!whole || sent.size() < sizeof header) {
        return std::nullopt;
    }
    std::memcpy(&header, sent.data(), sizeof header);
    const std::size_t length = sent.size() - sizeof header;
    if (header.rate < kMinCueRate || header.rate > kMaxCueRate || header.channels < 1 ||
        header.channels > 2 || header.count == 0 ||
        header.count % std::uint64_t(header.channels) != 0 || header.count > kMaxSamples ||
        length != header.count * sizeof(std::int16_t)) {
        return std::nullopt;
    }
    CueSamples cue;
    cue.rate = header.rate;
    cue.channels = header.channels;
    cue.samples.resize(static_cast<std::size_t>(header.count));
    std::memcpy(cue.samples.data(), sent.data() + sizeof header, length);
    return cue;
}

std::optional<CueSound> loadCue(const char* path) {
    std::optional<FileBytes> file = readRegularFile(path, kMaxCueFileBytes);
    if (!file) {
        return std::nullopt;
    }
    std::optional<CueSamples> sound = decodeApart(file->bytes);
    if (!sound) {
        return std::nullopt;
    }
    return CueSound{file->stamp, std::move(*sound)};
}
