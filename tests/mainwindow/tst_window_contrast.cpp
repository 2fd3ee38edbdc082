// Every text and word picture of every window stands out from the ground it is drawn on, under
// Qt's own scheme, a dark one and a high-contrast one, as measured from the drawn pixels.
#include "widgets/Fonts.h"

#include "common/GameWindows.h"
#include "common/WindowTexts.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QStyle>

#include <cmath>
#include <memory>

// Draws each window of the game under several palettes and computes contrast ratios from the
// pixels found where its texts stand. The data slot pairs windows with palettes; the test slot
// sets the palette before or after the window comes up, takes the texts' places from shownTexts
// and hands each one to measure. Every row leaves the application's palette changed, so cleanup
// puts back the one that initTestCase saved. The lowest ratios are kept in function statics across
// rows, until cleanupTestCase prints them.
Q_DECLARE_METATYPE(QPalette)

class TestWindowContrast : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextStandsOutFromItsGround_data();
    void everyTextStandsOutFromItsGround();
    void cleanup();
    void cleanupTestCase();
};

namespace {

// The relative luminance of a colour as WCAG 2 defines it.
double luminance(QRgb colour) {
    // Undoes the sRGB encoding of one channel: dark values lie on a straight line, the rest on a
    // power curve. 0 gives 0 and 255 gives 1, so white has a luminance of 1.
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// The order of the colours does not matter. Equal colours give 1, and black with white gives the
// highest value, 1.05 / 0.05 = 21.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ratio starts below 1, the least that contrast returns, so the first colour compared always
// replaces it.
struct Measured {
    double ratio = 0;
    QRgb ink = 0;
    QRgb ground = 0;
};

// The ground is the commonest colour inside the text's rectangle, the ink the pixel that
// stands out from it the most: the fully covered pixels of a letter's stem.
Measured measure(const QImage& image, const QRect& rect) {
    // The rectangle must lie inside the image, as the caller ensures by intersecting the two.
    // Alpha is forced to opaque, so pixels that differ in nothing else count as one colour.
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    Measured measured;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            measured.ground = it.key();
        }
    }
    // The ground is compared with itself too, so a rectangle of a single colour ends with a ratio
    // of 1 and the ink equal to the ground, which falls short of either limit in the test.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(it.key(), measured.ground);
        if (ratio > measured.ratio) {
            measured.ratio = ratio;
            measured.ink = it.key();
        }
    }
    return measured;
}

QPalette darkScheme() {
    // As KDE's Breeze Dark gives it.
    QPalette dark;
    // Sets a role in all three colour groups, so that a window without focus looks the same as the
    // active one and only disabled controls differ.
    auto both = [&dark](QPalette::ColorRole role, QColor normal, QColor disabled) {
        dark.setColor(QPalette::Active, role, normal);
        dark.setColor(QPalette::Inactive, role, normal);
        dark.setColor(QPalette::Disabled, role, disabled);
    };
    // Text on ground has luminances of about 0.87 and 0.036 here, a ratio of about 0.92 / 0.086 =
    // 10.7.
    const QColor ground(49, 54, 59);
    const QColor view(35, 38, 41);
    const QColor text(239, 240, 241);
    const QColor faded(98, 108, 118);
    both(QPalette::Window, ground, ground);
    both(QPalette::WindowText, text, faded);
    both(QPalette::Base, view, view);
    both(QPalette::AlternateBase, ground, ground);
    both(QPalette::Text, text, faded);
    both(QPalette::Button, ground, ground);
    both(QPalette::ButtonText, text, faded);
    both(QPalette::BrightText, Qt::white, Qt::white);
    both(QPalette::Light, QColor(64, 70, 76), QColor(64, 70, 76));
    both(QPalette::Midlight, QColor(56, 62, 67), QColor(56, 62, 67));
    both(QPalette::Mid, QColor(40, 44, 48), QColor(40, 44, 48));
    both(QPalette::Dark, QColor(26, 29, 31), QColor(26, 29, 31));
    both(QPalette::Shadow, QColor(18, 20, 21), QColor(18, 20, 21));
    both(QPalette::Highlight, QColor(61, 174, 233), QColor(65, 72, 78));
    both(QPalette::HighlightedText, text, faded);
    both(QPalette::ToolTipBase, ground, ground);
    both(QPalette::ToolTipText, text, text);
    both(QPalette::Link, QColor(41, 128, 185), QColor(41, 128, 185));
    both(QPalette::PlaceholderText, QColor(161, 169, 177), faded);
    return dark;
}

QPalette highContrastScheme() {
    // White letters on black, as the desktops' high-contrast schemes give them.
    QPalette high;
    auto both = [&high](QPalette::ColorRole role, QColor normal, QColor disabled) {
        high.setColor(QPalette::Active, role, normal);
        high.setColor(QPalette::Inactive, role, normal);
        high.setColor(QPalette::Disabled, role, disabled);
    };
    const QColor disabled(63, 242, 63);
    for (QPalette::ColorRole ground :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
          QPalette::ToolTipBase, QPalette::Dark, QPalette::Shadow}) {
        both(ground, Qt::black, Qt::black);
    }
    // Light, Midlight and Mid go with the letters while Dark and Shadow stay with the black
    // grounds, so whatever a style draws in the first three shows white on black.
    for (QPalette::ColorRole text :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
          QPalette::BrightText, QPalette::Light, QPalette::Midlight, QPalette::Mid}) {
        both(text, Qt::white, disabled);
    }
    both(QPalette::Highlight, QColor(26, 235, 255), QColor(26, 235, 255));
    both(QPalette::HighlightedText, Qt::black, Qt::black);
    both(QPalette::Link, QColor(255, 255, 0), QColor(255, 255, 0));
    both(QPalette::PlaceholderText, QColor(192, 192, 192), disabled);
    return high;
}

