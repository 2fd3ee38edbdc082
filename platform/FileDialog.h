// The file-open dialog, behind an interface so that tests can answer it.
#pragma once

#include <QString>

#include <optional>

struct FileDialogRequest {
    QString title;
    QString filter;  // a Qt name filter such as "bmp/gif files (*.bmp *.gif)"
    QString folder;  // where the dialog starts
};

class FileDialog {
public:
    virtual ~FileDialog() = default;
    // The full path of the chosen file, or nothing when the player cancelled.
    virtual std::optional<QString> chooseFile(const FileDialogRequest& request) = 0;
};
