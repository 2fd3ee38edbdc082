// Building, cutting and ordering score records.
#include "scores/ScoreRecord.h"

#include <QTest>

class TestScoreRecord : public QObject {
    Q_OBJECT

private slots:
    void buildRecordJoinsTheFieldsInTheirPlaces_data();
    void buildRecordJoinsTheFieldsInTheirPlaces();
    void cutRecordCutsByPositionAndNeverFails_data();
    void cutRecordCutsByPositionAndNeverFails();
    void recordOrderIgnoresCaseAndPutsPrefixesFirst_data();
    void recordOrderIgnoresCaseAndPutsPrefixesFirst();
    void cutsKeepWholeCharacters_data();
    void cutsKeepWholeCharacters();
    void shownPieceOfAnyTextIsBoundedAndWhole_data();
    void shownPieceOfAnyTextIsBoundedAndWhole();
};

namespace {

const QString kGrin = QStringLiteral("\U0001F600");
const QString kThumbMedium = QStringLiteral("\U0001F44D\U0001F3FD");
const QString kFlag = QStringLiteral("\U0001F1E9\U0001F1EA");
const QString kEAcute = QStringLiteral("e\u0301");

}  // namespace

void TestScoreRecord::buildRecordJoinsTheFieldsInTheirPlaces_data() {
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("record");

    QTest::newRow("three-digit score") << "400" << 120 << "Zarna"
                                       << "(easy)"
                                       << "400120Zarna (easy)";
    QTest::newRow("moves padded to three digits") << "986" << 7 << "Ilo"
                                                  << "(hard)"
                                                  << "986007Ilo (hard)";
    QTest::newRow("score below 100 padded") << "96" << 452 << "Mira"
                                            << "(easy)"
                                            << "096452Mira (easy)";
    QTest::newRow("one-digit score padded") << "8" << 496 << "Ux"
                                            << "(hard)"
                                            << "008496Ux (hard)";
    QTest::newRow("empty name keeps the space") << "600" << 200 << ""
                                                << "(easy)"
                                                << "600200 (easy)";
    QTest::newRow("name kept as typed") << "700" << 150 << " a, \"b\" "
                                        << "(hard)"
                                        << "700150 a, \"b\"  (hard)";
    // A line break in a name would split the record's line in the scores file.
    QTest::newRow("line breaks and tab dropped") << "800" << 100 << "Ev\nil\r9\t"
                                                 << "(easy)"
                                                 << "800100Evil9 (easy)";
    QTest::newRow("other control characters dropped")
        << "800" << 100 << QStringLiteral("a\u0000b\u001bc\u0085d\u2028e\u2029f") << "(easy)"
        << "800100abcdef (easy)";
    QTest::newRow("letters beyond ASCII kept")
        << "800" << 100 << QStringLiteral("Zo\u00eb \u00df") << "(easy)"
        << QStringLiteral("800100Zo\u00eb \u00df (easy)");
}

void TestScoreRecord::buildRecordJoinsTheFieldsInTheirPlaces() {
    QFETCH(QString, score);
    QFETCH(int, moves);
    QFETCH(QString, name);
    QFETCH(QString, level);
    QFETCH(QString, record);

    QCOMPARE(buildRecord(score, moves, name, level), record);
}

void TestScoreRecord::cutRecordCutsByPositionAndNeverFails_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("name");

    QTest::newRow("whole record") << "400120Zarna (easy)"
                                  << "400"
                                  << "120"
                                  << "Zarna (easy)";
    QTest::newRow("empty name") << "600200 (easy)"
                                << "600"
                                << "200"
                                << " (easy)";
    QTest::newRow("short score as it stands in a file") << "96452Mira (easy)"
                                                        << "964"
                                                        << "52M"
                                                        << "ira (easy)";
    QTest::newRow("six characters") << "123456"
                                    << "123"
                                    << "456"
                                    << "";
    QTest::newRow("five characters") << "12345"
                                     << "123"
                                     << "45"
                                     << "";
    QTest::newRow("two characters") << "12"
                                    << "12"
                                    << ""
                                    << "";
    QTest::newRow("empty record") << ""
                                  << ""
                                  << ""
                                  << "";
}

