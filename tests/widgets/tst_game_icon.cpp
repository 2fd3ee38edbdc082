// The windows' icon: the sizes that title bars and task switchers draw, each its own picture.
#include "widgets/GameIcon.h"

#include <QPixmap>
#include <QTest>

class TestGameIcon : public QObject {
    Q_OBJECT

private slots:
    void holdsEachSizeAsDrawn_data();
    void holdsEachSizeAsDrawn();
};

void TestGameIcon::holdsEachSizeAsDrawn_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64}) {
        QTest::addRow("%d", size) << size;
    }
}

void TestGameIcon::holdsEachSizeAsDrawn() {
    QFETCH(int, size);
    const QIcon icon = gameIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage drawn(QStringLiteral(VAMBY_PICTURES "/icon/vamby-zirud-%1.png").arg(size));
    QVERIFY(!drawn.isNull());
    // Pixmaps with an alpha channel keep it premultiplied.
    QCOMPARE(icon.pixmap(QSize(size, size))
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(TestGameIcon)
#include "tst_game_icon.moc"
