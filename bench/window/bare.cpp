// The floor for any Qt program here: a main window of the game's size with a menu bar.
//
// Built with BARE_WITH_TEXTS, the window also shows the texts of the game's main window, in
// the faces and at the sizes that the game's fonts come to on Debian, as plain Qt widgets at
// the game's places: the floor for any Qt program that draws those texts.
//
// Built with BARE_WITH_SOUND, it takes three WAV files and loads them into sound effects on a
// thread of their own after the first show, as the game does, so that the floor includes
// what Qt Multimedia costs.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#ifdef BARE_WITH_TEXTS
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#endif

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

#ifdef BARE_WITH_TEXTS
QFont face(const QString& family, qreal points) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

// The command buttons, the level, the mute box and the two counters; the places of the panel
// and the counters take in the two-pixel frames that hold them in the game.
void addTexts(QWidget* client) {
    const QFont buttons = face(QStringLiteral("Liberation Sans"), 8.25);
    auto* panel = new QWidget(client);
    panel->setGeometry(twipsRect(4230, 810, 1455, 2775));
    const QStringList captions = {QStringLiteral("New Game"), QStringLiteral("View Hi-Scores"),
                                  QStringLiteral("Options"), QStringLiteral("Quit")};
    for (int k = 0; k < captions.size(); ++k) {
        auto* button = new QPushButton(captions[k], panel);
        button->setGeometry(twipsRect(60, 60 + 480 * k, 1335, 435));
        button->setFont(buttons);
    }
    auto* level = new QLabel(QStringLiteral("Easy"), panel);
    level->setGeometry(twipsRect(60, 1980, 1335, 375));
    level->setAlignment(Qt::AlignCenter);
    level->setFrameStyle(QFrame::Box | QFrame::Plain);
    level->setAutoFillBackground(true);
    QPalette grey = level->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    level->setPalette(grey);
    level->setFont(face(QStringLiteral("Comic Neue"), 12));
    auto* mute = new QCheckBox(QStringLiteral("Mute?"), panel);
    mute->setGeometry(twipsRect(300, 2460, 1095, 255));
    mute->setFont(buttons);

    const QFont counters = face(QStringLiteral("Liberation Sans"), 18);
    auto* moves = new QLabel(QStringLiteral("0"), client);
    moves->setGeometry(twipsRect(1710, 4350, 1095, 435));
    auto* score = new QLabel(QStringLiteral("1000"), client);
    score->setGeometry(twipsRect(4410, 4350, 1275, 435));
    for (QLabel* counter : {moves, score}) {
        counter->setAlignment(Qt::AlignCenter);
        counter->setFont(counters);
    }
}
#endif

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
#ifdef BARE_WITH_TEXTS
    addTexts(client);
#endif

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
