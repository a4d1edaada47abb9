/*
 * Edits one staff account together with two tick grids, one for programmes and one for class
 * lists. Enter in the number field looks the person up, and the record id found then keys the
 * queries that tick the grids; changing the number clears the person and the programme grid again.
 * Saving sends the name, the group, the active flag and the ticked ids of both grids in one server
 * call. The loaders share DM->ZQueryRs, so each has to finish with it before the next one opens
 * it.
 */
#include "security/unitUser1.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "core/forminstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUser1 *frmUser1 = nullptr;

namespace {

const QString kAllProgrammes =
    QStringLiteral(" select f_progdi_id, f_kodeprogdi, f_namaprogdi  from tbl_progdi order by f_kodeprogdi");
const QString kAllClasses = QStringLiteral("select * from tbl_daftarkelas order by f_namakelas");
// The third column has no alias, so FindStaff reads it by its position.
const QString kFindStaff =
    QStringLiteral("select f_pegawai_id, f_nama, fn_namaprogdi(f_progdi_id) from tbl_pegawai where f_nip = :nip");
// The function's column has no alias and is found under the function's own name, which
// LoadProgrammeRights passes as the rights field.
const QString kProgrammeRights =
    QStringLiteral("select *,fn_lokasikerja(:pegawai_id, f_progdi_id) from tbl_progdi order by f_kodeprogdi");
// Works as the programme query does: LoadClassRights looks for the column
// fn_lokasikelasperkuliahan.
const QString kClassRights = QStringLiteral(
    "select *,fn_lokasikelasperkuliahan(:pegawai_id, f_daftarkelas_id) from tbl_daftarkelas order by f_namakelas");
const QString kWriteProgramme =
    QStringLiteral("select fn_proseslokasikerjapegawai(:pegawai_id, :progdi_id, cint2(:value))");
const QString kWriteClass = QStringLiteral("select fn_proseskelasperkuliahan(:pegawai_id, cint2(:kelas_id), cint2(:value))");
// The hash is made and stored on the server; the answer is '' or why the password stayed.
const QString kUserEditSetPassword = QStringLiteral("select fn_resetpasswordpegawai(:username, :passwd)");
// Assignments, account, group and active flag in one transaction.
const QString kSaveAccount = QStringLiteral(
    "select fn_simpanaccountpegawai(:username, :nama, :userid, cint2(:otoritas_id), cint2(:statusaktif), :progdi, :kelas)");

constexpr int kTickCol = 0;
constexpr int kUserEditIdCol = 1;

// The assignment grids: no fixed column, a tick box in column 0, the id hidden in column 1.
void resetTickGrid(plat::StringGrid *grid, const QStringList &titles)
{
    plat::GridUpdate update(grid);
    grid->initList(titles);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setAutoNumber(false);
    grid->setRowHeight(0, 30);
    grid->setDefaultRowHeight(25);
    grid->setBanding(false);
    grid->setColumnEditable(kTickCol);
    // Width 0 only hides the ids; the cells keep their text, which writeTicks and tickedIds read
    // back.
    grid->setColWidth(kUserEditIdCol, 0);
}

// One unticked (or ticked by the rights field) row per record.
void loadTickGrid(plat::StringGrid *grid, const plat::RowSource &rows, std::vector<plat::GridField> fields,
                  const QString &rightField)
{
    plat::GridUpdate update(grid);
    grid->loadRows(rows, fields);
    grid->setCheckBoxColumn(kTickCol);
    if (!rightField.isEmpty()) {
        // Looked up once, before the loop, since the position is the same for every record.
        const int col = rows.fieldIndex(rightField);
        // Row 0 holds the titles, so record 0 belongs to grid row 1. Only the exact text "1" ticks
        // a box; any other value leaves it unticked.
        for (int r = 0; r < rows.rowCount(); ++r)
            grid->setChecked(kTickCol, r + 1, rows.text(r, col) == QLatin1String("1"));
    }
    grid->autoSizeColumns(30);
    // Hidden again because the automatic sizing just before may have given the id column a width.
    grid->setColWidth(kUserEditIdCol, 0);
}

// One server call per grid row with the row's id and its tick, in grid order.
void writeTicks(plat::StringGrid *grid, const QString &sql, const QString &idParam, const QString &staffId)
{
    TDM::Hold oneConnection;
    // Starts below the title row. Unticked rows are sent too, with value 0, so the server hears of
    // removed rights as well as granted ones.
    for (int r = 1; r < grid->rowCount(); ++r) {
        if (grid->cell(kUserEditIdCol, r).isEmpty())
            continue;  // the empty list's blank row
        ExecuteStatement(sql, {{QStringLiteral("pegawai_id"), staffId}, {idParam, grid->cell(kUserEditIdCol, r)},
                               {QStringLiteral("value"), grid->isChecked(kTickCol, r) ? 1 : 0}},
                         StatementRun::Open);
        // Lets the window handle its events between the calls, as a long grid means many of them.
        QApplication::processEvents();
    }
}

// The ids of the ticked rows as an array text ("{3,7}").
QString tickedIds(plat::StringGrid *grid)
{
    // With rows 3, 5 and 7 of which 5 is unticked, the list holds 3 and 7. The blank row of an
    // empty list has no id and is skipped; with nothing ticked the list stays empty.
    QStringList ids;
    for (int r = 1; r < grid->rowCount(); ++r)
        if (!grid->cell(kUserEditIdCol, r).isEmpty() && grid->isChecked(kTickCol, r))
            ids << grid->cell(kUserEditIdCol, r);
    return PgArrayText(ids);
}

} // namespace

