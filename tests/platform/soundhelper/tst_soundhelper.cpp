// The real sound helper where no sound server plays: what it costs, and when it tries again.
#include "platform/HelperSoundService.h"
#include "platform/soundhelper/RetryBackOff.h"

#include "common/ProcessStat.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

enum class Server {
    // Nothing at the address.
    Missing,
    // A socket that nobody listens on: every connection is refused.
    Refused,
    // Listens, but never takes a connection: frozen before its loop.
    Deaf,
    // Takes every connection and never says a word: frozen in its loop.
    Silent,
    // Takes every connection and closes it at once.
    HangsUp,
};

// A stand-in for a sound server at a socket in folder, that never plays anything.
class BrokenServer {
public:
    BrokenServer(Server kind, const QString& folder)
        : path_(QFile::encodeName(folder + QStringLiteral("/native"))) {
        if (kind == Server::Missing) {
            return;
        }
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.constData(), sizeof address.sun_path - 1);
        if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            qFatal("cannot bind %s", path_.constData());
        }
        if (kind == Server::Refused) {
            // The socket's file stays, with no one behind it.
            ::close(listener_);
            listener_ = -1;
            return;
        }
        ::listen(listener_, 64);
        if (kind == Server::Deaf) {
            return;
        }
        accepting_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
        QObject::connect(accepting_.get(), &QSocketNotifier::activated, [this, kind] {
            for (int client;
                 (client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                ++connections_;
                if (kind == Server::HangsUp) {
                    ::close(client);
                } else {
                    clients_.push_back(client);
                }
            }
        });
    }
    ~BrokenServer() {
        accepting_.reset();
        for (const int client : clients_) {
            ::close(client);
        }
        if (listener_ >= 0) {
            ::close(listener_);
        }
    }
    BrokenServer(const BrokenServer&) = delete;
    BrokenServer& operator=(const BrokenServer&) = delete;

    QByteArray address() const { return "unix:" + path_; }
    // How many times a client connected; only a server that takes connections counts them.
    int connections() const { return connections_; }

private:
    QByteArray path_;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> accepting_;
    std::vector<int> clients_;
    int connections_ = 0;
};

qint64 cpuTicks(pid_t id) {
    const std::optional<ProcessStat> stat = processStat(id);
    return stat ? stat->cpuTicks : -1;
}

}  // namespace

class TestSoundHelper : public QObject {
    Q_OBJECT

private slots:
    void init();
    void retryWaitsDoubleFromHalfASecondToHalfAMinute_data();
    void retryWaitsDoubleFromHalfASecondToHalfAMinute();
    void helperWithoutAServerSleeps_data();
    void helperWithoutAServerSleeps();
    void failingServerIsTriedAgainOnlyAfterItsBackOff();

private:
    std::unique_ptr<HelperSoundService> service(const BrokenServer& server);

    std::unique_ptr<QTemporaryDir> dir_;
    const QString move_ = QStringLiteral(VAMBY_MEDIA "/move.wav");
};

void TestSoundHelper::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// The helper finds its server only through these, never the player's own.
std::unique_ptr<HelperSoundService> TestSoundHelper::service(const BrokenServer& server) {
    qputenv("PULSE_SERVER", server.address());
    qputenv("HOME", QFile::encodeName(dir_->path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->path()));
    return std::make_unique<HelperSoundService>(QStringList{QStringLiteral(VAMBY_SOUND_HELPER)});
}

void TestSoundHelper::retryWaitsDoubleFromHalfASecondToHalfAMinute_data() {
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("thenSuccess");
    QTest::addColumn<qint64>("waitMs");
    QTest::newRow("none") << 0 << false << qint64(0);
    QTest::newRow("one") << 1 << false << qint64(500);
    QTest::newRow("two") << 2 << false << qint64(1000);
    QTest::newRow("five") << 5 << false << qint64(8000);
    QTest::newRow("seven") << 7 << false << qint64(30000);
    QTest::newRow("a thousand") << 1000 << false << qint64(30000);
    QTest::newRow("a thousand, then one that connects") << 1000 << true << qint64(0);
}

