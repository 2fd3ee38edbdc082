// A board of tile kinds and the row and column rotations on it.
#pragma once

#include <QList>

enum class Level { Easy, Hard };

// The side of a level's board: 4 at Easy, 6 at Hard.
constexpr int sideOf(Level level) {
    return level == Level::Easy ? 4 : 6;
}

enum class Direction { Up, Down, Left, Right };

// One arrow's move: the board it stands on, where it points and its line, 1 to the side: the
// column for up and down, the row for left and right.
struct Move {
    Level board = Level::Easy;
    Direction direction = Direction::Left;
    int line = 1;

    bool operator==(const Move&) const = default;
};

class Board {
public:
    explicit Board(int side);

    int side() const { return side_; }
    int cellCount() const { return side_ * side_; }

    // Cells are numbered 1 to side * side, row by row from the top left. A cell holds the
    // kind of its tile, 1 to 6, or 0 before its board is first dealt.
    int kind(int k) const { return cells_[k - 1]; }
    int& kind(int k) { return cells_[k - 1]; }

    // The cells of a line (a column for up and down, a row for left and right) in its order,
    // and whether the line lies on the board.
    QList<int> lineCells(Direction direction, int line) const;
    bool isValidLine(int line) const { return line >= 1 && line <= side_; }

    // Moves every tile of the line one cell in the direction, the tile pushed off one end
    // coming back at the other.
    void rotate(Direction direction, int line);

    // Solved when, for every index i, row i or column i holds a single kind.
    bool isSolved() const;

    bool operator==(const Board&) const = default;

private:
    int side_;
    QList<int> cells_;
};
