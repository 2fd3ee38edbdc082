// The cue files the helper accepts: crafted WAV headers, hostile files, and the game's own.
#include "platform/soundhelper/CueFile.h"
#include "platform/soundhelper/WavFormat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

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

QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray bytes = QByteArray(id, 4) + le32(body.size()) + body;
    if (body.size() % 2 != 0) {
        bytes += '\0';
    }
    return bytes;
}

QByteArray format(quint16 tag, quint16 channels, quint16 bits, quint32 rate = 22050,
                  int align = -1) {
    const quint16 frame = align >= 0 ? quint16(align) : quint16(channels * bits / 8);
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * frame) +
                             le16(frame) + le16(bits));
}

// A tenth of a second (at 22050 Hz) of a quiet square wave.
QByteArray samples(int bits, int channels) {
    QByteArray bytes;
    for (int frame = 0; frame < 2205; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            const bool high = (frame / 25) % 2 == 0;
            if (bits == 8) {
                bytes += static_cast<char>(high ? 160 : 96);
            } else {
                bytes += le16(static_cast<quint16>(high ? 3000 : -3000));
            }
        }
    }
    return bytes;
}

QByteArray riff(const QByteArray& chunks) {
    return QByteArray("RIFF") + le32(4 + chunks.size()) + QByteArray("WAVE") + chunks;
}

QByteArray plainWav() {
    return riff(format(1, 1, 16) + chunk("data", samples(16, 1)));
}

std::optional<WavPcm> screen(const QByteArray& bytes) {
    return screenWav({reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size())});
}

}  // namespace

class TestCueFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playableWavIsPlainPcmWholeInItsFile_data();
    void playableWavIsPlainPcmWholeInItsFile();
    void samplesAreWholeFramesOfTheDataChunk_data();
    void samplesAreWholeFramesOfTheDataChunk();
    void onlyRegularFilesWithinTheBoundAreRead_data();
    void onlyRegularFilesWithinTheBoundAreRead();
    void gameSoundsArePlainPcmEndingInSilence_data();
    void gameSoundsArePlainPcmEndingInSilence();

private:
    QString write(const QString& name, const QByteArray& bytes);

    QTemporaryDir dir_;
};

void TestCueFile::initTestCase() {
    QVERIFY(dir_.isValid());
}

