// The three sound cues and the mute switch, shown as a box and a menu item.
#pragma once

#include <QString>
#include <QStringList>

class SoundService;

enum class Cue { Move, Win, Lost };

// The state behind the mute box and the mute item, and the playing of the cues. The window
// reads the state after each call and shows it; only the box's value decides whether a cue
// plays.
class SoundCues {
public:
    SoundCues(QString programFolder, SoundService& sound);

    // The literal appended to the program folder: "\Media\move.wav" and so on.
    static QString cueLiteral(Cue cue);
    // The program folder followed by the cue's literal, in the platform's form.
    QString cuePath(Cue cue) const;
    // The three paths in the order move, win, lost, for a service that prepares them.
    QStringList cuePaths() const;

    // The start-up check: a missing move file disables the box and the item, a missing win or
    // lost file the box alone; each missing file also sets the box unchecked.
    void checkSoundFiles();

    // The mute box's value: true means muted.
    bool muted() const { return boxChecked_; }
    bool boxEnabled() const { return boxEnabled_; }
    bool menuEnabled() const { return menuEnabled_; }
    bool menuChecked() const { return menuChecked_; }

    // A click on the mute box, which has already taken its new value.
    void boxClicked(bool checkedNow);
    // The mute item (also Ctrl+M): turns both to the other state, even with the box
    // disabled.
    void menuChosen();

    // Requests the cue unless muted; the move cue is played from movewav, set anew first.
    // Whether the file exists is not looked at: a missing file is simply not heard.
    void play(Cue cue);

    // The path of the last move cue requested; empty until the first one.
    QString movewav() const { return movewav_; }

private:
    QString programFolder_;
    SoundService& sound_;
    QString movewav_;
    bool boxChecked_ = false;
    bool boxEnabled_ = true;
    bool menuChecked_ = false;
    bool menuEnabled_ = true;
};
