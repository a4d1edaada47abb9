/*
 * Registers the admission form classes by name, each with a function that creates it. Nothing is
 * constructed here; only the address of the matching CreateRefForm instance is handed to the
 * registry. The entries do not use one another's results.
 */
#include "admissions/registerforms.h"

#include "admissions/admissionapplicantlists.h"
#include "admissions/admissionlists.h"
#include "admissions/admissionrecaps.h"
#include "admissions/admissionresults.h"
#include "admissions/unitCamaru.h"
#include "admissions/unitCamaru1.h"
#include "admissions/unitCamaruByCalon.h"
#include "admissions/unitCamaruCetakKartuUjian.h"
#include "admissions/unitCamaruDaftarUlang.h"
#include "admissions/unitCamaruDaftarUlangBatal.h"
#include "admissions/unitCamaruKeuangan.h"
#include "admissions/unitCamaruNilai.h"
#include "admissions/unitEditTagihanCamaru.h"
#include "admissions/unitPendaftaranUlangCamaru.h"
#include "admissions/unitPeriodePMB.h"
#include "core/formregistry.h"

// Each string repeats the class name in the template argument beside it. The compiler does not
// compare the two, so a misspelt string still builds and registers the form under the wrong name.
// Renaming a class therefore means changing both places, and whatever asks for the form by its
// name. A new form also needs its header included above, because the template is instantiated
// here.
void RegisterAdmissionsForms()
{
    // Current intake, applicant entry and browse
    RegisterFormClass(QStringLiteral("TfrmPeriodePMB"), &CreateRefForm<TfrmPeriodePMB>);
    RegisterFormClass(QStringLiteral("TfrmCamaru"), &CreateRefForm<TfrmCamaru>);
    // Self-service biodata, test cards, scores and acceptance
    RegisterFormClass(QStringLiteral("TfrmCamaruByCalon"), &CreateRefForm<TfrmCamaruByCalon>);
    RegisterFormClass(QStringLiteral("TfrmCamaruCetakKartuUjian"), &CreateRefForm<TfrmCamaruCetakKartuUjian>);
    RegisterFormClass(QStringLiteral("TfrmCamaruNilai"), &CreateRefForm<TfrmCamaruNilai>);
    // Applicant bills and re-registration
    RegisterFormClass(QStringLiteral("TfrmCamaruKeuangan"), &CreateRefForm<TfrmCamaruKeuangan>);
    RegisterFormClass(QStringLiteral("TfrmEditTagihanCamaru"), &CreateRefForm<TfrmEditTagihanCamaru>);
    RegisterFormClass(QStringLiteral("TfrmCamaruDaftarUlang"), &CreateRefForm<TfrmCamaruDaftarUlang>);
    // Differs from the entry before it only by the ending "Batal"; the two are separate classes.
    RegisterFormClass(QStringLiteral("TfrmCamaruDaftarUlangBatal"), &CreateRefForm<TfrmCamaruDaftarUlangBatal>);
    RegisterFormClass(QStringLiteral("TfrmPendaftaranUlang"), &CreateRefForm<TfrmPendaftaranUlang>);
    // Admission reports
    RegisterFormClass(QStringLiteral("TfrmReportRekapPembeliFormulir"), &CreateRefForm<TfrmReportRekapPembeliFormulir>);
    RegisterFormClass(QStringLiteral("TfrmReportRekapCamaruFakultas"), &CreateRefForm<TfrmReportRekapCamaruFakultas>);
    // The names with and without "Per" belong to different classes, here and in the entries around
    // it. Exchanging two of them would compile and open the wrong report.
    RegisterFormClass(QStringLiteral("TfrmReportRekapCamaruJurusan"), &CreateRefForm<TfrmReportRekapCamaruJurusan>);
    RegisterFormClass(QStringLiteral("TfrmReportRekapCamaruPerJurusan"), &CreateRefForm<TfrmReportRekapCamaruPerJurusan>);
    RegisterFormClass(QStringLiteral("TfrmReportRekapCamaruPerFakultas"), &CreateRefForm<TfrmReportRekapCamaruPerFakultas>);
    RegisterFormClass(QStringLiteral("TfrmReportRekapMhsBaruPerJurusan"), &CreateRefForm<TfrmReportRekapMhsBaruPerJurusan>);
    RegisterFormClass(QStringLiteral("TfrmReportRekapMhsBaruPerFakultas"), &CreateRefForm<TfrmReportRekapMhsBaruPerFakultas>);
    RegisterFormClass(QStringLiteral("TfrmReportDaftarMhsBaruJurusan"), &CreateRefForm<TfrmReportDaftarMhsBaruJurusan>);
    RegisterFormClass(QStringLiteral("TfrmReportKeuanganBayarCamaru"), &CreateRefForm<TfrmReportKeuanganBayarCamaru>);
    RegisterFormClass(QStringLiteral("TfrmReportPembeliFormulir"), &CreateRefForm<TfrmReportPembeliFormulir>);
    RegisterFormClass(QStringLiteral("TfrmReportDaftarHadirPMB"), &CreateRefForm<TfrmReportDaftarHadirPMB>);
    RegisterFormClass(QStringLiteral("TfrmReportKomponenNilaiPMB"), &CreateRefForm<TfrmReportKomponenNilaiPMB>);
    RegisterFormClass(QStringLiteral("TfrmReportPemberitahuanLulus"), &CreateRefForm<TfrmReportPemberitahuanLulus>);
    RegisterFormClass(QStringLiteral("TfrmReportDaftarLTLCamaru"), &CreateRefForm<TfrmReportDaftarLTLCamaru>);
}
