/*
 * Shared base of the admission report windows: it creates the common choices, fills them, and
 * turns them into SQL conditions, bound parameters and report variables. A window calls the Add
 * methods it needs in its constructor; FillChoices then fills just the combos whose pointers are
 * set. The methods that read a choice mostly expect it to exist, so a window must add a choice
 * before using what depends on it. AdmissionRecapSql stands apart from the window state and writes
 * the recap queries from a description alone.
 */
#include "admissions/admissionreportwindow.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace admissionreportwindow {
// Column 0 is the id bound as daftarkelas_id, column 1 the name shown and printed.
const QString kClassLists =
    QStringLiteral("select f_daftarkelas_id, f_namakelas from tbl_daftarkelas order by f_daftarkelas_id");
} // namespace admissionreportwindow

// Returns one row per programme or faculty, with each figure computed by its own subquery over the
// applicants or students. A programme without applicants therefore still appears, with zeros. The
// caller must bind angkatan and daftarkelas_id, and tgltest when testDate is set.
QString AdmissionRecapSql(const AdmissionRecap &recap)
{
    const bool faculty = recap.level == AdmissionRecap::PerFaculty;
    const QString table = recap.students ? QStringLiteral("tbl_mahasiswa") : QStringLiteral("tbl_camaru");
    // This condition is repeated inside every count, so each named parameter occurs two or three
    // times in the finished query. The alias c is the counted table, while v_progdi refers to the
    // row of the outer select.
    QString where = QStringLiteral("c.f_angkatan = :angkatan and c.f_daftarkelas_id = :daftarkelas_id and ");
    where += faculty ? QStringLiteral("fn_idfakultasbyidprogdi(c.f_progdi_id) = v_progdi.f_fakultas_id")
                     : QStringLiteral("c.f_progdi_id = v_progdi.f_progdi_id");
    // Compares texts, so tgltest has to be bound with two-digit day and month as IntakeParams
    // does.
    if (recap.testDate)
        where += QStringLiteral(" and to_char(c.f_tgltest,'DD/MM/YYYY') = :tgltest");
    // Gives, for the condition "c.f_jeniskelamin = 1" and the name pria, "(select count(*) from
    // tbl_camaru c where ... and c.f_jeniskelamin = 1) as pria". An empty condition counts every
    // row that meets the shared one. The four texts go in with a single arg call, so a percent
    // marker inside one of them is not replaced again.
    const auto count = [&](const QString &condition, const QString &as) {
        return QStringLiteral("(select count(*) from %1 c where %2%3) as %4")
            .arg(table, where, condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition, as);
    };
    QStringList columns;
    // A name given by the caller wins over the default for the level. At faculty level it may use
    // only the grouped columns or aggregates.
    columns << (recap.name.isEmpty() ? (faculty ? QStringLiteral("(f_namasingkat || ' - ' || f_namafakultas)")
                                                : QStringLiteral("(f_namaprogdi)"))
                                     : recap.name)
                       + QStringLiteral(" as nama")
            << QStringLiteral("k.f_kodekelompok");
    // Meant for the programme level: f_kodejenjang is not in the faculty group by, so the database
    // would reject it there.
    if (recap.withLevelCode)
        columns << QStringLiteral("v_progdi.f_kodejenjang");
    // The three figures are counted independently, not each out of the one before. In the other
    // case, a row whose sex is neither 1 nor 2 falls in neither column.
    if (recap.counts == AdmissionRecap::Funnel)
        columns << count({}, QStringLiteral("pendaftar")) << count(QStringLiteral("c.f_statusterima = 1"), QStringLiteral("lulus"))
                << count(QStringLiteral("c.f_npm is not null"), QStringLiteral("daftarulang"));
    else
        columns << count(QStringLiteral("c.f_jeniskelamin = 1"), QStringLiteral("pria"))
                << count(QStringLiteral("c.f_jeniskelamin = 2"), QStringLiteral("wanita"));
    // The inner join drops a programme or faculty whose group is not found in tbl_kelompokstudi.
    QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", "))
                  + QStringLiteral(" from v_progdi join tbl_kelompokstudi k on "
                                   "fn_idkelompokbyidfakultas(v_progdi.f_fakultas_id) = k.f_kelompok_id ");
    // v_progdi is read per programme, so grouping folds the programmes of a faculty into one row.
    // The sort number is not grouped and needs min; the id settles ties.
    if (faculty)
        return sql + QStringLiteral("where v_progdi.f_fakultas_id <> 0 group by v_progdi.f_fakultas_id, "
                                    "v_progdi.f_namasingkat, v_progdi.f_namafakultas, k.f_kodekelompok "
                                    "order by min(v_progdi.f_urutanfakultas), v_progdi.f_fakultas_id");
    return sql + QStringLiteral("where v_progdi.f_progdi_id <> 0 order by v_progdi.f_urutanprogdi, v_progdi.f_progdi_id");
}

