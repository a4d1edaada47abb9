#include "core/keyfilters.h"

#include "platform/guard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit *edit, const QString &allowed, std::function<void()> onReturn)
        : QObject(edit), m_allowed(allowed), m_onReturn(std::move(onReturn))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_onReturn) {
            plat::runGuarded(m_onReturn);
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty())
            return false;  // a key that types nothing
        for (const QChar c : text)
            if (c != QLatin1Char('\b') && c != QLatin1Char('\r') && c != QLatin1Char('\n') && !m_allowed.contains(c))
                return true;
        return false;
    }

private:
    QString m_allowed;
    std::function<void()> m_onReturn;
};

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The next field Tab would reach: one that takes focus by Tab, enabled and shown.
        auto *field = static_cast<QWidget *>(watched);
        for (QWidget *next = field->nextInFocusChain(); next && next != field; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(field->window())) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }
};

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the click that brought the focus has placed the cursor.
            auto *edit = static_cast<QLineEdit *>(watched);
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void AllowOnly(QLineEdit *edit, const QString &allowed) { AllowOnly(edit, allowed, {}); }

void AllowOnly(QLineEdit *edit, const QString &allowed, std::function<void()> onReturn)
{
    edit->installEventFilter(new KeyFilter(edit, allowed, std::move(onReturn)));
}

void UpperCaseInput(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

void EnterMovesOn(QWidget *field) { field->installEventFilter(new EnterFilter(field)); }

void SelectAllOnEntry(QLineEdit *edit) { edit->installEventFilter(new SelectAllFilter(edit)); }
