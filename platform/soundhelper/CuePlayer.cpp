// The cue player on PulseAudio's asynchronous client, driven by one main loop.
#include "platform/soundhelper/CuePlayer.h"

#include "platform/soundhelper/CueRequest.h"

#include <pulse/error.h>
#include <pulse/proplist.h>
#include <pulse/timeval.h>

#include <algorithm>

namespace {

// PulseAudio's type for a stream's rate, channels and sample width.
using SampleFormat = pa_sample_spec;

// The whole buffer between the helper and the speakers: short, so a cue starts at once.
constexpr pa_usec_t kTargetLatencyUs = 40000;
constexpr pa_usec_t kRequestUs = 10000;
// More different files than the game has cues: the cache never grows past this.
constexpr std::size_t kMaxCachedCues = 8;

constexpr char kAppId[] = VAMBY_APP_ID;

bool isOver(pa_stream_state_t state) {
    return state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED;
}

}  // namespace

CuePlayer::CuePlayer(pa_mainloop_api* api) : api_(api) {
    settle_ = api_->defer_new(api_, &CuePlayer::onSettle, this);
    api_->defer_enable(settle_, 0);
}

CuePlayer::~CuePlayer() {
    dropConnection();
    api_->defer_free(settle_);
}

std::shared_ptr<const CueSound> CuePlayer::cueFor(const std::string& path) {
    const std::optional<FileStamp> stamp = regularFileStamp(path.c_str());
    if (!stamp) {
        cues_.erase(path);
        return nullptr;
    }
    const auto known = cues_.find(path);
    if (known != cues_.end() && known->second.stamp == *stamp) {
        return known->second.cue;
    }
    if (known == cues_.end() && cues_.size() >= kMaxCachedCues) {
        cues_.clear();
    }
    std::optional<CueSound> loaded = loadCue(path.c_str());
    Cached& cached = cues_[path];
    cached.stamp = loaded ? loaded->stamp : *stamp;
    cached.cue = loaded ? std::make_shared<const CueSound>(std::move(*loaded)) : nullptr;
    return cached.cue;
}

void CuePlayer::prepare(const std::string& path) {
    cueFor(path);
    // Only a cue tries a failing server again: without cues (Mute?) the helper does nothing.
    if (context_ == nullptr && !backOff_.failing()) {
        connect();
    }
}

void CuePlayer::play(const std::string& path, std::int64_t requestedNs) {
    stopPlaying();
    pending_.reset();
    std::shared_ptr<const CueSound> cue = cueFor(path);
    if (cue == nullptr) {
        return;
    }
    if (context_ == nullptr) {
        if (!backOff_.mayTry(monotonicNs())) {
            return;
        }
        pending_ = Pending{std::move(cue), requestedNs};
        connect();
    } else {
        pending_ = Pending{std::move(cue), requestedNs};
    }
    schedule();
}

void CuePlayer::connect() {
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Vamby-Zirud");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, kAppId);
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, kAppId);
    context_ = pa_context_new_with_proplist(api_, "Vamby-Zirud", properties);
    pa_proplist_free(properties);
    if (context_ == nullptr) {
        connectionFailed();
        return;
    }
    pa_context_set_state_callback(context_, &CuePlayer::onContextState, this);
    // The player's own server or none: never one started for the game.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        connectionFailed();
        return;
    }
    armPatience();
}

void CuePlayer::connectionFailed() {
    dropConnection();
    pending_.reset();
    backOff_.failed(monotonicNs());
}

void CuePlayer::dropConnection() {
    for (const std::unique_ptr<Stream>& stream : streams_) {
        pa_stream_set_state_callback(stream->handle, nullptr, nullptr);
        pa_stream_set_write_callback(stream->handle, nullptr, nullptr);
    }
    if (context_ != nullptr) {
        // Ends the streams too, and cancels what they were waiting for.
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
    }
    for (const std::unique_ptr<Stream>& stream : streams_) {
        pa_stream_unref(stream->handle);
    }
    streams_.clear();
    if (context_ != nullptr) {
        pa_context_unref(context_);
        context_ = nullptr;
    }
    if (patience_ != nullptr) {
        api_->time_free(patience_);
        patience_ = nullptr;
    }
    patienceOver_ = false;
}

void CuePlayer::stopPlaying() {
    for (const std::unique_ptr<Stream>& stream : streams_) {
        if (stream->current) {
            stream->current = false;
            pa_stream_set_write_callback(stream->handle, nullptr, nullptr);
        }
    }
}

void CuePlayer::startPending() {
    const Pending pending = *pending_;
    pending_.reset();
    if (monotonicNs() - pending.requestedNs > kStaleNs) {
        return;
    }
    const CueSamples& sound = pending.cue->sound;
    // The decoding keeps rate and channels within what the server takes.
    SampleFormat sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16NE;
    sampleFormat.rate = static_cast<std::uint32_t>(sound.rate);
    sampleFormat.channels = static_cast<std::uint8_t>(sound.channels);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
    pa_stream* handle =
        pa_stream_new_with_proplist(context_, "cue", &sampleFormat, nullptr, properties);
    pa_proplist_free(properties);
    if (handle == nullptr) {
        return;
    }
    auto stream = std::make_unique<Stream>();
    stream->player = this;
    stream->handle = handle;
    stream->cue = pending.cue;
    stream->requestedNs = pending.requestedNs;
    pa_stream_set_state_callback(handle, &CuePlayer::onStreamState, stream.get());
    pa_stream_set_write_callback(handle, &CuePlayer::onStreamWrite, stream.get());
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength =
        static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUs, &sampleFormat));
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(kRequestUs, &sampleFormat));
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(handle, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0) {
        pa_stream_set_state_callback(handle, nullptr, nullptr);
        pa_stream_set_write_callback(handle, nullptr, nullptr);
        pa_stream_unref(handle);
        return;
    }
    streams_.push_back(std::move(stream));
    armPatience();
}

