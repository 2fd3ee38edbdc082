// The cue files the helper accepts: what common editors write, crafted WAV headers, hostile
// files, and the game's own.
#include "platform/soundhelper/CueFile.h"
#include "platform/soundhelper/CueSound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

QByteArray format(quint16 tag, quint16 channels, quint16 bits, quint32 rate = 22050) {
    const quint16 frame = quint16(channels * bits / 8);
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * frame) +
                             le16(frame) + le16(bits));
}

// WAVE_FORMAT_EXTENSIBLE of integer PCM, as editors write it for more than 16 bits or two
// channels, and some for any file.
QByteArray extensibleFormat(quint16 channels, quint16 bits, quint32 rate = 22050) {
    const quint16 frame = quint16(channels * bits / 8);
    const QByteArray pcm = QByteArray::fromHex("0100000000001000800000aa00389b71");
    return chunk("fmt ", le16(0xFFFE) + le16(channels) + le32(rate) + le32(rate * frame) +
                             le16(frame) + le16(bits) + le16(22) + le16(bits) +
                             le32(channels == 2 ? 3 : 4) + pcm);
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

QByteArray withLe32(QByteArray bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

std::optional<CueSamples> decode(const QByteArray& bytes) {
    return decodeCue({reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size())});
}

// Stand-ins for a decoder that fails its file in the ways a library can.
std::optional<CueSamples> spinsForever(std::span<const unsigned char> /*bytes*/) {
    volatile bool spinning = true;
    while (spinning) {
    }
    return std::nullopt;
}

std::optional<CueSamples> crashes(std::span<const unsigned char> /*bytes*/) {
    std::abort();
}

std::optional<CueSamples> claimsFiveChannels(std::span<const unsigned char> bytes) {
    std::optional<CueSamples> cue = decodeCue(bytes);
    cue->channels = 5;
    return cue;
}

int peakOf(const CueSamples& cue) {
    int peak = 0;
    for (const std::int16_t sample : cue.samples) {
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

}  // namespace

class TestCueFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void soundFilesOfEveryCommonKindDecode_data();
    void soundFilesOfEveryCommonKindDecode();
    void pcmSamplesComeThroughUnchanged_data();
    void pcmSamplesComeThroughUnchanged();
    void chunksBesideTheSoundAreNeverRead_data();
    void chunksBesideTheSoundAreNeverRead();
    void soundFilesCutShortPlayWhatTheyHold_data();
    void soundFilesCutShortPlayWhatTheyHold();
    void whatIsNoCueIsSilence_data();
    void whatIsNoCueIsSilence();
    void decodingApartSurvivesADecoderThatFails_data();
    void decodingApartSurvivesADecoderThatFails();
    void onlyRegularFilesWithinTheBoundAreRead_data();
    void onlyRegularFilesWithinTheBoundAreRead();
    void gameSoundsArePlainPcmEndingInSilence_data();
    void gameSoundsArePlainPcmEndingInSilence();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QByteArray sox(const QString& name, const QStringList& arguments);

    QTemporaryDir dir_;
};

void TestCueFile::initTestCase() {
    QVERIFY(dir_.isValid());
}

QString TestCueFile::write(const QString& name, const QByteArray& bytes) {
    QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// A file as sox writes it: the format options, then a sound made by sox's synth.
QByteArray TestCueFile::sox(const QString& name, const QStringList& arguments) {
    const QString path = dir_.filePath(name);
    const qsizetype synth = arguments.indexOf(QStringLiteral("synth"));
    QStringList command{QStringLiteral("-D"), QStringLiteral("-n")};
    command += arguments.mid(0, synth);
    command += path;
    command += arguments.mid(synth);
    QProcess process;
    process.start(QStringLiteral("sox"), command);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qFatal("sox %s failed: %s", qPrintable(command.join(QLatin1Char(' '))),
               process.readAllStandardError().constData());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("sox wrote no %s", qPrintable(path));
    }
    return file.readAll();
}

void TestCueFile::soundFilesOfEveryCommonKindDecode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");

    // A tenth of a second of a tone at half of full scale.
    const auto tone = [this](const QString& name, const QStringList& options) {
        return sox(name, options + QStringList{QStringLiteral("synth"), QStringLiteral("0.1"),
                                               QStringLiteral("sine"), QStringLiteral("441"),
                                               QStringLiteral("vol"), QStringLiteral("0.5")});
    };
    const QStringList r22{QStringLiteral("-r"), QStringLiteral("22050")};
    const QString b = QStringLiteral("-b");
    const QString e = QStringLiteral("-e");
    const QString c = QStringLiteral("-c");

    QTest::newRow("16-bit PCM") << tone("s16.wav", r22 + QStringList{b, "16"}) << 22050 << 1
                                << 2205;
    QTest::newRow("8-bit PCM") << tone("u8.wav", r22 + QStringList{b, "8", e, "unsigned"}) << 22050
                               << 1 << 2205;
    QTest::newRow("16-bit stereo")
        << tone("stereo.wav", r22 + QStringList{b, "16", c, "2"}) << 22050 << 2 << 2205;
    QTest::newRow("24-bit PCM, extensible")
        << tone("s24.wav", r22 + QStringList{b, "24"}) << 22050 << 1 << 2205;
    QTest::newRow("32-bit PCM") << tone("s32.wav", r22 + QStringList{b, "32", e, "signed"}) << 22050
                                << 1 << 2205;
    QTest::newRow("32-bit float") << tone("f32.wav",
                                          r22 + QStringList{b, "32", e, "floating-point"})
                                  << 22050 << 1 << 2205;
    QTest::newRow("64-bit float") << tone("f64.wav",
                                          r22 + QStringList{b, "64", e, "floating-point"})
                                  << 22050 << 1 << 2205;
    QTest::newRow("three channels, mixed into one")
        << tone("three.wav", r22 + QStringList{b, "16", c, "3"}) << 22050 << 1 << 2205;
    QTest::newRow("eight channels, mixed into one")
        << tone("eight.wav", r22 + QStringList{b, "16", c, "8"}) << 22050 << 1 << 2205;
    QTest::newRow("8 kHz") << tone("8k.wav", QStringList{"-r", "8000", b, "16"}) << 8000 << 1
                           << 800;
    QTest::newRow("192 kHz") << tone("192k.wav", QStringList{"-r", "192000", b, "16"}) << 192000
                             << 1 << 19200;
    QTest::newRow("FLAC") << tone("s16.flac", r22 + QStringList{b, "16"}) << 22050 << 1 << 2205;
    QTest::newRow("FLAC, 24-bit stereo")
        << tone("s24.flac", r22 + QStringList{b, "24", c, "2"}) << 22050 << 2 << 2205;
    QTest::newRow("Ogg Vorbis") << tone("tone.ogg", r22) << 22050 << 1 << 2205;
    QTest::newRow("Ogg Vorbis, stereo 44.1 kHz")
        << tone("stereo.ogg", QStringList{"-r", "44100", c, "2"}) << 44100 << 2 << 4410;
}

