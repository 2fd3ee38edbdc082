// Checks the font a control is drawn with against the face, size and style its window is
// drawn for, and the face that Debian's font packages give in its place.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cmath>

// The columns of a table of font rows: the face the window is drawn for, its size in points,
// bold, underlined, and the face that a Debian system with the game's font packages draws.
inline void addFontColumns() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("drawnFace");
}

// Empty when the control asks for that size and style and is drawn in the named face at the
// pixel size of those points on a 96 dpi screen; otherwise what differs. The face itself also
// counts where the system has it as a scalable font of its own.
inline QString fontMismatch(const QWidget& control, const QString& face, double points, bool bold,
                            bool underline, const QString& drawnFace) {
    QString differences;
    auto note = [&differences](const QString& what, const QString& got, const QString& want) {
        differences += QStringLiteral("%1 %2, expected %3; ").arg(what, got, want);
    };
    const QFont& font = control.font();
    if (std::abs(font.pointSizeF() - points) > 0.01) {
        note(QStringLiteral("points"), QString::number(font.pointSizeF()), QString::number(points));
    }
    if (font.bold() != bold) {
        note(QStringLiteral("bold"), QString::number(font.bold()), QString::number(bold));
    }
    if (font.underline() != underline) {
        note(QStringLiteral("underline"), QString::number(font.underline()),
             QString::number(underline));
    }
    if (font.italic()) {
        note(QStringLiteral("italic"), QStringLiteral("1"), QStringLiteral("0"));
    }
    const QFontInfo drawn(font);
    const bool ownFace = drawn.family() == face && QFontDatabase::isSmoothlyScalable(face);
    if (drawn.family() != drawnFace && !ownFace) {
        note(QStringLiteral("drawn in"), drawn.family(), drawnFace);
    }
    const int pixels = static_cast<int>(std::lround(points * 96.0 / 72.0));
    if (drawn.pixelSize() != pixels) {
        note(QStringLiteral("pixels"), QString::number(drawn.pixelSize()), QString::number(pixels));
    }
    return differences;
}

// Empty when the two fonts ask for the same face, size and style; otherwise what differs. For
// controls that keep a font the platform gives.
inline QString fontMismatch(const QFont& actual, const QFont& expected) {
    QString differences;
    auto note = [&differences](const QString& what, const QString& got, const QString& want) {
        differences += QStringLiteral("%1 %2, expected %3; ").arg(what, got, want);
    };
    if (actual.family() != expected.family()) {
        note(QStringLiteral("family"), actual.family(), expected.family());
    }
    if (actual.pointSizeF() != expected.pointSizeF()) {
        note(QStringLiteral("points"), QString::number(actual.pointSizeF()),
             QString::number(expected.pointSizeF()));
    }
    if (actual.weight() != expected.weight()) {
        note(QStringLiteral("weight"), QString::number(actual.weight()),
             QString::number(expected.weight()));
    }
    if (actual.underline() != expected.underline()) {
        note(QStringLiteral("underline"), QString::number(actual.underline()),
             QString::number(expected.underline()));
    }
    if (actual.italic() != expected.italic()) {
        note(QStringLiteral("italic"), QString::number(actual.italic()),
             QString::number(expected.italic()));
    }
    return differences;
}
