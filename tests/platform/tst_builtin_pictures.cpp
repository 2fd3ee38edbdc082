// The built-in pictures: each is the picture of its source file, and bytes that are no cooked
// picture give no picture.
#include "platform/BuiltInPicture.h"
#include "platform/cookedpicture/CookedPicture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <QTest>
#include <QtEndian>

#include <cstddef>

namespace {

const QString kSources = QStringLiteral(VAMBY_PICTURES);

bool hasTransparency(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(pixels.pixel(x, y)) != 255) {
                return true;
            }
        }
    }
    return false;
}

// A cooked picture with one 32-bit field of its header set to another value.
QByteArray withField(QByteArray cooked, int field, quint32 value) {
    qToLittleEndian<quint32>(value, cooked.data() + std::ptrdiff_t{4} * field);
    return cooked;
}

}  // namespace

class TestBuiltInPictures : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsItsSource_data();
    void everyPictureIsItsSource();
    void bytesThatAreNoCookedPictureGiveNone_data();
    void bytesThatAreNoCookedPictureGiveNone();
    void anUnknownNameGivesNone();
};

void TestBuiltInPictures::everyPictureIsItsSource_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    QDirIterator it(QStringLiteral(":/pictures"), QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        any = true;
        const QString name = it.next().mid(QStringLiteral(":/pictures/").size());
        // Its source is the one picture file of that name with a suffix.
        const QFileInfo place(kSources + QLatin1Char('/') + name);
        const QStringList sources =
            place.dir().entryList({place.fileName() + QStringLiteral(".*")}, QDir::Files);
        QCOMPARE(sources.size(), 1);
        QTest::newRow(qPrintable(name)) << name << place.dir().filePath(sources.first());
    }
    QVERIFY2(any, "the program holds no built-in pictures");
}

void TestBuiltInPictures::everyPictureIsItsSource() {
    QFETCH(QString, name);
    QFETCH(QString, source);
    const QImage decoded(source);
    QVERIFY(!decoded.isNull());

    // Stored uncompressed, the picture is read where it lies in the program.
    QCOMPARE(QResource(QStringLiteral(":/pictures/") + name).compressionAlgorithm(),
             QResource::NoCompression);
    const QImage picture = builtInPicture(name);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), decoded.size());
    QCOMPARE(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Opaque pictures come without an alpha channel, which the painters then need not blend.
    QCOMPARE(picture.hasAlphaChannel(), hasTransparency(decoded));
}

void TestBuiltInPictures::bytesThatAreNoCookedPictureGiveNone_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isPicture");
    const QByteArray cooked = QResource(QStringLiteral(":/pictures/tiles/col1")).uncompressedData();
    QFile png(kSources + QStringLiteral("/arrows/up1.png"));
    QVERIFY(png.open(QIODevice::ReadOnly));

    QTest::newRow("as built") << cooked << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("a PNG file") << png.readAll() << false;
    QTest::newRow("another kind of file") << QByteArray("QZCP").append(cooked.mid(4)) << false;
    QTest::newRow("cut short") << cooked.chopped(1) << false;
    QTest::newRow("a byte too many") << QByteArray(cooked).append('\0') << false;
    QTest::newRow("30000 x 30000 pixels, header alone")
        << withField(withField(cooked.left(16), 1, 30000), 2, 30000) << false;
    QTest::newRow("an indexed format") << withField(cooked, 3, QImage::Format_Indexed8) << false;
}

void TestBuiltInPictures::bytesThatAreNoCookedPictureGiveNone() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isPicture);
    QCOMPARE(!uncookedPicture(bytes).isNull(), isPicture);
}

void TestBuiltInPictures::anUnknownNameGivesNone() {
    QVERIFY(builtInPicture(QStringLiteral("tiles/col7")).isNull());
    // A folder of pictures is none.
    QVERIFY(builtInPicture(QStringLiteral("tiles")).isNull());
}

QTEST_GUILESS_MAIN(TestBuiltInPictures)
#include "tst_builtin_pictures.moc"
