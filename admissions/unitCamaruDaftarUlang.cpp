/*
 * Configures the common re-registration dialog for turning an applicant into a student: the
 * caption of the process button, the warning to confirm and the server function to call. No step
 * of the process is coded here.
 */
#include "admissions/unitCamaruDaftarUlang.h"

TfrmCamaruDaftarUlang *frmCamaruDaftarUlang = nullptr;

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this file.
const QString kReRegistrationConfirmation =
    QStringList{QStringLiteral("PERHATIAN !!! "),
                QStringLiteral("PROSES DAFTAR ULANG AKAN MELAKUKAN HAL SEBAGAI BERIKUT  : "),
                QStringLiteral("1.MEMBERIKAN NIM PADA CALON MAHASISWA BARU "),
                QStringLiteral("2.COPY DATA CALON MAHASISWA BARU KEDALAM DATA MASTER MAHASISWA  "),
                QStringLiteral("3.MEMBUAT ACCOUNT LOGIN MAHASISWA "),
                QStringLiteral("4.MEMBUAT ACCOUNT LOGIN ORANGTUA")}
        .join(QStringLiteral("\r\n"));
const QString kReRegistrationCall = QStringLiteral("select fn_daftarulangcamaru(:camaru_id, :username, :computer)");

// wantsStudent is false because the applicant must not have a NIM yet.
TfrmCamaruDaftarUlang::TfrmCamaruDaftarUlang(QWidget *parent)
    : TReRegistrationDialog({.kind = TApplicantHeader::Kind::WithSums,
                             .processCaption = QStringLiteral("&PROSES DAFTAR ULANG"),
                             .confirmation = kReRegistrationConfirmation,
                             .call = kReRegistrationCall,
                             .wantsStudent = false},
                            parent),
      m_instance(frmCamaruDaftarUlang, this)
{
    setObjectName(QStringLiteral("frmCamaruDaftarUlang"));
    setWindowTitle(QStringLiteral("Daftar Ulang Camaru"));
}
