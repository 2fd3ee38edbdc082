// Read-only folders by a bind mount in a private mount namespace, or by permissions.
#include "ReadOnlyFolder.h"

#include <QFile>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

enum class Method { None, BindMount, Permissions };

Method chosen = Method::None;

bool enterPrivateMountNamespace() {
    // Private propagation keeps the test's mounts from reaching the namespace it came from.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool becomeUnprivileged() {
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

}  // namespace

void ReadOnlyFolder::prepareProcess() {
    // NOLINTNEXTLINE(bugprone-branch-clone): two ways to the same method, tried in turn
    if (::geteuid() != 0) {
        chosen = Method::Permissions;
    } else if (enterPrivateMountNamespace()) {
        chosen = Method::BindMount;
    } else if (becomeUnprivileged()) {
        chosen = Method::Permissions;
    }
}

QString ReadOnlyFolder::method() {
    switch (chosen) {
        case Method::BindMount:
            return QStringLiteral("a read-only bind mount");
        case Method::Permissions:
            return QStringLiteral("permissions");
        case Method::None:
            break;
    }
    return QStringLiteral("nothing: running as root, without the right to mount or to change user");
}

ReadOnlyFolder::ReadOnlyFolder(QString path) : path_(std::move(path)) {
    const QByteArray native = QFile::encodeName(path_);
    if (chosen == Method::BindMount) {
        mounted_ = ::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (mounted_) {
            ::mount(nullptr, native.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                    nullptr);
        }
    } else if (chosen == Method::Permissions) {
        chmodded_ = ::chmod(native.constData(), 0555) == 0;
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    const QByteArray native = QFile::encodeName(path_);
    if (mounted_) {
        ::umount2(native.constData(), MNT_DETACH);
    }
    if (chmodded_) {
        ::chmod(native.constData(), 0755);
    }
}

bool ReadOnlyFolder::isReadOnly() const {
    const QByteArray probe = QFile::encodeName(path_ + QStringLiteral("/probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        return true;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return false;
}
