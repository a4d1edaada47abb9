/*
 * Edits one status period of a student and stores it through SaveAcademicStatus. FormCreate fills
 * the combos and preselects the active period; for an opened row LoadHistoryRow then replaces
 * those choices with the stored ones and locks the period. Saving sends whatever the combos show,
 * and on success runs the callback from the opening before the dialog closes.
 */
#include "students/unitMahasiswaStatusAkademik1.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refedit.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "students/unitMahasiswaStatusAkademikBase.h"

TfrmMahasiswaStatusAkademik1 *frmMahasiswaStatusAkademik1 = nullptr;

namespace {
const QString kLoadRow = QStringLiteral(
    "select f_thakad, f_semester, f_perkuliahan,f_registrasi from tbl_mahasiswahistori  where "
    "f_mahasiswahistori_id = :id");
} // namespace

TfrmMahasiswaStatusAkademik1::TfrmMahasiswaStatusAkademik1(EditorOpening opening, QString semesterSystem,
                                                           QWidget *parent)
    : QDialog(parent),
      m_opening(std::move(opening)),
      m_semesterSystem(std::move(semesterSystem)),
      m_instance(frmMahasiswaStatusAkademik1, this)
{
    setupUi(this);
    setWindowFlag(Qt::Dialog);
    // Without this, Enter would press btnKeluar whenever it has the focus.
    btnKeluar->setAutoDefault(false);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmMahasiswaStatusAkademik1::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMahasiswaStatusAkademik1::btnKeluarClick);
}

void TfrmMahasiswaStatusAkademik1::FormCreate()
{
    // The lists must be filled before the Select calls below, which can only pick from existing
    // items.
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillAcademicStatus(cmbStatusAkademik);
    const QString system = m_semesterSystem;
    FillSemesterCombo(cmbSemester, system);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    SelectActiveYear(cmbThakad, system);
    if (!m_opening.IsInsert())
        LoadHistoryRow();
}

// The opened row's period is shown and fixed: only its status can change. Another period is a
// new row (and the old one deleted).
void TfrmMahasiswaStatusAkademik1::LoadHistoryRow()
{
    m_rowId = m_opening.key;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kLoadRow, {{QStringLiteral("id"), m_rowId}});
    if (q->isEmpty()) {
        // The message waits for the user, so the shared ZQueryRs is released first.
        q->close();
        // Makes btnSimpanClick do nothing. The combos still show the active period at this point,
        // and saving that would write a status the user never opened.
        m_rowGone = true;
        ShowMessageBox(MissingRecordWarning(QStringLiteral("Histori")), 0);
    } else {
        SelectComboByText(cmbThakad, q->field(QStringLiteral("f_thakad")).asString());
        SelectColumnComboByKey(cmbSemester, q->field(QStringLiteral("f_semester")).asString());
        // f_perkuliahan counts from 1 and the combo from 0: a stored 1 selects position 0, and
        // saving adds the 1 back. f_registrasi is the position itself, so a stored 3 selects
        // position 3.
        SelectPosition(cmbPerkuliahan, int(q->field(QStringLiteral("f_perkuliahan")).asInteger()) - 1);
        SelectPosition(cmbStatusAkademik, int(q->field(QStringLiteral("f_registrasi")).asInteger()));
    }
    for (QWidget *w : {static_cast<QWidget *>(cmbThakad), static_cast<QWidget *>(cmbSemester),
                       static_cast<QWidget *>(cmbPerkuliahan)})
        w->setEnabled(false);
}

void TfrmMahasiswaStatusAkademik1::btnSimpanClick()
{
    if (m_rowGone)
        return;
    // Disabled combos still return their values, so in edit mode the row's own period goes out
    // together with the new status.
    const QString refusal =
        SaveAcademicStatus(m_opening.filterKey, cmbThakad->currentText(), cmbSemester->chosenKey(),
                           cmbPerkuliahan->currentIndex() + 1, cmbStatusAkademik->currentIndex());
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, 0);
        return;
    }
    // Reached only when the server accepted; after a refusal the dialog stays open with the input
    // kept.
    m_opening.Saved();
    accept();
}
