// The options dialog as the player sees and clicks it.
#include "widgets/Fonts.h"
#include "widgets/PictureBox.h"
#include "windows/settings/frmOptions.h"

#include "common/FontCheck.h"
#include "platform/BuiltInPicture.h"
#include "settings/SettingsFixture.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// The platform's accessibility switch, which a screen reader turns on, for one test.
class ReaderListening {
public:
    // The switch belongs to the whole process, so it is tied to a scope: a failing QCOMPARE
    // returns from the test at once, and the destructor still turns it off before the next test
    // runs.
    ReaderListening() { platform()->setActive(true); }
    ~ReaderListening() { platform()->setActive(false); }
    // A copy would turn the switch off when it died, while the first object was still in scope.
    ReaderListening(const ReaderListening&) = delete;
    ReaderListening& operator=(const ReaderListening&) = delete;

private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
};

// Asks through the accessible interface, so it gives the name a screen reader would get, not just
// the widget's accessibleName property. The interface stays owned by QAccessible and is not
// deleted here.
QString heard(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

}  // namespace

// QtTest calls init() and cleanup() around each test and around each row of a _data table, so
// every row starts with a new fixture and a newly shown dialog. Tests act on the dialog through
// control(), click() and showPage(), then look at the controls, at f_->tiles for the choice in
// memory, and at the fixture's registry for what was stored.
class TestOptionsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowHasItsCaptionIconAndClientArea();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void textsHaveTheirFonts_data();
    void textsHaveTheirFonts();
    void pathFieldsWithoutAFontOfTheirOwnKeepTheDialogs_data();
    void pathFieldsWithoutAFontOfTheirOwnKeepTheDialogs();
    void noteIsAReadOnlyTextOnItsGround();
    void tabStripSwitchesThePagesAndNothingElse();
    void builtInSetsShowTheirPictures();
    void clickingAnOptionSelectsItAlone_data();
    void clickingAnOptionSelectsItAlone();
    void clickingAPreviewChoosesItsFile_data();
    void clickingAPreviewChoosesItsFile();
    void typingIntoAPathBoxChangesOnlyTheText();
    void previewsAreStretchedWithoutSmoothing();
    void okWithTheBevelledSetStoresPic4AloneAndHides();
    void cancelAfterChoosingASetKeepsTheBoardAndTheStore();
    void closeBoxDoesWhatCancelDoes();
    void loadedSettingsShowInTheControls();
    void previewsTakeTheKeyboardOnlyWhileAReaderListens();
    void previewsAndPathBoxesAreNamedByTheirTiles();
    void spaceOrReturnOnAPreviewChoosesItsFile_data();
    void spaceOrReturnOnAPreviewChoosesItsFile();
    void downAndUpReachEverySetInItsOrder();
    void eachSetsOptionIsReadAsTheSetAndItsTiles_data();
    void eachSetsOptionIsReadAsTheSetAndItsTiles();

private:
    // Searches the whole tree under the dialog by object name and type, so a control of another
    // class counts as absent. QVERIFY cannot be used here because it returns without a value;
    // qFatal ends the whole run instead, and callers need no null check.
    template <typename Widget>
    Widget* control(const char* name) {
        auto* widget = dialog_->findChild<Widget*>(QLatin1String(name));
        if (!widget) {
            qFatal("no control %s", name);
        }
        return widget;
    }
    // With no position given, QTest clicks the middle of the widget.
    void click(const char* name) { QTest::mouseClick(control<QWidget>(name), Qt::LeftButton); }
    void showPage(int tab) { control<QTabBar>("TabStrip1")->setCurrentIndex(tab); }

    // Members are destroyed from the last to the first, so the dialog goes before the objects it
    // was built from. Keep dialog_ declared after f_, fileDialog_ and commands_.
    std::unique_ptr<SettingsFixture> f_;
    std::unique_ptr<ScriptedFileDialog> fileDialog_;
    std::unique_ptr<TileChoice> commands_;
    std::unique_ptr<frmOptions> dialog_;
    // Kept after init() so that the caption test can compare its cache key with that of the
    // window's icon.
    QIcon icon_;
};

