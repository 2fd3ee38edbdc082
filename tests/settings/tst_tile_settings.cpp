// Loading and storing the tile settings: each value counts on its own.
#include "SettingsFixture.h"

#include <QDir>
#include <QTest>

namespace {

QStringList flags(int selected) {
    QStringList texts;
    for (int n = 1; n <= 5; ++n) {
        texts.append(n == selected ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return texts;
}

}  // namespace

class TestTileSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void truthValueTakesTrueFalseAndNumbers_data();
    void truthValueTakesTrueFalseAndNumbers();
    void firstStartLeavesTheCreatedStateAndWritesNothing();
    void saveWritesTheSixPathsAndOneTrueFlag();
    void shapeSetChosenWithoutUserTilesSurvivesARestart();
    void sixLoadablePicturesWithTheShapeSetBringTheShapes();
    void sixLoadablePicturesWithTheUserSetBecomeTheBoardPictures();
    void emptyPathGivesABlankPreviewAndTheUserSetStaysOffTheBoard();
    void pathsThatDoNotLoadLeaveTheirPreviewsAndTheLoadGoesOn();
    void userSetWhosePicturesDoNotAllLoadLeavesTheColourSet_data();
    void userSetWhosePicturesDoNotAllLoadLeavesTheColourSet();
    void missingValuesLeaveTheirPathBoxesEmpty();
    void tooLongPathReadsAsErrorAndTheLoadGoesOn();
    void storedFlagsApplyInTurnAndTheLastTrueOneWins_data();
    void storedFlagsApplyInTurnAndTheLastTrueOneWins();

private:
    std::unique_ptr<SettingsFixture> f_;
};

void TestTileSettings::init() {
    f_ = std::make_unique<SettingsFixture>();
}

void TestTileSettings::cleanup() {
    f_.reset();
}

void TestTileSettings::truthValueTakesTrueFalseAndNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");  // -1: no truth value
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("False") << "False" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus one") << "-1" << 1;
    QTest::newRow("two") << "2" << 1;
    QTest::newRow("lower-case true") << "true" << 1;
    QTest::newRow("upper-case TRUE") << "TRUE" << 1;
    QTest::newRow("lower-case false") << "false" << 0;
    QTest::newRow("mixed case") << "fALSe" << 0;
    QTest::newRow("Error") << "Error" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("a word") << "yes" << -1;
}

void TestTileSettings::truthValueTakesTrueFalseAndNumbers() {
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<bool> converted = truthValue(text);
    QCOMPARE(converted.has_value(), value >= 0);
    if (converted) {
        QCOMPARE(*converted, value == 1);
    }
}

void TestTileSettings::firstStartLeavesTheCreatedStateAndWritesNothing() {
    const auto options = f_->restart();
    QCOMPARE(options->selection(), 1);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(options->userPath(n), QString());
        QCOMPARE(centre(options->userPreview(n)), qRgb(255, 255, 255));
        QCOMPARE(centre(options->pictures().picture(n)), setColour(1, n));
    }
    QVERIFY(f_->messages.asked.isEmpty());
    QVERIFY(QDir(f_->store.path()).isEmpty());
}

void TestTileSettings::saveWritesTheSixPathsAndOneTrueFlag() {
    TileOptions options(f_->sets);
    options.setUserPath(1, QStringLiteral("/home/mira/a.bmp"));
    options.setUserPath(3, QStringLiteral("  typed.gif "));
    options.clickOption(4);
    SaveSettings(f_->registry, options);

    QCOMPARE(f_->stored("img1"), QStringLiteral("/home/mira/a.bmp"));
    QCOMPARE(f_->stored("img2"), QString());
    QCOMPARE(f_->stored("img3"), QStringLiteral("typed.gif "));
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(f_->stored(QStringLiteral("pic%1").arg(n)), flags(4)[n - 1]);
    }
}

void TestTileSettings::shapeSetChosenWithoutUserTilesSurvivesARestart() {
    TileOptions options(f_->sets);
    Getsettings(f_->registry, options, f_->loader);
    options.clickOption(2);
    SaveSettings(f_->registry, options);

    const auto next = f_->restart();
    QCOMPARE(next->selection(), 2);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(centre(next->pictures().picture(n)), setColour(2, n));
        QCOMPARE(next->userPath(n), QString());
    }
}

void TestTileSettings::sixLoadablePicturesWithTheShapeSetBringTheShapes() {
    QStringList paths;
    for (int n = 1; n <= 6; ++n) {
        paths.append(f_->userPicture(n));
    }
    f_->store11(paths, flags(2));

    const auto options = f_->restart();
    QCOMPARE(options->selection(), 2);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(options->userPath(n), paths[n - 1]);
        QCOMPARE(centre(options->userPreview(n)), userColour(n));
        QCOMPARE(centre(options->pictures().picture(n)), setColour(2, n));
    }
}

void TestTileSettings::sixLoadablePicturesWithTheUserSetBecomeTheBoardPictures() {
    QStringList paths;
    for (int n = 1; n <= 6; ++n) {
        paths.append(f_->userPicture(n));
    }
    f_->store11(paths, flags(5));

    const auto options = f_->restart();
    QCOMPARE(options->selection(), 5);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(centre(options->pictures().picture(n)), userColour(n));
    }
}

