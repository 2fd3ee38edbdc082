// A main window on scripted services, and ways to bring its game to a given state.
#pragma once

#include "board/Game.h"
#include "mainwindow/ArrowButton.h"
#include "mainwindow/frmMain.h"
#include "platform/ImagePictureLoader.h"
#include "settings/Registry.h"

#include "common/Boards.h"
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

struct GameFixture {
    QTemporaryDir folder;
    ScriptedRandom random{{}, 9};
    WatchingMessageBox messages;
    ScriptedFileDialog files;
    ImagePictureLoader pictures;
    Registry registry{folder.filePath("settings"), messages};
    RecordingSound sound;
    int ended = 0;
    frmMain window{SessionServices{random, messages, pictures, registry, sound, folder.path(),
                                   folder.filePath("scores.dat"), [this] { ++ended; }},
                   files};

    // What runs before the start-up, such as storing settings.
    explicit GameFixture(const std::function<void(GameFixture&)>& beforeStartUp = {}) {
        // The start-up finds all three cues; the recording service plays none of them.
        QDir(folder.path()).mkdir(QStringLiteral("Media"));
        for (const char* cue : {"move", "win", "lost"}) {
            QFile file(folder.filePath(QStringLiteral("Media/%1.wav").arg(QLatin1String(cue))));
            file.open(QIODevice::WriteOnly);
        }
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

    // Makes moves that leave the board unsolved: a left and a right on row 1, in turn, on a
    // board that neither solves.
    void playUnsolvedMoves(int n) {
        arrangeUnsolved(window.game().board(window.game().level()));
        for (int i = 0; i < n; ++i) {
            window.game().move(
                {window.game().level(), i % 2 == 0 ? Direction::Left : Direction::Right, 1});
        }
    }

    // Arranges the current board so that a click on the right arrow of row 1 solves it, and
    // clicks it.
    void playWinningMove() {
        const Level level = window.game().level();
        arrangeOneRightMoveFromSolved(window.game().board(level));
        const QString arrow =
            level == Level::Easy ? QStringLiteral("btnRight_1") : QStringLiteral("btnRight1_1");
        QTest::mouseClick(find<ArrowButton>(arrow), Qt::LeftButton);
    }
};
