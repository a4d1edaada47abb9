/*
 * Limits line edits to digits with a key filter, backed by a validator or a clean-up handler for
 * text that arrives without key presses, and turns typed text into capitals.
 */
#include "finance/inputfields.h"

#include "core/keyfilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
class AmountFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            edit->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            // Consumed, so Enter doesn't also reach the field or press a dialog's default button.
            return true;
        }
        if (TypesNoCharacter(key))
            return false;
        const QString text = key->text();
        // Compared with '0' and '9' because QChar::isDigit would also accept digits of other
        // scripts.
        for (QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return true;  // dropped
        return false;
    }
};
} // namespace

void AttachAmountFilter(QLineEdit *edit, QObject *focusWatcher)
{
    // The field is the filter's parent and deletes it.
    edit->installEventFilter(new AmountFilter(edit));
    // pasted text too: digits and the separators the field shows itself
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edit));
    if (focusWatcher)
        edit->installEventFilter(focusWatcher);
}

void AttachDigitsOnly(QLineEdit *edit)
{
    edit->installEventFilter(new AmountFilter(edit));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        QString digits = text;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // setText emits textChanged but not textEdited, so this handler doesn't call itself.
        if (digits != text)
            edit->setText(digits);
    });
}

bool KeepUpperCase(QLineEdit *edit)
{
    const QString upper = edit->text().toUpper();
    if (upper == edit->text())
        return true;
    const int at = edit->cursorPosition();
    // The change handler runs inside this call, before the cursor is put back; setText alone would
    // leave it at the end.
    edit->setText(upper);
    edit->setCursorPosition(at);
    return false;
}