QString TestCueFile::write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void TestCueFile::playableWavIsPlainPcmWholeInItsFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("playable");

    const QByteArray data = chunk("data", samples(16, 1));
    const QByteArray whole = plainWav();
    QByteArray claimsMore = whole;
    qToLittleEndian<quint32>(samples(16, 1).size() * 2, claimsMore.data() + 40);
    QByteArray riffClaimsMore = whole;
    qToLittleEndian<quint32>(whole.size(), riffClaimsMore.data() + 4);
    QByteArray riffEndsInData = whole;
    qToLittleEndian<quint32>(whole.size() - 8 - 100, riffEndsInData.data() + 4);
    QByteArray hugeChunk = riff(chunk("LIST", "INFO") + format(1, 1, 16) + data);
    qToLittleEndian<quint32>(0xFFFFFFF0u, hugeChunk.data() + 16);

    QTest::newRow("16-bit mono") << whole << true;
    QTest::newRow("16-bit stereo")
        << riff(format(1, 2, 16) + chunk("data", samples(16, 2))) << true;
    QTest::newRow("8-bit") << riff(format(1, 1, 8) + chunk("data", samples(8, 1))) << true;
    QTest::newRow("8 kHz") << riff(format(1, 1, 16, 8000) + data) << true;
    QTest::newRow("192 kHz") << riff(format(1, 1, 16, 192000) + data) << true;
    QTest::newRow("a list chunk before the data")
        << riff(format(1, 1, 16) + chunk("LIST", "INFO") + data) << true;
    QTest::newRow("an odd chunk, padded")
        << riff(chunk("junk", "abc") + format(1, 1, 16) + data) << true;
    QTest::newRow("a trailing chunk after the data")
        << riff(format(1, 1, 16) + data + chunk("LIST", "INFO")) << true;
    QTest::newRow("bytes after the riff chunk") << whole + QByteArray(10, 'x') << true;

    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("only the riff tag") << QByteArray("RIFF") << false;
    QTest::newRow("no riff") << QByteArray(64, 'x') << false;
    QTest::newRow("riff of another kind")
        << QByteArray("RIFF") + le32(4) + QByteArray("AVI ") << false;
    QTest::newRow("header cut short") << whole.left(30) << false;
    QTest::newRow("header without samples") << whole.left(44) << false;
    QTest::newRow("samples cut short") << whole.left(2000) << false;
    QTest::newRow("data chunk claims more") << claimsMore << false;
    QTest::newRow("riff chunk claims more than the file") << riffClaimsMore << false;
    QTest::newRow("riff chunk ends inside the data") << riffEndsInData << false;
    QTest::newRow("a chunk of four gigabytes") << hugeChunk << false;
    QTest::newRow("empty data chunk") << riff(format(1, 1, 16) + chunk("data", {})) << false;
    QTest::newRow("less than one frame of data")
        << riff(format(1, 2, 16) + chunk("data", "abc")) << false;
    QTest::newRow("no data chunk") << riff(format(1, 1, 16)) << false;
    QTest::newRow("data before format") << riff(data + format(1, 1, 16)) << false;
    QTest::newRow("no format") << riff(data) << false;
    QTest::newRow("two formats") << riff(format(1, 1, 16) + format(1, 2, 8) + data) << false;
    QTest::newRow("float") << riff(format(3, 1, 32) + data) << false;
    QTest::newRow("24-bit") << riff(format(1, 1, 24) + data) << false;
    QTest::newRow("extensible") << riff(format(0xFFFE, 1, 16) + data) << false;
    QTest::newRow("no channels") << riff(format(1, 0, 16) + data) << false;
    QTest::newRow("three channels") << riff(format(1, 3, 16) + data) << false;
    QTest::newRow("a frame size that is not the format's")
        << riff(format(1, 2, 16, 22050, 2) + data) << false;
    QTest::newRow("rate 0") << riff(format(1, 1, 16, 0) + data) << false;
    QTest::newRow("rate 1 Hz") << riff(format(1, 1, 16, 1) + data) << false;
    QTest::newRow("rate 10 Hz") << riff(format(1, 1, 16, 10) + data) << false;
    QTest::newRow("rate just under 8 kHz") << riff(format(1, 1, 16, 7999) + data) << false;
    QTest::newRow("rate just over 192 kHz") << riff(format(1, 1, 16, 192001) + data) << false;
    QTest::newRow("rate 4 GHz") << riff(format(1, 1, 16, 0xFFFFFFFFu) + data) << false;
    QTest::newRow("format chunk too short")
        << riff(chunk("fmt ", le16(1) + le16(1)) + data) << false;
}

void TestCueFile::playableWavIsPlainPcmWholeInItsFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, playable);
    QCOMPARE(screen(bytes).has_value(), playable);
    // The same through the file reader.
    QCOMPARE(loadCue(QFile::encodeName(write(QStringLiteral("check.wav"), bytes))).has_value(),
             playable);
}

void TestCueFile::samplesAreWholeFramesOfTheDataChunk_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");

    QTest::newRow("plain header") << plainWav() << 44 << 4410 << 22050 << 1 << 16;
    QTest::newRow("after a padded chunk")
        << riff(format(1, 2, 8, 11025) + chunk("junk", "abc") + chunk("data", samples(8, 2))) << 56
        << 4410 << 11025 << 2 << 8;
    QTest::newRow("a part frame at the end")
        << riff(format(1, 2, 16) + chunk("data", samples(16, 2) + "xy")) << 44 << 8820 << 22050 << 2
        << 16;
}

void TestCueFile::samplesAreWholeFramesOfTheDataChunk() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(int, length);
    const std::optional<WavPcm> pcm = screen(bytes);
    QVERIFY(pcm);
    QCOMPARE(pcm->dataOffset, std::size_t(offset));
    QCOMPARE(pcm->dataLength, std::size_t(length));
    QTEST(int(pcm->rate), "rate");
    QTEST(int(pcm->channels), "channels");
    QTEST(int(pcm->bits), "bits");
}

