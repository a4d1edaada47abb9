/*
 * Presets the shared exam-card window with its title and rule flags; the behaviour itself comes
 * from TExamCardWindow.
 */
#include "exams/unitCetakKPUBelumLunas.h"

TfrmCetakKPUBelumLunas *frmCetakKPUBelumLunas = nullptr;

TfrmCetakKPUBelumLunas::TfrmCetakKPUBelumLunas(QWidget *parent)
    : TExamCardWindow(ExamCardRules{QStringLiteral("Cetak KPU Belum Lunas"), false, true, false}, parent), m_instance(frmCetakKPUBelumLunas, this)
{
    setObjectName(QStringLiteral("frmCetakKPUBelumLunas"));
}
