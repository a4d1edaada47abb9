/*
 * Shows the stored hand-over date and duty flags of one exam slot and writes them back on saving.
 * FormCreate reads the slot by m_slotId; btnSimpanClick stores the values, then updates the list
 * the dialog was opened from.
 */
#include "grades/unitSerahTerimaNilai.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "grades/classgrading.h"
#include "grades/gradeslotlist.h"
#include "platform/guard.h"
#include "platform/query.h"

namespace serahterimanilai {
const QString kRead = QStringLiteral(
    "select f_tglserahnilai , f_naskah , f_pengawas, f_hadir  from tbl_jadwalujian  where f_jadwalujian_id = cint8(:id)");
} // namespace serahterimanilai

TfrmSerahTerimaNilai::TfrmSerahTerimaNilai(TGradeSlotList *list) : TSlotDateDialog(list)
{
    // Has to come first, as it creates the controls that Wire receives.
    setupUi(this);
    Wire(dtpTanggal, cekKosongkan, btnSimpan, btnKeluar);
}

void TfrmSerahTerimaNilai::FormCreate()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, serahterimanilai::kRead, {{QStringLiteral("id"), m_slotId}});
    // Without a row for the slot the date is passed as an invalid QDate and the three boxes stay
    // unticked.
    const bool found = !q->isEmpty();
    ShowDate(found ? q->field(QStringLiteral("f_tglserahnilai")).asDate() : QDate());
    cekNaskah->setChecked(found && q->field(QStringLiteral("f_naskah")).asInteger() == 1);
    cekPengawas->setChecked(found && q->field(QStringLiteral("f_pengawas")).asInteger() == 1);
    cekHadir->setChecked(found && q->field(QStringLiteral("f_hadir")).asInteger() == 1);
}

void TfrmSerahTerimaNilai::btnSimpanClick()
{
    const QString date = ChosenDate();
    const auto flag = [](const QCheckBox *box) { return box->isChecked() ? 1 : 0; };
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        StoreMarksReceipt(*q, m_slotId,
                          {.date = date, .naskah = flag(cekNaskah), .pengawas = flag(cekPengawas), .hadir = flag(cekHadir)});
    }
    // The list shows the new date without being reloaded; this runs after the store call has
    // returned.
    m_list->SetCurrentCell(SlotCol::TglSerah, date);
    accept();
}
