/*
 * Runs three updates for the admissions office on a query supplied by the caller: the intake
 * period, an acceptance and a bill payment. Each function closes that query and replaces its
 * statement, so a result the caller still had open on it is lost.
 */
#include "admissions/intakeoffice.h"

#include "platform/query.h"

const QString kApplicantPaymentAccounts = QStringLiteral(
    "select  f_rekeningbank_id, f_namabank  from tbl_rekeningbank where f_rekeningbank_id in (1,2,6) order by "
    "f_rekeningbank_id desc");

namespace {
// The table holds exactly one row: the update names none.
const QString kIntakeUpdate =
    QStringLiteral("update tbl_angkatanpmb set f_angkatan = :angkatan , f_semester = :semester ");
const QString kAcceptanceUpdate = QStringLiteral(
    "UPDATE tbl_camaru SET  f_statusterima =:statusterima  WHERE f_camaru_id =:camaru_id  "
    "AND f_statusterima = :dimuat AND f_npm IS NULL");
// One :tanggallunas value feeds both the payment date and the budget year. The line changes only
// if fn_kuncikeuangan holds for it.
const QString kApplicantLinePaid = QStringLiteral(
    "update tbl_keuangan set    f_userlunas = :userlunas, f_tanggallunas = to_date(:tanggallunas, 'DD/MM/YYYY') ,    "
    "f_statuslunas= 1,  f_nomorkuitansi= :nomorkuitansi,        f_rekeningbank_id= :rekeningbank_id,    "
    "f_tagihanaktif = 0, f_tahunanggaran = fn_tahunanggaran_text(:tanggallunas), f_komputer = :komputer  "
    "where f_keuangan_id = :id and fn_kuncikeuangan(ARRAY[f_keuangan_id::bigint])");
} // namespace

int StoreIntakePeriod(plat::Query &q, const QString &angkatan, const QString &semester)
{
    q.close();
    q.setSql(kIntakeUpdate);
    q.bind(QStringLiteral("angkatan"), angkatan).bind(QStringLiteral("semester"), semester);
    q.execute();
    return q.rowsAffected();
}

bool StoreAcceptance(plat::Query &q, const QString &camaruId, bool accepted, bool loaded)
{
    q.close();
    q.setSql(kAcceptanceUpdate);
    q.bind(QStringLiteral("statusterima"), accepted ? 1 : 0)
        .bind(QStringLiteral("camaru_id"), camaruId)
        .bind(QStringLiteral("dimuat"), loaded ? 1 : 0);
    q.execute();
    // False covers an unknown id, an applicant who already has an f_npm and a flag that has
    // changed. Accepting with loaded = false looks for a stored 0; if another screen has stored 1
    // meanwhile, no row matches.
    return q.rowsAffected() > 0;
}

void StoreApplicantPayment(plat::Query &q, const QString &keuanganId, const ApplicantPayment &payment)
{
    q.close();
    q.setSql(kApplicantLinePaid);
    q.bind(QStringLiteral("userlunas"), payment.user)
        .bind(QStringLiteral("tanggallunas"), payment.date)
        .bind(QStringLiteral("nomorkuitansi"), payment.receipt)
        .bind(QStringLiteral("rekeningbank_id"), payment.accountId)
        .bind(QStringLiteral("komputer"), payment.computer)
        .bind(QStringLiteral("id"), keuanganId);
    q.execute();
}
