// Work done as a user for whom file permissions hold, also when the tests run as root.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged {

inline uid_t nobodyUid() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534;
}

inline gid_t nobodyGid() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_gid : 65534;
}

// Root reads and writes any file whatever its mode: a file made for the work belongs to the
// user who does it.
inline bool handOver(const QString& path) {
    return ::geteuid() != 0 ||
           ::chown(QFile::encodeName(path).constData(), nobodyUid(), nobodyGid()) == 0;
}

// Runs the work and returns what it gives. As root, the work runs in a child process that has
// become the user "nobody" first; nothing when that fails.
inline std::optional<QByteArray> run(const std::function<QByteArray()>& work) {
    if (::geteuid() != 0) {
        return work();
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGid()) != 0 ||
            ::setuid(nobodyUid()) != 0) {
            ::_exit(2);
        }
        const QByteArray result = work();
        qsizetype at = 0;
        while (at < result.size()) {
            const ssize_t written = ::write(pipeFds[1], result.constData() + at,
                                            static_cast<size_t>(result.size() - at));
            if (written <= 0) {
                ::_exit(3);
            }
            at += written;
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    if (child < 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }
    QByteArray result;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, count);
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return result;
}

}  // namespace unprivileged
