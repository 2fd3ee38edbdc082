// Scripted stand-ins for the platform services.
#include "TestSupport.h"

double ScriptedRandom::next() {
    if (!script_.isEmpty()) {
        return script_.takeFirst();
    }
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

MessageAnswer ScriptedMessageBox::ask(const MessageRequest& request) {
    asked.append(request);
    if (!answers.isEmpty()) {
        return answers.takeFirst();
    }
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

std::optional<QString> ScriptedFileDialog::chooseFile(const FileDialogRequest& request) {
    asked.append(request);
    if (!answers.isEmpty()) {
        return answers.takeFirst();
    }
    return std::nullopt;
}
