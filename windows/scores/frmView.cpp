// The high-score view's controls and rows.
#include "windows/scores/frmView.h"

#include "scores/ScoreTable.h"
#include "widgets/Containers.h"
#include "widgets/Fonts.h"
#include "widgets/GameIcon.h"
#include "widgets/GamePalette.h"
#include "widgets/PictureBox.h"
#include "widgets/Twips.h"
#include "widgets/Windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

// More characters than the name's label can show in the narrowest font.
constexpr qsizetype kShownCharacters = 64;

// A name from the scores file may be megabytes long: only a bounded piece of it is laid out,
// and what the label cannot hold ends in an ellipsis.
QString shownName(const QString& name, const QLabel& label) {
    return label.fontMetrics().elidedText(shownPiece(name, kShownCharacters), Qt::ElideRight,
                                          label.width());
}

QLabel* tableLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
                   bool heading) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Names are the player's own text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(gameFont(QStringLiteral("Comic Sans MS"), 12, false, heading));
    if (heading) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(0, 0, 192));
        label->setPalette(colours);
    }
    return label;
}

// The scores file keeps the English level tag; the view shows it in the player's language.
QString withLevelTagTranslated(const QString& name) {
    for (const char* tag :
         {QT_TRANSLATE_NOOP("frmView", "(easy)"), QT_TRANSLATE_NOOP("frmView", "(hard)")}) {
        const QString english = QLatin1Char(' ') + QLatin1String(tag);
        if (name.endsWith(english)) {
            return name.chopped(english.size() - 1) + QCoreApplication::translate("frmView", tag);
        }
    }
    return name;
}

}  // namespace

frmView::frmView(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(tr("High Scores"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(twips(5295), twips(4665));
    useGamePalette(*this);

    pictureLabel(this, QStringLiteral("Image1"), twipsRect(600, 240, 4155, 405),
                 crispPixmap(QStringLiteral("words/highscores")), tr("High Scores"));

    tableLabel(this, QStringLiteral("Label3"), twipsRect(240, 960, 2715, 315), tr("Name"), true);
    tableLabel(this, QStringLiteral("Label2"), twipsRect(3180, 960, 855, 315), tr("Moves"), true);
    tableLabel(this, QStringLiteral("Label4"), twipsRect(4260, 960, 855, 315), tr("Score"), true);
    for (int k = 1; k <= 5; ++k) {
        const int y = 1440 + 480 * (k - 1);
        lblName_.append(tableLabel(this, QStringLiteral("lblName%1").arg(k),
                                   twipsRect(240, y, 2715, 315), QString(), false));
        lblMoves_.append(tableLabel(this, QStringLiteral("lblMoves%1").arg(k),
                                    twipsRect(3180, y, 855, 315), QString(), false));
        lblScore_.append(tableLabel(this, QStringLiteral("lblScore%1").arg(k),
                                    twipsRect(4260, y, 855, 315), QString(), false));
    }

    Command1 = new QPushButton(tr("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(2160, 3960, 1035, 435));
    Command1->setFont(dialogFont(13.5));

    pictureLabel(this, QStringLiteral("Image2"), twipsRect(60, 4080, 555, 555),
                 gameIcon().pixmap(QSize(32, 32)), tr("Vamby-Zirud"));
}

void frmView::showRows(const ScoreTable& table) {
    for (int k = 1; k <= 5; ++k) {
        const RecordFields fields = table.row(k);
        lblName_[k - 1]->setText(shownName(withLevelTagTranslated(fields.name), *lblName_[k - 1]));
        lblMoves_[k - 1]->setText(fields.moves);
        lblScore_[k - 1]->setText(fields.score);
    }
    // A screen reader comes to Ok first: it hears the table there, as the rows show it.
    QStringList rows;
    for (int k = 0; k < lblName_.size(); ++k) {
        if (!lblName_[k]->text().isEmpty() || !lblScore_[k]->text().isEmpty()) {
            rows.append(QStringLiteral("%1, %2 %3, %4 %5.")
                            .arg(lblName_[k]->text(), tr("Moves"), lblMoves_[k]->text(),
                                 tr("Score"), lblScore_[k]->text()));
        }
    }
    rows_ = rows.join(QLatin1Char(' '));
    describeOk();
}

void frmView::setOpeningNote(const QString& note) {
    note_ = note;
    describeOk();
}

void frmView::describeOk() {
    Command1->setAccessibleDescription(note_.isEmpty() ? rows_ : note_ + QLatin1Char(' ') + rows_);
}

void frmView::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!note_.isEmpty()) {
        setOpeningNote(QString());
    }
}

void frmView::showCentred() {
    if (!isVisible()) {
        centreOnScreen(*this);
        // The rows change while the view is hidden, as a screen reader learnt them hidden.
        renewAccessibleFaces(this);
    }
    showInFront(*this);
}

void frmView::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closedByTheWindow();
}

void frmView::reject() {
    emit closedByTheWindow();
}
