// The real file-open dialog, on QFileDialog.
#include "widgets/QtFileDialog.h"

#include <QApplication>
#include <QFileDialog>

std::optional<QString> QtFileDialog::chooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The player only picks a file, so there is no read-only check box to offer; Qt's dialog
    // has none, and its ReadOnly option (which locks the file view) stays off.
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.first();
}
