/*
 * Turns the choices made in nine finance windows into SQL statements with bound parameters and
 * sends them to the printed reports. A constructor calls SetUp and then adds its choice controls;
 * FillChoices loads their lists, with an override where a window has a list of its own;
 * PrintReport reads the choices when it runs. What it reads goes to Print as a report name, a
 * statement, the parameters for that statement and the title values for the page. Optional
 * conditions and their parameters depend on the same test, so the placeholders in the text and the
 * bound values stay in step. The helpers in financereports build the SQL fragments, and their
 * placeholder names must match the names the windows bind.
 */
#include "finance/financereports.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>

// These pointers start null. The constructor of each window class passes its own pointer, together
// with `this`, to m_instance.
TfrmReportKeuanganBayarPerJurusan *frmReportKeuanganBayarPerJurusan = nullptr;
TfrmReportKeuanganBeasiswa *frmReportKeuanganBeasiswa = nullptr;
TfrmReportKeuanganDonor *frmReportKeuanganDonor = nullptr;
TfrmReportKeuanganRekapBayarMhs *frmReportKeuanganRekapBayarMhs = nullptr;
TfrmReportKeuanganBayarPerJurusanLunas *frmReportKeuanganBayarPerJurusanLunas = nullptr;
TfrmReportKeuanganBayarPerJurusanTidakLunas *frmReportKeuanganBayarPerJurusanTidakLunas = nullptr;
TfrmReportKeuanganBayarLTL *frmReportKeuanganBayarLTL = nullptr;
TfrmReportKeuanganFakultas *frmReportKeuanganFakultas = nullptr;
TfrmReportKeuanganRUVO *frmReportKeuanganRUVO = nullptr;

namespace financereports {
// Serves the pickers' display, the date parameters and the printed range alike. The payments query
// parses the parameters with to_date and 'DD/MM/YYYY', so the two formats must change together:
// 03/04 has to mean 3 April on both sides.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// Reads the bytes as Latin-1, so literals passed here should stay plain ASCII; a UTF-8 letter of
// two bytes would come out as two characters.
QString S(const char *text) { return QString::fromLatin1(text); }

// The picker belongs to `parent` and starts at today's date, so a pair of them starts as a range
// of one day.
QDateEdit *MakeDatePicker(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(kDateFormat);
    return edit;
}

// Bill and payment of a student in the chosen period (`type` a bound parameter or a number).
QString StudentSums(const QString &type, const QString &billAs, const QString &paidAs)
{
    // `type` is pasted into the SQL text, so it must be a placeholder such as ":jeniskeuangan_id"
    // or a literal number. The bill and the payment share one argument text and therefore cover
    // the same student, type and period. f_mahasiswa_id has no table prefix: the select around
    // this fragment must supply that column from its own from clause.
    const QString args = QStringLiteral("(f_mahasiswa_id, cint(%1), :thakad, cint2(:semester), cint2(:perkuliahan))").arg(type);
    return QStringLiteral("fn_tagihanmhs_2017") + args + QStringLiteral(" as ") + billAs + QStringLiteral(", fn_pembayaranmhs_2017")
           + args + QStringLiteral(" as ") + paidAs;
}

// The students of a programme's class list and academic status with an open bill in the period
// (every type, as the paid/unpaid recap counts), with their UKT and UKV bill and payment; the
// cohort bound as :angkatan when oneCohort. The sums come from the inlined row function, not a
// call per student and type.
QString UnpaidStudentsSql(bool oneCohort)
{
    // The test uses the totals over all types while the columns show UKT and UKV alone, so a
    // student can be listed with both of those settled because another type is open. With a total
    // bill of 5,000,000, a payment of 4,000,000 lists the student and 5,000,000 does not; a zero
    // bill is left out. The caller must bind :angkatan exactly when oneCohort is true, since
    // otherwise the placeholder is absent from the text.
    return QStringLiteral("select m.f_npm, m.f_nama, p.f_tagihanukt, p.f_pembayaranukt, p.f_tagihanukv, "
                          "p.f_pembayaranukv from tbl_mahasiswa m cross join lateral fn_periodemhs(m.f_mahasiswa_id, "
                          ":thakad, cint2(:semester), cint2(:perkuliahan)) p where m.f_progdi_id = cint(:progdi_id) "
                          "and m.f_daftarkelas_id = cint(:daftarkelas_id) and m.f_statusaktif = cint(:statusaktif)%1 "
                          "and p.f_tagihan <> 0 and p.f_pembayaran < p.f_tagihan order by m.f_npm, m.f_nama")
        .arg(oneCohort ? QStringLiteral(" and m.f_angkatan = cint(:angkatan)") : QString());
}

// Bill and paid totals of programme `progdi` in the period and class list, all types.
QString ProgrammeTotals(const QString &progdi)
{
    // `progdi` is an SQL expression, not a value: callers pass a column such as a.f_progdi_id,
    // which must exist in their from clause, and the functions then run for that row's programme.
    // The fragment adds two columns to the select list, bill first and payment second, which
    // matters where a caller sorts by column position.
    const QString args = QStringLiteral("(%1, 0, :thakad, cint2(:semester), cint2(:perkuliahan), cint2(:daftarkelas_id))")
                             .arg(progdi);
    return QStringLiteral("fn_tagihanjurusan") + args + QStringLiteral(" as fn_tagihanjurusan, fn_pembayaranjurusan") + args
           + QStringLiteral(" as fn_pembayaranjurusan");
}
} // namespace financereports

