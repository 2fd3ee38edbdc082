// A sound module that plays nothing and records every request it gets, for the loader's tests.
#include "platform/SoundService.h"

#include <QStringList>

namespace {

QStringList& requests() {
    static QStringList list;
    return list;
}

class RecordingService : public SoundService {
public:
    ~RecordingService() override { requests().append(QStringLiteral("ended")); }
    void play(const QString& path) override { requests().append(QStringLiteral("play ") + path); }
    void prepare(const QStringList& paths) override {
        requests().append(QStringLiteral("prepare ") + paths.join(u','));
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT SoundService* vambyCreateSoundService() {
    requests().append(QStringLiteral("made"));
    return new RecordingService;
}

extern "C" Q_DECL_EXPORT QStringList* fakeSoundRequests() {
    return &requests();
}
