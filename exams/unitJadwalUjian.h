#pragma once
#include "core/forminstance.h"
#include "exams/examtimetable.h"

// The exam timetable: a double-click in "Jadwal Ujian" opens the slot dialog of that class,
// Delete removes the class's slot of the chosen exam kind.
class TfrmJadwalUjian : public TExamTimetableList {
    Q_OBJECT
public:
    explicit TfrmJadwalUjian(QWidget *parent = nullptr);

    void GridDblClickCell(int row, int col);
    void GridKeyDown(int key);

private:
    FormInstance<TfrmJadwalUjian> m_instance;
};

extern TfrmJadwalUjian *frmJadwalUjian;
