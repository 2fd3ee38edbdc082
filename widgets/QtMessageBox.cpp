// The real message boxes, on QMessageBox.
#include "widgets/QtMessageBox.h"

#include <QMessageBox>

void QtMessageBox::prepare(QMessageBox& box, const MessageRequest& request) {
    box.setIcon(request.icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(request.defaultAnswer == MessageAnswer::No ? QMessageBox::No
                                                                        : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
}

MessageAnswer QtMessageBox::ask(const MessageRequest& request) {
    QMessageBox box;
    prepare(box, request);
    const int answer = box.exec();
    if (request.buttons == MessageButtons::YesNo) {
        return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    return MessageAnswer::Ok;
}
