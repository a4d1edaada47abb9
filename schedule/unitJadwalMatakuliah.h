#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitJadwalMatakuliah.h"

#include <QDialog>

class TScheduleList;

// The courses of the window's programme and curriculum from which schedules are made (add) or
// through which the selected schedule gets another course or letter (edit).
// Every write is one call of the schedule function per ticked course.
class TfrmJadwalMatakuliah : public QDialog, public Ui::TfrmJadwalMatakuliah {
    Q_OBJECT
public:
    TfrmJadwalMatakuliah(FormMode mode, TScheduleList *window);
    FormMode Mode() const { return m_mode; }

    void FormCreate();
    void cekShowAllClick() { LoadCourseGrid(); }
    void cekAllClick();
    void GridJadwalClickSort();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

    void InitCourseGrid();
    void LoadCourseGrid();

private:
    FormMode m_mode;
    TScheduleList *m_window;
    FormInstance<TfrmJadwalMatakuliah> m_instance;
};

extern TfrmJadwalMatakuliah *frmJadwalMatakuliah;
