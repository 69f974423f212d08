/*
 * Builds a dialog's button row and hands it to the caller without a parent to own it.
 */
#include "ui/DialogButtons.h"

#include "ui/LanguageText.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* ButtonRow(std::initializer_list<DialogButton> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    bool first = true;
    for (const DialogButton& b : buttons) {
        auto* button = new QPushButton(b.text);
        SetControlId(button, b.controlId);
        button->setDefault(first);
        first = false;
        // The button is the connection's context, so the connection ends when the button is
        // destroyed.
        QObject::connect(button, &QPushButton::clicked, button, b.action);
        row->addWidget(button);
    }
    return row;
}
