// A message box that answers Ok and counts what it was asked, for inputs that must make the
// game speak.
#pragma once

#include "platform/MessageBox.h"

class CountingMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest&) override {
        ++shown;
        return MessageAnswer::Ok;
    }
    int shown = 0;
};
