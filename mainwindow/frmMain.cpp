// The main window: its layout and menus, and what the session reports shown on them.
#include "mainwindow/frmMain.h"

#include "mainwindow/ArrowButton.h"
#include "mainwindow/BoardAccessible.h"
#include "mainwindow/BoardView.h"
#include "widgets/Containers.h"
#include "widgets/CountLabel.h"
#include "widgets/FirstDrawing.h"
#include "widgets/Fonts.h"
#include "widgets/GameIcon.h"
#include "widgets/GamePalette.h"
#include "widgets/PictureBox.h"
#include "widgets/Twips.h"
#include "widgets/Windows.h"
#include "windows/scores/frmView.h"
#include "windows/settings/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr QSize kClientSize(twips(5760), twips(4785));

// A panel with a sunken border whose children stand relative to the area inside it.
QWidget* borderedPanel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(geometry);
    auto* inside = new QWidget(panel);
    inside->setGeometry(panel->contentsRect());
    return inside;
}

QLabel* counterLabel(QWidget* parent, const QString& name, const QRect& geometry,
                     const QString& word, const QString& text) {
    auto* label = new CountLabel(word, parent);
    label->setText(text);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(dialogFont(18));
    return label;
}

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& text, int top) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(twipsRect(60, top, 1335, 435));
    // The game's small dialog face, not the desktop's, whose size would clip the captions.
    button->setFont(dialogFont(8.25));
    return button;
}

}  // namespace

frmMain::frmMain(const SessionServices& services, FileDialog& files, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      files_(files),
      session_(services),
      results_(session_) {
    session_.setListener(this);
    installContainerAccessibility();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr(" Vamby-Zirud"));
    setWindowIcon(gameIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientSize);
    setCentralWidget(client);

    buildBoards(client);
    buildPanel(client);
    buildCounters(client);
    chainArrows();
    buildMenus();
    showLevelMarks();
    useGamePalette(*this);

    setFixedSize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
}

frmMain::~frmMain() {
    // The options window shows the session's tile choice: it goes before the session does.
    delete frmOptions_;
}

void frmMain::buildBoards(QWidget* client) {
    for (Level level : {Level::Easy, Level::Hard}) {
        const bool easy = level == Level::Easy;
        auto* frame = new QFrame(client);
        frame->setObjectName(easy ? QStringLiteral("frameEasy") : QStringLiteral("frameHard"));
        frame->setFrameStyle(QFrame::NoFrame);
        frame->setGeometry(twipsRect(120, 120, 4035, 4035));
        (easy ? frameEasy_ : frameHard_) = frame;

        const int side = sideOf(level);
        const int origin = easy ? 1020 : 540;
        // The cells stand in the frame's own coordinates, between the arrows.
        auto* view = new BoardView(side, twips(480), frame);
        view->setObjectName(easy ? QStringLiteral("cellsEasy") : QStringLiteral("cellsHard"));
        view->move(twips(origin), twips(origin));
        view->setAccessibleName(easy ? tr("Easy board") : tr("Hard board"));
        (easy ? cellsEasy_ : cellsHard_) = view;

        // The arrows: up and down by column, left and right by the first cell of the row.
        const QString suffix = easy ? QString() : QStringLiteral("1");
        const int near = easy ? 480 : 0;
        const int far = easy ? 3000 : 3480;
        struct Edge {
            Direction direction;
            const char* name;
        };
        for (const Edge& edge :
             {Edge{Direction::Up, "btnUp"}, Edge{Direction::Down, "btnDown"},
              Edge{Direction::Left, "btnLeft"}, Edge{Direction::Right, "btnRight"}}) {
            for (int line = 0; line < side; ++line) {
                const bool vertical =
                    edge.direction == Direction::Up || edge.direction == Direction::Down;
                // The arrays are numbered by the column, or by the first cell of the row.
                const int index = vertical ? line + 1 : line * side + 1;
                const int along = origin + 480 * line;
                const int across =
                    edge.direction == Direction::Up || edge.direction == Direction::Left ? near
                                                                                         : far;
                auto* arrow = new ArrowButton(Move{level, edge.direction, line + 1}, frame);
                arrow->setObjectName(
                    QStringLiteral("%1%2_%3").arg(QLatin1String(edge.name), suffix).arg(index));
                arrow->setGeometry(vertical ? twipsRect(along, across, 495, 495)
                                            : twipsRect(across, along, 495, 495));
                connect(arrow, &ArrowButton::moveClicked, this, [this, arrow](const Move& move) {
                    session_.move(move);
                    tellMoveMade(*arrow);
                });
                arrows_.append(arrow);
            }
        }
    }
}

