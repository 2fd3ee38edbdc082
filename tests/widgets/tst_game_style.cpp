// The game's style: its standard icons are its base style's, the deferred one too.
#include "widgets/GameStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include <memory>

class TestGameStyle : public QObject {
    Q_OBJECT

private slots:
    void iconsAreTheBaseStylesOnes_data();
    void iconsAreTheBaseStylesOnes();
};

void TestGameStyle::iconsAreTheBaseStylesOnes_data() {
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<int>("size");
    QTest::newRow("menu bar overflow, 16") << QStyle::SP_ToolBarHorizontalExtensionButton << 16;
    QTest::newRow("menu bar overflow, 8") << QStyle::SP_ToolBarHorizontalExtensionButton << 8;
    QTest::newRow("message box warning, 32") << QStyle::SP_MessageBoxWarning << 32;
}

void TestGameStyle::iconsAreTheBaseStylesOnes() {
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(int, size);
    const QString name = QApplication::style()->name();
    GameStyle style(QStyleFactory::create(name));
    const std::unique_ptr<QStyle> base(QStyleFactory::create(name));
    QVERIFY(base != nullptr);

    const QIcon expected = base->standardIcon(which);
    QVERIFY(!expected.isNull());
    const QIcon icon = style.standardIcon(which);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    QCOMPARE(icon.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
    QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
    // Drawn at twice the scale, as on a high-density screen.
    QCOMPARE(icon.pixmap(QSize(size, size), 2.0).toImage(),
             expected.pixmap(QSize(size, size), 2.0).toImage());
}

QTEST_MAIN(TestGameStyle)
#include "tst_game_style.moc"
