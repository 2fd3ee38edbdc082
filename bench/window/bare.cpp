// The floor for any Qt program here: a main window of the game's size with a menu bar.
//
// Built with BARE_WITH_SOUND, it takes three WAV files and loads them into sound effects on a
// thread of their own after the first show, as the game does, so that the floor includes
// what Qt Multimedia costs.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#ifdef BARE_WITH_SOUND
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>
#endif

namespace {

// The game's client area: 5760 x 4785 twips at 15 twips a pixel.
constexpr QSize kClientSize(384, 319);

#ifdef BARE_WITH_SOUND
class SoundThread {
public:
    explicit SoundThread(const QStringList& files) {
        thread_.setObjectName(QStringLiteral("sound"));
        thread_.start();
        owner_.moveToThread(&thread_);
        QMetaObject::invokeMethod(&owner_, [this, files] {
            for (const QString& file : files) {
                auto effect = std::make_unique<QSoundEffect>();
                effect->setSource(QUrl::fromLocalFile(file));
                effects_.push_back(std::move(effect));
            }
        });
    }

    ~SoundThread() {
        QMetaObject::invokeMethod(
            &owner_, [this] { effects_.clear(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

private:
    QThread thread_;
    QObject owner_;
    std::vector<std::unique_ptr<QSoundEffect>> effects_;
};
#endif

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    auto* client = new QWidget(&window);
    client->setFixedSize(kClientSize);
    window.setCentralWidget(client);

    QMenu* game = window.menuBar()->addMenu(QStringLiteral("Game"));
    QMenu* level = game->addMenu(QStringLiteral("Level"));
    level->addAction(QStringLiteral("Easy"))->setCheckable(true);
    level->addAction(QStringLiteral("Hard"))->setCheckable(true);
    game->addAction(QStringLiteral("New Game"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    game->addAction(QStringLiteral("Quit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* settings = window.menuBar()->addMenu(QStringLiteral("Settings"));
    settings->addAction(QStringLiteral("Options"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    window.setFixedSize(kClientSize.width(),
                        kClientSize.height() + window.menuBar()->sizeHint().height());
    window.show();

#ifdef BARE_WITH_SOUND
    std::unique_ptr<SoundThread> effects;
    // After the first show: the window never waits for the sound.
    QTimer::singleShot(0, &app, [&] {
        effects = std::make_unique<SoundThread>(QApplication::arguments().mid(1));
    });
    const int code = app.exec();
    effects.reset();
    return code;
#else
    return app.exec();
#endif
}
