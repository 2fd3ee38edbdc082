// The options dialog's controls at their places, routed to the tile options.
#include "windows/settings/frmOptions.h"

#include "settings/TileNames.h"
#include "widgets/Fonts.h"
#include "widgets/GamePalette.h"
#include "widgets/PictureBox.h"
#include "widgets/TextFocus.h"
#include "widgets/Twips.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>
#include <iterator>

namespace {

// The note's ground: the colour that the classic Windows scheme gives inactive title text.
constexpr QColor kInactiveTitleText(212, 208, 200);

// A tab strip that also draws the panel below its tabs, on which the pages lie. The tabs are
// clipped to their row: a tab bar taller than its tabs otherwise draws the selected tab on
// into the panel.
class TabStrip : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        const int rowHeight = count() > 0 ? tabRect(0).height() : 0;
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
        QStyleOptionTabWidgetFrame panel;
        panel.initFrom(this);
        panel.rect = rect().adjusted(0, rowHeight - overlap, 0, 0);
        panel.shape = shape();
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, panel);

        painter.setClipRect(0, 0, width(), rowHeight);
        for (int i = 0; i < count(); ++i) {
            if (i != currentIndex()) {
                drawTab(painter, i);
            }
        }
        if (currentIndex() >= 0) {
            drawTab(painter, currentIndex());  // last, so that it lies over its neighbours
        }
    }

private:
    void drawTab(QStylePainter& painter, int index) {
        QStyleOptionTab tab;
        initStyleOption(&tab, index);
        painter.drawControl(QStyle::CE_TabBarTab, tab);
    }
};

// A note broken into more lines than its box holds (in the scalable face of a scaled screen,
// or in a longer translation) grows down into the free room, so that no line is lost.
void growToText(QPlainTextEdit& note, int room) {
    const int margin = static_cast<int>(std::ceil(note.document()->documentMargin()));
    const int frame = note.frameWidth();
    const QRect lines = note.fontMetrics().boundingRect(
        QRect(0, 0, note.width() - 2 * (frame + margin), QWIDGETSIZE_MAX), Qt::TextWordWrap,
        note.toPlainText().trimmed());
    const int needed = lines.height() + 2 * (frame + margin);
    if (needed > note.height()) {
        note.resize(note.width(), std::min(needed, room));
    }
}

template <typename Widget>
Widget* place(Widget* widget, const QString& name, const QRect& geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QString numbered(const char* stem, int n) {
    return QLatin1String(stem) + QString::number(n);
}

// Where the user tiles stand on their page, in twips: label, preview and path box.
struct UserTileLayout {
    QPoint label;
    QPoint preview;
    QPoint path;
    bool noteFont = false;  // the path box takes the 9.75 pt font rather than the dialog's
};

constexpr std::array<UserTileLayout, TileOptions::kUserTileCount> kUserTiles{{
    {{60, 60}, {60, 360}, {660, 300}, true},
    {{60, 900}, {60, 1200}, {660, 1080}, true},
    {{60, 1740}, {60, 2040}, {660, 1920}, false},
    {{3300, 60}, {3300, 360}, {3900, 300}, false},
    {{3300, 900}, {3300, 1200}, {3900, 1080}, true},
    {{3300, 1740}, {3300, 2040}, {3900, 1920}, false},
}};

// A user tile's preview, which a screen reader's player presses by Space or Return.
class PreviewBox final : public PictureBox {
public:
    using PictureBox::PictureBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
             event->key() == Qt::Key_Enter) &&
            !event->isAutoRepeat()) {
            event->accept();
            emit clicked();
            return;
        }
        PictureBox::keyPressEvent(event);
    }
};

// A preview is a button to a reader; its press waits for the reader's call to return, since
// the file dialog it opens runs an event loop of its own.
class PreviewAccessible final : public QAccessibleWidget {
public:
    explicit PreviewAccessible(PreviewBox* box) : QAccessibleWidget(box, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            QMetaObject::invokeMethod(static_cast<PictureBox*>(widget()), &PictureBox::clicked,
                                      Qt::QueuedConnection);
        }
    }
};

QAccessibleInterface* previewFactory(const QString&, QObject* object) {
    if (auto* box = dynamic_cast<PreviewBox*>(object)) {
        return new PreviewAccessible(box);
    }
    return nullptr;
}

// The file of a user tile as a reader hears it: its name without the folders.
QString userFileName(const QString& path) {
    return path.isEmpty() ? frmOptions::tr("none") : QFileInfo(path).fileName();
}

// A built-in set's pictures on the page, named by its stem: imgCol1 for col.
QString setPictureName(int set, int i) {
    QString stem = builtInSetStem(set);
    stem[0] = stem[0].toUpper();
    return QStringLiteral("img%1%2").arg(stem).arg(i);
}

// Where each built-in set's row of pictures, and its option, stand on the page.
constexpr int kSetRows[] = {420, 1020, 1620, 2220};
constexpr int kOptionRows[] = {540, 1140, 1800, 2400};
static_assert(std::size(kSetRows) == TileSets::kCount && std::size(kOptionRows) == TileSets::kCount,
              "every built-in set has its place on the page");

}  // namespace

