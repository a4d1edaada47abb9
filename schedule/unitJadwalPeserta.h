#pragma once
#include "core/forminstance.h"
#include "schedule/schedulelist.h"
#include "ui_unitJadwalPeserta.h"

#include <QDialog>

// The students registered in the schedule selected in the schedule window (for a joint host:
// in all its members), with their marks; ticked registrations are removed through the KRS
// server function, which keeps graded ones.
class TfrmJadwalPeserta : public QDialog, public Ui::TfrmJadwalPeserta {
    Q_OBJECT
public:
    // scope: the schedule window's choices and selected schedule.
    explicit TfrmJadwalPeserta(ScheduleDetailScope scope, QWidget *parent = nullptr);

    void FormCreate() { LoadParticipantGrid(); }
    void CheckBox1Click();
    void Button1Click();
    void Button2Click() { reject(); }

    void InitParticipantGrid();
    void LoadParticipantGrid();

    enum Col { ColNo, ColId, ColHapus, ColNim, ColNama, ColAbsen, ColTugas, ColUts, ColUas, ColNa, ColHm, ColTgl };

private:
    ScheduleDetailScope m_scope;
    FormInstance<TfrmJadwalPeserta> m_instance;
};

extern TfrmJadwalPeserta *frmJadwalPeserta;
