/*
 * Steers typing and focus in forms, largely through Qt event filters, which see an event before
 * the widget it is meant for. AllowOnly, EnterMovesOn, SelectAllOnEntry and TabRoadReturnsToList
 * install such filters, while UpperCaseInput and BrowseLeavesFocusOnList react to signals. In a
 * filter, returning true ends the event there and returning false hands it on. Each filter is a
 * child of the field or form it serves and is deleted with it. The next stop for Enter, and the
 * box Tab must not land on, are looked up in the focus chain at each event, so widgets hidden or
 * disabled meanwhile are passed over.
 */
#include "core/keyfilters.h"

#include "platform/guard.h"
#include "platform/stringgrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// Applies one allowed set to keys, pastes and drops: a refused key is swallowed whole, while
// pasted or dropped text is thinned to its allowed characters by accepted().
class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit *edit, const QString &allowed, std::function<void()> onReturn)
        : QObject(edit), m_edit(edit), m_allowed(allowed), m_onReturn(std::move(onReturn))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::ContextMenu: return contextMenu(static_cast<QContextMenuEvent *>(event));
        case QEvent::Drop: return drop(static_cast<QDropEvent *>(event));
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection on X11.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                pasteAccepted(QClipboard::Selection);
                return true;
            }
            return false;
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    bool keyPress(const QKeyEvent *key)
    {
        // Without an onReturn the key falls through; its text is a control character, so
        // TypesNoCharacter hands it on to the field.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_onReturn) {
            plat::runGuarded(m_onReturn);
            return true;
        }
        // Must stand before the TypesNoCharacter test, which would let Ctrl+V through to the
        // field's own, unfiltered paste.
        if (key->matches(QKeySequence::Paste)) {
            pasteAccepted(QClipboard::Clipboard);
            return true;
        }
        if (TypesNoCharacter(key))
            return false;
        const QString text = key->text();
        // True swallows the key. With the digits allowed, 7 reaches the field and x does not.
        return !std::all_of(text.cbegin(), text.cend(), [this](QChar c) { return m_allowed.contains(c); });
    }

    // With the digits allowed, "12-3a" gives "123"; text without an allowed character gives "".
    QString accepted(const QString &text) const
    {
        QString out;
        for (const QChar c : text)
            if (m_allowed.contains(c))
                out += c;
        return out;
    }

    void pasteAccepted(QClipboard::Mode mode)
    {
        // insert() changes even a read-only field, hence the test. It also puts the text in place
        // of a selection, as an ordinary paste does.
        if (!m_edit->isReadOnly())
            m_edit->insert(accepted(QGuiApplication::clipboard()->text(mode)));
    }

    // The field's own menu, its "Paste" keeping only what the field accepts.
    bool contextMenu(const QContextMenuEvent *event)
    {
        // createStandardContextMenu leaves the menu to its caller, so unique_ptr deletes it,
        // actions included, once exec has returned.
        std::unique_ptr<QMenu> menu(m_edit->createStandardContextMenu());
        for (QAction *action : menu->actions())
            if (action->objectName() == QLatin1String("edit-paste")) {
                // Cuts the action's link to the field's own paste; otherwise one click would
                // insert the unfiltered text as well.
                QObject::disconnect(action, nullptr, m_edit, nullptr);
                QObject::connect(action, &QAction::triggered, m_edit, [this] { pasteAccepted(QClipboard::Clipboard); });
            }
        menu->exec(event->globalPos());
        return true;
    }

    bool drop(QDropEvent *event)
    {
        if (m_edit->isReadOnly() || !event->mimeData()->hasText())
            return false;
        // The text goes in where the mouse let go. Moving the cursor also clears a selection, so
        // the insert adds to the field and replaces nothing.
        m_edit->setCursorPosition(m_edit->cursorPositionAt(event->position().toPoint()));
        m_edit->insert(accepted(event->mimeData()->text()));
        event->acceptProposedAction();
        return true;
    }

    QLineEdit *m_edit;
    QString m_allowed;
    std::function<void()> m_onReturn;
};