void TestOptionsWindow::initTestCase() {
    // Runs once, before the first init(), so the fonts are there when any dialog is built.
    loadGameFonts();
}

void TestOptionsWindow::init() {
    // The order matters: commands_ is built from parts of the fixture, and the dialog from the
    // fixture, commands_ and fileDialog_.
    f_ = std::make_unique<SettingsFixture>();
    fileDialog_ = std::make_unique<ScriptedFileDialog>();
    QPixmap iconPicture(16, 16);
    // A new QPixmap holds undefined pixels until it is filled.
    iconPicture.fill(Qt::red);
    icon_ = QIcon(iconPicture);
    commands_ = std::make_unique<TileChoice>(f_->tiles, f_->registry, f_->loader, f_->messages);
    dialog_ = std::make_unique<frmOptions>(f_->tiles, *commands_, *fileDialog_, icon_, nullptr);
    dialog_->show();
    // The tests read visibility, focus and drawn pixels, so none may start before the window is
    // really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
}

void TestOptionsWindow::cleanup() {
    // Taken down in the reverse of the order in init(), so nothing outlives what it was given.
    dialog_.reset();
    commands_.reset();
    fileDialog_.reset();
    f_.reset();
}

void TestOptionsWindow::windowHasItsCaptionIconAndClientArea() {
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Vamby-Zirud Options"));
    // Copies of a QIcon share one cache key, so equal keys mean that the dialog carries the very
    // icon it was given.
    QCOMPARE(dialog_->windowIcon().cacheKey(), icon_.cacheKey());
    // size() leaves out the window frame, so this is the client area alone.
    QCOMPARE(dialog_->size(), QSize(459, 308));
    QVERIFY(!dialog_->isModal());
}

// Places are written in twips, 15 to a pixel, and are relative to the parent named in the row.
// TabStrip1 at 60, 120 with size 6795 x 4455 is thus expected at pixel 4, 8 with size 453 x 297.
void TestOptionsWindow::controlsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("twips");

    const auto row = [](const QString& name, const char* parent, int x, int y, int w, int h) {
        QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(parent) << QRect(x, y, w, h);
    };
    row("TabStrip1", "frmOptions", 60, 120, 6795, 4455);
    // Both frames have the same rectangle: they are the two pages of the tab strip and lie on top
    // of each other, with one shown at a time.
    row("Frame1", "frmOptions", 180, 600, 6555, 2955);
    row("Frame2", "frmOptions", 180, 600, 6555, 2955);
    row("Command3", "frmOptions", 4200, 3900, 1155, 495);
    row("cmdCancel", "frmOptions", 5400, 3900, 1155, 495);
    const char* const stems[] = {"imgCol", "imgShape", "imgComp", "img3d"};
    // Each set is a row of six pictures, 600 twips apart both ways. For imgShape3, set is 1 and i
    // is 2, which gives x = 180 + 1200 = 1380 and y = 420 + 600 = 1020, or pixel 92, 68.
    for (int set = 0; set < 4; ++set) {
        for (int i = 0; i < 6; ++i) {
            row(QString::fromLatin1(stems[set]) + QString::number(i + 1), "Frame1", 180 + 600 * i,
                420 + 600 * set, 480, 480);
        }
    }
    // The options do not follow the 600 twip step of the pictures exactly: from Option2 to Option3
    // it is 660. Their places are therefore written out one by one.
    row("Option1", "Frame1", 3900, 540, 255, 195);
    row("Option2", "Frame1", 3900, 1140, 255, 195);
    row("Option3", "Frame1", 3900, 1800, 255, 195);
    row("Option4", "Frame1", 3900, 2400, 255, 195);
    row("Option5", "Frame1", 5700, 2400, 255, 195);
    row("Text1", "Frame1", 4560, 900, 1635, 915);
    row("Label1", "Frame1", 4440, 2340, 1215, 375);
    // Tiles 1 to 3 run down the left column and 4 to 6 down the right one.
    const QList<QPoint> previews{{60, 360},   {60, 1200},   {60, 2040},
                                 {3300, 360}, {3300, 1200}, {3300, 2040}};
    // A path box has no fixed offset from its preview: it starts 60 twips higher in the top row
    // but 120 higher in the other two, hence a second list.
    const QList<QPoint> paths{{660, 300},  {660, 1080},  {660, 1920},
                              {3900, 300}, {3900, 1080}, {3900, 1920}};
    // Tile numbers start at 1 and the lists at 0. For n = 4 the preview is at 3300, 360 and its
    // label 300 twips higher at 3300, 60, which is pixel 220, 4 with a size of 73 x 17.
    for (int n = 1; n <= 6; ++n) {
        const QPoint preview = previews[n - 1];
        const QPoint path = paths[n - 1];
        row(QStringLiteral("imgT%1").arg(n), "Frame2", preview.x(), preview.y(), 480, 480);
        row(QStringLiteral("txtT%1").arg(n), "Frame2", path.x(), path.y(), 2535, 285);
        // Wider than "Tile 1:" needs.
        row(QStringLiteral("lblT%1").arg(n), "Frame2", preview.x(), preview.y() - 300, 1095, 255);
    }
}

