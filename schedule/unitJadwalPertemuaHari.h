#pragma once
#include "core/forminstance.h"
#include "schedule/schedulelist.h"
#include "ui_unitJadwalPertemuaHari.h"

#include <QDialog>

// The weekly meetings (day, start and end) of the schedule selected in the schedule window:
// added through the server, which refuses a time that is not one or a start not before the end;
// deleted here unless a room is already set.
class TfrmJadwalPertemuanHari : public QDialog, public Ui::TfrmJadwalPertemuanHari {
    Q_OBJECT
public:
    // scope: the schedule window's selected schedule, and what to run on its row.
    explicit TfrmJadwalPertemuanHari(ScheduleDetailScope scope, QWidget *parent = nullptr);

    void FormCreate();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void GridKeyDown(int key);
    // Every close: the schedule window's row read again.
    void FormCloseQuery();

    void InitMeetingGrid();
    void LoadMeetingGrid();

    void done(int result) override;

private:
    ScheduleDetailScope m_scope;
    QString m_jadwalId;  // the selected schedule when the dialog opened
    FormInstance<TfrmJadwalPertemuanHari> m_instance;
};

extern TfrmJadwalPertemuanHari *frmJadwalPertemuanHari;
