/*
 * Opens the shared attendance window with the payment filter set to Unpaid, under its own title.
 */
#include "exams/unitDPMKUjianLunasTL.h"

TfrmDPMKUjianLunasTL *frmDPMKUjianLunasTL = nullptr;

TfrmDPMKUjianLunasTL::TfrmDPMKUjianLunasTL(QWidget *parent)
    : TExamAttendanceWindow(ExamPaymentFilter::Unpaid, QStringLiteral("Cetak DPMK UTS/UAS Belum Lunas"), parent), m_instance(frmDPMKUjianLunasTL, this)
{
    setObjectName(QStringLiteral("frmDPMKUjianLunasTL"));
}
