// Draws every window of the game in a chosen state into PNG files, for the README and reviews.
#include "mainwindow/Translations.h"
#include "mainwindow/frmMain.h"
#include "platform/ImagePictureLoader.h"
#include "platform/Random.h"
#include "platform/SoundService.h"
#include "scores/ui/ResultDialogs.h"
#include "scores/ui/frmEnter.h"
#include "scores/ui/frmView.h"
#include "settings/Registry.h"
#include "settings/TileOptions.h"
#include "settings/ui/frmOptions.h"
#include "widgets/Fonts.h"
#include "widgets/QtFileDialog.h"
#include "widgets/QtMessageBox.h"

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

// Makes moves on row 1 of a board that they never solve.
void playUnsolvedMoves(frmMain& window, int n) {
    Board& board = window.game().board(window.game().level());
    for (int i = 0; i < n; ++i) {
        window.game().move(
            {window.game().level(), i % 2 == 0 ? Direction::Left : Direction::Right, 1});
        if (board.isSolved()) {
            window.game().move({window.game().level(), Direction::Up, 1});
        }
    }
}

// Arranges the board one move from solved by columns and makes that move.
void playWinningMove(frmMain& window) {
    Board& board = window.game().board(window.game().level());
    for (int k = 1; k <= board.cellCount(); ++k) {
        board.kind(k) = (k - 1) % board.side() + 1;
    }
    board.rotate(Direction::Left, 1);
    window.game().move({window.game().level(), Direction::Right, 1});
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
    SystemRandom random;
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

    playUnsolvedMoves(window, 7);
    save(window, out, QStringLiteral("main-easy"));
    window.switchLevel();
    playUnsolvedMoves(window, 12);
    save(window, out, QStringLiteral("main-hard"));
    window.switchLevel();

    playWinningMove(window);
    window.enterDialog().Text1->setText(QStringLiteral("Mira"));
    save(window.enterDialog(), out, QStringLiteral("frmEnter"));
    window.enterDialog().Command1->click();
    save(window.viewDialog(), out, QStringLiteral("frmView"));
    window.viewDialog().Command1->click();

    playUnsolvedMoves(window, 460);
    playWinningMove(window);
    save(window.winDialog(), out, QStringLiteral("frmWin"));
    window.winDialog().Command1->click();

    playUnsolvedMoves(window, 500);
    save(window.lostDialog(), out, QStringLiteral("frmLost"));
    window.lostDialog().Command2->click();
    save(window.continueDialog(), out, QStringLiteral("frmContinue"));
    window.continueDialog().Command1->click();
    playUnsolvedMoves(window, 20);
    playWinningMove(window);
    save(window.winWithoutPointsDialog(), out, QStringLiteral("frmWinX"));
    window.winWithoutPointsDialog().Command1->click();

    frmOptions& options = window.optionsDialog();
    options.show();
    save(options, out, QStringLiteral("frmOptions-tiles"));
    options.findChild<QTabBar*>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    save(options, out, QStringLiteral("frmOptions-user"));
    options.hide();
    window.switchLevel();
    for (int set = 1; set <= TileSets::kCount; ++set) {
        options.tiles().clickOption(set);
        window.CreateField();
        save(window, out, QStringLiteral("main-hard-set%1").arg(set));
    }
    return saved ? 0 : 1;
}
