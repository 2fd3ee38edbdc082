// The sound service loaded from its module once the main window is up.
#pragma once

#include "platform/SoundModule.h"
#include "platform/SoundService.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <future>
#include <memory>

// Qt Multimedia and the sound server's client libraries are some twenty libraries; linked
// into the program they are loaded before its window can show. This service loads them from
// the sound module instead: shortly after the first prepare a thread of its own loads it, and
// the module's service takes the requests from then on. A cue requested before the load has
// ended waits for it. A module that is missing or does not load leaves the game silent, as a
// missing sound file does.
class LoadedSoundService final : public SoundService {
public:
    // The first of these files that exists is the module.
    explicit LoadedSoundService(QStringList modulePaths);
    ~LoadedSoundService() override;

    LoadedSoundService(const LoadedSoundService&) = delete;
    LoadedSoundService& operator=(const LoadedSoundService&) = delete;

    // How long after the first prepare the load starts.
    static constexpr std::chrono::milliseconds kLoadDelay{200};

    void prepare(const QStringList& paths) override;
    void play(const QString& path) override;

    // The module's service once it is made; null before, or when there is none.
    SoundService* loaded() const { return service_.get(); }

private:
    void startLoading();
    // Makes the module's service from the finished load, once; waits for the load if need be.
    void takeLoaded();

    QStringList modulePaths_;
    std::future<CreateSoundService> loading_;
    bool loadScheduled_ = false;
    bool taken_ = false;
    std::unique_ptr<SoundService> service_;
    QStringList prepared_;
    // Brings the end of the load back to the thread that owns the service.
    QObject context_;
};
