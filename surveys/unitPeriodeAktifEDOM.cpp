/*
 * Maintains the single period in which the questionnaire can be answered, and lets other screens
 * start on it. FormCreate fills the lists first and then loads the stored period, because a value
 * can only be selected once its entry exists. SavePeriod writes the three choices back to the same
 * row. SelectAnsweringPeriod stands apart from the dialog: it reads the period itself and sets
 * three combos handed in by the caller.
 */
#include "surveys/unitPeriodeAktifEDOM.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QComboBox>

#include <utility>

TfrmPeriodeAktifEDOM *frmPeriodeAktifEDOM = nullptr;

namespace periodeaktifedom {
const QString kRead = QStringLiteral("select * from tbl_periodeaktifedom limit 1");
// Joins the three values into one string for a single scalar read. In SQL a null part makes the
// whole result null, which then fails the three-part test.
const QString kAnsweringPeriod =
    QStringLiteral("select f_thakad || '|' || f_semester || '|' || f_perkuliahan from tbl_periodeaktifedom limit 1");
// Names no row, since the table is treated as holding just one.
const QString kSave = QStringLiteral(
    "update tbl_periodeaktifedom set f_thakad = :angkatan , f_semester = cint2(:semester) , f_perkuliahan = :perkuliahan ");
} // namespace periodeaktifedom

TfrmPeriodeAktifEDOM::TfrmPeriodeAktifEDOM(QWidget *parent) : QDialog(parent), m_instance(frmPeriodeAktifEDOM, this)
{
    setupUi(this);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmPeriodeAktifEDOM::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmPeriodeAktifEDOM::btnKeluarClick);
}

void TfrmPeriodeAktifEDOM::FormCreate()
{
    FillAcademicYearCombo(cmbAngkatan);
    FillLectureKinds(cmbPerkuliahan);
    cmbSemester->setDisplayColumn(1);
    cmbJenisClick();
}

void TfrmPeriodeAktifEDOM::cmbJenisClick()
{
    // The semester list is filled before LoadPeriod looks for the stored key in it.
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    LoadPeriod();
}

void TfrmPeriodeAktifEDOM::LoadPeriod()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, periodeaktifedom::kRead);
    if (q->isEmpty())
        return;
    const QString thakad = q->field(QStringLiteral("f_thakad")).asString();
    // findText gives -1 for a year that is not in the list, which leaves the combo without a
    // selection.
    cmbAngkatan->setCurrentIndex(cmbAngkatan->findText(thakad));
    // The stored code counts from 1 and the list from 0: code 2 selects index 1, and SavePeriod
    // adds the 1 again.
    cmbPerkuliahan->setCurrentIndex(int(q->field(QStringLiteral("f_perkuliahan")).asInteger()) - 1);
    SelectColumnComboByKey(cmbSemester, q->field(QStringLiteral("f_semester")).asString());
}

void TfrmPeriodeAktifEDOM::SavePeriod()
{
    ExecuteStatement(periodeaktifedom::kSave, {{QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                                               {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                               {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
    // Success only when the period row took the values.
    if (DM->ZQueryRs->rowsAffected() == 0) {
        ShowMessageBox(QStringLiteral("Periode Aktif EDOM tidak ditemukan, Data tidak diubah"), 0);
        return;
    }
    ShowMessageBox(QStringLiteral("Data Telah DiUpdate"), 1);
}

void SelectAnsweringPeriod(QComboBox *year, QComboBox *semester, QComboBox *lectureKind)
{
    QString period;
    QueryScalar(periodeaktifedom::kAnsweringPeriod, period);
    const QStringList parts = period.split(u'|');
    // An empty string still splits into one part, so this also covers a missing period row.
    if (parts.size() != 3)
        return;
    SelectComboByText(year, parts[0]);
    // A code that is not a number becomes 0 and fails the range test. With two entries, codes 1
    // and 2 are applied, while 3 leaves that list as it was.
    for (auto [box, code] : {std::pair{semester, parts[1].toInt()}, std::pair{lectureKind, parts[2].toInt()}})
        if (code >= 1 && code <= box->count())
            SelectByCode(box, code);
}
