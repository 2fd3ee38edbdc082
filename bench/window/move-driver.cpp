// Clicks the game's arrows through its window and counts what each move costs and repaints.
//
//   move-driver [--moves N] [--level easy|hard] [--seed N] [--cost-only] [--then-idle]
//               [--verbose]
//
// Each move is a press and a release of the left button on an arrow, sent to the main
// window's native window as the platform would, each followed by the event processing that
// paints it. The painted area is the union of every paint event's region in the window; the
// expected area is the moved line's cells, the two counters and the clicked arrow itself (its
// pressed look). Under callgrind (--collect-atstart=no) only the moves are counted; with
// --cost-only the paint events are not watched, so that the count holds the game's work alone.
// With --then-idle the driver stays in the event loop after its report, to be watched idle.
#include "mainwindow/ArrowButton.h"
#include "mainwindow/BoardView.h"
#include "mainwindow/frmMain.h"
#include "platform/FileDialog.h"
#include "platform/HelperSoundService.h"
#include "platform/ImagePictureLoader.h"
#include "platform/MessageBox.h"
#include "platform/random/Random.h"
#include "scores/ScoreTable.h"
#include "settings/Registry.h"
#include "widgets/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : generator_(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0, 1)(generator_); }

private:
    std::mt19937_64 generator_;
};

// No question reaches it while the driver plays; should one come, the answer keeps the game.
class AnsweringNo : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest&) override { return MessageAnswer::No; }
};

// No file is ever chosen: the driver opens no dialog.
class Cancelling : public FileDialog {
public:
    std::optional<QString> chooseFile(const FileDialogRequest&) override { return std::nullopt; }
};

// Sums where the main window's widgets paint, in the window's own coordinates.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : window_(window) {}

    void reset() {
        painted_ = QRegion();
        byWidget_.clear();
        events_ = 0;
    }
    const QRegion& painted() const { return painted_; }
    int events() const { return events_; }
    // Every widget that painted, with where it painted.
    const std::map<QWidget*, QRegion>& byWidget() const { return byWidget_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() == window_) {
                const QRegion region = static_cast<QPaintEvent*>(event)->region().translated(
                    widget->mapTo(window_, QPoint()));
                painted_ += region;
                byWidget_[widget] += region;
                ++events_;
            }
        }
        return false;
    }

private:
    QWidget* window_;
    QRegion painted_;
    std::map<QWidget*, QRegion> byWidget_;
    int events_ = 0;
};

qint64 areaOf(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& rect : region) {
        area += qint64(rect.width()) * rect.height();
    }
    return area;
}

QRect inWindow(QWidget* window, QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint()), widget->size());
}

