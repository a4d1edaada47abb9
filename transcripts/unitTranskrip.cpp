/*
 * Shows one student's transcript in an editable grid, with the graded courses of other curricula
 * in a second one, and writes each change to the server at once. LoadLists fills the grid,
 * recomputes the GPA and then fills the second grid; edits, deletions and the sync buttons repeat
 * the parts they affect. Each transcript row carries its database id in a hidden column, and a row
 * without an id is the blank one at the end, used to add courses. The reads share the single query
 * DM->ZQueryRs, so each must be finished before the next one opens it. Windows for which
 * ShowsOrigin() is false do without the origin column and the second grid.
 */
#include "transcripts/unitTranskrip.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"
#include "transcripts/unitCetakHSK2.h"
#include "transcripts/unitEntriKonversi1.h"

#include <QCheckBox>

TfrmTranskrip *frmTranskrip = nullptr;

namespace {
const QString kTranscriptStudentColumns = QStringLiteral(
    " f_nirm, f_angkatan, fn_kurikulummhs(f_mahasiswa_id) as f_kurikulum, f_progdi_id, f_ipk, "
    "fn_namadosen(f_dosenpembimbing_id_1), fn_statusaktifmhs(f_statusaktif), fn_saldoakhir(f_mahasiswa_id), "
    "fn_peminatan(f_peminatan_id), fn_kodeminatmhs(f_mahasiswa_id), fn_jalurmasuk(f_jalurmasuk), f_jalurmasuk ");

const QString kValidate = QStringLiteral("select fn_validasitranskripmhs(cint8(:id))");
// Keeps courses whose curriculum is among those recorded for the student. It relies on the alias a
// from kSelect and reuses :mahasiswa_id, so adding it needs no further parameter.
const QString kCurriculumFilter = QStringLiteral(
    " and fn_kurikulummk(a.f_matakuliah_id) in (     select f_kurikulum  from tbl_mahasiswakurikulum where "
    "f_mahasiswa_id = :mahasiswa_id ) ");
// The %1 takes an optional extra column, which must bring its own leading comma. The text ends
// inside the join's on condition and has no where, so the filters can be appended as further "and"
// terms; for an inner join that selects the same rows.
const QString kSelect = QStringLiteral(
    " select a.* %1,  fn_kodeminatmk(a.f_matakuliah_id), fn_statushapustranskripmahasiswa(a.f_mahasiswa_id, "
    "a.f_matakuliah_id)  from v_transkripmatakuliah a join tbl_matakuliah b on a.f_matakuliah_id = "
    "b.f_matakuliah_id and  a.f_mahasiswa_id = :mahasiswa_id  ");
// A course stays when its code contains the student's code or a 0. A course coded 12 passes for a
// student coded 1 or 2 but not 3; one coded 0 passes for everybody.
const QString kTranscriptSpecialisation = QStringLiteral(
    " and (strpos (fn_kodeminatmk(a.f_matakuliah_id) , :kodeminatmhs) <> 0      OR   strpos "
    "(fn_kodeminatmk(a.f_matakuliah_id) , '0') <> 0) ");
// Rows of the student outside the given curriculum. A null grade drops a course from the list.
const QString kOldCurriculum = QStringLiteral(
    "select  * ,  fn_kodeminatmk(f_matakuliah_id)   from v_transkripmatakuliah  where f_mahasiswa_id = "
    ":mahasiswa_id and f_kurikulum <> :kurikulum and  f_nilaihuruf is not null  order by f_namamk  asc ");
// Gives back a text: empty when the grade was accepted, otherwise the message to show the user.
const QString kEdit = QStringLiteral("select fn_edittranskrip(cint8(:id), :nilaihuruf, :username, :komputer)");
const QString kReadBack = QStringLiteral(
    "select f_nilaihuruf, fn_asalnilai(f_jenisnilai), f_komputer, f_username, f_tanggalupdate, f_statusvalid "
    "from v_transkripmatakuliah where f_transkrip_id = cint8(:id)");
const QString kDelete = QStringLiteral("delete from tbl_transkrip where f_transkrip_id= cint8(:id)");
// The caller knows the transcript row, but the mark is kept by student and course, so both are
// looked up from that row. If the row is gone the select finds nothing and no mark is set.
const QString kMark = QStringLiteral(
    "select fn_proseshapustranskripmahasiswa(f_mahasiswa_id, f_matakuliah_id, cint(:status)) from tbl_transkrip   "
    "where f_transkrip_id = cint8(:id) ");
const QString kUpdateGpa = QStringLiteral("select fn_updatetranskripmhs(cint8(:id))");
// Takes the first four characters, which cuts and does not round: 3.758 is shown as 3.75.
const QString kReadGpa =
    QStringLiteral("select substr(f_ipk,1,4) as f_ipk from tbl_mahasiswa where f_mahasiswa_id = cint8(:id)");
const QString kTranscriptSyncKrs = QStringLiteral("select fn_verifikasikrslama(cint8(:id))");
const QString kSyncOld = QStringLiteral("select fn_konversitranskripkurikulum_lama(cint8(:id))");

const QString kLetterMessage = QStringLiteral("NILAI HARUS ANTARA ( A,B,C,D,E,SPASI) ");
// The letters a transcript row may hold ('' = not graded).
const QStringList kTranscriptLetters{QString(),        QStringLiteral("A"),  QStringLiteral("A-"),
                           QStringLiteral("B+"), QStringLiteral("B"), QStringLiteral("B-"),
                           QStringLiteral("C+"), QStringLiteral("C"), QStringLiteral("D"),
                           QStringLiteral("E")};

QString fieldText(const plat::RowSource &src, int row, const QString &field)
{
    return src.text(row, src.fieldIndex(field));
}

// Builds a cell formatter for a date column. The field name is captured by value because the
// formatter is used after this function has returned; an invalid date gives an empty cell.
plat::GridField::Format dateTimeOf(const QString &field)
{
    return [field](const plat::RowSource &src, int row) {
        const QDateTime dt = plat::Field(&src, row, src.fieldIndex(field)).asDateTime();
        return dt.isValid() ? fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY HH:mm"), dt) : QString();
    };
}

// Both grids: header centred, code and name left, the rest centred.
void alignCodeAndName(plat::StringGrid *g)
{
    g->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = (row > 0 && (col == 3 || col == 4)) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
}
} // namespace

