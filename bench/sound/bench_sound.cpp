// Times the game's sound service and its helper against a real sound server: how long a cue
// request holds the calling thread, and how long from a request to the first audible sample
// at the server.
//
//   bench_sound HELPER MOVE_WAV WIN_WAV MONITOR_SOURCE
//
// The monitor source hears the sink that the cues play into (run.sh starts such a server).
// It is recorded in this process in 5 ms fragments, so the time to the first audible sample
// includes the capture's own delay: an upper bound of when the sound left the server.
#include "platform/HelperSoundService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// PulseAudio's type for a stream's rate, channels and sample width.
using SampleFormat = pa_sample_spec;

constexpr int kRequests = 500;
constexpr int kSoundings = 30;
constexpr int kRate = 44100;
// 1 % of full scale: well above the silence of the null sink, well below the cues' peaks.
constexpr int kAudible = 328;

void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

double worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

// Mono 16-bit capture of the monitor on a thread of its own; each audible sample is stamped
// with the arrival of its fragment less the samples that came after it.
class Listener {
public:
    explicit Listener(const char* source) {
        const SampleFormat sampleFormat{PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<uint32_t>(-1);
        attributes.fragsize = kRate / 200 * 2;
        int error = 0;
        stream_ = pa_simple_new(nullptr, "bench_sound", PA_STREAM_RECORD, source, "listener",
                                &sampleFormat, nullptr, &attributes, &error);
        if (stream_ != nullptr) {
            thread_ = std::thread([this] { listen(); });
        }
    }
    ~Listener() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (stream_ != nullptr) {
            pa_simple_free(stream_);
        }
    }

    bool running() const { return stream_ != nullptr; }

    // Waits up to timeoutMs for an audible sample after since; the milliseconds to it.
    std::optional<double> firstAudibleAfter(Clock::time_point since, int timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            {
                std::lock_guard lock(mutex_);
                for (const Clock::time_point stamp : audible_) {
                    if (stamp >= since) {
                        return std::chrono::duration<double, std::milli>(stamp - since).count();
                    }
                }
                audible_.clear();
            }
            wait(1);
        }
        return std::nullopt;
    }

private:
    void listen() {
        std::vector<int16_t> fragment(kRate / 200);
        while (!stop_) {
            int error = 0;
            if (pa_simple_read(stream_, fragment.data(), fragment.size() * 2, &error) < 0) {
                return;
            }
            const auto arrival = Clock::now();
            std::lock_guard lock(mutex_);
            for (size_t i = 0; i < fragment.size(); ++i) {
                if (std::abs(int(fragment[i])) >= kAudible) {
                    const auto after = std::chrono::nanoseconds(int64_t(fragment.size() - 1 - i) *
                                                                1000000000LL / kRate);
                    audible_.push_back(arrival - after);
                }
            }
        }
    }

    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Clock::time_point> audible_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_sound HELPER MOVE_WAV WIN_WAV MONITOR_SOURCE\n");
        return 2;
    }
    const QString move = QString::fromLocal8Bit(argv[2]);
    const QString win = QString::fromLocal8Bit(argv[3]);
    Listener listener(argv[4]);
    if (!listener.running()) {
        std::fprintf(stderr, "bench_sound: cannot record %s\n", argv[4]);
        return 1;
    }
    wait(300);

    // A fresh helper: the game's first cue, as soon as the window is up.
    auto sound = std::make_unique<HelperSoundService>(QStringList{QString::fromLocal8Bit(argv[1])});
    QElapsedTimer timer;
    timer.start();
    sound->prepare({move, win});
    const double startUs = timer.nsecsElapsed() / 1e3;
    wait(500);

    auto requested = Clock::now();
    timer.start();
    sound->play(move);
    const double firstHoldUs = timer.nsecsElapsed() / 1e3;
    const std::optional<double> firstSound = listener.firstAudibleAfter(requested, 2000);
    wait(400);

    // Requests at a player's fastest pace and faster: one every 2 ms, move and win mixed.
    std::vector<double> holdsUs;
    for (int i = 0; i < kRequests; ++i) {
        const QString& path = i % 10 == 9 ? win : move;
        timer.start();
        sound->play(path);
        holdsUs.push_back(timer.nsecsElapsed() / 1e3);
        wait(2);
    }
    wait(1500);

    std::vector<double> soundMs;
    int unheard = 0;
    for (int i = 0; i < kSoundings; ++i) {
        wait(450);
        requested = Clock::now();
        sound->play(i % 2 == 0 ? move : win);
        if (const auto latency = listener.firstAudibleAfter(requested, 2000)) {
            soundMs.push_back(*latency);
        } else {
            ++unheard;
        }
        wait(i % 2 == 0 ? 350 : 1250);
    }
    timer.start();
    sound.reset();
    const double endUs = timer.nsecsElapsed() / 1e3;

    std::printf("starting the helper (prepare)     %8.1f us\n", startUs);
    std::printf("cue request, time the calling thread is held (%d requests, 2 ms apart):\n",
                kRequests);
    std::printf("  first after prepare %8.1f us\n", firstHoldUs);
    std::printf("  median              %8.1f us\n", median(holdsUs));
    std::printf("  99th percentile     %8.1f us\n", percentile99(holdsUs));
    std::printf("  worst               %8.1f us\n", worst(holdsUs));
    std::printf("request to first audible sample at the server (%d cues):\n", kSoundings);
    if (firstSound) {
        std::printf("  first after prepare %8.1f ms\n", *firstSound);
    } else {
        std::printf("  first after prepare  not heard\n");
    }
    if (!soundMs.empty()) {
        std::printf("  median              %8.1f ms\n", median(soundMs));
        std::printf("  worst               %8.1f ms\n", worst(soundMs));
    }
    if (unheard > 0) {
        std::printf("  not heard           %8d\n", unheard);
    }
    std::printf("ending the service                %8.1f us\n", endUs);
    return 0;
}