TfrmUser1::TfrmUser1(EditorOpening opening, QWidget *parent)
    : TAccountDialog(std::move(opening), QStringLiteral("Edit User"), QStringLiteral("Ketik NIP Pegawai  -> Tekan Enter"),
                     QStringLiteral("INDUK JURUSAN "), parent)
{
    setObjectName(QStringLiteral("frmUser1"));
    // The global points to the dialog created last.
    frmUser1 = this;
    edtNIP->setMaxLength(30);  // a civil servant's NIP has 18 digits

    auto *kerja = new QGroupBox(QStringLiteral(" Otoritas Kerja Jurusan "), this);
    auto *kerjaLayout = new QVBoxLayout(kerja);
    Grid = new plat::StringGrid(kerja);
    Grid->setObjectName(QStringLiteral("Grid"));
    // The name is in column 3 here but in column 2 of the class grid, which has no code column.
    Grid->setColumnAlignment(3, Qt::AlignLeft);
    btnUpdateKerja = MakeButton(QStringLiteral("btnUpdateKerja"), QStringLiteral("Update Otoritas Kerja"), kerja);
    // Hidden along with btnUpdateKelas below: the ticks of both grids are saved by btnUpdateUser,
    // though the two handlers stay connected.
    btnUpdateKerja->hide();
    kerjaLayout->addWidget(Grid);
    kerjaLayout->addWidget(btnUpdateKerja);

    auto *kelas = new QGroupBox(QStringLiteral(" Otoritas Kelas  "), this);
    auto *kelasLayout = new QVBoxLayout(kelas);
    GridKelas = new plat::StringGrid(kelas);
    GridKelas->setObjectName(QStringLiteral("GridKelas"));
    GridKelas->setColumnAlignment(2, Qt::AlignLeft);
    btnUpdateKelas = MakeButton(QStringLiteral("btnUpdateKelas"), QStringLiteral("Update Otoritas Kelas"), kelas);
    btnUpdateKelas->hide();
    kelasLayout->addWidget(GridKelas);
    kelasLayout->addWidget(btnUpdateKelas);

    auto *grids = new QHBoxLayout;
    grids->addWidget(kerja, 3);
    grids->addWidget(kelas, 2);
    m_body->addLayout(grids, 1);
    resize(760, 560);

    // Connected before FormCreate runs, so the setText there already triggers edtNIPChange.
    plat::connectGuarded(edtNIP, &QLineEdit::textChanged, this, &TfrmUser1::edtNIPChange);
    plat::connectGuarded(edtNIP, &QLineEdit::returnPressed, this, &TfrmUser1::edtNIPKeyPress);
    plat::connectGuarded(btnSearch, &QPushButton::clicked, this, &TfrmUser1::btnSearchClick);
    plat::connectGuarded(btnUpdateUser, &QPushButton::clicked, this, &TfrmUser1::btnUpdateUserClick);
    plat::connectGuarded(btnLupaPassword, &QPushButton::clicked, this, &TfrmUser1::btnLupaPasswordClick);
    plat::connectGuarded(btnUpdateKerja, &QPushButton::clicked, this, &TfrmUser1::btnUpdateKerjaClick);
    plat::connectGuarded(btnUpdateKelas, &QPushButton::clicked, this, &TfrmUser1::btnUpdateKelasClick);
    // The pair Lookup::Staff and 1 is the one btnSearchClick opens the lookup with; keep the two
    // places the same.
    m_lookups.field(Lookup::Staff, 1, edtNIP, PickText::Number, PickId::Tag);
}

