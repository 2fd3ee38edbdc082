// The whole program, from the instance check to the end of the event loop.
#pragma once

class RandomSource;

// Runs the game on the given random source of the deal; returns the program's exit status.
int runGame(int argc, char* argv[], RandomSource& random);
