/*
 * Lists the classes of a period that have participants and prints their participant lists, either
 * one as a preview or all ticked ones as a batch. LoadSchedules fills the grid; a double click or
 * btnCetakClick then works from its rows. Each printed list takes two steps in a fixed order:
 * WriteParticipantSnapshot saves the participants to a file, and PrintList loads that file into
 * the report with the class's heading data. The steps share gCdsFile, RsReport, m_peserta and
 * frReport1, so one list must be finished before the next begins.
 */
#include "schedule/unitCetakDPMK.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/reportpreview.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

TfrmCetakDPMK *frmCetakDPMK = nullptr;

namespace cetakdpmk {
// The classes with participants: their own (joint members counted apart), or with their
// members' for the joint lists.
QString SchedulesSql(bool joint)
{
    // %1 chooses the participant column, and the alias gives both variants the same name, so the
    // caller reads fn_pesertajadwal either way. The outer select is needed because a WHERE clause
    // cannot use an alias defined in its own select. Classes with zero participants drop out
    // there, and so do those with a null count.
    return QStringLiteral(
               "SELECT * FROM (SELECT a.f_jadwal_id, a.f_kodemk, a.f_kelas, a.f_namamk, a.f_sks, a.f_kapasitas, "
               "a.%1 AS fn_pesertajadwal, a.pertemuan AS fn_jadwalpertemuan, a.dosen AS fn_dosenjadwal, "
               "a.f_mksemester, a.f_jadwalgabungan_id FROM v_jadwaldaftar a WHERE a.f_progdi_id = :progdi_id and "
               "a.f_daftarkelas_id = :daftarkelas_id and a.f_thakad = :thakad and a.f_semester = :semester and "
               "a.f_perkuliahan = :perkuliahan) a WHERE a.fn_pesertajadwal > 0 ORDER BY a.f_namamk, a.f_mksemester, "
               "a.f_kelas ")
        .arg(joint ? QStringLiteral("peserta") : QStringLiteral("pesertasendiri"));
}
// fn_dosenjadwal is used in two forms: with a position it supplies the single lecturer for dosen,
// without one the text for dosen_semua. PrintList puts them into separate report variables.
const QString kPrintHeader = QStringLiteral(
    "SELECT a.*,   fn_jadwalpertemuan_hari(f_jadwal_id)  as hari,  fn_jadwalpertemuan_jam(f_jadwal_id)   as jam,  "
    "fn_jadwalpertemuan_ruang(f_jadwal_id) as ruang,  fn_dosenjadwal(f_jadwal_id, cint2(:dosenke)) as dosen,  "
    "fn_dosenjadwal(f_jadwal_id) as dosen_semua  FROM v_jadwal a  WHERE f_jadwal_id = :jadwal_id");
// The order must match the entries FillChoices puts into cmbLaporan, because PrintList picks the
// template by the chosen index. Index 2 also makes WriteParticipantSnapshot use the query for the
// third template, so moving an entry means changing all three places.
const QStringList kTemplates{QStringLiteral("rptDPMKv.frf"), QStringLiteral("rptDPMKh.frf"),
                             QStringLiteral("rptDPMKPeminatan.frf")};
// Entry 0 of the cohort list. It stands for no cohort filter and is never sent to the server as a
// value.
const QString kAll = QStringLiteral("Seluruh Peserta");

// The participants of one schedule; the cohort, when chosen, is a bound value.
QString ParticipantSql(bool joint, bool peminatan, bool cohort)
{
    // The :angkatan parameter exists in the statement only when a cohort is chosen, so the caller
    // may bind it only in that case.
    const QString filter = cohort ? QStringLiteral(" AND f_angkatan = cint4(:angkatan) ") : QString();
    // An ordinary class reads the participants of its own schedule. The peminatan form adds one
    // more column and sorts by that code before the student number, which keeps students with the
    // same code together.
    if (!joint)
        return peminatan ? QStringLiteral(" select f_npm, upper(f_nama) as f_nama, fn_peminatanmhs(f_mahasiswa_id)  from "
                                          "v_krsmhs where  f_jadwal_id = :jadwal_id ")
                               + filter + QStringLiteral(" order by fn_kodeminatmhs(f_mahasiswa_id), f_npm, f_nama")
                         : QStringLiteral(" select f_npm, upper(f_nama) as f_nama  from v_krsmhs where  f_jadwal_id = "
                                          ":jadwal_id ")
                               + filter + QStringLiteral(" order by f_npm, f_nama");
    // For a joint schedule the key is compared with f_jadwalgabungan_id, so the participants of
    // all its member schedules come in one list. There is no WHERE here: the cohort filter's
    // leading AND extends the join condition, which for an inner join selects the same rows.
    const QString from = QStringLiteral(" select f_npm, upper(f_nama) as f_nama  from v_krsmhs join tbl_jadwal on "
                                        "v_krsmhs.f_jadwal_id =  tbl_jadwal.f_jadwal_id  and tbl_jadwal.f_jadwalgabungan_id "
                                        "= :jadwal_id ");
    return from + filter
           + (peminatan ? QStringLiteral(" order by  fn_kodeminatmhs(f_mahasiswa_id) , f_npm, f_nama")
                        : QStringLiteral(" order by f_npm, f_nama "));
}
} // namespace cetakdpmk