frmOptions::frmOptions(const TileOptions& tiles, TileCommands& commands, FileDialog& fileDialog,
                       const QIcon& icon, QWidget* owner)
    : QDialog(owner), commands_(commands), fileDialog_(fileDialog), tiles_(tiles) {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(previewFactory);
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Vamby-Zirud Options"));
    setWindowIcon(icon);
    setFont(dialogFont(8));
    setFixedSize(twips(6885), twips(4620));
    useGamePalette(*this);

    TabStrip1 =
        place(new TabStrip(this), QStringLiteral("TabStrip1"), twipsRect(60, 120, 6795, 4455));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(false);
    TabStrip1->addTab(tr("Tile Choice"));
    TabStrip1->addTab(tr("User Defined"));
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    Frame1 = place(new QFrame(this), QStringLiteral("Frame1"), twipsRect(180, 600, 6555, 2955));
    Frame2 = place(new QFrame(this), QStringLiteral("Frame2"), twipsRect(180, 600, 6555, 2955));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame2->setFrameShape(QFrame::NoFrame);
    Frame2->hide();

    // Page "Tile Choice": the four sets to look at, one option beside each row.
    for (int set = 1; set <= TileSets::kCount; ++set) {
        for (int i = 1; i <= 6; ++i) {
            auto* picture = place(new PictureBox(Frame1), setPictureName(set, i),
                                  twipsRect(180 + 600 * (i - 1), kSetRows[set - 1], 480, 480));
            picture->setPicture(tiles_.sets().picture(set, i));
            picture->setAccessibleName(tileName(tiles_.sets().picture(set, i)));
        }
    }
    for (int i = 1; i <= TileOptions::kOptionCount; ++i) {
        const QRect geometry = i < TileOptions::kUserSet
                                   ? twipsRect(3900, kOptionRows[i - 1], 255, 195)
                                   : twipsRect(5700, 2400, 255, 195);
        Option[i - 1] = place(new QRadioButton(Frame1), numbered("Option", i), geometry);
        // The button's box is a pixel lower than the style's indicator and cuts its foot. At a
        // scale of 1 that is the look the dialog is drawn with; on a scaled screen the foot is
        // drawn in more pixels, and the box grows to hold it.
        const int indicator =
            Option[i - 1]->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight);
        if (qApp->devicePixelRatio() != 1.0 && geometry.height() < indicator) {
            Option[i - 1]->resize(geometry.width(), indicator);
        }
        // The button shows no text: a reader hears the set beside it.
        if (i < TileOptions::kUserSet) {
            QStringList tileNames;
            for (int t = 1; t <= 6; ++t) {
                tileNames.append(builtInTileName(i, t));
            }
            Option[i - 1]->setAccessibleName(
                tr("%1: %2").arg(builtInSetName(i), tileNames.join(QStringLiteral(", "))));
        }
        Option[i - 1]->installEventFilter(this);
        connect(Option[i - 1], &QRadioButton::clicked, this, [this, i] { Option_Click(i); });
    }
    Text1 =
        place(new QPlainTextEdit(Frame1), QStringLiteral("Text1"), twipsRect(4560, 900, 1635, 915));
    Text1->setReadOnly(true);
    Text1->setFont(dialogFont(9.75));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette notePalette = Text1->palette();
    notePalette.setColor(QPalette::Base, kInactiveTitleText);
    notePalette.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(notePalette);
    Text1->setPlainText(tr("To view changes, you must start a new game!") + QLatin1Char('\n'));
    // The box breaks the note into lines and a screen reader reads the line at the caret:
    // the caret moves by keys, and the box's description holds the rest of the note.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setAccessibleDescription(Text1->toPlainText().trimmed());
    Text1->installEventFilter(this);
    // The label below is the nearest control in the note's column.
    growToText(*Text1, twips(2340) - Text1->y());
    Label1 = place(new QLabel(tr("Extra Zirud"), Frame1), QStringLiteral("Label1"),
                   twipsRect(4440, 2340, 1215, 375));
    Label1->setFont(dialogFont(12));

    // Page "User Defined": the six user tiles in two columns.
    for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
        const UserTileLayout& layout = kUserTiles[n - 1];
        // Wider than "Tile 1:" needs, for the longer words of a translation.
        QLabel* label = place(new QLabel(tr("Tile %1:").arg(n), Frame2), numbered("lblT", n),
                              twipsRect(layout.label.x(), layout.label.y(), 1095, 255));
        // The path box stands closer below than the label's box is high. At a scale of 1 the
        // centred line ends on the pixel above it; on a scaled screen it would end under the
        // box, where a longer word than "Tile" reaches, so the line keeps to the top.
        if (qApp->devicePixelRatio() != 1.0) {
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        imgT[n - 1] = place(new PreviewBox(Frame2), numbered("imgT", n),
                            twipsRect(layout.preview.x(), layout.preview.y(), 480, 480));
        imgT[n - 1]->setStretched(true);
        connect(imgT[n - 1], &PictureBox::clicked, this, [this, n] { imgT_Click(n); });
        txtT[n - 1] = place(new QLineEdit(Frame2), numbered("txtT", n),
                            twipsRect(layout.path.x(), layout.path.y(), 2535, 285));
        if (layout.noteFont) {
            txtT[n - 1]->setFont(dialogFont(9.75));
        }
        txtT[n - 1]->setAccessibleName(tr("Tile %1 path").arg(n));
        tellFocusFirst(txtT[n - 1]);
        connect(txtT[n - 1], &QLineEdit::textEdited, this,
                [this, n](const QString& text) { commands_.typeUserTilePath(n, text); });
    }

    Command3 = place(new QPushButton(tr("Ok"), this), QStringLiteral("Command3"),
                     twipsRect(4200, 3900, 1155, 495));
    cmdCancel = place(new QPushButton(tr("Cancel"), this), QStringLiteral("cmdCancel"),
                      twipsRect(5400, 3900, 1155, 495));
    // Enter in a path box must not confirm the dialog.
    Command3->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    tiles_.setListener(this);
    selectionChanged();
    for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
        userTileChanged(n);
    }
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

