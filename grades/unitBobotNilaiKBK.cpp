/*
 * Edits the six KBK weights of one class. FormCreate takes the schedule from the opening and fills
 * the spin boxes from its stored row; btnSimpanClick checks the total, stores the weights, tells
 * the opener and closes, in that order.
 */
#include "grades/unitBobotNilaiKBK.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "grades/classgrading.h"
#include "platform/guard.h"
#include "platform/query.h"

const QString TfrmBobotNilaiKBK::kTotalMustBeHundred = QStringLiteral("Total Bobot Harus 100%");

namespace {
const QString kKbkWeightsLoad = QStringLiteral(
    "SELECT   f_kbk_ujitulis_bobot,  f_kbk_makalah_bobot,    f_kbk_model_bobot,   f_kbk_presentasi_bobot,  "
    "f_kbk_simulasi_bobot,   f_kbk_lainnya_bobot  FROM tbl_bobotnilai WHERE  f_jadwal_id = :id ");
} // namespace

TfrmBobotNilaiKBK::TfrmBobotNilaiKBK(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening))
{
    setupUi(this);
    setObjectName(QStringLiteral("frmBobotNilaiKBK"));
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmBobotNilaiKBK::btnSimpanClick);
    plat::connectGuarded(btnBatal, &QPushButton::clicked, this, &TfrmBobotNilaiKBK::btnBatalClick);
}

void TfrmBobotNilaiKBK::FormCreate()
{
    m_jadwalId = m_opening.key;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kKbkWeightsLoad, {{QStringLiteral("id"), m_jadwalId}});
    // A class without a stored row keeps the values the form starts with.
    if (q->isEmpty())
        return;
    // The stored weights are read as floats and cut to whole numbers for the spin boxes: 12.5 is
    // shown as 12.
    edtUjiTulisBobot->setValue(int(q->field(QStringLiteral("f_kbk_ujitulis_bobot")).asFloat()));
    edtMakalahBobot->setValue(int(q->field(QStringLiteral("f_kbk_makalah_bobot")).asFloat()));
    edtModelBobot->setValue(int(q->field(QStringLiteral("f_kbk_model_bobot")).asFloat()));
    edtPresentasiBobot->setValue(int(q->field(QStringLiteral("f_kbk_presentasi_bobot")).asFloat()));
    edtSimulasiBobot->setValue(int(q->field(QStringLiteral("f_kbk_simulasi_bobot")).asFloat()));
    edtLainnyaBobot->setValue(int(q->field(QStringLiteral("f_kbk_lainnya_bobot")).asFloat()));
}

void TfrmBobotNilaiKBK::btnSimpanClick()
{
    // The spin boxes' whole numbers, added as whole numbers.
    const int total = edtUjiTulisBobot->value() + edtMakalahBobot->value() + edtModelBobot->value() +
                      edtPresentasiBobot->value() + edtSimulasiBobot->value() + edtLainnyaBobot->value();
    if (total != 100) {
        ShowMessageBox(kTotalMustBeHundred, 0);
        return;
    }
    {
        // The inner block ends the use of the shared ZQueryRs before Saved() hands control to the
        // opener, which may run queries of its own.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The six values go by position. Two of them swapped would still total 100, so the check
        // above could not notice it.
        StoreKbkWeights(*q, m_jadwalId,
                        {edtUjiTulisBobot->value(), edtMakalahBobot->value(), edtModelBobot->value(),
                         edtPresentasiBobot->value(), edtSimulasiBobot->value(), edtLainnyaBobot->value()});
    }
    m_opening.Saved();
    accept();
}
