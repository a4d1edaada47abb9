/*
 * Writes three kinds of record about a class through the query passed in: the KBK weights, the
 * hand-over of the marks and the office's receipt. Each function closes the query before giving it
 * new SQL, binds and executes. They are plain updates, so where no row matches the key nothing is
 * stored and no row is created.
 */
#include "grades/classgrading.h"

#include "platform/query.h"

namespace {
const QString kKbkWeightsUpdate = QStringLiteral(
    "UPDATE tbl_bobotnilai SET  f_kbk_ujitulis_bobot = :kbk_ujitulis_bobot , f_kbk_makalah_bobot = "
    ":kbk_makalah_bobot , f_kbk_model_bobot = :kbk_model_bobot , f_kbk_presentasi_bobot = :kbk_presentasi_bobot , "
    "f_kbk_simulasi_bobot = :kbk_simulasi_bobot , f_kbk_lainnya_bobot = :kbk_lainnya_bobot WHERE f_jadwal_id = :id");
// The position here is the position in the weights array, so weights[1] goes to kbk_makalah_bobot;
// reordering one without the other would store weights under the wrong score.
const char *const kKbkWeightParams[6] = {"kbk_ujitulis_bobot", "kbk_makalah_bobot", "kbk_model_bobot",
                                         "kbk_presentasi_bobot", "kbk_simulasi_bobot", "kbk_lainnya_bobot"};
const QString kMarksHandOver = QStringLiteral(
    "update tbl_jadwalujian set f_tglinputnilai = now() where f_jadwal_id = cint8(:jadwal_id) and f_jenisujian_id = "
    "cint2(:jenisujian)");
const QString kMarksReceiptClear = QStringLiteral(
    "update tbl_jadwalujian set f_tglserahnilai = null, f_naskah = cint2(:naskah), f_pengawas = cint2(:pengawas), "
    "f_hadir = cint2(:hadir)  where f_jadwalujian_id = cint8(:id)");
const QString kMarksReceiptSet = QStringLiteral(
    "update tbl_jadwalujian set f_tglserahnilai = to_date(:date ,'DD/MM/YYYY')  , f_naskah = cint2(:naskah), "
    "f_pengawas = cint2(:pengawas), f_hadir = cint2(:hadir)   where f_jadwalujian_id = cint8(:id)");
} // namespace

void StoreKbkWeights(plat::Query &q, const QString &jadwalId, const std::array<int, 6> &weights)
{
    q.close();
    q.setSql(kKbkWeightsUpdate);
    for (size_t i = 0; i < weights.size(); ++i)
        q.bind(QString::fromLatin1(kKbkWeightParams[i]), weights[i]);
    q.bind(QStringLiteral("id"), jadwalId);
    q.execute();
}

void HandOverMarks(plat::Query &q, const QString &jadwalId, int jenisUjian)
{
    q.close();
    q.setSql(kMarksHandOver);
    q.bind(QStringLiteral("jadwal_id"), jadwalId).bind(QStringLiteral("jenisujian"), jenisUjian);
    q.execute();
}

void StoreMarksReceipt(plat::Query &q, const QString &slotId, const MarksReceipt &receipt)
{
    q.close();
    q.setSql(receipt.date.isEmpty() ? kMarksReceiptClear : kMarksReceiptSet);
    // The clearing statement has no :date placeholder, so the date is bound only when the other
    // one was chosen. The three flags are written in both cases, also when the date is cleared.
    if (!receipt.date.isEmpty())
        q.bind(QStringLiteral("date"), receipt.date);
    q.bind(QStringLiteral("naskah"), receipt.naskah)
        .bind(QStringLiteral("pengawas"), receipt.pengawas)
        .bind(QStringLiteral("hadir"), receipt.hadir)
        .bind(QStringLiteral("id"), slotId);
    q.execute();
}