void TAdmissionReportWindow::cekTgltestClick()
{
    // Hiding the box keeps its date, but that date is ignored while the tick is off, because the
    // readers go through TestDateTicked.
    edtTglTest->setVisible(cekTgltest->isChecked());
}

plat::ColumnComboBox *TAdmissionReportWindow::AddColumnChoice(const QString &name, const QString &caption,
                                                              int minimumWidth)
{
    auto *box = new plat::ColumnComboBox(this);
    box->setObjectName(name);
    box->setMinimumWidth(minimumWidth);
    AddChoice(caption, box);
    return box;
}

QComboBox *TAdmissionReportWindow::AddListChoice(const QString &name, const QString &caption)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    AddChoice(caption, box);
    return box;
}

void TAdmissionReportWindow::AddClassListChoice()
{
    cmbDaftarKelas = AddColumnChoice(QStringLiteral("cmbDaftarKelas"), QStringLiteral("Program Perkuliahan"), 150);
}

void TAdmissionReportWindow::AddYearChoice()
{
    cmbAngkatan = AddListChoice(QStringLiteral("cmbAngkatan"), QStringLiteral("Angkatan"));
}

void TAdmissionReportWindow::AddTestDateChoice()
{
    cekTgltest = new QCheckBox(QStringLiteral("Tanggal Test"), this);
    cekTgltest->setObjectName(QStringLiteral("cekTgltest"));
    AddChoice({}, cekTgltest);
    edtTglTest = new QDateEdit(QDate::currentDate(), this);
    edtTglTest->setObjectName(QStringLiteral("edtTglTest"));
    edtTglTest->setCalendarPopup(true);
    edtTglTest->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AddChoice({}, edtTglTest);
    // Hidden by hand because the check box starts unticked and clicked fires only on a click, not
    // at creation.
    edtTglTest->setVisible(false);
    plat::connectGuarded(cekTgltest, &QCheckBox::clicked, this, &TAdmissionReportWindow::cekTgltestClick);
}

// A null pointer means the window did not add that choice, and it is skipped. Overrides call this
// first and then fill their own combos.
void TAdmissionReportWindow::FillChoices()
{
    if (cmbDaftarKelas) {
        FillColumnCombo2(cmbDaftarKelas, admissionreportwindow::kClassLists);
        // Shows the name while column 0 still supplies the id.
        cmbDaftarKelas->setDisplayColumn(1);
    }
    if (cmbAngkatan)
        FillYearCombo(cmbAngkatan);
    FillListChoices();
}

QString TAdmissionReportWindow::ProgramText() const
{
    return cmbDaftarKelas->columnText(1).toUpper();
}

// For intake 2024 the result is 2024 with yearOnly and 2024/2025 without it.
QString TAdmissionReportWindow::AcademicYearText(bool yearOnly) const
{
    const QString year = cmbAngkatan->currentText();
    if (yearOnly)
        return year;
    return year + QLatin1Char('/') + QString::number(StrToIntOrZero(year) + 1);
}

// The pointer test lets windows without a test date choice share IntakeParams; for them the answer
// is false.
bool TAdmissionReportWindow::TestDateTicked() const
{
    return cekTgltest && cekTgltest->isChecked();
}

