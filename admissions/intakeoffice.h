#pragma once
// What the admissions office stores for an intake: the intake itself (the one row of
// tbl_angkatanpmb), an applicant's acceptance and the payment of his bill line, each on the
// query the caller hands in. No widgets: the admissions windows call these, and so may any
// other client of the same rows.

#include <QString>

namespace plat {
class Query;
}

// Stores the intake's year and entry semester; answers the rows changed (0 when the intake row
// is missing).
int StoreIntakePeriod(plat::Query &q, const QString &angkatan, const QString &semester);

// Stores the acceptance of an applicant without a NIM, only while his row still holds the flag
// it had when loaded (`loaded`), so that a decision taken elsewhere since is not undone. Answers
// whether the row changed.
bool StoreAcceptance(plat::Query &q, const QString &camaruId, bool accepted, bool loaded);

// The accounts that take applicant payments (id, bank name), the first of them the one offered.
extern const QString kApplicantPaymentAccounts;

// An applicant's bill line settled: who, when (DD/MM/YYYY), the receipt and the account; the
// budget year follows the date and the workstation is stored with it.
struct ApplicantPayment {
    QString user;
    QString date;
    QString receipt;
    QString accountId;
    QString computer;
};
void StoreApplicantPayment(plat::Query &q, const QString &keuanganId, const ApplicantPayment &payment);
