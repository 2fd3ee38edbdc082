// A box that shows a picture unscaled from its top-left corner on a plain ground.
#pragma once

#include <QImage>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // Where the picture's top-left corner stands inside the box.
    void setPictureOffset(QPoint offset) { offset_ = offset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QPoint offset_;
};