QString TAdmissionReportWindow::TestDateText(const QString &format, const QString &otherwise) const
{
    if (!TestDateTicked())
        return otherwise;
    // The empty QTime becomes midnight for a valid date, so just the day goes into the text.
    return fmt::FormatDateTime(format, QDateTime(edtTglTest->date(), QTime()));
}

// Holds two parameters, or three with a ticked test date. The query must contain :tgltest in
// exactly that case, so callers test TestDateTicked when they build it.
SqlParamList TAdmissionReportWindow::IntakeParams() const
{
    SqlParamList params{{QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                     {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)}};
    if (TestDateTicked())
        params.push_back({QStringLiteral("tgltest"), edtTglTest->date().toString(QStringLiteral("dd/MM/yyyy"))});
    return params;
}

void TAdmissionReportWindow::SetVariable(const QString &name, const QVariant &value)
{
    frReport1->setVariable(name, value);
}

// Reads the class list and year combos, so both must have been added. The heading values come from
// the global report address and university name.
void TAdmissionReportWindow::SetRecapVariables(bool yearOnly, bool withHeading)
{
    SetVariable(QStringLiteral("program"), ProgramText());
    SetVariable(QStringLiteral("thakad"), AcademicYearText(yearOnly));
    SetVariable(QStringLiteral("tanggal"), PrintedAtText());
    if (withHeading) {
        SetVariable(QStringLiteral("address"), gReportAddress);
        SetVariable(QStringLiteral("universitas"), gUniversityName.toUpper());
    }
}

// ---- the applicant lists' filters

namespace admissionreportwindow {
// Both this query and kFaculties return id, code and name in that order, because cmbFakultas is
// read the same way for either.
const QString kProgrammes = QStringLiteral(
    "select f_progdi_id , f_kodeprogdi, fn_namaprogdi_jenjang(f_progdi_id)  from tbl_progdi order by f_urutanprogdi");
const QString kFaculties = QStringLiteral("select f_fakultas_id , f_kodefakultas,  f_namafakultas from tbl_fakultas "
                                          "where f_fakultas_id <> 0 order by f_urutanfakultas");
const QString kPaths = QStringLiteral("select f_kodejalur,f_namajalur from tbl_jalurmasuk order by f_kodejalur");
// Serves as the wave entry, as the value the filters compare with and as the printed path text, so
// these cannot drift apart.
const QString kAll = QStringLiteral("Seluruhnya");
} // namespace admissionreportwindow

void TAdmissionReportWindow::AddProgrammeChoice()
{
    cmbFakultas = AddColumnChoice(QStringLiteral("cmbFakultas"), QStringLiteral("Program Studi"), 220);
}

// Puts faculties into the same combo that AddProgrammeChoice uses for programmes; m_faculties
// picks the query later. A window should call one of the two, since a second call would replace
// the pointer.
void TAdmissionReportWindow::AddFacultyChoice()
{
    m_faculties = true;
    cmbFakultas = AddColumnChoice(QStringLiteral("cmbFakultas"), QStringLiteral("Fakultas"), 220);
}

void TAdmissionReportWindow::AddSemesterEntryChoice()
{
    cmbSemesterMasuk = AddListChoice(QStringLiteral("cmbSemesterMasuk"), QStringLiteral("Sem. Masuk"));
}

void TAdmissionReportWindow::AddPaymentStatusChoice()
{
    cmbStatus = AddListChoice(QStringLiteral("cmbStatus"), QStringLiteral("Status Lunas"));
}

void TAdmissionReportWindow::AddWaveChoice(bool withAll)
{
    m_waveWithAll = withAll;
    cmbGelombang = AddListChoice(QStringLiteral("cmbGelombang"), QStringLiteral("Gelombang"));
}

