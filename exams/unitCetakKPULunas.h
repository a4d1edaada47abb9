#pragma once
#include "core/forminstance.h"
#include "exams/examcards.h"

// Exam cards of the paid-up students, signed by the official the document row names.
class TfrmCetakKPULunas : public TExamCardWindow {
    Q_OBJECT
public:
    explicit TfrmCetakKPULunas(QWidget *parent = nullptr);

private:
    FormInstance<TfrmCetakKPULunas> m_instance;
};

extern TfrmCetakKPULunas *frmCetakKPULunas;
