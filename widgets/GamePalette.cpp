// The game's own light colours.
#include "widgets/GamePalette.h"

#include <QMenu>
#include <QWidget>

#include <array>

namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgb active;
    QRgb disabled;
    QRgb inactive;
};

// Qt's light scheme as Fusion draws it, the colours every window was laid out with.
constexpr std::array<RoleColours, 20> kColours{{
    {QPalette::WindowText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe, 0xff9f9f9f},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Base, 0xffffffff, 0xffefefef, 0xffffffff},
    {QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1, 0xff767676},
    {QPalette::Highlight, 0xff308cc6, 0xff919191, 0xff308cc6},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
}};

}  // namespace

QPalette gamePalette() {
    QPalette palette;
    for (const RoleColours& colours : kColours) {
        palette.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.active));
        palette.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.inactive));
        palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    return palette;
}

void useGamePalette(QWidget& window) {
    const QPalette palette = gamePalette();
    window.setPalette(palette);
    // A menu is a window of its own, which takes no colours from the one it belongs to.
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        menu->setPalette(palette);
    }
}
