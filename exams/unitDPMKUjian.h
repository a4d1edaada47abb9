#pragma once
#include "core/forminstance.h"
#include "exams/examattendance.h"

// Attendance lists of every student of the room.
class TfrmDPMKUjian : public TExamAttendanceWindow {
    Q_OBJECT
public:
    explicit TfrmDPMKUjian(QWidget *parent = nullptr);

private:
    FormInstance<TfrmDPMKUjian> m_instance;
};

extern TfrmDPMKUjian *frmDPMKUjian;
