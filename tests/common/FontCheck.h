// Compares the font a control asks for with the one its window is drawn for.
#pragma once

#include <QFont>
#include <QString>

// Empty when the two fonts ask for the same face, size and style; otherwise what differs.
// Expected fonts are built with gameFont() from the face name the window is drawn for, so a
// row names "MS Sans Serif" and the comparison follows the game's one choice of substitute.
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
