// The game session beneath the windows: one game with its score table, cues and tile choice.
#pragma once

#include "board/Game.h"
#include "scores/ScoreTable.h"
#include "session/SoundCues.h"
#include "settings/TileOptions.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class MessageBox;
class PictureLoader;
class RandomSource;
class Registry;
class SoundService;

// What the player sees of the game, apart from the high-score view: the board or one of the
// result windows; None while the quit question is asked or only the view is up.
enum class Screen { None, Game, Win, WinWithoutPoints, NameEntry, Lost, Continue };

// A game as it stood when it ended: what its result windows show and the name entry records,
// even once a new game is on the board.
struct EndedGame {
    Level level = Level::Easy;
    int moveCount = 0;
    QString scoreText;

    QString movesText() const { return QString::number(moveCount); }
};

// What the session tells its frontend; the frontend shows it and nothing else.
class SessionListener {
public:
    virtual ~SessionListener() = default;
    // Cells of a board that now show other tiles.
    virtual void cellsChanged(Level board, const QList<int>& cells) = 0;
    // The move count, the score or whether the score counts changed.
    virtual void countersChanged() = 0;
    // The level changed, and with it the board on show.
    virtual void levelChanged() = 0;
    // The screen that the player sees now, in place of the one before. With a result window,
    // `gameBeside` tells that the board shows too: the view's Ok deals a new game beside it.
    virtual void screenChanged(Screen screen, bool gameBeside) = 0;
    // The high-score view opens, with the table as it is now, or closes.
    virtual void viewChanged(bool shown) = 0;
};

// What the session takes from the system.
struct SessionServices {
    RandomSource& random;
    MessageBox& messages;
    PictureLoader& pictures;
    Registry& registry;
    SoundService& sound;
    // The folder to which the sound literals are appended.
    QString mediaFolder;
    // The full path of the scores file.
    QString scoresFile;
    // Ends the program at once, writing nothing.
    std::function<void()> endProgram;
    // The scores file that the start-up reads, never writes, while the scores file is missing.
    QString startingScoresFile = {};
};

// Takes the player's commands and reports what follows. The session decides which window a
// command leads to, and keeps the rule that the player is never left without one.
class GameSession : private GameListener {
public:
    explicit GameSession(const SessionServices& services, TileSets sets = TileSets::builtIn());

    void setListener(SessionListener* listener) { listener_ = listener; }

    // The start-up: the stored tile choice, the sound files' check, the first Easy deal and
    // the score table.
    void start();
    // The sound service prepares the cues once the game is first on screen, and again with
    // every deal after that; asking again changes nothing.
    void prepareSounds();
    bool soundsPrepared() const { return soundsPrepared_; }

    // Shows the game as it is.
    void showGame();
    // Deals at the current level and shows the game.
    void newGame();
    // Switches to the other level and deals.
    void switchLevel();
    void move(const Move& move);
    // The lost window's "continue": asks whether to go on with the same board.
    void offerToContinue();
    // Goes on with the lost board, the score hidden and no longer counting.
    void continueLostGame();
    // The name entry's Ok: the record goes into the table and the view shows it.
    void enterName(const QString& name);
    // Opens the view beside the game, or in its place.
    void openView(bool hideGame);
    // The view's Ok: a new deal, the game back on screen.
    void viewOk();
    // The view's close box: a hidden game comes back unless a result window still shows.
    void viewClosed();
    // Asks the quit question with the current screen hidden; ends the program on Yes and
    // brings the screen back on No.
    void quit();

    Screen screen() const { return screen_; }
    // Whether the board is on screen: its own screen, or beside a result window.
    bool gameShown() const { return screen_ == Screen::Game || gameBeside_; }
    // The game that the result windows speak of.
    const EndedGame& endedGame() const { return ended_; }
    bool viewShown() const { return viewShown_; }

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    const ScoreTable& scores() const { return scores_; }
    SoundCues& cues() { return cues_; }
    const SoundCues& cues() const { return cues_; }
    TileOptions& tiles() { return tiles_; }
    const TileOptions& tiles() const { return tiles_; }
    // The pictures that a board's cells show: those current at its last deal.
    const TilePictures& dealtPictures(Level level) const {
        return dealt_[level == Level::Easy ? 0 : 1];
    }

    // The level as high-score records and the lost message name it: "(easy)" or "(hard)".
    QString gamelevel() const;

private:
    // A game's end as the routing takes it.
    struct Result {
        EndedGame game;
        bool won = false;
        bool scoreCounts = false;
    };

    void deal();
    // Shows the window of a result, or keeps it waiting while the name entry waits.
    void finish(const Result& result);
    void show(const Result& result);
    void setScreen(Screen screen, bool gameBeside = false);
    // The result of the game on the board, which has just ended.
    Result endGame(bool won) const;
    void setView(bool shown);

    // GameListener
    void requestMoveCue() override;
    void gamewin() override;
    void gameover() override;
    void cellsChanged(Level board, const QList<int>& cells) override;
    void countersChanged() override;

    SessionServices services_;
    SessionListener* listener_ = nullptr;
    Game game_;
    ScoreTable scores_;
    SoundCues cues_;
    TileOptions tiles_;
    std::array<TilePictures, 2> dealt_;
    Screen screen_ = Screen::None;
    bool gameBeside_ = false;
    EndedGame ended_;
    // Results of games that ended beside a waiting name entry, in turn.
    QList<Result> waiting_;
    bool viewShown_ = false;
    bool soundsPrepared_ = false;
};
