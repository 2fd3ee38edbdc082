// The real file-open dialog, on QFileDialog.
#pragma once

#include "platform/FileDialog.h"

// The dialog opens over the window that asks for it, the active one.
class QtFileDialog : public FileDialog {
public:
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
};
