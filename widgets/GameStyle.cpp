// The game's style.
#include "widgets/GameStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QWidget>

namespace {

// An icon of the base style's that is made when something first draws or measures it.
class DeferredIcon : public QIconEngine {
public:
    DeferredIcon(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(style), which_(which), widget_(widget) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return made().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made().availableSizes(mode, state);
    }
    bool isNull() override { return made().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIcon"); }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    const QIcon& made() {
        if (!asked_ && style_) {
            asked_ = true;
            icon_ = style_->standardIcon(which_, nullptr, widget_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    bool asked_ = false;
    QIcon icon_;
};

}  // namespace

GameStyle::GameStyle(QStyle* base) : QProxyStyle(base) {}

QIcon GameStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                              const QWidget* widget) const {
    // An option lives only as long as the call, so an icon asked with one is made at once.
    if (icon == SP_ToolBarHorizontalExtensionButton && !option) {
        return QIcon(new DeferredIcon(baseStyle(), icon, widget));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
