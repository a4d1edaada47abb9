/*
 * Configures the same dialog as the re-registration window for the opposite step, with its own
 * warning and server function. The differences all lie in the options handed to the base class.
 */
#include "admissions/unitCamaruDaftarUlangBatal.h"

TfrmCamaruDaftarUlangBatal *frmCamaruDaftarUlangBatal = nullptr;

namespace {
// The empty string in the list becomes a blank line once joined, which sets the last warning apart
// from the numbered steps.
const QString kCancelConfirmation =
    QStringList{QStringLiteral("PERHATIAN !!! "),
                QStringLiteral("PROSES BATAL DAFTAR ULANG AKAN MELAKUKAN HAL SEBAGAI BERIKUT  : "),
                QStringLiteral("1.MENGHAPUS DATA MAHASISWA BARU "), QStringLiteral("2.MENGHAPUS ACCOUNT LOGIN MAHASISWA "),
                QStringLiteral("3.MEMBUAT ACCOUNT LOGIN ORANGTUA "), QString(),
                QStringLiteral("JANGAN DILAKUKAN PADA MAHASISWA YANG TELAH MEMILIKI DATA AKADEMIK")}
        .join(QStringLiteral("\r\n"));
}  // namespace

// wantsStudent is true here, since only an applicant with a NIM can be undone. The call takes the
// applicant's id alone, without user or computer name.
TfrmCamaruDaftarUlangBatal::TfrmCamaruDaftarUlangBatal(QWidget *parent)
    : TReRegistrationDialog({.kind = TApplicantHeader::Kind::Plain,
                             .processCaption = QStringLiteral("&BATAL DAFTAR ULANG"),
                             .confirmation = kCancelConfirmation,
                             .call = QStringLiteral("select fn_bataldaftarulangcamaru(:camaru_id)"),
                             .wantsStudent = true},
                            parent),
      m_instance(frmCamaruDaftarUlangBatal, this)
{
    setObjectName(QStringLiteral("frmCamaruDaftarUlangBatal"));
    setWindowTitle(QStringLiteral("Batal Daftar Ulang Camaru"));
}
