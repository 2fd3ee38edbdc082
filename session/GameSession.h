// The game session beneath the windows: one game with its score table, cues and tile choice.
#pragma once

#include "board/Game.h"
#include "scores/ScoreTable.h"
#include "session/SoundCues.h"
#include "settings/TileCommands.h"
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
    // The level tag as the game ended: "(easy)" or "(hard)".
    QString gamelevel;
    int moveCount = 0;
    QString scoreText;

    QString movesText() const { return QString::number(moveCount); }
    bool operator==(const EndedGame&) const = default;
};

// A game's end as the screens take it.
struct GameResult {
    EndedGame game;
    bool won = false;
    bool scoreCounts = false;
    bool operator==(const GameResult&) const = default;
};

// Everything that the session shows, in one value; nextScreen alone changes it.
struct SessionScreen {
    Screen screen = Screen::None;
    // With a result window: the board shows too, and the view's Ok deals a new game beside it.
    bool gameBeside = false;
    // The high-score view, beside whatever else shows.
    bool viewShown = false;
    // The game that the result windows speak of.
    EndedGame ended;
    // Results of games that ended beside a waiting name entry, in turn.
    QList<GameResult> waiting;
    // What the quit question hides, to come back on No.
    Screen beforeQuit = Screen::None;
    bool beforeQuitBeside = false;

    // Whether the board is on screen: its own screen, or beside a result window.
    bool gameShown() const { return screen == Screen::Game || gameBeside; }
    bool operator==(const SessionScreen&) const = default;
};

// What moves the session from one screen to another.
enum class ScreenEvent {
    // The game as it is: at the start, and going on with a lost board.
    ShowGame,
    // A new deal at the current level, or at the other.
    NewGame,
    // The board has been solved or lost (the result goes with it).
    GameEnded,
    // The lost window's "continue", which asks whether to go on.
    OfferToContinue,
    // The name entry's Ok.
    NameEntered,
    // The view opens beside the game, or in its place.
    OpenView,
    OpenViewInstead,
    // The view's Ok, and its close box.
    ViewOk,
    ViewClosed,
    // The quit question, and its No.
    QuitAsked,
    QuitRefused,
};

// An event's move: the screens after it, whether it deals a new game first, and which parts
// the frontend is told of (in this order: the view, the deal, the screen; the view last when
// it opens in the game's place).
struct ScreenMove {
    SessionScreen to;
    bool deals = false;
    bool tellsView = false;
    bool tellsScreen = false;
    bool viewLast = false;
};

// The window that a result leads to, judged when it shows: the lost window, or by the score
// table as it stands then, a win window or the name entry.
using ResultRoute = std::function<Screen(const GameResult&)>;

// Every move between the session's screens. GameEnded takes its result; route judges a
// result's window as it comes to show.
ScreenMove nextScreen(const SessionScreen& from, ScreenEvent event, const ResultRoute& route,
                      const GameResult& result = {});

// What the session tells its frontend; the frontend shows it and nothing else.
class SessionListener {
public:
    virtual ~SessionListener() = default;
    // A deal or a move changed the game: `cells` of `board` now show other tiles, and the
    // counters may read otherwise (also told with no cells when the score stops counting).
    // Told once per command, before any window that the command leads to.
    virtual void gameChanged(Level board, const QList<int>& cells) = 0;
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
class GameSession : public TileCommands {
public:
    explicit GameSession(const SessionServices& services, TileSets sets = TileSets::builtIn());

    void setListener(SessionListener* listener) { listener_ = listener; }

    // The start-up as far as the first drawing needs it: the stored tile choice, the sound
    // files' check and the first Easy deal.
    void start();
    // Once the game's window is first shown, the rest of the start-up: the sound service
    // prepares the cues (again with every deal after that), and the score table is loaded,
    // with what a killed save left taken up and the file written back. Asking again changes
    // nothing; whatever needs the table finishes the start-up first.
    void prepareSounds();
    bool soundsPrepared() const { return soundsPrepared_; }

    // Shows the game as it is.
    void showGame();
    // Deals at the current level and shows the game.
    void newGame();
    // Switches to the other level and deals.
    void switchLevel();
    // An arrow's move: the board applies it, the move cue and then the win or lost cue play,
    // the frontend is told once, and a solved or lost game leads to its window.
    void move(const Move& move);
    // A click on the mute box, which has taken its new value; the mute item (also Ctrl+M).
    void muteBoxClicked(bool checkedNow);
    void muteItemChosen();
    // The options dialog's commands on the tile choice, which the next deal takes.
    void clickTileOption(int option) override;
    void chooseUserTile(int n, FileDialog& fileDialog) override;
    void typeUserTilePath(int n, const QString& path) override;
    void storeTileChoice() override;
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

    const SessionScreen& shown() const { return shown_; }
    Screen screen() const { return shown_.screen; }
    bool gameShown() const { return shown_.gameShown(); }
    // The game that the result windows speak of.
    const EndedGame& endedGame() const { return shown_.ended; }
    bool viewShown() const { return shown_.viewShown; }

    const Game& game() const { return game_; }
    // The move and score counters as the player sees them.
    QString movesText() const { return QString::number(game_.moveCount()); }
    QString scoreText() const { return QString::number(game_.score()); }
    // Complete once the start-up has finished; see prepareSounds.
    const ScoreTable& scores() const { return scores_; }
    const SoundCues& cues() const { return cues_; }
    const TileOptions& tiles() const { return tiles_; }
    // The pictures that a board's cells show: those current at its last deal.
    const TilePictures& dealtPictures(Level level) const {
        return dealt_[level == Level::Easy ? 0 : 1];
    }

    // The current level as high-score records name it: "(easy)" or "(hard)".
    QString gamelevel() const;

private:
    void loadScores();
    void deal();
    // Applies an event's move and tells the frontend.
    void go(ScreenEvent event, const GameResult& result = {});
    // The window that a result leads to, by the table as it is now.
    Screen route(const GameResult& result);
    // The result of the game on the board, which has just ended.
    GameResult endGame(bool won) const;
    void tellGameChanged(Level board, const QList<int>& cells);
    // The move cue, then the completion test's verdict: a solved board goes to gamewin.
    void CheckField(const MoveOutcome& outcome);
    // The win cue first, then the window that the win leads to.
    void gamewin();
    // The lost cue first, then the lost window.
    void gameover();

    SessionServices services_;
    SessionListener* listener_ = nullptr;
    Game game_;
    ScoreTable scores_;
    SoundCues cues_;
    TileOptions tiles_;
    TileChoice tileChoice_;
    std::array<TilePictures, 2> dealt_;
    SessionScreen shown_;
    bool soundsPrepared_ = false;
    bool scoresLoaded_ = false;
};
