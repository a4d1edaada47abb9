/*
 * Edits the single tracer-study setting row, the one with f_kode 10: a year in f_value and a text
 * in f_keterangan. FormCreate loads both into the dialog, and Button1Click writes them back with
 * an update that cannot create the row. Saving leaves the dialog open, and Button2Click closes it.
 */
#include "surveys/unitSettingTracerStudy.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"

TfrmSettingTracer *frmSettingTracer = nullptr;

namespace settingtracer {
const QString kSetting = QStringLiteral("SELECT f_value,f_keterangan from tbl_tracerstudy_setting where f_kode = 10");
const QString kSave = QStringLiteral(
    "UPDATE tbl_tracerstudy_setting SET f_value = :tahun, f_keterangan = :keterangan where f_kode = 10");
} // namespace settingtracer

TfrmSettingTracer::TfrmSettingTracer(QWidget *parent) : QDialog(parent), m_instance(frmSettingTracer, this)
{
    setupUi(this);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmSettingTracer::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmSettingTracer::Button2Click);
}

void TfrmSettingTracer::FormCreate()
{
    // The years must be in the list before the stored one can be selected by its text.
    FillYearCombo(cmbAngkatan);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, settingtracer::kSetting);
    if (q->isEmpty())
        return;
    SelectComboByText(cmbAngkatan, q->field(QStringLiteral("f_value")).asString());
    memoKeterangan->setPlainText(q->field(QStringLiteral("f_keterangan")).asString());
}

void TfrmSettingTracer::Button1Click()
{
    // The row count is read from DM->ZQueryRs straight afterwards, so no other statement may run
    // on that shared query in between.
    ExecuteStatement(settingtracer::kSave, {{QStringLiteral("tahun"), cmbAngkatan->currentText()},
                                            {QStringLiteral("keterangan"), memoKeterangan->toPlainText()}});
    // Without the setting row nothing was saved: say so rather than report a change.
    if (DM->ZQueryRs->rowsAffected() == 0) {
        ShowMessageBox(QStringLiteral("Setting Tracer Study tidak ditemukan, Data tidak diubah"), 0);
        return;
    }
    ShowMessageBox(QStringLiteral("Data telah diubah"), 1);
}
