// The high-score view: the five best results of the table.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class ScoreTable;

class frmView : public QDialog {
    Q_OBJECT

public:
    explicit frmView(QWidget* parent = nullptr);

    // Shows the rows as the table's latest trim left them.
    void showRows(const ScoreTable& table);
    // Shows the window centred on the screen.
    void showCentred();
    // What a screen reader hears at Ok before the table, until the window hides: how the
    // window came.
    void setOpeningNote(const QString& note);

    QPushButton* Command1;

signals:
    // The window's close control (or Escape) was used.
    void closedByTheWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void hideEvent(QHideEvent* event) override;

private:
    void describeOk();

    QString note_;
    QString rows_;
    QList<QLabel*> lblName_;
    QList<QLabel*> lblMoves_;
    QList<QLabel*> lblScore_;
};
