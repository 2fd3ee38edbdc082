// A main window on scripted services, and ways to bring its game to a given state.
#pragma once

#include "board/Game.h"
#include "mainwindow/ArrowButton.h"
#include "mainwindow/frmMain.h"

#include "common/GamePlayer.h"
#include "common/ScriptedServices.h"
#include "common/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// A message box that also notes whether the watched window was on screen while it asked.
class WatchingMessageBox : public ScriptedMessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override {
        windowVisible.append(watched && watched->isVisible());
        return ScriptedMessageBox::ask(request);
    }

    QWidget* watched = nullptr;
    QList<bool> windowVisible;
};

struct GameFixture : ScriptedServices<WatchingMessageBox> {
    ScriptedFileDialog files;
    frmMain window{services(), files};
    // Deals through the New Game item and moves through the arrows.
    GamePlayer player{random, [this]() -> const Game& { return window.game(); },
                      [this] { action(QStringLiteral("new_menu"))->trigger(); },
                      [this](const Move& move) { clickArrow(move); }};

    // What runs before the start-up, such as storing settings.
    explicit GameFixture(const std::function<void(GameFixture&)>& beforeStartUp = {}) {
        writeCueFiles(folder.path());
        if (beforeStartUp) {
            beforeStartUp(*this);
        }
        messages.watched = &window;
        window.Load();
        window.showGame();
    }

    template <typename T>
    T* find(const QString& name) {
        return window.findChild<T*>(name);
    }
    QAction* action(const QString& name) { return find<QAction>(name); }
    QString text(const QString& label) { return find<QLabel>(label)->text(); }

    ArrowButton* arrow(const Move& move) {
        for (ArrowButton* each : window.findChildren<ArrowButton*>()) {
            if (each->move() == move) {
                return each;
            }
        }
        qFatal("no arrow makes that move");
    }
    // With the mouse while the board shows; the arrow's own click while it is hidden.
    void clickArrow(const Move& move) {
        ArrowButton* button = arrow(move);
        if (button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->click();
        }
    }

    void dealKinds(const QString& kinds) { player.dealKinds(kinds); }
    void playUnsolvedMoves(int n) { player.playUnsolvedMoves(n); }
    void playWinningMove() { player.playWinningMove(); }
};
