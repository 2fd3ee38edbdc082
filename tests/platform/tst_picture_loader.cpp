// The picture loader: the four formats load, damaged and hostile files fail without harm.
#include "platform/ImagePictureLoader.h"

#include "CraftedFiles.h"
#include "common/HostileFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString dataFile(const QString& name) {
    return qEnvironmentVariable("VAMBY_TEST_DATA") + QLatin1Char('/') + name;
}

// 32 x 32: the top half yellow, the bottom half green.
QImage halves() {
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.setPixel(x, y, qRgb(255, 255, 0));
        }
    }
    return picture;
}

QByteArray encoded(const QImage& picture, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(picture);
    return bytes;
}

// A photo-like picture whose JPEG has a long scan to cut into.
QImage noise(int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            state = state * 1103515245u + 12345u;
            picture.setPixel(x, y, state >> 8);
        }
    }
    return picture;
}

bool near(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24 &&
           qAbs(qBlue(a) - qBlue(b)) < 24;
}

}  // namespace

class TestPictureLoader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void loadsTheFourFormats_data();
    void loadsTheFourFormats();
    void emptyPathGivesAnEmptyPicture();
    void failsForFilesThatGiveNoWholePicture_data();
    void failsForFilesThatGiveNoWholePicture();
    void failsForAFileTooLargeToRead();
    void failsForAFileThatRefusesReading();
    void everyCutOfAPictureFails_data();
    void everyCutOfAPictureFails();

private:
    QString write(const QString& name, const QByteArray& contents);

    QTemporaryDir folder_;
    ImagePictureLoader loader_;
};

void TestPictureLoader::initTestCase() {
    // Damaged JPEGs are the point here; libjpeg's complaints about them are not.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg=false"));
    QVERIFY(folder_.isValid());
    QVERIFY(QFile::exists(dataFile(QStringLiteral("stripes.gif"))));
}

QString TestPictureLoader::write(const QString& name, const QByteArray& contents) {
    QString path = folder_.filePath(name);
    if (!writeFile(path, contents)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void TestPictureLoader::loadsTheFourFormats_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QPoint>("firstAt");
    QTest::addColumn<QRgb>("first");
    QTest::addColumn<QPoint>("secondAt");
    QTest::addColumn<QRgb>("second");

    const QPoint top(5, 2);
    const QPoint bottom(5, 29);
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb green = qRgb(0, 255, 0);
    QTest::newRow("GIF") << dataFile(QStringLiteral("stripes.gif")) << QPoint(2, 5)
                         << qRgb(255, 0, 0) << QPoint(29, 5) << qRgb(0, 0, 255);
    QTest::newRow("run-length BMP") << dataFile(QStringLiteral("stripes-rle8.bmp")) << QPoint(2, 5)
                                    << qRgb(255, 0, 0) << QPoint(29, 5) << qRgb(0, 0, 255);
    QTest::newRow("24-bit BMP") << dataFile(QStringLiteral("halves.bmp")) << top << yellow << bottom
                                << green;
    QTest::newRow("Qt's own BMP") << write(QStringLiteral("qt.bmp"), encoded(halves(), "bmp"))
                                  << top << yellow << bottom << green;
    QTest::newRow("PNG") << write(QStringLiteral("tile.png"), encoded(halves(), "png")) << top
                         << yellow << bottom << green;
    QTest::newRow("JPEG") << write(QStringLiteral("tile.jpg"), encoded(halves(), "jpeg", 95)) << top
                          << yellow << bottom << green;
    QTest::newRow("GIF named .bmp")
        << write(QStringLiteral("gif.bmp"), readFile(dataFile(QStringLiteral("stripes.gif"))))
        << QPoint(2, 5) << qRgb(255, 0, 0) << QPoint(29, 5) << qRgb(0, 0, 255);
}

void TestPictureLoader::loadsTheFourFormats() {
    QFETCH(QString, path);
    QFETCH(QPoint, firstAt);
    QFETCH(QRgb, first);
    QFETCH(QPoint, secondAt);
    QFETCH(QRgb, second);
    const std::optional<QImage> picture = loader_.load(path);
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(32, 32));
    QVERIFY(near(picture->pixel(firstAt), first));
    QVERIFY(near(picture->pixel(secondAt), second));
}

void TestPictureLoader::emptyPathGivesAnEmptyPicture() {
    const std::optional<QImage> picture = loader_.load(QString());
    QVERIFY(picture);
    QVERIFY(picture->isNull());
}