// Every kind decodes to the tone at its level: a sample format read wrongly would not.
void TestCueFile::soundFilesOfEveryCommonKindDecode() {
    QFETCH(QByteArray, bytes);
    const std::optional<CueSamples> cue = decode(bytes);
    QVERIFY(cue);
    QTEST(cue->rate, "rate");
    QTEST(cue->channels, "channels");
    QTEST(int(cue->frames()), "frames");
    const int peak = peakOf(*cue);
    QVERIFY2(peak > 16384 * 0.9 && peak < 16384 * 1.1, qPrintable(QString::number(peak)));
    QVERIFY(loadCue(QFile::encodeName(write(QStringLiteral("check"), bytes))));
}

void TestCueFile::pcmSamplesComeThroughUnchanged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");

    const QByteArray mono = samples(16, 1);
    const QByteArray data = chunk("data", mono);
    const QByteArray whole = plainWav();
    const qsizetype riffSize = 4;
    const qsizetype dataSize = 40;

    QTest::newRow("plain header") << whole << 1 << 2205;
    QTest::newRow("stereo") << riff(format(1, 2, 16) + chunk("data", samples(16, 2))) << 2 << 2205;
    QTest::newRow("8-bit") << riff(format(1, 1, 8) + chunk("data", samples(8, 1))) << 1 << 2205;
    QTest::newRow("extensible 16-bit stereo")
        << riff(extensibleFormat(2, 16) + chunk("data", samples(16, 2))) << 2 << 2205;
    QTest::newRow("extensible 16-bit mono") << riff(extensibleFormat(1, 16) + data) << 1 << 2205;
    QTest::newRow("streaming header: sizes 0")
        << withLe32(withLe32(whole, riffSize, 0), dataSize, 0) << 1 << 2205;
    QTest::newRow("streaming header: sizes 0xFFFFFFFF")
        << withLe32(withLe32(whole, riffSize, 0xFFFFFFFFu), dataSize, 0xFFFFFFFFu) << 1 << 2205;
    QTest::newRow("data size 0, riff size right") << withLe32(whole, dataSize, 0) << 1 << 2205;
    QTest::newRow("riff size larger than the file")
        << withLe32(whole, riffSize, quint32(whole.size()) * 3) << 1 << 2205;
    QTest::newRow("riff size ending inside the samples")
        << withLe32(whole, riffSize, quint32(whole.size()) - 8 - 100) << 1 << 2205;
    QTest::newRow("samples cut short, inside a sample") << whole.left(44 + 2001) << 1 << 1000;
    QTest::newRow("data chunk claims more than there is")
        << withLe32(whole, dataSize, quint32(mono.size()) * 2) << 1 << 2205;
    QTest::newRow("data before format") << riff(data + format(1, 1, 16)) << 1 << 2205;
    QTest::newRow("data before format, a list between")
        << riff(data + chunk("LIST", "INFO") + format(1, 1, 16)) << 1 << 2205;
    QTest::newRow("a list chunk before the data")
        << riff(format(1, 1, 16) + chunk("LIST", "INFO") + data) << 1 << 2205;
    QTest::newRow("an odd chunk, padded")
        << riff(chunk("junk", "abc") + format(1, 1, 16) + data) << 1 << 2205;
    QTest::newRow("a trailing chunk after the data")
        << riff(format(1, 1, 16) + data + chunk("LIST", "INFO")) << 1 << 2205;
    QTest::newRow("bytes after the riff chunk") << whole + QByteArray(10, 'x') << 1 << 2205;
}