// Turns Return and Enter into a step along the focus chain. The key is swallowed even when no
// other field can take the focus, so it does not go on to press a dialog's default button.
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
        // The next field Tab would reach: one that takes focus by Tab, enabled and shown, and not a
        // part of this one (the edit line of a date or number field).
        auto *field = static_cast<QWidget *>(watched);
        // The focus chain is a ring through the whole window, so arriving back at field means that
        // no suitable widget was found.
        for (QWidget *next = field->nextInFocusChain(); next && next != field; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(field->window())
                && !field->isAncestorOf(next)) {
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
            // edit is the timer's context object, so the lambda does not run if the field is
            // destroyed first.
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool TypesNoCharacter(const QKeyEvent *key)
{
    // Shift is left out on purpose: Shift+A types "A", which has to be checked as a character.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    const QString text = key->text();
    // A key without text also answers true, since all_of holds for an empty string.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

void AllowOnly(QLineEdit *edit, const QString &allowed) { AllowOnly(edit, allowed, {}); }

void AllowOnly(QLineEdit *edit, const QString &allowed, std::function<void()> onReturn)
{
    edit->installEventFilter(new KeyFilter(edit, allowed, std::move(onReturn)));
}

void UpperCaseInput(QLineEdit *edit)
{
    // textChanged fires for text set by code too. The setText below fires it again, but by then
    // the text equals its upper-case form and the nested call returns at once.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        // setText puts the cursor at the end; without this, typing b between A and C would go on
        // after C.
        edit->setCursorPosition(cursor);
    });
}

// Sends the focus back to the list when Tab brings it to the first choice box after the list. With
// the order box A, box B, Browse, list, Tab from the list comes round to A and is sent back, while
// Tab from A to B is left alone.
class TabRoadFilter : public QObject {
public:
    TabRoadFilter(QWidget *form, QWidget *list) : QObject(form), m_list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || static_cast<QFocusEvent *>(event)->reason() != Qt::TabFocusReason
            || !m_list || watched != firstBoxAfterList())
            return false;
        m_list->setFocus(Qt::TabFocusReason);
        return false;
    }

private:
    // The first choice box that Tab reaches going on from the list.
    QObject *firstBoxAfterList() const
    {
        for (QWidget *next = m_list->nextInFocusChain(); next && next != m_list; next = next->nextInFocusChain())
            if (qobject_cast<QComboBox *>(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
                && next->isVisibleTo(m_list->window()))
                return next;
        return nullptr;
    }

    // The filter belongs to the form and can outlive the list; the pointer then turns null, which
    // eventFilter tests.
    QPointer<QWidget> m_list;
};

void EnterMovesOn(QWidget *field) { field->installEventFilter(new EnterFilter(field)); }

void TabRoadReturnsToList(QWidget *form, QWidget *list)
{
    auto *filter = new TabRoadFilter(form, list);
    for (QComboBox *box : form->findChildren<QComboBox *>())
        box->installEventFilter(filter);
}

namespace {
// The first grid or list in the form's Tab order that a person can reach.
QAbstractItemView *FormList(QWidget *form)
{
    // The chain runs through the whole window, so isAncestorOf is needed to leave out lists that
    // lie outside this form.
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && form->isAncestorOf(view)
            && (view->focusPolicy() & Qt::TabFocus) && view->isEnabled() && view->isVisibleTo(form))
            return view;
    return nullptr;
}

bool ListsNothing(const QAbstractItemView *list)
{
    if (const auto *grid = qobject_cast<const plat::StringGrid *>(list))
        return grid->isEmptyList();
    return !list->model() || list->model()->rowCount() == 0;
}
} // namespace

void BrowseLeavesFocusOnList(QWidget *form)
{
    auto *browse = form->findChild<QAbstractButton *>(QStringLiteral("btnBrowse"));
    QAbstractItemView *list = FormList(form);
    if (!browse || !list)
        return;
    // Tab comes back round to the list when the list is the form's last stop before its boxes
    // come round again; a box that Tab reaches after the list stays on the road, else Tab could
    // never pass it.
    bool boxAfter = false;
    // The walk ends at the form itself or at the first widget outside it, so boxes before the list
    // do not count: box, Browse, list gives false; Browse, list, box gives true.
    for (QWidget *w = list->nextInFocusChain(); w && w != form && form->isAncestorOf(w); w = w->nextInFocusChain())
        boxAfter = boxAfter || (qobject_cast<QComboBox *>(w) && w->isVisibleTo(form));
    if (!boxAfter)
        TabRoadReturnsToList(form, list);
    plat::connectGuarded(browse, &QAbstractButton::clicked, list, [form, list] {
        if (!list->isVisible() || !list->isEnabled())
            return;
        QWidget *focus = QApplication::focusWidget();
        // Only a text field of this form keeps the focus when nothing is listed. With no focus
        // widget the cast gives null and the list takes the focus.
        if (qobject_cast<QLineEdit *>(focus) && form->isAncestorOf(focus) && ListsNothing(list))
            return;
        list->setFocus(Qt::OtherFocusReason);
    });
}

void SelectAllOnEntry(QLineEdit *edit) { edit->installEventFilter(new SelectAllFilter(edit)); }
