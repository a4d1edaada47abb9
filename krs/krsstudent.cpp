/*
 * Shared part of the windows that show one student's course registrations. Bind comes first and
 * hands over the controls and the column list; after that the base class TStudentHeaderWindow uses
 * StudentSql and StudentParams to find the student, reports him through StudentFound, and
 * LoadLists fills the grid. The column list drives everything in the grid: titles, cell texts and
 * alignment. The database work goes through the shared query DM->ZQueryRs, so results are copied
 * out before the next step needs it. Derived windows adapt the process through the hooks called
 * from LoadLists and LoadKrsRows.
 */
#include "krs/krsstudent.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/activationfocus.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The student and his summary; the admission answer is asked only by the windows that use it.
QString KrsStudentSql(bool asksAdmission, bool byClassList)
{
    return QStringLiteral(
               " select f_mahasiswa_id,f_foto, f_npm,  f_nama,f_nirm, f_angkatan,f_kurikulum, f_progdi_id, "
               "fn_ipkmhs(f_mahasiswa_id), fn_namadosen(f_dosenpembimbing_id_1),  fn_statusaktifmhs(f_statusaktif) , "
               "fn_saldoakhir(f_mahasiswa_id),  fn_skssemester(f_mahasiswa_id, :thakad, cint2(:semester), "
               "cint2(:perkuliahan)), fn_peminatan(f_peminatan_id), fn_cetakkrs(f_statuscetakkrs), ")
           + (asksAdmission ? QStringLiteral(" fn_caninsertkrs(f_mahasiswa_id) , ") : QString())
           + QStringLiteral(
               " fn_maxsks(f_mahasiswa_id, f_progdi_id) ,   fn_tagihansemester_2017(f_mahasiswa_id, 1, :thakad, "
               "cint2(:semester), cint2(:perkuliahan)) as tagihanukt,  fn_tagihansemester_2017(f_mahasiswa_id, 2, "
               ":thakad, cint2(:semester), cint2(:perkuliahan)) as tagihanukv,  "
               "fn_pembayaransemester_2017(f_mahasiswa_id, 1, :thakad, cint2(:semester), cint2(:perkuliahan)) as "
               "bayarukt,  fn_pembayaransemester_2017(f_mahasiswa_id, 2, :thakad, cint2(:semester), "
               "cint2(:perkuliahan)) as bayarukv,  fn_statusreduksi(f_mahasiswa_id,:thakad, cint2(:semester))  from "
               "tbl_mahasiswa where f_npm = :npm and ")
           + (byClassList ? QStringLiteral(" f_daftarkelas_id   = :daftarkelas_id and ") : QString())
           + QStringLiteral(" f_progdi_id   = :progdi_id  ");
}

const QString &KrsRowsSql()
{
    // Built once on the first call and returned by reference for the life of the program.
    static const QString sql = QStringLiteral(
        " select *, fn_kelas(f_jadwal_id),  fn_jadwalpertemuan(f_jadwal_id),  fn_dosenjadwal(f_jadwal_id)  from "
        "v_krsmatakuliah where  f_mahasiswa_id = :mahasiswa_id and  f_thakad = :thakad and f_semester = :semester  and "
        "f_perkuliahan = :perkuliahan  order by f_kodemk ");
    return sql;
}

namespace {
// The deletion is a function called through a SELECT, so the server decides whether the row may
// go.
const QString kKrsDelete = QStringLiteral("select fn_deletekrs( cint(:krs_id), :username)");

// The fifteen rows of the summary, in KrsSummary's order.
std::vector<StudentInfoRow> summaryRows()
{
    std::vector<StudentInfoRow> rows = StudentRecordRows();
    rows.push_back(GpaField(QStringLiteral("fn_ipkmhs")));
    // Joins two fields into one line: 20 credits taken and a maximum of 24 show as "20 / 24".
    rows.push_back({QStringLiteral("SKS PROGRAM / MAX SKS"), [](const plat::Query &q) {
                        return q.field(QStringLiteral("fn_skssemester")).asString() + QStringLiteral(" / ")
                               + q.field(QStringLiteral("fn_maxsks")).asString();
                    }});
    // These five differ only in label and field, and all go through AmountField. The order of the
    // pairs is the order on the screen.
    for (const auto &[key, field] : {std::pair{"SALDO AKHIR", "fn_saldoakhir"}, std::pair{"TAGIHAN UKT", "tagihanukt"},
                                     std::pair{"BAYAR UKT", "bayarukt"}, std::pair{"TAGIHAN UKV", "tagihanukv"},
                                     std::pair{"BAYAR UKV", "bayarukv"}})
        rows.push_back(AmountField(QString::fromLatin1(key), QString::fromLatin1(field)));
    rows.push_back(InfoField(QStringLiteral("STATUS REDUKSI"), QStringLiteral("fn_statusreduksi")));
    rows.push_back(InfoField(QStringLiteral("STATUS CETAK KRS"), QStringLiteral("fn_cetakkrs")));
    return rows;
}

// Finds the column by name for every cell, so the cell functions do not depend on the order of the
// SELECT list.
QString fieldOf(const plat::RowSource &src, int row, const QString &field)
{
    return src.text(row, src.fieldIndex(field));
}
} // namespace

