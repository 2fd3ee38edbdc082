// The accessible faces of the arrows, the cell grids and the cells.
#include "mainwindow/BoardAccessible.h"

#include "mainwindow/ArrowButton.h"

#include <QAccessibleWidget>
#include <QApplication>

CellGrid::CellGrid(int side, QWidget* parent) : QWidget(parent), side_(side) {}

namespace {

// An arrow as a push button: its press makes the move that a click makes.
class ArrowAccessible : public QAccessibleWidget {
public:
    explicit ArrowAccessible(ArrowButton* arrow) : QAccessibleWidget(arrow, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName != pressAction() || !canBeClicked()) {
            return;
        }
        static_cast<ArrowButton*>(widget())->click();
    }

private:
    // Only what the mouse could reach: an arrow on the board shown, in a window not shut
    // off by a modal question.
    bool canBeClicked() const {
        const QWidget* arrow = widget();
        if (!arrow->isVisible() || !arrow->isEnabled()) {
            return false;
        }
        const QWidget* modal = QApplication::activeModalWidget();
        return modal == nullptr || modal == arrow->window();
    }
};

// A grid of cells as a table of side by side cells that nobody selects.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(CellGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    int side() const { return static_cast<CellGrid*>(widget())->side(); }

    // The grid may be larger than its cells; a reader shows the cells.
    QRect rect() const override {
        QRect cells;
        for (int i = 0; i < childCount(); ++i) {
            cells |= child(i)->rect();
        }
        return cells.isNull() ? QAccessibleWidget::rect() : cells;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= side() || column >= side()) {
            return nullptr;
        }
        return child(row * side() + column);
    }
    int rowCount() const override { return side(); }
    int columnCount() const override { return side(); }
    QString rowDescription(int row) const override { return CellGrid::tr("Row %1").arg(row + 1); }
    QString columnDescription(int column) const override {
        return CellGrid::tr("Column %1").arg(column + 1);
    }

    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells are widgets of their own and announce their own changes.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

// A cell: its tile as its name, its place in the table beside it.
class CellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit CellAccessible(QWidget* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        // Readers that do not follow tables still hear where the cell is.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            return CellGrid::tr("Row %1, column %2").arg(rowIndex() + 1).arg(columnIndex() + 1);
        }
        return QAccessibleWidget::text(t);
    }

    // No cell takes the focus or a selection; the arrows are what the player works.
    QStringList actionNames() const override { return {}; }

    int rowIndex() const override { return index() / side(); }
    int columnIndex() const override { return index() % side(); }
    int rowExtent() const override { return 1; }
    int columnExtent() const override { return 1; }
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    int side() const { return static_cast<const CellGrid*>(widget()->parentWidget())->side(); }
    int index() const { return int(widget()->parentWidget()->children().indexOf(widget())); }
};

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ArrowButton")) {
        return new ArrowAccessible(static_cast<ArrowButton*>(object));
    }
    if (className == QLatin1String("CellGrid")) {
        return new GridAccessible(static_cast<CellGrid*>(object));
    }
    if (className == QLatin1String("PictureBox") && qobject_cast<CellGrid*>(object->parent())) {
        return new CellAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void installBoardAccessibility() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(boardFactory);
}