void TestScoreRecord::cutRecordCutsByPositionAndNeverFails() {
    QFETCH(QString, record);
    QFETCH(QString, score);
    QFETCH(QString, moves);
    QFETCH(QString, name);

    const RecordFields fields = cutRecord(record);
    QCOMPARE(fields.score, score);
    QCOMPARE(fields.moves, moves);
    QCOMPARE(fields.name, name);
}

void TestScoreRecord::recordOrderIgnoresCaseAndPutsPrefixesFirst_data() {
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("higher");

    QTest::newRow("higher score") << "100180Tobix (easy)"
                                  << "200160Fenro (easy)";
    QTest::newRow("padded score below 100") << "096452Mira (easy)"
                                            << "100180Tobix (easy)";
    QTest::newRow("same score, later name") << "200160Azol (easy)"
                                            << "200160Fenro (easy)";
    QTest::newRow("case ignored") << "200160azol (easy)"
                                  << "200160Fenro (easy)";
    QTest::newRow("digits before letters") << "2001609 (easy)"
                                           << "200160a (easy)";
    QTest::newRow("prefix first") << "200160Fen"
                                  << "200160Fenro";
    QTest::newRow("empty first") << ""
                                 << "100180Tobix (easy)";
}

void TestScoreRecord::recordOrderIgnoresCaseAndPutsPrefixesFirst() {
    QFETCH(QString, lower);
    QFETCH(QString, higher);

    QVERIFY(orderKey(lower) < orderKey(higher));
    QVERIFY(!(orderKey(higher) < orderKey(lower)));
}

void TestScoreRecord::cutsKeepWholeCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("ten letters of eleven") << "Abcdefghijk"
                                           << "Abcdefghij";
    QTest::newRow("a and ten emoji") << "a" + kGrin.repeated(10) << "a" + kGrin.repeated(4);
    QTest::newRow("a letter and its accent") << "abcdefghi" + kEAcute << "abcdefghi";
    QTest::newRow("emoji and its skin tone") << "abcdefg" + kThumbMedium << "abcdefg";
    QTest::newRow("a flag's two letters") << "abcdefgh" + kFlag << "abcdefgh";
    QTest::newRow("ten units exactly") << "abcdef" + kFlag << "abcdef" + kFlag;
    QTest::newRow("decomposed umlaut fits") << QStringLiteral("Zoe\u0308") << "Zoe\u0308";
}

void TestScoreRecord::cutsKeepWholeCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(wholeCharactersWithin(text, 10), kept);
}

void TestScoreRecord::shownPieceOfAnyTextIsBoundedAndWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("a name field as it stands") << "Zarna (easy)"
                                               << "Zarna (easy)";
    QTest::newRow("sixty-four letters as they stand") << QString(64, 'x') << QString(64, 'x');
    QTest::newRow("sixty-five letters") << QString(65, 'x') << QString(64, 'x') + ellipsis;
    QTest::newRow("emoji never split") << kGrin.repeated(100) << kGrin.repeated(64) + ellipsis;
    QTest::newRow("letters keep their accents")
        << kEAcute.repeated(70) << kEAcute.repeated(64) + ellipsis;
    QTest::newRow("a letter under half a million accents")
        << "a" + QString(524000, QChar(0x0301)) + " (easy)"
        << "a" + QString(31, QChar(0x0301)) + ellipsis;
    QTest::newRow("a letter under a few accents too many")
        << "a" + QString(40, QChar(0x0301)) << "a" + QString(31, QChar(0x0301)) + ellipsis;
}

void TestScoreRecord::shownPieceOfAnyTextIsBoundedAndWhole() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownPiece(text, 64), shown);
}

QTEST_GUILESS_MAIN(TestScoreRecord)
#include "tst_scorerecord.moc"