// Only this constructor creates the FormInstance tied to frmTranskrip. A window built through the
// Variant constructor below leaves that pointer alone.
TfrmTranskrip::TfrmTranskrip(QWidget *parent)
    : TTranscriptStudentWindow(parent), m_instance(std::make_unique<FormInstance<TfrmTranskrip>>(frmTranskrip, this))
{
    setUp();
}

TfrmTranskrip::TfrmTranskrip(Variant, QWidget *parent) : TTranscriptStudentWindow(parent) { setUp(); }

TfrmTranskrip::~TfrmTranskrip() = default;

// The common part of both constructors. setupUi must run before the controls are collected, as it
// creates them.
void TfrmTranskrip::setUp()
{
    setupUi(this);
    Controls c;
    c.image = Image1;
    c.jurusan = cmbJurusan;
    c.daftarKelas = cmbDaftarKelas;
    c.thakad = cmbThakad;
    c.semester = cmbSemester;
    c.perkuliahan = cmbPerkuliahan;
    c.nim = edtNIM;
    c.search = btnSearchMHS;
    c.browse = btnBrowse;
    c.nama = edtNama;
    c.foto = fotoMhs;
    c.box = BoxKeterangan;
    c.keluar = btnKeluar;
    c.help = SpeedButton1;
    // The added row puts the student's specialisation code in the information box, and LoadGrid
    // later reads it from there for its filter.
    std::vector<StudentInfoRow> rows = StudentInfoRows(QStringLiteral("f_ipk"));
    rows.push_back(InfoField(QStringLiteral("KODE KONSENTRASI"), QStringLiteral("fn_kodeminatmhs")));
    Bind(c, 21, kTranscriptStudentColumns, std::move(rows),
         {QStringLiteral(" - Untuk Menambah Matakuliah  Baru , Klik Ganda Pada Baris Terakhir"),
          QStringLiteral(" - Untuk Menghapus Matakuliah, Sorot baris dan Tekan Tombol DEL"),
          QStringLiteral(" - KET : warna baris merah menandakan nilai tersebut tidak sah karena diluar konsentrasi "
                         "(peminatan) mahasiswa tersebut")});

    // With sorting off, the rows keep the order of the statement and the blank add row stays last.
    Grid->setSortOnTitleClick(false);
    alignCodeAndName(Grid);
    // A row that does not count shows red with yellow text.
    Grid->setStyleHook([this](int col, int row, plat::CellStyle &style) {
        // Only a literal 0 counts as not valid, so the add row with its empty status keeps the
        // normal colours. The title row and the number column are left out.
        if (row > 0 && col > 0 && Grid->cell(ColStatusSah, row) == QLatin1String("0")) {
            style.background = QColor(255, 0, 0);
            style.foreground = QColor(255, 255, 0);
        }
    });
    // The first hook decides whether a cell may be edited, the second checks and stores the typed
    // value. The second gets the value by reference, so it can replace what the user typed.
    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(col, row); });
    Grid->setValidateHook([this](int col, int row, QString &value) { return GridCellValidate(col, row, value); });
    GridLama->setSortOnTitleClick(false);
    alignCodeAndName(GridLama);

    using Self = TfrmTranskrip;
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &Self::GridDblClickCell);
    plat::connectGuarded(Grid, &plat::StringGrid::checkBoxClicked, this, &Self::GridCheckBoxClick);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &Self::btnProsesClick);
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, &Self::BitBtn1Click);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &Self::BitBtn2Click);
}

