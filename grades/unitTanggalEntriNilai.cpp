#include "grades/unitTanggalEntriNilai.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "grades/gradeslotlist.h"
#include "platform/guard.h"
#include "platform/query.h"

namespace tanggalentrinilai {
const QString kRead = QStringLiteral("select f_tglinputnilai  from tbl_jadwalujian  where f_jadwalujian_id = cint8(:id)");
const QString kClear = QStringLiteral("update tbl_jadwalujian set f_tglinputnilai = null  where f_jadwalujian_id = cint8(:id)");
const QString kSet = QStringLiteral(
    "update tbl_jadwalujian set f_tglinputnilai = to_date(:date ,'DD/MM/YYYY')  where f_jadwalujian_id = cint8(:id)");
} // namespace tanggalentrinilai

TfrmTanggalEntriNilai::TfrmTanggalEntriNilai(TGradeSlotList *list) : QDialog(list, Qt::Dialog), m_list(list)
{
    setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    using Self = TfrmTanggalEntriNilai;
    plat::connectGuarded(cekKosongkan, &QCheckBox::clicked, this, &Self::cekKosongkanClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

void TfrmTanggalEntriNilai::FormCreate()
{
    m_slotId = m_list->CurrentSlotId();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, tanggalentrinilai::kRead, {{QStringLiteral("id"), m_slotId}});
    ShowSlotDate(dtpTanggal, q->isEmpty() ? QDate() : q->field(QStringLiteral("f_tglinputnilai")).asDate());
}

void TfrmTanggalEntriNilai::btnSimpanClick()
{
    if (cekKosongkan->isChecked()) {
        ExecuteStatement(tanggalentrinilai::kClear, {{QStringLiteral("id"), m_slotId}});
        m_list->SetCurrentCell(SlotCol::TglEntri, QString());
    } else {
        const QString date = dtpTanggal->date().toString(QStringLiteral("dd/MM/yyyy"));
        ExecuteStatement(tanggalentrinilai::kSet, {{QStringLiteral("date"), date}, {QStringLiteral("id"), m_slotId}});
        m_list->SetCurrentCell(SlotCol::TglEntri, date);
    }
    accept();
}
