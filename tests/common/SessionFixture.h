// A game session on scripted services, with what it tells its frontend recorded.
#pragma once

#include "session/GameSession.h"

#include "common/GamePlayer.h"
#include "common/ScriptedServices.h"

// Notes what the session tells, in order.
class RecordingFrontend : public SessionListener {
public:
    void gameChanged(Level board, const QList<int>& cells) override {
        changedBoards.append(board);
        changedCells.append(cells);
    }
    void levelChanged() override { ++levelChanges; }
    void screenChanged(Screen screen, bool gameBeside) override {
        screens.append(screen);
        besides.append(gameBeside);
    }
    void viewChanged(bool shown) override { views.append(shown); }

    QList<Screen> screens;
    QList<bool> besides;
    QList<bool> views;
    // One entry for each time the game changed.
    QList<Level> changedBoards;
    QList<QList<int>> changedCells;
    int levelChanges = 0;
};

struct SessionFixture : ScriptedServices<ScriptedMessageBox> {
    GameSession session{services()};
    RecordingFrontend frontend;
    GamePlayer player{random, [this]() -> const Game& { return session.game(); },
                      // What the frontend is told starts after an arranged deal.
                      [this] {
                          session.newGame();
                          frontend = RecordingFrontend();
                      },
                      [this](const Move& move) { session.move(move); }};

    SessionFixture() {
        writeCueFiles(folder.path());
        session.setListener(&frontend);
        session.start();
        session.showGame();
        frontend = RecordingFrontend();
    }

    void playUnsolvedMoves(int n) { player.playUnsolvedMoves(n); }
    void playWinningMove() { player.playWinningMove(); }
    void loseTheGame() { playUnsolvedMoves(500); }
};
