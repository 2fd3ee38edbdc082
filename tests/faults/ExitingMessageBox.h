// A message box for the saver programs: any message is a fault, so it ends the program.
#pragma once

#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>

// Prints the message and exits with status 2, so that the test sees it.
class ExitingMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override {
        std::fprintf(stderr, "%s\n", qPrintable(request.text));
        std::exit(2);
    }
};
