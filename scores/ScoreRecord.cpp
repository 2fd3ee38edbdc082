// Building, cutting and ordering score records.
#include "scores/ScoreRecord.h"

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

bool recordLess(const QString& a, const QString& b) {
    return orderKey(a) < orderKey(b);
}
