/*
 * Reads one exam slot's grade entry date into a dialog and writes the changed or cleared date
 * back. The slot id and the list come from the base class TSlotDateDialog, and the caller must run
 * FormCreate before showing the dialog. Saving updates the database first and then the one grid
 * cell, so the list needs no reload.
 */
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

TfrmTanggalEntriNilai::TfrmTanggalEntriNilai(TGradeSlotList *list) : TSlotDateDialog(list)
{
    setupUi(this);
    // The controls exist only after setupUi, so wiring them has to come second.
    Wire(dtpTanggal, cekKosongkan, btnSimpan, btnKeluar);
}

void TfrmTanggalEntriNilai::FormCreate()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, tanggalentrinilai::kRead, {{QStringLiteral("id"), m_slotId}});
    // No row is treated as no date, shown as a null QDate.
    ShowDate(q->isEmpty() ? QDate() : q->field(QStringLiteral("f_tglinputnilai")).asDate());
}

void TfrmTanggalEntriNilai::btnSimpanClick()
{
    const QString date = ChosenDate();
    // An empty text means the date is to be removed, which has its own statement; to_date only
    // ever receives a real DD/MM/YYYY text.
    if (date.isEmpty())
        ExecuteStatement(tanggalentrinilai::kClear, {{QStringLiteral("id"), m_slotId}});
    else
        ExecuteStatement(tanggalentrinilai::kSet, {{QStringLiteral("date"), date}, {QStringLiteral("id"), m_slotId}});
    // Reached only when the statement has not thrown, so the cell does not show a date that was
    // refused. It gets the same text that was stored, or an empty one after clearing.
    m_list->SetCurrentCell(SlotCol::TglEntri, date);
    accept();
}
