// The game with the boards of a test: each deal lays out the next board given, as kinds row
// by row ("2341123412341234"), then the deals are random again.
//
//   dealt-game BOARD [BOARD...]
#include "mainwindow/RunGame.h"
#include "platform/Random.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

class DealtRandom : public RandomSource {
public:
    explicit DealtRandom(const QStringList& boards) {
        for (const QString& kinds : boards) {
            script(kinds);
        }
    }

    double next() override { return draws_.isEmpty() ? fallback_.next() : draws_.takeFirst(); }

private:
    // The deal fills the cells from the last, each taking a place in what is left of the
    // pool of kinds; the draw is the middle of that place.
    void script(const QString& kinds) {
        const int cells = int(kinds.size());
        int side = 1;
        while (side * side < cells) {
            ++side;
        }
        QList<int> pool;
        for (int copy = 0; copy < side; ++copy) {
            for (int kind = 1; kind <= side; ++kind) {
                pool.append(kind);
            }
        }
        for (int n = cells; n >= 1; --n) {
            const int kind = kinds.mid(n - 1, 1).toInt();
            const int p = int(pool.indexOf(kind));
            if (p < 0) {
                std::fprintf(stderr, "dealt-game: %s is no board\n", qPrintable(kinds));
                std::exit(2);
            }
            draws_.append((p + 0.5) / n);
            pool.remove(p);
        }
    }

    QList<double> draws_;
    SystemRandom fallback_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QStringList boards;
    for (int i = 1; i < argc; ++i) {
        boards.append(QString::fromLocal8Bit(argv[i]));
    }
    DealtRandom random(boards);
    int qtArgc = 1;
    return runGame(qtArgc, argv, random);
}
