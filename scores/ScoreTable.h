// The high-score table List1, the five rows it shows and the scores file.
#pragma once

#include "platform/OutsideFile.h"
#include "platform/SaveLock.h"
#include "scores/ScoreRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

class MessageBox;

// The scores file of a folder: the folder followed directly by "/scores.dat".
QString scoresFilePath(const QString& folder);

// The table lives as long as the program. It is kept sorted, weakest first and best last;
// it is trimmed to five and its rows are refreshed only by EnterName.
class ScoreTable {
public:
    static constexpr int kRows = 5;
    // A scores file of more bytes, or with a longer line, is not one the game could have
    // written or a player typed: it counts as a file that cannot be read.
    static constexpr qint64 kMaxFileBytes = qint64{64} * 1024 * 1024;
    static constexpr qsizetype kMaxLineBytes = qsizetype{1024} * 1024;

    // scoresFile is the file that EnterName writes; messages shows a failed save.
    ScoreTable(QString scoresFile, MessageBox& messages);

    // Inserts the record at its sorted place, after the records that compare equal.
    void add(const QString& record);

    int count() const { return static_cast<int>(list_.size()); }
    // The records as they are shown, weakest first.
    QStringList records() const;

    // Row k (1 at the top to 5) as the latest EnterName set it.
    RecordFields row(int k) const { return rows_.at(k - 1); }
    // The score field of row 5, which a new result must beat.
    QString fifthRowScore() const { return rows_.back().score; }

    // Adds the lines of the file as records; of a long file, only the lines that the next
    // EnterName keeps. When the file cannot be read, adds the default records and runs
    // EnterName; a file that is there but cannot be read is never replaced in this run.
    void LoadList(const QString& file);
    // Writes every record and its line end, weakest first, replacing the file only when the
    // whole text has been written. A failure is shown, as is a save that would replace a file
    // that could not be read; the table stays as it is.
    void SaveList(const QString& file);
    // Trims the table to five, fills the rows and saves the table to the scores file. Other
    // copies of the game may have saved to it since: under the lock beside it, the file is
    // read again, and what it holds now joins what this copy added since. A file that cannot
    // be read, or a lock that cannot be had, fails the save, which is shown. A save of any copy
    // that was killed before its file was put in place gives its records to this one.
    void EnterName();
    // The file that the start-up loading reads in place of a scores file that is missing, and
    // never writes: the records beside the program when the scores moved to the player's folder.
    void setStartingFile(const QString& file) { startingFile_ = file; }
    // The start-up loading: the scores file, the defaults when fewer than five, EnterName.
    void loadAtStartup();

    // The default table, in the order in which it is added.
    static QStringList defaultRecords();

private:
    // A record with its order key, made once.
    struct Entry {
        explicit Entry(QString record) : text(std::move(record)), key(orderKey(text)) {}

        QString text;
        QByteArray key;
    };

    // Inserts a record at its sorted place.
    void insert(const QString& record);
    void addDefaults();
    static QStringList textsOf(const QList<Entry>& entries);
    // The best kRows lines of a file, in the order that adding them gives: Open when the whole
    // file was read, Missing when there is none, Unreadable otherwise.
    // With wholeLinesOnly, a last line without its line end does not count.
    static OutsideFile::State readBest(const QString& file, QList<Entry>& best,
                                       bool wholeLinesOnly = false);
    // Writes the table; false when it could not be written.
    bool write(const QString& file);
    void showSaveError();
    // Reads the scores file again before a save and takes in what other copies wrote since;
    // false when the file cannot be read.
    bool catchUp();
    // Takes into the table the records of saves killed before they were put in place, which
    // the table lacks; returns the left-over files read, which go once the table is saved.
    QList<LeftOverSave> takeUpLeftOvers();
    void trimAndShow();
    // Inserts many entries as if each were added in turn.
    void addAll(QList<Entry> entries);

    QString scoresFile_;
    QString startingFile_;
    // A file that is there but could not be read, which no save may replace.
    QString unreadFile_;
    MessageBox& messages_;
    // The best records of the scores file as this copy last read or wrote it.
    QStringList known_;
    // The records added since the table was last written to the scores file.
    QStringList added_;
    QList<Entry> list_;
    std::array<RecordFields, kRows> rows_;
};
