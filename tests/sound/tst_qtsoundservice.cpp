// The real sound service without a sound server, and the check of the WAV files it accepts.
#include "platform/QtSoundService.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Checks which WAV files isPlayableWav() accepts, whether the game's own cues keep to the expected
// format, and that QtSoundService stays quiet and ends promptly when there is no sound server.
// Test files are built from the inside out: le16() and le32() make the numbers, chunk() wraps a
// body, riff() wraps the chunks, and write() puts the bytes into a temporary folder.
// initTestCase() has to point the sound client at a dead socket before the first service is made.
QByteArray le16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The id must have four characters, hence the space in "fmt ". The size field holds the length of
// the body alone: "abc" gives size 3, yet the chunk takes 8 + 3 + 1 = 12 bytes.
QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray bytes = QByteArray(id, 4) + le32(body.size()) + body;
    // RIFF chunks start at even offsets, so an odd body gets a filler byte that its size does not
    // count.
    if (body.size() % 2 != 0) {
        bytes += '\0';
    }
    return bytes;
}

// Makes the 16-byte format body of plain PCM, 24 bytes with its header. For 16-bit stereo the
// frame size is 2 * 16 / 8 = 4 bytes and the byte rate 22050 * 4 = 88200.
QByteArray format(quint16 tag, quint16 channels, quint16 bits) {
    const quint32 rate = 22050;
    const quint16 align = channels * bits / 8;
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * align) +
                             le16(align) + le16(bits));
}

// A tenth of a second of a quiet square wave.
QByteArray samples(int bits, int channels) {
    QByteArray bytes;
    for (int frame = 0; frame < 2205; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // The level flips every 25 frames, so a full wave takes 50 frames, which is 441 Hz at
            // 22050 frames a second.
            const bool high = (frame / 25) % 2 == 0;
            if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so the wave swings 32 to
                // either side. 16-bit samples are signed around zero.
                bytes += static_cast<char>(high ? 160 : 96);
            } else {
                bytes += le16(static_cast<quint16>(high ? 3000 : -3000));
            }
        }
    }
    return bytes;
}

// The RIFF size leaves out the first eight bytes, so it is 4 for "WAVE" plus the chunks.
QByteArray riff(const QByteArray& chunks) {
    return QByteArray("RIFF") + le32(4 + chunks.size()) + QByteArray("WAVE") + chunks;
}

// The samples start at 12 + 24 + 8 = 44 and the data size stands at offset 40. With 2205 samples
// of two bytes the file has 44 + 4410 = 4454 bytes; the cut and altered files below count on this
// layout.
QByteArray plainWav() {
    return riff(format(1, 1, 16) + chunk("data", samples(16, 1)));
}

}  // namespace

class TestQtSoundService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playableWavIsPlainPcmWholeInItsFile_data();
    void playableWavIsPlainPcmWholeInItsFile();
    void gameSoundsArePlainPcmEndingInSilence_data();
    void gameSoundsArePlainPcmEndingInSilence();
    void withoutServerRequestsAndTheEndStayQuiet();
    void fileCutShortDoesNotHoldUpTheEnd();

private:
    QString write(const QString& name, const QByteArray& bytes);

    QTemporaryDir dir_;
};

// No sound server here, and none started on demand: the client may only try this socket.
void TestQtSoundService::initTestCase() {
    QVERIFY(dir_.isValid());
    // Nothing creates no-server in the new folder, so connecting to it has to fail.
    qputenv("PULSE_SERVER", QFile::encodeName("unix:" + dir_.filePath("no-server")));
}

// Replaces a file of the same name. The file is closed on return, so the caller finds all its
// bytes on disk.
QString TestQtSoundService::write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void TestQtSoundService::playableWavIsPlainPcmWholeInItsFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("playable");

    const QByteArray data = chunk("data", samples(16, 1));
    const QByteArray whole = plainWav();
    QByteArray claimsMore = whole;
    // Doubles the size at offset 40 to 8820 while 4410 bytes follow. data() detaches the copy, so
    // whole keeps its true size.
    qToLittleEndian<quint32>(samples(16, 1).size() * 2, claimsMore.data() + 40);

    QTest::newRow("16-bit mono") << whole << true;
    QTest::newRow("16-bit stereo")
        << riff(format(1, 2, 16) + chunk("data", samples(16, 2))) << true;
    QTest::newRow("8-bit") << riff(format(1, 1, 8) + chunk("data", samples(8, 1))) << true;
    QTest::newRow("a list chunk before the data")
        << riff(format(1, 1, 16) + chunk("LIST", "INFO") + data) << true;
    // The reader has to step over the filler byte as well to find the format chunk.
    QTest::newRow("an odd chunk, padded")
        << riff(chunk("junk", "abc") + format(1, 1, 16) + data) << true;
    QTest::newRow("a trailing chunk after the data")
        << riff(format(1, 1, 16) + data + chunk("LIST", "INFO")) << true;

    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("no riff") << QByteArray(64, 'x') << false;
    QTest::newRow("riff of another kind")
        << QByteArray("RIFF") + le32(4) + QByteArray("AVI ") << false;
    // 30 bytes end inside the format body, 44 right after the data header, and 2000 leave 1956 of
    // the 4410 sample bytes.
    QTest::newRow("header cut short") << whole.left(30) << false;
    QTest::newRow("header without samples") << whole.left(44) << false;
    QTest::newRow("samples cut short") << whole.left(2000) << false;
    QTest::newRow("data chunk claims more") << claimsMore << false;
    QTest::newRow("empty data chunk") << riff(format(1, 1, 16) + chunk("data", {})) << false;
    QTest::newRow("no data chunk") << riff(format(1, 1, 16)) << false;
    QTest::newRow("data before format") << riff(data + format(1, 1, 16)) << false;
    QTest::newRow("no format") << riff(data) << false;
    QTest::newRow("float") << riff(format(3, 1, 32) + data) << false;
    QTest::newRow("24-bit") << riff(format(1, 1, 24) + data) << false;
    // Only the tag differs from the accepted mono file, so the tag alone must lead to the refusal.
    QTest::newRow("extensible") << riff(format(0xFFFE, 1, 16) + data) << false;
    QTest::newRow("no channels") << riff(format(1, 0, 16) + data) << false;
    QTest::newRow("format chunk too short")
        << riff(chunk("fmt ", le16(1) + le16(1)) + data) << false;
}

