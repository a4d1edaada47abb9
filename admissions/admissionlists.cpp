/*
 * Prints the new students of one programme and the applicant payments settled at one bank account
 * between two dates. Both windows fill their combos from the queries below, bind the id in column
 * 0 of the chosen row and pass the query to PrepareReport before setting the report variables and
 * calling ShowReport. The student list builds on TAdmissionReportWindow and its shared intake
 * choices, while the payment list derives straight from TReportWindow and creates its own inputs.
 */
#include "admissions/admissionlists.h"

#include "core/fillers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/report.h"

#include <QComboBox>
#include <QDateEdit>

TfrmReportDaftarMhsBaruJurusan *frmReportDaftarMhsBaruJurusan = nullptr;
TfrmReportKeuanganBayarCamaru *frmReportKeuanganBayarCamaru = nullptr;

namespace admissionlists {
// Column 0 is the id that gets bound and column 2 the name shown in the box, so the column order
// matters to FillChoices and PrintReport.
const QString kProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi, f_namaprogdi from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");
// Every entry path, then "Seluruhnya" under the code 9 that drops the path condition.
const QString kPaths = QStringLiteral(
    "select f_kodejalur, f_namajalur from (select f_kodejalur, f_namajalur, 0 as k from tbl_jalurmasuk "
    "union all select '9', 'Seluruhnya', 1) p order by k, f_kodejalur");
// Must stay equal to the literal code in kPaths, because PrintReport compares column 0 of the
// chosen row with it. The helper column k there keeps this entry last whatever the other codes
// are.
const QString kAllPaths = QStringLiteral("9");
// The marker %1 takes the entry path condition or nothing. A student number of five characters is
// left out and one of six is kept; a null number has a null length and drops out as well.
const QString kNewStudents = QStringLiteral(
    "select a.f_nomorformulir, initcap(a.f_nama) as f_nama, a.f_npm, fn_jk(a.f_jeniskelamin) as f_jk, "
    "to_char(a.f_tanggallahir, 'DD/MM/YYYY') as tgl_lahir, fn_jalurmasuk(a.f_jalurmasuk) as fn_jalurmasuk, "
    "b.f_kodejenjang, b.f_namasingkat, a.f_hp, fn_alamat_camaru(cint4_bigint(a.f_camaru_id)) as fn_alamat_camaru, "
    "b.f_namaprogdi from tbl_camaru a join v_progdi b on a.f_progdi_id = b.f_progdi_id "
    "where a.f_angkatan = :angkatan and b.f_progdi_id = :progdi_id and a.f_semestermasuk = :semestermasuk "
    "and a.f_daftarkelas_id = :daftarkelas_id and length(a.f_npm) > 5 %1order by a.f_npm");
// The account with the highest f_default comes first, and id 0 is not offered. Column 0 is bound
// to the payment query, column 1 is printed as the bank name.
const QString kBanks = QStringLiteral(
    "select  f_rekeningbank_id, f_namabank  from tbl_rekeningbank where f_rekeningbank_id <> 0 order by f_default desc");
// The account is bound like the dates.
const QString kPayments = QStringLiteral(
    " select *, fn_daftarkelas_pendek(f_daftarkelas_id), fn_namaprogdi_jenjang(f_progdi_id) from v_keuanganmaba "
    "WHERE  f_tanggallunas between to_date(:tanggalawal, 'DD/MM/YYYY') AND to_date(:tanggalakhir, 'DD/MM/YYYY')  "
    "AND f_statuslunas = 1  AND f_rekeningbank_id = :rekeningbank_id "
    " order by f_tanggallunas, f_progdi_id, f_daftarkelas_id, f_kodereferensi, f_jeniskeuangan_id, f_tahap ");
} // namespace admissionlists

// ---- new students

TfrmReportDaftarMhsBaruJurusan::TfrmReportDaftarMhsBaruJurusan(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportDaftarMhsBaruJurusan, this)
{
    setObjectName(QStringLiteral("frmReportDaftarMhsBaruJurusan"));
    setWindowTitle(QStringLiteral("Daftar Mahasiswa Baru Per Jurusan"));
    cmbJurusan = AddColumnChoice(QStringLiteral("cmbJurusan"), QStringLiteral("Jurusan"), 200);
    AddClassListChoice();
    AddYearChoice();
    cmbSemester = AddListChoice(QStringLiteral("cmbSemester"), {});
    cmbJalurMasuk = AddColumnChoice(QStringLiteral("cmbJalurMasuk"), QStringLiteral("Jalur"), 150);
}

