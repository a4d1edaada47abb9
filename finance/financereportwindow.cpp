/*
 * Builds the choice panel of a finance report window, fills it and runs the report. The Add
 * functions create the widgets and keep their pointers, and where needed how the list is to be
 * filled; FillChoices later fills the lists whose pointer is set, so the choices must be added
 * before it runs. A Browse click reaches the member's PrintReport, which can read the choices
 * through PeriodParams and the title functions and pass its statement to Print. Those readers use
 * the combo pointers without a null test, so a window may call them only for choices it has added.
 */
#include "finance/financereportwindow.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QAbstractItemModel>
#include <QComboBox>

namespace financereportwindow {
// Column 0 is the id, column 1 the code and column 2 the label, which is why FillChoices displays
// column 2 of this list.
const QString kTypes = QStringLiteral("select f_jeniskeuangan_id, f_kodejeniskeuangan , 'Pembayaran ' || "
                                      "f_jeniskeuangan  from tbl_jeniskeuangan order by f_kodejeniskeuangan");
const QString kAllCohorts = QStringLiteral("Semua Angkatan");
const QString kAllTypes = QStringLiteral("Semua Tagihan");
// The semester system a period choice starts from when no class list moves the period.
const QString kSystemA = QStringLiteral("A");
} // namespace financereportwindow

void TFinanceReportWindow::SetUp(const char *name, const QString &caption)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
}

plat::ColumnComboBox *TFinanceReportWindow::AddColumnChoice(const QString &name, const QString &caption,
                                                            int minimumWidth)
{
    auto *box = MakePanelColumnList(name, minimumWidth, this);
    AddChoice(caption, box);
    return box;
}

QComboBox *TFinanceReportWindow::AddListChoice(const QString &name, const QString &caption)
{
    auto *box = MakePanelList(name, this);
    AddChoice(caption, box);
    return box;
}

// The widgets in `enables` start disabled and then follow the tick. The handler runs on clicked,
// which Qt emits for the user's clicks but not for setChecked, so code that ticks the box must
// enable the widgets itself. The vector is captured by value because the caller's list may be gone
// by the first click.
QCheckBox *TFinanceReportWindow::AddTick(const QString &name, const QString &caption,
                                        const std::vector<QWidget *> &enables)
{
    QCheckBox *box = MakePanelCheckBox(name, caption, this);
    AddChoice({}, box);
    for (QWidget *w : enables)
        w->setEnabled(false);
    plat::connectGuarded(box, &QCheckBox::clicked, this, [box, enables] {
        for (QWidget *w : enables)
            w->setEnabled(box->isChecked());
    });
    return box;
}

void TFinanceReportWindow::AddProgrammeChoice(Scope scope)
{
    m_programmes = scope;
    cmbJurusan = AddColumnChoice(QStringLiteral("cmbJurusan"), QStringLiteral("Jurusan"), 220);
}

void TFinanceReportWindow::AddClassListChoice(Scope scope, bool followsPeriod)
{
    m_classLists = scope;
    m_classListFollowsPeriod = followsPeriod;
    cmbDaftarKelas = AddColumnChoice(QStringLiteral("cmbDaftarKelas"), QStringLiteral("Program Perkuliahan"), 150);
    // activated reports only a choice made by the user, not an index set in code, so FillChoices
    // calls the handler once itself for the starting period.
    if (followsPeriod)
        plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TFinanceReportWindow::cmbDaftarKelasClick);
}

// The three combos belong together: FillChoices takes a set cmbSemester as proof that cmbThakad
// and cmbPerkuliahan exist too.
void TFinanceReportWindow::AddPeriodChoice(const QString &caption)
{
    cmbThakad = AddListChoice(QStringLiteral("cmbThakad"), caption);
    cmbSemester = AddColumnChoice(QStringLiteral("cmbSemester"), {}, 90);
    cmbPerkuliahan = AddListChoice(QStringLiteral("cmbPerkuliahan"), {});
}

void TFinanceReportWindow::AddOddEvenPeriodChoice()
{
    cmbThakad = AddListChoice(QStringLiteral("cmbThakad"), QStringLiteral("Periode"));
    // Kept in its own pointer although the object name is the same. cmbSemester stays null, so
    // FillChoices skips the semester-system part, and PeriodParams and PeriodTitle can't be used
    // with this kind of period.
    cmbSemesterGG = AddListChoice(QStringLiteral("cmbSemester"), {});
}

void TFinanceReportWindow::AddCohortChoice()
{
    cmbAngkatan = AddListChoice(QStringLiteral("cmbAngkatan"), QStringLiteral("Angkatan"));
}

// Nothing is queried here; the statement, the column to show and the kind of filler wait in
// members until FillChoices.
void TFinanceReportWindow::AddFacultyChoice(const QString &sql, int nameColumn, bool narrowKey)
{
    m_facultySql = sql;
    m_facultyNameColumn = nameColumn;
    m_facultyNarrowKey = narrowKey;
    cmbFakultas = AddColumnChoice(QStringLiteral("cmbFakultas"), QStringLiteral("Fakultas"), 200);
}

void TFinanceReportWindow::AddTypeChoice(bool withAll)
{
    m_typeWithAll = withAll;
    cmbJenis = AddColumnChoice(QStringLiteral("cmbJenis"), QStringLiteral("Jenis Tagihan"), 200);
}

