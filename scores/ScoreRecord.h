// The score record: one text that carries score, move count, name and level, and its order.
#pragma once

#include <QByteArray>
#include <QString>

// The three fields of a record as one row of the high-score view shows them.
struct RecordFields {
    QString score;
    QString moves;
    QString name;

    bool operator==(const RecordFields&) const = default;
};

// The score as a record holds it: zero-padded to three digits, so that the fields keep their
// places and the table's text order is the order of the scores ("96" gives "096").
QString scoreField(const QString& scoreText);

// The name as a record may hold it: without line breaks and other control characters, any
// of which would break the record's line in the scores file.
QString nameWithoutControls(const QString& name);

// The longest start of the text that holds whole characters, as the player sees them (a letter
// with its accents, an emoji with its modifiers), in at most maxUnits UTF-16 units.
QString wholeCharactersWithin(const QString& text, qsizetype maxUnits);

// What a window shows of a text that may be of any length: its first maxCharacters characters,
// each of a bounded length (a letter under thousands of accents keeps the first of them), and
// an ellipsis where anything was left out. Only the piece shown is ever laid out.
QString shownPiece(const QString& text, qsizetype maxCharacters);

// Joins the score field, the move count formatted "000", the name, " " and the level tag.
// The name is kept as typed, but for its control characters.
QString buildRecord(const QString& scoreText, int moveCount, const QString& name,
                    const QString& levelTag);

// Cuts a record by position alone: characters 1-3, 4-6 and 7 to the end. A short record gives
// shortened or empty fields.
RecordFields cutRecord(const QString& record);

// What the table's order compares: the whole record with its letter case folded. Keys in
// code order put digits before letters and a text before any longer text that begins with it.
QByteArray orderKey(const QString& record);
