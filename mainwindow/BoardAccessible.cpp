// The accessible faces of the arrows, the boards and their cells.
#include "mainwindow/BoardAccessible.h"

#include "mainwindow/ArrowButton.h"
#include "mainwindow/BoardView.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// An arrow as a push button: its press makes the move that a click makes.
class ArrowAccessible : public QAccessibleWidget {
public:
    explicit ArrowAccessible(ArrowButton* arrow) : QAccessibleWidget(arrow, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            return static_cast<const ArrowButton*>(widget())->description();
        }
        return QAccessibleWidget::text(t);
    }

    void doAction(const QString& actionName) override {
        auto* arrow = static_cast<ArrowButton*>(widget());
        // Orca presses an arrow it has just clicked when it believes the click failed: that
        // press is the same move once more.
        if (actionName != pressAction() || !canBeClicked() || arrow->justClicked()) {
            return;
        }
        arrow->pressForReader();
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

// A cell of a board view: not a widget of its own, so the table makes one for each place.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(BoardView* view, int index) : view_(view), index_(index) {}

    bool isValid() const override { return !view_.isNull(); }
    // A part of the view, as the cells of Qt's own tables are.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return view_->cellName(index_ + 1);
            case QAccessible::Description:
                // Readers that do not follow tables still hear where the cell is.
                return BoardView::tr("Row %1, column %2")
                    .arg(rowIndex() + 1)
                    .arg(columnIndex() + 1);
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect place = view_->cellRect(index_ + 1);
        return QRect(view_->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    // No cell takes the focus or a selection; the arrows are what the player works.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !view_->isVisible();
        return state;
    }

    int rowIndex() const override { return index_ / view_->side(); }
    int columnIndex() const override { return index_ % view_->side(); }
    int rowExtent() const override { return 1; }
    int columnExtent() const override { return 1; }
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QAccessibleInterface* table() const override { return parent(); }

    int index() const { return index_; }

private:
    QPointer<BoardView> view_;
    int index_;
};