// First called from initTestCase, when the application already exists, and filled there before any
// row changes the palette.
QPalette& systemScheme() {
    static QPalette palette;
    return palette;
}

// The lowest contrast of the whole run, for the record.
struct Lowest {
    // Lies above 21, the highest possible contrast, so the first text measured always takes its
    // place.
    double ratio = 1000;
    QString where;
};
Lowest& lowestText() {
    static Lowest lowest;
    return lowest;
}
Lowest& lowestPicture() {
    static Lowest lowest;
    return lowest;
}

}  // namespace

void TestWindowContrast::initTestCase() {
    loadGameFonts();
    systemScheme() = QApplication::palette();
}

void TestWindowContrast::everyTextStandsOutFromItsGround_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPalette>("scheme");
    // A desktop may change its scheme while the game runs, as KDE's settings do at once.
    QTest::addColumn<bool>("whileShown");
    const QList<std::pair<const char*, QPalette>> schemes{
        {"default", QApplication::style()->standardPalette()},
        {"dark", darkScheme()},
        {"high contrast", highContrastScheme()}};
    for (const QString& window : gameWindowNames()) {
        for (const auto& [name, palette] : schemes) {
            QTest::addRow("%s, %s", qPrintable(window), name) << window << palette << false;
        }
        // The default scheme at index 0 is left out here, so each window gets three rows with the
        // palette set beforehand and two with it changed while shown.
        for (const auto& [name, palette] : schemes.mid(1)) {
            QTest::addRow("%s, %s while shown", qPrintable(window), name)
                << window << palette << true;
        }
    }
}

void TestWindowContrast::everyTextStandsOutFromItsGround() {
    QFETCH(QString, window);
    QFETCH(QPalette, scheme);
    QFETCH(bool, whileShown);
    // Set before the fixture, so that the windows are built under the scheme. In the other rows
    // they are built under the saved palette and must follow the later change.
    if (!whileShown) {
        QApplication::setPalette(scheme);
    }
    GameFixture f;
    // Declared after the fixture, so a message box held here is destroyed before the fixture's
    // window.
    std::unique_ptr<QMessageBox> box;
    QWidget* shown = bringUpWindow(f, window, box);
    QVERIFY(shown->isVisible());
    if (whileShown) {
        QApplication::setPalette(scheme);
        // The windows hear of the change through posted events.
        QCoreApplication::processEvents();
    }
    const QImage image = shown->grab().toImage();
    const QString row = QString::fromLatin1(QTest::currentDataTag());

    int measuredTexts = 0;
    QStringList faint;
    for (const ShownText& text : shownTexts(*shown)) {
        if (text.kind == ShownText::Mark) {
            continue;
        }
        // A control that cannot be used needs no contrast (WCAG 2, 1.4.3).
        if (!text.control->isEnabled()) {
            continue;
        }
        const bool picture = text.kind == ShownText::Picture;
        // The game's icon beside the view's Ok holds no words.
        if (picture && window == QLatin1String("frmView") &&
            text.control->objectName() == QLatin1String("Image2")) {
            continue;
        }
        if (picture && text.control->window()->inherits("QMessageBox")) {
            continue;  // the box's icon
        }
        // Only the part of the text that its box and the window let through is measured. The
        // intersection also keeps measure within the image's pixels.
        const QRect area = text.extent.intersected(text.box).intersected(image.rect());
        if (area.isEmpty()) {
            faint.append(QStringLiteral("%1: not drawn").arg(text.what));
            continue;
        }
        const Measured measured = measure(image, area);
        ++measuredTexts;
        // WCAG 2 asks 4.5:1 of ordinary text and 3:1 of large text; the word pictures are held to
        // the lower limit.
        const double needed = picture ? 3.0 : 4.5;
        Lowest& lowest = picture ? lowestPicture() : lowestText();
        // Recorded before the verdict, so a text that fails counts towards the lowest value too.
        if (measured.ratio < lowest.ratio) {
            lowest = {measured.ratio, QStringLiteral("%1: \"%2\"").arg(row, text.what)};
        }
        // Faults are gathered rather than checked at once, so one run of a row names every faint
        // text with its colours.
        if (measured.ratio < needed) {
            faint.append(QStringLiteral("\"%1\" %2:1, %3 on %4")
                             .arg(text.what)
                             .arg(measured.ratio, 0, 'f', 2)
                             .arg(QColor(measured.ink).name(), QColor(measured.ground).name()));
        }
    }
    // Without this a row whose texts were all skipped would pass with nothing checked.
    QVERIFY2(measuredTexts > 0, "no text measured");
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

// Runs after a failed row as well, when the row's fixture and its windows are already destroyed.
void TestWindowContrast::cleanup() {
    QApplication::setPalette(systemScheme());
}

void TestWindowContrast::cleanupTestCase() {
    qInfo("lowest contrast of a text: %.2f:1 (%s)", lowestText().ratio,
          qPrintable(lowestText().where));
    qInfo("lowest contrast of a word picture: %.2f:1 (%s)", lowestPicture().ratio,
          qPrintable(lowestPicture().where));
}

QTEST_MAIN(TestWindowContrast)
#include "tst_window_contrast.moc"