void TestSoundHelper::retryWaitsDoubleFromHalfASecondToHalfAMinute() {
    QFETCH(int, failures);
    QFETCH(bool, thenSuccess);
    QFETCH(qint64, waitMs);
    const std::int64_t ms = 1000000;
    RetryBackOff backOff;
    std::int64_t now = 1000 * ms;
    for (int i = 0; i < failures; ++i) {
        now += 50 * ms;
        backOff.failed(now);
    }
    if (thenSuccess) {
        backOff.succeeded();
    }
    QCOMPARE(backOff.mayTry(now), waitMs == 0);
    QCOMPARE(backOff.mayTry(now + waitMs * ms - 1), waitMs == 0);
    QVERIFY(backOff.mayTry(now + waitMs * ms));
}

void TestSoundHelper::helperWithoutAServerSleeps_data() {
    QTest::addColumn<Server>("server");
    QTest::addColumn<bool>("muted");
    QTest::newRow("no server") << Server::Missing << false;
    QTest::newRow("a server that refuses") << Server::Refused << false;
    QTest::newRow("a server frozen before it takes connections") << Server::Deaf << false;
    QTest::newRow("a server frozen once connected") << Server::Silent << false;
    QTest::newRow("a server that hangs up") << Server::HangsUp << false;
    // A cue, then Mute?: no more cues; a new game still tells the helper its files.
    QTest::newRow("no server, muted after a cue") << Server::Missing << true;
}

// A cue a second for ten seconds, or a new game a second once muted: a helper that polled or
// tried again in a loop would take most of a core.
void TestSoundHelper::helperWithoutAServerSleeps() {
    QFETCH(Server, server);
    QFETCH(bool, muted);
    const BrokenServer broken(server, dir_->path());
    auto sound = service(broken);
    sound->prepare({move_});
    const pid_t helper = sound->helperId();
    QVERIFY(helper > 0);
    if (muted) {
        sound->play(move_);
        QTest::qWait(1000);
    }
    const qint64 before = cpuTicks(helper);
    QVERIFY(before >= 0);
    QElapsedTimer clock;
    clock.start();
    for (int second = 0; second < 10; ++second) {
        QElapsedTimer held;
        held.start();
        if (muted) {
            sound->prepare({move_});
        } else {
            sound->play(move_);
        }
        // A hang, not slowness: the game's thread is never held by the helper.
        QVERIFY2(held.elapsed() < 1000, "a request held the game's thread");
        QTest::qWait(1000);
    }
    const qint64 used = cpuTicks(helper) - before;
    const double seconds = clock.elapsed() / 1000.0;
    const double share = double(used) / double(::sysconf(_SC_CLK_TCK)) / seconds;
    qInfo("the helper took %lld ticks in %.1f s: %.2f %% of a core", used, seconds, 100 * share);
    QCOMPARE(sound->helperId(), helper);
    QVERIFY2(share < 0.05, "the helper works while it cannot play");
    if (server == Server::Silent && !muted) {
        // Dropped at its patience's end, tried again at a later cue: the helper's loop goes on.
        QVERIFY(broken.connections() >= 2);
    }
}

// Cues ten a second at a server that hangs up at once: without a back-off each one would try.
void TestSoundHelper::failingServerIsTriedAgainOnlyAfterItsBackOff() {
    const BrokenServer broken(Server::HangsUp, dir_->path());
    auto sound = service(broken);
    sound->prepare({move_});
    for (int cue = 0; cue < 80; ++cue) {
        sound->play(move_);
        QTest::qWait(100);
    }
    // Tries at about 0, 0.5, 1.5, 3.5 and 7.5 s; with a fixed half second it would be 16.
    qInfo("%d connections in 8 s", broken.connections());
    QVERIFY(broken.connections() >= 3);
    QVERIFY(broken.connections() <= 7);
}

QTEST_GUILESS_MAIN(TestSoundHelper)
#include "tst_soundhelper.moc"
