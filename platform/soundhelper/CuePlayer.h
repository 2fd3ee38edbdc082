// Plays cues into the PulseAudio server, never waiting on it: one at a time, each new one
// stopping the one that plays.
#pragma once

#include "platform/soundhelper/CueSound.h"
#include "platform/soundhelper/RetryBackOff.h"

#include <pulse/context.h>
#include <pulse/mainloop-api.h>
#include <pulse/stream.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Everything runs on the one thread of the main loop given. Callbacks of the client library
// only note what happened and ask for settle(), which does the work once they have returned,
// so nothing is freed under the library's feet.
//
// The server is not trusted to answer. A connection or a stream that is not ready within
// kServerPatienceUs is dropped with the whole connection, as is one that failed or went
// away. A server that is missing, refuses or is dropped so is tried again only by a later
// cue, and no sooner than its back-off allows; a connection that becomes ready forgets the
// back-off. In between, and without cues, the helper sleeps: nothing here polls. A cue that
// cannot start within kStaleNs of its request is not played at all: it would come late.
class CuePlayer {
public:
    static constexpr std::uint64_t kServerPatienceUs = 1000000;
    static constexpr std::int64_t kStaleNs = 400000000;

    explicit CuePlayer(pa_mainloop_api* api);
    ~CuePlayer();

    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Reads and checks the file ahead, and connects to the server unless it is failing.
    void prepare(const std::string& path);
    // Stops the cue that plays and starts this one; an unplayable file is silent.
    void play(const std::string& path, std::int64_t requestedNs);

private:
    struct Stream {
        CuePlayer* player = nullptr;
        pa_stream* handle = nullptr;
        std::shared_ptr<const CueSound> cue;
        std::int64_t requestedNs = 0;
        std::size_t written = 0;
        bool current = true;
        bool drained = false;
        bool disconnecting = false;
    };
    struct Pending {
        std::shared_ptr<const CueSound> cue;
        std::int64_t requestedNs = 0;
    };
    struct Cached {
        FileStamp stamp;
        std::shared_ptr<const CueSound> cue;  // null for a file that cannot be played
    };

    std::shared_ptr<const CueSound> cueFor(const std::string& path);
    void connect();
    void connectionFailed();
    void dropConnection();
    void stopPlaying();
    void startPending();
    void schedule();
    void settle();
    void armPatience();

    static void onContextState(pa_context* context, void* player);
    static void onStreamState(pa_stream* stream, void* entry);
    static void onStreamWrite(pa_stream* stream, std::size_t bytes, void* entry);
    static void onDrained(pa_stream* stream, int success, void* entry);
    static void onSettle(pa_mainloop_api* api, pa_defer_event* event, void* player);
    static void onPatienceOver(pa_mainloop_api* api, pa_time_event* event,
                               const struct timeval* when, void* player);

    pa_mainloop_api* api_;
    pa_defer_event* settle_ = nullptr;
    pa_time_event* patience_ = nullptr;
    bool patienceOver_ = false;
    pa_context* context_ = nullptr;
    RetryBackOff backOff_;
    std::vector<std::unique_ptr<Stream>> streams_;
    std::optional<Pending> pending_;
    std::map<std::string, Cached> cues_;
};
