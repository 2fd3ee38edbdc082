// The sound service on Qt Multimedia: a worker on a thread of its own plays QSoundEffects.
#include "platform/QtSoundService.h"

#include <QFile>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

#include <pthread.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Qt Multimedia warns on the terminal when there is no sound server, when the server goes
// away, or when a file will not decode; the game's sounds fail silently, so messages from the
// sound thread and from libpulse's event thread (which only the sound uses) go nowhere.
thread_local bool onSoundThread = false;
std::atomic<QtMessageHandler> passOn{nullptr};

bool onPulseEventThread() {
    std::array<char, 16> name{};
    return pthread_getname_np(pthread_self(), name.data(), name.size()) == 0 &&
           std::strcmp(name.data(), "threaded-ml") == 0;
}

void quietOnSoundThreads(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type != QtFatalMsg && (onSoundThread || onPulseEventThread())) {
        return;
    }
    // Only null in the moment between putting this handler in and learning the one before.
    QtMessageHandler next = passOn.load(std::memory_order_acquire);
    while (next == nullptr) {
        std::this_thread::yield();
        next = passOn.load(std::memory_order_acquire);
    }
    next(type, context, message);
}

// The handler is process-wide; it is put in once and lets every other thread's messages pass.
void keepSoundThreadQuiet() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        passOn.store(qInstallMessageHandler(quietOnSoundThreads), std::memory_order_release);
    });
}

bool readExactly(QFile& file, qint64 at, char* data, qint64 length) {
    return file.seek(at) && file.read(data, length) == length;
}

}  // namespace

bool isPlayableWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential()) {
        return false;
    }
    const qint64 size = file.size();
    std::array<char, 12> riff{};
    if (!readExactly(file, 0, riff.data(), 12) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    qint64 at = 12;
    std::array<char, 16> buffer{};
    while (readExactly(file, at, buffer.data(), 8)) {
        const qint64 length = qFromLittleEndian<quint32>(buffer.data() + 4);
        const qint64 body = at + 8;
        if (std::memcmp(buffer.data(), "data", 4) == 0) {
            return haveFormat && length > 0 && body + length <= size;
        }
        if (body + length > size) {
            return false;
        }
        if (std::memcmp(buffer.data(), "fmt ", 4) == 0) {
            if (length < 16 || !readExactly(file, body, buffer.data(), 16)) {
                return false;
            }
            const auto tag = qFromLittleEndian<quint16>(buffer.data());
            const auto channels = qFromLittleEndian<quint16>(buffer.data() + 2);
            const auto rate = qFromLittleEndian<quint32>(buffer.data() + 4);
            const auto bits = qFromLittleEndian<quint16>(buffer.data() + 14);
            haveFormat = tag == 1 && channels > 0 && rate > 0 && (bits == 8 || bits == 16);
            if (!haveFormat) {
                return false;
            }
        }
        at = body + length + (length & 1);
    }
    return false;
}

// Lives on the sound thread; the effects are its children and die with it there.
//
// Qt 6.4's QSoundEffect falls silent for good after a handful of plays, so every request gets
// an effect of its own. Each playable file also has one effect that never plays: it holds the
// file's sample in Qt's cache, so that the effect made for a request finds it loaded.
class SoundWorker : public QObject {
public:
    void prepare(const QStringList& paths) {
        for (const QString& path : paths) {
            isLoaded(path);
        }
    }

    // Deleting the effect that plays stops it; two effects would sound together.
    void play(const QString& path) {
        delete playing_;
        playing_ = nullptr;
        if (!isLoaded(path)) {
            return;
        }
        playing_ = new QSoundEffect(this);
        playing_->setSource(QUrl::fromLocalFile(path));
        playing_->play();
    }

private:
    // False for a file that cannot be played, remembered like the others.
    bool isLoaded(const QString& path) {
        const auto known = holders_.constFind(path);
        if (known != holders_.cend()) {
            return known.value() != nullptr;
        }
        QSoundEffect* holder = nullptr;
        if (isPlayableWav(path)) {
            holder = new QSoundEffect(this);
            holder->setSource(QUrl::fromLocalFile(path));
        }
        holders_.insert(path, holder);
        return holder != nullptr;
    }

    QHash<QString, QSoundEffect*> holders_;
    QSoundEffect* playing_ = nullptr;
};

namespace {

// How long the end waits for the sound thread. Qt's PulseAudio output can wait for ever on a
// server that died while a cue started; the game must still end.
constexpr int kEndTimeoutMs = 3000;

// Threads that did not end in time, kept reachable to the end of the process.
std::vector<QThread*>& abandonedThreads() {
    static std::vector<QThread*> threads;
    return threads;
}

}  // namespace

QtSoundService::QtSoundService() : thread_(new QThread), worker_(new SoundWorker) {
    keepSoundThreadQuiet();
    thread_->setObjectName(QStringLiteral("sound cues"));
    QObject::connect(thread_, &QThread::started, [] { onSoundThread = true; });
    worker_->moveToThread(thread_);
    QObject::connect(worker_, &QObject::destroyed, thread_, &QThread::quit, Qt::DirectConnection);
    thread_->start();
}

QtSoundService::~QtSoundService() {
    // The effects die on their own thread, while its event loop still runs, and before the
    // application does; the thread then ends itself, so no request comes after them.
    worker_->deleteLater();
    if (thread_->wait(kEndTimeoutMs)) {
        delete thread_;
    } else {
        abandonedThreads().push_back(thread_);
    }
}

void QtSoundService::prepare(const QStringList& paths) {
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, paths] { worker->prepare(paths); }, Qt::QueuedConnection);
}

void QtSoundService::play(const QString& path) {
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, path] { worker->play(path); }, Qt::QueuedConnection);
}
