// What every fuzz target checks with: a failed check or an unexpected message is a finding.
#pragma once

#include "common/CountingMessageBox.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>

// Aborts, so that libFuzzer keeps the input, when the condition does not hold.
inline void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::abort();
    }
}

// The targets ask nothing of the player, so any message is a fault.
class FailingMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(request.text));
        std::abort();
    }
};
