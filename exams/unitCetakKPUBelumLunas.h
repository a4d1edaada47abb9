#pragma once
#include "core/forminstance.h"
#include "exams/examcards.h"

// Exam cards of the owing students, signed by the programme head under no post title.
class TfrmCetakKPUBelumLunas : public TExamCardWindow {
    Q_OBJECT
public:
    explicit TfrmCetakKPUBelumLunas(QWidget *parent = nullptr);

private:
    FormInstance<TfrmCetakKPUBelumLunas> m_instance;
};

extern TfrmCetakKPUBelumLunas *frmCetakKPUBelumLunas;