void TestCueFile::onlyRegularFilesWithinTheBoundAreRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("read");

    const QString wav = write(QStringLiteral("plain.wav"), plainWav());
    QVERIFY(QFile::link(wav, dir_.filePath(QStringLiteral("link.wav"))));
    QVERIFY(QFile::link(dir_.filePath(QStringLiteral("gone")),
                        dir_.filePath(QStringLiteral("dangling.wav"))));
    QVERIFY(::mkfifo(QFile::encodeName(dir_.filePath(QStringLiteral("fifo.wav"))), 0600) == 0);
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder.wav")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir_.filePath(QStringLiteral("zero.wav"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/tty"), dir_.filePath(QStringLiteral("tty.wav"))));
    // Sparse: gigabytes long, no room on the disk.
    QFile sparse(dir_.filePath(QStringLiteral("sparse.wav")));
    QVERIFY(sparse.open(QIODevice::WriteOnly));
    QVERIFY(sparse.write(plainWav()) > 0);
    QVERIFY(sparse.resize(qint64(8) << 30));
    sparse.close();
    QByteArray justOver = plainWav();
    justOver.resize(kMaxCueFileBytes + 1);
    write(QStringLiteral("just-over.wav"), justOver);
    QByteArray atBound =
        riff(format(1, 1, 16) + chunk("data", QByteArray(int(kMaxCueFileBytes) - 44, '\0')));
    write(QStringLiteral("at-bound.wav"), atBound);

    QTest::newRow("a regular file") << QStringLiteral("plain.wav") << true;
    QTest::newRow("a link to one") << QStringLiteral("link.wav") << true;
    QTest::newRow("as large as the bound") << QStringLiteral("at-bound.wav") << true;
    QTest::newRow("missing") << QStringLiteral("missing.wav") << false;
    QTest::newRow("a dangling link") << QStringLiteral("dangling.wav") << false;
    QTest::newRow("a FIFO") << QStringLiteral("fifo.wav") << false;
    QTest::newRow("a folder") << QStringLiteral("folder.wav") << false;
    QTest::newRow("a link to /dev/zero") << QStringLiteral("zero.wav") << false;
    QTest::newRow("a link to a terminal") << QStringLiteral("tty.wav") << false;
    QTest::newRow("eight gigabytes, sparse") << QStringLiteral("sparse.wav") << false;
    QTest::newRow("one byte over the bound") << QStringLiteral("just-over.wav") << false;
}

// Each returns at once: a FIFO without a writer would block an open that waits.
void TestCueFile::onlyRegularFilesWithinTheBoundAreRead() {
    QFETCH(QString, name);
    QFETCH(bool, read);
    const QByteArray path = QFile::encodeName(dir_.filePath(name));
    const std::optional<FileBytes> file = readRegularFile(path, kMaxCueFileBytes);
    QCOMPARE(file.has_value(), read);
    QCOMPARE(loadCue(path).has_value(), read);
    if (read) {
        QCOMPARE(file->bytes.size(), std::size_t(QFileInfo(QString::fromLocal8Bit(path)).size()));
    }
}

void TestCueFile::gameSoundsArePlainPcmEndingInSilence_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("longestSound");
    QTest::addColumn<double>("longestFile");
    QTest::newRow("move") << QStringLiteral("move.wav") << 0.15 << 0.5;
    QTest::newRow("win") << QStringLiteral("win.wav") << 1.25 << 1.5;
    QTest::newRow("lost") << QStringLiteral("lost.wav") << 1.25 << 1.5;
}

// Each cue ends in a quarter second of silence, which some players cut off, and starts from
// silence, so that it does not click.
void TestCueFile::gameSoundsArePlainPcmEndingInSilence() {
    QFETCH(QString, name);
    QFETCH(double, longestSound);
    QFETCH(double, longestFile);
    const QString path = QStringLiteral(VAMBY_MEDIA "/") + name;
    QVERIFY(loadCue(QFile::encodeName(path)).has_value());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 22), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 34), quint16(16));
    const int rate = static_cast<int>(qFromLittleEndian<quint32>(bytes.constData() + 24));
    QCOMPARE(rate, 44100);

    const qsizetype count = (bytes.size() - 44) / 2;
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData() + 44);
    qsizetype lastSound = -1;
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (samples[i] != 0) {
            lastSound = i;
        }
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    QVERIFY(lastSound > 0);
    QCOMPARE(samples[0], qint16(0));
    QVERIFY2((count - 1 - lastSound) >= rate / 4, "less than 0.25 s of silence at the end");
    QVERIFY2(lastSound < longestSound * rate, "the sound is too long");
    QVERIFY2(count < longestFile * rate, "the file is too long");
    QVERIFY2(peak < 32768 / 2 * 1.1 && peak > 32768 / 8, "the level is not moderate");
}

QTEST_GUILESS_MAIN(TestCueFile)
#include "tst_cuefile.moc"
