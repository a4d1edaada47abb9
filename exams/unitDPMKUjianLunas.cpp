/*
 * Opens the shared attendance window with the payment filter set to Paid, under its own title.
 */
#include "exams/unitDPMKUjianLunas.h"

TfrmDPMKUjianLunas *frmDPMKUjianLunas = nullptr;

TfrmDPMKUjianLunas::TfrmDPMKUjianLunas(QWidget *parent)
    : TExamAttendanceWindow(ExamPaymentFilter::Paid, QStringLiteral("Cetak DPMK UTS/UAS Lunas"), parent), m_instance(frmDPMKUjianLunas, this)
{
    setObjectName(QStringLiteral("frmDPMKUjianLunas"));
}
