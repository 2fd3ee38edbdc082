// Every window of the game brought on screen the way a player meets it, with its texts filled.
#pragma once

#include "widgets/QtMessageBox.h"
#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"
#include "windows/settings/frmOptions.h"

#include "common/GameFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>

#include <memory>

// The windows by the names the rows of a table give them: the options' two pages, and the
// question and the message that the game asks in boxes of the system's.
inline QStringList gameWindowNames() {
    return {QStringLiteral("frmMain"),         QStringLiteral("frmOptions-tiles"),
            QStringLiteral("frmOptions-user"), QStringLiteral("frmWin"),
            QStringLiteral("frmWinX"),         QStringLiteral("frmLost"),
            QStringLiteral("frmContinue"),     QStringLiteral("frmEnter"),
            QStringLiteral("frmView"),         QStringLiteral("question"),
            QStringLiteral("message")};
}

// Plays the fixture's game until the named window shows and returns it; a message box is
// made in `box` from the request the game made, as the real box shows it.
inline QWidget* bringUpWindow(GameFixture& f, const QString& name,
                              std::unique_ptr<QMessageBox>& box) {
    auto messageBox = [&box](const MessageRequest& request) -> QWidget* {
        box = QtMessageBox::make(request);
        box->show();
        return box.get();
    };
    if (name == QLatin1String("frmMain")) {
        f.playUnsolvedMoves(4);
        return &f.window;
    }
    if (name == QLatin1String("question")) {
        f.messages.answers = {MessageAnswer::No};
        f.messages.asked.clear();
        f.action(QStringLiteral("quit1_menu"))->trigger();
        if (f.messages.asked.isEmpty()) {
            qFatal("Quit asked nothing");
        }
        return messageBox(f.messages.asked.last());
    }
    if (name.startsWith(QLatin1String("frmOptions"))) {
        frmOptions& options = f.window.optionsDialog();
        // The path boxes show a path each, so that their texts can be measured.
        for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
            QLineEdit* path = options.findChild<QLineEdit*>(QStringLiteral("txtT%1").arg(n));
            path->setText(QStringLiteral("/home/mira/Bilder/Kachel %1.bmp").arg(n));
        }
        options.show();
        options.findChild<QTabBar*>(QStringLiteral("TabStrip1"))
            ->setCurrentIndex(name.endsWith(QLatin1String("user")) ? 1 : 0);
        return &options;
    }
    if (name == QLatin1String("frmEnter") || name == QLatin1String("frmView") ||
        name == QLatin1String("message")) {
        f.playUnsolvedMoves(10);
        f.playWinningMove();
        frmEnter& enter = f.window.enterDialog();
        // The widest letters the box takes, up to its length.
        enter.Text1->setText(QStringLiteral("WWWWWWWWWW"));
        if (name == QLatin1String("frmEnter")) {
            return &enter;
        }
        if (name == QLatin1String("message")) {
            // A folder where the scores file should be: the save fails, and says so.
            const QString scores = f.folder.filePath(QStringLiteral("scores.dat"));
            QFile::remove(scores);
            QDir().mkdir(scores);
            f.messages.asked.clear();
        }
        enter.Command1->click();
        if (name == QLatin1String("message")) {
            if (f.messages.asked.isEmpty()) {
                qFatal("a failed save asked nothing");
            }
            return messageBox(f.messages.asked.last());
        }
        return &f.window.viewDialog();
    }
    if (name == QLatin1String("frmWin")) {
        f.playUnsolvedMoves(460);
        f.playWinningMove();
        return &f.window.winDialog();
    }
    f.playUnsolvedMoves(500);
    if (name == QLatin1String("frmLost")) {
        return &f.window.lostDialog();
    }
    f.window.lostDialog().Command2->click();
    if (name == QLatin1String("frmContinue")) {
        return &f.window.continueDialog();
    }
    if (name == QLatin1String("frmWinX")) {
        f.window.continueDialog().Command1->click();
        f.playWinningMove();
        return &f.window.winWithoutPointsDialog();
    }
    qFatal("no window is named %s", qPrintable(name));
}