template <typename T>
T median(std::vector<T> values) {
    if (values.empty()) {
        return T();
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Options {
    int moves = 1000;
    Level level = Level::Easy;
    unsigned seed = 7;
    bool costOnly = false;
    bool thenIdle = false;
    bool verbose = false;
};

Options parse(const QStringList& arguments) {
    Options options;
    for (int k = 1; k + 1 < arguments.size(); ++k) {
        if (arguments[k] == QStringLiteral("--moves")) {
            options.moves = arguments[++k].toInt();
        } else if (arguments[k] == QStringLiteral("--level")) {
            options.level = arguments[++k] == QStringLiteral("hard") ? Level::Hard : Level::Easy;
        } else if (arguments[k] == QStringLiteral("--seed")) {
            options.seed = arguments[++k].toUInt();
        }
    }
    options.costOnly = arguments.contains(QStringLiteral("--cost-only"));
    options.thenIdle = arguments.contains(QStringLiteral("--then-idle"));
    options.verbose = arguments.contains(QStringLiteral("--verbose"));
    return options;
}

// A fresh deal, outside the measured moves, well before the score can run out.
void deal(frmMain& window) {
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window) {
            other->hide();
        }
    }
    window.findChild<QAction*>(QStringLiteral("new_menu"))->trigger();
    window.showGame();
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const Options options = parse(QApplication::arguments());
    QTextStream out(stdout);

    loadGameFonts();
    SeededRandom random(options.seed);
    AnsweringNo messages;
    Cancelling files;
    ImagePictureLoader pictures;
    // The scores and the settings start empty in a folder of the driver's own.
    QTemporaryDir folder;
    Registry registry(folder.path(), messages);
    // The game's own cues, played as the game plays them: the sound helper and the Media
    // folder beside the program.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    HelperSoundService sound({programFolder.filePath(QStringLiteral("vamby-zirud-sound"))});
    frmMain window(SessionServices{random, messages, pictures, registry, sound,
                                   programFolder.path(), scoresFilePath(folder.path()), [] {}},
                   files);
    window.Load();
    if (options.level != window.game().level()) {
        window.findChild<QAction*>(QStringLiteral("hard_menu"))->trigger();
    }
    window.showGame();
    if (!QTest::qWaitForWindowExposed(&window)) {
        out << "move-driver: the main window was never exposed\n";
        return 1;
    }
    QTest::qWait(100);
    QWindow* native = window.windowHandle();

    QList<ArrowButton*> arrows;
    for (ArrowButton* arrow : window.findChildren<ArrowButton*>()) {
        if (arrow->move().board == options.level) {
            arrows.append(arrow);
        }
    }
    BoardView* cells = window.boardView(options.level);
    QRegion counters;
    for (const char* name : {"lblMoves", "Label1"}) {
        if (auto* label = window.findChild<QLabel*>(QLatin1String(name))) {
            counters += inWindow(&window, label);
        }
    }

    PaintRecorder recorder(&window);
    if (!options.costOnly) {
        app.installEventFilter(&recorder);
    }

    std::mt19937 picks(options.seed);
    std::vector<qint64> nanoseconds;
    std::vector<qint64> paintedArea;
    qint64 extraArea = 0, extraMax = 0, paintedMax = 0;
    int extraMoves = 0, solved = 0, deals = 0;
    std::map<QString, int> extraWidgets;
    QElapsedTimer clock;

    for (int made = 0; made < options.moves; ++made) {
        // A new deal long before the score reaches 0 at move 500.
        if (window.game().moveCount() >= 400 || !window.isVisible()) {
            deal(window);
            ++deals;
        }
        ArrowButton* arrow =
            arrows[std::uniform_int_distribution<int>(0, arrows.size() - 1)(picks)];
        const QPoint at = arrow->mapTo(&window, arrow->rect().center());
        recorder.reset();

        clock.start();
        CALLGRIND_TOGGLE_COLLECT;
        QTest::mousePress(native, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QTest::mouseRelease(native, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        CALLGRIND_TOGGLE_COLLECT;
        const qint64 spent = clock.nsecsElapsed();

        if (!window.isVisible()) {
            // A solved board: its result window is no move to measure.
            ++solved;
            continue;
        }
        nanoseconds.push_back(spent);

        QRegion expected = counters + inWindow(&window, arrow);
        const Move move = arrow->move();
        for (int k : window.game().board(move.board).lineCells(move.direction, move.line)) {
            expected += cells->cellRect(k).translated(cells->mapTo(&window, QPoint(0, 0)));
        }
        const qint64 painted = areaOf(recorder.painted());
        const qint64 extra = areaOf(recorder.painted() - expected);
        paintedArea.push_back(painted);
        paintedMax = std::max(paintedMax, painted);
        extraArea += extra;
        extraMax = std::max(extraMax, extra);
        if (extra > 0) {
            ++extraMoves;
            for (const auto& [widget, region] : recorder.byWidget()) {
                if (!(region - expected).isEmpty()) {
                    ++extraWidgets[widget->objectName().isEmpty()
                                       ? QString::fromLatin1(widget->metaObject()->className())
                                       : widget->objectName()];
                }
            }
        }
    }

    const qint64 windowArea = qint64(window.width()) * window.height();
    qint64 total = 0;
    for (qint64 ns : nanoseconds) {
        total += ns;
    }
    const auto measured = qint64(nanoseconds.size());
    out << "moves=" << measured << " solved=" << solved << " deals=" << deals
        << " move_us_median=" << median(nanoseconds) / 1000.0
        << " move_us_mean=" << (measured ? static_cast<double>(total) / measured / 1000.0 : 0)
        << " painted_px_median=" << median(paintedArea) << " painted_px_max=" << paintedMax
        << " window_px=" << windowArea << " extra_px_total=" << extraArea
        << " extra_px_max=" << extraMax << " extra_moves=" << extraMoves << "\n";
    if (options.verbose) {
        for (const auto& [name, count] : extraWidgets) {
            out << "  painted outside its line: " << name << " in " << count << " moves\n";
        }
    }
    out.flush();
    if (options.thenIdle) {
        app.removeEventFilter(&recorder);
        return app.exec();
    }
    return 0;
}
