#pragma once
#include "core/forminstance.h"
#include "ui_unitJadwalMatakuliah.h"

#include <QDialog>

class TScheduleList;

// The courses of the window's programme and curriculum from which schedules are made (caller
// code 0) or through which the selected schedule gets another course or letter (caller code 1).
// Every write is one call of the schedule function per ticked course.
class TfrmJadwalMatakuliah : public QDialog, public Ui::TfrmJadwalMatakuliah {
    Q_OBJECT
public:
    explicit TfrmJadwalMatakuliah(TScheduleList *window);

    void FormCreate();
    void cekShowAllClick() { LoadCourseGrid(); }
    void cekAllClick();
    void GridJadwalClickSort();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

    void InitCourseGrid();
    void LoadCourseGrid();

private:
    TScheduleList *m_window;
    FormInstance<TfrmJadwalMatakuliah> m_instance;
};

extern TfrmJadwalMatakuliah *frmJadwalMatakuliah;
