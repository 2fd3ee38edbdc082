// The real message boxes, on QMessageBox.
#pragma once

#include "platform/MessageBox.h"

#include <memory>

class QMessageBox;

class QtMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override;

    // The box that asks the request, not yet shown.
    static std::unique_ptr<QMessageBox> make(const MessageRequest& request);
};
