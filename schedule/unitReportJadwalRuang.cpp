/*
 * Prints when one lecture room is in use during a period. FillChoices loads the year, semester,
 * lecture kind and active rooms; ShowRoomUsage binds the chosen values to a single statement and
 * then sets the heading texts of the report. Each column list plays two parts: a key column goes
 * to the query and a text column goes to the printed page.
 */
#include "schedule/unitReportJadwalRuang.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "platform/columncombo.h"
#include "platform/report.h"
#include "platform/reportpreview.h"

#include <QComboBox>

TfrmReportJadwalRuang *frmReportJadwalRuang = nullptr;

namespace reportjadwalruang {
// Reads one row per meeting of the room, sorted by day and then by starting time, so the printed
// list follows the week.
const QString kUsage = QStringLiteral(
    "SELECT *    FROM v_jadwalpertemuanruang where  f_thakad      = :thakad and  f_semester    = :semester and  "
    "f_perkuliahan = :perkuliahan and  f_ruang_id   = :ruang_id   order by f_hari, f_jammulai");
}

TfrmReportJadwalRuang::TfrmReportJadwalRuang(QWidget *parent)
    : TReportWindow(parent), m_instance(frmReportJadwalRuang, this)
{
    setObjectName(QStringLiteral("frmReportJadwalRuang"));
    setWindowTitle(QStringLiteral("Cetak Jadwal Pengunaan Ruang"));
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), this);
    AddChoice(QStringLiteral("Periode"), cmbThakad);
    cmbSemester = MakePanelColumnList(QStringLiteral("cmbSemester"), 90, this);
    AddChoice(QString(), cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), this);
    AddChoice(QString(), cmbPerkuliahan);
    cmbRuang = MakePanelColumnList(QStringLiteral("cmbRuang"), 120, this);
    AddChoice(QStringLiteral("Ruang Kuliah"), cmbRuang);
}

void TfrmReportJadwalRuang::FillChoices()
{
    FillAcademicYearCombo(cmbThakad);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    cmbSemester->setDisplayColumn(1);
    FillLectureKinds(cmbPerkuliahan);
    // The columns are id, code and capacity. Only active rooms are offered; the code in column 1
    // is displayed, while the id in column 0 goes to the query. The widths set below are for the
    // code and the capacity.
    FillColumnCombo3(cmbRuang, QStringLiteral("select  f_ruang_id, f_koderuang, f_kapasitas  from tbl_ruang where f_aktif "
                                              "= 1 order by f_koderuang, f_fakultas_id "));
    cmbRuang->setColumnWidth(1, 75);
    cmbRuang->setColumnWidth(2, 50);
    cmbRuang->setDisplayColumn(1);
}

void TfrmReportJadwalRuang::ShowRoomUsage()
{
    frPreview1->setToolbarVisible(false);
    // The semester is bound by its key, but the lecture kind by position plus one: the first entry
    // is sent as 1.
    PrepareReport(QStringLiteral("rptDaftarJadwalRuang.frf"), QStringLiteral("rptDaftarJadwalRuang.cds"),
                  reportjadwalruang::kUsage,
                  {{QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                   {QStringLiteral("ruang_id"), cmbRuang->columnText(0)}});
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY HH:mm"), ServerNow()));
    // The year is printed as displayed, while semester and lecture kind are put in capitals to
    // match the fixed words in front.
    frReport1->setVariable(QStringLiteral("thakad"), QStringLiteral("TAHUN AKADEMIK ") + cmbThakad->currentText()
                                                         + QLatin1Char(' ') + cmbSemester->columnText(1).toUpper()
                                                         + QLatin1Char(' ') + cmbPerkuliahan->currentText().toUpper());
    frReport1->setVariable(QStringLiteral("koderuang"), cmbRuang->columnText(1));
    ShowReport();
}
