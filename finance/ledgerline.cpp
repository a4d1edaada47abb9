/*
 * Writes one tbl_keuangan row through a query the caller owns, either its terms alone or a payment
 * together with those terms. The payment statement is joined from fixed pieces, chosen by the
 * award and by the paid state the line was read with. Both statements take their terms from one
 * binder. Either store replaces the SQL on the query, so a result the caller still had open there
 * is gone afterwards.
 */
#include "finance/ledgerline.h"

#include "platform/query.h"

namespace {
// fn_kuncikeuangan stands in the WHERE, so a row whose id is right stays unchanged when the
// function does not answer true for it.
const QString kLineTermsUpdate = QStringLiteral(
    " UPDATE tbl_keuangan SET  f_tahap =  :tahap , f_keterangan =  :keterangan,  f_tagihanaktif = :tagihanaktif,  "
    "f_thakad = :thakad,  f_semester = :semester,  f_perkuliahan = :perkuliahan,  f_tglbatasbayar = "
    "to_date(:tanggalaktif ,'DD/MM/YYYY')  WHERE f_keuangan_id = :id and fn_kuncikeuangan(ARRAY[f_keuangan_id::bigint])  ");
const QString kLinePaidHead = QStringLiteral(
    " UPDATE tbl_keuangan SET  f_statuslunas =  1,  f_tahap =  :tahap , f_nomorkuitansi = :nomorkuitansi,  "
    "f_rekeningbank_id =  :rekeningbank_id,  f_keterangan =  :keterangan,  f_userlunas = :userlunas, ");
// Fits between head and tail: the head ends in a comma, and this piece brings the comma before the
// tail's first column.
const QString kLinePaidAward = QStringLiteral(" f_beasiswamhs_id = :beasiswamhs_id, ");
const QString kLinePaidTail = QStringLiteral(
    " f_tanggallunas  = to_date(:tanggaltransaksi ,'DD/MM/YYYY'),  f_tagihanaktif = :tagihanaktif,  f_komputer = "
    ":komputer,  f_thakad = :thakad,  f_semester = :semester,  f_tahunanggaran = "
    "fn_tahunanggaran_text(:tanggaltransaksi),  f_tglbatasbayar = to_date(:tanggalaktif ,'DD/MM/YYYY'),  "
    "f_perkuliahan = :perkuliahan  WHERE f_keuangan_id = :id and fn_kuncikeuangan(ARRAY[f_keuangan_id::bigint]) ");
const QString kLineStillOpen = QStringLiteral(" and f_statuslunas = 0 ");
} // namespace

void BindLedgerLineTerms(plat::Query &q, const LedgerLineTerms &terms)
{
    q.bind(QStringLiteral("thakad"), terms.thakad)
        .bind(QStringLiteral("semester"), terms.semester)
        .bind(QStringLiteral("perkuliahan"), terms.perkuliahan)
        .bind(QStringLiteral("tahap"), terms.tahap)
        .bind(QStringLiteral("keterangan"), terms.keterangan)
        .bind(QStringLiteral("tagihanaktif"), terms.tagihanAktif)
        .bind(QStringLiteral("tanggalaktif"), terms.tanggalAktif);
}

void StoreLedgerLineTerms(plat::Query &q, const QString &id, const LedgerLineTerms &terms)
{
    q.close();
    q.setSql(kLineTermsUpdate);
    q.bind(QStringLiteral("id"), id);
    BindLedgerLineTerms(q, terms);
    q.execute();
}

bool StoreLedgerLinePayment(plat::Query &q, const QString &id, const LedgerLineTerms &terms,
                            const LedgerLinePayment &payment)
{
    // The terms statement runs on the same q, so its row count is the answer here too.
    if (payment.loadedPaid && payment.loadedByBank) {
        StoreLedgerLineTerms(q, id, terms);
        return q.rowsAffected() > 0;
    }
    q.close();
    // An award of 12 on a line read as paid gives head, award and tail without the open check, so
    // a paid line can be corrected. Award 0 on a line read as unpaid gives head, tail and the
    // check.
    q.setSql(kLinePaidHead + (payment.awardId != 0 ? kLinePaidAward : QString()) + kLinePaidTail
             + (payment.loadedPaid ? QString() : kLineStillOpen));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("nomorkuitansi"), payment.receipt)
        .bind(QStringLiteral("rekeningbank_id"), payment.accountId)
        .bind(QStringLiteral("tanggaltransaksi"), payment.date)
        .bind(QStringLiteral("userlunas"), payment.user)
        .bind(QStringLiteral("komputer"), payment.computer);
    // Must test the same condition as the SQL above, since :beasiswamhs_id exists only with the
    // award piece. With award 0 the column is not named and keeps its stored value.
    if (payment.awardId != 0)
        q.bind(QStringLiteral("beasiswamhs_id"), payment.awardId);
    BindLedgerLineTerms(q, terms);
    q.execute();
    return q.rowsAffected() > 0;
}
