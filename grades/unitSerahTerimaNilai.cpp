#include "grades/unitSerahTerimaNilai.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "grades/gradeslotlist.h"
#include "platform/guard.h"
#include "platform/query.h"

namespace serahterimanilai {
const QString kRead = QStringLiteral(
    "select f_tglserahnilai , f_naskah , f_pengawas, f_hadir  from tbl_jadwalujian  where f_jadwalujian_id = cint8(:id)");
const QString kClear = QStringLiteral(
    "update tbl_jadwalujian set f_tglserahnilai = null, f_naskah = cint2(:naskah), f_pengawas = cint2(:pengawas), "
    "f_hadir = cint2(:hadir)  where f_jadwalujian_id = cint8(:id)");
const QString kSet = QStringLiteral(
    "update tbl_jadwalujian set f_tglserahnilai = to_date(:date ,'DD/MM/YYYY')  , f_naskah = cint2(:naskah), "
    "f_pengawas = cint2(:pengawas), f_hadir = cint2(:hadir)   where f_jadwalujian_id = cint8(:id)");
} // namespace serahterimanilai

TfrmSerahTerimaNilai::TfrmSerahTerimaNilai(TGradeSlotList *list) : TSlotDateDialog(list)
{
    setupUi(this);
    Wire(dtpTanggal, cekKosongkan, btnSimpan, btnKeluar);
}

void TfrmSerahTerimaNilai::FormCreate()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, serahterimanilai::kRead, {{QStringLiteral("id"), m_slotId}});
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
    if (date.isEmpty())
        ExecuteStatement(serahterimanilai::kClear, {{QStringLiteral("naskah"), flag(cekNaskah)},
                                                    {QStringLiteral("pengawas"), flag(cekPengawas)},
                                                    {QStringLiteral("hadir"), flag(cekHadir)},
                                                    {QStringLiteral("id"), m_slotId}});
    else
        ExecuteStatement(serahterimanilai::kSet, {{QStringLiteral("date"), date},
                                                  {QStringLiteral("naskah"), flag(cekNaskah)},
                                                  {QStringLiteral("pengawas"), flag(cekPengawas)},
                                                  {QStringLiteral("hadir"), flag(cekHadir)},
                                                  {QStringLiteral("id"), m_slotId}});
    m_list->SetCurrentCell(SlotCol::TglSerah, date);
    accept();
}
