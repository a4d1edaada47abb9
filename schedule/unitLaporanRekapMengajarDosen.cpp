/*
 * Lists which lecturer teaches which course in a period, for a faculty or a programme, and prints
 * the same list. LoadTeaching builds the statement from the combos, saves its result to a snapshot
 * file and fills the grid from that file through RsReport. Printing repeats this load and then
 * gives RsReport to the report, so both show the same rows. FillChoices has to run first, because
 * the statement and its parameters are read from the combos it fills.
 */
#include "schedule/unitLaporanRekapMengajarDosen.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QPushButton>

TfrmLaporanRekapMengajarDosen *frmLaporanRekapMengajarDosen = nullptr;

namespace rekapmengajar {
// Stops at "where"; LoadTeaching adds one of the two filters and then an order. The aliases dosen
// and kelas are the field names read when the grid is filled, and dosen is also used in the
// orders.
const QString kColumns = QStringLiteral(
    " SELECT  fn_jadwalpertemuan(f_jadwal_id),  fn_jadwalpertemuan_jam_satu(f_jadwal_id), fn_kodeprogdi(f_progdi_id) , "
    "fn_jadwalpertemuan_hari(f_jadwal_id), f_kurikulum,  chari(trim(fn_jadwalpertemuan_hari(f_jadwal_id))) ,  "
    "fn_dosenjadwalnama_satu(f_jadwal_id) as dosen, f_namamk, f_sks, f_mksemester, cromawi(cint4(f_mksemester)) || '-' "
    "|| f_kelas as kelas,  fn_jadwalpertemuan_ruang(f_jadwal_id),  fn_namaprogdi_jenjang(f_progdi_id)  FROM v_jadwal where ");
// Compares the four values as one row. The parameter is named progdi_id as in kByProgramme, so
// LoadTeaching binds both filters with the same code, but here it carries a faculty id. Schedules
// with an empty or null lecturer name are left out by the last condition.
const QString kByFaculty = QStringLiteral(
    " (fn_fakultas_progdi(f_progdi_id) ,  f_thakad     ,f_semester   ,f_perkuliahan ) = (cint4(:progdi_id),:thakad, "
    "cint2(:semester), cint2(:perkuliahan)) and  fn_dosenjadwalnama_satu(f_jadwal_id) <> '' ");
const QString kByProgramme = QStringLiteral(
    " (f_progdi_id ,  f_thakad     ,f_semester   ,f_perkuliahan ) = (cint4(:progdi_id),:thakad, cint2(:semester), "
    "cint2(:perkuliahan)) and  fn_dosenjadwalnama_satu(f_jadwal_id) <> '' ");
// The position matches the entries of cmbOrderBy: 0 sorts by lecturer first, 1 by course name.
const QStringList kOrders{QStringLiteral("order by dosen,f_kurikulum, f_kelas, f_mksemester"),
                          QStringLiteral("order by f_namamk, f_kurikulum, f_kelas, f_mksemester, dosen")};
} // namespace rekapmengajar

TfrmLaporanRekapMengajarDosen::TfrmLaporanRekapMengajarDosen(QWidget *parent)
    : TRecapGridWindow(QString(), parent), m_instance(frmLaporanRekapMengajarDosen, this)
{
    setObjectName(QStringLiteral("frmLaporanRekapMengajarDosen"));
    setWindowTitle(QStringLiteral("Rekapitulasi Mengajar Dosen"));
    cmbPilihan = MakePanelList(QStringLiteral("cmbPilihan"), this);
    AddChoice(QStringLiteral("Jenis Report"), cmbPilihan);
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 200, this);
    AddChoice(QString(), cmbJurusan);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), this);
    AddChoice(QStringLiteral("Periode"), cmbThakad);
    cmbSemester = MakePanelList(QStringLiteral("cmbSemester"), this);
    AddChoice(QString(), cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), this);
    AddChoice(QString(), cmbPerkuliahan);
    cmbOrderBy = MakePanelList(QStringLiteral("cmbOrderBy"), this);
    AddChoice(QStringLiteral("Orderby"), cmbOrderBy);
    btnCetak = AddButton(QStringLiteral("btnCetak"), QStringLiteral("Cetak"));
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    Grid->setSortOnTitleClick(true);
    plat::connectGuarded(cmbPilihan, &QComboBox::activated, this, &TfrmLaporanRekapMengajarDosen::cmbPilihanClick);
    // The chosen order is not applied at once; LoadTeaching reads it at the next browse or print.
    plat::connectGuarded(cmbOrderBy, &QComboBox::activated, this, &TfrmLaporanRekapMengajarDosen::cmbPilihanClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmLaporanRekapMengajarDosen::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmLaporanRekapMengajarDosen::btnCetakClick);
}

TfrmLaporanRekapMengajarDosen::~TfrmLaporanRekapMengajarDosen() = default;

void TfrmLaporanRekapMengajarDosen::FillChoices()
{
    FillAcademicYearListCombo(cmbThakad);
    FillOddEvenListCombo(cmbSemester);
    FillLectureKindsList(cmbPerkuliahan);
    cmbPilihan->addItems({QStringLiteral("Berdasarkan Fakultas"), QStringLiteral("Berdasarkan Program Studi")});
    cmbOrderBy->addItems({QStringLiteral("Berdasarkan Nama Dosen"), QStringLiteral("Berdasarkan Matakuliah")});
    cmbOrderBy->setCurrentIndex(0);
    cmbPilihan->setCurrentIndex(0);
    // Called by hand because activated is sent for a user's choice, not for setCurrentIndex.
    // Without it cmbJurusan would start empty.
    cmbPilihanClick();
    InitGrid();
}

