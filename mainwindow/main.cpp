// The program's entry: the game with the system's random deal.
#include "mainwindow/RunGame.h"
#include "platform/random/Random.h"

int main(int argc, char* argv[]) {
    SystemRandom random;
    return runGame(argc, argv, random);
}
