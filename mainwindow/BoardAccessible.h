// How screen readers, switch access and voice control see a board: arrows they can press and
// a table of cells they can read.
#pragma once

#include <QWidget>

// The holder of one board's cells, in their order, row by row from the top left. It paints
// nothing and takes no input; assistive tools read it as a table of the cells.
class CellGrid : public QWidget {
    Q_OBJECT

public:
    CellGrid(int side, QWidget* parent);

    int side() const { return side_; }

private:
    int side_;
};

// Makes the arrows push buttons with a press action, the cell grids tables and their cells
// table cells. Must run before the first board is built; running it again changes nothing.
void installBoardAccessibility();
