/*
 * Declares the attendance window for the Unpaid filter; apart from its constructor it adds no
 * methods.
 */
#pragma once
#include "core/forminstance.h"
#include "exams/examattendance.h"

// Attendance lists of the owing students.
class TfrmDPMKUjianLunasTL : public TExamAttendanceWindow {
    Q_OBJECT
public:
    explicit TfrmDPMKUjianLunasTL(QWidget *parent = nullptr);

private:
    FormInstance<TfrmDPMKUjianLunasTL> m_instance;
};

extern TfrmDPMKUjianLunasTL *frmDPMKUjianLunasTL;