void TfrmReportDaftarMhsBaruJurusan::FillChoices()
{
    // Fills the class list and year combos; the ones added by this window alone are filled below.
    TAdmissionReportWindow::FillChoices();
    FillColumnCombo3(cmbJurusan, admissionlists::kProgrammes);
    cmbJurusan->setDisplayColumn(2);
    // The order matters: PrintReport binds the position plus one, so "Semester Ganjil" becomes 1
    // and "Semester Genap" 2.
    cmbSemester->addItems({QStringLiteral("Semester Ganjil"), QStringLiteral("Semester Genap")});
    cmbSemester->setCurrentIndex(0);
    FillColumnCombo2(cmbJalurMasuk, admissionlists::kPaths);
}

// The path condition and its parameter depend on the same flag. With path code 2 the query gains
// "and a.f_jalurmasuk = :jalurmasuk" and a fifth parameter; with code 9 it has neither.
void TfrmReportDaftarMhsBaruJurusan::PrintReport()
{
    const QString path = cmbJalurMasuk->columnText(0);
    const bool allPaths = path == admissionlists::kAllPaths;
    SqlParamList params{{QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                        {QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                        {QStringLiteral("semestermasuk"), cmbSemester->currentIndex() + 1},
                        {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)}};
    if (!allPaths)
        params.push_back({QStringLiteral("jalurmasuk"), path});
    PrepareReport(QStringLiteral("rptDaftarMhsBaru.frf"), QStringLiteral("rptDaftarMhsBaru.cds"),
                  admissionlists::kNewStudents.arg(allPaths ? QString()
                                                            : QStringLiteral("and a.f_jalurmasuk = :jalurmasuk ")),
                  params);
    SetVariable(QStringLiteral("program"), ProgramText());
    // True gives the intake year alone, without the following year.
    SetVariable(QStringLiteral("thakad"), AcademicYearText(true));
    SetVariable(QStringLiteral("tanggal"), PrintedAtText());
    SetVariable(QStringLiteral("semester"), cmbSemester->currentText());
    ShowReport();
}

// ---- applicant payments

TfrmReportKeuanganBayarCamaru::TfrmReportKeuanganBayarCamaru(QWidget *parent)
    : TReportWindow(parent), m_instance(frmReportKeuanganBayarCamaru, this)
{
    setObjectName(QStringLiteral("frmReportKeuanganBayarCamaru"));
    setWindowTitle(QStringLiteral("Laporan Keuangan Pembayaran Camaru"));
    // Builds one date box that starts at today and belongs to this window through its Qt parent.
    // Both ends of the range share it, so they look and behave alike.
    const auto picker = [this](const char *name) {
        auto *edit = new QDateEdit(QDate::currentDate(), this);
        edit->setObjectName(QLatin1String(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return edit;
    };
    edtTanggal1 = picker("edtTanggal1");
    edtTanggal2 = picker("edtTanggal2");
    AddChoice(QStringLiteral("Range Tanggal Bayar"), edtTanggal1);
    AddChoice(QStringLiteral("s/d"), edtTanggal2);
    cmbLokasiBayar = new plat::ColumnComboBox(this);
    cmbLokasiBayar->setObjectName(QStringLiteral("cmbLokasiBayar"));
    cmbLokasiBayar->setMinimumWidth(180);
    AddChoice(QStringLiteral("Lokasi Bayar"), cmbLokasiBayar);
}

void TfrmReportKeuanganBayarCamaru::FillChoices()
{
    FillColumnCombo2(cmbLokasiBayar, admissionlists::kBanks);
}

void TfrmReportKeuanganBayarCamaru::PrintReport()
{
    // The day and month are padded to two digits to match the DD/MM/YYYY mask of to_date in
    // kPayments: day 5 of month 3 starts with 05/03. BETWEEN includes both bounds, and a first
    // date later than the second selects no rows.
    const QString from = edtTanggal1->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString to = edtTanggal2->date().toString(QStringLiteral("dd/MM/yyyy"));
    PrepareReport(QStringLiteral("rptKeuanganCamaruBayar.frf"), QStringLiteral("rptKeuanganCamaruBayar.cds"),
                  admissionlists::kPayments,
                  {{QStringLiteral("tanggalawal"), from},
                   {QStringLiteral("tanggalakhir"), to},
                   {QStringLiteral("rekeningbank_id"), cmbLokasiBayar->columnText(0)}});
    // Set on frReport1 directly, since the SetVariable helper belongs to TAdmissionReportWindow,
    // which is not a base of this window.
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    // Reuses the bound texts, so the printed range is the one that was queried.
    frReport1->setVariable(QStringLiteral("range_tanggal"), from + QStringLiteral(" s/d ") + to);
    frReport1->setVariable(QStringLiteral("tanggal"), PrintedAtText());
    frReport1->setVariable(QStringLiteral("bank"), cmbLokasiBayar->columnText(1));
    ShowReport();
}
