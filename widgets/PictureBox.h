// A box that shows a picture on a plain ground: unscaled from its top-left corner, or
// stretched to the box without smoothing; it can take clicks.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class QLabel;

// A built-in picture for a label (platform/BuiltInPicture.h names them), enlarged without
// smoothing to the screen's scale so it stays crisp; a word picture in the default locale's
// language where the game has one.
QPixmap crispPixmap(const QString& name);

// A label that shows a picture unscaled from its top-left corner, read by screen readers as
// the words; without words it is not read, as where a count beside it says them.
QLabel* pictureLabel(QWidget* parent, const QString& name, const QRect& geometry,
                     const QPixmap& pixmap, const QString& words = QString());

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // A ground of its own instead of the palette's: a box among many sets no palette of its own.
    void setGround(const QColor& ground) { ground_ = ground; }
    // Where the picture's top-left corner stands inside the box.
    void setPictureOffset(QPoint offset) { offset_ = offset; }
    // Stretched pictures fill the box; the small tiles stay crisp since nothing is smoothed.
    void setStretched(bool stretched);

signals:
    // A left-button press and release over the box.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QColor ground_;
    QPoint offset_;
    bool stretched_ = false;
    bool pressed_ = false;
};
