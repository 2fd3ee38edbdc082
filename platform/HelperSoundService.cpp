// The sound service on a helper process, spoken to through a socket that never blocks.
#include "platform/HelperSoundService.h"

#include "platform/ProgramFolder.h"
#include "platform/soundhelper/CueRequest.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

extern char** environ;

namespace {

constexpr qint64 kMinuteNs = 60LL * 1000 * 1000 * 1000;
// A killed helper is looked for again after this, then ever less often.
constexpr int kFirstReapMs = 20;
constexpr int kLongestReapMs = 30000;

// The helper's end of the socket is its standard input; its output goes nowhere, since the
// game's sound fails silently. It leads a process group of its own, so that whatever it
// starts ends with it.
pid_t spawnHelper(const QByteArray& program, int helperEnd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, helperEnd, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    QByteArray game = QByteArray::number(static_cast<qlonglong>(::getpid()));
    std::array<char*, 3> argv{const_cast<char*>(program.constData()), game.data(), nullptr};
    pid_t id = 0;
    const int failed =
        posix_spawn(&id, program.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? id : 0;
}

// The helper and all it started; the group's id cannot be taken by another process before the
// helper is reaped.
void killHelper(pid_t helper) {
    ::kill(-helper, SIGKILL);
}

}  // namespace

HelperSoundService::HelperSoundService(QStringList helperPaths)
    : helperPaths_(std::move(helperPaths)) {
    reaping_.setSingleShot(true);
    QObject::connect(&reaping_, &QTimer::timeout, [this] { reapEnded(); });
}

HelperSoundService::~HelperSoundService() {
    ended_.reset();
    reaping_.stop();
    if (socket_ >= 0) {
        ::close(socket_);
    }
    // Killed rather than asked: a helper stuck in the sound server would not answer. The
    // system reaps it once the game has ended.
    if (helper_ > 0) {
        killHelper(helper_);
        ending_.push_back(helper_);
    }
    for (const pid_t id : ending_) {
        ::waitpid(id, nullptr, WNOHANG);
    }
}

bool HelperSoundService::start() {
    reapEnded();
    QByteArray program;
    for (const QString& path : helperPaths_) {
        const QFileInfo file(path);
        if (file.isFile() && file.isExecutable()) {
            program = nativePath(file.absoluteFilePath());
            break;
        }
    }
    if (program.isEmpty()) {
        return false;
    }
    std::array<int, 2> ends{};
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        return false;
    }
    const pid_t id = spawnHelper(program, ends[1]);
    ::close(ends[1]);
    if (id <= 0) {
        ::close(ends[0]);
        return false;
    }
    socket_ = ends[0];
    helper_ = id;
    // The helper never writes: the socket becomes readable only when it has ended.
    ended_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
    // The notifier may not be deleted from its own signal: the rest waits for the next turn
    // of the event loop, and is forgotten should the service end first.
    QObject::connect(ended_.get(), &QSocketNotifier::activated, &context_, [this] {
        ended_->setEnabled(false);
        QMetaObject::invokeMethod(
            &context_, [this] { helperEnded(); }, Qt::QueuedConnection);
    });
    for (const QString& path : std::as_const(prepared_)) {
        send(CueRequestKind::Prepare, path);
    }
    return true;
}

void HelperSoundService::helperEnded() {
    ended_.reset();
    ::close(socket_);
    socket_ = -1;
    killHelper(helper_);
    ending_.push_back(helper_);
    helper_ = 0;
    reapEnded();

    const qint64 now = monotonicNs();
    while (!restarts_.empty() && now - restarts_.front() >= kMinuteNs) {
        restarts_.pop_front();
    }
    if (restarts_.size() >= kRestartsPerMinute) {
        gaveUp_ = true;
        return;
    }
    restarts_.push_back(now);
    start();
}

void HelperSoundService::reapEnded() {
    std::erase_if(ending_, [](pid_t id) {
        const pid_t reaped = ::waitpid(id, nullptr, WNOHANG);
        return reaped == id || (reaped < 0 && errno == ECHILD);
    });
    // A helper closes its socket a moment before it can be reaped; it is looked at again
    // shortly, since it leaves no other sign, and ever less often should it be stuck in the
    // system.
    if (ending_.empty()) {
        reapWaitMs_ = 0;
    } else if (!reaping_.isActive()) {
        reapWaitMs_ = reapWaitMs_ == 0 ? kFirstReapMs : std::min(2 * reapWaitMs_, kLongestReapMs);
        reaping_.start(reapWaitMs_);
    }
}

void HelperSoundService::prepare(const QStringList& paths) {
    for (const QString& path : paths) {
        if (!prepared_.contains(path)) {
            prepared_.append(path);
        }
    }
    // A new game is a new chance for a helper that kept dying.
    gaveUp_ = false;
    restarts_.clear();
    if (helper_ == 0) {
        start();
        return;
    }
    for (const QString& path : paths) {
        send(CueRequestKind::Prepare, path);
    }
}

void HelperSoundService::play(const QString& path) {
    if (helper_ == 0 && !gaveUp_ && !start()) {
        gaveUp_ = true;
    }
    if (helper_ == 0) {
        return;
    }
    send(CueRequestKind::Play, path);
}

void HelperSoundService::send(CueRequestKind kind, const QString& path) {
    // The helper does not share the game's descriptors: it has the names themselves.
    const QByteArray name = nativePath(path);
    std::array<char, kMaxCueRequest> datagram{};
    const std::size_t length = encodeCueRequest(
        CueRequest{kind, monotonicNs(),
                   std::string_view(name.constData(), static_cast<std::size_t>(name.size()))},
        datagram.data());
    if (length == 0) {
        return;
    }
    // Never waits: a helper that does not keep up misses this cue.
    ::send(socket_, datagram.data(), length, MSG_DONTWAIT | MSG_NOSIGNAL);
}