void TestOptionsWindow::controlsStandAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, twips);
    // Looked up directly and not through control(), so a missing widget fails its own row and the
    // other rows still run.
    auto* widget = dialog_->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // The division is between integers and drops any remainder. Every number in the table is a
    // multiple of 15, and a new row should keep to that or the expected place will be rounded down
    // unnoticed.
    QCOMPARE(widget->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
}

void TestOptionsWindow::textsHaveTheirFonts_data() {
    QTest::addColumn<QString>("name");
    // The name column has to be added first, because each row below streams the name before the
    // font values.
    addFontColumns();
    // At 9.75 points the dialog face is drawn from its bitmap face (fonts-wine), which has that
    // size; at 12 points by Liberation Sans.
    for (const char* name : {"Text1", "txtT1", "txtT2", "txtT5"}) {
        QTest::newRow(name) << name << "MS Sans Serif" << 9.75 << false << false << "MS Sans Serif";
    }
    // The face asked for is the same as in the rows above and only the drawn face differs, so the
    // font's family name alone would not tell the two cases apart.
    QTest::newRow("Label1") << "Label1"
                            << "MS Sans Serif" << 12.0 << false << false << "Liberation Sans";
}

void TestOptionsWindow::textsHaveTheirFonts() {
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QString, drawnFace);
    // An empty result means that the fonts agree; otherwise the text says what differs and becomes
    // the failure message.
    const QString mismatch =
        fontMismatch(*control<QWidget>(qPrintable(name)), face, points, bold, underline, drawnFace);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOptionsWindow::pathFieldsWithoutAFontOfTheirOwnKeepTheDialogs_data() {
    QTest::addColumn<QString>("name");
    // These are the three path boxes that the table of textsHaveTheirFonts leaves out. They are
    // measured against the dialog's font, whatever that is, and not against a fixed face and size.
    for (const char* name : {"txtT3", "txtT4", "txtT6"}) {
        QTest::newRow(name) << name;
    }
}

void TestOptionsWindow::pathFieldsWithoutAFontOfTheirOwnKeepTheDialogs() {
    QFETCH(QString, name);
    const QString mismatch =
        fontMismatch(control<QWidget>(qPrintable(name))->font(), dialog_->font());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOptionsWindow::noteIsAReadOnlyTextOnItsGround() {
    auto* note = control<QPlainTextEdit>("Text1");
    QVERIFY(note->isReadOnly());
    // The line break at the end belongs to the text; toPlainText() returns it and the comparison
    // would fail without it.
    QCOMPARE(note->toPlainText(), QStringLiteral("To view changes, you must start a new game!\n"));
    // Base is the palette role that a text edit paints behind its text, so this is the ground the
    // player sees.
    QCOMPARE(note->palette().color(QPalette::Base), QColor(212, 208, 200));
    QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("Extra Zirud"));
    QCOMPARE(control<QLabel>("lblT6")->text(), QStringLiteral("Tile 6:"));
    QCOMPARE(control<QPushButton>("Command3")->text(), QStringLiteral("Ok"));
    QCOMPARE(control<QPushButton>("cmdCancel")->text(), QStringLiteral("Cancel"));
}

