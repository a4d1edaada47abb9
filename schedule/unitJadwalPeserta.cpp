/*
 * Shows the students registered in a schedule with their marks and removes ticked registrations.
 * FormCreate fills the grid from the scope's selection; the programme decides whether the
 * schedule's own registrations or those of a joint schedule are read. Removal calls a server
 * function once per ticked row with the id from a hidden column, then loads the grid again, so the
 * list shows what the server kept.
 */
#include "schedule/unitJadwalPeserta.h"

#include "core/helpers.h"
#include "core/refbrowse.h"  // DateColumn
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

TfrmJadwalPeserta *frmJadwalPeserta = nullptr;

namespace jadwalpeserta {
// The two statements differ in the column the schedule id is matched with: f_jadwal_id for a
// single schedule, f_jadwalgabungan_id for the schedules joined under a host.
const QString kBySchedule = QStringLiteral("SELECT * FROM v_pesertajadwal where f_jadwal_id = :jadwal_id  order by f_npm");
const QString kByHost = QStringLiteral("SELECT * FROM v_pesertajadwal where f_jadwalgabungan_id = :jadwal_id  order by f_npm");
const QString kRemove = QStringLiteral("select fn_deletekrs( cint(:krs_id), :username)");
} // namespace jadwalpeserta

TfrmJadwalPeserta::TfrmJadwalPeserta(ScheduleDetailScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmJadwalPeserta, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmJadwalPeserta"));
    Grid->setBanding(true, QColor(0xFF, 0xFB, 0xF0));
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && (col == ColNim || col == ColNama) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    plat::connectGuarded(CheckBox1, &QCheckBox::clicked, this, &TfrmJadwalPeserta::CheckBox1Click);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmJadwalPeserta::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmJadwalPeserta::Button2Click);
}

void TfrmJadwalPeserta::InitParticipantGrid()
{
    plat::GridUpdate update(Grid);
    Grid->unhideAllColumns();
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("id"), QStringLiteral("HAPUS"), QStringLiteral("NIM"),
                    QStringLiteral("NAMA"), QStringLiteral("ABSEN"), QStringLiteral("TUGAS"), QStringLiteral("UTS"),
                    QStringLiteral("UAS"), QStringLiteral("NA"), QStringLiteral("HM"), QStringLiteral("TGL INPUT")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setCheckBoxColumn(ColHapus);
    Grid->setColumnEditable(ColHapus);
}

void TfrmJadwalPeserta::LoadParticipantGrid()
{
    const ScheduleSelection &s = m_scope.selection;
    InitParticipantGrid();
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // Under the joint programme the selected schedule is a host, so its members' registrations
        // are read. Without a selection the id becomes 0 instead of an empty text.
        OpenQuery(q, s.progdiId == gJointProgdiId ? jadwalpeserta::kByHost : jadwalpeserta::kBySchedule,
                  {{QStringLiteral("jadwal_id"), s.jadwalId.isEmpty() ? QStringLiteral("0") : s.jadwalId}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColId, "f_krs_id"}, {ColNim, "f_npm"}, {ColNama, "f_nama"}, {ColAbsen, "f_nilaiabsen"},
                            {ColTugas, "f_nilaitugas"}, {ColUts, "f_nilaiuts"}, {ColUas, "f_nilaiuas"},
                            {ColNa, "f_totalnilai"}, {ColHm, "f_nilaihuruf"},
                            {ColTgl, DateColumn(QStringLiteral("f_tanggalupdate"), QStringLiteral("DD MM YYYY HH:mm:ss"))}});
        Grid->setCheckBoxColumn(ColHapus);
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(10);
    // Hidden after the fitting, which would widen it again; Button1Click still reads the
    // registration id from here.
    Grid->setColWidth(ColId, 0);
    Grid->numberRows();
}

void TfrmJadwalPeserta::CheckBox1Click() { Grid->setAllChecked(ColHapus, CheckBox1->isChecked()); }

void TfrmJadwalPeserta::Button1Click()
{
    // Declining leaves the grid and its ticks untouched.
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Anda Yakin Ingin Menghapus KRS Yg Terpilih ?")))
        return;
    // Lives to the end of the method, so it spans the removals and the reload.
    TDM::Hold oneConnection;
    if (!Grid->isEmptyList()) {
        // Row 0 holds the titles, so registrations start at 1.
        for (int r = 1; r < Grid->rowCount(); ++r) {
            if (!Grid->isChecked(ColHapus, r))
                continue;
            // The user name goes in quotes, as every caller of the KRS removal sends it.
            ExecuteStatement(jadwalpeserta::kRemove, {{QStringLiteral("krs_id"), Grid->cell(ColId, r).trimmed()},
                                       {QStringLiteral("username"), QLatin1Char('\'') + gUserName + QLatin1Char('\'')}});
        }
    }
    // Loaded even when nothing was ticked; a registration the server refused to remove turns up
    // again.
    LoadParticipantGrid();
}
