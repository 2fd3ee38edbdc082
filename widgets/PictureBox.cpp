// A box that shows a picture unscaled from its top-left corner.
#include "widgets/PictureBox.h"

#include "platform/BuiltInPicture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The game's words are pictures: those of the default locale's language, where the game has
// them ("words/de/moves"), stand in for the English ones.
QImage inLanguage(const QString& name) {
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const QImage local = builtInPicture(
        name.left(slash + 1) + QLocale().name().section(QLatin1Char('_'), 0, 0) + name.mid(slash));
    return local.isNull() ? builtInPicture(name) : local;
}

}  // namespace

QPixmap crispPixmap(const QString& name) {
    const QImage picture = inLanguage(name);
    const qreal scale = qApp->devicePixelRatio();
    if (picture.isNull() || scale == 1.0) {
        return QPixmap::fromImage(picture);
    }
    QPixmap crisp = QPixmap::fromImage(picture.scaled(
        (QSizeF(picture.size()) * scale).toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    crisp.setDevicePixelRatio(scale);
    return crisp;
}

QLabel* pictureLabel(QWidget* parent, const QString& name, const QRect& geometry,
                     const QPixmap& pixmap, const QString& words) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(pixmap);
    if (!words.isEmpty()) {
        label->setAccessibleName(words);
    }
    return label;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    // The box paints every pixel it owns, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QImage& picture) {
    // The same shared picture again needs no repaint.
    if (picture_.cacheKey() == picture.cacheKey()) {
        return;
    }
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (ground_.isValid()) {
        painter.fillRect(event->rect(), ground_);
    } else {
        painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    }
    if (!picture_.isNull()) {
        // No smoothing: at high scale factors the small pictures stay crisp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (stretched_) {
            painter.drawImage(rect(), picture_);
        } else {
            painter.drawImage(offset_, picture_);
        }
    }
}

void PictureBox::setStretched(bool stretched) {
    stretched_ = stretched;
    update();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}