// The crafted square wave is 3000 high, or 32 above the middle of 8-bit samples.
void TestCueFile::pcmSamplesComeThroughUnchanged() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, channels);
    QFETCH(int, frames);
    const std::optional<CueSamples> cue = decode(bytes);
    QVERIFY(cue);
    QCOMPARE(cue->rate, 22050);
    QCOMPARE(cue->channels, channels);
    QCOMPARE(int(cue->frames()), frames);
    const int high = bytes.mid(34, 2) == le16(8) ? 32 * 256 : 3000;
    for (int frame = 0; frame < frames; ++frame) {
        const std::int16_t expected = (frame / 25) % 2 == 0 ? high : -high;
        for (int channel = 0; channel < channels; ++channel) {
            QCOMPARE(cue->samples[std::size_t(frame * channels + channel)], expected);
        }
    }
}

void TestCueFile::chunksBesideTheSoundAreNeverRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");
    // Files a fuzzer found, each of which libsndfile 1.2.0 reads without end. The first holds
    // 44.1 kHz, three channels of three-bit samples, a byte each, 64 bytes of them, and past
    // the riff chunk's end a list chunk that runs past the end of the file.
    QTest::newRow("a list chunk past the riff chunk")
        << QByteArray::fromBase64(
               "UklGRmQAAABXQVZFZm10IBAAAAABAAMARKwAAIhYAQACAAMAZGF0YUAAAADC/cSGAAAA/Rz+VP6W/"
               "uP+Nv9G/4/q/wCgAPQAUklGRvwAAABXQVZFZm10IBAAAAABAAIAEQAiK1YAAAACAAgATElTVAcAAP//////"
               "//////////////////////////////////////8w///////////////////////////////////////////"
               "/////////////v///////////////////////yABgACYA")
        << 44100 << 1 << 64 / 3;
    // Two list chunks, then a data chunk that claims more than there is: 11025 Hz, two channels
    // of 8 bits, and 41 bytes of samples to the end of the file.
    QTest::newRow("list chunks before samples cut short")
        << QByteArray::fromBase64(
               "UklGRvwAAABXQVZFZm10IBAAAAABAAIAESsAACIWAAACAAgATElTVAcAAABJTkZPcWJjAExJU1QHAAAAWU5"
               "GTyliYwBkYXRhcWJjAExJU1QH//9GqSli////////////9///////////////YwBkYXRhyDIz")
        << 11025 << 2 << 41 / 2;
    // A riff chunk of seven bytes, then a list chunk running past the end; no format.
    QTest::newRow("a list chunk in a riff chunk too short for it")
        << QByteArray::fromBase64(
               "UklGRgcAAABXQVZFTElTVAEA///////////////////////////////////////////////////////////"
               "//+j//////////////////////////////////////////////////50A")
        << 0 << 0 << 0;
}

void TestCueFile::chunksBesideTheSoundAreNeverRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, frames);
    const std::optional<CueSamples> cue = decode(bytes);
    QCOMPARE(bool(cue), rate != 0);
    if (cue) {
        QCOMPARE(cue->rate, rate);
        QCOMPARE(cue->channels, channels);
        QCOMPARE(cue->frames(), std::size_t(frames));
    }
}

