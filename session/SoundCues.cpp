// The three sound cues, the mute switch and the start-up check of the sound files.
#include "session/SoundCues.h"

#include "platform/ProgramFolder.h"
#include "platform/SoundService.h"

#include <utility>

SoundCues::SoundCues(QString programFolder, SoundService& sound)
    : programFolder_(std::move(programFolder)), sound_(sound) {}

QString SoundCues::cueLiteral(Cue cue) {
    switch (cue) {
        case Cue::Move:
            return QStringLiteral("\\Media\\move.wav");
        case Cue::Win:
            return QStringLiteral("\\Media\\win.wav");
        case Cue::Lost:
            return QStringLiteral("\\Media\\lost.wav");
    }
    return {};
}

QString SoundCues::cuePath(Cue cue) const {
    return programPath(programFolder_, cueLiteral(cue));
}

QStringList SoundCues::cuePaths() const {
    return {cuePath(Cue::Move), cuePath(Cue::Win), cuePath(Cue::Lost)};
}

void SoundCues::checkSoundFiles() {
    if (!FileExists(cuePath(Cue::Move))) {
        boxChecked_ = false;
        boxEnabled_ = false;
        menuEnabled_ = false;
    }
    for (const Cue cue : {Cue::Win, Cue::Lost}) {
        if (!FileExists(cuePath(cue))) {
            boxChecked_ = false;
            boxEnabled_ = false;
        }
    }
}

void SoundCues::boxClicked(bool checkedNow) {
    boxChecked_ = checkedNow;
    menuChecked_ = checkedNow;
}

void SoundCues::menuChosen() {
    const bool mute = !menuChecked_;
    boxChecked_ = mute;
    menuChecked_ = mute;
}

void SoundCues::play(Cue cue) {
    if (boxChecked_) {
        return;
    }
    if (cue == Cue::Move) {
        movewav_ = cuePath(cue);
        sound_.play(movewav_);
        return;
    }
    sound_.play(cuePath(cue));
}
