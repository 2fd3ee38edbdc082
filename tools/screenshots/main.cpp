// Draws every window of the game in a chosen state into PNG files, for the README and reviews.
#include "mainwindow/ArrowButton.h"
#include "mainwindow/Translations.h"
#include "mainwindow/frmMain.h"
#include "platform/ImagePictureLoader.h"
#include "platform/SoundService.h"
#include "platform/random/Random.h"
#include "settings/Registry.h"
#include "settings/TileOptions.h"
#include "widgets/Fonts.h"
#include "widgets/QtFileDialog.h"
#include "widgets/QtMessageBox.h"
#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"
#include "windows/settings/frmOptions.h"

#include "common/Boards.h"

#include <QAction>
#include <QTabBar>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The pictures need no sound.
class Silence : public SoundService {
public:
    void play(const QString&) override {}
};

// The system's draws, but for the deals that the pictures arrange.
class ArrangingRandom : public RandomSource {
public:
    void arrange(const QString& kinds) { draws_ = drawsDealing(kinds); }
    double next() override { return draws_.isEmpty() ? system_.next() : draws_.takeFirst(); }

private:
    SystemRandom system_;
    QList<double> draws_;
};

void trigger(frmMain& window, const char* item) {
    window.findChild<QAction*>(QLatin1String(item))->trigger();
}

void click(frmMain& window, const Move& move) {
    for (ArrowButton* arrow : window.findChildren<ArrowButton*>()) {
        if (arrow->move() == move) {
            arrow->click();
        }
    }
}

// Deals a board one Right move on row 1 from solved, makes n moves on row 2 that leave it so
// (n even) and then, if asked, the winning move.
void play(frmMain& window, ArrangingRandom& random, int n, bool win) {
    const Level level = window.game().level();
    random.arrange(oneRightMoveFromSolvedKinds(sideOf(level)));
    trigger(window, "new_menu");
    for (int i = 0; i < n; ++i) {
        click(window, {level, i % 2 == 0 ? Direction::Right : Direction::Left, 2});
    }
    if (win) {
        click(window, {level, Direction::Right, 1});
    }
}

// A picture that could not be written fails the run, so that no one takes an old one for it.
bool saved = true;

void save(QWidget& widget, const QDir& out, const QString& name) {
    const QString path = out.filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path)) {
        qWarning("cannot write %s", qPrintable(path));
        saved = false;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    loadGameFonts();
    // LANG chooses the language, as it does for the game.
    loadTranslations();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir scores;
    ArrangingRandom random;
    QtMessageBox messages;
    QtFileDialog files;
    ImagePictureLoader pictures;
    Registry registry(scores.filePath("settings"), messages);
    Silence sound;
    frmMain window(SessionServices{random, messages, pictures, registry, sound, scores.path(),
                                   scores.filePath("scores.dat"), [] {}},
                   files);
    window.Load();
    window.showGame();

    click(window, {Level::Easy, Direction::Left, 1});
    click(window, {Level::Easy, Direction::Up, 3});
    save(window, out, QStringLiteral("main-easy"));
    trigger(window, "hard_menu");
    click(window, {Level::Hard, Direction::Right, 4});
    save(window, out, QStringLiteral("main-hard"));
    trigger(window, "easy_menu");

    play(window, random, 10, true);
    window.enterDialog().Text1->setText(QStringLiteral("Mira"));
    save(window.enterDialog(), out, QStringLiteral("frmEnter"));
    window.enterDialog().Command1->click();
    save(window.viewDialog(), out, QStringLiteral("frmView"));
    window.viewDialog().Command1->click();

    play(window, random, 460, true);
    save(window.winDialog(), out, QStringLiteral("frmWin"));
    window.winDialog().Command1->click();

    play(window, random, 500, false);
    save(window.lostDialog(), out, QStringLiteral("frmLost"));
    window.lostDialog().Command2->click();
    save(window.continueDialog(), out, QStringLiteral("frmContinue"));
    window.continueDialog().Command1->click();
    click(window, {Level::Easy, Direction::Right, 1});
    save(window.winWithoutPointsDialog(), out, QStringLiteral("frmWinX"));
    window.winWithoutPointsDialog().Command1->click();

    frmOptions& options = window.optionsDialog();
    options.show();
    save(options, out, QStringLiteral("frmOptions-tiles"));
    options.findChild<QTabBar*>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    save(options, out, QStringLiteral("frmOptions-user"));
    options.hide();
    trigger(window, "hard_menu");
    for (int set = 1; set <= TileSets::kCount; ++set) {
        options.Option_Click(set);
        trigger(window, "new_menu");
        save(window, out, QStringLiteral("main-hard-set%1").arg(set));
    }
    return saved ? 0 : 1;
}