void TestCueFile::soundFilesCutShortPlayWhatTheyHold_data() {
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<double>("kept");

    // A tone at half of full scale, as a download or a copy that broke off leaves it.
    const auto tone = [this](const QString& name, const QString& seconds) {
        return sox(name, {QStringLiteral("-r"), QStringLiteral("22050"), QStringLiteral("synth"),
                          seconds, QStringLiteral("sine"), QStringLiteral("441"),
                          QStringLiteral("vol"), QStringLiteral("0.5")});
    };
    const QByteArray wav = tone(QStringLiteral("whole.wav"), QStringLiteral("1"));
    const QByteArray flac = tone(QStringLiteral("whole.flac"), QStringLiteral("1"));
    // Vorbis packs a second of a tone into a few pages; a longer sound has whole pages before
    // the cut.
    const QByteArray ogg = tone(QStringLiteral("whole.ogg"), QStringLiteral("15"));
    QTest::newRow("WAV, half of it") << wav << 0.5;
    QTest::newRow("FLAC, half of it") << flac << 0.5;
    QTest::newRow("FLAC, three quarters of it") << flac << 0.75;
    QTest::newRow("Ogg Vorbis, half of it") << ogg << 0.5;
    QTest::newRow("Ogg Vorbis, three quarters of it") << ogg << 0.75;
}

// What was decoded before the cut is heard: the start of the same sound, shorter.
void TestCueFile::soundFilesCutShortPlayWhatTheyHold() {
    QFETCH(QByteArray, whole);
    QFETCH(double, kept);
    const std::optional<CueSamples> all = decode(whole);
    QVERIFY(all);
    const QByteArray cutBytes = whole.left(qsizetype(double(whole.size()) * kept));
    const std::optional<CueSamples> cut = decode(cutBytes);
    QVERIFY(cut);
    QCOMPARE(cut->rate, all->rate);
    QCOMPARE(cut->channels, all->channels);
    QVERIFY2(cut->frames() > 0 && cut->frames() < all->frames(),
             qPrintable(QStringLiteral("%1 of %2 frames").arg(cut->frames()).arg(all->frames())));
    QVERIFY(std::equal(cut->samples.cbegin(), cut->samples.cend(), all->samples.cbegin()));
    const int peak = peakOf(*cut);
    QVERIFY2(peak > 16384 * 0.9 && peak < 16384 * 1.1, qPrintable(QString::number(peak)));
    QVERIFY(loadCue(QFile::encodeName(write(QStringLiteral("check"), cutBytes))));
}

