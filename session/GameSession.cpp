// The session's commands and the windows that they lead to.
#include "session/GameSession.h"

#include "platform/MessageBox.h"
#include "platform/SoundService.h"
#include "scores/GameEnd.h"
#include "scores/ScoreRecord.h"
#include "settings/TileSettings.h"

#include <QCoreApplication>

#include <numeric>

namespace {

// Runs the player's commands on one game and decides which screen follows each. nextScreen holds
// the screen rules: it takes the present screens and an event and returns the move as a value.
// go() carries that move out: it stores the new screens in shown_, deals if the move asks for it,
// and tells the listener. Commands do their own work on the game or the score table before they
// call go(), because routing a won game reads the table. The table is loaded once, at the latest
// by the first command that needs it.
MessageRequest quitQuestion() {
    return MessageRequest{QCoreApplication::translate("frmMain", "Are you sure you want to quit?"),
                          QCoreApplication::translate("frmMain", "Exit?"), MessageButtons::YesNo,
                          MessageIcon::Warning, MessageAnswer::Yes};
}

}  // namespace

ScreenMove nextScreen(const SessionScreen& from, ScreenEvent event, const ResultRoute& route,
                      const GameResult& result) {
    // Starts as a copy of the present screens, so whatever an event does not set carries over,
    // such as viewShown, ended and waiting.
    ScreenMove move{from};
    SessionScreen& to = move.to;
    // Each call overwrites gameBeside, with false by default, so a case that wants the board kept
    // beside a window must pass it.
    const auto showScreen = [&move](Screen screen, bool gameBeside = false) {
        move.to.screen = screen;
        move.to.gameBeside = gameBeside;
        move.tellsScreen = true;
    };
    const auto showResult = [&](const GameResult& shown) {
        to.ended = shown.game;
        showScreen(route(shown));
    };
    const auto showView = [&move](bool shown) {
        move.to.viewShown = shown;
        move.tellsView = true;
    };
    switch (event) {
        case ScreenEvent::ShowGame:
            showScreen(Screen::Game);
            break;
        case ScreenEvent::NewGame:
            move.deals = true;
            // A name entry that waits for its name stays, with the new game beside it.
            showScreen(from.screen == Screen::NameEntry ? Screen::NameEntry : Screen::Game,
                       from.screen == Screen::NameEntry);
            break;
        case ScreenEvent::GameEnded:
            if (from.screen == Screen::NameEntry) {
                // The name entry keeps its own game's result; the board that ended beside it
                // goes.
                to.waiting.append(result);
                // ended is left alone, so the name typed later is recorded with the earlier game's
                // score.
                showScreen(Screen::NameEntry);
            } else {
                showResult(result);
            }
            break;
        case ScreenEvent::OfferToContinue:
            showScreen(Screen::Continue);
            break;
        case ScreenEvent::NameEntered:
            showView(true);
            // Only the name entry goes: a game beside it stays, and a result that waited has
            // its turn.
            if (!to.waiting.isEmpty()) {
                // enterName() has already added its record, so route judges the oldest waiting
                // result by the updated table.
                showResult(to.waiting.takeFirst());
            } else {
                showScreen(from.gameBeside ? Screen::Game : Screen::None);
            }
            break;
        case ScreenEvent::OpenView:
            showView(true);
            break;
        case ScreenEvent::OpenViewInstead:
            // From Screen::Game the screen becomes None; from a result window with the board
            // beside it, the window stays and only the board goes. With no board showing, the
            // screen is not told at all.
            if (from.gameShown()) {
                showScreen(from.screen == Screen::Game ? Screen::None : from.screen);
            }
            showView(true);
            move.viewLast = true;
            break;
        case ScreenEvent::ViewOk:
            showView(false);
            move.deals = true;
            // A result window that still shows stays, with the new game beside it.
            if (from.screen == Screen::None || from.screen == Screen::Game) {
                showScreen(Screen::Game);
            } else {
                showScreen(from.screen, true);
            }
            break;
        case ScreenEvent::ViewClosed:
            showView(false);
            // Never leave the player without a window.
            if (from.screen == Screen::None) {
                // The player gets a fresh deal, not the board that was hidden. With another screen
                // up, closing the view changes nothing else.
                move.deals = true;
                showScreen(Screen::Game);
            }
            break;
        case ScreenEvent::QuitAsked:
            // viewShown is not saved because neither quit event changes it: an open view stays
            // open during the question.
            to.beforeQuit = from.screen;
            to.beforeQuitBeside = from.gameBeside;
            showScreen(Screen::None);
            break;
        case ScreenEvent::QuitRefused:
            showScreen(from.beforeQuit, from.beforeQuitBeside);
            break;
    }
    return move;
}

