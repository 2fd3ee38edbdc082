// A text box that a screen reader names when the keyboard comes to it.
#pragma once

class QLineEdit;

// Lets a listening screen reader hear of the focus before the box's caret moves. A box reached
// by Tab selects its text as it takes the focus, and Qt tells of the selection before it tells
// of the focus: Orca takes the caret's news for the focus and says nothing. While a reader
// listens, the box selects its text only once the focus has been told; it looks the same.
void tellFocusFirst(QLineEdit* box);
