#pragma once
#include "schedule/schedulelist.h"

// The schedule window to look at only: the same choices and list, without the department
// count, the change window or any action on the grid.
class TfrmJadwalBrowse : public TScheduleList, public ScheduleListWidgets {
    Q_OBJECT
public:
    explicit TfrmJadwalBrowse(QWidget *parent = nullptr);

private:
    FormInstance<TfrmJadwalBrowse> m_instance;
};

extern TfrmJadwalBrowse *frmJadwalBrowse;
