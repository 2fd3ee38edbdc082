// The main window: the boards with their arrows, the counters, the commands and the menus.
#pragma once

#include "session/GameSession.h"
#include "windows/scores/ResultRouter.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <memory>

class ArrowButton;
class ArrowFocus;
class BoardView;
class FileDialog;
class frmOptions;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The game's frontend: the boards with their arrows, the panel, the counters and the menus.
// Every command goes to the session; the window shows what the session reports.
class frmMain : public QMainWindow, private SessionListener {
    Q_OBJECT

public:
    // The file dialog is the options window's; the rest is the session's.
    frmMain(const SessionServices& services, FileDialog& files, QWidget* parent = nullptr);
    ~frmMain() override;

    // The start-up that runs before the window is first shown.
    void Load();
    // Shows the window, centred on the screen the first time.
    void showGame();

    // The game as the session holds it; every command goes through the controls.
    const GameSession& session() const { return session_; }
    const Game& game() const { return session_.game(); }

    // The other windows, each created on its first use and then only hidden and shown.
    frmWin& winDialog() { return results_.winDialog(); }
    frmWinX& winWithoutPointsDialog() { return results_.winWithoutPointsDialog(); }
    frmLost& lostDialog() { return results_.lostDialog(); }
    frmContinue& continueDialog() { return results_.continueDialog(); }
    frmEnter& enterDialog() { return results_.enterDialog(); }
    frmView& viewDialog() { return results_.viewDialog(); }
    frmOptions& optionsDialog();
    // The cells of a board, as the player sees them.
    BoardView* boardView(Level level) const {
        return level == Level::Easy ? cellsEasy_ : cellsHard_;
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildBoards(QWidget* client);
    void buildPanel(QWidget* client);
    void buildCounters(QWidget* client);
    void chainArrows();
    void buildMenus();
    void showLevelMarks();
    void newGame();
    // What a screen reader hears after a change of level.
    void showCounters();
    void showMuteState();

    // SessionListener
    void gameChanged(Level board, const QList<int>& cells) override;
    void levelChanged() override;
    void screenChanged(Screen screen, bool gameBeside) override;
    void viewChanged(bool shown) override;

    SessionServices services_;
    FileDialog& files_;
    GameSession session_;
    ResultRouter results_;
    frmOptions* frmOptions_ = nullptr;
    bool shownBefore_ = false;

    QFrame* frameEasy_ = nullptr;
    QFrame* frameHard_ = nullptr;
    BoardView* cellsEasy_ = nullptr;
    BoardView* cellsHard_ = nullptr;
    QList<ArrowButton*> arrows_;
    std::unique_ptr<ArrowFocus> arrowFocus_;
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
