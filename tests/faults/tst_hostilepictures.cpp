// Pictures that are empty, cut short, no pictures or declare 30000 x 30000 pixels: refused
// without a large allocation, and the options dialog goes on.
#include "AllocationWatch.h"

#include "platform/ImagePictureLoader.h"
#include "widgets/PictureBox.h"
#include "windows/settings/frmOptions.h"

#include "platform/CraftedFiles.h"
#include "settings/SettingsFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <functional>

namespace {

// Far above what a 32 x 32 tile takes to decode, far below a picture of 30000 x 30000.
constexpr std::size_t kSmallBytes = std::size_t{2} * 1024 * 1024;
constexpr int kHuge = 30000;

QByteArray tile(const char* name) {
    return readFile(qEnvironmentVariable("VAMBY_TEST_DATA") + QLatin1Char('/') +
                    QLatin1String(name));
}

void putLe16(QByteArray& bytes, qsizetype at, quint32 value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xff);
}

void putBe16(QByteArray& bytes, qsizetype at, quint32 value) {
    bytes[at] = static_cast<char>(value >> 8 & 0xff);
    bytes[at + 1] = static_cast<char>(value & 0xff);
}

void putBe32(QByteArray& bytes, qsizetype at, quint32 value) {
    putBe16(bytes, at, value >> 16);
    putBe16(bytes, at + 2, value & 0xffff);
}

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? crc >> 1 ^ 0xedb88320u : crc >> 1;
        }
    }
    return ~crc;
}

// The real tile files with their declared size changed to 30000 x 30000.
QByteArray hugeBmp() {
    QByteArray bytes = tile("tile.bmp");
    putLe16(bytes, 18, kHuge);
    putLe16(bytes, 22, kHuge);
    return bytes;
}

QByteArray hugeGif() {
    QByteArray bytes = tile("tile.gif");
    putLe16(bytes, 6, kHuge);
    putLe16(bytes, 8, kHuge);
    // The first frame follows the colour table and any extension blocks.
    const auto flags = static_cast<unsigned char>(bytes[10]);
    qsizetype at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 0x07)) : 0);
    while (at < bytes.size() && bytes[at] == '!') {
        at += 2;
        while (at < bytes.size() && bytes[at] != 0) {
            at += static_cast<unsigned char>(bytes[at]) + 1;
        }
        ++at;
    }
    if (at + 9 <= bytes.size() && bytes[at] == ',') {
        putLe16(bytes, at + 5, kHuge);
        putLe16(bytes, at + 7, kHuge);
    }
    return bytes;
}

QByteArray hugePng() {
    QByteArray bytes = tile("tile.png");
    // The header chunk's data starts at 16; its checksum covers its type and data.
    putBe32(bytes, 16, kHuge);
    putBe32(bytes, 20, kHuge);
    putBe32(bytes, 29, crc32(bytes.mid(12, 17)));
    return bytes;
}

QByteArray hugeJpeg() {
    QByteArray bytes = tile("tile.jpg");
    const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
    if (frame > 0) {
        putBe16(bytes, frame + 5, kHuge);
        putBe16(bytes, frame + 7, kHuge);
    }
    return bytes;
}

QByteArray firstHalf(const QByteArray& bytes) {
    return bytes.left(bytes.size() / 2);
}

void addHostileRows() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("These are the tiles I like best.\n");
    QTest::newRow("BMP cut short") << firstHalf(tile("tile.bmp"));
    QTest::newRow("GIF cut short") << firstHalf(tile("tile.gif"));
    QTest::newRow("PNG cut short") << firstHalf(tile("tile.png"));
    QTest::newRow("JPEG cut short") << firstHalf(tile("tile.jpg"));
    QTest::newRow("BMP of 30000 x 30000") << hugeBmp();
    QTest::newRow("GIF of 30000 x 30000") << hugeGif();
    QTest::newRow("PNG of 30000 x 30000") << hugePng();
    QTest::newRow("JPEG of 30000 x 30000") << hugeJpeg();
}

