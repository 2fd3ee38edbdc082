// Building, cutting and ordering score records.
#include "scores/ScoreRecord.h"

#include <QTextBoundaryFinder>

namespace {

// Far longer than any character a script or an emoji needs (a tag-sequence flag takes 14).
constexpr qsizetype kMaxCharacterUnits = 32;

// The next character boundary of the window after `from`; only boundaries a step short of
// its end are sure, since what follows the window may still belong to the character there.
qsizetype nextBoundary(QTextBoundaryFinder& finder, qsizetype from) {
    finder.setPosition(from);
    return finder.toNextBoundary();
}

}  // namespace

QString wholeCharactersWithin(const QString& text, qsizetype maxUnits) {
    if (text.size() <= maxUnits) {
        return text;
    }
    // The boundary at maxUnits depends on the character after it, which may be a pair.
    const QString window = text.left(maxUnits + 2);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    qsizetype kept = 0;
    for (qsizetype next = nextBoundary(finder, 0); next > 0 && next <= maxUnits;
         next = nextBoundary(finder, next)) {
        kept = next;
    }
    return text.left(kept);
}

QString shownPiece(const QString& text, qsizetype maxCharacters) {
    const QString window = text.left(maxCharacters * kMaxCharacterUnits + 2);
    const bool whole = window.size() == text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    QString piece;
    qsizetype start = 0;
    bool cut = false;
    for (qsizetype count = 0; count < maxCharacters && start < window.size(); ++count) {
        const qsizetype end = nextBoundary(finder, start);
        if (end <= start) {
            break;
        }
        qsizetype length = end - start;
        if (length > kMaxCharacterUnits) {
            // Cut between two code points, never inside a pair.
            length = kMaxCharacterUnits;
            cut = true;
            if (window.at(start + length - 1).isHighSurrogate()) {
                --length;
            }
        } else if (!whole && end > window.size() - 2) {
            // The character may go on past the window.
            break;
        }
        piece += QStringView(window).mid(start, length);
        start = end;
    }
    if (cut || start < text.size()) {
        piece += QChar(0x2026);
    }
    return piece;
}

QString scoreField(const QString& scoreText) {
    return scoreText.rightJustified(3, QLatin1Char('0'));
}

QString nameWithoutControls(const QString& name) {
    QString kept = name;
    kept.removeIf([](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line ||
               category == QChar::Separator_Paragraph;
    });
    return kept;
}

QString buildRecord(const QString& scoreText, int moveCount, const QString& name,
                    const QString& levelTag) {
    return scoreField(scoreText) + QStringLiteral("%1").arg(moveCount, 3, 10, QLatin1Char('0')) +
           nameWithoutControls(name) + QLatin1Char(' ') + levelTag;
}

RecordFields cutRecord(const QString& record) {
    return {record.left(3), record.mid(3, 3), record.mid(6)};
}

QByteArray orderKey(const QString& record) {
    return record.toCaseFolded().toUtf8();
}
