// A count shown as a bare number beside a picture of its word; screen readers hear both.
#pragma once

#include <QLabel>

class CountLabel : public QLabel {
    Q_OBJECT

public:
    // The word is what the picture beside the count says, such as "Moves:".
    CountLabel(QString word, QWidget* parent);

    const QString& word() const { return word_; }

private:
    QString word_;
};
