/*
 * Loads, checks and stores the frequency and weight of six assessment methods for one course. The
 * constructor ties each pair of edits to a name, and that name builds both the column names read
 * by FormCreate and the placeholders bound on saving, so one loop serves all six. FormCreate must
 * run before a save, because it sets the id that the update uses. Saving sums the values as whole
 * tenths and writes only after its three checks have passed.
 */
#include "curriculum/unitMatakuliahKBK1.h"

#include "core/helpers.h"
#include "core/refedit.h"  // kMissingRecordGeneric
#include "core/unitDM.h"
#include "platform/guard.h"

TfrmMatakuliahKBK1 *frmMatakuliahKBK1 = nullptr;

namespace {
const QString kCourseCompetenceEditLoad = QStringLiteral(
    "SELECT f_kbk_ujitulis_value,  f_kbk_ujitulis_bobot, f_kbk_makalah_value, f_kbk_makalah_bobot,   "
    "f_kbk_model_value, f_kbk_model_bobot, f_kbk_presentasi_value,  f_kbk_presentasi_bobot, f_kbk_simulasi_value, "
    "f_kbk_simulasi_bobot,  f_kbk_lainnya_value, f_kbk_lainnya_bobot  FROM tbl_matakuliah WHERE  f_matakuliah_id = "
    ":id ");
const QString kCourseCompetenceEditSave = QStringLiteral(
    "UPDATE tbl_matakuliah SET  f_kbk_ujitulis_value = :kbk_ujitulis_value , f_kbk_ujitulis_bobot = "
    ":kbk_ujitulis_bobot , f_kbk_makalah_value = :kbk_makalah_value , f_kbk_makalah_bobot = :kbk_makalah_bobot , "
    "f_kbk_model_value = :kbk_model_value , f_kbk_model_bobot = :kbk_model_bobot , f_kbk_presentasi_value = "
    ":kbk_presentasi_value , f_kbk_presentasi_bobot = :kbk_presentasi_bobot , f_kbk_simulasi_value = "
    ":kbk_simulasi_value , f_kbk_simulasi_bobot = :kbk_simulasi_bobot , f_kbk_lainnya_value = :kbk_lainnya_value "
    ", f_kbk_lainnya_bobot = :kbk_lainnya_bobot WHERE f_matakuliah_id = :id");
// 100.0 percent times ten. Comparing integers avoids the drift of summed doubles, and tenths()
// rounds instead of truncating because a decimal such as 33.3 has no exact binary form.
constexpr int kHundredPercent = 1000;  // in tenths

// The edit's value in whole tenths.
int tenths(const QDoubleSpinBox *edit) { return qRound(edit->value() * 10); }

// Whole tenths as the decimal text the server stores exactly ("33.3").
QString decimalText(int tenths) { return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10); }

// A stored value; the column keeps one decimal.
double storedValue(const plat::Query &q, const QString &column)
{
    return q.field(column).asString().toDouble();
}
} // namespace

TfrmMatakuliahKBK1::TfrmMatakuliahKBK1(const QString &courseId)
    : QDialog(nullptr), m_courseId(courseId), m_instance(frmMatakuliahKBK1, this)
{
    setupUi(this);
    // The order is fixed: the position in this list is the index that the header's exit handlers
    // pass to clearUnusedWeight, and the exits array below follows it too. Moving one entry alone
    // would clear the wrong method's weight.
    m_methods = {{edtUjiTulis, edtUjiTulisBobot, QStringLiteral("ujitulis")},
                 {edtMakalah, edtMakalahBobot, QStringLiteral("makalah")},
                 {edtModel, edtModelBobot, QStringLiteral("model")},
                 {edtPresentasi, edtPresentasiBobot, QStringLiteral("presentasi")},
                 {edtSimulasi, edtSimulasiBobot, QStringLiteral("simulasi")},
                 {edtLainnya, edtLainnyaBobot, QStringLiteral("lainnya")}};
    // Leaving a weight edit.
    void (TfrmMatakuliahKBK1::*exits[6])() = {
        &TfrmMatakuliahKBK1::edtUjiTulisBobotExit,   &TfrmMatakuliahKBK1::edtMakalahBobotExit,
        &TfrmMatakuliahKBK1::edtModelBobotExit,      &TfrmMatakuliahKBK1::edtPresentasiBobotExit,
        &TfrmMatakuliahKBK1::edtSimulasiBobotExit,   &TfrmMatakuliahKBK1::edtLainnyaBobotExit};
    for (int i = 0; i < m_methods.size(); ++i)
        plat::connectGuarded(m_methods[i].weight, &QDoubleSpinBox::editingFinished, this, exits[i]);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmMatakuliahKBK1::btnSimpanClick);
    plat::connectGuarded(btnBatal, &QPushButton::clicked, this, &TfrmMatakuliahKBK1::btnBatalClick);
}

void TfrmMatakuliahKBK1::FormCreate()
{
    m_id = m_courseId;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kCourseCompetenceEditLoad, {{QStringLiteral("id"), m_id}});
    // Without a row for the course the edits keep the values the form was set up with.
    if (q->isEmpty())
        return;
    for (const Method &m : m_methods) {
        m.frequency->setValue(storedValue(*q, QStringLiteral("f_kbk_%1_value").arg(m.name)));
        m.weight->setValue(storedValue(*q, QStringLiteral("f_kbk_%1_bobot").arg(m.name)));
    }
}

void TfrmMatakuliahKBK1::clearUnusedWeight(int method)
{
    // A weight typed for a method that is not used falls back to 0 on leaving the edit, so it
    // cannot count towards the total. A frequency above 0 leaves the weight alone.
    const Method &m = m_methods[method];
    if (tenths(m.frequency) == 0)
        m.weight->setValue(0);
}

void TfrmMatakuliahKBK1::btnSimpanClick()
{
    int frequencies = 0;
    int weights = 0;
    for (const Method &m : m_methods) {
        frequencies += tenths(m.frequency);
        weights += tenths(m.weight);
    }
    // Tested before the weights, so a form with no frequencies closes quietly instead of
    // complaining that the total is not 100.
    if (frequencies <= 0) {
        reject();  // no method used: nothing to store
        return;
    }
    if (weights != kHundredPercent) {
        ShowMessageBox(QStringLiteral("Total Bobot Harus 100%"), 0);
        return;
    }
    // A total of 100 does not prove that every used method has its share: one method at 100 and a
    // second, used one at 0 also add up. The focus goes to the first such weight.
    for (const Method &m : m_methods) {
        if (tenths(m.frequency) > 0 && tenths(m.weight) == 0) {
            ShowMessageBox(QStringLiteral("Bobot harus diisi"), 0);
            m.weight->setFocus();
            return;
        }
    }
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kCourseCompetenceEditSave);
        for (const Method &m : m_methods) {
            // The values travel as text built from whole tenths, for example 333 gives 33 and 3,
            // hence "33.3". All twelve placeholders are filled by this loop, so a method's name
            // must match them exactly.
            q->bind(QStringLiteral("kbk_%1_value").arg(m.name), decimalText(tenths(m.frequency)));
            q->bind(QStringLiteral("kbk_%1_bobot").arg(m.name), decimalText(tenths(m.weight)));
        }
        q->bind(QStringLiteral("id"), m_id);
        q->execute();
        // Another workstation deleted the course meanwhile: nothing was written.
        if (q->rowsAffected() == 0)
            ShowMessageBox(kMissingRecordGeneric, 0);
    }
    accept();
}