TfrmUser1::~TfrmUser1()
{
    // A newer dialog may have taken over the global, and its pointer must not be cleared when an
    // older one goes.
    if (frmUser1 == this)
        frmUser1 = nullptr;
}

// Both grids are first filled unticked, which is all that add mode needs. In edit mode the account
// handed over by the list is then looked up, and the grids are loaded again with that person's
// rights.
void TfrmUser1::FormCreate()
{
    SetPersonId(QString());
    ResetProgrammeGrid();
    LoadAllClasses();
    LoadAllProgrammes();
    if (!Opening().IsInsert()) {
        edtNIP->setText(Opening().key);
        // Setting the text emits textChanged but not returnPressed, so the search has to be
        // started by hand.
        edtNIPKeyPress();
    }
}

void TfrmUser1::ResetProgrammeGrid()
{
    resetTickGrid(Grid, {QStringLiteral("PILIH"), QStringLiteral("ID"), QStringLiteral("Kode"),
                         QStringLiteral("Nama Jurusan")});
}

void TfrmUser1::ResetClassGrid()
{
    resetTickGrid(GridKelas, {QStringLiteral("PILIH"), QStringLiteral("ID"), QStringLiteral("Kelas  Perkuliahan")});
}

void TfrmUser1::LoadAllProgrammes()
{
    ResetProgrammeGrid();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kAllProgrammes);
    // The empty rights field leaves all boxes unticked.
    loadTickGrid(Grid, *q, {{kUserEditIdCol, "f_progdi_id"}, {2, "f_kodeprogdi"}, {3, "f_namaprogdi"}}, {});
}

void TfrmUser1::LoadAllClasses()
{
    ResetClassGrid();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kAllClasses);
    loadTickGrid(GridKelas, *q, {{kUserEditIdCol, "f_daftarkelas_id"}, {2, "f_namakelas"}}, {});
    btnUpdateKelas->setEnabled(true);
}

// Keeps the data of one person from standing beside another's number. The programme grid is
// emptied and its button disabled until LoadProgrammeRights fills it again; the class grid is
// reloaded by the next search.
void TfrmUser1::edtNIPChange()
{
    ClearPerson();
    btnUpdateKerja->setEnabled(false);
    btnUpdateUser->setEnabled(false);
    ResetProgrammeGrid();
}

// The order matters: FindStaff sets the record id that LoadClassRights then reads through
// PersonId().
void TfrmUser1::edtNIPKeyPress()
{
    FindStaff();
    LoadClassRights();
}

