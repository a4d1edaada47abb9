/*
 * Prints the teaching load of one faculty in two steps. ShowTeachingLoad first runs a server
 * function with the faculty and period, then reads that faculty's rows from rpt_skepdosen into the
 * report and shows it. The order matters, because the second statement has no period condition of
 * its own and relies on what the first step has put into the table. FillChoices supplies the lists
 * whose keys and positions become the parameters of both steps.
 */
#include "schedule/unitRekapMengajarDosenFakultas.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "platform/columncombo.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QComboBox>

TfrmRekapMengajarDosenFakultas *frmRekapMengajarDosenFakultas = nullptr;

TfrmRekapMengajarDosenFakultas::TfrmRekapMengajarDosenFakultas(QWidget *parent)
    : TReportWindow(parent), m_instance(frmRekapMengajarDosenFakultas, this)
{
    setObjectName(QStringLiteral("frmRekapMengajarDosenFakultas"));
    setWindowTitle(QStringLiteral("Rekap Mengajar Dosen Tingkat Fakultas"));
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, this);
    AddChoice(QStringLiteral("Fakultas"), cmbJurusan);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), this);
    AddChoice(QStringLiteral("Periode"), cmbThakad);
    cmbSemester = MakePanelList(QStringLiteral("cmbSemester"), this);
    AddChoice(QString(), cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), this);
    AddChoice(QString(), cmbPerkuliahan);
    // This recap's preview also finds text and has a help page.
    frPreview1->setOptions({.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint | plat::PreviewFind
                                       | plat::PreviewHelp | plat::PreviewPageSetup | plat::PreviewExit,
                            .zoom = plat::ReportZoom::PageWidth});
}

void TfrmRekapMengajarDosenFakultas::FillChoices()
{
    FillAcademicYearListCombo(cmbThakad);
    FillOddEvenListCombo(cmbSemester);
    FillLectureKindsList(cmbPerkuliahan);
    // Column 0 holds the faculty id and column 1 its name. The faculty with id 1 is left out of
    // the choice, and the name is what the list displays.
    FillColumnCombo2(cmbJurusan, QStringLiteral("select f_fakultas_id, f_namafakultas from tbl_fakultas where "
                                                "f_fakultas_id <> 1 order by f_urutanfakultas"));
    cmbJurusan->setDisplayColumn(1);
}

// Semester and lecture kind go to the server as list position plus one, so the first entry becomes
// 1.
void TfrmRekapMengajarDosenFakultas::ShowTeachingLoad()
{
    {
        // The block limits the wait cursor to the server's work; it is gone before the report is
        // prepared and shown.
        plat::WaitCursor wait;
        ExecuteStatement(QStringLiteral("select fn_report_rekal_bebanmengajardosen(:fakultas_id, :thakad, "
                                        "cint2(:semester), cint2(:perkuliahan) )"),
                         {{QStringLiteral("fakultas_id"), cmbJurusan->columnText(0)},
                          {QStringLiteral("thakad"), cmbThakad->currentText()},
                          {QStringLiteral("semester"), cmbSemester->currentIndex() + 1},
                          {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
        // Lets pending window events, such as repaints, through after the blocking server call.
        QApplication::processEvents();
    }
    // Filters by faculty only, since the period was already given to the function above. The rows
    // are sorted by lecturer first, which keeps each lecturer's classes together.
    PrepareReport(QStringLiteral("rptRekapBebanMengajarDosen.frf"), QStringLiteral("rptRekapMengajarDosenFakultas.cds"),
                  QStringLiteral("select * from rpt_skepdosen where f_fakultas_id = :fakultas_id  order by f_namadosen, "
                                 "f_namaprogdi, f_kurikulum,  f_kelas"),
                  {{QStringLiteral("fakultas_id"), cmbJurusan->columnText(0)}});
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText() + QLatin1Char(' ') + cmbSemester->currentText()
                                                         + QLatin1Char(' ') + cmbPerkuliahan->currentText());
    frReport1->setVariable(QStringLiteral("fakultas"), cmbJurusan->columnText(1).toUpper());
    ShowReport();
}
