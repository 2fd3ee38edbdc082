// Boards arranged for a test: one that a left or right move on row 1 never solves, and one
// that the right move on row 1 solves; and the names of the tiles.
#pragma once

#include "board/Board.h"

#include <QString>
#include <QStringList>

// The names of the built-in colour tiles, by kind, as a screen reader hears them.
inline const QStringList kColours{"pink", "yellow", "blue", "green", "turquoise", "orange"};

inline void arrangeKinds(Board& board, const QString& kinds) {
    for (int k = 1; k <= board.cellCount(); ++k) {
        board.kind(k) = kinds.mid(k - 1, 1).toInt();
    }
}

// No left or right move on row 1 solves this board, at either side.
inline void arrangeUnsolved(Board& board) {
    arrangeKinds(board, board.side() == 4 ? QStringLiteral("1234432112344321")
                                          : QStringLiteral("123456654321123456654321123456654321"));
}

// Solved by columns but for row 1, which stands one cell to the left of its place: a Right
// move on row 1 shifts each of its tiles one cell right, the last to the first, and solves it.
inline void arrangeOneRightMoveFromSolved(Board& board) {
    arrangeKinds(board, board.side() == 4 ? QStringLiteral("2341123412341234")
                                          : QStringLiteral("234561123456123456123456123456123456"));
}