void TfrmLaporanRekapMengajarDosen::cmbPilihanClick()
{
    // The dynamic property records which list cmbJurusan holds. It starts unset, which reads as
    // false, so the first switch to programmes fills the combo and sets it to true; choosing
    // programmes again finds true and keeps the list and its selection. Faculty mode refills each
    // time.
    const bool programmes = cmbPilihan->currentIndex() == 1;
    if (!programmes) {
        // The column order matters: column 0, the id, is bound in the query, and column 2, the
        // name, is displayed and printed as the report's heading.
        FillColumnCombo3(cmbJurusan, QStringLiteral("select f_fakultas_id, f_kodefakultas, f_namafakultas from "
                                                    "tbl_fakultas where f_fakultas_id <> 1 order by f_kodefakultas"));
    } else if (!cmbJurusan->property("programmes").toBool()) {
        // The programme mode lists programmes, whose key is what its statement compares.
        FillProgdiComboAll(cmbJurusan);
    }
    cmbJurusan->setProperty("programmes", programmes);
    cmbJurusan->setDisplayColumn(2);
}

void TfrmLaporanRekapMengajarDosen::InitGrid()
{
    ResetGrid({QStringLiteral("No"), QStringLiteral("NAMA DOSEN"), QStringLiteral("MATAKULIAH"), QStringLiteral("SKS"),
               QStringLiteral("KURIKULUM"), QStringLiteral("SEMESTER / KLS"), QStringLiteral("PROGRAM STUDI"),
               QStringLiteral("JADWAL PERTEMUAN")},
              1, {});
    // Lecturer, course, programme and meeting times are the long texts, so they are aligned left.
    for (int col : {1, 2, 6, 7})
        Grid->setColumnAlignment(col, Qt::AlignLeft);
}

void TfrmLaporanRekapMengajarDosen::LoadTeaching()
{
    RunWithButtonDisabled(btnBrowse, [this] {
        InitGrid();
        // No selection in cmbOrderBy gives index -1, which qMax turns into 0, the order by
        // lecturer. For cmbPilihan everything except index 0 selects the programme filter.
        const QString sql = rekapmengajar::kColumns
                            + (cmbPilihan->currentIndex() == 0 ? rekapmengajar::kByFaculty : rekapmengajar::kByProgramme)
                            + rekapmengajar::kOrders.value(qMax(0, cmbOrderBy->currentIndex()));
        // Set before the snapshot is saved, since the same name is used to write the file and to
        // load it back.
        gCdsFile = QStringLiteral("rptMengajarDosen.cds");
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        DM->ZRs->close();
        q->setSql(sql);
        q->param(QStringLiteral("progdi_id")).setValue(cmbJurusan->columnText(0));
        q->param(QStringLiteral("thakad")).setValue(cmbThakad->currentText());
        // List positions start at 0 and the stored numbers at 1, so the first semester entry sends
        // 1 and the second 2. The lecture kind below works the same way.
        q->param(QStringLiteral("semester")).setValue(cmbSemester->currentIndex() + 1);
        q->param(QStringLiteral("perkuliahan")).setValue(cmbPerkuliahan->currentIndex() + 1);
        // The query is not opened here: it is left with its statement and parameters set, and
        // SaveSnapshot gets just the file name.
        DM->SaveSnapshot(gCdsFile);
        RsReport->close();
        RsReport->loadFromFile(gCdsDir + gCdsFile);
        plat::WaitCursor wait;
        {
            plat::GridUpdate update(Grid);
            for (RsReport->first(); !RsReport->eof(); RsReport->next()) {
                const int r = Grid->addRow();
                // The texts must stay in the order of the titles in InitGrid. The first one, under
                // "No", is left blank.
                Grid->setRowTexts(r, {QString(), RsReport->field(QStringLiteral("dosen")).asString(),
                                      RsReport->field(QStringLiteral("f_namamk")).asString(),
                                      RsReport->field(QStringLiteral("f_sks")).asString(),
                                      RsReport->field(QStringLiteral("f_kurikulum")).asString(),
                                      RsReport->field(QStringLiteral("kelas")).asString(),
                                      RsReport->field(QStringLiteral("fn_namaprogdi_jenjang")).asString(),
                                      RsReport->field(QStringLiteral("fn_jadwalpertemuan")).asString()});
            }
        }
        FinishGrid(10, 10, {});
    });
}

void TfrmLaporanRekapMengajarDosen::btnCetakClick()
{
    // Loads again so that the print follows the combos as they are now, even if they were changed
    // after the last browse.
    LoadTeaching();
    gReportFile = QStringLiteral("rptRekapMengajarDosen.frf");
    gCdsFile = QStringLiteral("rptMengajarDosen.cds");
    // The grid loop leaves RsReport at its end, so the snapshot is loaded afresh before the report
    // reads it.
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // Values from an earlier print are cleared first; the template and dataset follow, and the new
    // variables are set last, before the preview opens.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->setVariable(QStringLiteral("periode"), cmbThakad->currentText() + QLatin1Char(' ')
                                                          + cmbSemester->currentText().toUpper() + QLatin1Char(' ')
                                                          + cmbPerkuliahan->currentText().toUpper());
    frReport1->setVariable(QStringLiteral("fakultas"), cmbJurusan->columnText(2).toUpper());
    frReport1->showPreviewWindow({.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint
                                             | plat::PreviewExit | plat::PreviewPageSetup,
                                 .zoom = plat::ReportZoom::PageWidth});
}