// The check boxes are set before the base class runs, because LoadGrid builds its statement from
// them.
void TfrmTranskrip::FormCreate()
{
    cekFilter->setChecked(false);
    cekKurikulum->setChecked(true);
    if (!ShowsOrigin()) {
        GridLama->hide();
        BitBtn2->hide();
    }
    TTranscriptStudentWindow::FormCreate();
}

// The order matters: LoadGrid runs the server's validation first, and the GPA is recomputed after
// it.
void TfrmTranskrip::LoadLists()
{
    LoadGrid();
    RefreshGpa();
    LoadOldCurriculumGrid();
}

void TfrmTranskrip::ResetLists()
{
    ResetGrid();
    ResetOldCurriculumGrid();
}

// A title's position is its column number, so the order must match the Col constants. The origin
// title comes last, as column 14, so leaving it out moves no other column.
void TfrmTranskrip::ResetGrid()
{
    QStringList titles{QStringLiteral("NO"),        QStringLiteral("ID KRS"),   QStringLiteral("ID MK"),
                       QStringLiteral("Kode MK"),   QStringLiteral("Matakuliah"), QStringLiteral("SKS"),
                       QStringLiteral("Huruf Mutu"), QStringLiteral("Komputer"), QStringLiteral("Username"),
                       QStringLiteral("Tanggal"),   QStringLiteral("Kodeminat"), QStringLiteral("Status Sah"),
                       QStringLiteral("Kurikulum"), QStringLiteral("Flag Hapus")};
    if (ShowsOrigin())
        titles << QStringLiteral("Asal Nilai");
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList(titles);
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    // The two id columns have no width but keep their text; the edit, delete and mark handlers
    // take the row's key from ColId.
    Grid->setColWidth(ColId, 0);
    Grid->setColWidth(ColIdMk, 0);
    // Just the grade and the deletion mark can be changed. GridCanEditCell narrows this further to
    // rows that have an id.
    Grid->setColumnEditable(ColHuruf);
    Grid->setColumnEditor(ColHuruf, plat::CellEditor::UpperCase);
    Grid->setColumnEditable(ColFlagHapus);
}

