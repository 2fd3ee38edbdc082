// A board of picture cells and the row and column rotations on it.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

enum class Level { Easy, Hard };

// The side of a level's board: 4 at Easy, 6 at Hard.
constexpr int sideOf(Level level) {
    return level == Level::Easy ? 4 : 6;
}

// One holder of a tile: its picture and its kind, a text "1" to "6" (empty before a deal).
struct Cell {
    QImage Picture;
    QString Tag;

    bool operator==(const Cell& other) const = default;
};

enum class Direction { Up, Down, Left, Right };

// One arrow's move: the board it stands on, where it points and its index (the column for up
// and down, the first cell of the row for left and right, as the arrows are numbered).
struct Move {
    Level board = Level::Easy;
    Direction direction = Direction::Left;
    int index = 1;

    bool operator==(const Move&) const = default;
};

class Board {
public:
    explicit Board(int side);

    int side() const { return side_; }
    int cellCount() const { return side_ * side_; }

    // Cells are numbered 1 to side * side, row by row from the top left.
    const Cell& cell(int k) const { return cells_[k - 1]; }
    Cell& cell(int k) { return cells_[k - 1]; }

    // The cells of a move's line in the order of the line, and whether the index names a line.
    QList<int> lineCells(Direction direction, int index) const;
    bool isValidLine(Direction direction, int index) const;

    // Moves every tile of the line one cell in the direction, the tile pushed off one end
    // coming back at the other; the scratch holder carries it across. Picture and kind travel
    // together.
    void rotate(Direction direction, int index, Cell& scratch);

    // Solved when, for every index i, row i or column i holds a single kind.
    bool isSolved() const;

    bool operator==(const Board&) const = default;

private:
    int side_;
    QList<Cell> cells_;
};