void TestOptionsWindow::tabStripSwitchesThePagesAndNothingElse() {
    auto* tabs = control<QTabBar>("TabStrip1");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Tile Choice"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("User Defined"));
    QCOMPARE(tabs->currentIndex(), 0);
    // isVisible() is true only if all parents are shown as well, so these checks rely on init()
    // having shown the dialog.
    QVERIFY(control<QWidget>("Frame1")->isVisible());
    QVERIFY(!control<QWidget>("Frame2")->isVisible());

    // The click goes to the middle of the tab's own rectangle. A click in the middle of the whole
    // strip could miss both tabs.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QVERIFY(!control<QWidget>("Frame1")->isVisible());
    QVERIFY(control<QWidget>("Frame2")->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QVERIFY(control<QWidget>("Frame1")->isVisible());
    QVERIFY(!control<QWidget>("Frame2")->isVisible());
    // A new dialog starts with set 1 chosen. Turning the pages there and back must leave both the
    // choice and the board's pictures as they were.
    QCOMPARE(dialog_->tiles().selection(), 1);
    QCOMPARE(slotColours(f_->tiles.pictures()), setColours(1));
}

// One picture of each set is enough to catch swapped sets or shifted numbers, since the expected
// colour depends on both the set and the tile, each counted from 1. A user preview with no picture
// is white.
void TestOptionsWindow::builtInSetsShowTheirPictures() {
    QCOMPARE(centre(control<PictureBox>("imgCol1")->picture()), setColour(1, 1));
    QCOMPARE(centre(control<PictureBox>("imgShape6")->picture()), setColour(2, 6));
    QCOMPARE(centre(control<PictureBox>("imgComp3")->picture()), setColour(3, 3));
    QCOMPARE(centre(control<PictureBox>("img3d5")->picture()), setColour(4, 5));
    QCOMPARE(centre(control<PictureBox>("imgT2")->picture()), qRgb(255, 255, 255));
}

void TestOptionsWindow::clickingAnOptionSelectsItAlone_data() {
    QTest::addColumn<int>("before");  // 0: none clicked before
    QTest::addColumn<int>("clicked");
    QTest::newRow("shape set") << 0 << 2;
    QTest::newRow("bevelled after shape") << 2 << 4;
    // Even with its files missing the user set shows as selected.
    QTest::newRow("user set, files missing") << 3 << 5;
}

void TestOptionsWindow::clickingAnOptionSelectsItAlone() {
    QFETCH(int, before);
    QFETCH(int, clicked);
    // Clicking another option first shows that the later click also clears a choice made by hand,
    // not only the one the dialog starts with.
    if (before != 0) {
        click(qPrintable(QStringLiteral("Option%1").arg(before)));
    }
    click(qPrintable(QStringLiteral("Option%1").arg(clicked)));
    QCOMPARE(f_->tiles.selection(), clicked);
    // All five are checked, so a second option left on would fail the row as surely as the wrong
    // one.
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(control<QRadioButton>(qPrintable(QStringLiteral("Option%1").arg(i)))->isChecked(),
                 i == clicked);
    }
}

// The set clicked first decides the colour expected when no new picture arrives: tile 4 with set 2
// falls back to setColour(2, 4), while a chosen picture gives userColour(n).
void TestOptionsWindow::clickingAPreviewChoosesItsFile_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("set");         // the option clicked first
    QTest::addColumn<QString>("typed");   // typed into the path box before the click
    QTest::addColumn<QString>("answer");  // "picture", "cancel" or "text"
    QTest::addColumn<QRgb>("preview");
    QTest::newRow("tile 3, a picture") << 3 << 1 << QString() << "picture" << userColour(3);
    QTest::newRow("tile 5, a picture") << 5 << 1 << QString() << "picture" << userColour(5);
    // Without a new picture the preview shows what the board has in that slot.
    QTest::newRow("tile 4, cancelled") << 4 << 2 << "typed.gif"
                                       << "cancel" << setColour(2, 4);
    QTest::newRow("tile 1, not a picture") << 1 << 1 << QString() << "text" << setColour(1, 1);
}