frmOptions::~frmOptions() {
    QAccessible::removeActivationObserver(this);
    tiles_.setListener(nullptr);
}

void frmOptions::accessibilityActiveChanged(bool active) {
    // The previews come before their path boxes in the chain, as they were made.
    for (PictureBox* preview : imgT) {
        preview->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    // Qt moves among the options by where they stand, and the pyramids' and the player's own
    // stand in one row: Down from the pyramids would find none below, Up from the player's own
    // would pass over the pyramids. Here the sets follow one another in their order.
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        describeNoteAfterItsFirstLine();
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QRadioButton* pyramids = Option[TileOptions::kUserSet - 2];
        QRadioButton* own = Option[TileOptions::kUserSet - 1];
        QRadioButton* from = watched == pyramids && key == Qt::Key_Down ? pyramids
                             : watched == own && key == Qt::Key_Up      ? own
                                                                        : nullptr;
        if (from != nullptr) {
            QRadioButton* to = from == pyramids ? own : pyramids;
            // As Qt does: the selection moves with the focus.
            if (from->isChecked()) {
                to->click();
            }
            to->setFocus(from == pyramids ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::describeNoteAfterItsFirstLine() {
    // A reader that comes to the note reads the line at the caret and then the description:
    // with the whole note as the description, its first line is heard twice. The caret goes
    // to the first line, and the description holds what follows that line.
    const QString note = Text1->toPlainText().trimmed();
    if (!QAccessible::isActive()) {
        Text1->setAccessibleDescription(note);
        return;
    }
    Text1->moveCursor(QTextCursor::Start);
    const QTextLayout* layout = Text1->document()->firstBlock().layout();
    if (layout == nullptr || layout->lineCount() == 0) {
        Text1->setAccessibleDescription(note);
        return;
    }
    Text1->setAccessibleDescription(
        Text1->toPlainText().mid(layout->lineAt(0).textLength()).trimmed());
}

void frmOptions::nameUserSet() {
    // Named as the built-in sets are: the set, then its tiles.
    QStringList files;
    for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
        files.append(userFileName(tiles_.userPath(n)));
    }
    Option[TileOptions::kUserSet - 1]->setAccessibleName(
        tr("%1: %2").arg(Label1->text(), files.join(QStringLiteral(", "))));
}

void frmOptions::Option_Click(int index) {
    commands_.clickTileOption(index);
}

void frmOptions::imgT_Click(int n) {
    commands_.chooseUserTile(n, fileDialog_);
}

void frmOptions::TabStrip1_Click() {
    const bool tileChoice = TabStrip1->currentIndex() == 0;
    Frame1->setVisible(tileChoice);
    Frame2->setVisible(!tileChoice);
}

void frmOptions::Command3_Click() {
    commands_.storeTileChoice();
    hide();
}

void frmOptions::cmdCancel_Click() {
    hide();
}

void frmOptions::reject() {
    cmdCancel_Click();
}

void frmOptions::selectionChanged() {
    // The buttons of one parent exclude one another; clearing them all needs that lifted.
    for (int i = 1; i <= TileOptions::kOptionCount; ++i) {
        QRadioButton* button = Option[i - 1];
        const bool selected = tiles_.isSelected(i);
        if (button->isChecked() != selected) {
            button->setAutoExclusive(false);
            button->setChecked(selected);
            button->setAutoExclusive(true);
        }
    }
}

void frmOptions::userTileChanged(int n) {
    if (txtT[n - 1]->text() != tiles_.userPath(n)) {
        txtT[n - 1]->setText(tiles_.userPath(n));
    }
    imgT[n - 1]->setPicture(tiles_.userPreview(n));
    imgT[n - 1]->setAccessibleName(
        tr("Tile %1 picture, %2").arg(n).arg(userFileName(tiles_.userPath(n))));
    nameUserSet();
}
