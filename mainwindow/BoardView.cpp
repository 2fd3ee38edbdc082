// The board view: cells painted from one pixmap per tile picture.
#include "mainwindow/BoardView.h"

#include "board/Board.h"
#include "mainwindow/BoardAccessible.h"
#include "settings/TileNames.h"
#include "settings/TileOptions.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

BoardView::BoardView(int side, int cellSize, QWidget* parent)
    : QWidget(parent),
      side_(side),
      cellSize_(cellSize),
      cells_(static_cast<qsizetype>(side) * side) {
    installBoardAccessibility();
    // Until its board is first dealt a cell holds no tile.
    for (Cell& cell : cells_) {
        cell.name = tr("empty");
    }
    setFixedSize(side * cellSize, side * cellSize);
    setBackgroundRole(QPalette::Base);
    // The cells cover the whole view and each paints its ground, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect BoardView::cellRect(int k) const {
    const int row = (k - 1) / side_;
    const int column = (k - 1) % side_;
    return QRect(column * cellSize_, row * cellSize_, cellSize_, cellSize_);
}

int BoardView::cellAt(QPoint point) const {
    if (!rect().contains(point)) {
        return 0;
    }
    return point.y() / cellSize_ * side_ + point.x() / cellSize_ + 1;
}

QImage BoardView::picture(int k) const {
    const int kind = cells_[k - 1].kind;
    return kind < tiles_.size() ? tiles_[kind].picture : QImage();
}

void BoardView::setCell(int k, int kind, const QImage& picture, const QString& name) {
    if (kind >= tiles_.size()) {
        tiles_.resize(kind + 1);
    }
    Tile& tile = tiles_[kind];
    // A new deal may bring new pictures: every cell of that kind shows the new one.
    if (tile.picture.cacheKey() != picture.cacheKey()) {
        tile.picture = picture;
        tile.pixmap = QPixmap::fromImage(picture);
        for (int other = 1; other <= cellCount(); ++other) {
            if (cells_[other - 1].kind == kind) {
                update(cellRect(other));
            }
        }
    }
    Cell& cell = cells_[k - 1];
    if (cell.kind != kind) {
        cell.kind = kind;
        update(cellRect(k));
    }
    if (cell.name != name) {
        cell.name = name;
        announceName(k);
    }
}

void BoardView::announceName(int k) {
    // Only a reader that is listening needs the table built.
    if (!QAccessible::isActive()) {
        return;
    }
    if (QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this)) {
        if (QAccessibleInterface* cell = table->child(k - 1)) {
            QAccessibleEvent changed(cell, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // No smoothing: at high scale factors the small pictures stay crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QBrush ground = palette().brush(backgroundRole());
    for (int k = 1; k <= cellCount(); ++k) {
        const QRect place = cellRect(k);
        if (!event->region().intersects(place)) {
            continue;
        }
        painter.fillRect(place, ground);
        const int kind = cells_[k - 1].kind;
        if (kind > 0 && kind < tiles_.size()) {
            // A picture larger than its cell stays within it.
            painter.drawPixmap(place.topLeft(), tiles_[kind].pixmap,
                               QRect(QPoint(0, 0), place.size()));
        }
    }
}

void BoardView::showTiles(const Board& board, const TilePictures& pictures,
                          const QList<int>& cells) {
    for (int k : cells) {
        const int kind = board.kind(k);
        if (kind == 0) {
            continue;
        }
        const QImage& picture = pictures.picture(kind);
        QString name = tileName(picture);
        if (name.isEmpty()) {
            name = tr("picture %1").arg(kind);
        }
        setCell(k, kind, picture, name);
    }
}