void TestOptionsWindow::clickingAPreviewChoosesItsFile() {
    QFETCH(int, n);
    QFETCH(int, set);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QRgb, preview);
    // The options are on the first page and the previews on the second, so the set is clicked
    // before the page is turned.
    click(qPrintable(QStringLiteral("Option%1").arg(set)));
    showPage(1);
    auto* pathBox = control<QLineEdit>(qPrintable(QStringLiteral("txtT%1").arg(n)));
    // An empty string sends no keys, and the box then stays empty until the file is chosen.
    QTest::keyClicks(pathBox, typed);
    QString shownPath = typed;
    if (answer == QLatin1String("cancel")) {
        // No value stands for a cancelled file dialog; the path typed before must then stay in the
        // box. The answer has to be queued before the preview is clicked, as the click uses it up.
        fileDialog_->answers.append(std::nullopt);
    } else {
        // A file that is no picture still puts its path into the box. Only the preview falls back
        // to the board's picture.
        shownPath = answer == QLatin1String("picture") ? f_->userPicture(n)
                                                       : f_->textFile(QStringLiteral("readme.bmp"));
        fileDialog_->answers.append(shownPath);
    }
    click(qPrintable(QStringLiteral("imgT%1").arg(n)));

    // Exactly one question per click, whatever the answer.
    QCOMPARE(fileDialog_->asked.size(), 1);
    QCOMPARE(fileDialog_->asked[0].title, QStringLiteral("Choose Tile %1").arg(n));
    QCOMPARE(fileDialog_->asked[0].folder, QCoreApplication::applicationDirPath());
    QCOMPARE(pathBox->text(), shownPath);
    QCOMPARE(centre(control<PictureBox>(qPrintable(QStringLiteral("imgT%1").arg(n)))->picture()),
             preview);
}

void TestOptionsWindow::typingIntoAPathBoxChangesOnlyTheText() {
    showPage(1);
    const QString path = f_->userPicture(2);
    QTest::keyClicks(control<QLineEdit>("txtT2"), path);
    // The path in memory follows the typing at once, but the preview stays white although the path
    // names a real picture.
    QCOMPARE(dialog_->tiles().userPath(2), path);
    QCOMPARE(centre(control<PictureBox>("imgT2")->picture()), qRgb(255, 255, 255));
    // Enter in the box does not confirm the dialog.
    QTest::keyClick(control<QLineEdit>("txtT2"), Qt::Key_Return);
    QVERIFY(dialog_->isVisible());
    // Ok would have stored the paths, so a missing img2 shows that Enter did not reach it.
    QVERIFY(!f_->registry.ValueExists(kSettingsKey, QStringLiteral("img2")));
}

void TestOptionsWindow::previewsAreStretchedWithoutSmoothing() {
    // A 2 x 2 checkerboard drawn over 32 x 32 shows four sharp squares of 16.
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, qRgb(255, 0, 0));
    checker.setPixel(1, 0, qRgb(0, 0, 255));
    checker.setPixel(0, 1, qRgb(0, 0, 255));
    checker.setPixel(1, 1, qRgb(255, 0, 0));
    f_->tiles.setUserPreview(1, checker);
    showPage(1);
    // A screen with scaling makes grab() return more than 32 x 32 pixels, so the picture is
    // brought back to that size. scaled() does not smooth by default and adds no blending of its
    // own.
    const QImage shown = control<PictureBox>("imgT1")->grab().toImage().scaled(32, 32);
    QCOMPARE(shown.pixel(0, 0), qRgb(255, 0, 0));
    // Pixels 15 and 16 are the two sides of the seam. Smoothing would mix red and blue just there,
    // while the corner at 0, 0 might still look right.
    QCOMPARE(shown.pixel(15, 15), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(16, 15), qRgb(0, 0, 255));
    QCOMPARE(shown.pixel(16, 16), qRgb(255, 0, 0));
}

