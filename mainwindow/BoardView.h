// One board's cells, painted by a single widget.
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class Board;
struct TilePictures;

// A square of side x side cells, numbered from 1 row by row from the top left, each showing
// its tile's picture unscaled on a plain ground. Every picture is turned into a pixmap once
// and drawn from there for each cell of its kind. It takes no input; assistive tools read it
// as a table whose cells are named by their tiles.
class BoardView : public QWidget {
    Q_OBJECT

public:
    // The view is exactly as large as its cells.
    BoardView(int side, int cellSize, QWidget* parent);

    int side() const { return side_; }
    int cellCount() const { return side_ * side_; }
    // Where cell k stands in the view.
    QRect cellRect(int k) const;
    // The cell under a point of the view, or 0.
    int cellAt(QPoint point) const;

    // The picture that cell k shows; null until it shows a tile.
    QImage picture(int k) const;
    // What cell k is read as.
    QString cellName(int k) const { return cells_[k - 1].name; }

    // Cell k shows the picture of tile kind `kind` (from 1), read as `name`. Changing the
    // picture of a kind redraws every cell of that kind.
    void setCell(int k, int kind, const QImage& picture, const QString& name);
    // The cells show the board's tiles in the pictures, each read by its picture's name or
    // else its number; the table around them tells the row and the column.
    void showTiles(const Board& board, const TilePictures& pictures, const QList<int>& cells);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Tile {
        QImage picture;
        QPixmap pixmap;
    };
    struct Cell {
        int kind = 0;
        QString name;
    };

    void announceName(int k);

    int side_;
    int cellSize_;
    // Indexed by kind; slot 0 is the empty cell.
    QList<Tile> tiles_;
    QList<Cell> cells_;
};
