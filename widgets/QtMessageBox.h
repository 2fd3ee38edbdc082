// The real message boxes, on QMessageBox.
#pragma once

#include "platform/MessageBox.h"

class QMessageBox;

class QtMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override;

    // Gives the box the request's icon, title, text and buttons, as the question shows them.
    static void prepare(QMessageBox& box, const MessageRequest& request);
};
