// The start-up look at the desktop's buses: a bus that takes the connection and says nothing
// is told within the bound; one that is not there, refuses or hangs up is no problem.
#include "platform/DesktopBus.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace {

// Each row tells where to open a socket and which addresses to probe; the test makes the socket,
// hands the addresses to desktopBusProblem through probe() and compares the text that comes back,
// an empty one meaning no problem. A Listener only listens: the kernel completes a connection
// without accept, which is what a silent bus looks like to a client. It must live until the probe
// has returned. The probe is given 300 ms, but the tests that measure time ask only for less than
// kHangMs, so a busy machine does not fail them.
constexpr std::chrono::milliseconds kBound{300};
// A probe that takes longer than this hangs.
constexpr qint64 kHangMs = 10000;

// A socket that listens and never takes a connection from its queue, as a stopped daemon's.
class Listener {
public:
    Listener(const QByteArray& path, bool abstract) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.constData(), path.size());
        // The length ends the name. An abstract name has every byte up to it, so counting unused
        // zeros would bind another name: 23 letters give 2 + 1 + 23 = 26. A path counts its
        // closing zero instead of the leading one.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                   path.size() + (abstract ? 0 : 1));
        // Stops at the first step that fails; the tests look at ok() before they probe.
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
              ::listen(fd_, 16) == 0;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // Closing leaves the socket's file in the folder.
    ~Listener() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool ok() const { return ok_; }
    // Still owned by the Listener: a borrower must not close it.
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

std::string probe(const DesktopBusAddresses& addresses, qint64& tookMs) {
    QElapsedTimer timer;
    timer.start();
    std::string problem = desktopBusProblem(addresses, kBound);
    tookMs = timer.elapsed();
    return problem;
}

}  // namespace

class TestDesktopBus : public QObject {
    Q_OBJECT

private slots:
    void silentBusIsToldWithinTheBound_data();
    void silentBusIsToldWithinTheBound();
    void busThatIsNotThereIsNoProblem_data();
    void busThatIsNotThereIsNoProblem();
    void busThatHangsUpIsNoProblem();

private:
    // One folder for all rows, so several of them bind the same "bus" in turn.
    QTemporaryDir dir_;
};

void TestDesktopBus::silentBusIsToldWithinTheBound_data() {
    QTest::addColumn<QString>("socket");
    QTest::addColumn<bool>("abstract");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("accessibility");
    QTest::addColumn<QString>("told");
    // The path ends at the comma: a probe that took ",guid=0123" into it would find no socket and
    // tell nothing.
    QTest::newRow("session bus") << "bus" << false << "unix:path=%1,guid=0123"
                                 << ""
                                 << "the session bus does not answer";
    QTest::newRow("session bus on an abstract socket")
        << "vamby-test-abstract-bus" << true << "unix:abstract=%1"
        << ""
        << "the session bus does not answer";
    // Entries are parted by semicolons; the first one failing must not end the search.
    QTest::newRow("after an entry that is not there")
        << "bus" << false << "unix:path=/nonexistent/bus;unix:path=%1"
        << ""
        << "the session bus does not answer";
    // The socket is named "b,us" and the address says "b%2cus", so it is reached only once the
    // escape is decoded.
    QTest::newRow("an escaped path") << "b,us" << false << "unix:path=%1"
                                     << ""
                                     << "the session bus does not answer";
    // The session bus is absent, which is no problem, so the text can come only from the
    // accessibility bus.
    QTest::newRow("accessibility bus given by hand")
        << "a11y" << false << "unix:path=/nonexistent/bus"
        << "unix:path=%1"
        << "the accessibility bus does not answer";
    QTest::newRow("session bus beside an accessibility bus given by hand")
        << "bus" << false << "unix:path=%1"
        << "unix:path=/nonexistent/a11y"
        << "the session bus does not answer";
}

void TestDesktopBus::silentBusIsToldWithinTheBound() {
    QFETCH(QString, socket);
    QFETCH(bool, abstract);
    QFETCH(QString, session);
    QFETCH(QString, accessibility);
    QFETCH(QString, told);
    QString place = abstract ? socket : dir_.filePath(socket);
    if (!abstract) {
        // bind refuses a path that exists, even a dead socket left by an earlier row. An abstract
        // name goes with its socket and needs no removal.
        QFile::remove(place);
    }
    Listener listener(place.toUtf8(), abstract);
    QVERIFY(listener.ok());
    // The address escapes what it may not hold as it is, as libdbus does.
    QString escaped = place;
    escaped.replace(QStringLiteral(","), QStringLiteral("%2c"));
    // An address without a %1 stays as it is, since arg() would warn about the missing marker.
    const auto placed = [&escaped](const QString& address) {
        return (address.contains(QStringLiteral("%1")) ? address.arg(escaped) : address)
            .toStdString();
    };
    DesktopBusAddresses addresses;
    addresses.session = placed(session);
    addresses.accessibility = placed(accessibility);
    qint64 took = 0;
    const std::string problem = probe(addresses, took);
    QVERIFY2(QString::fromStdString(problem).startsWith(told), problem.c_str());
    QVERIFY(took < kHangMs);
}

void TestDesktopBus::busThatIsNotThereIsNoProblem_data() {
    QTest::addColumn<QString>("session");
    QTest::newRow("no address") << "";
    QTest::newRow("no such socket") << "unix:path=/nonexistent/bus";
    QTest::newRow("a file, not a socket") << "unix:path=/dev/null";
    QTest::newRow("a transport the probe does not speak") << "tcp:host=localhost,port=1";
    QTest::newRow("no transport at all") << "disabled:";
    QTest::newRow("garbage") << ";;,=%";
}

void TestDesktopBus::busThatIsNotThereIsNoProblem() {
    QFETCH(QString, session);
    DesktopBusAddresses addresses;
    addresses.session = session.toStdString();
    qint64 took = 0;
    QCOMPARE(probe(addresses, took), std::string());
    QVERIFY(took < kHangMs);
}

void TestDesktopBus::busThatHangsUpIsNoProblem() {
    const QString place = dir_.filePath(QStringLiteral("closing-bus"));
    Listener listener(place.toUtf8(), false);
    QVERIFY(listener.ok());
    // It takes the connection and closes it at once, as a daemon that refuses us does.
    std::thread server([fd = listener.fd()] {
        const int client = ::accept(fd, nullptr, nullptr);
        if (client >= 0) {
            ::close(client);
        }
    });
    DesktopBusAddresses addresses;
    addresses.session = "unix:path=" + place.toStdString();
    qint64 took = 0;
    const std::string problem = probe(addresses, took);
    // Joined before the comparison: a failed QCOMPARE returns at once, and destroying a thread not
    // yet joined ends the program.
    server.join();
    QCOMPARE(problem, std::string());
}

QTEST_GUILESS_MAIN(TestDesktopBus)
#include "tst_desktopbus.moc"
