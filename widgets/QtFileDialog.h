// The real file-open dialog, on QFileDialog.
#pragma once

#include "platform/FileDialog.h"

class QWidget;

class QtFileDialog : public FileDialog {
public:
    // The dialog opens over the parent's window.
    explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<QString> chooseFile(const FileDialogRequest& request) override;

private:
    QWidget* parent_;
};
