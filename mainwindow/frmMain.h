// The main window: the boards with their arrows, the counters, the commands and the menus.
#pragma once

#include "board/Game.h"
#include "scores/ScoreTable.h"
#include "session/SoundCues.h"
#include "settings/TileOptions.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class ArrowButton;
class FileDialog;
class MessageBox;
class PictureLoader;
class Registry;
class SoundService;
class frmOptions;
class PictureBox;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class RandomSource;
class frmContinue;
class frmEnter;
class frmLost;
class frmView;
class frmWin;
class frmWinX;

// What the main window takes from the system.
struct MainWindowServices {
    RandomSource& random;
    MessageBox& messages;
    FileDialog& files;
    PictureLoader& pictures;
    Registry& registry;
    SoundService& sound;
    // The folder to which the sound literals are appended.
    QString mediaFolder;
    // The full path of the scores file.
    QString scoresFile;
    // Ends the program at once, writing nothing.
    std::function<void()> endProgram;
};

class frmMain : public QMainWindow, private GameListener {
    Q_OBJECT

public:
    explicit frmMain(const MainWindowServices& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // The start-up that runs before the window is first shown.
    void Load();
    // Shows the window, centred on the screen the first time.
    void showGame();

    Game& game() { return game_; }
    const Game& game() const { return game_; }

    // The level as high-score records and the lost message name it: "(easy)" or "(hard)".
    QString gamelevel() const;

    // Either level item switches to the other level, then deals.
    void switchLevel();
    void CreateField();
    // Hides the window, asks the quit question, and ends the program or shows the window again.
    void confirmQuit(QWidget* window);

    const ScoreTable& scores() const { return scores_; }
    const TileOptions& tiles() const { return tiles_; }
    // The pictures that a board's cells show: those current at its last deal.
    const TilePictures& dealtPictures(Level level) const {
        return dealt_[level == Level::Easy ? 0 : 1];
    }
    const SoundCues& cues() const { return cues_; }

    // The other windows, each created on its first use and then only hidden and shown.
    frmWin& winDialog();
    frmWinX& winWithoutPointsDialog();
    frmLost& lostDialog();
    frmContinue& continueDialog();
    frmEnter& enterDialog();
    frmView& viewDialog();
    frmOptions& optionsDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildBoards(QWidget* client);
    void buildPanel(QWidget* client);
    void buildCounters(QWidget* client);
    void buildMenus();
    void showLevelMarks();
    void showCells(Level level, const QList<int>& cells);
    void showCounters();
    void showMuteState();
    // Hides a result window, deals and brings the game back.
    void dealFrom(QWidget* window);
    void enterTheName();
    void viewClosedByItsWindow();

    // GameListener
    void requestMoveCue() override;
    void gamewin() override;
    void gameover() override;
    void cellsChanged(Level board, const QList<int>& cells) override;
    void countersChanged() override;

    MainWindowServices services_;
    Game game_;
    ScoreTable scores_;
    SoundCues cues_;
    TileOptions tiles_;
    std::array<TilePictures, 2> dealt_;
    std::unique_ptr<frmWin> frmWin_;
    std::unique_ptr<frmWinX> frmWinX_;
    std::unique_ptr<frmLost> frmLost_;
    std::unique_ptr<frmContinue> frmContinue_;
    std::unique_ptr<frmEnter> frmEnter_;
    std::unique_ptr<frmView> frmView_;
    frmOptions* frmOptions_ = nullptr;
    bool shownBefore_ = false;
    bool soundsPrepared_ = false;

    QFrame* frameEasy_ = nullptr;
    QFrame* frameHard_ = nullptr;
    QList<PictureBox*> picPicture_;
    QList<PictureBox*> picPictureH_;
    QList<ArrowButton*> arrows_;
    QPushButton* cmdNew_ = nullptr;
    QPushButton* cmdView_ = nullptr;
    QPushButton* cmdOptions_ = nullptr;
    QPushButton* cmdQuit_ = nullptr;
    QLabel* lblLevel_ = nullptr;
    QCheckBox* chkMute_ = nullptr;
    QLabel* lblMoves_ = nullptr;
    QLabel* Label1_ = nullptr;
    QAction* easy_menu_ = nullptr;
    QAction* hard_menu_ = nullptr;
    QAction* mute_menu_ = nullptr;
};
