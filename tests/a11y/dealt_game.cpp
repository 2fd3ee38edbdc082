// The game with the boards of a test: each deal lays out the next board given, as kinds row
// by row ("2341123412341234"), then the deals are random again.
//
//   dealt-game BOARD [BOARD...]
#include "common/Boards.h"
#include "mainwindow/RunGame.h"
#include "platform/random/Random.h"

#include <QList>
#include <QString>

#include <cstdio>

namespace {

// A board of 4 or 6 kinds, each on as many cells as the board has rows.
bool isBoard(const QString& kinds) {
    const int side = kinds.size() == 16 ? 4 : kinds.size() == 36 ? 6 : 0;
    for (int kind = 1; kind <= side; ++kind) {
        if (kinds.count(QString::number(kind)) != side) {
            return false;
        }
    }
    return side > 0;
}

class DealtRandom : public RandomSource {
public:
    explicit DealtRandom(const QList<double>& draws) : draws_(draws) {}

    double next() override { return draws_.isEmpty() ? fallback_.next() : draws_.takeFirst(); }

private:
    QList<double> draws_;
    SystemRandom fallback_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QList<double> draws;
    for (int i = 1; i < argc; ++i) {
        const QString kinds = QString::fromLocal8Bit(argv[i]);
        if (!isBoard(kinds)) {
            std::fprintf(stderr, "dealt-game: %s is no board\n", argv[i]);
            return 2;
        }
        draws.append(drawsDealing(kinds));
    }
    DealtRandom random(draws);
    int qtArgc = 1;
    return runGame(qtArgc, argv, random);
}
