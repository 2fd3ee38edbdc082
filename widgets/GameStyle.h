// The game's style: the platform's own, but the menu bar's overflow arrow is decoded only
// when it is first drawn.
#pragma once

#include <QProxyStyle>

class GameStyle : public QProxyStyle {
    Q_OBJECT

public:
    // That style with the change above; the game's style takes it over.
    explicit GameStyle(QStyle* base);

    // Every menu bar asks for the arrow of the button that shows the menus it has no room
    // for; the window leaves room for its menus, so the picture is seldom drawn and its
    // decoding (Qt's image plugins, looked up at the first picture read) waits until it is.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
