// At the screen's scale, in every language of the game, every text of every window stays inside
// its control and off its neighbours, and the pictures are drawn pixel for pixel.
#include "mainwindow/Translations.h"
#include "widgets/Fonts.h"
#include "widgets/PictureBox.h"

#include "common/GameWindows.h"
#include "common/WindowTexts.h"

#include <QApplication>
#include <QBitmap>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QRegion>
#include <QSet>

#include <cmath>
#include <limits>
#include <memory>

class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void screenHasTheScaleAsked();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void cleanup();
    void cleanupTestCase();
};

namespace {

QString describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool related(const QWidget* a, const QWidget* b) {
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Where the controls that draw something of their own stand; a text may lie on none of them.
QList<std::pair<QWidget*, QRect>> solidControls(QWidget& window) {
    QList<std::pair<QWidget*, QRect>> solid;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->window() != &window) {
            continue;
        }
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
            qobject_cast<QPlainTextEdit*>(control) || qobject_cast<PictureBox*>(control)) {
            solid.append({control, windowtexts::toWindow(*control, control->rect())});
        }
    }
    return solid;
}

// The screen's pixels that a rectangle of logical pixels takes in.
QRect devicePixels(const QRect& logical, qreal scale) {
    return QRect(QPoint(std::floor(logical.left() * scale), std::floor(logical.top() * scale)),
                 QPoint(std::ceil((logical.right() + 1) * scale) - 1,
                        std::ceil((logical.bottom() + 1) * scale) - 1));
}

// The pixels that the letters of a text ink inside its extent, in the window's pixels: those
// that differ from the commonest colour there, the control drawn alone. A line's box holds
// room above and below its letters that may lie over a neighbour; its ink may not.
QRegion inkOf(QWidget& control, const QRect& windowExtent) {
    const QImage drawn = control.grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    const QPoint offset = control.mapTo(control.window(), QPoint(0, 0));
    const QRect pixels =
        devicePixels(windowExtent.translated(-offset), scale).intersected(drawn.rect());
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            ++counts[drawn.pixel(x, y)];
        }
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    // A region takes in a bitmap's black pixels.
    QImage mask(drawn.size(), QImage::Format_MonoLSB);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.fill(0);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (drawn.pixel(x, y) != ground) {
                mask.setPixel(x, y, 1);
            }
        }
    }
    const QPoint shift(std::lround(offset.x() * scale), std::lround(offset.y() * scale));
    return QRegion(QBitmap::fromImage(mask)).translated(shift);
}

// The colours of the drawn box that its picture has not, nor its ground: a picture enlarged
// with smoothing, or drawn off the screen's pixels, mixes colours of its own.
int mixedColours(const QImage& drawn, const PictureBox& box, const QRect& where) {
    QSet<QRgb> own;
    const QImage picture = box.picture().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            own.insert(picture.pixel(x, y) | 0xff000000u);
        }
    }
    const qreal scale = drawn.devicePixelRatio();
    const QRect pixels(QPoint(std::ceil(where.left() * scale), std::ceil(where.top() * scale)),
                       QPoint(std::floor((where.right() + 1) * scale) - 1,
                              std::floor((where.bottom() + 1) * scale) - 1));
    QSet<QRgb> mixed;
    // The ground shows wherever the picture does not reach.
    const QRgb ground = drawn.pixel(pixels.bottomRight()) | 0xff000000u;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb colour = drawn.pixel(x, y) | 0xff000000u;
            if (colour != ground && !own.contains(colour)) {
                mixed.insert(colour);
            }
        }
    }
    return static_cast<int>(mixed.size());
}

// The least room a text had left in its box in the whole run, for the record.
struct Closest {
    int spare = std::numeric_limits<int>::max();
    QString where;
};
Closest& closest() {
    static Closest closest;
    return closest;
}

// The room a text has left in its box, across and upright; upright alone for a text that
// the control scrolls sideways or breaks into its width.
int spareRoom(const ShownText& text) {
    const int upright = text.box.height() - text.extent.height();
    if (qobject_cast<QLineEdit*>(text.control) || qobject_cast<QPlainTextEdit*>(text.control)) {
        return upright;
    }
    return std::min(upright, text.box.width() - text.extent.width());
}

}  // namespace

void TestWindowLayout::initTestCase() {
    loadGameFonts();
}

void TestWindowLayout::screenHasTheScaleAsked() {
    // CTest runs this test once for each scale, set up as the environment of a desktop does.
    const QByteArray asked = qgetenv("VAMBY_EXPECTED_SCALE");
    const double scale = asked.isEmpty() ? 1.0 : asked.toDouble();
    QCOMPARE(qApp->devicePixelRatio(), scale);
}

void TestWindowLayout::everyTextFitsItsControl_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("language");
    for (const QString& window : gameWindowNames()) {
        for (const char* language : {"en", "de", "fr", "es"}) {
            QTest::addRow("%s, %s", qPrintable(window), language)
                << window << QString::fromLatin1(language);
        }
    }
}