void TestPictureLoader::failsForFilesThatGiveNoWholePicture_data() {
    QTest::addColumn<QString>("path");
    const QByteArray bmp = readFile(dataFile(QStringLiteral("halves.bmp")));
    const QByteArray gif = readFile(dataFile(QStringLiteral("stripes.gif")));
    const QByteArray jpeg = encoded(noise(64), "jpeg", 90);
    const QByteArray png = encoded(noise(64), "png");
    const QByteArray huge(100, 'x');

    QTest::newRow("missing file") << folder_.filePath(QStringLiteral("missing.bmp"));
    QTest::newRow("folder") << folder_.path();
    QTest::newRow("the text Error") << QStringLiteral("Error");
    QTest::newRow("empty file") << write(QStringLiteral("empty.bmp"), QByteArray());
    QTest::newRow("text file") << write(QStringLiteral("text.bmp"), "Not a picture at all.\n");
    QTest::newRow("BM and nothing else") << write(QStringLiteral("bm.bmp"), "BM");
    QTest::newRow("XPM picture, a format not offered")
        << write(QStringLiteral("tile.xpm"), encoded(halves(), "xpm"));
    QTest::newRow("BMP cut in its pixels") << write(QStringLiteral("cut.bmp"), bmp.left(2000));
    QTest::newRow("BMP cut after its header") << write(QStringLiteral("cut2.bmp"), bmp.left(60));
    QTest::newRow("GIF cut in its picture data") << write(QStringLiteral("cut.gif"), gif.left(60));
    QTest::newRow("GIF without its trailer")
        << write(QStringLiteral("cut2.gif"), gif.left(gif.size() - 1));
    QTest::newRow("JPEG cut in its scan")
        << write(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() * 2 / 3));
    QTest::newRow("PNG cut in its picture data")
        << write(QStringLiteral("cut.png"), png.left(png.size() / 2));
    QTest::newRow("BMP of 30000 x 30000")
        << write(QStringLiteral("huge.bmp"), crafted::bmpHeader(30000, 30000, 24) + huge);
    QTest::newRow("BMP of 30000 x 30000 at one bit")
        << write(QStringLiteral("huge1.bmp"), crafted::bmpHeader(30000, 30000, 1) + huge);
    QTest::newRow("BMP of 4000 x 4000, below the limit but cut short")
        << write(QStringLiteral("large.bmp"), crafted::bmpHeader(4000, 4000, 24) + huge);
    QTest::newRow("GIF of 30000 x 30000")
        << write(QStringLiteral("huge.gif"), crafted::gif(30000, 30000, 30000, 30000));
    // The header's frame size says 1 x 1; the decoder still needs the whole screen.
    QTest::newRow("GIF frame of 1 x 1 on a screen of 30000 x 30000")
        << write(QStringLiteral("screen.gif"), crafted::gif(30000, 30000, 1, 1));
    // A FIFO never gives its first byte, a device never its last.
    for (const char* kind : {"fifo", "device", "eio"}) {
        const QString path = folder_.filePath(QStringLiteral("%1.bmp").arg(QLatin1String(kind)));
        hostile::make(kind, path);
        QTest::newRow(kind) << path;
    }
}

void TestPictureLoader::failsForFilesThatGiveNoWholePicture() {
    QFETCH(QString, path);
    QVERIFY(!loader_.load(path));
}

void TestPictureLoader::failsForAFileTooLargeToRead() {
    // A valid header in front of more bytes than the loader reads.
    const QString path = write(QStringLiteral("big.bmp"), crafted::bmpHeader(32, 32, 24));
    QFile file(path);
    QVERIFY(file.resize(ImagePictureLoader::kMaxFileBytes + 1));
    QVERIFY(!loader_.load(path));
}

void TestPictureLoader::failsForAFileThatRefusesReading() {
    const QString path = folder_.filePath(QStringLiteral("locked/tile.bmp"));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(hostile::make("unreadable", path, 0, readFile(dataFile(QStringLiteral("halves.bmp")))));
    const std::optional<QByteArray> loaded = unprivileged::run([&path] {
        ImagePictureLoader loader;
        return QByteArray(loader.load(path) ? "loaded" : "failed");
    });
    QVERIFY2(loaded, "could not run as an unprivileged user");
    QCOMPARE(*loaded, QByteArray("failed"));
}

void TestPictureLoader::everyCutOfAPictureFails_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("GIF") << readFile(dataFile(QStringLiteral("stripes.gif")));
    QTest::newRow("run-length BMP") << readFile(dataFile(QStringLiteral("stripes-rle8.bmp")));
    QTest::newRow("24-bit BMP") << readFile(dataFile(QStringLiteral("halves.bmp")));
    QTest::newRow("JPEG") << encoded(halves(), "jpeg", 95);
}

void TestPictureLoader::everyCutOfAPictureFails() {
    QFETCH(QByteArray, contents);
    const QString path = folder_.filePath(QStringLiteral("cut"));
    QVERIFY(loader_.load(write(QStringLiteral("cut"), contents)));
    for (qsizetype length = 0; length < contents.size(); ++length) {
        write(QStringLiteral("cut"), contents.left(length));
        if (loader_.load(path)) {
            QFAIL(qPrintable(QStringLiteral("a cut to %1 bytes loads").arg(length)));
        }
    }
}

QTEST_GUILESS_MAIN(TestPictureLoader)
#include "tst_picture_loader.moc"