QString megabytes(std::size_t bytes) {
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

}  // namespace

class TestHostilePictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tilesLoadWithinTheSmallBound_data();
    void tilesLoadWithinTheSmallBound();
    void hostilePictureIsRefusedWithoutALargeAllocation_data() { addHostileRows(); }
    void hostilePictureIsRefusedWithoutALargeAllocation();
    void optionsDialogGoesOnAfterAHostilePicture_data() { addHostileRows(); }
    void optionsDialogGoesOnAfterAHostilePicture();

private:
    QString write(const QByteArray& contents) {
        const QString path = folder_.filePath(QStringLiteral("chosen.bmp"));
        return writeFile(path, contents) ? path : QString();
    }

    QTemporaryDir folder_;
    ImagePictureLoader loader_;
};

void TestHostilePictures::initTestCase() {
    QVERIFY(folder_.isValid());
    // The watch sees allocations at all.
    AllocationWatch watch;
    const QByteArray block(qsizetype{4} * 1024 * 1024, 'x');
    QVERIFY2(watch.peakBytes() >= std::size_t(block.size()), "the allocation watch sees nothing");
}

void TestHostilePictures::tilesLoadWithinTheSmallBound_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("BMP") << tile("tile.bmp");
    QTest::newRow("GIF") << tile("tile.gif");
    QTest::newRow("PNG") << tile("tile.png");
    QTest::newRow("JPEG") << tile("tile.jpg");
}

void TestHostilePictures::tilesLoadWithinTheSmallBound() {
    QFETCH(QByteArray, contents);
    const QString path = write(contents);
    std::optional<QImage> picture;
    std::size_t peak = 0;
    {
        AllocationWatch watch;
        picture = loader_.load(path);
        peak = watch.peakBytes();
    }
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(32, 32));
    QVERIFY2(peak < kSmallBytes, qPrintable(megabytes(peak)));
}

void TestHostilePictures::hostilePictureIsRefusedWithoutALargeAllocation() {
    QFETCH(QByteArray, contents);
    const QString path = write(contents);
    std::optional<QImage> picture;
    std::size_t peak = 0;
    {
        AllocationWatch watch;
        picture = loader_.load(path);
        peak = watch.peakBytes();
    }
    QVERIFY(!picture);
    QVERIFY2(peak < kSmallBytes, qPrintable(QStringLiteral("held ") + megabytes(peak)));
}

void TestHostilePictures::optionsDialogGoesOnAfterAHostilePicture() {
    QFETCH(QByteArray, contents);
    SettingsFixture f;
    ScriptedFileDialog files;
    TileChoice commands(f.tiles, f.registry, f.loader, f.messages);
    frmOptions dialog(f.tiles, commands, files, QIcon(), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QTabBar*>("TabStrip1")->setCurrentIndex(1);
    auto* preview = dialog.findChild<PictureBox*>("imgT1");
    auto* pathBox = dialog.findChild<QLineEdit*>("txtT1");

    const QString hostile = write(contents);
    files.answers = {hostile, f.userPicture(1)};
    std::size_t peak = 0;
    {
        AllocationWatch watch;
        QTest::mouseClick(preview, Qt::LeftButton);
        peak = watch.peakBytes();
    }
    QVERIFY2(peak < kSmallBytes, qPrintable(QStringLiteral("held ") + megabytes(peak)));
    QVERIFY(dialog.isVisible());
    QCOMPARE(pathBox->text(), hostile);
    QCOMPARE(centre(preview->picture()), setColour(1, 1));
    QVERIFY(f.messages.asked.isEmpty());

    // The next choice loads as if nothing had happened.
    QTest::mouseClick(preview, Qt::LeftButton);
    QCOMPARE(centre(preview->picture()), userColour(1));
    QCOMPARE(pathBox->text(), f.pictures.filePath(QStringLiteral("user1.bmp")));
}

QTEST_MAIN(TestHostilePictures)
#include "tst_hostilepictures.moc"
