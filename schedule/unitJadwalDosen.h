#pragma once
#include "core/forminstance.h"
#include "lookup/lookupregistry.h"
#include "schedule/schedulelist.h"
#include "ui_unitJadwalDosen.h"

#include <QDialog>

// The ordered lecturers of the schedule selected in the schedule window: added through the
// staff lookup (caller code 9), deleted here while they have no recorded attendance, and their
// order numbers written back on every close; the first is the main lecturer.
class TfrmJadwalDosen : public QDialog, public Ui::TfrmJadwalDosen {
    Q_OBJECT
public:
    // scope: the schedule window's selected schedule, and what to run on its row.
    explicit TfrmJadwalDosen(ScheduleDetailScope scope, QWidget *parent = nullptr);

    void FormCreate();
    void btnTambahClick();
    void btnKeluarClick() { reject(); }
    void GridDosenKeyDown(int key);
    // Every close: the order numbers written back and the schedule window's row read again.
    void FormCloseQuery();

    void InitLecturerGrid();
    void LoadLecturerGrid();
    void SaveLecturerOrder();
    void RefreshLecturerNames();

    QString ScheduleId() const;  // kept in btnTambah's tag for the dialog's whole life

    void done(int result) override;

private:
    ScheduleDetailScope m_scope;
    FormInstance<TfrmJadwalDosen> m_instance;
    LookupTargets m_lookups;
};

extern TfrmJadwalDosen *frmJadwalDosen;
