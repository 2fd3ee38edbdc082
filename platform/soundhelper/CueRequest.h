// The requests that the game sends its sound helper, one datagram each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include <time.h>

enum class CueRequestKind : char {
    // Read this file ahead, so that its first cue is not late.
    Prepare = 'p',
    // Play this file now, stopping the cue that plays.
    Play = 'c',
};

// A kind, the moment of the request (CLOCK_MONOTONIC, nanoseconds) and the file's path.
struct CueRequest {
    CueRequestKind kind = CueRequestKind::Play;
    std::int64_t requestedNs = 0;
    std::string_view path;
};

inline constexpr std::size_t kCueRequestHeader = 1 + sizeof(std::int64_t);
// Small enough that a datagram is taken whole or not at all, whatever the socket's buffer.
inline constexpr std::size_t kMaxCueRequest = 4096;

inline std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Writes the request into out (kMaxCueRequest bytes); its length, or 0 for a path too long.
inline std::size_t encodeCueRequest(const CueRequest& request, char* out) {
    if (request.path.empty() || request.path.size() > kMaxCueRequest - kCueRequestHeader) {
        return 0;
    }
    out[0] = static_cast<char>(request.kind);
    std::memcpy(out + 1, &request.requestedNs, sizeof request.requestedNs);
    std::memcpy(out + kCueRequestHeader, request.path.data(), request.path.size());
    return kCueRequestHeader + request.path.size();
}

// The request in a datagram; its path points into the datagram.
inline std::optional<CueRequest> decodeCueRequest(const char* datagram, std::size_t length) {
    if (length <= kCueRequestHeader || length > kMaxCueRequest) {
        return std::nullopt;
    }
    CueRequest request;
    request.kind = static_cast<CueRequestKind>(datagram[0]);
    if (request.kind != CueRequestKind::Prepare && request.kind != CueRequestKind::Play) {
        return std::nullopt;
    }
    std::memcpy(&request.requestedNs, datagram + 1, sizeof request.requestedNs);
    request.path = std::string_view(datagram + kCueRequestHeader, length - kCueRequestHeader);
    if (request.path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return request;
}
