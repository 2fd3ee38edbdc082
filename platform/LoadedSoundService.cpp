// The sound service loaded from its module on a thread of its own.
#include "platform/LoadedSoundService.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QTimer>

LoadedSoundService::LoadedSoundService(QStringList modulePaths)
    : modulePaths_(std::move(modulePaths)) {}

LoadedSoundService::~LoadedSoundService() {
    // The loading thread ends before the service does; the module stays loaded to the end.
    if (loading_.valid()) {
        loading_.wait();
    }
}

void LoadedSoundService::startLoading() {
    if (loading_.valid() || taken_) {
        return;
    }
    loading_ = std::async(std::launch::async, [paths = modulePaths_, this]() -> CreateSoundService {
        CreateSoundService entry = nullptr;
        for (const QString& path : paths) {
            if (QFileInfo(path).isFile()) {
                QLibrary module(path);
                entry = reinterpret_cast<CreateSoundService>(module.resolve(kCreateSoundService));
                break;
            }
        }
        QMetaObject::invokeMethod(
            &context_, [this] { takeLoaded(); }, Qt::QueuedConnection);
        return entry;
    });
}

void LoadedSoundService::takeLoaded() {
    if (taken_) {
        return;
    }
    startLoading();
    taken_ = true;
    const CreateSoundService entry = loading_.get();
    if (entry != nullptr) {
        service_.reset(entry());
        if (!prepared_.isEmpty()) {
            service_->prepare(prepared_);
        }
    }
}

void LoadedSoundService::prepare(const QStringList& paths) {
    if (service_) {
        service_->prepare(paths);
        return;
    }
    prepared_ += paths;
    if (!loadScheduled_) {
        loadScheduled_ = true;
        // The window is first drawn within some tens of milliseconds of the first prepare;
        // mapping twenty libraries beside that drawing would compete with it for the
        // processor and the address space, so the load waits a moment.
        QTimer::singleShot(kLoadDelay, &context_, [this] { startLoading(); });
    }
}

void LoadedSoundService::play(const QString& path) {
    takeLoaded();
    if (service_) {
        service_->play(path);
    }
}
