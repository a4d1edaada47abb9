#pragma once
#include "core/forminstance.h"
#include "exams/examattendance.h"

// Attendance lists of the paid-up students and of owing ones with the KRS dispensation.
class TfrmDPMKUjianLunas : public TExamAttendanceWindow {
    Q_OBJECT
public:
    explicit TfrmDPMKUjianLunas(QWidget *parent = nullptr);

private:
    FormInstance<TfrmDPMKUjianLunas> m_instance;
};

extern TfrmDPMKUjianLunas *frmDPMKUjianLunas;
