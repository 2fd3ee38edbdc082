// A stand-in for the sound helper, told what to be by FAKE_HELPER (its file by FAKE_HELPER_LOG):
//   record  writes each request it gets as a line "<kind> <path>", and its starts as "start"
//   stall   writes "start", then never reads and ignores every signal it can
//   exit    writes "start" and ends at once
//   fork    writes "start", starts a child that writes "child <pid>" and then never ends of
//           itself, and goes on as record
#include "platform/soundhelper/CueRequest.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main() {
    const char* mode = std::getenv("FAKE_HELPER");
    const char* logPath = std::getenv("FAKE_HELPER_LOG");
    if (mode == nullptr || logPath == nullptr) {
        return 2;
    }
    std::FILE* log = std::fopen(logPath, "a");
    if (log == nullptr) {
        return 2;
    }
    std::fprintf(log, "start\n");
    std::fflush(log);
    if (std::strcmp(mode, "exit") == 0) {
        return 1;
    }
    const auto stall = [] {
        for (int signal = 1; signal < NSIG; ++signal) {
            std::signal(signal, SIG_IGN);
        }
        for (;;) {
            ::pause();
        }
    };
    if (std::strcmp(mode, "stall") == 0) {
        stall();
    }
    if (std::strcmp(mode, "fork") == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Not the helper's socket: the child would keep the game from seeing the end.
            ::close(0);
            std::fprintf(log, "child %d\n", static_cast<int>(::getpid()));
            std::fflush(log);
            stall();
        }
    }
    std::array<char, kMaxCueRequest + 1> datagram{};
    for (;;) {
        const ssize_t got = ::recv(0, datagram.data(), datagram.size(), 0);
        if (got <= 0) {
            return 0;
        }
        if (const auto request = decodeCueRequest(datagram.data(), static_cast<size_t>(got))) {
            std::fprintf(log, "%c %s\n", static_cast<char>(request->kind),
                         std::string(request->path).c_str());
        } else {
            std::fprintf(log, "undecodable\n");
        }
        std::fflush(log);
    }
}
