// The windows that follow a game's end, and the high-score view, routed by the session.
#pragma once

#include "session/GameSession.h"

#include <QObject>

#include <map>
#include <memory>

class ResultDialogBase;
class frmContinue;
class frmEnter;
class frmLost;
class frmView;
class frmWin;
class frmWinX;

// Shows the result window of the session's screen and hands each button's click to the
// session. Each window is created on its first use and then only hidden and shown.
class ResultRouter : public QObject {
    Q_OBJECT

public:
    explicit ResultRouter(GameSession& session, QObject* parent = nullptr);
    ~ResultRouter() override;

    // Shows the result window of a screen, hiding the one before; the game's own screen and
    // None hide them all.
    void showScreen(Screen screen);
    // Shows the view with the table's rows as they are now, or hides it.
    void showView(bool shown);
    // The table was read anew: a view already built shows its rows.
    void scoresChanged();

    frmWin& winDialog();
    frmWinX& winWithoutPointsDialog();
    frmLost& lostDialog();
    frmContinue& continueDialog();
    frmEnter& enterDialog();
    frmView& viewDialog();

private:
    // The result window of a screen that has one.
    ResultDialogBase& window(Screen screen);

    GameSession& session_;
    std::map<Screen, std::unique_ptr<ResultDialogBase>> windows_;
    std::unique_ptr<frmView> frmView_;
};
