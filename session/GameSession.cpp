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

MessageRequest quitQuestion() {
    return MessageRequest{QCoreApplication::translate("frmMain", "Are you sure you want to quit?"),
                          QCoreApplication::translate("frmMain", "Exit?"), MessageButtons::YesNo,
                          MessageIcon::Warning, MessageAnswer::Yes};
}

QString levelTag(Level level) {
    return level == Level::Easy ? QStringLiteral("(easy)") : QStringLiteral("(hard)");
}

}  // namespace

GameSession::GameSession(const SessionServices& services, TileSets sets)
    : services_(services),
      game_(services.random),
      scores_(services.scoresFile, services.messages),
      cues_(services.mediaFolder, services.sound),
      tiles_(std::move(sets)),
      tileChoice_(tiles_, services.registry, services.pictures, services.messages) {
    scores_.setStartingFile(services.startingScoresFile);
}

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
    scoresLoaded_ = true;
    scores_.loadAtStartup();
}

void GameSession::deal() {
    const Level level = game_.level();
    dealt_[level == Level::Easy ? 0 : 1] = tiles_.pictures();
    game_.CreateField();
    QList<int> all(game_.board(level).cellCount());
    std::iota(all.begin(), all.end(), 1);
    tellGameChanged(level, all);
    if (soundsPrepared_) {
        services_.sound.prepare(cues_.cuePaths());
    }
}

void GameSession::showGame() {
    setScreen(Screen::Game);
}

void GameSession::newGame() {
    deal();
    // A name entry that waits for its name stays, with the new game beside it.
    if (screen_ == Screen::NameEntry) {
        setScreen(Screen::NameEntry, true);
    } else {
        setScreen(Screen::Game);
    }
}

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
    setScreen(Screen::Continue);
}

void GameSession::continueLostGame() {
    game_.stopScoreCounting();
    tellGameChanged(game_.level(), {});
    setScreen(Screen::Game);
}

void GameSession::enterName(const QString& name) {
    loadScores();
    // What the name entry shows: a new game may be on the board beside it by now.
    scores_.add(buildRecord(ended_.scoreText, ended_.moveCount, name, levelTag(ended_.level)));
    scores_.EnterName();
    setView(true);
    // Only the name entry goes: a game beside it stays, and a result that waited has its turn.
    if (!waiting_.isEmpty()) {
        show(waiting_.takeFirst());
    } else {
        setScreen(gameBeside_ ? Screen::Game : Screen::None);
    }
}

void GameSession::openView(bool hideGame) {
    loadScores();
    if (hideGame && gameShown()) {
        setScreen(screen_ == Screen::Game ? Screen::None : screen_);
    }
    setView(true);
}

void GameSession::viewOk() {
    setView(false);
    deal();
    // A result window that still shows stays, with the new game beside it.
    if (screen_ == Screen::None || screen_ == Screen::Game) {
        setScreen(Screen::Game);
    } else {
        setScreen(screen_, true);
    }
}

void GameSession::viewClosed() {
    setView(false);
    // Never leave the player without a window.
    if (screen_ == Screen::None) {
        newGame();
    }
}

void GameSession::quit() {
    loadScores();
    const Screen from = screen_;
    const bool fromBeside = gameBeside_;
    setScreen(Screen::None);
    if (services_.messages.ask(quitQuestion()) == MessageAnswer::Yes) {
        services_.endProgram();
        return;
    }
    setScreen(from, fromBeside);
}

QString GameSession::gamelevel() const {
    return levelTag(game_.level());
}

void GameSession::setScreen(Screen screen, bool gameBeside) {
    screen_ = screen;
    gameBeside_ = gameBeside;
    if (listener_) {
        listener_->screenChanged(screen, gameBeside);
    }
}

void GameSession::finish(const Result& result) {
    if (screen_ == Screen::NameEntry) {
        // The name entry keeps its own game's result; the board that ended beside it goes.
        waiting_.append(result);
        setScreen(Screen::NameEntry);
        return;
    }
    show(result);
}

void GameSession::show(const Result& result) {
    loadScores();
    ended_ = result.game;
    if (!result.won) {
        setScreen(Screen::Lost);
        return;
    }
    // Against the table as it is now: a name entered meanwhile may have raised its fifth row.
    switch (routeWin(result.scoreCounts, result.game.scoreText, scores_.fifthRowScore())) {
        case WinOutcome::NameEntry:
            setScreen(Screen::NameEntry);
            break;
        case WinOutcome::Win:
            setScreen(Screen::Win);
            break;
        case WinOutcome::WinWithoutPoints:
            setScreen(Screen::WinWithoutPoints);
            break;
    }
}

GameSession::Result GameSession::endGame(bool won) const {
    return {EndedGame{game_.level(), game_.moveCount(), scoreText()}, won, game_.scoreCounts()};
}

void GameSession::setView(bool shown) {
    viewShown_ = shown;
    if (listener_) {
        listener_->viewChanged(shown);
    }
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
    const Result result = endGame(true);
    cues_.play(Cue::Win);
    finish(result);
}

void GameSession::gameover() {
    const Result result = endGame(false);
    cues_.play(Cue::Lost);
    finish(result);
}
