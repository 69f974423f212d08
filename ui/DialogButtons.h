#pragma once
// The row of push buttons at the foot of the board's small dialogs: right-aligned, each with
// its text, its control id (for the language file) and what it does; the first is the
// default button.

#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;

struct DialogButton {
    QString text;
    int controlId;
    std::function<void()> action;
};

QHBoxLayout* ButtonRow(std::initializer_list<DialogButton> buttons);
