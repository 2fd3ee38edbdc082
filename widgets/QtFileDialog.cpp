// The real file-open dialog, on QFileDialog.
#include "widgets/QtFileDialog.h"

#include "widgets/Windows.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QWindow>

namespace {

// Gives the keyboard back to the window that asked for the dialog. The name box's list of
// completions may still be open as the dialog closes, and Qt passes over the window system's
// activation of the window while a popup is open. Not every window manager gives it back
// either.
void comeBack(QWidget* owner) {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    if (owner != nullptr && owner->isVisible() && QApplication::activeWindow() != owner) {
        takeKeyboard(*owner);
    }
}

}  // namespace

std::optional<QString> QtFileDialog::chooseFile(const FileDialogRequest& request) {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QFileDialog dialog(owner, request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The player only picks a file, so there is no read-only check box to offer; Qt's dialog
    // has none, and its ReadOnly option (which locks the file view) stays off.
    dialog.setOption(QFileDialog::ReadOnly, false);
    const int answer = dialog.exec();
    comeBack(owner);
    if (answer != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.first();
}
