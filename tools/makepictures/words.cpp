// The word pictures: capitals in Lato Black on a transparent ground, each fitted to its size.
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "pictures.h"

using namespace pix;

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/lato/Lato-Black.ttf";

// The shadow falls one pixel right and down; the words keep one clear pixel on every side.
constexpr int kShadow = 1;
constexpr int kMargin = 1;
// Letter spacing in pixels, at least and at most (as a share of the letter size), and how far
// letters may be widened when a short word has to fill a long picture.
constexpr double kMinSpacing = 1;
constexpr double kMaxSpacing = 0.1;
constexpr double kMaxStretch = 1.15;

QFont latoBlack() {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
    if (id < 0) {
        fail(QStringLiteral("cannot load %1 (Debian package fonts-lato)").arg(kFontFile));
    }
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setStyleName(QStringLiteral("Black"));
    font.setWeight(QFont::Black);
    // Hinting only vertically snaps the tops and baselines to whole pixels without pinching the
    // letter shapes.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

struct Run {
    QRawFont font;
    QGlyphRun glyphs;
    // Drawn as the letters' outlines: Qt hints the glyphs of an unwidened word only, so a word
    // that shares its letter size with others is drawn unhinted whatever its widening, and
    // letters of one size come out one height.
    bool outlines;
};

// Lays the text out at whole-pixel pen positions with `spacing` extra pixels between letters.
Run layout(QFont font, int pixelSize, double spacing, const QString& text, bool outlines) {
    font.setPixelSize(pixelSize);
    Run run{QRawFont::fromFont(font), {}, outlines};
    if (!run.font.familyName().startsWith(QLatin1String("Lato")) ||
        run.font.styleName() != QLatin1String("Black")) {
        fail(QStringLiteral("got %1 %2 instead of Lato Black")
                 .arg(run.font.familyName(), run.font.styleName()));
    }
    const QList<quint32> indexes = run.font.glyphIndexesForString(text);
    const QList<QPointF> advances =
        run.font.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    double pen = 0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(std::round(pen), 0));
        pen += advance.x() + spacing;
    }
    run.glyphs.setRawFont(run.font);
    run.glyphs.setGlyphIndexes(indexes);
    run.glyphs.setPositions(positions);
    return run;
}

// Draws the run with its baseline starting at `baseline`, widened `stretch` times.
QImage draw(const Run& run, QSize size, QPoint baseline, QRgb colour, double stretch) {
    QImage img = transparent(size.width(), size.height());
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(colour));
    painter.translate(baseline);
    painter.scale(stretch, 1);
    if (run.outlines) {
        QPainterPath path;
        const QList<quint32> indexes = run.glyphs.glyphIndexes();
        const QList<QPointF> positions = run.glyphs.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            path.addPath(run.font.pathForGlyph(indexes[i]).translated(positions[i]));
        }
        painter.fillPath(path, QColor(colour));
    } else {
        painter.drawGlyphRun(QPointF(0, 0), run.glyphs);
    }
    return img;
}

QRect inkOf(const QImage& img) {
    QRect ink;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) > 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

QRect measure(const Run& run, int pixelSize, double stretch) {
    const int pad = pixelSize;
    const QSize canvas(int(stretch * run.glyphs.boundingRect().width()) + 3 * pad, 3 * pad);
    return inkOf(draw(run, canvas, QPoint(pad, 2 * pad), qRgb(0, 0, 0), stretch))
        .translated(-pad, -2 * pad);
}

// How a word sits in its picture: the letter size, the clear pixels at its sides, and whether
// it matches the other words of its group: drawn as outlines, with its capitals (rather than
// all its ink, accents too) centred from top to bottom.
struct Placing {
    int pixelSize;
    int side;
    bool matched;
};

// The largest letters up to `most` pixels whose ink fits within the picture with at least a
// pixel between the letters and `side` clear pixels at either end.
int largestFit(const QFont& font, const QString& text, QSize size, int side, int most,
               bool matched) {
    const int roomW = size.width() - 2 * side - kShadow;
    const int roomH = size.height() - 2 * kMargin - kShadow;
    int pixelSize = most;
    while (pixelSize > 6) {
        const QRect ink =
            measure(layout(font, pixelSize, kMinSpacing, text, matched), pixelSize, 1);
        if (ink.width() <= roomW && ink.height() <= roomH) {
            break;
        }
        --pixelSize;
    }
    return pixelSize;
}

// The vertical place of the baseline: the ink centred, or the capitals centred so that words
// with accents or an opening "¡" stand on the line of those without, as far as all their ink
// stays in the picture.
int baselineY(const QFont& font, int pixelSize, double spacing, const QRect& ink, QSize size,
              bool matched) {
    const int centred = (size.height() - ink.height() - kShadow) / 2 - ink.y();
    if (!matched) {
        return centred;
    }
    const QRect caps =
        measure(layout(font, pixelSize, spacing, QStringLiteral("H"), true), pixelSize, 1);
    return std::clamp((size.height() - caps.height() - kShadow) / 2 - caps.y(), kMargin - ink.y(),
                      size.height() - kMargin - kShadow - ink.bottom() - 1);
}

