// The sound service that plays the game's cues.
#pragma once

#include <QString>
#include <QStringList>

class SoundService {
public:
    virtual ~SoundService() = default;
    // Starts the WAV file at path and returns at once; a cue still playing stops. A missing
    // or unplayable file is silent.
    virtual void play(const QString& path) = 0;
    // The cues of the coming game, told once the main window is up and again for each new
    // game: read ahead of their first request, so that it is not late; optional.
    virtual void prepare(const QStringList& /*paths*/) {}
};