void TfrmUser1::FindStaff()
{
    QApplication::processEvents();
    plat::Query *q = DM->ZQueryRs;
    {
        // The inner block ends this guard's life before LoadProgrammeRights opens the same query;
        // with a longer life it would act on that later result.
        ClosingQuery closing{q};
        OpenQuery(q, kFindStaff, {{QStringLiteral("nip"), edtNIP->text()}});
        // With no match the method ends here, so neither the programme rights nor the account
        // status are loaded.
        if (q->isEmpty())
            return;
        lblNama->setText(q->field(QStringLiteral("f_nama")).asString());
        SetPersonId(q->field(QStringLiteral("f_pegawai_id")).asString());
        // Read by position: 0 is the id, 1 the name and 2 the programme name made by the server
        // function.
        lblJurusan->setText(q->field(2).asString());
    }
    // Comes after SetPersonId, since the rights query is keyed by PersonId().
    LoadProgrammeRights();
    LoadAccountStatus();
}

void TfrmUser1::LoadProgrammeRights()
{
    ResetProgrammeGrid();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kProgrammeRights, {{QStringLiteral("pegawai_id"), PersonId()}});
    loadTickGrid(Grid, *q, {{kUserEditIdCol, "f_progdi_id"}, {2, "f_kodeprogdi"}, {3, "f_namaprogdi"}}, QStringLiteral("fn_lokasikerja"));
    // Undoes the disabling done by edtNIPChange, now that the grid belongs to a found person.
    btnUpdateKerja->setEnabled(true);
}

void TfrmUser1::LoadClassRights()
{
    ResetClassGrid();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kClassRights, {{QStringLiteral("pegawai_id"), PersonId()}});
    loadTickGrid(GridKelas, *q, {{kUserEditIdCol, "f_daftarkelas_id"}, {2, "f_namakelas"}},
                 QStringLiteral("fn_lokasikelasperkuliahan"));
}

void TfrmUser1::btnSearchClick() { OpenLookup(Lookup::Staff, 1); }

void TfrmUser1::btnUpdateKerjaClick()
{
    // Writes the programme rights alone, one call per row, whereas btnUpdateUserClick sends them
    // as one array with the account.
    writeTicks(Grid, kWriteProgramme, QStringLiteral("progdi_id"), PersonId());
}

void TfrmUser1::btnUpdateKelasClick()
{
    writeTicks(GridKelas, kWriteClass, QStringLiteral("kelas_id"), PersonId());
}

void TfrmUser1::btnUpdateUserClick()
{
    // Without a found person nothing is sent, and the list is not told of a save.
    if (PersonId().isEmpty())
        return;
    // One server call, so a failure halfway leaves the old assignments and account whole.
    ReportAccountSaved(CallServerFunction(kSaveAccount, {{QStringLiteral("username"), edtNIP->text()},
                                                         {QStringLiteral("nama"), lblNama->text()},
                                                         {QStringLiteral("userid"), PersonId()},
                                                         {QStringLiteral("otoritas_id"), Opening().filterKey},
                                                         {QStringLiteral("statusaktif"), ActiveFlag()},
                                                         {QStringLiteral("progdi"), tickedIds(Grid)},
                                                         {QStringLiteral("kelas"), tickedIds(GridKelas)}}));
    // Tells the list that opened the dialog, after the server's answer has been reported.
    Opening().Saved();
}

void TfrmUser1::btnLupaPasswordClick()
{
    if (PersonId().isEmpty())
        return;
    // The first of two chances to back out; the second is the input box that ReplacePassword
    // opens, where Cancel leaves the password as it is.
    if (!plat::dialogs().confirm(QApplication::applicationName(),
                                 QStringLiteral("Anda akan membuat password baru untuk user ini ? klik ok untuk melanjutkan ")))
        return;
    ReplacePassword(kUserEditSetPassword, QStringLiteral("BERIKUT PASSWORD YANG DIBUAT OTOMATIS OLEH SISTEM, SILAHKAN DICATAT !!!"),
                    QStringLiteral("PASSWORD PEGAWAI DENGAN NIP = "));
}
