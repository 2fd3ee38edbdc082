// Which result window each screen shows, and what each of their buttons asks the session.
#include "windows/scores/ResultRouter.h"

#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

// What a button asks of the session, from the window it is in.
using Press = void (*)(GameSession&, ResultDialogBase&);

void newGame(GameSession& session, ResultDialogBase&) {
    session.newGame();
}
void quit(GameSession& session, ResultDialogBase&) {
    session.quit();
}
void offerToContinue(GameSession& session, ResultDialogBase&) {
    session.offerToContinue();
}
void continueLostGame(GameSession& session, ResultDialogBase&) {
    session.continueLostGame();
}
void enterName(GameSession& session, ResultDialogBase& window) {
    session.enterName(static_cast<frmEnter&>(window).Text1->text());
}

template <typename Window>
std::unique_ptr<ResultDialogBase> make() {
    return std::make_unique<Window>();
}

struct ResultWindow {
    Screen screen;
    std::unique_ptr<ResultDialogBase> (*make)();
    // Each button's press, in the order of the window's buttons.
    std::array<Press, 3> presses;
};

const std::array<ResultWindow, 5> kResultWindows{{
    {Screen::NameEntry, make<frmEnter>, {enterName}},
    {Screen::Win, make<frmWin>, {newGame, quit}},
    {Screen::WinWithoutPoints, make<frmWinX>, {newGame, quit}},
    {Screen::Lost, make<frmLost>, {newGame, offerToContinue, quit}},
    {Screen::Continue, make<frmContinue>, {continueLostGame, newGame}},
}};

const ResultWindow* resultWindow(Screen screen) {
    const auto* row = std::find_if(kResultWindows.begin(), kResultWindows.end(),
                                   [screen](const ResultWindow& r) { return r.screen == screen; });
    return row != kResultWindows.end() ? row : nullptr;
}

}  // namespace

ResultRouter::ResultRouter(GameSession& session, QObject* parent)
    : QObject(parent), session_(session) {}

ResultRouter::~ResultRouter() = default;

ResultDialogBase& ResultRouter::window(Screen screen) {
    std::unique_ptr<ResultDialogBase>& made = windows_[screen];
    if (!made) {
        const ResultWindow* row = resultWindow(screen);
        Q_ASSERT(row != nullptr);
        made = row->make();
        ResultDialogBase* shown = made.get();
        const QList<QPushButton*>& buttons = shown->buttons();
        for (qsizetype k = 0; k < buttons.size(); ++k) {
            const Press press = row->presses.at(static_cast<std::size_t>(k));
            Q_ASSERT(press != nullptr);
            connect(buttons[k], &QPushButton::clicked, this,
                    [this, press, shown] { press(session_, *shown); });
        }
    }
    return *made;
}

void ResultRouter::showScreen(Screen screen) {
    if (resultWindow(screen) != nullptr) {
        // The game that ended, whatever is on the board by now.
        const EndedGame& game = session_.endedGame();
        ResultDialogBase& shown = window(screen);
        shown.showCounts(game.movesText(), game.scoreText);
        shown.showCentred();
    }
    // Each result window but the screen's own goes.
    for (const auto& [own, made] : windows_) {
        if (own != screen) {
            made->hide();
        }
    }
}

void ResultRouter::showView(bool shown) {
    if (shown) {
        viewDialog().showRows(session_.scores());
        viewDialog().showCentred();
    } else if (frmView_) {
        frmView_->hide();
    }
}

void ResultRouter::scoresChanged() {
    if (frmView_) {
        frmView_->showRows(session_.scores());
    }
}

frmWin& ResultRouter::winDialog() {
    return static_cast<frmWin&>(window(Screen::Win));
}

frmWinX& ResultRouter::winWithoutPointsDialog() {
    return static_cast<frmWinX&>(window(Screen::WinWithoutPoints));
}

frmLost& ResultRouter::lostDialog() {
    return static_cast<frmLost&>(window(Screen::Lost));
}

frmContinue& ResultRouter::continueDialog() {
    return static_cast<frmContinue&>(window(Screen::Continue));
}

frmEnter& ResultRouter::enterDialog() {
    return static_cast<frmEnter&>(window(Screen::NameEntry));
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
