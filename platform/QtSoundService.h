// The sound service on Qt Multimedia: cues played by QSoundEffect on a thread of their own.
#pragma once

#include "platform/SoundService.h"

#include <QString>
#include <QStringList>
#include <QThread>

class SoundWorker;

// Each request is posted to the sound thread and returns at once; there a new cue stops the
// one that plays. Files are read once, when prepared or first requested. Qt Multimedia's
// messages (from the sound thread and from libpulse's event thread) are kept off the
// terminal, so a missing or unplayable file, a machine without a sound server or a server
// that goes away stays quiet in every sense.
//
// The effects must die before the application object: the owner destroys the service before
// it, and the destructor joins the thread.
class QtSoundService final : public SoundService {
public:
    QtSoundService();
    ~QtSoundService() override;

    QtSoundService(const QtSoundService&) = delete;
    QtSoundService& operator=(const QtSoundService&) = delete;

    // Reads and decodes these files ahead of their first request, so the first cue does not
    // wait for them. Call it once the main window has been shown: effects made earlier slow
    // the start-up.
    void prepare(const QStringList& paths) override;

    void play(const QString& path) override;

private:
    // On the heap: a sound thread stuck in the sound system is left behind at the end.
    QThread* thread_;
    SoundWorker* worker_;
};

// True when path holds a WAV file that QSoundEffect reads to its end: RIFF, PCM of 8 or 16
// bits, every chunk up to a non-empty data chunk whole in the file. Qt's loader waits for
// ever on a file cut short, and then blocks the release of every other effect, so such a file
// never reaches it.
bool isPlayableWav(const QString& path);