// A board view as a table of side by side cells that nobody selects.
class BoardViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardViewAccessible(BoardView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    ~BoardViewAccessible() override {
        for (QAccessible::Id id : std::as_const(cells_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    BoardView* view() const { return static_cast<BoardView*>(widget()); }
    int side() const { return view()->side(); }

    int childCount() const override { return view()->cellCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Each cell is made on its first use and lives as long as the table.
        auto made = cells_.constFind(index);
        if (made == cells_.cend()) {
            made = cells_.insert(
                index, QAccessible::registerAccessibleInterface(new CellAccessible(view(), index)));
        }
        return QAccessible::accessibleInterface(*made);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->parent() != this || child->role() != QAccessible::Cell) {
            return -1;
        }
        return static_cast<const CellAccessible*>(child)->index();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int k = view()->cellAt(view()->mapFromGlobal(QPoint(x, y)));
        return k > 0 ? child(k - 1) : nullptr;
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
    QString rowDescription(int row) const override { return BoardView::tr("Row %1").arg(row + 1); }
    QString columnDescription(int column) const override {
        return BoardView::tr("Column %1").arg(column + 1);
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
    // The view announces each cell whose tile changes.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable QHash<int, QAccessible::Id> cells_;
};

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ArrowButton")) {
        return new ArrowAccessible(static_cast<ArrowButton*>(object));
    }
    if (className == QLatin1String("BoardView")) {
        return new BoardViewAccessible(static_cast<BoardView*>(object));
    }
    return nullptr;
}

}  // namespace

namespace {

// What a screen reader reads as news of a status bar: the news alone, without taking its focus
// from where it is, so that flat review and Where Am I stay where they were. Neither the bar
// nor the news is shown or among the window's children, so no review finds them.
class NewsFace : public QAccessibleInterface {
public:
    NewsFace(QWidget* window, QAccessible::Role role, QString text, QAccessible::Id bar)
        : window_(window), role_(role), text_(std::move(text)), bar_(bar) {}

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return bar_ != 0 ? QAccessible::accessibleInterface(bar_)
                         : QAccessible::queryAccessibleInterface(window_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

private:
    QPointer<QWidget> window_;
    QAccessible::Role role_;
    QString text_;
    QAccessible::Id bar_;
};

}  // namespace

void tellScreenReader(QWidget* at, const QString& text) {
    if (!QAccessible::isActive() || at == nullptr || text.isEmpty()) {
        return;
    }
    QWidget* window = at->window();
    // One bar for each window, and news of its own for each text: a reader keeps the name it
    // read of an object. The last few stay, for a reader that comes to them late.
    static QHash<QWidget*, QAccessible::Id> bars;
    static QList<QAccessible::Id> news;
    QAccessible::Id& bar = bars[window];
    if (bar == 0 || QAccessible::accessibleInterface(bar) == nullptr ||
        !QAccessible::accessibleInterface(bar)->isValid()) {
        bar = QAccessible::registerAccessibleInterface(
            new NewsFace(window, QAccessible::StatusBar, QString(), 0));
    }
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(
        new NewsFace(window, QAccessible::Notification, text, bar));
    news.append(id);
    constexpr qsizetype kKept = 16;
    if (news.size() > kKept) {
        QAccessible::deleteAccessibleInterface(news.takeFirst());
    }
    QAccessibleEvent shown(QAccessible::accessibleInterface(id), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void installBoardAccessibility() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(boardFactory);
}

QString lineAndCounters(const BoardView& view, const QList<int>& cells,
                        const QList<QLabel*>& counters) {
    QStringList words;
    for (int k : cells) {
        words.append(view.cellName(k));
    }
    QStringList said;
    for (QLabel* counter : counters) {
        if (counter->isVisibleTo(counter->window())) {
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(counter)) {
                said.append(face->text(QAccessible::Name));
            }
        }
    }
    return QCoreApplication::translate("BoardAccessible", "%1; %2")
        .arg(words.join(QStringLiteral(", ")), said.join(QStringLiteral(", ")));
}

QString levelNews(Level level) {
    return level == Level::Easy
               ? QCoreApplication::translate("BoardAccessible", "Easy level, a new game")
               : QCoreApplication::translate("BoardAccessible", "Hard level, a new game");
}

void tellMoveMade(ArrowButton& arrow) {
    if (!arrow.isVisible()) {
        return;
    }
    if (arrow.hasFocus()) {
        arrow.announce();
    } else if (arrow.justMovedFromAfar()) {
        tellScreenReader(&arrow, arrow.description());
    }
}

ArrowFocus::ArrowFocus(QWidget* before, QList<ArrowButton*> arrows) : before_(before) {
    auto place = [](const Move& move) {
        const bool row = move.direction == Direction::Left || move.direction == Direction::Right;
        const int band = move.direction == Direction::Up ? 0 : row ? 1 : 2;
        return std::tuple(int(move.board), band, move.line, move.direction == Direction::Right);
    };
    std::stable_sort(arrows.begin(), arrows.end(), [&](ArrowButton* a, ArrowButton* b) {
        return place(a->move()) < place(b->move());
    });
    for (ArrowButton* arrow : std::as_const(arrows)) {
        order_.append(arrow);
    }
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

ArrowFocus::~ArrowFocus() {
    QAccessible::removeActivationObserver(this);
}

void ArrowFocus::accessibilityActiveChanged(bool active) {
    QWidget* previous = before_;
    for (const QPointer<ArrowButton>& arrow : std::as_const(order_)) {
        if (!arrow) {
            continue;
        }
        arrow->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
        // Qt orders only widgets that take the focus.
        if (active && previous) {
            QWidget::setTabOrder(previous, arrow);
        }
        previous = arrow;
    }
}

void ArrowFocus::handOver(const ArrowButton& focused, Level board, const QString& note) {
    const Move was = focused.move();
    for (const QPointer<ArrowButton>& arrow : std::as_const(order_)) {
        if (!arrow) {
            continue;
        }
        const Move at = arrow->move();
        if (at.board == board && at.direction == was.direction &&
            at.line == std::min(was.line, sideOf(board))) {
            if (arrow->focusPolicy() != Qt::NoFocus) {
                arrow->setFocusNote(note);
                arrow->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
    }
}