// tiles_ must stay declared before tileChoice_, which is built from it, as members are initialised
// in the order of the class. The starting file is set here, before loadScores() can run.
GameSession::GameSession(const SessionServices& services, TileSets sets)
    : services_(services),
      game_(services.random),
      scores_(services.scoresFile, services.messages),
      cues_(services.mediaFolder, services.sound),
      tiles_(std::move(sets)),
      tileChoice_(tiles_, services.registry, services.pictures, services.messages) {
    scores_.setStartingFile(services.startingScoresFile);
}

// Leaves shown_ alone: the screen stays None until a command such as showGame() moves it. The
// level is told before the deal, so gameChanged reaches a listener that already knows which board
// is on show.
void GameSession::start() {
    // The stored tile set is current before the first deal.
    Getsettings(services_.registry, tiles_, services_.pictures);
    cues_.checkSoundFiles();
    game_.setLevel(Level::Easy);
    if (listener_) {
        listener_->levelChanged();
    }
    deal();
}

void GameSession::prepareSounds() {
    if (!soundsPrepared_) {
        soundsPrepared_ = true;
        services_.sound.prepare(cues_.cuePaths());
    }
    loadScores();
}

void GameSession::loadScores() {
    if (scoresLoaded_) {
        return;
    }
    // Set before the load, so a call that comes in while it runs returns at once, and the load is
    // attempted a single time.
    scoresLoaded_ = true;
    scores_.loadAtStartup();
}

void GameSession::deal() {
    const Level level = game_.level();
    // Kept by board, Easy at 0 and Hard at 1, so a tile choice made later shows on a board only
    // from its next deal.
    dealt_[level == Level::Easy ? 0 : 1] = tiles_.pictures();
    game_.CreateField();
    // Cells are numbered from 1: a board of 9 cells reports 1 to 9, since a deal changes the whole
    // board.
    QList<int> all(game_.board(level).cellCount());
    std::iota(all.begin(), all.end(), 1);
    tellGameChanged(level, all);
    if (soundsPrepared_) {
        services_.sound.prepare(cues_.cuePaths());
    }
}

void GameSession::showGame() {
    go(ScreenEvent::ShowGame);
}

void GameSession::newGame() {
    go(ScreenEvent::NewGame);
}

// No screen event is sent, so a result window that shows stays up.
void GameSession::switchLevel() {
    game_.setLevel(game_.level() == Level::Easy ? Level::Hard : Level::Easy);
    if (listener_) {
        listener_->levelChanged();
    }
    deal();
}

void GameSession::move(const Move& move) {
    const MoveOutcome outcome = game_.move(move);
    if (outcome.result == MoveResult::Ignored) {
        return;
    }
    tellGameChanged(move.board, outcome.changedCells);
    CheckField(outcome);
    // After the move cue, so that the lost cue is the one heard.
    if (outcome.result == MoveResult::Lost) {
        gameover();
    }
}

void GameSession::muteBoxClicked(bool checkedNow) {
    cues_.boxClicked(checkedNow);
}

void GameSession::muteItemChosen() {
    cues_.menuChosen();
}

void GameSession::clickTileOption(int option) {
    tileChoice_.clickTileOption(option);
}

void GameSession::chooseUserTile(int n, FileDialog& fileDialog) {
    tileChoice_.chooseUserTile(n, fileDialog);
}

void GameSession::typeUserTilePath(int n, const QString& path) {
    tileChoice_.typeUserTilePath(n, path);
}

