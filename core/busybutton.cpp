/*
 * Disables a button for the length of a callback; a local object's destructor enables it again,
 * even when the callback throws.
 */
#include "core/busybutton.h"

#include <QWidget>

void RunWithButtonDisabled(QWidget *button, const std::function<void()> &run)
{
    button->setEnabled(false);
    struct Enable {
        QWidget *b;
        ~Enable() { b->setEnabled(true); }
    } enable{button};
    run();
}

void RunWithButtonDisabled(QWidget *button, const std::function<void()> &run, QWidget *filled)
{
    RunWithButtonDisabled(button, run);
    filled->setFocus(Qt::OtherFocusReason);
}
