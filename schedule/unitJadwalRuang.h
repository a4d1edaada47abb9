#pragma once
#include "schedule/schedulelist.h"

// The schedule list for giving rooms to weekly meetings: no change window, nothing editable,
// "Detail Pertemuan" opens the meeting-room dialog; Delete removes a schedule as in the
// schedule window.
class TfrmJadwalRuang : public TScheduleList, public ScheduleListWidgets {
    Q_OBJECT
public:
    explicit TfrmJadwalRuang(QWidget *parent = nullptr);

    void GridDblClickCell(int row, int col);
    void GridKeyDown(int key);
    // What the meeting-room dialog is handed: the selected schedule, its programme, and the
    // refresh of the current row when the dialog closes.
    EditorOpening MeetingOpening();

private:
    FormInstance<TfrmJadwalRuang> m_instance;
};

extern TfrmJadwalRuang *frmJadwalRuang;
