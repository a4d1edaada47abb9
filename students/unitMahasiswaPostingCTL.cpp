/*
 * Explains and then runs the posting of unreported leave, which is done by one server function.
 * The call passes no arguments, so the form has no say in which students or period it covers.
 * Refusing the question leaves the dialog open; a finished run closes it with accept().
 */
#include "students/unitMahasiswaPostingCTL.h"

#include "core/helpers.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

#include <QCoreApplication>

TfrmMahasiswaPostingCTL *frmMahasiswaPostingCTL = nullptr;

TfrmMahasiswaPostingCTL::TfrmMahasiswaPostingCTL(QWidget *parent)
    : QDialog(parent), m_instance(frmMahasiswaPostingCTL, this)
{
    setupUi(this);
    btnProses->setAutoDefault(false);
    btnKeluar->setAutoDefault(false);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &TfrmMahasiswaPostingCTL::btnProsesClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMahasiswaPostingCTL::btnKeluarClick);
}

void TfrmMahasiswaPostingCTL::FormCreate()
{
    memoInfo->setPlainText(QStringList{
        QStringLiteral(" PERHATIAN : "),
        QStringLiteral(" - PROSES INI HANYA DILAKUKAN SETELAH MASA PENGISIAN KRS/PERUBAHAN KRS BERAKHIR "),
        QStringLiteral(" - STATUS MAHASISWA YANG AKTIF (SELAIN CUTI RESMI) DAN TIDAK MENGAMBIL MATAKULIAH (ISI KRS) PADA "
                       "PERIODE BERJALAN AKAN DIUBAH MENJADI CUTI TIDAK LAPOR"),
        QStringLiteral(" - BERLAKU UNTUK SELURUH MAHASISWA PADA FAKULTAS YANG BERBEDA")}
                               .join(QLatin1Char('\n')));
}

void TfrmMahasiswaPostingCTL::btnProsesClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Anda Yakin Ingin Melakukan Proses Cuti Lapor ini  ?")))
        return;
    {
        // The block ends before the message, so the wait cursor is gone when the user has to
        // answer it.
        plat::WaitCursor wait;
        CallServerFunction(QStringLiteral("select fn_prosescutitidaklapor()"));
        QCoreApplication::processEvents();
    }
    // Reached only if the server call did not throw; otherwise the dialog stays open and no
    // completion is reported.
    ShowMessageBox(QStringLiteral("PROSES POSTING CUTI TIDAK LAPOR SELESAI DILAKUKAN "), 1);
    accept();
}