void TestOptionsWindow::okWithTheBevelledSetStoresPic4AloneAndHides() {
    showPage(1);
    // The path belongs to the user set, but Option4 is chosen afterwards. The path must be stored
    // all the same.
    QTest::keyClicks(control<QLineEdit>("txtT3"), QStringLiteral("C:\\tiles\\three.bmp"));
    showPage(0);
    click("Option4");
    click("Command3");

    QVERIFY(!dialog_->isVisible());
    // One flag for each option from 1 to 5, kept as the words True and False; only the fourth may
    // be True.
    const QStringList expected{"False", "False", "False", "True", "False"};
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(f_->stored(QStringLiteral("pic%1").arg(n)), expected[n - 1]);
    }
    QCOMPARE(f_->stored(QStringLiteral("img3")), QStringLiteral("C:\\tiles\\three.bmp"));
    QCOMPARE(f_->stored(QStringLiteral("img1")), QString());
}

void TestOptionsWindow::cancelAfterChoosingASetKeepsTheBoardAndTheStore() {
    // Without a stored choice there would be nothing for Cancel to leave alone. Ok also hides the
    // dialog, so it is shown again before the next click.
    click("Command3");  // the colour set stored
    dialog_->show();
    click("Option3");
    click("cmdCancel");

    QVERIFY(!dialog_->isVisible());
    // Cancel does not take back the choice: the board keeps set 3 and the dialog shows it again
    // later, while the store still names set 1.
    QCOMPARE(slotColours(f_->tiles.pictures()), setColours(3));
    QCOMPARE(f_->stored(QStringLiteral("pic1")), QStringLiteral("True"));
    QCOMPARE(f_->stored(QStringLiteral("pic3")), QStringLiteral("False"));
    dialog_->show();
    QVERIFY(control<QRadioButton>("Option3")->isChecked());
}

void TestOptionsWindow::closeBoxDoesWhatCancelDoes() {
    showPage(1);
    QTest::keyClicks(control<QLineEdit>("txtT5"), QStringLiteral("kept.bmp"));
    showPage(0);
    click("Option2");
    // A QPointer turns null when its object is deleted, which shows whether closing destroyed the
    // dialog. It must not, since dialog_ owns it and would delete it a second time.
    QPointer<frmOptions> alive(dialog_.get());
    // close() returns false if the dialog refuses the close event.
    QVERIFY(dialog_->close());

    QVERIFY(alive);
    QVERIFY(!dialog_->isVisible());
    QVERIFY(!f_->registry.ValueExists(kSettingsKey, QStringLiteral("pic2")));
    dialog_->show();
    QVERIFY(control<QRadioButton>("Option2")->isChecked());
    QCOMPARE(control<QLineEdit>("txtT5")->text(), QStringLiteral("kept.bmp"));
    // A later Ok keeps the paths that the close box left.
    click("Command3");
    QCOMPARE(f_->stored(QStringLiteral("img5")), QStringLiteral("kept.bmp"));
}

void TestOptionsWindow::loadedSettingsShowInTheControls() {
    QStringList paths;
    for (int n = 1; n <= 6; ++n) {
        paths.append(f_->userPicture(n));
    }
    // Six paths and then five flags, with only the user set switched on.
    f_->store11(paths, {"False", "False", "False", "False", "True"});
    // Settings are read while the dialog is hidden; the controls have to show the new values when
    // it appears again.
    dialog_->hide();
    Getsettings(f_->registry, f_->tiles, f_->loader);
    dialog_->show();

    QVERIFY(control<QRadioButton>("Option5")->isChecked());
    // Option1 was on when the dialog was made, so loading must also clear it.
    QVERIFY(!control<QRadioButton>("Option1")->isChecked());
    for (int n = 1; n <= 6; ++n) {
        const QByteArray index = QByteArray::number(n);
        QCOMPARE(control<QLineEdit>(("txtT" + index).constData())->text(), paths[n - 1]);
        QCOMPARE(centre(control<PictureBox>(("imgT" + index).constData())->picture()),
                 userColour(n));
    }
    QCOMPARE(slotColours(f_->tiles.pictures()).first(), userColour(1));
}

