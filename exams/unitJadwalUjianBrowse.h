#pragma once
#include "core/forminstance.h"
#include "exams/examtimetable.h"

// The exam timetable list, read only: no slot dialog, no delete.
class TfrmJadwalUjianBrowse : public TExamTimetableList {
    Q_OBJECT
public:
    explicit TfrmJadwalUjianBrowse(QWidget *parent = nullptr);

private:
    FormInstance<TfrmJadwalUjianBrowse> m_instance;
};

extern TfrmJadwalUjianBrowse *frmJadwalUjianBrowse;