// The box starts ticked and the list enabled, so the two agree without a first click. With
// boxEnablesList false the list stays enabled when the box is cleared, but its choice is then
// ignored.
void TAdmissionReportWindow::AddPathFilter(bool boxEnablesList)
{
    m_pathBoxEnablesList = boxEnablesList;
    cekJalurmasuk = new QCheckBox(QStringLiteral("Filter Jalurmasuk"), this);
    cekJalurmasuk->setObjectName(QStringLiteral("cekJalurmasuk"));
    cekJalurmasuk->setChecked(true);
    AddChoice({}, cekJalurmasuk);
    cmbJalurmasuk = AddColumnChoice(QStringLiteral("cmbJalurmasuk"), {}, 150);
    plat::connectGuarded(cekJalurmasuk, &QCheckBox::clicked, this, &TAdmissionReportWindow::cekJalurmasukClick);
}

void TAdmissionReportWindow::cekJalurmasukClick()
{
    if (m_pathBoxEnablesList)
        cmbJalurmasuk->setEnabled(cekJalurmasuk->isChecked());
}

void TAdmissionReportWindow::FillListChoices()
{
    if (cmbFakultas) {
        FillColumnCombo3(cmbFakultas, m_faculties ? admissionreportwindow::kFaculties : admissionreportwindow::kProgrammes);
        cmbFakultas->setDisplayColumn(2);
    }
    if (cmbSemesterMasuk)
        FillOddEvenCombo(cmbSemesterMasuk);
    if (cmbStatus)
        FillPaymentStatus(cmbStatus);
    // With the extra entry, position 0 is "Seluruhnya"; without it, position 0 is wave 1. The
    // filters therefore compare the text and not the position.
    if (cmbGelombang) {
        if (m_waveWithAll)
            cmbGelombang->addItem(admissionreportwindow::kAll);
        cmbGelombang->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
        cmbGelombang->setCurrentIndex(0);
    }
    if (cmbJalurmasuk)
        FillColumnCombo2(cmbJalurmasuk, admissionreportwindow::kPaths);
}

// Returns conditions that start with "and", to be appended to a where clause whose applicant table
// has the alias a. AddApplicantFilterParams repeats the same tests and must change together with
// this method. With status position 1, the path box ticked and wave 2, both yield three entries;
// with wave "Seluruhnya", two.
QString TAdmissionReportWindow::ApplicantFilterSql(bool withWave) const
{
    QString sql;
    // Positions 0 and 1 are themselves the stored payment status; any other position leaves the
    // status open.
    if (cmbStatus->currentIndex() == 0 || cmbStatus->currentIndex() == 1)
        sql += QStringLiteral(" and a.f_statuslunasformulir = :statuslunas ");
    if (cekJalurmasuk->isChecked())
        sql += QStringLiteral(" and a.f_jalurmasuk = :jalurmasuk ");
    if (withWave && cmbGelombang->currentText() != admissionreportwindow::kAll)
        sql += QStringLiteral(" and a.f_gelombang = :gelombang ");
    return sql;
}

// Appends to the caller's list the values for the conditions of ApplicantFilterSql, so withWave
// must be the same in both calls.
void TAdmissionReportWindow::AddApplicantFilterParams(SqlParamList &params, bool withWave) const
{
    if (cmbStatus->currentIndex() == 0 || cmbStatus->currentIndex() == 1)
        params.push_back({QStringLiteral("statuslunas"), cmbStatus->currentIndex()});
    if (cekJalurmasuk->isChecked())
        params.push_back({QStringLiteral("jalurmasuk"), cmbJalurmasuk->columnText(0)});
    if (withWave && cmbGelombang->currentText() != admissionreportwindow::kAll)
        params.push_back({QStringLiteral("gelombang"), cmbGelombang->currentText()});
}

// Prints the path name from column 1, or "Seluruhnya" when the box is cleared and no path
// condition applies.
QString TAdmissionReportWindow::PathText() const
{
    return cekJalurmasuk->isChecked() ? cmbJalurmasuk->columnText(1) : admissionreportwindow::kAll;
}

// Adds the name in column 2 of cmbFakultas to the recap variables. The variable is called fakultas
// even when the combo holds programmes.
void TAdmissionReportWindow::SetListVariables()
{
    SetRecapVariables(false, true);
    SetVariable(QStringLiteral("fakultas"), cmbFakultas->columnText(2));
}