TfrmCetakDPMK::TfrmCetakDPMK(QWidget *parent)
    : TRecapGridWindow(QStringLiteral("Klik ganda untuk mencetak DPMK Per Record"), parent), m_instance(frmCetakDPMK, this)
{
    setObjectName(QStringLiteral("frmCetakDPMK"));
    setWindowTitle(QStringLiteral("Cetak DPMK"));
    AddPeriodChoices(m_period, true, QStringLiteral("Jurusan"));
    // These members are the same combo boxes as in m_period, so they can be set only after
    // AddPeriodChoices has run.
    cmbJurusan = m_period.cmbJurusan;
    cmbDaftarKelas = m_period.cmbDaftarKelas;
    cmbThakad = m_period.cmbThakad;
    cmbSemester = m_period.cmbSemester;
    cmbPerkuliahan = m_period.cmbPerkuliahan;
    ChoicesOnTheirOwnRow();   // eight choices and three buttons: one row would cut "Keluar" off
    cmbLaporan = MakePanelList(QStringLiteral("cmbLaporan"), this);
    AddChoice(QStringLiteral("Laporan"), cmbLaporan);
    cmbAngkatan = MakePanelList(QStringLiteral("cmbAngkatan"), this);
    AddChoice(QStringLiteral("Angkatan"), cmbAngkatan);
    cekAll = MakePanelCheckBox(QStringLiteral("cekAll"), QStringLiteral("CetakSemua"), this);
    AddChoice(QString(), cekAll);
    btnCetak = AddButton(QStringLiteral("btnCetak"), QStringLiteral("Cetak"));
    btnCetak->setEnabled(false);
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);

    // Only the tick column can be changed, and never in the heading row.
    Grid->setCanEditHook([](int col, int row) { return row > 0 && col == ColPrint; });
    Grid->setSortOnTitleClick(false);
    Grid->setStyleHook([this](int col, int row, plat::CellStyle &style) {
        if (row < 1 || col < 1)
            return;
        // A row with a joint schedule's key is cyan whatever its position; only the others are
        // striped. LoadSchedules trims that key, so a value made only of spaces does not colour
        // the row.
        if (!Grid->cell(ColGabungan, row).isEmpty())
            style.background = QColor(Qt::cyan);
        else
            style.background = row % 2 ? QColor(233, 233, 233) : QColor(Qt::white);
    });
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmCetakDPMK::cmbDaftarKelasClick);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmCetakDPMK::cmbJurusanClick);
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan, cmbAngkatan, cmbLaporan})
        plat::connectGuarded(box, &QComboBox::activated, this, &TfrmCetakDPMK::cmbThakadClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmCetakDPMK::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmCetakDPMK::btnCetakClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmCetakDPMK::cekAllClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
}

TfrmCetakDPMK::~TfrmCetakDPMK() = default;

// The order matters: the class list has to be filled before cmbDaftarKelasClick, which reads
// column 2 of its chosen entry to fill the semesters.
void TfrmCetakDPMK::FillChoices()
{
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    cmbDaftarKelasClick();
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    cmbLaporan->clear();
    cmbLaporan->addItems({QStringLiteral("DPMK Portrait"), QStringLiteral("DPMK Landscape"),
                          QStringLiteral("DPMK Dgn Peminatan")});
    cmbLaporan->setCurrentIndex(0);
    cmbAngkatan->clear();
    FillYearCombo(cmbAngkatan);
    // Inserted after the years are filled, which moves the first year to index 1.
    // WriteParticipantSnapshot relies on this when it treats only an index above 0 as a cohort.
    cmbAngkatan->insertItem(0, cetakdpmk::kAll);
    cmbAngkatan->setCurrentIndex(0);
    cmbJurusanClick();
}

void TfrmCetakDPMK::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    // The rows listed so far belong to the previous choice, so they are cleared until the user
    // browses again.
    InitGrid();
}

void TfrmCetakDPMK::btnBrowseClick()
{
    // The button stays disabled during the load, so a second click cannot start another one on the
    // same query.
    RunWithButtonDisabled(btnBrowse, [this] { LoadSchedules(); });
}

