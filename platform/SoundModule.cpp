// The sound module's entry: the Qt Multimedia sound service, for a program that loads it late.
#include "platform/SoundModule.h"

#include "platform/QtSoundService.h"

extern "C" Q_DECL_EXPORT SoundService* vambyCreateSoundService() {
    return new QtSoundService;
}
