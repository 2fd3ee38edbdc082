// The sound service that plays the cues in a helper process of the game's own.
#pragma once

#include "platform/SoundService.h"
#include "platform/soundhelper/CueRequest.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

#include <deque>
#include <memory>
#include <vector>

class QSocketNotifier;

// The sound server and its client library live in the helper alone, so that nothing they do
// (a hang, an abort, a server that freezes or goes away) can end, hang or slow the game.
// Requests go to it as datagrams on a socket and never wait: when the helper does not keep
// up, a request that does not fit is dropped, and that cue is silent.
//
// A helper that dies is started again at once, up to kRestartsPerMinute times in any minute;
// beyond that the game stays silent until the next prepare, which the game session makes for
// each new deal. The helper leads a process group of its own: when it dies, and at the end,
// the whole group is killed, without waiting for anything.
class HelperSoundService final : public SoundService {
public:
    static constexpr int kRestartsPerMinute = 3;

    // The first of these files that is an executable is the helper; none means silence.
    explicit HelperSoundService(QStringList helperPaths);
    ~HelperSoundService() override;

    HelperSoundService(const HelperSoundService&) = delete;
    HelperSoundService& operator=(const HelperSoundService&) = delete;

    // Starts the helper if it does not run, and has it read these files ahead.
    void prepare(const QStringList& paths) override;
    void play(const QString& path) override;

    // The helper's process id; 0 while none runs.
    pid_t helperId() const { return helper_; }

private:
    bool start();
    void helperEnded();
    void send(CueRequestKind kind, const QString& path);
    void reapEnded();

    QStringList helperPaths_;
    QStringList prepared_;
    int socket_ = -1;
    pid_t helper_ = 0;
    std::unique_ptr<QSocketNotifier> ended_;
    // When each restart of the last minute was made (CLOCK_MONOTONIC, nanoseconds).
    std::deque<qint64> restarts_;
    bool gaveUp_ = false;
    // Helpers killed but not yet reaped.
    std::vector<pid_t> ending_;
    QTimer reaping_;
    int reapWaitMs_ = 0;
    // Owns what the event loop calls back later, so that nothing calls a service that ended.
    QObject context_;
};
