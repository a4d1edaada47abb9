#pragma once
// What a list hands the editor it opens: the row to edit, the parent chosen in the list, whether
// the editor adds a row or edits that one, and what to run once the editor has written (the list
// reloads its rows). The editor keeps no pointer to the list and includes nothing of it.

#include <QString>

#include <functional>

enum class FormMode { Add, Edit };

struct EditorOpening {
    QString key;                  // the list's current row; empty on an empty list
    QString filterKey;            // the parent chosen in the list; empty without one
    std::function<void()> saved;  // run after a write, before the editor closes
    FormMode mode = FormMode::Add;

    bool IsInsert() const { return mode == FormMode::Add; }

    void Saved() const
    {
        if (saved)
            saved();
    }
};