plat::GridField::Format KrsFieldText(const QString &field)
{
    // The name is captured by value, so the function can be kept in a column list after the
    // caller's string is gone.
    return [field](const plat::RowSource &src, int row) { return fieldOf(src, row, field); };
}

plat::GridField::Format KrsFieldTrimmed(const QString &field)
{
    return [field](const plat::RowSource &src, int row) { return fieldOf(src, row, field).trimmed(); };
}

plat::GridField::Format KrsFieldBlankPrefixed(const QString &field)
{
    // Puts one blank before the text, as in " MK101"; code that reads the code back from the cell
    // has to trim it.
    return [field](const plat::RowSource &src, int row) { return QLatin1Char(' ') + fieldOf(src, row, field); };
}

plat::GridField::Format KrsFieldDateTime(const QString &field)
{
    return [field](const plat::RowSource &src, int row) {
        const QDateTime dt = plat::Field(&src, row, src.fieldIndex(field)).asDateTime();
        // A missing or unreadable time gives an empty cell instead of a formatted invalid date.
        return dt.isValid() ? fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY HH:mm"), dt) : QString();
    };
}

// The first column has no fill function: LoadKrsRows skips it and numberRows writes it. The second
// carries the registration's key, which is hidden by width but read from the cell when a row is
// deleted. A third value of true aligns the column to the left.
std::vector<KrsColumn> KrsLeadingColumns()
{
    return {
        {QStringLiteral("NO"), {}},
        {QStringLiteral("ID KRS"), KrsFieldText(QStringLiteral("f_krs_id"))},
        {QStringLiteral("KODEMK"), KrsFieldBlankPrefixed(QStringLiteral("f_kodemk")), true},
        {QStringLiteral("KLS"), KrsFieldText(QStringLiteral("fn_kelas"))},
        {QStringLiteral("NAMAMK"), KrsFieldText(QStringLiteral("f_namamk")), true},
        {QStringLiteral("SKS"), KrsFieldText(QStringLiteral("f_sks"))},
        {QStringLiteral("PERTEMUAN"), KrsFieldText(QStringLiteral("fn_jadwalpertemuan")), true},
        {QStringLiteral("DOSEN"), KrsFieldTrimmed(QStringLiteral("fn_dosenjadwal")), true},
        {QStringLiteral("UKV"), KrsFieldText(QStringLiteral("f_tarifukv"))},
        {QStringLiteral("TARIF KHUSUS "), KrsFieldText(QStringLiteral("f_tarifmatakuliah"))},
    };
}

std::vector<KrsColumn> KrsTrailingColumns()
{
    return {
        {QStringLiteral("NA"), KrsFieldText(QStringLiteral("f_nilaihuruf"))},
        {QStringLiteral("KOMPUTER"), KrsFieldText(QStringLiteral("f_komputer"))},
        {QStringLiteral("USER"), KrsFieldText(QStringLiteral("f_username"))},
        {QStringLiteral("TGL EDIT"), KrsFieldDateTime(QStringLiteral("f_tanggalupdate"))},
        {QStringLiteral("FLAG"), KrsFieldText(QStringLiteral("f_value"))},
    };
}

// Puts the window's own columns between the ten leading and the five trailing ones. With two marks
// they take columns 10 and 11, and NA moves to 12 in a list of 17. Code that addresses a trailing
// column by number must therefore count the marks.
std::vector<KrsColumn> KrsColumnsWithMarks(const std::vector<std::pair<QString, QString>> &marks)
{
    std::vector<KrsColumn> columns = KrsLeadingColumns();
    for (const auto &[title, field] : marks)
        columns.push_back({title, KrsFieldText(field)});
    for (KrsColumn &c : KrsTrailingColumns())
        columns.push_back(std::move(c));
    return columns;
}

TKrsStudentWindow::TKrsStudentWindow(QWidget *parent) : TStudentHeaderWindow(parent) {}

TKrsStudentWindow::~TKrsStudentWindow() = default;

// Must run before any other method of this class, since they rely on m_grid and m_columns being
// set.
void TKrsStudentWindow::Bind(const Controls &c, std::vector<KrsColumn> columns, bool asksAdmission)
{
    BindHeader(c, summaryRows(), 170);
    m_grid = c.grid;
    m_columns = std::move(columns);
    m_asksAdmission = asksAdmission;

    plat::StringGrid *g = c.grid;
    g->setSortOnTitleClick(false);
    g->setCellVerticalAlignment(Qt::AlignTop);
    // The hook reads m_columns at the time of drawing. The comparison with the size protects the
    // lookup when the grid has more columns than the list; such columns and the title row are
    // centred.
    g->setAlignmentHook([this](int col, int row, Qt::Alignment &h) {
        const bool left = row > 0 && col < int(m_columns.size()) && m_columns[size_t(col)].left;
        h = left ? Qt::AlignLeft : Qt::AlignHCenter;
    });

    c.nim->setMaxLength(10);
    // activated is emitted when the user picks an entry, not when the program sets one, so filling
    // the combo does not start this handler.
    plat::connectGuarded(c.jurusan, &QComboBox::activated, this, &TKrsStudentWindow::cmbJurusanClick);
}

