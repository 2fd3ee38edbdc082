// The sound service loaded from its module on a thread of its own.
#include "platform/LoadedSoundService.h"

#include "platform/SoundModule.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>

LoadedSoundService::LoadedSoundService(QStringList modulePaths)
    : modulePaths_(std::move(modulePaths)) {}

LoadedSoundService::~LoadedSoundService() {
    // The loading thread ends before the service does; the module itself stays loaded, as
    // code of it may still run in the sound thread's last moments.
    if (loading_.valid()) {
        loading_.wait();
    }
}

void LoadedSoundService::startLoading() {
    if (loading_.valid() || taken_) {
        return;
    }
    loading_ = std::async(std::launch::async, [paths = modulePaths_, this]() -> Entry {
        Entry entry = nullptr;
        for (const QString& path : paths) {
            if (QFileInfo(path).isFile()) {
                QLibrary module(path);
                entry = reinterpret_cast<Entry>(module.resolve(kCreateSoundService));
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
    const Entry entry = loading_.get();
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
    startLoading();
}

void LoadedSoundService::play(const QString& path) {
    takeLoaded();
    if (service_) {
        service_->play(path);
    }
}
