#pragma once
// What every form shares: its global instance pointer, the factory the menu registry calls,
// and the shared query closed however a statement ends.

#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <utility>

class QWidget;

// Closes the data module's shared query when the scope ends, also when a statement fails.
struct ClosingQuery {
    plat::Query *q;
    ~ClosingQuery() { q->close(); }
};

// The global instance pointer of a form ("frmPropinsi"): set while the form lives.
template <class Form>
class FormInstance {
public:
    FormInstance(Form *&slot, Form *self) : m_slot(slot), m_self(self) { m_slot = self; }
    ~FormInstance()
    {
        if (m_slot == m_self)
            m_slot = nullptr;
    }
    FormInstance(const FormInstance &) = delete;
    FormInstance &operator=(const FormInstance &) = delete;

private:
    Form *&m_slot;
    Form *m_self;
};

// The factory the menu registry calls: a new form after its FormCreate. An opener passes what
// the form is to know (args go to its constructor).
template <class Form, class... Args>
QWidget *CreateRefForm(Args &&...args)
{
    auto *form = new Form(std::forward<Args>(args)...);
    try {
        form->FormCreate();
    } catch (const plat::ChoiceMissing &missing) {
        // A list the account has empty: the window still opens, with what it could fill, and
        // says which choice its first load needs.
        plat::reportException(missing);
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}
