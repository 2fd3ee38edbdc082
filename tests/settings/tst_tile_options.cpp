// The options dialog's state: choosing a set, the user set, and choosing a user tile's file.
#include "SettingsFixture.h"

#include <QTest>

namespace {

// Records what the state tells the window.
class RecordingListener : public TileOptionsListener {
public:
    void selectionChanged() override { events.append(QStringLiteral("selection")); }
    void userTileChanged(int n) override { events.append(QStringLiteral("tile %1").arg(n)); }

    QStringList events;
};

}  // namespace

class TestTileOptions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheColourSetAndPlaceholders();
    void builtInSetGoesIntoTheSlotsAndIsSelectedAlone_data();
    void builtInSetGoesIntoTheSlotsAndIsSelectedAlone();
    void userSetWithAMissingFileIsSelectedButChangesNoSlot_data();
    void userSetWithAMissingFileIsSelectedButChangesNoSlot();
    void userSetWithSixExistingFilesPutsThePreviewsOnTheBoard();
    void typedPathsCountForTheUserSet();
    void choosingAUserTileAsksWithItsTitleFilterAndFolder();
    void choosingAUserTileReachesTheBoardOnlyWithTheUserSet_data();
    void choosingAUserTileReachesTheBoardOnlyWithTheUserSet();
    void withoutANewPictureThePreviewShowsTheBoardsTile_data();
    void withoutANewPictureThePreviewShowsTheBoardsTile();
    void storedFlagsApplyOnlyWhatIsNotSelectedAlready();
    void windowHearsOfEveryChange();

private:
    std::unique_ptr<SettingsFixture> f_;
    std::unique_ptr<TileOptions> options_;
    ScriptedFileDialog fileDialog_;
};

void TestTileOptions::init() {
    f_ = std::make_unique<SettingsFixture>();
    options_ = std::make_unique<TileOptions>(f_->sets);
    fileDialog_ = ScriptedFileDialog();
}

void TestTileOptions::cleanup() {
    options_.reset();
    f_.reset();
}

void TestTileOptions::startsWithTheColourSetAndPlaceholders() {
    QCOMPARE(options_->selection(), 1);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(options_->userPath(n), QString());
        QCOMPARE(centre(options_->userPreview(n)), qRgb(255, 255, 255));
    }
}

void TestTileOptions::builtInSetGoesIntoTheSlotsAndIsSelectedAlone_data() {
    QTest::addColumn<int>("set");
    QTest::newRow("colour") << 1;
    QTest::newRow("shape") << 2;
    QTest::newRow("computer pictures") << 3;
    QTest::newRow("bevelled") << 4;
}

void TestTileOptions::builtInSetGoesIntoTheSlotsAndIsSelectedAlone() {
    QFETCH(int, set);
    options_->clickOption(5);
    options_->clickOption(set);
    QCOMPARE(slotColours(options_->pictures()), setColours(set));
    QCOMPARE(options_->selection(), set);
    for (int option = 1; option <= 5; ++option) {
        QCOMPARE(options_->isSelected(option), option == set);
    }
}

void TestTileOptions::userSetWithAMissingFileIsSelectedButChangesNoSlot_data() {
    QTest::addColumn<int>("missing");
    QTest::newRow("first path empty") << 1;
    QTest::newRow("last path names no file") << 6;
}

void TestTileOptions::userSetWithAMissingFileIsSelectedButChangesNoSlot() {
    QFETCH(int, missing);
    options_->clickOption(2);
    for (int n = 1; n <= 6; ++n) {
        options_->setUserPath(n, f_->userPicture(n));
        options_->setUserPreview(n, solidPicture(userColour(n)));
    }
    options_->setUserPath(missing, missing == 1 ? QString() : f_->pictures.filePath("gone.bmp"));

    options_->clickOption(5);
    QCOMPARE(slotColours(options_->pictures()), setColours(2));
    // The clicked button still shows as selected, so Ok stores the user set as chosen.
    QCOMPARE(options_->selection(), 5);
}

void TestTileOptions::userSetWithSixExistingFilesPutsThePreviewsOnTheBoard() {
    for (int n = 1; n <= 6; ++n) {
        options_->setUserPath(n, f_->userPicture(n));
        options_->setUserPreview(n, solidPicture(userColour(n)));
    }
    options_->clickOption(5);
    for (int k = 1; k <= 6; ++k) {
        QCOMPARE(centre(options_->pictures().picture(k)), userColour(k));
    }
}

void TestTileOptions::typedPathsCountForTheUserSet() {
    // Only the existence of the typed files counts; the previews are not reloaded.
    for (int n = 1; n <= 6; ++n) {
        options_->setUserPath(n, f_->textFile(QStringLiteral("typed%1.txt").arg(n)));
    }
    options_->clickOption(5);
    for (int k = 1; k <= 6; ++k) {
        QCOMPARE(centre(options_->pictures().picture(k)), qRgb(255, 255, 255));
    }
}

