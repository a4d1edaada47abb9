/*
 * Counts the lecturer scores of a chosen period per programme in four bands and shows them as a
 * report. The constructor puts three lists on the window, FillChoices fills them and then selects
 * a period, and btnBrowseClick passes the current choices to the query. The counts come from a
 * lateral subquery without grouping, so a programme with no matching score still gets a row of
 * zeros. Each band includes its lower bound: a score of exactly 2 counts in n_edom_dibawah_tiga,
 * and 4 still belongs to the last band.
 */
#include "surveys/unitRekapNilaiEDOM.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "platform/report.h"
#include "surveys/unitPeriodeAktifEDOM.h"

#include <QComboBox>

TfrmRekapNilaiEDOM *frmRekapNilaiEDOM = nullptr;

namespace rekapnilaiedom {
// A joint host's score counts for each of its members' programmes: "= ANY" of the programmes
// (an "= ALL" would hold for every programme on an empty list).
const QString kRecap = QStringLiteral(
    "select p.f_progdi_id, p.f_kodeprogdi, fn_namaprogdi_jenjang(p.f_progdi_id), p.f_namafakultas, c.* from v_progdi p "
    "cross join lateral (select count(*) as n_edom, count(*) filter (where f_skor < 1) as n_edom_dibawah_satu, "
    "count(*) filter (where f_skor >= 1 and f_skor < 2) as n_edom_dibawah_dua, count(*) filter (where f_skor >= 2 and "
    "f_skor < 3) as n_edom_dibawah_tiga, count(*) filter (where f_skor >= 3 and f_skor <= 4) as n_edom_dibawah_empat "
    "from v_nilaiedomdosen n where (n.f_progdi_id = p.f_progdi_id  OR p.f_progdi_id = ANY(n.gabungan)) and "
    "(n.f_thakad, n.f_semester, n.f_perkuliahan) = (:thakad, cint2(:semester), cint2(:perkuliahan))) c "
    "where p.f_progdi_id not in (0, 21) order by p.f_namafakultas, p.f_kodeprogdi");
} // namespace rekapnilaiedom

TfrmRekapNilaiEDOM::TfrmRekapNilaiEDOM(QWidget *parent) : TReportWindow(parent), m_instance(frmRekapNilaiEDOM, this)
{
    setObjectName(QStringLiteral("frmRekapNilaiEDOM"));
    setWindowTitle(QStringLiteral("Rekapitulasi Nilai EDOM Berdasarkan Rentang Nilai"));
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), this);
    AddChoice(QStringLiteral("Periode"), cmbThakad);
    cmbSemester = MakePanelList(QStringLiteral("cmbSemester"), this);
    AddChoice(QString(), cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), this);
    AddChoice(QString(), cmbPerkuliahan);
}

void TfrmRekapNilaiEDOM::FillChoices()
{
    // The lists need their entries before SelectAnsweringPeriod can pick a period among them, so
    // that call stays last.
    FillAcademicYearListCombo(cmbThakad);
    FillOddEvenListCombo(cmbSemester);
    FillLectureKindsList(cmbPerkuliahan);
    SelectAnsweringPeriod(cmbThakad, cmbSemester, cmbPerkuliahan);
}

void TfrmRekapNilaiEDOM::btnBrowseClick()
{
    // The query gets positions counted from 1, while the lists count from 0: the first semester
    // entry is sent as 1, the second as 2. Reordering the entries of either list would therefore
    // change which scores are counted.
    PrepareReport(QStringLiteral("rptRekapNilaiEDOM.frf"), QStringLiteral("rekapnilaiedom.cds"), rekapnilaiedom::kRecap,
                  {{QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->currentIndex() + 1},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
    frReport1->setVariable(QStringLiteral("periode"), cmbThakad->currentText() + QLatin1Char(' ') + cmbSemester->currentText()
                                                          + QLatin1Char(' ') + cmbPerkuliahan->currentText());
    ShowReport();
}