using financereports::S;

// ---- payments settled in a date range

TfrmReportKeuanganBayarPerJurusan::TfrmReportKeuanganBayarPerJurusan(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganBayarPerJurusan, this)
{
    SetUp("frmReportKeuanganBayarPerJurusan", S("Laporan Keuangan Pembayaran Mahasiswa"));
    AddProgrammeChoice(Scope::ForUser);
    // The tick is given the combo pointer as it stands at this call, so the programme choice has
    // to be added first. The class list and period ticks below depend on their combos in the same
    // way.
    CekProdi = AddTick(S("CekProdi"), S("Aktif"), {cmbJurusan});
    AddClassListChoice(Scope::ForUser, true);
    cekKelas = AddTick(S("cekKelas"), S("Aktif"), {cmbDaftarKelas});
    edtTanggal1 = financereports::MakeDatePicker(this, "edtTanggal1");
    AddChoice(S("Range Tanggal Bayar"), edtTanggal1);
    edtTanggal2 = financereports::MakeDatePicker(this, "edtTanggal2");
    AddChoice(S("s/d"), edtTanggal2);
    cmbLokasiBayar = AddColumnChoice(S("cmbLokasiBayar"), S("Lokasi Bayar"), 200);
    AddPeriodChoice();
    cekThakad = AddTick(S("cekThakad"), S("Aktif"), {cmbThakad, cmbSemester, cmbPerkuliahan});
}

void TfrmReportKeuanganBayarPerJurusan::FillChoices()
{
    TFinanceReportWindow::FillChoices();
    // Column 0 holds the account id and column 1 the bank name. PrintReport filters by the first
    // and prints the second, so the order of the selected columns matters. Rows with the highest
    // f_default come first.
    FillColumnCombo2(cmbLokasiBayar, S("select  f_rekeningbank_id, f_namabank  from tbl_rekeningbank "
                                       "where f_rekeningbank_id <> 0 order by f_default desc"));
    cmbLokasiBayar->setDisplayColumn(1);
}