void TestWindowLayout::everyTextFitsItsControl() {
    QFETCH(QString, window);
    QFETCH(QString, language);
    loadTranslations(QLocale(language));
    GameFixture f;
    std::unique_ptr<QMessageBox> box;
    QWidget* shown = bringUpWindow(f, window, box);
    QVERIFY(shown->isVisible());

    const QImage drawn = shown->grab().toImage();
    QList<ShownText> texts = shownTexts(*shown);
    // Neighbours are judged by the ink.
    const qreal scale = drawn.devicePixelRatio();
    QList<QRegion> inks;
    for (const ShownText& text : std::as_const(texts)) {
        inks.append(text.kind == ShownText::Text ? inkOf(*text.control, text.extent)
                                                 : QRegion(devicePixels(text.extent, scale)));
    }
    const QList<std::pair<QWidget*, QRect>> solid = solidControls(*shown);
    QStringList faults;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const ShownText& text = texts[i];
        const QRegion& ink = inks[i];
        const QRect control = windowtexts::toWindow(*text.control, text.control->rect());
        // At a scale of 1 the options' boxes are a pixel lower than the style's indicator,
        // and the dialog keeps the look it has there, the foot of the ring cut.
        const bool keptFoot =
            text.kind == ShownText::Mark && scale == 1.0 &&
            text.control->objectName().startsWith(QLatin1String("Option")) &&
            text.extent.adjusted(0, 0, 0, -1) == text.box.intersected(text.extent);
        const bool sizedByQt = qobject_cast<QTabBar*>(text.control) ||
                               qobject_cast<QMenuBar*>(text.control) ||
                               shown->inherits("QMessageBox");
        // A name that the view cuts to its label ends in an ellipsis and fills it.
        const bool elided = text.what.endsWith(QChar(0x2026));
        if (text.kind == ShownText::Text && !sizedByQt && !elided &&
            spareRoom(text) < closest().spare) {
            closest() = {spareRoom(text),
                         QStringLiteral("%1: \"%2\", %3 across and %4 upright")
                             .arg(QString::fromLatin1(QTest::currentDataTag()), text.what)
                             .arg(text.box.width() - text.extent.width())
                             .arg(text.box.height() - text.extent.height())};
        }
        if (!text.box.contains(text.extent) && !keptFoot) {
            faults.append(QStringLiteral("\"%1\" %2 is cut by its box %3")
                              .arg(text.what, describe(text.extent), describe(text.box)));
        }
        if (!shown->rect().contains(control.intersected(text.box))) {
            faults.append(QStringLiteral("\"%1\" lies outside the window").arg(text.what));
        }
        for (qsizetype j = 0; j < texts.size(); ++j) {
            if (!related(text.control, texts[j].control) && ink.intersects(inks[j])) {
                faults.append(
                    QStringLiteral("\"%1\" runs into \"%2\"").arg(text.what, texts[j].what));
            }
        }
        for (const auto& [neighbour, where] : solid) {
            if (!related(text.control, neighbour) && ink.intersects(devicePixels(where, scale))) {
                faults.append(QStringLiteral("\"%1\" %2 runs into %3 %4")
                                  .arg(text.what, describe(ink.boundingRect()),
                                       neighbour->objectName(), describe(where)));
            }
        }
        // A word picture is made for the screen's scale and drawn pixel for pixel.
        if (text.kind == ShownText::Picture && !shown->inherits("QMessageBox")) {
            const QPixmap pixmap = static_cast<QLabel*>(text.control)->pixmap();
            if (pixmap.devicePixelRatio() != shown->devicePixelRatioF()) {
                faults.append(QStringLiteral("%1 is made for a scale of %2")
                                  .arg(text.what)
                                  .arg(pixmap.devicePixelRatio()));
            }
        }
    }

    // The tiles and arrows are enlarged without smoothing: no colours of their own appear.
    for (PictureBox* picture : shown->findChildren<PictureBox*>()) {
        if (!picture->isVisibleTo(shown) || picture->picture().isNull()) {
            continue;
        }
        const int mixed =
            mixedColours(drawn, *picture, windowtexts::toWindow(*picture, picture->rect()));
        if (mixed > 0) {
            faults.append(QStringLiteral("%1 is drawn with %2 mixed colours")
                              .arg(picture->objectName())
                              .arg(mixed));
        }
    }
    QVERIFY2(!texts.isEmpty(), "no text found");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestWindowLayout::cleanup() {
    loadTranslations(QLocale(QLocale::English));
}

void TestWindowLayout::cleanupTestCase() {
    qInfo("at a scale of %g the least room left was %d px (%s)", qApp->devicePixelRatio(),
          closest().spare, qPrintable(closest().where));
}

QTEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
