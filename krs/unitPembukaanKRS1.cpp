#include "krs/unitPembukaanKRS1.h"

#include "core/helpers.h"
#include "krs/unitPembukaanKRS.h"
#include "platform/guard.h"

TfrmPembukaanKRS1 *frmPembukaanKRS1 = nullptr;

TfrmPembukaanKRS1::TfrmPembukaanKRS1(TfrmPembukaanKRS *list)
    : QDialog(list), m_list(list), m_instance(frmPembukaanKRS1, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmPembukaanKRS1"));
    plat::connectGuarded(btnApply, &QPushButton::clicked, this, &TfrmPembukaanKRS1::btnApplyClick);
}

void TfrmPembukaanKRS1::FormCreate()
{
    PembukaanKRS window;
    if (!ReadOpeningWindow(m_list->cmbJurusan->columnText(0), m_list->cmbJenis->columnText(0), m_list->CurrentCohort(),
                           m_list->cmbDaftarKelas->columnText(0), window))
        return;  // the layout's initial values stay
    edTglBuka1->setDate(window.tglMulai);
    edtTglTutup1->setDate(window.tglSelesai);
    edtJamBuka1->setTime(window.jamMulai);
    edtJamTutup1->setTime(window.jamSelesai);
}

void TfrmPembukaanKRS1::btnApplyClick()
{
    const QString warning =
        OpeningWindowWarning(edTglBuka1->date(), edtTglTutup1->date(), edtJamBuka1->time(), edtJamTutup1->time());
    if (!warning.isEmpty()) {
        ShowMessageBox(warning, 0);
        return;
    }
    const QString cohort = m_list->CurrentCohort();
    if (cohort.isEmpty())
        return;
    m_list->SaveWindow(cohort, edTglBuka1->date(), edtTglTutup1->date(), edtJamBuka1->time(), edtJamTutup1->time());
    m_list->LoadWindows();
    accept();
}