void TestQtSoundService::playableWavIsPlainPcmWholeInItsFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, playable);
    QCOMPARE(isPlayableWav(write(QStringLiteral("check.wav"), bytes)), playable);
}

void TestQtSoundService::gameSoundsArePlainPcmEndingInSilence_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("longestSound");
    QTest::addColumn<double>("longestFile");
    // Limits are in seconds. At 44100 samples a second, 0.15 allows fewer than 6615 samples up to
    // the last sound and 0.5 fewer than 22050 in the file.
    QTest::newRow("move") << QStringLiteral("move.wav") << 0.15 << 0.5;
    QTest::newRow("win") << QStringLiteral("win.wav") << 1.25 << 1.5;
    QTest::newRow("lost") << QStringLiteral("lost.wav") << 1.25 << 1.5;
}

// Qt's player cuts off the last tenth of a second, so each cue ends in a quarter second of
// silence; a cue starts from silence, so that it does not click.
void TestQtSoundService::gameSoundsArePlainPcmEndingInSilence() {
    QFETCH(QString, name);
    QFETCH(double, longestSound);
    QFETCH(double, longestFile);
    const QString path = QStringLiteral(VAMBY_MEDIA "/") + name;
    QVERIFY(isPlayableWav(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The fixed offsets used here hold only for a 16-byte format chunk directly before the data,
    // which this check on offset 36 confirms first.
    QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 22), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 34), quint16(16));
    const int rate = static_cast<int>(qFromLittleEndian<quint32>(bytes.constData() + 24));
    QCOMPARE(rate, 44100);

    const qsizetype count = (bytes.size() - 44) / 2;
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData() + 44);
    // A file of pure silence leaves this at -1 and fails the check after the loop.
    qsizetype lastSound = -1;
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (samples[i] != 0) {
            lastSound = i;
        }
        // Widened to int first, since the magnitude of -32768 does not fit into 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    QVERIFY(lastSound > 0);
    QCOMPARE(samples[0], qint16(0));
    QVERIFY2((count - 1 - lastSound) >= rate / 4, "less than 0.25 s of silence at the end");
    QVERIFY2(lastSound < longestSound * rate, "the sound is too long");
    QVERIFY2(count < longestFile * rate, "the file is too long");
    // The peak must lie between 4096 and about 18022, an eighth and a little over half of full
    // scale.
    QVERIFY2(peak < 32768 / 2 * 1.1 && peak > 32768 / 8, "the level is not moderate");
}

// Qt Multimedia would warn about the missing server and the files it cannot decode.
void TestQtSoundService::withoutServerRequestsAndTheEndStayQuiet() {
    // The pattern matches any warning that has text, and it holds until the end of this test
    // function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const QString good = write(QStringLiteral("good.wav"), plainWav());
    const QString bad = write(QStringLiteral("bad.wav"), QByteArray(100, 'x'));
    const QString missing = dir_.filePath(QStringLiteral("missing.wav"));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder.wav")));

    auto sound = std::make_unique<QtSoundService>();
    sound->prepare({good, missing});
    // Repeats the requests without returning to the event loop, so they pile up. bad.wav and the
    // folder were not prepared and are first met by play().
    for (int round = 0; round < 20; ++round) {
        sound->play(good);
        sound->play(missing);
        sound->play(bad);
        sound->play(dir_.filePath(QStringLiteral("folder.wav")));
        sound->play(good);
    }
    // Lets the event loop deliver what the requests set off, so that late warnings still fall
    // within this test.
    QTest::qWait(300);
    // Ends the service inside the test, so a warning from its destruction counts too.
    sound.reset();
}

// Qt's loader waits for ever on a file cut short and then blocks every release of an effect.
void TestQtSoundService::fileCutShortDoesNotHoldUpTheEnd() {
    const QString good = write(QStringLiteral("good.wav"), plainWav());
    // The header still announces 4410 bytes of samples, but only 1956 are there.
    const QString cut = write(QStringLiteral("cut.wav"), plainWav().left(2000));
    auto sound = std::make_unique<QtSoundService>();
    sound->prepare({cut, good});
    sound->play(cut);
    sound->play(good);
    QTest::qWait(300);
    // If releasing the effects blocked, the test would hang here instead of failing a check.
    sound.reset();
}

QTEST_MAIN(TestQtSoundService)
#include "tst_qtsoundservice.moc"
