/*
 * Shows and saves the active period of one study programme for a chosen semester system and class
 * list, above a grid of the periods stored for that system and class list. Picking a programme,
 * system or class list runs LoadPeriod, which sets the period combos from the stored row and then
 * refills the grid through LoadPeriodList. SavePeriod hands the combos to a database function and
 * refills the grid too. These three methods share the query DM->ZQueryRs, so each must be done
 * with it before the next one starts.
 */
#include "refdata/unitPeriodeAktifJurusan.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"
#include "refdata/unitPeriodeAktif.h"


TfrmPeriodeAktifJurusan *frmPeriodeAktifJurusan = nullptr;

namespace {
// The id has to stay the first column, as the form reads it back with columnText(0).
const QString kProgrammes =
    QStringLiteral("select f_progdi_id, f_kodeprogdi , f_namaprogdi  from tbl_progdi  order by f_urutanprogdi");
const QString kProgrammePeriodLoad = QStringLiteral(
    "select * from tbl_periodeaktifjurusan WHERE f_progdi_id = :progdi_id and f_jenisperkuliahan = :jenis and  "
    "f_daftarkelas_id = :daftarkelas_id");
// Saving is a select on a database function, so SavePeriod opens this statement instead of
// executing it.
const QString kSave = QStringLiteral(
    "select fn_prosesperiodeaktif(:progdi,:jenis,  :thakad, cint2(:semester), cint2(:perkuliahan),  "
    "cint2(:daftarkelas_id), :username, :komputer)");
// The function columns have no aliases, so LoadPeriodList reads them by the names of the
// functions. The programme with id 0 is left out of the list.
const QString kProgrammePeriodList = QStringLiteral(
    " select f_progdi_id,fn_namaprogdi_jenjang(f_progdi_id), f_thakad, fn_semester(f_semester),   "
    "fn_perkuliahan(f_perkuliahan) from tbl_periodeaktifjurusan where f_jenisperkuliahan = :jenisperkuliahan and  "
    "f_daftarkelas_id = :daftarkelas_id and  f_progdi_id not in (0)  order by  fn_namaprogdi_jenjang(f_progdi_id) ");
} // namespace

TfrmPeriodeAktifJurusan::TfrmPeriodeAktifJurusan(QWidget *parent)
    : QDialog(parent), m_instance(frmPeriodeAktifJurusan, this)
{
    setupUi(this);
    Grid->setBanding(false);
    Grid->setSortOnTitleClick(false);
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    // QComboBox::activated fires when the user picks an entry, not when code fills or sets the
    // combo, so FormCreate has to start the first load itself.
    plat::connectGuarded(cmbJenis, &QComboBox::activated, this, &TfrmPeriodeAktifJurusan::cmbJenisClick);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmPeriodeAktifJurusan::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmPeriodeAktifJurusan::cmbDaftarKelasClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmPeriodeAktifJurusan::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmPeriodeAktifJurusan::btnKeluarClick);
}

// The combos are filled before cmbJenisClick, which needs the chosen system to build the semester
// list.
void TfrmPeriodeAktifJurusan::FormCreate()
{
    FillColumnCombo3(cmbJurusan, kProgrammes);
    FillPeriodChoices(cmbJenis, cmbAngkatan, cmbPerkuliahan);
    FillClassComboForUser(cmbDaftarKelas);
    cmbJenisClick();
    LoadPeriod();
}

// The semester choices depend on the system, so they are refilled first; LoadPeriod can then
// select the stored semester in the new list.
void TfrmPeriodeAktifJurusan::cmbJenisClick()
{
    FillSemesterCombo(cmbSemester, cmbJenis->columnText(0));
    LoadPeriod();
}

// With no stored row the period combos keep what they show. The grid is refilled in either case,
// since its rows do not depend on the chosen programme.
void TfrmPeriodeAktifJurusan::LoadPeriod()
{
    // Without a programme, system or class list to choose there is no period to show.
    if (!cmbJurusan->columnText(0).isEmpty() && !cmbJenis->columnText(0).isEmpty() &&
        !cmbDaftarKelas->columnText(0).isEmpty()) {
        plat::Query *q = DM->ZQueryRs;
        // The guard lives only in this block, so it is gone before LoadPeriodList takes the same
        // query.
        ClosingQuery closing{q};
        q->close();
        q->setSql(kProgrammePeriodLoad);
        q->param(QStringLiteral("progdi_id")).setValue(cmbJurusan->columnText(0));
        q->param(QStringLiteral("jenis")).setValue(cmbJenis->columnText(0));
        q->param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->chosenKey());
        q->open();
        if (!q->isEmpty())
            ShowStoredPeriod(*q, cmbAngkatan, cmbPerkuliahan, cmbSemester);
    }
    LoadPeriodList();
}

void TfrmPeriodeAktifJurusan::SavePeriod()
{
    {
        plat::Query *q = DM->ZQueryRs;
        // The inner block ends the guard before the message box waits for the user and before
        // LoadPeriodList reuses the query.
        ClosingQuery closing{q};
        q->close();
        q->setSql(kSave);
        q->param(QStringLiteral("progdi")).setValue(cmbJurusan->columnText(0));
        q->param(QStringLiteral("jenis")).setValue(cmbJenis->columnText(0));
        q->param(QStringLiteral("thakad")).setValue(cmbAngkatan->currentText());
        q->param(QStringLiteral("semester")).setValue(cmbSemester->chosenKey());
        // The combo counts from 0 and the database value from 1: the first entry is sent as 1, the
        // second as 2, and no choice (-1) as 0.
        q->param(QStringLiteral("perkuliahan")).setValue(cmbPerkuliahan->currentIndex() + 1);
        q->param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->chosenKey());
        // The audit values are the application user's, not the database role's.
        q->param(QStringLiteral("username")).setValue(gUserName);
        q->param(QStringLiteral("komputer")).setValue(gComputerName);
        q->open();
    }
    ShowMessageBox(QStringLiteral("Data Telah DiUpdate"), 1);
    LoadPeriodList();
}

void TfrmPeriodeAktifJurusan::ResetGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("Jurusan"), QStringLiteral("Thn Akademik"),
                    QStringLiteral("Semester"), QStringLiteral("Perkuliahan")});
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, c == 1 ? Qt::AlignLeft : Qt::AlignHCenter);
    Grid->autoSizeColumns(10);
}

// ResetGrid comes before the check, so the headings are set up even when a missing system or class
// list ends the method early.
void TfrmPeriodeAktifJurusan::LoadPeriodList()
{
    ResetGrid();
    if (cmbJenis->columnText(0).isEmpty() || cmbDaftarKelas->columnText(0).isEmpty())
        return;
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(kProgrammePeriodList);
    q->param(QStringLiteral("jenisperkuliahan")).setValue(cmbJenis->columnText(0));
    q->param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->chosenKey());
    q->open();
    plat::GridUpdate update(Grid);
    // Column 0 ("No") gets no field here; numberRows follows once the rows are in. The widths are
    // fitted again because ResetGrid could only measure the headings.
    Grid->loadRows(*q, {{1, "fn_namaprogdi_jenjang"}, {2, "f_thakad"}, {3, "fn_semester"}, {4, "fn_perkuliahan"}});
    Grid->autoSizeColumns(20);
    Grid->numberRows();
}
