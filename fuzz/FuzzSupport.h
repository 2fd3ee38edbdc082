// What the targets of the game's readers check with: a failed check or an unexpected message is
// a finding.
#pragma once

#include "FuzzCheck.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>

// The targets ask nothing of the player, so any message is a fault.
class FailingMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(request.text));
        std::abort();
    }
};