void GameSession::storeTileChoice() {
    tileChoice_.storeTileChoice();
}

void GameSession::offerToContinue() {
    go(ScreenEvent::OfferToContinue);
}

void GameSession::continueLostGame() {
    // Counting stops before the frontend is told, so that the counters it rereads are already the
    // new ones; the empty list means that no tile changed.
    game_.stopScoreCounting();
    tellGameChanged(game_.level(), {});
    go(ScreenEvent::ShowGame);
}

void GameSession::enterName(const QString& name) {
    loadScores();
    // What the name entry shows: a new game may be on the board beside it by now.
    const EndedGame& ended = shown_.ended;
    // ended refers into shown_, which go() overwrites, so the record must be built before that
    // call.
    scores_.add(buildRecord(ended.scoreText, ended.moveCount, name, ended.gamelevel));
    scores_.EnterName();
    go(ScreenEvent::NameEntered);
}

void GameSession::openView(bool hideGame) {
    loadScores();
    go(hideGame ? ScreenEvent::OpenViewInstead : ScreenEvent::OpenView);
}

void GameSession::viewOk() {
    go(ScreenEvent::ViewOk);
}

void GameSession::viewClosed() {
    go(ScreenEvent::ViewClosed);
}

void GameSession::quit() {
    // A quit before prepareSounds() has run still finishes the table's start-up, as endProgram
    // writes nothing.
    loadScores();
    go(ScreenEvent::QuitAsked);
    if (services_.messages.ask(quitQuestion()) == MessageAnswer::Yes) {
        services_.endProgram();
        return;
    }
    go(ScreenEvent::QuitRefused);
}

QString GameSession::gamelevel() const {
    return game_.level() == Level::Easy ? QStringLiteral("(easy)") : QStringLiteral("(hard)");
}

void GameSession::go(ScreenEvent event, const GameResult& result) {
    const ScreenMove move = nextScreen(
        shown_, event, [this](const GameResult& shown) { return route(shown); }, result);
    // Stored before anyone is told, so a listener that asks the session back sees the new screens.
    // For ViewOk the order is then viewChanged(false), gameChanged from the deal, and
    // screenChanged.
    shown_ = move.to;
    if (move.tellsView && !move.viewLast && listener_) {
        listener_->viewChanged(shown_.viewShown);
    }
    if (move.deals) {
        deal();
    }
    if (move.tellsScreen && listener_) {
        listener_->screenChanged(shown_.screen, shown_.gameBeside);
    }
    if (move.tellsView && move.viewLast && listener_) {
        listener_->viewChanged(shown_.viewShown);
    }
}

Screen GameSession::route(const GameResult& result) {
    if (!result.won) {
        return Screen::Lost;
    }
    loadScores();
    // Against the table as it is now: a name entered meanwhile may have raised its fifth row.
    switch (routeWin(result.scoreCounts, result.game.scoreText, scores_.fifthRowScore())) {
        case WinOutcome::NameEntry:
            return Screen::NameEntry;
        case WinOutcome::Win:
            return Screen::Win;
        case WinOutcome::WinWithoutPoints:
            return Screen::WinWithoutPoints;
    }
    return Screen::Win;
}

GameResult GameSession::endGame(bool won) const {
    return {EndedGame{gamelevel(), game_.moveCount(), scoreText()}, won, game_.scoreCounts()};
}

void GameSession::tellGameChanged(Level board, const QList<int>& cells) {
    if (listener_) {
        listener_->gameChanged(board, cells);
    }
}

void GameSession::CheckField(const MoveOutcome& outcome) {
    cues_.play(Cue::Move);
    if (outcome.result == MoveResult::Solved) {
        gamewin();
    }
}

void GameSession::gamewin() {
    const GameResult result = endGame(true);
    cues_.play(Cue::Win);
    go(ScreenEvent::GameEnded, result);
}

void GameSession::gameover() {
    const GameResult result = endGame(false);
    cues_.play(Cue::Lost);
    go(ScreenEvent::GameEnded, result);
}