// The statement grows piece by piece: the fixed conditions, then one piece for each ticked choice,
// then the sort order.
void TfrmReportKeuanganBayarPerJurusan::PrintReport()
{
    // Both ends of the range count, and a first date later than the second gives an empty report.
    // Lines whose f_statuslunas is not 1 stay out whatever is ticked.
    QString sql = S("select *, fn_daftarkelas_pendek(f_daftarkelas_id), fn_namaprogdi_jenjang(f_progdi_id) "
                    "from v_keuangan where f_tanggallunas between to_date(:tanggalawal, 'DD/MM/YYYY') "
                    "and to_date(:tanggalakhir, 'DD/MM/YYYY') and f_statuslunas = 1");
    SqlParamList params{{S("tanggalawal"), edtTanggal1->date().toString(financereports::kDateFormat)},
                        {S("tanggalakhir"), edtTanggal2->date().toString(financereports::kDateFormat)}};
    // An unticked choice adds neither condition nor parameter, so the report then covers all
    // programmes. Keep the two additions under the same test: a placeholder without a value, or a
    // value without a placeholder, would break the pairing.
    if (CekProdi->isChecked()) {
        sql += S(" AND f_progdi_id = cint(:progdi_id)");
        params.emplace_back(S("progdi_id"), cmbJurusan->chosenKey());
    }
    if (cekKelas->isChecked()) {
        sql += S(" AND f_daftarkelas_id = cint(:daftarkelas_id)");
        params.emplace_back(S("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    }
    // The bank has no tick of its own, so this condition applies to every print of this report.
    sql += S(" AND f_rekeningbank_id = cint(:rekeningbank_id)");
    params.emplace_back(S("rekeningbank_id"), cmbLokasiBayar->columnText(0));
    if (cekThakad->isChecked()) {
        sql += S(" AND f_thakad = :thakad AND f_semester = cint2(:semester) AND f_perkuliahan = cint2(:perkuliahan)");
        // Supplies the three values named in the condition just added: thakad, semester and
        // perkuliahan.
        const SqlParamList period = PeriodParams(true);
        params.insert(params.end(), period.begin(), period.end());
    }
    // Has to come after the last optional condition, because SQL accepts no further AND once the
    // order by has begun. Lines sort by settlement date first, then by programme, class list and
    // student within a date.
    sql += S(" order by f_tanggallunas, f_progdi_id, f_daftarkelas_id, f_npm, f_jeniskeuangan_id, f_tahap");
    // An unticked period prints no period rather than an earlier print's.
    Print(S("rptKeuanganMHSBayar"), sql, params,
          {{S("thakad"), cekThakad->isChecked() ? PeriodTitle() : QString()},
           {S("range_tanggal"), edtTanggal1->date().toString(financereports::kDateFormat) + S(" s/d ")
                                    + edtTanggal2->date().toString(financereports::kDateFormat)},
           {S("tanggal"), PrintedAtText()},
           {S("bank"), cmbLokasiBayar->columnText(1)}});
}

// ---- tuition paid from scholarships

TfrmReportKeuanganBeasiswa::TfrmReportKeuanganBeasiswa(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganBeasiswa, this)
{
    SetUp("frmReportKeuanganBeasiswa", S("Laporan Keuangan Pembayaran Uang Kuliah dari Beasiswa"));
    AddProgrammeChoice(Scope::ForUser);
    AddOddEvenPeriodChoice();
}

void TfrmReportKeuanganBeasiswa::PrintReport()
{
    // The coalesce turns a missing scholarship id into 0, so lines with a null id and lines with
    // id 0 are both left out. The semester is the list position plus one: the first entry binds 1
    // and the second binds 2.
    Print(S("rptKeuanganMHSBeasiswa"),
          S("select f_npm, f_nama, f_nilaisaldo, f_jeniskeuangan, f_keterangan from v_keuangan "
            "where f_statuslunas = 1 and coalesce(f_beasiswamhs_id, 0) <> 0 and f_progdi_id = cint(:progdi_id) "
            "and f_thakad = :thakad and f_semester = :semester order by f_nama, f_tanggalinput, f_jeniskeuangan_id"),
          {{S("progdi_id"), cmbJurusan->chosenKey()},
           {S("thakad"), cmbThakad->currentText()},
           {S("semester"), cmbSemesterGG->currentIndex() + 1}},
          {{S("thakad"), OddEvenPeriodTitle()},
           {S("jurusan"), cmbJurusan->columnText(2)},
           {S("tanggal"), ServerTimeText()}});
}

// ---- recipients of one scholarship

TfrmReportKeuanganDonor::TfrmReportKeuanganDonor(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganDonor, this)
{
    SetUp("frmReportKeuanganDonor", S("Laporan Keuangan Donor Beasiswa"));
    cmbBeasiswa = AddColumnChoice(S("cmbBeasiswa"), S("Beasiswa"), 250);
    AddOddEvenPeriodChoice();
    // QComboBox::activated fires when the user picks an entry, not when code changes the
    // selection. Both period boxes reload the scholarship list, because it holds the funds of one
    // period.
    plat::connectGuarded(cmbThakad, &QComboBox::activated, this, &TfrmReportKeuanganDonor::cmbThakadClick);
    plat::connectGuarded(cmbSemesterGG, &QComboBox::activated, this, &TfrmReportKeuanganDonor::cmbThakadClick);
}

void TfrmReportKeuanganDonor::FillChoices()
{
    TFinanceReportWindow::FillChoices();
    // Filling the boxes from code does not raise activated, so the first load of the scholarships
    // is called here. It comes after the base class has run because its query reads the period
    // boxes.
    cmbThakadClick();
}

// Replaces the scholarship list with that of the chosen year and semester. The columns are id,
// code, name and amount, numbered 0 to 3, and PrintReport relies on that order. The amount arrives
// as text with thousands commas: 250000000 becomes 250,000,000, and zero shows as 0 because the
// mask ends in a 0.
void TfrmReportKeuanganDonor::cmbThakadClick()
{
    // Any size of fund keeps all its digits.
    FillColumnCombo4(cmbBeasiswa,
                     S("select f_beasiswa_id, f_kodebeasiswa , f_namabeasiswa, "
                       "to_char(f_jumlahbeasiswa, 'FM999,999,999,999,990') AS f_jumlahbeasiswa from tbl_beasiswa "
                       "where f_thakad = :thakad and f_semester = cint2(:semester) order by f_kodebeasiswa"),
                     {{S("thakad"), cmbThakad->currentText()}, {S("semester"), cmbSemesterGG->currentIndex() + 1}});
    cmbBeasiswa->setColumnWidth(1, 100);
    cmbBeasiswa->setDisplayColumn(2);
}

void TfrmReportKeuanganDonor::PrintReport()
{
    // With no scholarship chosen, as when the period has none, the method ends without a print or
    // a message.
    if (cmbBeasiswa->columnText(0).isEmpty())
        return;
    // The recipients are narrowed by period as well as by scholarship id. The amount passes
    // through StripSeparators because the list holds it as formatted text with commas, not as a
    // number.
    Print(S("rptKeuanganMHSDonor"),
          S("select f_npm, namamhs, fn_namaprogdi(f_progdi_id) || ' ' || fn_jenjangprogdi(f_progdi_id) as f_namaprogdi, "
            "f_saldoawal from v_beasiswamhs where f_thakad = :thakad and f_beasiswa_id = cint(:beasiswa_id) "
            "and f_semester = cint2(:semester) order by f_progdi_id, f_npm"),
          {{S("thakad"), cmbThakad->currentText()},
           {S("beasiswa_id"), cmbBeasiswa->columnText(0)},
           {S("semester"), cmbSemesterGG->currentIndex() + 1}},
          {{S("thakad"), OddEvenPeriodTitle()},
           {S("tanggal"), PrintedAtText()},
           {S("beasiswa"), cmbBeasiswa->columnText(2)},
           {S("jumlah"), StripSeparators(cmbBeasiswa->columnText(3))}});
}

// ---- paid totals of a type per programme of a faculty

TfrmReportKeuanganRekapBayarMhs::TfrmReportKeuanganRekapBayarMhs(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganRekapBayarMhs, this)
{
    SetUp("frmReportKeuanganRekapBayarMhs", S("Laporan Rekapitulasi Pembayaran Mahasiswa"));
    // The query returns id, code and name; PrintReport binds column 0 and prints column 2. The
    // faculty window further down selects no code, so its name sits in column 1.
    AddFacultyChoice(S("select f_fakultas_id, f_kodefakultas, f_namafakultas from tbl_fakultas "
                       "where f_fakultas_id <> 0 order by f_urutanfakultas"),
                     2, false);
    AddClassListChoice(Scope::All, false);
    AddTypeChoice(false);
    AddPeriodChoice();
}

void TfrmReportKeuanganRekapBayarMhs::PrintReport()
{
    SqlParamList params = PeriodParams(true);
    params.emplace_back(S("fakultas_id"), cmbFakultas->columnText(0));
    params.emplace_back(S("jeniskeuangan_id"), cmbJenis->columnText(0));
    params.emplace_back(S("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    // The where clause tests the faculty alone, so a programme without payments still gets its
    // row: its sum over no lines is null and goes through cnull. The sort column a.f_urutanprogdi
    // is selected too, because a select distinct can sort only by what it selects.
    Print(S("rptKeuanganMHSRekapKeuMHS"),
          S("select distinct fn_namaprogdi_jenjang(a.f_progdi_id) as f_namaprogdi, a.f_urutanprogdi, "
            "cnull((select sum(v.f_totalsaldo) from v_keuanganmhs_fakultas_2017 v where v.f_progdi_id = a.f_progdi_id "
            "and v.f_thakad = :thakad and v.f_semester = cint2(:semester) and v.f_perkuliahan = cint2(:perkuliahan) "
            "and v.f_jeniskeuangan_id = cint(:jeniskeuangan_id) and v.f_daftarkelas_id = cint(:daftarkelas_id))) "
            "as f_totalsaldo from tbl_progdi a where fn_idfakultasbyidprogdi(a.f_progdi_id) = cint(:fakultas_id) "
            "order by a.f_urutanprogdi"),
          params,
          {{S("thakad"), PeriodTitle(S(" - "))},
           {S("fakultas"), cmbFakultas->columnText(2)},
           {S("tanggal"), ServerTimeText()},
           {S("jenis"), cmbJenis->columnText(2).toUpper()},
           {S("program"), cmbDaftarKelas->columnText(1)}});
}

// ---- students who have paid

TfrmReportKeuanganBayarPerJurusanLunas::TfrmReportKeuanganBayarPerJurusanLunas(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganBayarPerJurusanLunas, this)
{
    SetUp("frmReportKeuanganBayarPerJurusanLunas", S("Laporan Keuangan Pembayaran Lunas Mahasiswa"));
    AddProgrammeChoice(Scope::All);
    AddClassListChoice(Scope::All, true);
    AddCohortChoice();
    AddTypeChoice(true);
    AddPeriodChoice();
}

void TfrmReportKeuanganBayarPerJurusanLunas::PrintReport()
{
    SqlParamList params = PeriodParams(false);
    params.emplace_back(S("jeniskeuangan_id"), cmbJenis->columnText(0));
    params.emplace_back(S("progdi_id"), cmbJurusan->chosenKey());
    params.emplace_back(S("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    QString cohort;
    // The condition and its parameter are added together. For all cohorts both are missing, and
    // the text of the cohort box is still printed in the title.
    if (!AllCohorts()) {
        cohort = S(" and f_angkatan = cint(:angkatan)");
        params.emplace_back(S("angkatan"), CohortText());
    }
    // The sums are computed in an inner select because a where clause cannot use the aliases of
    // its own select list. A bill of 3,000,000 with 3,000,000 or more paid is listed, and one with
    // 2,500,000 paid is not. The test for a non-zero bill is needed because a student with nothing
    // billed and nothing paid would otherwise pass as 0 >= 0.
    Print(S("rptKeuanganMHSBayarLunas"),
          S("select * from (select f_npm, f_nama, ")
              + financereports::StudentSums(S(":jeniskeuangan_id"), S("f_tagihanmhs"), S("f_pembayaranmhs"))
              + S(" from tbl_mahasiswa where f_progdi_id = cint(:progdi_id)") + cohort
              + S(" and f_daftarkelas_id = cint(:daftarkelas_id)) m "
                  "where f_tagihanmhs <> 0 and f_pembayaranmhs >= f_tagihanmhs order by f_npm, f_nama"),
          params,
          {{S("thakad"), PeriodTitle()},
           {S("jurusan"), cmbJurusan->columnText(2)},
           {S("angkatan"), cmbAngkatan->currentText()},
           {S("tanggal"), PrintedAtText()},
           {S("jenis"), cmbJenis->columnText(2).toUpper()},
           {S("program"), cmbDaftarKelas->columnText(1)}});
}

// ---- students who have not yet paid

TfrmReportKeuanganBayarPerJurusanTidakLunas::TfrmReportKeuanganBayarPerJurusanTidakLunas(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganBayarPerJurusanTidakLunas, this)
{
    SetUp("frmReportKeuanganBayarPerJurusanTidakLunas", S("Laporan Keuangan Pembayaran Belum Lunas Mahasiswa"));
    AddProgrammeChoice(Scope::All);
    AddClassListChoice(Scope::All, true);
    AddCohortChoice();
    AddPeriodChoice();
    cmbStatus = AddListChoice(S("cmbStatus"), S("Status Akademik"));
}

void TfrmReportKeuanganBayarPerJurusanTidakLunas::FillChoices()
{
    TFinanceReportWindow::FillChoices();
    // The order of these entries carries meaning: PrintReport binds the position in the list, not
    // the text, as the status.
    FillAcademicStatus(cmbStatus);
}

void TfrmReportKeuanganBayarPerJurusanTidakLunas::PrintReport()
{
    SqlParamList params = PeriodParams(false);
    params.emplace_back(S("progdi_id"), cmbJurusan->chosenKey());
    params.emplace_back(S("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    // The list position is compared directly with f_statusaktif, so the first entry selects status
    // 0 and the second status 1. Reordering the entries would select other students.
    params.emplace_back(S("statusaktif"), cmbStatus->currentIndex());
    // Must agree with the argument given to UnpaidStudentsSql below: that function writes
    // :angkatan into the statement only for a single cohort.
    if (!AllCohorts())
        params.emplace_back(S("angkatan"), CohortText());
    Print(S("rptKeuanganMHSBayarLunas1"), financereports::UnpaidStudentsSql(!AllCohorts()), params,
          {{S("thakad"), PeriodTitle()},
           {S("jurusan"), cmbJurusan->columnText(2)},
           {S("angkatan"), cmbAngkatan->currentText()},
           {S("tanggal"), PrintedAtText()},
           {S("program"), cmbDaftarKelas->columnText(1)}});
}

// ---- paid and unpaid counts per programme

TfrmReportKeuanganBayarLTL::TfrmReportKeuanganBayarLTL(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganBayarLTL, this)
{
    SetUp("frmReportKeuanganBayarLTL", S("Laporan Keuangan Pembayaran MHS Lunas & Tidak Lunas"));
    AddClassListChoice(Scope::All, true);
    AddPeriodChoice();
    m_busy = true;
}

// A student with lines of 2,000,000 paid and 1,000,000 unpaid has tagihan 3,000,000 and bayar
// 2,000,000, and so counts as tidaklunas. Without the coalesce, a student who has paid nothing
// would have a null bayar, fail both comparisons and drop out of both counts. Students with a zero
// bill are in neither count, and those whose f_statusaktif is not 1 are left out from the start.
// The left join keeps programmes without such students, with both counts at 0.
void TfrmReportKeuanganBayarLTL::PrintReport()
{
    SqlParamList params = PeriodParams(false);
    params.emplace_back(S("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    // Each student's period sums once, grouped, then counted per programme.
    Print(S("rptKeuanganMHSRekapKeuLTL"),
          S("with s as (select m.f_progdi_id, sum(k.f_nilaisaldo) as tagihan, "
            "coalesce(sum(k.f_nilaisaldo) filter (where k.f_statuslunas = 1), 0) as bayar "
            "from tbl_mahasiswa m join tbl_keuangan k on k.f_mahasiswa_id = m.f_mahasiswa_id "
            "where m.f_statusaktif = 1 and m.f_daftarkelas_id = cint(:daftarkelas_id) and k.f_thakad = :thakad "
            "and k.f_semester = cint2(:semester) and k.f_perkuliahan = cint2(:perkuliahan) "
            "group by m.f_mahasiswa_id, m.f_progdi_id) "
            "select p.f_kodeprogdi, p.f_namaprogdi, p.f_kodejenjang, "
            "count(s.f_progdi_id) filter (where s.tagihan <> 0 and s.bayar >= s.tagihan) as lunas, "
            "count(s.f_progdi_id) filter (where s.tagihan <> 0 and s.bayar < s.tagihan) as tidaklunas "
            "from v_progdi p left join s on s.f_progdi_id = p.f_progdi_id where p.f_progdi_id <> 0 "
            "group by p.f_progdi_id, p.f_kodeprogdi, p.f_namaprogdi, p.f_kodejenjang, p.f_urutanprogdi "
            "order by p.f_urutanprogdi, p.f_progdi_id"),
          params,
          {{S("thakad"), PeriodTitle()}, {S("tanggal"), PrintedAtText()}, {S("program"), cmbDaftarKelas->columnText(1)}});
}

// ---- totals per programme of a faculty

TfrmReportKeuanganFakultas::TfrmReportKeuanganFakultas(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganFakultas, this)
{
    SetUp("frmReportKeuanganFakultas", S("Laporan Keuangan Fakultas"));
    AddClassListChoice(Scope::All, true);
    AddPeriodChoice();
    // Two columns here, id and name, so PrintReport prints column 1 as the faculty.
    AddFacultyChoice(S("select f_fakultas_id,  f_namafakultas    from tbl_fakultas where f_kodefakultas <> '0' "
                       "order by f_urutanfakultas"),
                     1, true);
    m_busy = true;
}

// The exists test looks for finance lines of the class list in any period, while the totals cover
// the chosen period. A programme billed only in another year therefore still appears. Using exists
// rather than a join keeps a programme with many lines from being multiplied before the totals are
// computed.
void TfrmReportKeuanganFakultas::PrintReport()
{
    SqlParamList params = PeriodParams(false);
    params.emplace_back(S("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    params.emplace_back(S("fakultas_id"), cmbFakultas->columnText(0));
    // The faculty's programmes with finance lines of students of the class list.
    Print(S("rptKeuanganMHSRekapKeuFakultas"),
          S("select distinct a.f_namaprogdi, ") + financereports::ProgrammeTotals(S("a.f_progdi_id"))
              + S(", a.f_urutanprogdi from tbl_progdi a where a.f_progdi_id <> 0 "
                  "and fn_idfakultasbyidprogdi(a.f_progdi_id) = cint(:fakultas_id) and exists (select 1 from tbl_keuangan k "
                  "join tbl_mahasiswa m on m.f_mahasiswa_id = k.f_mahasiswa_id where m.f_progdi_id = a.f_progdi_id "
                  "and m.f_daftarkelas_id = cint2(:daftarkelas_id)) order by a.f_urutanprogdi"),
          params,
          {{S("thakad"), PeriodTitle()},
           {S("tanggal"), ServerTimeText()},
           {S("program"), cmbDaftarKelas->columnText(1)},
           {S("fakultas"), cmbFakultas->columnText(1)}});
}

// ---- totals per faculty and programme of the institution

TfrmReportKeuanganRUVO::TfrmReportKeuanganRUVO(QWidget *parent)
    : TFinanceReportWindow(parent), m_instance(frmReportKeuanganRUVO, this)
{
    SetUp("frmReportKeuanganRUVO", S("Laporan Keuangan RUVO"));
    AddClassListChoice(Scope::All, true);
    AddPeriodChoice();
    m_busy = true;
}

// The inner select b finds the programmes with finance lines of any period and class list; the
// chosen ones narrow the totals alone. The 5 in the order by is the programme name: faculty, bill,
// payment and f_urutanfakultas come before it, the bill and payment being the two columns from
// ProgrammeTotals. Adding or moving a selected column means changing that number as well.
void TfrmReportKeuanganRUVO::PrintReport()
{
    SqlParamList params = PeriodParams(false);
    params.emplace_back(S("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    // Every faculty once at least: one without finance lines has no programme and zero totals.
    Print(S("rptKeuanganMHSRekapKeuUNIV"),
          S("select distinct a.f_namasingkat || ' - ' || a.f_namafakultas as f_namafakultas, ")
              + financereports::ProgrammeTotals(S("b.f_progdi_id"))
              + S(", a.f_urutanfakultas, fn_namaprogdi_jenjang(b.f_progdi_id) as fn_namaprogdi from tbl_fakultas a "
                  "left join (select distinct m.f_progdi_id from tbl_keuangan k join tbl_mahasiswa m "
                  "on m.f_mahasiswa_id = k.f_mahasiswa_id) b on a.f_fakultas_id = fn_idfakultasbyidprogdi(b.f_progdi_id) "
                  "where a.f_fakultas_id <> 0 order by a.f_urutanfakultas, 5"),
          params,
          {{S("thakad"), PeriodTitle()}, {S("tanggal"), ServerTimeText()}, {S("program"), cmbDaftarKelas->columnText(1)}});
}