void TestOptionsWindow::previewsTakeTheKeyboardOnlyWhileAReaderListens() {
    showPage(1);
    // Starts in txtT1 and notes the focused control before each Tab, leaving out any outside
    // Frame2. The list is cut after txtT6; if that box is never reached, indexOf gives -1 and the
    // list comes back empty. The longest chain expected, from txtT1 to txtT6 with previews
    // between, has 11 stops, so 12 rounds are enough.
    const auto tabChain = [this] {
        QStringList chain;
        control<QLineEdit>("txtT1")->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 12; ++i) {
            QWidget* focused = QApplication::focusWidget();
            if (focused && focused->parent() == control<QWidget>("Frame2")) {
                chain.append(focused->objectName());
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return chain.mid(0, chain.indexOf(QStringLiteral("txtT6")) + 1);
    };
    // A mouse player's Tab goes from path box to path box, as before.
    QCOMPARE(tabChain(), QStringList({"txtT1", "txtT2", "txtT3", "txtT4", "txtT5", "txtT6"}));
    {
        // Lives only to the end of this block. The chain taken after it shows that the previews
        // leave the Tab order again once the reader is gone.
        ReaderListening reader;
        QCOMPARE(tabChain(), QStringList({"txtT1", "imgT2", "txtT2", "imgT3", "txtT3", "imgT4",
                                          "txtT4", "imgT5", "txtT5", "imgT6", "txtT6"}));
        // imgT1 stands before txtT1, where the chain starts, so it is reached by going backwards.
        control<QWidget>("txtT1")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("imgT1"));
    }
    QCOMPARE(tabChain(), QStringList({"txtT1", "txtT2", "txtT3", "txtT4", "txtT5", "txtT6"}));
    // A click never gives a preview the focus.
    fileDialog_->answers.append(std::nullopt);
    click("imgT2");
    QCOMPARE(fileDialog_->asked.size(), 1);
    QVERIFY(QApplication::focusWidget() != control<QWidget>("imgT2"));
}

void TestOptionsWindow::previewsAndPathBoxesAreNamedByTheirTiles() {
    ReaderListening reader;
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(heard(control<QWidget>(qPrintable(QStringLiteral("imgT%1").arg(n)))),
                 QStringLiteral("Tile %1 picture, none").arg(n));
        QCOMPARE(heard(control<QWidget>(qPrintable(QStringLiteral("txtT%1").arg(n)))),
                 QStringLiteral("Tile %1 path").arg(n));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QWidget>("imgT1"))->role(),
             QAccessible::Button);
    // The option lists all six tiles in order, with none for each empty path.
    QCOMPARE(heard(control<QWidget>("Option5")),
             QStringLiteral("Extra Zirud: none, none, none, none, none, none"));
    // The file by its name alone; a typed name is what the box holds.
    fileDialog_->answers.append(f_->userPicture(4));
    showPage(1);
    click("imgT4");
    QTest::keyClicks(control<QLineEdit>("txtT6"), "sunset.bmp");
    QCOMPARE(heard(control<QWidget>("imgT4")), QStringLiteral("Tile 4 picture, user4.bmp"));
    QCOMPARE(heard(control<QWidget>("imgT6")), QStringLiteral("Tile 6 picture, sunset.bmp"));
    QCOMPARE(heard(control<QWidget>("Option5")),
             QStringLiteral("Extra Zirud: none, none, none, user4.bmp, none, sunset.bmp"));
}

void TestOptionsWindow::spaceOrReturnOnAPreviewChoosesItsFile_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("key");
    QTest::newRow("tile 1, Space") << 1 << int(Qt::Key_Space);
    QTest::newRow("tile 6, Return") << 6 << int(Qt::Key_Return);
    QTest::newRow("tile 3, keypad Enter") << 3 << int(Qt::Key_Enter);
}