// Rebuilds the transcript from the server. Without a student the grid stays empty and gets no add
// row, so no course can be added.
void TfrmTranskrip::LoadGrid()
{
    ResetGrid();
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    plat::WaitCursor wait;
    // Runs ahead of the select, so whatever the validation changes is already in the rows read
    // below.
    ExecuteStatement(kValidate, {{QStringLiteral("id"), id}});
    const QString origin = ShowsOrigin() ? QStringLiteral(" ,fn_asalnilai(a.f_jenisnilai)") : QString();
    // Ticked, the list is limited to the student's recorded curricula; unticked, courses of all
    // curricula appear.
    const QString curricula = cekKurikulum->isChecked() ? kCurriculumFilter : QString();
    QString sql = kSelect.arg(origin);
    const bool bySpecialisation = cekFilter->isChecked();
    // The order by has to come after the last filter. With the specialisation filter the courses
    // are sorted by semester and then name, otherwise by name alone.
    if (bySpecialisation)
        sql += kTranscriptSpecialisation + curricula + QStringLiteral(" order by b.f_semester, a.f_namamk ");
    else
        sql += curricula + QStringLiteral(" order by a.f_namamk ");

    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The student's code is passed only when the statement contains :kodeminatmhs.
    if (bySpecialisation)
        OpenQuery(q, sql, {{QStringLiteral("mahasiswa_id"), id},
                           {QStringLiteral("kodeminatmhs"), InfoValue(KodeKonsentrasi)}});
    else
        OpenQuery(q, sql, {{QStringLiteral("mahasiswa_id"), id}});

    // The course code is stored with a space in front, so code that compares or sends on ColKodeMk
    // has to trim it.
    std::vector<plat::GridField> fields{
        {ColId, "f_transkrip_id"},
        {ColIdMk, "f_matakuliah_id"},
        {ColKodeMk, [](const plat::RowSource &s, int r) { return QLatin1Char(' ') + fieldText(s, r, QStringLiteral("f_kodemk")); }},
        {ColNamaMk, "f_namamk"},
        {ColSks, "f_sks"},
        {ColHuruf, "f_nilaihuruf"},
        {ColKomputer, "f_komputer"},
        {ColUsername, "f_username"},
        {ColTanggal, dateTimeOf(QStringLiteral("f_tanggalupdate"))},
        {ColKodeMinat, "fn_kodeminatmk"},
        {ColStatusSah, "f_statusvalid"},
        {ColKurikulum, "f_kurikulum"},
        {ColFlagHapus,
         [](const plat::RowSource &s, int r) {
             // The server's 1 becomes Y and anything else an empty cell; the loop below turns that
             // text into the state of the check box.
             return fieldText(s, r, QStringLiteral("fn_statushapustranskripmahasiswa")) == QLatin1String("1")
                        ? QStringLiteral("Y")
                        : QString();
         }},
    };
    if (ShowsOrigin())
        fields.emplace_back(ColAsalNilai, "fn_asalnilai");
    plat::GridUpdate update(Grid);
    Grid->loadRows(*q, fields);
    q->close();
    // Counted before the add row is appended, so that row gets no check box. Three courses give
    // rowCount 4 with the titles, so rows 1 to 3 are handled; an empty list is taken as 0 whatever
    // its row count.
    const int loaded = Grid->isEmptyList() ? 0 : Grid->rowCount() - 1;
    for (int r = 1; r <= loaded; ++r)
        Grid->addCheckBox(ColFlagHapus, r, Grid->cell(ColFlagHapus, r) == QLatin1String("Y"));
    // Its empty ColId sets it apart: GridCanEditCell and GridKeyDown refuse such a row, and
    // GridDblClickCell opens the editor on it.
    Grid->addRow();  // the add row
    Grid->autoSizeColumns(10);
    // Sizing the columns to their content would bring the ids into view, so they are hidden again
    // afterwards.
    Grid->setColWidth(ColId, 0);
    Grid->setColWidth(ColIdMk, 0);
    Grid->numberRows();
}

void TfrmTranskrip::ResetOldCurriculumGrid()
{
    plat::GridUpdate update(GridLama);
    GridLama->setFixedRows(1);
    GridLama->initList({QStringLiteral("NO"), QStringLiteral("ID"), QStringLiteral("KODEMK"),
                        QStringLiteral("MATAKULIAH"), QStringLiteral("SKS"), QStringLiteral("NILAI"),
                        QStringLiteral("PERIODE"), QStringLiteral("SEMESTER"), QStringLiteral("PEMINATAN"),
                        QStringLiteral("KURIKULUM"), QStringLiteral("USERNAME"), QStringLiteral("KOMPUTER"),
                        QStringLiteral("LAST UPDATE")});
    GridLama->setFixedCols(1);
    GridLama->setRowHeight(0, 30);
    GridLama->setDefaultRowHeight(25);
    GridLama->autoSizeColumns(10);
    GridLama->setColWidth(1, 0);
}

