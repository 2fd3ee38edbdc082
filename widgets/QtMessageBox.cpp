// The real message boxes, on QMessageBox.
#include "widgets/QtMessageBox.h"

#include <QMessageBox>

std::unique_ptr<QMessageBox> QtMessageBox::make(const MessageRequest& request) {
    auto box = std::make_unique<QMessageBox>(
        request.icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
        request.title, request.text);
    if (request.buttons == MessageButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(request.defaultAnswer == MessageAnswer::No ? QMessageBox::No
                                                                         : QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

MessageAnswer QtMessageBox::ask(const MessageRequest& request) {
    const std::unique_ptr<QMessageBox> box = make(request);
    const int answer = box->exec();
    if (request.buttons == MessageButtons::YesNo) {
        return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    return MessageAnswer::Ok;
}
