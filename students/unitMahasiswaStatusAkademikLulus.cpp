/*
 * Adds the graduation button to the base window and opens the graduation dialog for the student
 * found there; the dialog's save callback reloads the history.
 */
#include "students/unitMahasiswaStatusAkademikLulus.h"

#include "platform/guard.h"
#include "students/unitMahasiswaStatusAkademikLulus1.h"

#include <QPushButton>

#include <memory>

TfrmMahasiswaStatusAkademikLulus *frmMahasiswaStatusAkademikLulus = nullptr;

TfrmMahasiswaStatusAkademikLulus::TfrmMahasiswaStatusAkademikLulus(QWidget *parent)
    : TMahasiswaStatusAkademikBase(19, QStringLiteral("frmMahasiswaStatusAkademikLulus"),
                                   QStringLiteral("Edit Status Akademik Mahasiswa Lulus"), parent),
      m_instance(frmMahasiswaStatusAkademikLulus, this)
{
    btnProses = AddButton(QStringLiteral("btnProses"), QStringLiteral("&Proses Kelulusan"));
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &TfrmMahasiswaStatusAkademikLulus::btnProsesClick);
}

void TfrmMahasiswaStatusAkademikLulus::btnProsesClick()
{
    if (StudentId().isEmpty())
        return;
    // The key is left empty because the dialog works on the student, passed as filter key, and not
    // on a history row. The dialog is destroyed when this method returns.
    auto dialog = std::make_unique<TfrmMahasiswaStatusAkademikLulus1>(
        EditorOpening{{}, StudentId(), [this] { LoadHistory(); }}, SemesterSystem(), this);
    dialog->FormCreate();
    ShowModalCentred(dialog.get());
}