// Leaves an empty list with titles. Also used by LoadKrsRows, so whatever is set here is applied
// anew on every load.
void TKrsStudentWindow::InitGrid()
{
    plat::StringGrid *g = m_grid;
    plat::GridUpdate update(g);
    g->setFixedRows(1);
    QStringList titles;
    for (const KrsColumn &c : m_columns)
        titles << c.title;
    g->initList(titles);
    g->setFixedCols(1);
    g->setRowHeight(0, 30);
    g->setDefaultRowHeight(25);
    g->autoSizeColumns(10);
    // The automatic sizing has just given the key column a width, so it is hidden afterwards;
    // AfterSizing comes last and can still adjust the widths.
    g->setColWidth(kIdCol, 0);
    AfterSizing();
}

QString TKrsStudentWindow::StudentSql() const
{
    // The presence of the class list combo decides on the extra condition; StudentParams uses the
    // same test, and the two must agree.
    return KrsStudentSql(m_asksAdmission, headerControls().daftarKelas != nullptr);
}

SqlParamList TKrsStudentWindow::StudentParams(const QString &nim) const
{
    SqlParamList params{{QStringLiteral("thakad"), Thakad()},
                        {QStringLiteral("semester"), SemesterCode()},
                        {QStringLiteral("perkuliahan"), Perkuliahan()},
                        {QStringLiteral("npm"), nim}};
    // Bound only when the statement contains :daftarkelas_id.
    if (headerControls().daftarKelas)
        params.emplace_back(QStringLiteral("daftarkelas_id"), DaftarKelasId());
    params.emplace_back(QStringLiteral("progdi_id"), ProgdiId());
    return params;
}

void TKrsStudentWindow::StudentFound(const plat::Query &q)
{
    // The column is in the result only if it was asked for, so it must not be read otherwise. The
    // answer is kept because LoadLists needs it in a later step.
    m_admission = m_asksAdmission ? q.field(QStringLiteral("fn_caninsertkrs")).asString() : QString();
}

// The admission answer is passed on before the rows are loaded, so a window can take it into
// account while the grid is filled; StudentLoaded runs when everything is in place.
void TKrsStudentWindow::LoadLists()
{
    AdmissionAnswered(m_admission);
    LoadKrsRows();
    StudentLoaded();
}

// Returns true only after the deletion was sent and the row taken off the grid; false means there
// was nothing to delete or the user declined. The caller can use the result to decide on a reload.
bool TKrsStudentWindow::DeleteCurrentKrsRow()
{
    plat::StringGrid *g = m_grid;
    const int row = g->currentRow();
    if (row < 1 || g->isEmptyList())
        return false;
    // A row without a key is not yet stored on the server, so there is nothing to ask or delete.
    const QString id = g->cell(kIdCol, row);
    if (id.isEmpty()
        || !plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Anda Yakin Ingin Hapus KRS ini  ?")))
        return false;
    // The log names the user; the server strips the quotes around the name. A refused row
    // (graded, or the KRS printed) stays and comes back with the reload.
    ExecuteStatement(kKrsDelete, {{QStringLiteral("krs_id"), id},
                                  {QStringLiteral("username"), QLatin1Char('\'') + gUserName + QLatin1Char('\'')}});
    // The row leaves the screen only after the statement has run; if that throws, the grid stays
    // unchanged. The remaining rows are then numbered without a gap.
    g->removeRows(row);
    g->setFocus();
    g->numberRows();
    return true;
}

void TKrsStudentWindow::LoadKrsRows()
{
    // Emptying the grid comes before the check for a student, so the rows of the previous one
    // disappear even when none is chosen now.
    InitGrid();
    if (StudentId().isEmpty())
        return;
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, KrsRowsSql(),
              {{QStringLiteral("mahasiswa_id"), StudentId()},
               {QStringLiteral("thakad"), Thakad()},
               {QStringLiteral("semester"), SemesterCode()},
               {QStringLiteral("perkuliahan"), Perkuliahan()}});
    std::vector<plat::GridField> fields;
    // The index in m_columns is the grid column, so a column without a fill function is left out
    // here but keeps its place in the grid.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fill)
            fields.emplace_back(int(i), m_columns[i].fill);
    plat::StringGrid *g = m_grid;
    plat::GridUpdate update(g);
    g->loadRows(*q, fields);
    // Closed at once, before the hooks below run, so that they find the shared query free; the
    // guard above covers the case of an error while loading.
    q->close();
    if (HasEntryRow())
        g->addRow();
    // The data can be wider than the titles, so the columns are sized a second time and the key
    // column has to be hidden again.
    g->autoSizeColumns(10);
    g->setColWidth(kIdCol, 0);
    AfterSizing();
    g->numberRows();
    // Row heights come last, when the texts, the numbers and the column widths are settled.
    g->autoSizeRows(10);
}
