/*
 * Edits the opening window of one cohort: FormCreate reads the stored window into the inputs, and
 * the button checks them and hands them to the callback received at construction. The constructor
 * does not load anything, so the caller must run FormCreate before showing the dialog.
 */
#include "krs/unitPembukaanKRS1.h"

#include "core/helpers.h"
#include "platform/guard.h"

TfrmPembukaanKRS1 *frmPembukaanKRS1 = nullptr;

TfrmPembukaanKRS1::TfrmPembukaanKRS1(OpeningWindowScope scope, Apply apply, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_apply(std::move(apply)), m_instance(frmPembukaanKRS1, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmPembukaanKRS1"));
    plat::connectGuarded(btnApply, &QPushButton::clicked, this, &TfrmPembukaanKRS1::btnApplyClick);
}

void TfrmPembukaanKRS1::FormCreate()
{
    PembukaanKRS window;
    if (!ReadOpeningWindow(m_scope.progdi, m_scope.jenis, m_scope.cohort, m_scope.daftarKelas, window))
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
    if (m_scope.cohort.isEmpty())
        return;
    // The dialog is accepted only after the callback has returned; an exception from it skips
    // accept.
    m_apply(m_scope.cohort, {edTglBuka1->date(), edtTglTutup1->date(), edtJamBuka1->time(), edtJamTutup1->time()});
    accept();
}