void TestOptionsWindow::spaceOrReturnOnAPreviewChoosesItsFile() {
    QFETCH(int, n);
    QFETCH(int, key);
    // Needed for the whole test, since the previews take the keyboard only while a reader listens.
    ReaderListening reader;
    showPage(1);
    auto* preview = control<PictureBox>(qPrintable(QStringLiteral("imgT%1").arg(n)));
    preview->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), preview);
    const QString path = f_->userPicture(n);
    fileDialog_->answers.append(path);
    QTest::keyClick(preview, Qt::Key(key));
    QCOMPARE(fileDialog_->asked.size(), 1);
    QCOMPARE(fileDialog_->asked[0].title, QStringLiteral("Choose Tile %1").arg(n));
    QCOMPARE(control<QLineEdit>(qPrintable(QStringLiteral("txtT%1").arg(n)))->text(), path);
    QCOMPARE(centre(preview->picture()), userColour(n));
    QCOMPARE(heard(preview), QStringLiteral("Tile %1 picture, user%1.bmp").arg(n));
    // A held key asks once.
    QTest::keyPress(preview, Qt::Key(key), Qt::NoModifier);
    // The last argument marks the press as an automatic repeat. It must not ask again, so the
    // count goes from 1 to 2 and not to 3.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(preview, &repeat);
    QTest::keyRelease(preview, Qt::Key(key), Qt::NoModifier);
    QCOMPARE(fileDialog_->asked.size(), 2);
    // A reader's press waits for the reader's call to return, then asks.
    QAccessible::queryAccessibleInterface(preview)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    // The count right after doAction() must be unchanged: asking inside the call would hold the
    // reader up until the file dialog closed. QTRY_COMPARE then lets events run until the waiting
    // press is handled.
    QCOMPARE(fileDialog_->asked.size(), 2);
    QTRY_COMPARE(fileDialog_->asked.size(), 3);
}

void TestOptionsWindow::downAndUpReachEverySetInItsOrder() {
    click("Option1");
    // The arrow keys go to whatever has the focus, so the click has to have put it on Option1.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Option1"));
    QStringList down{"Option1"};
    // Four steps reach Option5 and the fifth must stay there, which shows that the keys do not
    // wrap round to Option1.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        down.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(down, QStringList({"Option1", "Option2", "Option3", "Option4", "Option5", "Option5"}));
    // The selection moves with the focus, as between the other sets.
    QCOMPARE(f_->tiles.selection(), 5);
    QVERIFY(control<QRadioButton>("Option5")->isChecked());
    // Begins at Option5 without noting it, so five presses give Option4 down to Option1 and then
    // Option1 once more.
    QStringList up;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        up.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(up, QStringList({"Option4", "Option3", "Option2", "Option1", "Option1"}));
    QCOMPARE(f_->tiles.selection(), 1);
}

void TestOptionsWindow::eachSetsOptionIsReadAsTheSetAndItsTiles_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("firstPreview");
    QTest::addColumn<QString>("heard");
    QTest::newRow("colours") << 1 << "imgCol1"
                             << "colours: pink, yellow, blue, green, turquoise, orange";
    QTest::newRow("shapes") << 2 << "imgShape1"
                            << "shapes: yellow diamond, green rectangle, blue triangle, red "
                               "circle, dark blue plus, green dumbbell";
    QTest::newRow("computers") << 3 << "imgComp1"
                               << "computers: floppy disks, keyboard, program window, flag, "
                                  "desktop computer, networked computers";
    QTest::newRow("pyramids") << 4 << "img3d1"
                              << "pyramids: brown pyramid, magenta pyramid, violet pyramid, "
                                 "yellow pyramid, green pyramid, red pyramid";
}

void TestOptionsWindow::eachSetsOptionIsReadAsTheSetAndItsTiles() {
    QFETCH(int, set);
    QFETCH(QString, firstPreview);
    // This local hides the heard() helper inside the method. The name is read from the widget's
    // accessibleName property instead, with no reader listening.
    QFETCH(QString, heard);
    QCOMPARE(
        control<QRadioButton>(qPrintable(QStringLiteral("Option%1").arg(set)))->accessibleName(),
        heard);
    QVERIFY(dialog_->findChild<PictureBox*>(firstPreview) != nullptr);
    // The game's own pictures of the set are built in under its stem.
    for (int i = 1; i <= 6; ++i) {
        // A null picture means that nothing is built in under that name, and the failure message
        // gives the name.
        QVERIFY2(!builtInPicture(TileSets::pictureName(set, i)).isNull(),
                 qPrintable(TileSets::pictureName(set, i)));
    }
}

// Supplies main() with the application object the widgets need and runs the private slots. The
// class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestOptionsWindow)
#include "tst_options_window.moc"
