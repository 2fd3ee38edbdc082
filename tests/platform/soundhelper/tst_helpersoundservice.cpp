// The service that plays the cues in a helper process, against stand-ins for the helper.
#include "platform/HelperSoundService.h"

#include "common/ProcessStat.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <memory>

namespace {

// A file that cannot be opened reads as no lines, so a test can poll the log before the helper has
// made it. Empty parts are skipped, so the newline that ends the last line adds no extra entry.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// State of a process of ours: 'R', 'S', 'Z'... or 0 once it is reaped.
char processState(pid_t id) {
    const std::optional<ProcessStat> stat = processStat(id);
    return stat ? stat->state : 0;
}

// A zombie counts as ended: it runs no more code, and only its parent can clear it away.
bool hasEnded(pid_t id) {
    const char state = processState(id);
    return state == 0 || state == 'Z';
}

}  // namespace

class TestHelperSoundService : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and each data row, so no test sees the log lines of an
    // earlier one.
    void init();
    void requestsReachTheHelperWholeAndInOrder();
    void requestsNeverWaitOnAHelperThatDoesNotRead();
    void killedHelperIsReplacedAndGetsTheNextCue();
    void helperThatKeepsDyingIsLeftUntilTheNextGame();
    void endKillsAHelperThatIgnoresEverySignal();
    void whatTheHelperStartedEndsWithIt_data();
    void whatTheHelperStartedEndsWithIt();
    void missingHelperIsSilence_data();
    void missingHelperIsSilence();

private:
    std::unique_ptr<HelperSoundService> service(const char* mode);
    QStringList waitForLines(qsizetype count);

    std::unique_ptr<QTemporaryDir> dir_;
    QString log_;
};

void TestHelperSoundService::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    log_ = dir_->filePath(QStringLiteral("helper.log"));
}

// The variables are set before the service exists, so that any helper it starts can inherit them.
// The first path names no file, so every test that uses this also needs the service to pass over a
// missing candidate and take the second.
std::unique_ptr<HelperSoundService> TestHelperSoundService::service(const char* mode) {
    qputenv("FAKE_HELPER", mode);
    qputenv("FAKE_HELPER_LOG", QFile::encodeName(log_));
    return std::make_unique<HelperSoundService>(
        QStringList{dir_->filePath(QStringLiteral("not-here")), QStringLiteral(FAKE_SOUND_HELPER)});
}

// Waits with the event loop running, so the service can react to its helper meanwhile. After ten
// seconds it returns what is there, which may be fewer lines than asked, so callers must check the
// result.
QStringList TestHelperSoundService::waitForLines(qsizetype count) {
    QDeadlineTimer deadline(10000);
    QStringList lines = readLines(log_);
    while (lines.size() < count && !deadline.hasExpired()) {
        QTest::qWait(10);
        lines = readLines(log_);
    }
    return lines;
}

void TestHelperSoundService::requestsReachTheHelperWholeAndInOrder() {
    auto sound = service("record");
    const QString move = QStringLiteral("/games/vamby zirud/Media/move.wav");
    const QString win = QStringLiteral("/games/Ünïcødé/Media/win.wav");
    // A newline is legal in a file name, so it must not end a request early.
    const QString broken = QStringLiteral("/games/line\nbreak/Media/lost.wav");
    sound->prepare({move, win});
    sound->play(move);
    // Longer than any path the system opens: dropped, and nothing after it is lost.
    sound->play(QStringLiteral("/") + QString(5000, QLatin1Char('x')));
    sound->play(win);
    sound->play(broken);
    sound->play(move);
    // Six requests arrive, and with the start that makes seven entries. The path with the newline
    // fills two lines of the log, hence eight here.
    const QStringList expected{QStringLiteral("start"),
                               QStringLiteral("p ") + move,
                               QStringLiteral("p ") + win,
                               QStringLiteral("c ") + move,
                               QStringLiteral("c ") + win,
                               QStringLiteral("c /games/line"),
                               QStringLiteral("break/Media/lost.wav"),
                               QStringLiteral("c ") + move};
    QCOMPARE(waitForLines(expected.size()), expected);
}

void TestHelperSoundService::requestsNeverWaitOnAHelperThatDoesNotRead() {
    auto sound = service("stall");
    sound->prepare({QStringLiteral("/games/Media/move.wav")});
    QCOMPARE(waitForLines(1), QStringList{QStringLiteral("start")});
    // Far more than the socket holds: a request that waited for room would never return.
    QElapsedTimer timer;
    timer.start();
    // Each path is 21 bytes, so the paths alone come to 2.1 million bytes.
    for (int i = 0; i < 100000; ++i) {
        sound->play(QStringLiteral("/games/Media/move.wav"));
    }
    QVERIFY2(timer.elapsed() < 20000, "the requests waited on the helper");
    QVERIFY(sound->helperId() > 0);
}