void TfrmCetakDPMK::cekAllClick()
{
    // An empty list has no ticks to set.
    if (!Grid->isEmptyList())
        Grid->setAllChecked(ColPrint, cekAll->isChecked());
}

// Previews the list of the current row, whether or not it is ticked. The heading is row 0 and is
// skipped, as is a row without a course code, such as that of an empty list.
void TfrmCetakDPMK::GridDblClick()
{
    const int row = Grid->currentRow();
    if (row < 1 || Grid->cell(ColKode, row).isEmpty())
        return;
    // Must come before PrintList, which loads the file written here and prints the count taken
    // from it.
    WriteParticipantSnapshot(row);
    PrintList(row, true);
}

void TfrmCetakDPMK::btnCetakClick()
{
    if (plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Anda Yakin Ingin Mencetak Semua Record   ? \n"
                                                                          "Program Hanya Mencetak Record Terpilih   "))) {
        QList<plat::BatchDocument> lists;
        // Starts below the heading and takes only ticked rows that hold a class.
        for (int row = 1; row < Grid->rowCount(); ++row) {
            if (Grid->cell(ColKode, row).isEmpty() || !Grid->isChecked(ColPrint, row))
                continue;
            // The title names the document by course and class, such as "DPMK IF101 A". The code
            // is trimmed because the grid stores it with a leading space. The job captures the row
            // number by value, since the loop variable is gone by the time the job runs.
            lists.append({QStringLiteral("DPMK %1 %2").arg(Grid->cell(ColKode, row).trimmed(), Grid->cell(ColKelas, row).trimmed()),
                          [this, row] {
                              // The snapshot is written inside the job, not ahead of the batch:
                              // all lists use the same file and report object, so preparing
                              // several in advance would leave only the last one's participants.
                              WriteParticipantSnapshot(row);
                              PrintList(row, false);
                              return frReport1->prepare();
                          }});
        }
        plat::printBatch(lists);
    }
    // Runs after the batch because the jobs read their class from the grid. It also runs when the
    // question was declined, and since new rows come unticked, the user's selection is lost in
    // both cases.
    LoadSchedules();
}

// Disables printing and leaves only the headings. The thirteen headings, the Col constants and the
// texts in LoadSchedules must keep the same order, because cells are addressed by column number.
void TfrmCetakDPMK::InitGrid()
{
    btnCetak->setEnabled(false);
    ResetGrid({QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"), QStringLiteral("Kelas"),
               QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Print"), QStringLiteral("Kapasitas"),
               QStringLiteral("Peserta"), QStringLiteral("Pertemuan"), QStringLiteral("Pengajar"),
               QStringLiteral("Semester"), QStringLiteral("ID JADWAL GABUNGAN")},
              1, {ColId, ColGabungan});
    Grid->setColumnEditable(ColPrint);  // the tick toggles by click or Space
    for (int col : {int(ColKode), int(ColNamaMk), int(ColPertemuan), int(ColPengajar), int(ColGabungan)})
        Grid->setColumnAlignment(col, Qt::AlignLeft);
}

void TfrmCetakDPMK::LoadSchedules()
{
    InitGrid();
    // The programme id for joint classes switches the count to the one that includes member
    // schedules. WriteParticipantSnapshot makes the same test, so the printed list is drawn from
    // the same kind of schedule.
    const bool joint = m_period.jurusanId() == gJointProgdiId;
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q, cetakdpmk::SchedulesSql(joint), m_period.Params());
    {
        plat::GridUpdate update(Grid);
        for (; !q->eof(); q->next()) {
            const int r = Grid->addRow();
            // The two empty texts are the running number and the tick column, whose box is added
            // below. The leading space before the course code means the cell is never empty for a
            // loaded row, which is what the printing methods test.
            Grid->setRowTexts(r, {QString(), q->field(QStringLiteral("f_jadwal_id")).asString(),
                                  QLatin1Char(' ') + q->field(QStringLiteral("f_kodemk")).asString(),
                                  q->field(QStringLiteral("f_kelas")).asString(),
                                  q->field(QStringLiteral("f_namamk")).asString(),
                                  q->field(QStringLiteral("f_sks")).asString(), QString(),
                                  q->field(QStringLiteral("f_kapasitas")).asString(),
                                  q->field(QStringLiteral("fn_pesertajadwal")).asString(),
                                  q->field(QStringLiteral("fn_jadwalpertemuan")).asString().trimmed(),
                                  q->field(QStringLiteral("fn_dosenjadwal")).asString().trimmed(),
                                  q->field(QStringLiteral("f_mksemester")).asString().trimmed(),
                                  q->field(QStringLiteral("f_jadwalgabungan_id")).asString().trimmed()});
            // Every class starts unticked, so a batch prints nothing until the user chooses.
            Grid->addCheckBox(ColPrint, r, false);
            Grid->autoSizeRow(r, 5);
        }
    }
    // InitGrid disabled the button, and it comes back only when there is a row to print.
    if (!Grid->isEmptyList())
        btnCetak->setEnabled(true);
    FinishGrid(20, 5, {ColId, ColGabungan});
}