void TestTileSettings::emptyPathGivesABlankPreviewAndTheUserSetStaysOffTheBoard() {
    QStringList paths;
    for (int n = 1; n <= 6; ++n) {
        paths.append(n == 4 ? QString() : f_->userPicture(n));
    }
    f_->store11(paths, flags(5));

    const auto options = f_->restart();
    QVERIFY(options->userPreview(4).isNull());
    QCOMPARE(centre(options->userPreview(5)), userColour(5));
    QCOMPARE(options->selection(), 5);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(centre(options->pictures().picture(n)), setColour(1, n));
    }
}

void TestTileSettings::pathsThatDoNotLoadLeaveTheirPreviewsAndTheLoadGoesOn() {
    const QStringList paths{f_->userPicture(1),
                            f_->textFile(QStringLiteral("notes.gif")),
                            f_->pictures.filePath(QStringLiteral("deleted.bmp")),
                            Registry::kError,
                            f_->userPicture(5),
                            f_->userPicture(6)};
    f_->store11(paths, flags(3));

    const auto options = f_->restart();
    const QList<QRgb> previews{userColour(1),       qRgb(255, 255, 255), qRgb(255, 255, 255),
                               qRgb(255, 255, 255), userColour(5),       userColour(6)};
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(options->userPath(n), paths[n - 1]);
        QCOMPARE(centre(options->userPreview(n)), previews[n - 1]);
        QCOMPARE(centre(options->pictures().picture(n)), setColour(3, n));
    }
    QCOMPARE(options->selection(), 3);
}

void TestTileSettings::userSetWhosePicturesDoNotAllLoadLeavesTheColourSet_data() {
    // The user tiles whose stored paths name no loadable picture, and how.
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QString>("how");
    QTest::newRow("two files there but no pictures") << QList<int>{2, 5} << "no picture";
    QTest::newRow("one file gone") << QList<int>{3} << "gone";
    QTest::newRow("a path left as Error") << QList<int>{6} << "Error";
}

void TestTileSettings::userSetWhosePicturesDoNotAllLoadLeavesTheColourSet() {
    QFETCH(QList<int>, failing);
    QFETCH(QString, how);
    QStringList paths;
    for (int n = 1; n <= 6; ++n) {
        if (!failing.contains(n)) {
            paths.append(f_->userPicture(n));
        } else if (how == "no picture") {
            paths.append(f_->textFile(QStringLiteral("tile%1.bmp").arg(n)));
        } else if (how == "gone") {
            paths.append(f_->pictures.filePath(QStringLiteral("deleted.gif")));
        } else {
            paths.append(Registry::kError);
        }
    }
    f_->store11(paths, flags(5));

    const auto options = f_->restart();
    // Every kind keeps a picture of its own: the colour set stays chosen and current.
    QCOMPARE(slotColours(options->pictures()), setColours(1));
    QCOMPARE(options->selection(), 1);
    // The pictures that did load are in the dialog, ready for another try.
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(options->userPath(n), paths[n - 1]);
        QCOMPARE(centre(options->userPreview(n)),
                 failing.contains(n) ? qRgb(255, 255, 255) : userColour(n));
    }
}

void TestTileSettings::missingValuesLeaveTheirPathBoxesEmpty() {
    // A store edited by hand: one path, one flag, nothing else.
    f_->registry.MakeKey(kSettingsKey);
    f_->registry.WriteValue(kSettingsKey, QStringLiteral("img2"), f_->userPicture(2));
    f_->registry.WriteValue(kSettingsKey, QStringLiteral("pic4"), QStringLiteral("True"));

    const auto options = f_->restart();
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(options->userPath(n).isEmpty(), n != 2);
        QCOMPARE(centre(options->userPreview(n)), n == 2 ? userColour(2) : qRgb(255, 255, 255));
    }
    QCOMPARE(options->selection(), 4);
}

void TestTileSettings::tooLongPathReadsAsErrorAndTheLoadGoesOn() {
    const QString longPath = f_->pictures.path() + QLatin1Char('/') + QString(260, 'x');
    f_->store11({longPath, f_->userPicture(2)}, flags(2));

    const auto options = f_->restart();
    QCOMPARE(options->userPath(1), Registry::kError);
    QCOMPARE(centre(options->userPreview(1)), qRgb(255, 255, 255));
    QCOMPARE(centre(options->userPreview(2)), userColour(2));
    QCOMPARE(options->selection(), 2);
}

void TestTileSettings::storedFlagsApplyInTurnAndTheLastTrueOneWins_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("boardSet");
    QTest::newRow("shape and bevelled")
        << QStringList{"False", "True", "False", "True", "False"} << 4 << 4;
    QTest::newRow("all True") << QStringList{"True", "True", "True", "True", "True"} << 5 << 4;
    QTest::newRow("all False") << QStringList{"False", "False", "False", "False", "False"} << 0
                               << 1;
    QTest::newRow("not truth values are skipped")
        << QStringList{"False", "yes", "1", "Error", ""} << 3 << 3;
    QTest::newRow("colour kept when its flag is no truth value")
        << QStringList{"Error", "0", "0", "0", "0"} << 1 << 1;
}

void TestTileSettings::storedFlagsApplyInTurnAndTheLastTrueOneWins() {
    QFETCH(QStringList, stored);
    QFETCH(int, selection);
    QFETCH(int, boardSet);
    f_->store11({}, stored);

    const auto options = f_->restart();
    QCOMPARE(options->selection(), selection);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(centre(options->pictures().picture(n)), setColour(boardSet, n));
    }
}

QTEST_GUILESS_MAIN(TestTileSettings)
#include "tst_tile_settings.moc"
