// The options dialog: the built-in tile sets, the user's six tile pictures, Ok and Cancel.
#pragma once

#include "settings/TileCommands.h"
#include "settings/TileOptions.h"

#include <QAccessible>
#include <QDialog>

#include <array>

class FileDialog;
class PictureBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// A modeless window that lives, shown or hidden, for the whole run and shows the tile choice
// that it is given; its commands go to the choice's owner. Ok stores the settings and hides
// it; Cancel and the close box only hide it, undoing nothing.
class frmOptions : public QDialog,
                   private TileOptionsListener,
                   private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    frmOptions(const TileOptions& tiles, TileCommands& commands, FileDialog& fileDialog,
               const QIcon& icon, QWidget* owner = nullptr);
    ~frmOptions() override;

    // The tile choice that the window shows.
    const TileOptions& tiles() const { return tiles_; }

    // The event handlers; option, user tile and set numbers run from 1.
    void Option_Click(int index);
    void imgT_Click(int n);
    void TabStrip1_Click();
    void Command3_Click();
    void cmdCancel_Click();

    // Escape and the close box do what Cancel does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged() override;
    void userTileChanged(int n) override;
    // The previews take the keyboard only while a screen reader listens.
    void accessibilityActiveChanged(bool active) override;
    void nameUserSet();
    void describeNoteAfterItsFirstLine();

    TileCommands& commands_;
    FileDialog& fileDialog_;
    const TileOptions& tiles_;

    QTabBar* TabStrip1;
    QFrame* Frame1;
    QFrame* Frame2;
    std::array<QRadioButton*, TileOptions::kOptionCount> Option{};
    QPlainTextEdit* Text1;
    QLabel* Label1;
    QPushButton* Command3;
    QPushButton* cmdCancel;
    std::array<QLineEdit*, TileOptions::kUserTileCount> txtT{};
    std::array<PictureBox*, TileOptions::kUserTileCount> imgT{};
};
