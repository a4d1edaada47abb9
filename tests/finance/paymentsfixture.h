#pragma once
// What the payment tests share: one demo student without award or imported rows, given lines
// of his own in periods the demo leaves empty, and the reduction types the tests apply.

#include "scratchdb/testdb.h"

#include <QString>

namespace payments {

// Periods no demo line uses.
inline const QString kYear = QStringLiteral("2027/2028");

struct Payer {
    QString id, nim, progdi;
};

inline Payer PickStudent(const testsupport::TestDatabase &db)
{
    Payer s;
    s.id = db.scalar(QStringLiteral(
        "select min(m.f_mahasiswa_id) from tbl_mahasiswa m where not exists (select 1 from tbl_beasiswamhs a "
        "where a.f_mahasiswa_id = m.f_mahasiswa_id) and not exists (select 1 from tbl_keuangan k join detil_tagihan d "
        "using (f_keuangan_id) where k.f_mahasiswa_id = m.f_mahasiswa_id)"));
    s.nim = db.scalar(QStringLiteral("select f_npm from tbl_mahasiswa where f_mahasiswa_id = ") + s.id);
    s.progdi = db.scalar(QStringLiteral("select f_progdi_id from tbl_mahasiswa where f_mahasiswa_id = ") + s.id);
    return s;
}

// A line of the student; answers its id. Paid lines carry a receipt, a payment date and account 2.
inline QString AddLine(const testsupport::TestDatabase &db, const Payer &s, int type, const QString &thakad,
                       int semester, int kind, int tahap, qint64 amount, bool paid, const QString &award = {})
{
    return db.scalar(QStringLiteral(
                         "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                         "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_tanggallunas, "
                         "f_rekeningbank_id, f_tahunanggaran, f_beasiswamhs_id, f_userinput, f_komputer, f_userlunas) "
                         "values (%1, %2, '%3', %4, %5, %6, %7, %8, %9, %10, %11, '%3', %12, 'kasir', 'WS-KAS', %13) "
                         "returning f_keuangan_id")
                         .arg(type)
                         .arg(s.id, thakad)
                         .arg(semester)
                         .arg(kind)
                         .arg(tahap)
                         .arg(amount)
                         .arg(paid ? 1 : 0)
                         .arg(paid ? QStringLiteral("'KW-TEST-01'") : QStringLiteral("''"),
                              paid ? QStringLiteral("date '2027-09-03'") : QStringLiteral("null"),
                              paid ? QStringLiteral("2") : QStringLiteral("0"),
                              award.isEmpty() ? QStringLiteral("null") : award,
                              paid ? QStringLiteral("'kasir'") : QStringLiteral("''")));
}

// An award of 5,000,000 for the student; answers its id.
inline QString AddAward(const testsupport::TestDatabase &db, const Payer &s)
{
    return db.scalar(QStringLiteral("insert into tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal) "
                                    "select min(f_beasiswa_id), %1, 5000000 from tbl_beasiswa returning f_beasiswamhs_id")
                         .arg(s.id));
}

// Reduction types of the tests: 11 = 25 % plus 100,000; 12 = 100 % plus 500,000.
inline void AddReductionTypes(const testsupport::TestDatabase &db)
{
    db.exec(QStringLiteral("insert into tbl_reduksi values (11, 'R25', 25, 100000), (12, 'R100', 100, 500000)"));
}

} // namespace payments
