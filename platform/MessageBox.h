// Modal message boxes, behind an interface so that tests can answer them.
#pragma once

#include <QString>

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Only for Yes/No questions: the button that Enter presses.
    MessageAnswer defaultAnswer = MessageAnswer::Yes;

    bool operator==(const MessageRequest&) const = default;
};

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Shows the message and waits for the player's answer.
    virtual MessageAnswer ask(const MessageRequest& request) = 0;
};