void frmMain::buildPanel(QWidget* client) {
    QWidget* panel =
        borderedPanel(client, QStringLiteral("Picture2"), twipsRect(4200, 780, 1515, 2835));
    cmdNew_ = commandButton(panel, QStringLiteral("cmdNew"), tr("New Game"), 60);
    cmdView_ = commandButton(panel, QStringLiteral("cmdView"), tr("View Hi-Scores"), 540);
    cmdOptions_ = commandButton(panel, QStringLiteral("cmdOptions"), tr("Options"), 1020);
    cmdQuit_ = commandButton(panel, QStringLiteral("cmdQuit"), tr("Quit"), 1500);

    lblLevel_ = new QLabel(panel);
    lblLevel_->setObjectName(QStringLiteral("lblLevel"));
    lblLevel_->setGeometry(twipsRect(60, 1980, 1335, 375));
    lblLevel_->setAlignment(Qt::AlignCenter);
    lblLevel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblLevel_->setAutoFillBackground(true);
    // The ground is fixed, so the text is too: neither follows the desktop's scheme.
    QPalette levelColours = lblLevel_->palette();
    levelColours.setColor(QPalette::Window, QColor(224, 224, 224));
    levelColours.setColor(QPalette::WindowText, Qt::black);
    lblLevel_->setPalette(levelColours);
    lblLevel_->setFont(gameFont(QStringLiteral("Comic Sans MS"), 12));

    chkMute_ = new QCheckBox(tr("Mute?"), panel);
    chkMute_->setObjectName(QStringLiteral("chkMute"));
    // Wider to the right than the English caption needs, up to the buttons' edge: the
    // translations need the room.
    chkMute_->setGeometry(twipsRect(300, 2460, 1095, 255));
    chkMute_->setFont(dialogFont(8.25));
    // The game starts on New Game, also when the arrows, which come first in the window, take
    // the focus too.
    cmdNew_->setFocus(Qt::OtherFocusReason);

    connect(chkMute_, &QCheckBox::clicked, this, [this](bool checked) {
        session_.muteBoxClicked(checked);
        showMuteState();
    });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { newGame(); });
    // Beside the game: the main window stays.
    connect(cmdView_, &QPushButton::clicked, this, [this] {
        results_.viewDialog().setOpeningNote(tr("The high scores, beside the game."));
        session_.openView(false);
    });
    connect(cmdOptions_, &QPushButton::clicked, this, [this] { showInFront(optionsDialog()); });
    connect(cmdQuit_, &QPushButton::clicked, this, [this] { session_.quit(); });
}

void frmMain::buildCounters(QWidget* client) {
    QWidget* strip =
        borderedPanel(client, QStringLiteral("Picture1"), twipsRect(0, 4320, 5715, 435));
    // The counter beside each picture reads its word, so the pictures themselves stay unnamed.
    pictureLabel(strip, QStringLiteral("Image1"), twipsRect(0, 30, 1545, 360),
                 crispPixmap(QStringLiteral("words/moves")));
    lblMoves_ = counterLabel(strip, QStringLiteral("lblMoves"), twipsRect(1680, 0, 1095, 435),
                             tr("Moves:"), QStringLiteral("0"));
    pictureLabel(strip, QStringLiteral("Image2"), twipsRect(2820, 60, 1515, 315),
                 crispPixmap(QStringLiteral("words/score")));
    Label1_ = counterLabel(strip, QStringLiteral("Label1"), twipsRect(4380, 0, 1275, 435),
                           tr("Score:"), QStringLiteral("1000"));
}

void frmMain::chainArrows() {
    for (ArrowButton* arrow : std::as_const(arrows_)) {
        const Move move = arrow->move();
        arrow->setDescriber([this, move] {
            return lineAndCounters(*boardView(move.board),
                                   game().board(move.board).lineCells(move.direction, move.line),
                                   {lblMoves_, Label1_});
        });
    }
    arrowFocus_ = std::make_unique<ArrowFocus>(chkMute_, arrows_);
}