// Clears the grid first and returns when there is no student or the window does not show origins,
// as FormCreate has hidden the grid there. The curriculum to leave out is the one displayed in the
// information box.
void TfrmTranskrip::LoadOldCurriculumGrid()
{
    ResetOldCurriculumGrid();
    const QString id = StudentId();
    if (id.isEmpty() || !ShowsOrigin())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kOldCurriculum,
              {{QStringLiteral("mahasiswa_id"), id}, {QStringLiteral("kurikulum"), InfoValue(Kurikulum)}});
    plat::GridUpdate update(GridLama);
    GridLama->loadRows(*q, {{1, "f_transkrip_id"},
                            {2, "f_kodemk"},
                            {3, "f_namamk"},
                            {4, "f_sks"},
                            {5, "f_nilaihuruf"},
                            {6, "f_thakad"},
                            {7, "f_semester"},
                            {8, "fn_kodeminatmk"},
                            {9, "f_kurikulum"},
                            {10, "f_username"},
                            {11, "f_komputer"},
                            {12, dateTimeOf(QStringLiteral("f_tanggalupdate"))}});
    q->close();
    GridLama->autoSizeColumns(10);
    GridLama->setColWidth(1, 0);
    GridLama->numberRows();
}

// Has the server recompute the student's figures and then reads the stored GPA back into the
// information box. The update must come first, or the old value would be shown. If no student row
// is found the displayed figure stays.
void TfrmTranskrip::RefreshGpa()
{
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    ExecuteStatement(kUpdateGpa, {{QStringLiteral("id"), id}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kReadGpa, {{QStringLiteral("id"), id}});
    if (!q->isEmpty())
        SetInfoValue(Ipk, q->field(QStringLiteral("f_ipk")).asString());
}

// The id test keeps the add row read-only: it has no transcript record yet to store a grade in.
bool TfrmTranskrip::GridCanEditCell(int col, int row) const
{
    return (col == ColHuruf || col == ColFlagHapus) && row >= 1 && !Grid->cell(ColId, row).isEmpty();
}

// Checks a typed grade, stores it and refreshes the row from the server. Returning false refuses
// the edit, which happens for a row without an id, an unlisted letter or a refusal by the server.
bool TfrmTranskrip::GridCellValidate(int col, int row, QString &value)
{
    // The deletion mark is not stored here; GridCheckBoxClick does that.
    if (col != ColHuruf)
        return true;
    const QString id = Grid->cell(ColId, row);
    if (id.isEmpty())
        return false;
    // Stored trimmed and upper-cased when it is one of the letters; blank stores ''.
    const QString letter = value.trimmed().toUpper();
    // " b+ " becomes B+ and passes, while D+ is not in the list and is turned away before the
    // server is called. An entry of spaces trims to an empty text, which equals the null string in
    // the list and so clears the grade.
    if (!kTranscriptLetters.contains(letter)) {
        ShowMessageBox(kLetterMessage, 0);
        Grid->setCell(col, row, QString());
        return false;
    }
    // User and computer name go with the grade; both columns are filled again from the read-back
    // below.
    const QString refusal = CallServerFunction(kEdit, {{QStringLiteral("id"), id},
                                                       {QStringLiteral("nilaihuruf"), letter},
                                                       {QStringLiteral("username"), gUserName},
                                                       {QStringLiteral("komputer"), gComputerName}});
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, 0);
        return false;
    }
    {
        // The row shows what was stored.
        plat::Query *q = DM->ZQueryRs;
        // The inner block ends before RefreshGpa is called, as that opens the same shared query.
        ClosingQuery closing{q};
        OpenQuery(q, kReadBack, {{QStringLiteral("id"), id}});
        if (!q->isEmpty()) {
            // Replaces the typed text with the stored grade, so the cell follows the server if the
            // two differ.
            value = q->field(QStringLiteral("f_nilaihuruf")).asString();
            Grid->setCell(ColKomputer, row, q->field(QStringLiteral("f_komputer")).asString());
            Grid->setCell(ColUsername, row, q->field(QStringLiteral("f_username")).asString());
            const QDateTime at = q->field(QStringLiteral("f_tanggalupdate")).asDateTime();
            Grid->setCell(ColTanggal, row, fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY HH:mm"), at));
            Grid->setCell(ColStatusSah, row, q->field(QStringLiteral("f_statusvalid")).asString());
            if (ShowsOrigin())
                Grid->setCell(ColAsalNilai, row, q->field(QStringLiteral("fn_asalnilai")).asString());
        }
    }
    // Done after the grade is stored, so the recomputed GPA includes it.
    RefreshGpa();
    return true;
}

