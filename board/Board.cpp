// The board's cells, rotations and completion test.
#include "board/Board.h"

Board::Board(int side) : side_(side), cells_(static_cast<qsizetype>(side) * side, 0) {}

QList<int> Board::lineCells(Direction direction, int line) const {
    QList<int> cells;
    cells.reserve(side_);
    const bool column = direction == Direction::Up || direction == Direction::Down;
    for (int step = 0; step < side_; ++step) {
        cells.append(column ? line + step * side_ : (line - 1) * side_ + 1 + step);
    }
    return cells;
}

void Board::rotate(Direction direction, int lineNumber) {
    if (!isValidLine(lineNumber)) {
        return;
    }
    const QList<int> line = lineCells(direction, lineNumber);
    // Left and up carry the first cell round to the end; right and down the last to the front.
    if (direction == Direction::Left || direction == Direction::Up) {
        const int first = kind(line.first());
        for (int i = 0; i + 1 < line.size(); ++i) {
            kind(line[i]) = kind(line[i + 1]);
        }
        kind(line.last()) = first;
    } else {
        const int last = kind(line.last());
        for (int i = line.size() - 1; i > 0; --i) {
            kind(line[i]) = kind(line[i - 1]);
        }
        kind(line.first()) = last;
    }
}

bool Board::isSolved() const {
    bool solved = true;
    for (int i = 1; i <= side_; ++i) {
        bool rowUniform = true;
        bool columnUniform = true;
        for (int step = 1; step < side_; ++step) {
            const int rowStart = (i - 1) * side_ + 1;
            rowUniform = rowUniform && kind(rowStart + step - 1) == kind(rowStart + step);
            columnUniform = columnUniform && kind(i + (step - 1) * side_) == kind(i + step * side_);
        }
        solved = solved && (rowUniform || columnUniform);
    }
    return solved;
}
