/*
 * Presets the shared exam-card window with flags opposite to those of the unpaid variant.
 */
#include "exams/unitCetakKPULunas.h"

TfrmCetakKPULunas *frmCetakKPULunas = nullptr;

TfrmCetakKPULunas::TfrmCetakKPULunas(QWidget *parent)
    : TExamCardWindow(ExamCardRules{QStringLiteral("Cetak KPU Lunas"), true, false, true}, parent), m_instance(frmCetakKPULunas, this)
{
    setObjectName(QStringLiteral("frmCetakKPULunas"));
}
