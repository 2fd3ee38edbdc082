// The real message boxes, on QMessageBox.
#pragma once

#include "platform/MessageBox.h"

class QtMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override;
};
