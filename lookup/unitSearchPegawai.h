#pragma once
// The staff and lecturer lookup: search by NIP or name, or list one programme. Besides field
// targets it serves the lecturer dialog of a class schedule, whose pick assigns the lecturer to
// the schedule (LecturerAssignment).

#include "lookup/searchdialog.h"

#include <functional>

class TfrmSearchPegawai;
extern TfrmSearchPegawai *frmSearchPegawai;

class TfrmSearchPegawai : public lookup::PersonSearchDialog {
    Q_OBJECT
public:
    explicit TfrmSearchPegawai(QWidget *parent = nullptr);

private:
    FormInstance<TfrmSearchPegawai> m_instance{frmSearchPegawai, this};
};

// What the lecturer pick needs of the schedule's lecturer dialog.
struct LecturerDialogHooks {
    std::function<QWidget *()> btnTambah;  // keeps the schedule id in its tag
    std::function<void()> LoadLecturerGrid;
    std::function<void()> SaveLecturerOrder;
};

// The lecturer dialog's staff pick: assigns the picked lecturer to the dialog's schedule
// (fn_prosesjadwaldosen, its answer shown as information), then reloads the dialog's lecturer
// grid and saves its order. The dialog registers it as its own target.
LookupAction LecturerAssignment(LecturerDialogHooks hooks);
