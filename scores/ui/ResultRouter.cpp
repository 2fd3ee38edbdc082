// Which result window each screen shows, and what each of their buttons asks the session.
#include "scores/ui/ResultRouter.h"

#include "scores/ui/EndOfGameDialogs.h"
#include "scores/ui/frmEnter.h"
#include "scores/ui/frmView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

// Turns the session's current screen into visible result windows, and clicks in those windows into
// session commands. Each window is built by its accessor when first needed, wired to the session
// once and then reused, so a null pointer means that it has not been needed yet. Showing a screen
// fills the labels from the session's ended game, shows that screen's window and hides the others.
// The high-score view opens and closes apart from them, with its rows taken from the session's
// score table.
ResultRouter::ResultRouter(GameSession& session, QObject* parent)
    : QObject(parent), session_(session) {}

ResultRouter::~ResultRouter() = default;

void ResultRouter::showScreen(Screen screen) {
    // The game that ended, whatever is on the board by now.
    const EndedGame& game = session_.endedGame();
    switch (screen) {
        case Screen::NameEntry:
            enterDialog().lblMoves->setText(game.movesText());
            enterDialog().lblScore->setText(game.scoreText);
            enterDialog().showCentred();
            break;
        case Screen::Win:
            winDialog().lblMoves->setText(game.movesText());
            winDialog().lblScore->setText(game.scoreText);
            winDialog().showCentred();
            break;
        case Screen::WinWithoutPoints:
            winWithoutPointsDialog().lblMoves->setText(game.movesText());
            winWithoutPointsDialog().showCentred();
            break;
        case Screen::Lost:
            lostDialog().showCentred();
            break;
        case Screen::Continue:
            continueDialog().showCentred();
            break;
        // These two have no result window, so the loop below hides each one built so far.
        case Screen::None:
        case Screen::Game:
            break;
    }
    // Each result window but the screen's own goes.
    const std::pair<Screen, QWidget*> windows[] = {{Screen::NameEntry, frmEnter_.get()},
                                                   {Screen::Win, frmWin_.get()},
                                                   {Screen::WinWithoutPoints, frmWinX_.get()},
                                                   {Screen::Lost, frmLost_.get()},
                                                   {Screen::Continue, frmContinue_.get()}};
    // The pointers were read after the switch, so a window built just now is among them, and one
    // never built is null and skipped. For Screen::Lost after Screen::Win, frmLost_ stays and
    // frmWin_ is hidden.
    for (const auto& [own, window] : windows) {
        if (window && screen != own) {
            window->hide();
        }
    }
}

// Closing goes through frmView_ rather than viewDialog(), which would build a window only to hide
// it.
void ResultRouter::showView(bool shown) {
    if (shown) {
        viewDialog().showRows(session_.scores());
        viewDialog().showCentred();
    } else if (frmView_) {
        frmView_->hide();
    }
}

// A view not yet built needs nothing here, since viewDialog() fills the rows when it builds it.
void ResultRouter::scoresChanged() {
    if (frmView_) {
        frmView_->showRows(session_.scores());
    }
}

frmWin& ResultRouter::winDialog() {
    // showScreen() calls this three times for one showing; connecting outside this branch would
    // make one click deal several games.
    if (!frmWin_) {
        frmWin_ = std::make_unique<frmWin>();
        connect(frmWin_->Command1, &QPushButton::clicked, this, [this] { session_.newGame(); });
        connect(frmWin_->Command2, &QPushButton::clicked, this, [this] { session_.quit(); });
    }
    return *frmWin_;
}

frmWinX& ResultRouter::winWithoutPointsDialog() {
    if (!frmWinX_) {
        frmWinX_ = std::make_unique<frmWinX>();
        connect(frmWinX_->Command1, &QPushButton::clicked, this, [this] { session_.newGame(); });
        connect(frmWinX_->Command2, &QPushButton::clicked, this, [this] { session_.quit(); });
    }
    return *frmWinX_;
}

frmLost& ResultRouter::lostDialog() {
    if (!frmLost_) {
        frmLost_ = std::make_unique<frmLost>();
        connect(frmLost_->Command1, &QPushButton::clicked, this, [this] { session_.newGame(); });
        // This does not resume the game yet: the session moves to Screen::Continue, whose window
        // calls continueLostGame() from its Command1.
        connect(frmLost_->Command2, &QPushButton::clicked, this,
                [this] { session_.offerToContinue(); });
        connect(frmLost_->Command3, &QPushButton::clicked, this, [this] { session_.quit(); });
    }
    return *frmLost_;
}

frmContinue& ResultRouter::continueDialog() {
    if (!frmContinue_) {
        frmContinue_ = std::make_unique<frmContinue>();
        connect(frmContinue_->Command1, &QPushButton::clicked, this,
                [this] { session_.continueLostGame(); });
        connect(frmContinue_->Command2, &QPushButton::clicked, this,
                [this] { session_.newGame(); });
    }
    return *frmContinue_;
}

frmEnter& ResultRouter::enterDialog() {
    if (!frmEnter_) {
        frmEnter_ = std::make_unique<frmEnter>();
        // The text is read at the click, not when the window is built, and an empty one is passed
        // on too.
        connect(frmEnter_->Command1, &QPushButton::clicked, this,
                [this] { session_.enterName(frmEnter_->Text1->text()); });
    }
    return *frmEnter_;
}

frmView& ResultRouter::viewDialog() {
    if (!frmView_) {
        frmView_ = std::make_unique<frmView>();
        frmView_->showRows(session_.scores());
        connect(frmView_->Command1, &QPushButton::clicked, this, [this] { session_.viewOk(); });
        connect(frmView_.get(), &frmView::closedByTheWindow, this,
                [this] { session_.viewClosed(); });
    }
    return *frmView_;
}