void frmMain::buildMenus() {
    auto action = [](QMenu* menu, const QString& name, const QString& text,
                     const QKeySequence& shortcut = {}) {
        QAction* item = menu->addAction(text);
        item->setObjectName(name);
        item->setShortcut(shortcut);
        return item;
    };

    QMenu* game = menuBar()->addMenu(tr("Game"));
    game->setObjectName(QStringLiteral("game_menu"));
    QMenu* level = game->addMenu(tr("Level"));
    level->setObjectName(QStringLiteral("level_menu"));
    easy_menu_ = action(level, QStringLiteral("easy_menu"), tr("Easy"));
    hard_menu_ = action(level, QStringLiteral("hard_menu"), tr("Hard"));
    easy_menu_->setCheckable(true);
    hard_menu_->setCheckable(true);
    QAction* newGame = action(game, QStringLiteral("new_menu"), tr("New Game"),
                              QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* viewScores = action(game, QStringLiteral("scores_menu"), tr("View Scores"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* quit =
        action(game, QStringLiteral("quit1_menu"), tr("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* settings = menuBar()->addMenu(tr("Settings"));
    settings->setObjectName(QStringLiteral("settings_menu"));
    QAction* options = action(settings, QStringLiteral("options_menu"), tr("Options"),
                              QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(options, &QAction::triggered, this, [this] { showInFront(optionsDialog()); });
    mute_menu_ = action(settings, QStringLiteral("mute_menu"), tr("Mute?"),
                        QKeySequence(Qt::CTRL | Qt::Key_M));
    mute_menu_->setCheckable(true);
    connect(mute_menu_, &QAction::triggered, this, [this] {
        session_.muteItemChosen();
        showMuteState();
        // The box says its own state when it has the focus.
        if (QApplication::focusWidget() != chkMute_) {
            tellScreenReader(this, mute_menu_->isChecked() ? tr("Mute? on") : tr("Mute? off"));
        }
    });

    connect(easy_menu_, &QAction::triggered, this, [this] { session_.switchLevel(); });
    connect(hard_menu_, &QAction::triggered, this, [this] { session_.switchLevel(); });
    connect(newGame, &QAction::triggered, this, [this] { this->newGame(); });
    // Instead of the game: the view's Ok brings the main window back.
    connect(viewScores, &QAction::triggered, this, [this] {
        results_.viewDialog().setOpeningNote(tr("The high scores, in place of the game."));
        session_.openView(true);
    });
    connect(quit, &QAction::triggered, this, [this] { session_.quit(); });

    // The menus have no letters of their own, and Alt alone does not reach them through a
    // screen reader, which holds each key for a moment: F10 opens them, as on many desktops.
    auto* menusKey = new QAction(this);
    menusKey->setObjectName(QStringLiteral("menus_key"));
    menusKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menusKey);
    connect(menusKey, &QAction::triggered, this,
            [this, game] { menuBar()->setActiveAction(game->menuAction()); });
}

void frmMain::Load() {
    session_.start();
    showMuteState();
    // The view shows the rows when it is first built; an earlier one is brought up to date.
    results_.scoresChanged();
}

void frmMain::showGame() {
    session_.showGame();
}

void frmMain::newGame() {
    session_.newGame();
    if (isVisible()) {
        tellScreenReader(this, tr("A new game."));
    }
}

void frmMain::showLevelMarks() {
    const bool easy = game().level() == Level::Easy;
    // A focused arrow hands the focus to its like on the other board before it hides, so
    // that the focus stays on the board.
    auto* focused = qobject_cast<ArrowButton*>(focusWidget());
    QFrame* shown = easy ? frameEasy_ : frameHard_;
    if (shown->isHidden()) {
        renewAccessibleFaces(shown);
    }
    if (focused != nullptr && !shown->isAncestorOf(focused) && shown->isHidden()) {
        shown->setVisible(true);
        arrowFocus_->handOver(*focused, game().level(), levelNews(game().level()));
    }
    lblLevel_->setText(easy ? tr("Easy") : tr("Hard"));
    lblLevel_->setAccessibleName(tr("Level: %1").arg(lblLevel_->text()));
    easy_menu_->setChecked(easy);
    hard_menu_->setChecked(!easy);
    frameEasy_->setVisible(easy);
    frameHard_->setVisible(!easy);
}

void frmMain::showEvent(QShowEvent* event) {
    // The window may have been hidden as a screen reader learnt what shows in it.
    renewAccessibleFaces(centralWidget());
    QMainWindow::showEvent(event);
    if (!session_.soundsPrepared()) {
        // Once the window has drawn itself: the helper reads the sounds in its own process,
        // and the scores are taken up, while the player looks at the board.
        afterFirstDrawing(*this, [this] { session_.prepareSounds(); });
    }
}

void frmMain::showMuteState() {
    const SoundCues& cues = session_.cues();
    chkMute_->setChecked(cues.muted());
    chkMute_->setEnabled(cues.boxEnabled());
    mute_menu_->setChecked(cues.menuChecked());
    mute_menu_->setEnabled(cues.menuEnabled());
}

void frmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    services_.endProgram();
}

void frmMain::showCounters() {
    lblMoves_->setText(session_.movesText());
    Label1_->setText(session_.scoreText());
    if (Label1_->isHidden() && game().scoreCounts()) {
        renewAccessibleFaces(Label1_);
    }
    Label1_->setVisible(game().scoreCounts());
}

frmOptions& frmMain::optionsDialog() {
    if (!frmOptions_) {
        frmOptions_ = new frmOptions(session_.tiles(), session_, files_, gameIcon(), this);
    }
    return *frmOptions_;
}

void frmMain::gameChanged(Level board, const QList<int>& cells) {
    boardView(board)->showTiles(game().board(board), session_.dealtPictures(board), cells);
    showCounters();
}

void frmMain::levelChanged() {
    QWidget* before = QApplication::focusWidget();
    showLevelMarks();
    // Where the focus stays, the reader hears the level there.
    if (before != nullptr && before == QApplication::focusWidget() && isVisible()) {
        tellScreenReader(this, levelNews(game().level()));
    }
}

void frmMain::screenChanged(Screen screen, bool gameBeside) {
    if (screen == Screen::Game || gameBeside) {
        results_.showScreen(screen);
        if (!shownBefore_) {
            shownBefore_ = true;
            centreOnScreen(*this);
        }
        showInFront(*this);
    } else {
        hide();
        results_.showScreen(screen);
    }
}

void frmMain::viewChanged(bool shown) {
    results_.showView(shown);
}
