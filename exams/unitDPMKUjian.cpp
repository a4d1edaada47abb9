/*
 * Opens the shared attendance window with the payment filter set to All.
 */
#include "exams/unitDPMKUjian.h"

TfrmDPMKUjian *frmDPMKUjian = nullptr;

TfrmDPMKUjian::TfrmDPMKUjian(QWidget *parent)
    : TExamAttendanceWindow(ExamPaymentFilter::All, QStringLiteral("Cetak DPMK UTS/UAS Seluruh Peserta"), parent), m_instance(frmDPMKUjian, this)
{
    setObjectName(QStringLiteral("frmDPMKUjian"));
}