QImage word(const QFont& font, const QString& text, QSize size, QRgb colour,
            const Placing& placing) {
    const int pixelSize = placing.pixelSize;
    const int roomW = size.width() - 2 * placing.side - kShadow;
    // While there is width to spare, more spacing and at last a slight widening of the letters.
    auto fits = [&](double spacing, double stretch) {
        return measure(layout(font, pixelSize, spacing, text, placing.matched), pixelSize, stretch)
                   .width() <= roomW;
    };
    double spacing = kMinSpacing;
    while (spacing + 0.25 <= kMaxSpacing * pixelSize && fits(spacing + 0.25, 1)) {
        spacing += 0.25;
    }
    double stretch = 1;
    while (stretch + 0.01 <= kMaxStretch && fits(spacing, stretch + 0.01)) {
        stretch += 0.01;
    }
    const Run run = layout(font, pixelSize, spacing, text, placing.matched);
    const QRect ink = measure(run, pixelSize, stretch);
    const QPoint baseline((size.width() - ink.width() - kShadow) / 2 - ink.x(),
                          baselineY(font, pixelSize, spacing, ink, size, placing.matched));

    QImage shadow = draw(run, size, baseline + QPoint(kShadow, kShadow), qRgb(0, 0, 40), stretch);
    const QImage letters = draw(run, size, baseline, colour, stretch);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb s = shadow.pixel(x, y);
            shadow.setPixel(x, y, qRgba(qRed(s), qGreen(s), qBlue(s), qAlpha(s) * 2 / 5));
        }
    }
    QPainter painter(&shadow);
    painter.drawImage(0, 0, letters);
    painter.end();
    return shadow;
}

}  // namespace

void makeWords(const Out& out) {
    const QFont font = latoBlack();
    const QRgb darkBlue = qRgb(8, 24, 156), blue = qRgb(0, 0, 214);
    struct Word {
        const char* file;
        const char* text;
        QSize size;
        QRgb colour;
        // Words of one group stand side by side in a window and share one letter size.
        int group;
    };
    const Word words[] = {
        {"moves", "MOVES:", {103, 24}, darkBlue, 1},
        {"score", "SCORE:", {101, 21}, darkBlue, 1},
        {"congratulations", "CONGRATULATIONS!", {288, 24}, darkBlue, 2},
        {"highscores", "HIGH SCORES", {277, 27}, darkBlue, 3},
        {"youhaveahighscore", "YOU HAVE A HIGH SCORE!", {254, 28}, blue, 4},
    };
    int englishSize[std::size(words)];
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const Word& w = words[i];
        const QString text = QString::fromLatin1(w.text);
        englishSize[i] = largestFit(font, text, w.size, kMargin, 2 * w.size.height(), false);
        save(out, word(font, text, w.size, w.colour, {englishSize[i], kMargin, false}),
             QStringLiteral("words/%1.png").arg(QLatin1String(w.file)), w.size, Kind::PngAlpha);
    }

    // The same words in each language the game speaks, in the order above: the translations
    // of their texts, in capitals. The program picks the folder of its language. A translated
    // word is no larger than the English one, so that the window keeps the look of its
    // English, and keeps clear of the edges where the picture meets the window's.
    struct Translated {
        const char* language;
        const char* texts[std::size(words)];
    };
    const Translated translations[] = {
        {"de", {"ZÜGE:", "PUNKTE:", "GLÜCKWUNSCH!", "BESTENLISTE", "DU BIST IN DER BESTENLISTE!"}},
        {"es", {"JUGADAS:", "PUNTOS:", "¡ENHORABUENA!", "RÉCORDS", "¡TIENES UN RÉCORD!"}},
        {"fr",
         {"COUPS\u00a0:", "SCORE\u00a0:", "FÉLICITATIONS\u00a0!", "PALMARÈS",
          "VOUS ENTREZ AU PALMARÈS\u00a0!"}},
    };
    constexpr int kTranslatedSide = 3;
    for (const Translated& t : translations) {
        const QString folder = QStringLiteral("words/%1").arg(QLatin1String(t.language));
        out.pictures.mkpath(folder);
        int sizes[std::size(words)];
        for (std::size_t i = 0; i < std::size(words); ++i) {
            sizes[i] = largestFit(font, QString::fromUtf8(t.texts[i]), words[i].size,
                                  kTranslatedSide, englishSize[i], true);
        }
        for (std::size_t i = 0; i < std::size(words); ++i) {
            int shared = sizes[i];
            for (std::size_t j = 0; j < std::size(words); ++j) {
                if (words[j].group == words[i].group) {
                    shared = std::min(shared, sizes[j]);
                }
            }
            const Word& w = words[i];
            save(out,
                 word(font, QString::fromUtf8(t.texts[i]), w.size, w.colour,
                      {shared, kTranslatedSide, true}),
                 QStringLiteral("%1/%2.png").arg(folder, QLatin1String(w.file)), w.size,
                 Kind::PngAlpha);
        }
    }
}