// Each block depends on its pointer, so one routine serves every combination of choices. The
// semester block stands last because it selects within the class, year and lecture kind lists
// filled above it.
void TFinanceReportWindow::FillChoices()
{
    using namespace financereportwindow;
    if (cmbJurusan) {
        if (m_programmes == Scope::ForUser)
            FillProgdiComboForUser(cmbJurusan);
        else
            FillProgdiComboAll(cmbJurusan);
        cmbJurusan->setDisplayColumn(2);
    }
    if (cmbDaftarKelas) {
        if (m_classLists == Scope::ForUser)
            FillClassComboForUser(cmbDaftarKelas);
        else
            FillClassComboAll2(cmbDaftarKelas);
        cmbDaftarKelas->setDisplayColumn(1);
    }
    if (cmbThakad)
        FillAcademicYearCombo(cmbThakad);
    if (cmbPerkuliahan)
        FillLectureKinds(cmbPerkuliahan);
    if (cmbSemesterGG) {
        FillOddEvenCombo(cmbSemesterGG);
        cmbSemesterGG->setCurrentIndex(1);  // "Genap"
    }
    if (cmbAngkatan) {
        // Must go in before the years: AllCohorts takes position 0 to mean every cohort.
        cmbAngkatan->addItem(kAllCohorts);
        FillYearCombo(cmbAngkatan);
    }
    if (cmbFakultas) {
        if (m_facultyNarrowKey)
            FillColumnCombo2W(cmbFakultas, m_facultySql, 0, 200);
        else
            FillColumnCombo3(cmbFakultas, m_facultySql);
        cmbFakultas->setDisplayColumn(m_facultyNameColumn);
    }
    if (cmbJenis) {
        FillColumnCombo3(cmbJenis, kTypes);
        cmbJenis->setDisplayColumn(2);
        if (m_typeWithAll) {
            // every type together in place of the first
            QAbstractItemModel *types = cmbJenis->model();
            // One value per column of kTypes: id, code and label. The first row is overwritten,
            // not pushed down, so a list of 8 types still has 8 rows, the first now reading "Semua
            // Tagihan" with id 0. An empty list stays empty.
            const QStringList all{QStringLiteral("0"), QStringLiteral("0"), kAllTypes};
            if (types->rowCount() > 0)
                for (int c = 0; c < all.size(); ++c)
                    types->setData(types->index(0, c), all.at(c));
            // Setting the index it already has would change nothing, so the detour over -1 makes
            // the combo select row 0 afresh with its new texts.
            cmbJenis->setCurrentIndex(-1);
            cmbJenis->setCurrentIndex(0);
        }
    }
    if (cmbSemester) {
        if (cmbDaftarKelas && m_classListFollowsPeriod) {
            // The class list decides the semester system here, so its handler replaces the fixed
            // system "A" of the other branch.
            cmbDaftarKelasClick();
        } else {
            cmbSemester->setDisplayColumn(1);
            // The semesters have to be in the list before the active one can be selected in it.
            FillSemesterCombo(cmbSemester, kSystemA);
            SelectActiveSemester(cmbSemester, kSystemA);
            SelectActiveLectureKind(cmbPerkuliahan, kSystemA);
            SelectActiveYear(cmbThakad, kSystemA);
        }
    }
}

void TFinanceReportWindow::cmbDaftarKelasClick()
{
    cmbSemester->setDisplayColumn(1);
    SelectClassListPeriod(cmbDaftarKelas, cmbSemester, cmbPerkuliahan, cmbThakad);
}

// With m_busy unset the report runs directly. With it set, the button is disabled for the whole
// run and the wait cursor lives inside the lambda, so it ends when PrintReport returns or throws.
void TFinanceReportWindow::btnBrowseClick()
{
    if (!m_busy) {
        PrintReport();
        return;
    }
    RunWithButtonDisabled(btnBrowse, [this] {
        plat::WaitCursor busy;
        PrintReport();
    });
}

SqlParamList TFinanceReportWindow::PeriodParams(bool semesterPosition) const
{
    // With `semesterPosition` the third semester, index 2, is sent as 3, and no selection, index
    // -1, as 0. Otherwise the key of the chosen row is sent, whatever its position.
    const QVariant semester = semesterPosition ? QVariant(cmbSemester->currentIndex() + 1)
                                               : QVariant(cmbSemester->chosenKey());
    return {{QStringLiteral("thakad"), cmbThakad->currentText()},
            {QStringLiteral("semester"), semester},
            {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}};
}

bool TFinanceReportWindow::AllCohorts() const
{
    // Index -1, nothing selected, counts as all cohorts just like the first entry.
    return cmbAngkatan->currentIndex() <= 0;
}

QString TFinanceReportWindow::cmbAngkatanText() const
{
    return cmbAngkatan->currentText();
}

QString TFinanceReportWindow::PeriodTitle(const QString &separator) const
{
    return cmbThakad->currentText() + separator + cmbSemester->columnText(1) + separator
           + cmbPerkuliahan->currentText();
}

QString TFinanceReportWindow::OddEvenPeriodTitle() const
{
    // This period has no lecture kind combo, so the kind is a fixed word in the title.
    return cmbThakad->currentText() + QLatin1Char(' ') + cmbSemesterGG->currentText() + QStringLiteral(" Reguler");
}

QString TFinanceReportWindow::ServerTimeText()
{
    return fmt::FormatDateTime(QStringLiteral("DD MMM YYYY HH:mm"), ServerNow());
}

void TFinanceReportWindow::SetVariables(const SqlParamList &variables)
{
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    for (const auto &[name, value] : variables)
        frReport1->setVariable(name, value);
}

// A name "Recap" uses "Recap.frf" and "Recap.cds". The order matters: the variables are set on the
// report that PrepareReport has made ready, and they must be there before ShowReport displays it.
void TFinanceReportWindow::Print(const QString &name, const QString &sql, const SqlParamList &params,
                                 const SqlParamList &variables)
{
    PrepareReport(name + QStringLiteral(".frf"), name + QStringLiteral(".cds"), sql, params);
    SetVariables(variables);
    ShowReport();
}
