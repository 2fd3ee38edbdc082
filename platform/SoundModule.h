// The sound module's file name and entry, shared by the module and the program that loads it.
#pragma once

#include <QLatin1StringView>

class SoundService;

// The entry a sound module exports: a new sound service, which the caller owns.
using CreateSoundService = SoundService* (*)();
inline constexpr char kCreateSoundService[] = "vambyCreateSoundService";

// The module's file in the program's folder, or in the installed library folder.
inline constexpr QLatin1StringView kSoundModuleFile("vamby-zirud-sound.so");
