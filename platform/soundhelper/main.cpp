// The game's sound helper: plays the cues that the game sends it, so that nothing the sound
// server or its client library does can reach the game.
//
//   vamby-zirud-sound GAME_PID
//
// The requests come on standard input, a socket of datagrams (CueRequest.h). The helper ends
// when the game closes its end, and with the game should that die first.
#include "platform/soundhelper/CuePlayer.h"
#include "platform/soundhelper/CueRequest.h"

#include <pulse/mainloop.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kRequests = 0;

void readRequests(pa_mainloop_api* /*api*/, pa_io_event* /*event*/, int fd,
                  pa_io_event_flags_t /*flags*/, void* player) {
    auto& cues = *static_cast<CuePlayer*>(player);
    std::array<char, kMaxCueRequest> datagram{};
    // Only the last cue of a burst is played: each would stop the one before at once.
    std::optional<std::pair<std::string, std::int64_t>> play;
    for (;;) {
        const ssize_t got = ::recv(fd, datagram.data(), datagram.size(), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        if (got <= 0) {
            // The game has ended: nothing is left to tidy that the system does not.
            ::_exit(0);
        }
        const std::optional<CueRequest> request =
            decodeCueRequest(datagram.data(), static_cast<std::size_t>(got));
        if (!request) {
            continue;
        }
        if (request->kind == CueRequestKind::Prepare) {
            cues.prepare(std::string(request->path));
        } else {
            play.emplace(std::string(request->path), request->requestedNs);
        }
    }
    if (play) {
        cues.play(play->first, play->second);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Ends with the game, even should it be killed while this one is stuck.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2 || ::getppid() != static_cast<pid_t>(std::strtol(argv[1], nullptr, 10))) {
        return 0;
    }
    std::signal(SIGPIPE, SIG_IGN);
    ::fcntl(kRequests, F_SETFL, ::fcntl(kRequests, F_GETFL) | O_NONBLOCK);

    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) {
        return 1;
    }
    pa_mainloop_api* api = pa_mainloop_get_api(loop);
    CuePlayer player(api);
    api->io_new(api, kRequests,
                static_cast<pa_io_event_flags_t>(PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP |
                                                 PA_IO_EVENT_ERROR),
                &readRequests, &player);
    int status = 0;
    pa_mainloop_run(loop, &status);
    return status;
}