// Deletes the current row's transcript record after a question. The title row, an empty list and
// the add row are skipped, the last by its missing id.
void TfrmTranskrip::GridKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    const int row = Grid->currentRow();
    if (row < 1 || Grid->isEmptyList())
        return;
    const QString id = Grid->cell(ColId, row);
    if (id.isEmpty() || !plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Apakah Data Akan DiHapus ?")))
        return;
    ExecuteStatement(kDelete, {{QStringLiteral("id"), id}});
    // The row is taken out without reloading the list, so the user keeps his place. Renumbering
    // closes the gap: after deleting row 2 of 5, the former row 3 shows 2.
    Grid->removeRows(row);
    Grid->setFocus();
    Grid->numberRows();
    RefreshGpa();
}

// Opens the course editor from the add row only; a double click on a row with an id does nothing.
// The editor receives the student, the programme and the chosen period, and a callback that
// reloads this grid, which rebuilds the rows under the open dialog.
void TfrmTranskrip::GridDblClickCell(int /*col*/, int row)
{
    if (row < 1 || row >= Grid->rowCount() || !Grid->cell(ColId, row).isEmpty() || StudentId().isEmpty())
        return;
    TfrmEntriKonversi1 dialog(EditorOpening{StudentId(), ProgdiId(), [this] { LoadGrid(); }},
                              AcademicPeriod{Thakad(), SemesterCode(), Perkuliahan()}, this);
    dialog.FormCreate();
    CentreOnDesktop(&dialog);
    // The dialog is a local object whose callback uses this window, so it has to be shown modally:
    // it is destroyed when the function returns.
    plat::dialogs().showModal(&dialog);
}

// Stores the mark as soon as the box is clicked, 1 for ticked and 0 for cleared. The transcript
// record itself is not deleted here, and no list is reloaded.
void TfrmTranskrip::GridCheckBoxClick(int col, int row, bool checked)
{
    if (col != ColFlagHapus || row < 1)
        return;
    const QString id = Grid->cell(ColId, row);
    if (id.isEmpty())
        return;
    ExecuteStatement(kMark, {{QStringLiteral("status"), checked ? 1 : 0}, {QStringLiteral("id"), id}});
}

// Brings grades from the old course registrations into the transcript. The grid is reloaded before
// the GPA is recomputed, since loading also runs the validation.
void TfrmTranskrip::btnProsesClick()
{
    const QString id = StudentId();
    if (id.isEmpty()
        || !plat::dialogs().confirm(QStringLiteral("Confirm"),
                                    QStringLiteral("PROSES INI AKAN MELAKUKAN SINKRONISASI NILAI DARI KRS LAMA KE DALAM "
                                                   "TRANSKRIP INI , TEKAN OK UTK MELANJUTKAN ?")))
        return;
    ExecuteStatement(kTranscriptSyncKrs, {{QStringLiteral("id"), id}});
    LoadGrid();
    RefreshGpa();
    ShowMessageBox(QStringLiteral("Proses SINKRONISASI KRS Dan Transkrip Selesai"), 1);
}

// Follows the same steps as btnProsesClick, but takes the grades from the older curricula.
// FormCreate hides its button in windows that do not show origins.
void TfrmTranskrip::BitBtn2Click()
{
    const QString id = StudentId();
    if (id.isEmpty()
        || !plat::dialogs().confirm(QStringLiteral("Confirm"),
                                    QStringLiteral("PROSES INI AKAN MELAKUKAN SINKRONISASI NILAI DARI KURIKULUM LAMA KE "
                                                   "DALAM TRANSKRIP INI , TEKAN OK UTK MELANJUTKAN ?")))
        return;
    ExecuteStatement(kSyncOld, {{QStringLiteral("id"), id}});
    LoadGrid();
    RefreshGpa();
    ShowMessageBox(QStringLiteral("Proses SINKRONISASI Nilai Kurikulum Lama Kedalam Transkrip Selesai"), 1);
}

// Needs a student but, unlike the add-row editor, passes no programme or period. Its callback
// reloads the grid and then the GPA, so both follow changes while the dialog is still open.
void TfrmTranskrip::BitBtn1Click()
{
    if (StudentId().isEmpty())
        return;
    TfrmCetakHSK2 dialog(EditorOpening{StudentId(), {}, [this] {
                             LoadGrid();
                             RefreshGpa();
                         }},
                         this);
    dialog.FormCreate();
    CentreOnDesktop(&dialog);
    plat::dialogs().showModal(&dialog);
}