// Runs the participant query for one grid row, stores the result in a file and loads it back into
// RsReport. It leaves gCdsFile and m_peserta set for the PrintList call that follows.
void TfrmCetakDPMK::WriteParticipantSnapshot(int row)
{
    // Index 0 is the entry for all participants and -1 means nothing is chosen; neither filters.
    // The text comparison keeps that entry from being bound as a year even if it stood elsewhere
    // in the list.
    const bool cohort = cmbAngkatan->currentIndex() > 0 && cmbAngkatan->currentText() != cetakdpmk::kAll;
    const bool joint = m_period.jurusanId() == gJointProgdiId;
    gCdsFile = QStringLiteral("rptDPMKMHS.cds");
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // Both are closed first because the query is about to get a different statement, whose columns
    // depend on the chosen report.
    q->close();
    DM->ZRs->close();
    q->setSql(cetakdpmk::ParticipantSql(joint, cmbLaporan->currentIndex() == 2, cohort));
    q->param(QStringLiteral("jadwal_id")).setValue(Grid->cell(ColId, row));
    // Bound under the same condition that put :angkatan into the statement.
    if (cohort)
        q->param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText());
    DM->SaveSnapshot(gCdsFile);
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // Counted after the cohort filter, so the printed number can be lower than the grid's: of 40
    // participants with 12 in the chosen cohort, the report says 12.
    m_peserta = RsReport->recordCount();
}

// Fills the report for one row from the snapshot and the class's heading data. With preview it
// opens the window; without it the report is only loaded and filled, and the batch job calls
// prepare() afterwards.
void TfrmCetakDPMK::PrintList(int row, bool preview)
{
    // qMax turns the -1 of an empty choice into 0, so the portrait template is used.
    gReportFile = cetakdpmk::kTemplates.value(qMax(0, cmbLaporan->currentIndex()));
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // Position 1 asks for the first lecturer, who is printed as dosen_kordinator.
    OpenQuery(q, cetakdpmk::kPrintHeader,
              {{QStringLiteral("dosenke"), 1}, {QStringLiteral("jadwal_id"), Grid->cell(ColId, row)}});
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // The report object is reused for every list. Without this, a class whose heading query
    // returns no row would print the previous class's lecturers, days and rooms.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    // The period line is joined and put in capitals: semester Ganjil, kind Reguler and year
    // 2023/2024 give "GANJIL - REGULER - TAHUN 2023/2024".
    frReport1->setVariable(QStringLiteral("thakad"), (cmbSemester->columnText(1) + QStringLiteral(" - ")
                                                      + cmbPerkuliahan->currentText() + QStringLiteral(" - TAHUN ")
                                                      + cmbThakad->currentText())
                                                         .toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("fakultas"), cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("kelas"), Grid->cell(ColKelas, row));
    frReport1->setVariable(QStringLiteral("matakuliah"), Grid->cell(ColNamaMk, row) + QStringLiteral(" / ")
                                                             + Grid->cell(ColKode, row) + QStringLiteral(" / ")
                                                             + Grid->cell(ColSemester, row));
    frReport1->setVariable(QStringLiteral("peserta"), m_peserta);
    // When the schedule has no heading row these variables stay unset, and the participant list is
    // still produced.
    if (!q->eof()) {
        frReport1->setVariable(QStringLiteral("dosen_kordinator"), q->field(QStringLiteral("dosen")).asString());
        frReport1->setVariable(QStringLiteral("dosen"), q->field(QStringLiteral("dosen_semua")).asString());
        frReport1->setVariable(QStringLiteral("hari"), q->field(QStringLiteral("hari")).asString());
        frReport1->setVariable(QStringLiteral("jam"), q->field(QStringLiteral("jam")).asString());
        frReport1->setVariable(QStringLiteral("kurikulum"), q->field(QStringLiteral("f_kurikulum")).asString());
        // Each room trimmed on its own line: line n stays meeting n's room, an empty one included.
        QStringList rooms = q->field(QStringLiteral("ruang")).asString().split(u'\n');
        for (QString &room : rooms)
            room = room.trimmed();
        frReport1->setVariable(QStringLiteral("ruang"), rooms.join(u'\n'));
    }
    // The heading values have been handed to the report as variables, so the shared query is free
    // before the preview opens.
    q->close();
    if (preview)
        frReport1->showPreviewWindow({.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint
                                                 | plat::PreviewExit | plat::PreviewPageSetup,
                                     .zoom = plat::ReportZoom::PageWidth});
}
