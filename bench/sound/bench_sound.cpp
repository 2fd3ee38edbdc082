// Times the sound service against a real sound server: how long a cue request holds the
// calling thread, and how long from a request to the first audible sample at the server.
//
//   bench_sound MOVE_WAV WIN_WAV [unprepared]
//
// With "unprepared" the service is not told of the files ahead, and only the first request is
// timed: what a cue would cost without prepare.
//
// The server's default source must hear the sink the cues play into (run.sh starts such a
// server). The sound is captured in this process, so the time to the first
// audible sample includes the capture's own delay of one 5 ms fragment and its delivery.
#include "platform/QtSoundService.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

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

double worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

double percentile99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

// Mono 16-bit capture of the default source, each sample stamped with the time it was
// captured, taken as the arrival of its fragment less the samples that came after it.
class Listener {
public:
    Listener() {
        QAudioFormat format;
        format.setSampleRate(kRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        source_.emplace(QMediaDevices::defaultAudioInput(), format);
        source_->setBufferSize(kRate / 200 * 2);
        clock_.start();
        device_ = source_->start();
        if (device_ != nullptr) {
            QObject::connect(device_, &QIODevice::readyRead, [this] { read(); });
        }
    }

    bool running() const { return device_ != nullptr; }
    qint64 now() const { return clock_.nsecsElapsed(); }

    // Waits up to timeoutMs for an audible sample captured after the moment since; returns
    // the nanoseconds from since to it.
    std::optional<qint64> firstAudibleAfter(qint64 since, int timeoutMs) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            for (const auto& [stamp, value] : heard_) {
                if (stamp >= since && value >= kAudible) {
                    return stamp - since;
                }
            }
            heard_.clear();
            wait(1);
        }
        return std::nullopt;
    }

    void forget() { heard_.clear(); }

private:
    void read() {
        const qint64 arrival = now();
        const QByteArray bytes = device_->readAll();
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        const qsizetype count = bytes.size() / 2;
        for (qsizetype i = 0; i < count; ++i) {
            const qint64 stamp = arrival - (count - 1 - i) * 1000000000LL / kRate;
            heard_.push_back({stamp, std::abs(static_cast<int>(samples[i]))});
        }
    }

    QElapsedTimer clock_;
    std::optional<QAudioSource> source_;
    QIODevice* device_ = nullptr;
    std::vector<std::pair<qint64, int>> heard_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const bool unprepared = argc == 4 && std::strcmp(argv[3], "unprepared") == 0;
    if (argc != 3 && !unprepared) {
        std::fprintf(stderr, "usage: bench_sound MOVE_WAV WIN_WAV [unprepared]\n");
        return 2;
    }
    const QString move = QString::fromLocal8Bit(argv[1]);
    const QString win = QString::fromLocal8Bit(argv[2]);

    Listener listener;
    if (!listener.running()) {
        std::fprintf(stderr, "bench_sound: cannot record the default source\n");
        return 1;
    }
    auto sound = std::make_unique<QtSoundService>();
    if (!unprepared) {
        sound->prepare({move, win});
    }
    wait(500);

    // The first request after prepare, as the first move of a game makes it.
    QElapsedTimer timer;
    listener.forget();
    qint64 requested = listener.now();
    timer.start();
    sound->play(move);
    const double firstHoldUs = timer.nsecsElapsed() / 1e3;
    const std::optional<qint64> firstSound = listener.firstAudibleAfter(requested, 2000);
    wait(400);
    if (unprepared) {
        sound.reset();
        std::printf("first cue request without prepare:\n");
        std::printf("  calling thread held %8.1f us\n", firstHoldUs);
        if (firstSound) {
            std::printf("  to first audible    %8.1f ms\n", *firstSound / 1e6);
        } else {
            std::printf("  to first audible     not heard\n");
        }
        return 0;
    }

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
        listener.forget();
        requested = listener.now();
        sound->play(i % 2 == 0 ? move : win);
        if (const auto latency = listener.firstAudibleAfter(requested, 2000)) {
            soundMs.push_back(*latency / 1e6);
        } else {
            ++unheard;
        }
        wait(i % 2 == 0 ? 350 : 1250);
    }
    sound.reset();

    std::printf("cue request, time the calling thread is held (%d requests, 2 ms apart):\n",
                kRequests);
    std::printf("  first after prepare %8.1f us\n", firstHoldUs);
    std::printf("  median              %8.1f us\n", median(holdsUs));
    std::printf("  99th percentile     %8.1f us\n", percentile99(holdsUs));
    std::printf("  worst               %8.1f us\n", worst(holdsUs));
    std::printf("request to first audible sample at the server (%d cues):\n", kSoundings);
    if (firstSound) {
        std::printf("  first after prepare %8.1f ms\n", *firstSound / 1e6);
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
    return 0;
}
