#pragma once
// A student's ledger line (tbl_keuangan) stored as the ledger's line dialog stores it: its terms
// alone, or its payment with them, on the query the caller hands in. No widgets.

#include <QString>

namespace plat {
class Query;
}

// What a line holds besides its amount: its period, instalment, remark, whether the bank may
// collect it, and the due date (DD/MM/YYYY).
struct LedgerLineTerms {
    QString thakad;
    int semester = 0;
    int perkuliahan = 0;
    int tahap = 0;
    QString keterangan;
    int tagihanAktif = 0;
    QString tanggalAktif;
};
// Binds the terms to a statement that names all of them (:thakad, :semester, :perkuliahan,
// :tahap, :keterangan, :tagihanaktif, :tanggalaktif).
void BindLedgerLineTerms(plat::Query &q, const LedgerLineTerms &terms);

// Stores the terms of line `id`.
void StoreLedgerLineTerms(plat::Query &q, const QString &id, const LedgerLineTerms &terms);

// A line's payment: receipt, account, date paid (DD/MM/YYYY), cashier and workstation, and the
// scholarship award that pays it (0: none).
struct LedgerLinePayment {
    QString receipt;
    QString accountId;
    QString date;
    QString user;
    QString computer;
    int awardId = 0;
    bool loadedPaid = false;    // the line was paid already when it was read
    bool loadedByBank = false;  // and the bank's gateway paid it
};
// Stores line `id` paid, with its terms. A line read unpaid is paid only while it still is, so
// two workstations paying it at once do not both record a receipt. A line the bank paid keeps
// its payment (the bank's money stays on the bank's line): only its terms are stored. Answers
// whether the row changed.
bool StoreLedgerLinePayment(plat::Query &q, const QString &id, const LedgerLineTerms &terms,
                            const LedgerLinePayment &payment);