void CuePlayer::armPatience() {
    if (patience_ != nullptr) {
        api_->time_free(patience_);
    }
    struct timeval when {};
    pa_timeval_add(pa_gettimeofday(&when), kServerPatienceUs);
    patience_ = api_->time_new(api_, &when, &CuePlayer::onPatienceOver, this);
    patienceOver_ = false;
}

void CuePlayer::schedule() {
    api_->defer_enable(settle_, 1);
}

void CuePlayer::settle() {
    const pa_context_state_t state =
        context_ != nullptr ? pa_context_get_state(context_) : PA_CONTEXT_UNCONNECTED;
    const bool waiting =
        state != PA_CONTEXT_READY ||
        std::any_of(streams_.begin(), streams_.end(), [](const std::unique_ptr<Stream>& s) {
            return pa_stream_get_state(s->handle) == PA_STREAM_CREATING;
        });
    if (context_ != nullptr && (!PA_CONTEXT_IS_GOOD(state) || (patienceOver_ && waiting))) {
        // Gone, refused or stuck: the cue waiting for it would come late anyway.
        connectionFailed();
        return;
    }
    if (state == PA_CONTEXT_READY) {
        backOff_.succeeded();
    }
    if (patienceOver_ || !waiting) {
        if (patience_ != nullptr) {
            api_->time_free(patience_);
            patience_ = nullptr;
        }
        patienceOver_ = false;
    }

    bool creating = false;
    for (auto it = streams_.begin(); it != streams_.end();) {
        Stream& stream = **it;
        const pa_stream_state_t streamState = pa_stream_get_state(stream.handle);
        if (isOver(streamState)) {
            pa_stream_set_state_callback(stream.handle, nullptr, nullptr);
            pa_stream_set_write_callback(stream.handle, nullptr, nullptr);
            pa_stream_unref(stream.handle);
            it = streams_.erase(it);
            continue;
        }
        if (streamState == PA_STREAM_CREATING) {
            creating = true;
        } else if (streamState == PA_STREAM_READY && !stream.disconnecting &&
                   (!stream.current || stream.drained)) {
            // Stops a cue at once, or ends one that has played to its end.
            stream.disconnecting = true;
            pa_stream_disconnect(stream.handle);
        }
        ++it;
    }

    // Only a request connects, never this: a server that fails at once would make it a loop.
    if (pending_ && state == PA_CONTEXT_READY && !creating) {
        startPending();
    }
}

void CuePlayer::onContextState(pa_context* /*context*/, void* player) {
    static_cast<CuePlayer*>(player)->schedule();
}

void CuePlayer::onStreamState(pa_stream* /*stream*/, void* entry) {
    static_cast<Stream*>(entry)->player->schedule();
}

void CuePlayer::onStreamWrite(pa_stream* handle, std::size_t bytes, void* entry) {
    Stream& stream = *static_cast<Stream*>(entry);
    if (stream.written == 0 && monotonicNs() - stream.requestedNs > kStaleNs) {
        // The server took too long to take the stream: the cue would come late.
        pa_stream_set_write_callback(handle, nullptr, nullptr);
        stream.current = false;
        stream.player->schedule();
        return;
    }
    const CueSamples& sound = stream.cue->sound;
    const std::size_t length = sound.byteLength();
    const std::size_t count = std::min(bytes, length - stream.written);
    if (count > 0 && pa_stream_write(handle, sound.bytes() + stream.written, count, nullptr, 0,
                                     PA_SEEK_RELATIVE) == 0) {
        stream.written += count;
    }
    if (stream.written == length) {
        pa_stream_set_write_callback(handle, nullptr, nullptr);
        // Draining also starts a cue shorter than the buffer.
        if (pa_operation* drain = pa_stream_drain(handle, &CuePlayer::onDrained, entry)) {
            pa_operation_unref(drain);
        }
    }
}

void CuePlayer::onDrained(pa_stream* /*stream*/, int /*success*/, void* entry) {
    Stream& stream = *static_cast<Stream*>(entry);
    stream.drained = true;
    stream.player->schedule();
}

void CuePlayer::onSettle(pa_mainloop_api* api, pa_defer_event* event, void* player) {
    api->defer_enable(event, 0);
    static_cast<CuePlayer*>(player)->settle();
}

void CuePlayer::onPatienceOver(pa_mainloop_api* /*api*/, pa_time_event* /*event*/,
                               const struct timeval* /*when*/, void* player) {
    auto* self = static_cast<CuePlayer*>(player);
    self->patienceOver_ = true;
    self->schedule();
}