void TestCueFile::whatIsNoCueIsSilence_data() {
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray data = chunk("data", samples(16, 1));
    const QByteArray whole = plainWav();
    QByteArray hugeChunk = riff(chunk("LIST", "INFO") + format(1, 1, 16) + data);
    qToLittleEndian<quint32>(0xFFFFFFF0u, hugeChunk.data() + 16);
    const auto silence = [this](const QString& name, const QString& seconds) {
        return sox(name, {QStringLiteral("-r"), QStringLiteral("8000"), QStringLiteral("synth"),
                          seconds, QStringLiteral("sine"), QStringLiteral("441")});
    };

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only the riff tag") << QByteArray("RIFF");
    QTest::newRow("no riff") << QByteArray(64, 'x');
    QTest::newRow("text") << QByteArray("move.wav\nwin.wav\nlost.wav\n").repeated(100);
    QTest::newRow("a picture") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") +
                                      QByteArray(2000, '\0');
    QTest::newRow("riff of another kind") << QByteArray("RIFF") + le32(4) + QByteArray("AVI ");
    QTest::newRow("header cut short") << whole.left(30);
    QTest::newRow("header without samples") << whole.left(44);
    QTest::newRow("less than one frame") << riff(format(1, 2, 16) + chunk("data", "abc"));
    QTest::newRow("empty data chunk") << riff(format(1, 1, 16) + chunk("data", {}));
    QTest::newRow("no data chunk") << riff(format(1, 1, 16));
    QTest::newRow("no format") << riff(data);
    QTest::newRow("format chunk too short") << riff(chunk("fmt ", le16(1) + le16(1)) + data);
    QTest::newRow("a chunk of four gigabytes before the format") << hugeChunk;
    // libsndfile 1.2.0 reads this list chunk without end (a fuzzer found it).
    QTest::newRow("a list chunk running past the end, after the format")
        << QByteArray("RIFF") + le32(0xFC) + QByteArray("WAVE") + format(1, 2, 16) +
               QByteArray("LIST") + le32(0xFFFFFFFFu) + QByteArray(12, '\xff') + '\xfb' +
               QByteArray(131, '\xff') + le32(0) + le32(0xFFFFFFFFu) + '\xf8' +
               QByteArray(3, '\xff');
    QTest::newRow("an AIFF file") << sox(QStringLiteral("tone.aiff"),
                                         {QStringLiteral("synth"), QStringLiteral("0.1"),
                                          QStringLiteral("sine"), QStringLiteral("441")});
    QTest::newRow("no channels") << riff(format(1, 0, 16) + data);
    QTest::newRow("nine channels") << riff(format(1, 9, 16) + chunk("data", samples(16, 9)));
    QTest::newRow("rate 0") << riff(format(1, 1, 16, 0) + data);
    QTest::newRow("rate 5 Hz") << riff(format(1, 1, 16, 5) + data);
    QTest::newRow("rate just under 8 kHz") << riff(format(1, 1, 16, 7999) + data);
    QTest::newRow("rate just over 192 kHz") << riff(format(1, 1, 16, 192001) + data);
    QTest::newRow("rate 4 GHz") << riff(format(1, 1, 16, 0xFFFFFFFFu) + data);
    QTest::newRow("an unknown format tag") << riff(format(0x7777, 1, 16) + data);
    QTest::newRow("a FLAC file cut short within its header")
        << sox(QStringLiteral("cut.flac"), {QStringLiteral("synth"), QStringLiteral("1"),
                                            QStringLiteral("sine"), QStringLiteral("441")})
               .left(3000);
    QTest::newRow("an Ogg file cut short within its header")
        << sox(QStringLiteral("cut.ogg"), {QStringLiteral("synth"), QStringLiteral("1"),
                                           QStringLiteral("sine"), QStringLiteral("441")})
               .left(2500);
    // Small files, long sounds: the bound is on the sound, not only on the file.
    QTest::newRow("21 seconds of WAV") << silence(QStringLiteral("long.wav"), QStringLiteral("21"));
    QTest::newRow("21 seconds of FLAC")
        << silence(QStringLiteral("long.flac"), QStringLiteral("21"));
    QTest::newRow("21 seconds of Ogg") << silence(QStringLiteral("long.ogg"), QStringLiteral("21"));
}

void TestCueFile::whatIsNoCueIsSilence() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!decode(bytes));
    QVERIFY(!loadCue(QFile::encodeName(write(QStringLiteral("check"), bytes))));
}

void TestCueFile::decodingApartSurvivesADecoderThatFails_data() {
    QTest::addColumn<CueDecoder>("decoder");
    QTest::addColumn<bool>("heard");
    QTest::newRow("libsndfile") << CueDecoder(&decodeCue) << true;
    QTest::newRow("a decoder that never ends") << CueDecoder(&spinsForever) << false;
    QTest::newRow("a decoder that crashes") << CueDecoder(&crashes) << false;
    QTest::newRow("a decoder that sends nonsense") << CueDecoder(&claimsFiveChannels) << false;
}

void TestCueFile::decodingApartSurvivesADecoderThatFails() {
    QFETCH(CueDecoder, decoder);
    QFETCH(bool, heard);
    const QByteArray bytes = riff(format(1, 2, 16) + chunk("data", samples(16, 2)));
    const std::span<const unsigned char> file(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              std::size_t(bytes.size()));
    QElapsedTimer clock;
    clock.start();
    const std::optional<CueSamples> cue = decodeApart(file, decoder, 500);
    // A hang, not slowness: the deadline is half a second.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(cue.has_value(), heard);
    if (heard) {
        QCOMPARE(cue->samples, decodeCue(file)->samples);
        QCOMPARE(cue->channels, 2);
        QCOMPARE(cue->rate, 22050);
    }
    // The child was reaped: nothing is left behind.
    QCOMPARE(::waitpid(-1, nullptr, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);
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
    // Ten seconds of 192 kHz stereo: within the bounds of the file and of the sound.
    QByteArray atBound = riff(format(1, 2, 16, 192000) +
                              chunk("data", QByteArray(int(kMaxCueFileBytes) - 44, '\0')));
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
    QVERIFY2(peak < 32768.0 / 2 * 1.1 && peak > 32768 / 8, "the level is not moderate");
}

QTEST_GUILESS_MAIN(TestCueFile)
#include "tst_cuefile.moc"