void TestHelperSoundService::killedHelperIsReplacedAndGetsTheNextCue() {
    auto sound = service("record");
    sound->prepare({QStringLiteral("/m/move.wav")});
    // Both lines must be in the log before the kill, or the first helper could die without
    // recording its prepared file.
    QCOMPARE(waitForLines(2).size(), 2);
    const pid_t first = sound->helperId();
    QVERIFY(first > 0);
    QCOMPARE(::kill(first, SIGKILL), 0);
    // An id of 0 also differs from the first, so the second condition is what waits for a running
    // replacement.
    QTRY_VERIFY(sound->helperId() != first && sound->helperId() > 0);
    sound->play(QStringLiteral("/m/win.wav"));
    // The new helper is told of the prepared files again.
    const QStringList expected{QStringLiteral("start"), QStringLiteral("p /m/move.wav"),
                               QStringLiteral("start"), QStringLiteral("p /m/move.wav"),
                               QStringLiteral("c /m/win.wav")};
    QCOMPARE(waitForLines(expected.size()), expected);
    // The killed one was reaped, not left behind.
    QTRY_COMPARE(processState(first), 0);
}

void TestHelperSoundService::helperThatKeepsDyingIsLeftUntilTheNextGame() {
    auto sound = service("exit");
    sound->prepare({QStringLiteral("/m/move.wav")});
    // The first start is not a restart. With a limit of 3, say, this is 4 starts, and 8 once the
    // next game has used its own allowance.
    const qsizetype starts = 1 + HelperSoundService::kRestartsPerMinute;
    QTRY_COMPARE(readLines(log_).size(), starts);
    // The last start is logged while that helper still lives, so wait until the service reports
    // none.
    QTRY_COMPARE(sound->helperId(), 0);
    // No more starts: not after a while, nor for a cue.
    QTest::qWait(300);
    sound->play(QStringLiteral("/m/move.wav"));
    QTest::qWait(300);
    QCOMPARE(readLines(log_).size(), starts);
    // The next game tries again.
    sound->prepare({QStringLiteral("/m/move.wav")});
    QTRY_COMPARE(readLines(log_).size(), 2 * starts);
}

void TestHelperSoundService::endKillsAHelperThatIgnoresEverySignal() {
    auto sound = service("stall");
    sound->prepare({QStringLiteral("/m/move.wav")});
    QCOMPARE(waitForLines(1).size(), 1);
    // Taken now, since the service that knows the id is destroyed below.
    const pid_t helper = sound->helperId();
    QVERIFY(helper > 0);
    QElapsedTimer timer;
    timer.start();
    sound.reset();
    QVERIFY2(timer.elapsed() < 5000, "the end waited on the helper");
    QTRY_VERIFY(hasEnded(helper));
}

void TestHelperSoundService::whatTheHelperStartedEndsWithIt_data() {
    QTest::addColumn<bool>("atTheEnd");
    QTest::newRow("at the end of the game") << true;
    QTest::newRow("when the helper is killed") << false;
}

void TestHelperSoundService::whatTheHelperStartedEndsWithIt() {
    QFETCH(bool, atTheEnd);
    auto sound = service("fork");
    sound->prepare({QStringLiteral("/m/move.wav")});
    // The child's line is picked out by its prefix, so its place among the three does not matter.
    QStringList lines = waitForLines(3);
    const QStringList children = lines.filter(QRegularExpression(QStringLiteral("^child ")));
    QCOMPARE(children.size(), 1);
    // From "child 4321" this takes 4321. Text that is no number gives 0, which the next check
    // rejects.
    const pid_t child = children.first().section(QLatin1Char(' '), 1).toInt();
    QVERIFY(child > 0);
    // Without this, a child that died by itself would pass the last check.
    QVERIFY(!hasEnded(child));
    if (atTheEnd) {
        sound.reset();
    } else {
        const pid_t helper = sound->helperId();
        QCOMPARE(::kill(helper, SIGKILL), 0);
        QTRY_VERIFY(sound->helperId() != helper && sound->helperId() > 0);
    }
    // The child was never the game's own: the system reaps it, or leaves it a zombie.
    QTRY_VERIFY(hasEnded(child));
}

void TestHelperSoundService::missingHelperIsSilence_data() {
    QTest::addColumn<QString>("helper");
    QTest::newRow("no file") << QStringLiteral("missing/vamby-zirud-sound");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("not executable") << QStringLiteral("plain");
}

void TestHelperSoundService::missingHelperIsSilence() {
    QFETCH(QString, helper);
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("folder")));
    // Qt creates the file without execute permission, which is all the "not executable" row needs.
    QFile plain(dir_->filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    HelperSoundService sound({dir_->filePath(helper)});
    sound.prepare({QStringLiteral("/m/move.wav")});
    sound.play(QStringLiteral("/m/move.wav"));
    // Checked without a wait: the failed start must already be known when the calls return.
    QCOMPARE(sound.helperId(), 0);
}

QTEST_MAIN(TestHelperSoundService)
#include "tst_helpersoundservice.moc"
