// The services a game session is handed, scripted for tests, in a folder of their own.
#pragma once

#include "platform/ImagePictureLoader.h"
#include "session/GameSession.h"
#include "settings/Registry.h"

#include "common/TestSupport.h"

#include <QTemporaryDir>

template <typename Messages>
struct ScriptedServices {
    QTemporaryDir folder;
    ScriptedRandom random{{}, 9};
    Messages messages;
    ImagePictureLoader pictures;
    Registry registry{folder.filePath("settings"), messages};
    RecordingSound sound;
    // How often the game asked to end the program.
    int ended = 0;

    // The scores and the sounds lie in the folder.
    SessionServices services() {
        return SessionServices{random,
                               messages,
                               pictures,
                               registry,
                               sound,
                               folder.path(),
                               folder.filePath("scores.dat"),
                               [this] { ++ended; }};
    }
};
