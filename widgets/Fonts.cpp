// The game's fonts and their substitutes from Debian's font packages.
#include "widgets/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <cmath>

namespace {

// The nearest scalable face, for sizes the bitmap face lacks and for high-DPI screens.
const QString kScalableSans = QStringLiteral("Liberation Sans");

// The family under which the bundled bitmap face was registered, if it was.
QString& bitmapDialogFamily() {
    static QString family;
    return family;
}

// The bitmap face has a few pixel sizes only; anywhere else it would be drawn too small or
// blocky, so it serves only at a size it has and at a scale of 1.
bool bitmapFaceFits(qreal points) {
    if (bitmapDialogFamily().isEmpty() || qApp->devicePixelRatio() != 1.0) {
        return false;
    }
    const int pixels = static_cast<int>(std::lround(points * 96.0 / 72.0));
    const QList<int> sizes = QFontDatabase::pointSizes(bitmapDialogFamily());
    for (int size : sizes) {
        if (std::lround(size * 96.0 / 72.0) == pixels || size == pixels) {
            return true;
        }
    }
    return false;
}

// The face itself where the system has it, else the first of its stand-ins that it has. A
// font asked for by a family that is there loads at once; one asked for by a missing family
// first has fontconfig sort every font on the system for fallbacks, twice.
QString installedFace(const QString& face) {
    static const QStringList families = QFontDatabase::families();
    if (families.contains(face, Qt::CaseInsensitive)) {
        return face;
    }
    for (const QString& standIn : QFont::substitutes(face)) {
        if (families.contains(standIn, Qt::CaseInsensitive)) {
            return standIn;
        }
    }
    return face;
}

// The dots per inch that fonts are drawn at. The windows are laid out in pixels of 1/96 inch
// and Qt scales them by the screen's factor; a desktop that rounds that factor (or turns
// Qt's scaling off) leaves the rest of its scale in this figure, which would make every
// text larger or smaller than its box. The game's sizes are for 96, so they keep their pixels.
qreal fontDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

}  // namespace

void loadGameFonts() {
    // The classic small dialog face ships with Wine's fonts; without it a plain sans serves.
    // It is registered before any window is built, although the main window has none of its
    // sizes: a face added later clears Qt's font cache, and every face in use is set up again.
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    const QStringList wine = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (!wine.isEmpty()) {
        bitmapDialogFamily() = wine.first();
    }
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("Lato Black"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

QFont dialogFont(qreal points, bool bold) {
    return gameFont(kDialogFamily, points, bold);
}

QFont gameFont(const QString& family, qreal points, bool bold, bool underline) {
    QString chosen;
    if (family == kDialogFamily) {
        // The bitmap face has no bold weight of its own.
        chosen = bitmapFaceFits(points) && !bold ? bitmapDialogFamily() : kScalableSans;
    } else {
        chosen = installedFace(family);
    }
    QFont font(chosen);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points * 96.0 / fontDpi());
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont platformFont() {
    QFont font = QGuiApplication::font();
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 96.0 / fontDpi());
    }
    return font;
}