void TestTileOptions::choosingAUserTileAsksWithItsTitleFilterAndFolder() {
    options_->chooseUserTile(4, fileDialog_, f_->loader, QStringLiteral("/opt/vamby"));
    QCOMPARE(fileDialog_.asked.size(), 1);
    QCOMPARE(fileDialog_.asked[0].title, QStringLiteral("Choose Tile 4"));
    QCOMPARE(fileDialog_.asked[0].filter, QStringLiteral("bmp/gif files (*.bmp *.gif)"));
    QCOMPARE(fileDialog_.asked[0].folder, QStringLiteral("/opt/vamby"));
}

void TestTileOptions::choosingAUserTileReachesTheBoardOnlyWithTheUserSet_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("userSet");
    QTest::newRow("tile 3, user set selected") << 3 << true;
    QTest::newRow("tile 5, user set selected") << 5 << true;
    QTest::newRow("tile 3, shape set selected") << 3 << false;
}

void TestTileOptions::choosingAUserTileReachesTheBoardOnlyWithTheUserSet() {
    QFETCH(int, n);
    QFETCH(bool, userSet);
    options_->clickOption(userSet ? 5 : 2);
    const QList<QRgb> before = slotColours(options_->pictures());
    const QString path = f_->userPicture(n);
    fileDialog_.answers.append(path);

    options_->chooseUserTile(n, fileDialog_, f_->loader, QString());
    QCOMPARE(options_->userPath(n), path);
    QCOMPARE(centre(options_->userPreview(n)), userColour(n));
    QList<QRgb> expected = before;
    if (userSet) {
        expected[n - 1] = userColour(n);
    }
    QCOMPARE(slotColours(options_->pictures()), expected);
}

void TestTileOptions::withoutANewPictureThePreviewShowsTheBoardsTile_data() {
    QTest::addColumn<int>("option");  // clicked first
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("cancel");  // otherwise a file that is not a picture is chosen
    QTest::addColumn<int>("boardSet");
    QTest::newRow("cancelled") << 3 << 2 << true << 3;
    // The user set with its files missing left the colour set on the board.
    QTest::newRow("not a picture") << 5 << 6 << false << 1;
}

void TestTileOptions::withoutANewPictureThePreviewShowsTheBoardsTile() {
    QFETCH(int, option);
    QFETCH(int, n);
    QFETCH(bool, cancel);
    QFETCH(int, boardSet);
    options_->clickOption(option);
    options_->setUserPath(n, QStringLiteral("typed.bmp"));
    const QString path =
        cancel ? QStringLiteral("typed.bmp") : f_->textFile(QStringLiteral("notes.bmp"));
    if (cancel) {
        fileDialog_.answers.append(std::nullopt);
    } else {
        fileDialog_.answers.append(path);
    }

    options_->chooseUserTile(n, fileDialog_, f_->loader, QString());
    QCOMPARE(options_->userPath(n), path);
    QCOMPARE(centre(options_->userPreview(n)), setColour(boardSet, n));
    QCOMPARE(slotColours(options_->pictures()), setColours(boardSet));
}

void TestTileOptions::storedFlagsApplyOnlyWhatIsNotSelectedAlready() {
    // The user set selected while its files were missing leaves the colours current; with
    // all six paths now naming files, applying it again would bring the placeholders.
    options_->clickOption(5);
    for (int n = 1; n <= 6; ++n) {
        options_->setUserPath(n, f_->userPicture(n));
    }
    options_->setOptionFlag(5, true);
    QCOMPARE(slotColours(options_->pictures()), setColours(1));

    options_->setOptionFlag(3, false);
    QCOMPARE(options_->selection(), 5);
    options_->setOptionFlag(5, false);
    QCOMPARE(options_->selection(), 0);
    QCOMPARE(slotColours(options_->pictures()), setColours(1));

    options_->setOptionFlag(4, true);
    QCOMPARE(options_->selection(), 4);
    QCOMPARE(slotColours(options_->pictures()), setColours(4));
}

void TestTileOptions::windowHearsOfEveryChange() {
    RecordingListener listener;
    options_->setListener(&listener);
    options_->clickOption(2);
    options_->setUserPath(4, QStringLiteral("a.bmp"));
    fileDialog_.answers.append(std::nullopt);
    options_->chooseUserTile(1, fileDialog_, f_->loader, QString());
    options_->setOptionFlag(2, false);
    QCOMPARE(listener.events, QStringList({"selection", "tile 4", "tile 1", "selection"}));
}

QTEST_GUILESS_MAIN(TestTileOptions)
#include "tst_tile_options.moc"
