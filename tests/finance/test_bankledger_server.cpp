// The bank and the ledger agree on every path that used to part them: a gateway bill follows its
// lines when one is paid at the cashier or through the split, moved, deactivated or given an
// award; resync keeps the bills the bank holds; every bank event is stored and noted; the money
// writers take their locks in one order (two connections, held at a point by advisory locks);
// and only the bank writes its own tables.

#include "tests/finance/bankledgerfixture.h"

#include <QtTest>

#include <algorithm>

using bankledger::Fixture;
using bankledger::Student;

namespace bankledgerserver {

// The statements of a row: {m} the student, {nim} his NIM, {b} his bill, {l1} and {l2} his two
// UKT instalments, {p} the bank's last payment, {x} a paid line of his made for the split; {o}
// another student, {ob} his bill, {ol} his second instalment.
struct Names {
    QString m, nim, b, l1, l2, p, x, o, ob, ol;
    QString expand(QString sql) const
    {
        return sql.replace(QStringLiteral("{m}"), m)
            .replace(QStringLiteral("{o}"), o)
            .replace(QStringLiteral("{ob}"), ob)
            .replace(QStringLiteral("{ol}"), ol)
            .replace(QStringLiteral("{nim}"), nim)
            .replace(QStringLiteral("{b}"), b)
            .replace(QStringLiteral("{l1}"), l1)
            .replace(QStringLiteral("{l2}"), l2)
            .replace(QStringLiteral("{p}"), p)
            .replace(QStringLiteral("{x}"), x);
    }
};

QString cashier(const QString &line)
{
    return Fixture::cashierSql(line, QStringLiteral("'KAS-' || f_keuangan_id"));
}
QString bankInsert(const QString &amount, const QString &journal, const QString &bankTime = QStringLiteral("20261201101500"),
                   int status = 1)
{
    return Fixture::paymentSql(QStringLiteral("{b}"), QStringLiteral("{nim}"), amount, journal, bankTime, status);
}
// The bank's insert of a payment that names its bill by the reference alone.
QString byReference(const QString &amount, int status)
{
    return QStringLiteral("insert into pembayaran (id_record_tagihan, billref, nomor_pembayaran, kode_unik_transaksi_bank, "
                          "waktu_transaksi, waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) values (null, "
                          "'{b}', '{nim}', 'J1', '2026-12-02 09:00', '20261201101500', %1, %2) returning id_record_pembayaran")
        .arg(amount)
        .arg(status);
}
// What a refused statement must leave as it was: the payments, the bill, the bill lines, the record,
// the student's ledger.
const QString kGatewayDigest = QStringLiteral(
    "select md5(string_agg(x, ',' order by x)) from (select p::text as x from pembayaran p union all "
    "select t::text from tagihan t where t.id_record_tagihan = {b} union all select d::text from detil_tagihan d "
    "union all select c::text from tbl_h2h_pembayarancek c union all select k::text from tbl_keuangan k "
    "where k.f_mahasiswa_id = {m}) y");

// The names of a student's rows as init() makes them.
Names namesOf(const Fixture &f, const Student &s)
{
    Names n{s.id, s.nim, f.bill(s), {}, {}, {}, {}, {}, {}, {}};
    const QString instalment = QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                              "f_jeniskeuangan_id = 1 and f_tahap = %2");
    n.l1 = f.q(instalment.arg(s.id, QStringLiteral("1")));
    n.l2 = f.q(instalment.arg(s.id, QStringLiteral("2")));
    return n;
}

// What a person sees of a student's money, without keys: his lines, his gateway bills, his
// export rows, his reductions and the period's registration flag.
QString moneyOf(const Fixture &f, const Names &n)
{
    return f.q(n.expand(QStringLiteral(
        "select concat_ws(E'\\n', "
        "(select string_agg(concat_ws(':', f_jeniskeuangan_id, f_thakad, f_semester, f_perkuliahan, f_tahap, f_nilaisaldo, "
        "f_statuslunas, f_tagihanaktif, f_userlunas), ',' order by f_jeniskeuangan_id, f_thakad, f_semester, f_perkuliahan, "
        "f_tahap, f_nilaisaldo, f_statuslunas) from tbl_keuangan where f_mahasiswa_id = {m}), "
        "(select string_agg(concat_ws(':', kode_periode, total_nilai_tagihan, is_tagihan_aktif, (select string_agg("
        "d.nilai_tagihan::text, '+' order by d.nilai_tagihan) from detil_tagihan d where d.id_record_tagihan = "
        "t.id_record_tagihan)), ',' order by t.id_record_tagihan) from tagihan t where t.nomor_pembayaran = '{nim}'), "
        "(select string_agg(f_tahap || ':' || f_saldo, ',' order by f_tahap) from tbl_keuangankrs where f_mahasiswa_id = {m}), "
        "(select string_agg(f_reduksi_id || ':' || f_jumlah, ',') from tbl_reduksimhs where f_mahasiswa_id = {m}), "
        "(select string_agg(f_thakad || f_semester || f_perkuliahan || ':' || f_registrasi, ',') from tbl_mahasiswahistori "
        "where f_mahasiswa_id = {m}))")));
}

} // namespace bankledgerserver

namespace test_bankledger_server_ns {
using namespace bankledgerserver;

class TestBankLedgerServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void everyPathKeepsTheBankAndTheLedgerTogether_data();
    void everyPathKeepsTheBankAndTheLedgerTogether();
    void resyncKeepsTheBillsTheBankHolds();
    void krsEntryAgainstABankPayment_data();
    void krsEntryAgainstABankPayment();
    void cashierAgainstABankPayment_data();
    void cashierAgainstABankPayment();
    void passingFailureInTheBanksWay_data();
    void passingFailureInTheBanksWay();
    void splitAgainstAPaymentWindow();
    void twoLinesOfOneBillChangedAtOnce();
    void moneyWritersAgainstABankPayment_data();
    void moneyWritersAgainstABankPayment();
    void splitAgainstTheBanksReversalOfItsPayment_data();
    void splitAgainstTheBanksReversalOfItsPayment();
    void aWriterPassesRowsItDoesNotTake_data();
    void aWriterPassesRowsItDoesNotTake();
    void registrationAfterABookingWaitsOutAPassingLock_data();
    void registrationAfterABookingWaitsOutAPassingLock();
    void registrationStepTriesAgainOnlyAPassingFailure_data();
    void registrationStepTriesAgainOnlyAPassingFailure();
    void onlyTheBankWritesItsTables_data();
    void onlyTheBankWritesItsTables();
    void oneBookingWhenARejudgeMeetsTheBank_data();
    void oneBookingWhenARejudgeMeetsTheBank();
    void aWaitingPaymentWithdrawsItsBill();
    void anUnsettledBillFollowsItsLines();
    void aBankPaidLineOfEarlierDaysIsGuardedToo();
    void theBanksRowOutlivesItsOwnTimeLimits_data();
    void theBanksRowOutlivesItsOwnTimeLimits();
    void aFailedRegistrationIsTriedAgain_data();
    void aFailedRegistrationIsTriedAgain();
    void aPaymentBooksOnlyABillOfItsOwnNumber();
    void aTemporaryTableShadowsNoTriggersTable();
    void serializableBanksOfTwoStudentsKeepEveryPaymentWhenRetried();
    void aLateBankUpdateCannotRepointABookedPayment_data();
    void aLateBankUpdateCannotRepointABookedPayment();
    void aLabelLongerThanItsColumnIsCutAndTheResyncGoesOn();

private:
    std::unique_ptr<Fixture> fx;
    Student s;
    Names n;
    // A two-connection race: `first` is held at its pause point (an advisory lock a trigger
    // waits for), `second` then runs into the locks `first` holds; both must end without error.
    // The bank waits for its payer's keys as long as they are held (bankWaitsForTheKeys).
    void race(testsupport::RawConnection &first, const QString &firstSql, testsupport::RawConnection &second,
              const QString &secondSql, QString *firstAnswer, QString *secondAnswer);
    // Waits until the statement sent on `conn` waits on the advisory lock the test holds (7979).
    void waitOnTheTestsLock(testsupport::RawConnection &conn) const;
    // `office`, in a transaction that holds what the bank's backend `bankPid` will wait for,
    // commits in the server once the bank, seen waiting, waits again (its next try); answers once
    // that watch runs. Its result() fails when the bank ended without waiting again.
    void letGoWhenTriedAgain(testsupport::RawConnection &office, const QString &bankPid) const;
    // From now on the bank's statement waits for its payer's keys until the office lets go (see
    // Fixture::bankWaitsForTheKeys); the bank's cut wait is test_bankwaiting's matter.
    void bankWaitsForTheKeys() const { fx->bankWaitsForTheKeys(); }
    // The student's registration for the period set back to 0; answers the statement reading it.
    QString unregister();
    // After the bank's payment of the whole bill: booked as noted, both instalments paid, the
    // registration flag as given, and the bill and ledger together.
    void checkBookedAndRegistration(const QString &noted, const QString &flagSql, const QString &registered);
    // The bank pays the student's whole bill while another workstation holds him past the bank's
    // tries: the payment waits, noted as passing; answers it.
    QString waitingPayment();
    // Whether the bank sees the bill offered.
    QString offered(const QString &bill) const
    {
        return fx->bank->run(QStringLiteral("select is_tagihan_aktif from tagihan where id_record_tagihan = ") + bill);
    }
    QString linesPaid() const
    {
        return fx->q(QStringLiteral("select string_agg(f_statuslunas::text, '' order by f_jeniskeuangan_id, f_tahap) "
                                    "from tbl_keuangan where f_mahasiswa_id = %1 and f_thakad = '%2'").arg(s.id, fx->thakad));
    }
};

void TestBankLedgerServer::init()
{
    fx = std::make_unique<Fixture>();
    s = fx->addStudent(1);
    QCOMPARE(fx->resync(s), QString());
    n = namesOf(*fx, s);
    QVERIFY(!n.b.isEmpty());
    // Two instalments and one course.
    QCOMPARE(fx->billTotal(n.b), QStringLiteral("2450000"));
}

void TestBankLedgerServer::everyPathKeepsTheBankAndTheLedgerTogether_data()
{
    QTest::addColumn<QStringList>("office");  // as the application role, in order
    QTest::addColumn<QStringList>("fixture");  // as the superuser, after the office
    QTest::addColumn<QStringList>("bank");    // as the bank's role, in order
    QTest::addColumn<QString>("total");       // the bill's total before the bank's last statement
    QTest::addColumn<QString>("noted");       // the last event noted: event|booked|not booked|why
    QTest::addColumn<QString>("paid");        // paid flags of the two instalments afterwards
    const QString old = QStringLiteral("2450000");
    QTest::newRow("an instalment paid at the cashier, the bank collects the old total")
        << QStringList{cashier("{l1}")} << QStringList() << QStringList{bankInsert(old, "J1")} << "1450000"
        << "BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN" << "10";
    QTest::newRow("an instalment paid at the cashier, the bank collects the new total")
        << QStringList{cashier("{l1}")} << QStringList() << QStringList{bankInsert("1450000", "J1")} << "1450000"
        << "BAYAR|1|0|" << "11";
    QTest::newRow("an instalment paid through the split, the bank collects the old total")
        << QStringList{"insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, f_semester, "
                       "f_perkuliahan) select {x}, 3, 500000, f_thakad, f_semester, f_perkuliahan from tbl_keuangan "
                       "where f_keuangan_id = {x} union all select {x}, 2, 1000000, f_thakad, f_semester, f_perkuliahan "
                       "from tbl_keuangan where f_keuangan_id = {l2}",
                       "select fn_prosespembayaransplit({x})"}
        << QStringList() << QStringList{bankInsert(old, "J1")} << "1450000"
        << "BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN" << "01";
    QTest::newRow("an instalment moved to another period")
        << QStringList{"update tbl_keuangan set f_thakad = '2027/2028', f_semester = 1, f_perkuliahan = 1, f_tahap = 2, "
                       "f_keterangan = '', f_tagihanaktif = 1 where f_keuangan_id = {l2}"}
        << QStringList() << QStringList{bankInsert(old, "J1")} << "1450000"
        << "BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN" << "00";
    QTest::newRow("an instalment moved to another student")
        << QStringList{"update tbl_keuangan set f_mahasiswa_id = (select min(f_mahasiswa_id) from tbl_mahasiswa where "
                       "f_mahasiswa_id <> {m}) where f_keuangan_id = {l2}"}
        << QStringList() << QStringList{bankInsert(old, "J1")} << "1450000"
        << "BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN" << "00";
    // A bulk load with the triggers off moves it; the resync takes it out of his bill.
    QTest::newRow("an instalment moved to another student behind the triggers, then a resync")
        << QStringList()
        << QStringList{"set session_replication_role = replica; update tbl_keuangan set f_mahasiswa_id = (select "
                       "min(f_mahasiswa_id) from tbl_mahasiswa where f_mahasiswa_id <> {m}) where f_keuangan_id = {l2}; "
                       "set session_replication_role = origin"}
        << QStringList{"select fn_resync_h2h_mahasiswa({m})", bankInsert(old, "J1")} << "1450000"
        << "BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN" << "00";
    QTest::newRow("an instalment set inactive")
        << QStringList{"update tbl_keuangan set f_tagihanaktif = 0 where f_keuangan_id = {l2}"} << QStringList()
        << QStringList{bankInsert("1450000", "J1")} << "1450000" << "BAYAR|1|0|" << "10";
    QTest::newRow("every line paid at the cashier: the bill has none left")
        << QStringList{cashier("{l1}"), cashier("{l2}"),
                       cashier("(select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = {m} and "
                               "f_jeniskeuangan_id = 2)")}
        << QStringList() << QStringList{bankInsert(old, "J1")} << "0"
        << "BAYAR|0|2450000|TAGIHAN TIDAK MEMPUNYAI RINCIAN TERBUKA" << "11";
    QTest::newRow("an instalment given an award with too little left")
        << QStringList()
        << QStringList{"update tbl_keuangan set f_beasiswamhs_id = (select min(a.f_beasiswamhs_id) from tbl_beasiswamhs a "
                       "where a.f_mahasiswa_id = {m}) where f_keuangan_id = {l2}"}
        << QStringList{bankInsert("1450000", "J1")} << "1450000" << "BAYAR|1|0|" << "10";
    QTest::newRow("pending, resync, then confirmed")
        << QStringList() << QStringList()
        << QStringList{bankInsert(old, "J1", "20261201101500", 0), "select fn_resync_h2h_mahasiswa({m})",
                       "update pembayaran set status_pembayaran = 1 where id_record_pembayaran = {p}"}
        << old << "KONFIRMASI|1|0|" << "11";
    QTest::newRow("pending, an instalment paid at the cashier, then confirmed")
        << QStringList() << QStringList()
        << QStringList{bankInsert(old, "J1", "20261201101500", 0), cashier("{l1}"),
                       "update pembayaran set status_pembayaran = 1 where id_record_pembayaran = {p}"}
        << "1450000" << "KONFIRMASI|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN" << "10";
    QTest::newRow("a part, corrected by the bank to the whole")
        << QStringList() << QStringList()
        << QStringList{bankInsert("1000000", "J1"),
                       "update pembayaran set total_nilai_pembayaran = 2450000 where id_record_pembayaran = {p}"}
        << old << "KOREKSI|1|-1000000|KOREKSI BANK: RP 1,000,000 MENJADI RP 2,450,000" << "11";
    QTest::newRow("booked, corrected by the bank")
        << QStringList() << QStringList()
        << QStringList{bankInsert(old, "J1"),
                       "update pembayaran set total_nilai_pembayaran = 2500000 where id_record_pembayaran = {p}"}
        << old << "KOREKSI|0|50000|KOREKSI BANK: RP 2,450,000 MENJADI RP 2,500,000; TAGIHAN SUDAH LUNAS" << "11";
    QTest::newRow("booked, reversed by the bank")
        << QStringList() << QStringList()
        << QStringList{bankInsert(old, "J1"), "update pembayaran set status_pembayaran = 0 where id_record_pembayaran = {p}"}
        << old << "BATAL|0|-2450000|PEMBAYARAN DIBATALKAN OLEH BANK; TAGIHAN YANG SUDAH DIBUKUKAN TETAP LUNAS" << "11";
    QTest::newRow("paid twice") << QStringList() << QStringList()
                                << QStringList{bankInsert(old, "J1"), bankInsert(old, "J2")} << old
                                << "BAYAR|0|2450000|TAGIHAN SUDAH LUNAS" << "11";
    QTest::newRow("a bank date in the year 9999")
        << QStringList() << QStringList() << QStringList{bankInsert(old, "J1", "99991231235959")} << old
        << "BAYAR|1|0|WAKTU TRANSAKSI BANK TIDAK SAH: \"99991231235959\"" << "11";
    // A line taken out of the bill and given back is in it again, without a resync.
    QTest::newRow("an instalment set inactive and active again")
        << QStringList{"update tbl_keuangan set f_tagihanaktif = 0 where f_keuangan_id = {l2}",
                       "update tbl_keuangan set f_tagihanaktif = 1 where f_keuangan_id = {l2}"}
        << QStringList() << QStringList{bankInsert(old, "J1")} << old << "BAYAR|1|0|" << "11";
    QTest::newRow("an instalment moved to another period and back")
        << QStringList{"update tbl_keuangan set f_thakad = '2027/2028', f_semester = 1 where f_keuangan_id = {l2}",
                       "update tbl_keuangan k set f_thakad = x.f_thakad, f_semester = x.f_semester from tbl_keuangan x "
                       "where k.f_keuangan_id = {l2} and x.f_keuangan_id = {l1}"}
        << QStringList() << QStringList{bankInsert(old, "J1")} << old << "BAYAR|1|0|" << "11";
    QTest::newRow("an instalment given an award and taken back")
        << QStringList()
        << QStringList{"update tbl_keuangan set f_beasiswamhs_id = (select min(a.f_beasiswamhs_id) from tbl_beasiswamhs a "
                       "where a.f_mahasiswa_id = {m}) where f_keuangan_id = {l2}",
                       "update tbl_keuangan set f_beasiswamhs_id = null where f_keuangan_id = {l2}"}
        << QStringList{bankInsert(old, "J1")} << old << "BAYAR|1|0|" << "11";
    // A payment that names no bill (its reference does) is noted, and so is every later event of it.
    QTest::newRow("a payment naming no bill")
        << QStringList() << QStringList() << QStringList{byReference(old, 1)} << old
        << "BAYAR|0|2450000|PEMBAYARAN TIDAK MENYEBUT TAGIHAN" << "00";
    QTest::newRow("a payment naming no bill, pending, then confirmed")
        << QStringList() << QStringList()
        << QStringList{byReference(old, 0), "update pembayaran set status_pembayaran = 1 where id_record_pembayaran = {p}"}
        << old << "KONFIRMASI|0|2450000|PEMBAYARAN TIDAK MENYEBUT TAGIHAN" << "00";
    QTest::newRow("a payment naming no bill, corrected")
        << QStringList() << QStringList()
        << QStringList{byReference(old, 1),
                       "update pembayaran set total_nilai_pembayaran = 2500000 where id_record_pembayaran = {p}"}
        << old << "KOREKSI|0|50000|KOREKSI BANK: RP 2,450,000 MENJADI RP 2,500,000; PEMBAYARAN TIDAK MENYEBUT TAGIHAN"
        << "00";
    QTest::newRow("a payment naming no bill, its bill named later")
        << QStringList() << QStringList()
        << QStringList{byReference(old, 1), "update pembayaran set id_record_tagihan = {b} where id_record_pembayaran = {p}"}
        << old << "TAGIHAN|1|-2450000|" << "11";
    // Money the bank has not confirmed is not booked, whatever bill it names meanwhile.
    QTest::newRow("a pending payment naming no bill, its bill named")
        << QStringList() << QStringList()
        << QStringList{byReference(old, 0), "update pembayaran set id_record_tagihan = {b} where id_record_pembayaran = {p}"}
        << old << "" << "00";
    QTest::newRow("a payment naming no bill, its bill named after an instalment paid at the cashier")
        << QStringList{cashier("{l1}")} << QStringList()
        << QStringList{byReference(old, 1), "update pembayaran set id_record_tagihan = {b} where id_record_pembayaran = {p}"}
        << "1450000" << "TAGIHAN|0|0|PEMBAYARAN MELEBIHI TAGIHAN" << "10";
    QTest::newRow("a bank date in the year 1")
        << QStringList() << QStringList() << QStringList{bankInsert(old, "J1", "00010101000000")} << old
        << "BAYAR|1|0|WAKTU TRANSAKSI BANK TIDAK SAH: \"00010101000000\"" << "11";
}

void TestBankLedgerServer::everyPathKeepsTheBankAndTheLedgerTogether()
{
    QFETCH(QStringList, office);
    QFETCH(QStringList, fixture);
    QFETCH(QStringList, bank);
    QFETCH(QString, total);
    QFETCH(QString, noted);
    QFETCH(QString, paid);
    // A paid line of 1,500,000 of his for the split, an award of 1,000 rupiah.
    n.x = fx->q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                               "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_tanggallunas, "
                               "f_userlunas) values (1, %1, %2, 3, 1500000, 1, 'KAS-X', date '2026-11-01', 'KASIR') "
                               "returning f_keuangan_id")
                    .arg(s.id, fx->period()));
    fx->db->exec(QStringLiteral("insert into tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, f_thakad, f_semester) "
                                "values ('BNK', 'BEASISWA UJI BANK', '2026/2027', 1); "
                                "insert into tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal) "
                                "select max(f_beasiswa_id), %1, 1000 from tbl_beasiswa")
                     .arg(s.id));
    for (const QString &sql : office)
        fx->office->run(n.expand(sql));
    for (const QString &sql : fixture)
        fx->db->exec(n.expand(sql));
    for (int i = 0; i < bank.size(); ++i) {
        if (i == bank.size() - 1)
            QCOMPARE(fx->billTotal(n.b), total);
        // The bank's statements as its role; the office's between them as the application role.
        const bool bankOwn = bank[i].startsWith(QLatin1String("insert into pembayaran"))
                             || bank[i].startsWith(QLatin1String("update pembayaran"));
        const QString answer = (bankOwn ? fx->bank : fx->office)->run(n.expand(bank[i]));
        if (bank[i].startsWith(QLatin1String("insert into pembayaran")))
            n.p = answer;
    }
    QCOMPARE(fx->noted(n.p), noted);
    QCOMPARE(fx->q(QStringLiteral("select string_agg(f_statuslunas::text, '' order by f_tahap) from tbl_keuangan where "
                                  "f_keuangan_id in (%1, %2)").arg(n.l1, n.l2)),
             paid);
    // The same bill all along, and every payment the bank sent is stored.
    QCOMPARE(fx->q(n.expand(QStringLiteral("select count(*) from pembayaran where id_record_tagihan = {b} or billref = '{b}'"))),
             QString::number(std::count_if(bank.cbegin(), bank.cend(), [](const QString &b) {
                 return b.startsWith(QLatin1String("insert into pembayaran"));
             })));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// Resync brings the unsettled bill to the lines in place: the id the bank was given still names
// it, and a line added since joins it.
void TestBankLedgerServer::resyncKeepsTheBillsTheBankHolds()
{
    fx->addCourse(s, 1);
    QCOMPARE(fx->billTotal(n.b), QStringLiteral("2900000"));
    fx->db->exec(QStringLiteral("select fn_postingtagihan(%1, 1, %2, 3, 500000, 'uji', 'PC', 1::smallint)")
                     .arg(s.id, fx->period()));
    QCOMPARE(fx->resync(s), QString());
    QCOMPARE(fx->bill(s), n.b);
    QCOMPARE(fx->billTotal(n.b), QStringLiteral("3400000"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tagihan where nomor_pembayaran = '%1'").arg(s.nim)),
             QStringLiteral("1"));
    n.p = fx->pay(n.b, s.nim, QStringLiteral("3400000"), QStringLiteral("J1"));
    QCOMPARE(fx->noted(n.p), QStringLiteral("BAYAR|1|0|"));
    // Settled, it stays as it is: a new line of the period gets a bill of its own.
    fx->db->exec(QStringLiteral("select fn_postingtagihan(%1, 1, %2, 4, 700000, 'uji', 'PC', 1::smallint)")
                     .arg(s.id, fx->period()));
    QCOMPARE(fx->resync(s), QString());
    QVERIFY(fx->bill(s) != n.b);
    QCOMPARE(fx->billTotal(fx->bill(s)), QStringLiteral("700000"));
    QCOMPARE(fx->billTotal(n.b), QStringLiteral("3400000"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestBankLedgerServer::race(testsupport::RawConnection &first, const QString &firstSql,
                                testsupport::RawConnection &second, const QString &secondSql, QString *firstAnswer,
                                QString *secondAnswer)
{
    bankWaitsForTheKeys();
    testsupport::RawConnection holder(fx->db->name());
    holder.run(QStringLiteral("select pg_advisory_lock(7979)"));
    const QString firstPid = first.run(QStringLiteral("select pg_backend_pid()"));
    const QString secondPid = second.run(QStringLiteral("select pg_backend_pid()"));
    first.send(firstSql);
    fx->waitUntilWaiting(firstPid);  // at its pause point
    second.send(secondSql);
    fx->waitUntilWaiting(secondPid);  // on a lock the first one holds
    holder.run(QStringLiteral("select pg_advisory_unlock(7979)"));
    QString errors;
    try {
        *firstAnswer = first.result();
    } catch (const std::exception &e) {
        errors += QStringLiteral("first: ") + QString::fromUtf8(e.what());
    }
    try {
        *secondAnswer = second.result();
    } catch (const std::exception &e) {
        errors += QStringLiteral("second: ") + QString::fromUtf8(e.what());
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

// A pause point: a row trigger on the table that waits for the holder's advisory lock when its
// condition holds.
static void pauseAt(const testsupport::TestDatabase &db, const QString &table, const QString &when)
{
    db.exec(QStringLiteral("create function uji_jeda() returns trigger language plpgsql as $$ begin "
                           "perform pg_advisory_lock(7979); perform pg_advisory_unlock(7979); return new; end $$; "
                           "create trigger uji_jeda before insert or update on %1 for each row when (%2) "
                           "execute function uji_jeda()")
                .arg(table, when));
}

void TestBankLedgerServer::krsEntryAgainstABankPayment_data()
{
    QTest::addColumn<bool>("krsFirst");
    QTest::addColumn<QString>("noted");  // the payment's last record, after a scheduled run
    QTest::addColumn<QString>("krs");    // the student's KRS rows afterwards
    // The KRS call holds the student's payer keys and the student when it stops; the bank's
    // statement waits for the keys. The KRS call came first: it re-prices the bill and is done,
    // then the bank judges its payment against the bill as it now stands.
    QTest::newRow("KRS entry first") << true << "BAYAR|0|2450000|PEMBAYARAN KURANG DARI TAGIHAN" << "2";
    // The bank holds the student, his lines and the bill when it stops; the KRS call waits.
    QTest::newRow("the bank first") << false << "BAYAR|1|0|" << "2";
}

void TestBankLedgerServer::krsEntryAgainstABankPayment()
{
    QFETCH(bool, krsFirst);
    QFETCH(QString, noted);
    QFETCH(QString, krs);
    pauseAt(*fx->db, krsFirst ? QStringLiteral("tbl_krs") : QStringLiteral("tbl_keuangan"),
            krsFirst ? QStringLiteral("true") : QStringLiteral("new.f_userlunas = 'H2H'"));
    const QString entry = QStringLiteral("select fn_inputkrsmhs_bypass(%1, %2, %3, 'PC', 'UJI')")
                              .arg(s.id, fx->classes[1], fx->period());
    const QString pay = n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1")));
    QString krsAnswer, payment;
    if (krsFirst) {
        // The bank's wait for the keys is cut at half its deadlock check: here it lasts until the
        // KRS call let go, whatever the machine's speed.
        fx->bank->run(QStringLiteral("reset role; set deadlock_timeout = '1h'; set role ruvolinta_h2h"));
        testsupport::RawConnection holder(fx->db->name());
        holder.run(QStringLiteral("select pg_advisory_lock(7979)"));
        fx->office->send(entry);
        fx->waitUntilWaiting(fx->office->pid());  // at its pause point, holding the keys and the student
        fx->bank->send(pay);
        fx->waitUntilWaiting(fx->bank->pid());  // for the keys
        QVERIFY(fx->bank->busy());
        holder.run(QStringLiteral("select pg_advisory_unlock(7979)"));
        QCOMPARE(fx->office->result(), QString());
        payment = fx->bank->result();
        fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    } else {
        race(*fx->bank, pay, *fx->office, entry, &payment, &krsAnswer);
        QCOMPARE(krsAnswer, QString());
    }
    QVERIFY(!payment.isEmpty());
    QCOMPARE(fx->noted(payment), noted);
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_krs where f_mahasiswa_id = ") + s.id), krs);
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestBankLedgerServer::cashierAgainstABankPayment_data()
{
    QTest::addColumn<bool>("cashierFirst");
    QTest::addColumn<QString>("noted");
    QTest::addColumn<QString>("firstPaidBy");  // the receipt of the first instalment afterwards
    // The cashier holds the line; the bank waits for it and then meets the bill without it.
    QTest::newRow("the cashier first") << true << "BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN" << "KASIR";
    // The bank holds the lines; the cashier's update waits and then finds the line paid.
    QTest::newRow("the bank first") << false << "BAYAR|1|0|" << "H2H";
}

void TestBankLedgerServer::cashierAgainstABankPayment()
{
    QFETCH(bool, cashierFirst);
    QFETCH(QString, noted);
    QFETCH(QString, firstPaidBy);
    pauseAt(*fx->db, QStringLiteral("tbl_keuangan"),
            cashierFirst ? QStringLiteral("new.f_userlunas = 'KASIR'") : QStringLiteral("new.f_userlunas = 'H2H'"));
    const QString paid = cashier(n.l1);
    const QString pay = n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1")));
    QString answer, payment;
    if (cashierFirst)
        race(*fx->office, paid, *fx->bank, pay, &answer, &payment);
    else
        race(*fx->bank, pay, *fx->office, paid, &payment, &answer);
    QVERIFY(!payment.isEmpty());
    QCOMPARE(fx->noted(payment), noted);
    QCOMPARE(fx->q(QStringLiteral("select f_userlunas from tbl_keuangan where f_keuangan_id = ") + n.l1), firstPaidBy);
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestBankLedgerServer::passingFailureInTheBanksWay_data()
{
    QTest::addColumn<QString>("hold");        // "timeout": the office holds the student; "cashier": a cashier
                                              // pays the second instalment, then the first
    QTest::addColumn<bool>("letGo");          // the office lets go within the bank's tries (timeout), or the
                                              // cashier takes his payment back (cashier)
    QTest::addColumn<QString>("noted");       // the bank's payment as noted, and whether as passing
    QTest::addColumn<QString>("again");       // the way back: "touch", "resync", or none
    QTest::addColumn<QString>("notedAgain");  // the payment's last record after it (twice)
    QTest::addColumn<QString>("paid");        // the instalments' paid flags at the end
    const QString late = QStringLiteral(
        "BAYAR|0|2450000|PEMBAYARAN BELUM DAPAT DIBUKUKAN, DICOBA LAGI: canceling statement due to lock timeout|1");
    QTest::newRow("the office holds the student within the bank's tries: a try books it")
        << "timeout" << true << "BAYAR|1|0||0" << "" << "BAYAR|1|0|" << "11";
    QTest::newRow("the office holds the student past the bank's tries, then the ledger's touch")
        << "timeout" << false << late << "touch" << "ULANG|1|-2450000|" << "11";
    QTest::newRow("the office holds the student past the bank's tries, then a resync")
        << "timeout" << false << late << "resync" << "ULANG|1|-2450000|" << "11";
    // The cashier holds the student's keys, as every writer of his lines does: the bank waits for
    // him (no deadlock) and judges the bill as he leaves it, with nothing passing.
    QTest::newRow("a cashier holding the student's keys who then takes his payment back: the bank books it")
        << "cashier" << true << "BAYAR|1|0||0" << "touch" << "BAYAR|1|0|" << "11";
    // The cashier's payment stays: the bank judges the bill without those lines, and that answer holds.
    QTest::newRow("a cashier holding the student's keys whose payment stays")
        << "cashier" << false << "BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN|0" << "touch"
        << "BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN" << "11";
}

// A passing failure in the bank's booking (a lock waited for too long) is tried again inside the
// payment's trigger; what still fails is noted as passing and booked once by the ledger's touch
// or a resync; a cashier who holds the student's keys is waited for and causes no passing failure.
// Two connections; the office that lets go within the bank's tries watches them in the server
// (letGoWhenTriedAgain), the cashier's steps are waited for in the server's lock table.
void TestBankLedgerServer::passingFailureInTheBanksWay()
{
    QFETCH(QString, hold);
    QFETCH(bool, letGo);
    QFETCH(QString, noted);
    QFETCH(QString, again);
    QFETCH(QString, notedAgain);
    QFETCH(QString, paid);
    const QString bankPid = fx->bank->run(QStringLiteral("select pg_backend_pid()"));
    const QString pay = n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1")));
    if (hold == QLatin1String("timeout") && !letGo) {
        n.p = waitingPayment();  // every try gave up
    } else if (hold == QLatin1String("timeout")) {
        testsupport::RawConnection office2(fx->db->name(), testsupport::TestDatabase::appUser(),
                                           testsupport::TestDatabase::appPassword());
        // Each try waits 1.5 s: a stop of the office's server process of up to 2 s as the bank
        // begins to wait still leaves it a later try to let go in.
        fx->bank->run(QStringLiteral("set lock_timeout = '1500ms'"));
        office2.run(QStringLiteral("begin"));
        office2.run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(s.id));
        letGoWhenTriedAgain(office2, bankPid);
        fx->bank->send(pay);
        QString watched;
        try {
            office2.result();
        } catch (const std::exception &e) {
            watched = QString::fromUtf8(e.what());
            office2.run(QStringLiteral("rollback"));  // lets the bank go on
        }
        n.p = fx->bank->result();
        fx->bank->run(QStringLiteral("reset lock_timeout"));
        QVERIFY2(watched.isEmpty(), qPrintable(watched));
    } else {
        // The cashier's first update takes the student's keys; the bank's statement waits for
        // them until he lets go (a bank that took the lines without them would meet his second
        // update in a deadlock, which his workstation's check reports).
        testsupport::RawConnection cashierDesk(fx->db->name(), testsupport::TestDatabase::appUser(),
                                               testsupport::TestDatabase::appPassword());
        bankWaitsForTheKeys();
        cashierDesk.run(QStringLiteral("begin"));
        cashierDesk.run(cashier(n.l2));
        fx->bank->send(pay);
        fx->waitUntilWaiting(bankPid);
        cashierDesk.run(cashier(n.l1));
        cashierDesk.run(letGo ? QStringLiteral("rollback") : QStringLiteral("commit"));
        n.p = fx->bank->result();
    }
    QVERIFY(!n.p.isEmpty());
    QCOMPARE(fx->noted(n.p) + QLatin1Char('|')
                 + fx->q(QStringLiteral("select f_sementara from tbl_h2h_pembayarancek where id_record_pembayaran = %1 "
                                        "order by f_pembayarancek_id desc limit 1").arg(n.p)),
             noted);
    QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    // The way back, twice: the second books nothing more and notes nothing.
    QString records;
    for (int i = 0; i < 2 && !again.isEmpty(); ++i) {
        if (again == QLatin1String("touch"))
            fx->office->run(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                           "id_record_pembayaran = ") + n.p);
        else
            QCOMPARE(fx->resync(s), QString());
        QCOMPARE(fx->noted(n.p), notedAgain);
        const QString count = fx->q(QStringLiteral("select count(*) from tbl_h2h_pembayarancek where "
                                                   "id_record_pembayaran = ") + n.p);
        if (i == 1)
            QCOMPARE(count, records);
        records = count;
    }
    QCOMPARE(fx->noted(n.p), notedAgain);
    QCOMPARE(fx->q(QStringLiteral("select string_agg(f_statuslunas::text, '' order by f_tahap) from tbl_keuangan where "
                                  "f_keuangan_id in (%1, %2)").arg(n.l1, n.l2)),
             paid);
    broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// A split whose shares fall on lines of two bills, the later bill's line first, against a
// payment window, which takes the bills by key: the split takes them by key too, so the window
// waits for it instead of closing a cycle.
void TestBankLedgerServer::splitAgainstAPaymentWindow()
{
    // A line of the next year, in a bill of its own that the bank settled.
    const QString later = fx->q(QStringLiteral(
        "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap, "
        "f_nilaisaldo, f_tagihanaktif) values (1, %1, '2027/2028', 1, 1, 1, 2000000, 1) returning f_keuangan_id").arg(s.id));
    QCOMPARE(fx->resync(s), QString());
    const QString settled = fx->q(QStringLiteral("select max(id_record_tagihan) from tagihan where nomor_pembayaran = '%1'")
                                      .arg(s.nim));
    QVERIFY(settled.toLongLong() > n.b.toLongLong());
    QCOMPARE(fx->noted(fx->pay(settled, s.nim, QStringLiteral("2000000"), QStringLiteral("J1"))), QStringLiteral("BAYAR|1|0|"));
    // Its second share pays the second instalment, in the earlier bill.
    fx->office->run(QStringLiteral("insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, "
                                   "f_semester, f_perkuliahan) values (%1, 1, 1000000, '2027/2028', 1, 1), "
                                   "(%1, 2, 1000000, %2)").arg(later, fx->period()));
    pauseAt(*fx->db, QStringLiteral("tbl_keuangan"), QStringLiteral("new.f_keuangan_id = ") + n.l2);
    testsupport::RawConnection window(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    QString split, changed;
    race(*fx->office, QStringLiteral("select fn_prosespembayaransplit(%1)").arg(later), window,
         QStringLiteral("select fn_h2h_prosesbatasbayar(%1, '01/01/2027 08:00', '31/01/2027 16:00')").arg(fx->progdi),
         &split, &changed);
    QCOMPARE(split, QString());
    QCOMPARE(fx->q(QStringLiteral("select f_statuslunas || f_userlunas from tbl_keuangan where f_keuangan_id = ") + n.l2),
             QStringLiteral("1H2H"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// Two lines of one bill re-priced by two transactions at once (neither holding the student):
// the second waits for the bill and counts the first one's new amount.
void TestBankLedgerServer::twoLinesOfOneBillChangedAtOnce()
{
    testsupport::RawConnection other(fx->db->name(), testsupport::TestDatabase::appUser(),
                                     testsupport::TestDatabase::appPassword());
    const QString otherPid = other.run(QStringLiteral("select pg_backend_pid()"));
    fx->office->run(QStringLiteral("begin"));
    fx->office->run(QStringLiteral("update tbl_keuangan set f_nilaisaldo = 1100000 where f_keuangan_id = ") + n.l1);
    other.send(QStringLiteral("update tbl_keuangan set f_nilaisaldo = 1250000 where f_keuangan_id = ") + n.l2);
    fx->waitUntilWaiting(otherPid);
    fx->office->run(QStringLiteral("commit"));
    other.result();
    QCOMPARE(fx->billTotal(n.b), QStringLiteral("2800000"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestBankLedgerServer::moneyWritersAgainstABankPayment_data()
{
    QTest::addColumn<QStringList>("setup");  // the office's, before either ({period} the fixture's period)
    QTest::addColumn<QString>("writer");     // the office's writer of his money
    QTest::addColumn<bool>("bankFirst");     // the bank's payment of the old total holds first
    QTest::addColumn<QString>("noted");      // the bank's record afterwards
    // The bank's payment, sent while the writer's change was not committed yet, pays the bill as
    // its statement found it (a line the writer only added leaves the bill for the next one):
    // what follows is what the bank first, then the writer, give once the office resyncs.
    QTest::addColumn<bool>("asBankFirst");
    const QString krs = QStringLiteral("(select min(f_krs_id) from tbl_krs where f_mahasiswa_id = {m})");
    const QString booked = QStringLiteral("BAYAR|1|0|");
    const QString over = QStringLiteral("BAYAR|0|2450000|PEMBAYARAN MELEBIHI TAGIHAN");
    const QString under = QStringLiteral("BAYAR|0|2450000|PEMBAYARAN KURANG DARI TAGIHAN");
    const auto both = [&](const char *name, const QStringList &setup, const QString &writer, const QString &notedIfFirst,
                          const QString &notedIfBankFirst = QStringLiteral("BAYAR|1|0|"), bool asBankFirst = false) {
        QTest::newRow(qPrintable(QStringLiteral("%1, then the bank").arg(QLatin1String(name))))
            << setup << writer << false << notedIfFirst << asBankFirst;
        QTest::newRow(qPrintable(QStringLiteral("the bank, then %1").arg(QLatin1String(name))))
            << setup << writer << true << notedIfBankFirst << false;
    };
    both("a resync", {}, "select fn_resync_h2h_mahasiswa({m})", booked);
    // A new line joins the bill at the next resync, which the office runs in the same transaction.
    const QString resynced = QStringLiteral(" || fn_resync_h2h_mahasiswa({m})");
    both("a posting into the period", {},
         "select fn_postingtagihan({m}, 4, {period}, 0, 500000, 'uji', 'PC', 1::smallint)" + resynced, booked, booked, true);
    both("a default bill", {}, "select fn_prosestagihanmahasiswalama({m}, 4, {thakad}, {semester}, 500000)" + resynced,
         booked, booked, true);
    both("a KRS deletion", {}, "select fn_deletekrs(" + krs + ", 'UJI')", over);
    both("a course's charge changed", {},
         "select fn_krs_setukv({m}, " + krs + ", {period}, '600000', 'PC', 'UJI')", under);
    both("a reduction", {}, "select fn_prosesreduksimhs({m}, {thakad}, {semester}, 1, 2)", over);
    both("a split onto the second instalment",
         {"insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, f_semester, "
          "f_perkuliahan) values ({x}, 3, 500000, {period}), ({x}, 2, 1000000, {period})"},
         "select fn_prosespembayaransplit({x})", over);
    both("the KRS export", {}, "select fn_export_krs_keuangan_mhs({m}, {period})", booked);
    both("a UKT instalment posted", {},
         "select fn_postingtagihanukt({m}, {thakad}, {semester}, 4, 700000, 'UJI', 'PC')" + resynced, booked, booked, true);
    // From a student with the first two courses: his second joins.
    both("a KRS copy", {}, "select fn_copykrsmhs('{onim}', '{nim}', {period}, 'UJI', 'PC')", under);
    // His course moved to a new class B of the course: the row keeps its charge, so the bill stays.
    const QString course = "(select f_matakuliah_id from tbl_krs where f_krs_id = " + krs + ")";
    both("a class move",
         {"insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
          "f_kelas, f_kapasitas) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
          "f_perkuliahan, 'B', 0 from tbl_jadwal where f_jadwal_id = (select f_jadwal_id from tbl_krs where f_krs_id = "
          + krs + ")"},
         "select fn_pindahkelasmhs(array[" + krs + "], (select max(f_jadwal_id) from tbl_jadwal where f_matakuliah_id = "
             + course + "), " + course + ", 'UJI', 'PC')",
         booked);
    // His course deleted before either: the restore brings its charge back into the bill.
    both("a deleted course restored", {"select fn_deletekrs(" + krs + ", 'UJI')"},
         "select fn_krs_restore((select max(f_serialog_id) from tbl_krs_log where f_mahasiswa_id = {m}))", over, over, true);
}

// Every writer of a student's money against the bank's payment of his bill, each held inside
// its transaction while the other waits for the student: no deadlock, and what a person then
// sees (the answers, the bank's record, the lines, bills and export rows) is what the two give
// run one after the other in the order they committed. A writer that holds first is waited for
// by the bank until it commits (bankWaitsForTheKeys), whatever the machine's speed.
void TestBankLedgerServer::moneyWritersAgainstABankPayment()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, writer);
    QFETCH(bool, bankFirst);
    QFETCH(QString, noted);
    QFETCH(bool, asBankFirst);
    const auto run = [](testsupport::RawConnection &c, const QString &sql) {
        try {
            return c.run(sql);
        } catch (const std::exception &e) {
            return QStringLiteral("refused: ") + QString::fromUtf8(e.what());
        }
    };
    // The same student in a fixture of its own, the two run there one after the other.
    struct Side {
        Fixture *f;
        Names n;
        QString expand(QString sql) const
        {
            return n.expand(sql.replace(QLatin1String("{onim}"), f->nims.value(1))
                                .replace(QLatin1String("{period}"), f->period())
                                .replace(QLatin1String("{thakad}"), QLatin1Char('\'') + f->thakad + QLatin1Char('\''))
                                .replace(QLatin1String("{semester}"), f->semester));
        }
        void prepare(const QStringList &setup) const
        {
            for (const QString &sql : setup)
                f->office->run(expand(sql));
        }
    };
    const auto withSplitLine = [](Fixture &f, Names &n) {
        n.x = f.q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                 "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_tanggallunas, "
                                 "f_userlunas) values (1, %1, %2, 3, 1500000, 1, 'KAS-X', date '2026-11-01', 'KASIR') "
                                 "returning f_keuangan_id")
                      .arg(n.m, f.period()));
    };
    // Another student with two courses, the source of a copy.
    fx->addStudent(2);
    withSplitLine(*fx, n);
    Side raced{fx.get(), n};
    raced.prepare(setup);
    const QString pay = n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1")));
    testsupport::RawConnection &first = bankFirst ? *fx->bank : *fx->office;
    testsupport::RawConnection &second = bankFirst ? *fx->office : *fx->bank;
    bankWaitsForTheKeys();
    const QString secondPid = second.run(QStringLiteral("select pg_backend_pid()"));
    first.run(QStringLiteral("begin"));
    const QString firstAnswer = run(first, bankFirst ? pay : raced.expand(writer));
    second.send(bankFirst ? raced.expand(writer) : pay);
    fx->waitUntilWaiting(secondPid);
    first.run(QStringLiteral("commit"));
    QString secondAnswer;
    try {
        secondAnswer = second.result();
    } catch (const std::exception &e) {
        secondAnswer = QStringLiteral("refused: ") + QString::fromUtf8(e.what());
    }
    n.p = bankFirst ? firstAnswer : secondAnswer;
    const QString writerAnswer = bankFirst ? secondAnswer : firstAnswer;
    QCOMPARE(fx->noted(n.p), noted);
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));

    Fixture serial;
    const Student t = serial.addStudent(1);
    QCOMPARE(serial.resync(t), QString());
    serial.addStudent(2);
    Names m = namesOf(serial, t);
    withSplitLine(serial, m);
    Side alone{&serial, m};
    alone.prepare(setup);
    QString serialWriter;
    if (bankFirst || asBankFirst) {
        m.p = serial.bank->run(m.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
        alone.n = m;
        serialWriter = run(*serial.office, alone.expand(writer));
    } else {
        serialWriter = run(*serial.office, alone.expand(writer));
        m.p = serial.bank->run(m.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
    }
    QCOMPARE(writerAnswer, serialWriter);
    QCOMPARE(fx->noted(n.p), serial.noted(m.p));
    if (asBankFirst) {
        QCOMPARE(fx->office->run(n.expand(QStringLiteral("select fn_resync_h2h_mahasiswa({m})"))), QString());
        QCOMPARE(serial.office->run(m.expand(QStringLiteral("select fn_resync_h2h_mahasiswa({m})"))), QString());
    }
    QCOMPARE(moneyOf(*fx, n), moneyOf(serial, m));
}

void TestBankLedgerServer::splitAgainstTheBanksReversalOfItsPayment_data()
{
    QTest::addColumn<bool>("bankFirst");
    QTest::newRow("the split, then the bank's reversal") << false;
    QTest::newRow("the bank's reversal, then the split") << true;
}

// His first instalment, booked from the bank's payment of the whole bill, split into a share on
// its own key and one on a third instalment while the bank reverses that payment, the first held
// inside its transaction while the second runs: the answers, the bank's record and his money are
// what the two give one after the other in the order they committed. A split that holds first is
// waited for by the bank until it commits (bankWaitsForTheKeys), whatever the machine's speed.
void TestBankLedgerServer::splitAgainstTheBanksReversalOfItsPayment()
{
    QFETCH(bool, bankFirst);
    const QString stage = QStringLiteral(
        "insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, f_semester, f_perkuliahan) "
        "select f_keuangan_id, t, case when t = 3 then 450000 else f_nilaisaldo - 450000 end, f_thakad, f_semester, "
        "f_perkuliahan from tbl_keuangan, unnest(array[f_tahap, 3]) t where f_keuangan_id = {l1} order by t");
    const QString split = QStringLiteral("select fn_prosespembayaransplit({l1})");
    const QString reversal = QStringLiteral("update pembayaran set status_pembayaran = 0 where id_record_pembayaran = {p}");
    const auto answer = [](testsupport::RawConnection &c) {
        try {
            return c.result();
        } catch (const std::exception &e) {
            return QStringLiteral("refused: ") + QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0);
        }
    };
    const auto booked = [](Fixture &f, Names &names) {
        names.p = f.bank->run(names.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
        QCOMPARE(f.noted(names.p), QStringLiteral("BAYAR|1|0|"));
    };
    booked(*fx, n);
    fx->office->run(n.expand(stage));
    testsupport::RawConnection &first = bankFirst ? *fx->bank : *fx->office;
    testsupport::RawConnection &second = bankFirst ? *fx->office : *fx->bank;
    bankWaitsForTheKeys();
    const QString secondPid = second.run(QStringLiteral("select pg_backend_pid()"));
    first.run(QStringLiteral("begin"));
    first.send(n.expand(bankFirst ? reversal : split));
    const QString firstAnswer = answer(first);
    second.send(n.expand(bankFirst ? split : reversal));
    // The second runs until it waits on a lock the first holds, or to its end: the reversal of a
    // booked payment takes no row of his.
    for (QDeadlineTimer deadline(15000); second.busy();) {
        if (fx->q(QStringLiteral("select count(*) from pg_locks where not granted and pid = ") + secondPid) != QLatin1String("0"))
            break;
        QVERIFY2(!deadline.hasExpired(), "the second writer neither waits nor ends");
        QThread::msleep(5);
    }
    first.run(QStringLiteral("commit"));
    const QString secondAnswer = answer(second);
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));

    Fixture serial;
    const Student t = serial.addStudent(1);
    QCOMPARE(serial.resync(t), QString());
    Names m = namesOf(serial, t);
    booked(serial, m);
    serial.office->run(m.expand(stage));
    testsupport::RawConnection &one = bankFirst ? *serial.bank : *serial.office;
    testsupport::RawConnection &other = bankFirst ? *serial.office : *serial.bank;
    one.send(m.expand(bankFirst ? reversal : split));
    QCOMPARE(firstAnswer, answer(one));
    other.send(m.expand(bankFirst ? split : reversal));
    QCOMPARE(secondAnswer, answer(other));
    QCOMPARE(fx->noted(n.p), serial.noted(m.p));
    QCOMPARE(moneyOf(*fx, n), moneyOf(serial, m));
}

void TestBankLedgerServer::aWriterPassesRowsItDoesNotTake_data()
{
    QTest::addColumn<QString>("writer");  // "bank": his payment of the whole bill; "split": his paid line split
                                          // into a share of its own and one that pays the second instalment;
                                          // "reduction": a reduction of his tuition of the period
    QTest::addColumn<QString>("held");    // what another transaction holds meanwhile
    QTest::addColumn<QString>("result");  // the bank's record, or the split's answer
    const QString booked = QStringLiteral("BAYAR|1|0||0");
    QTest::newRow("the bank, another student held") << "bank"
        << "select 1 from tbl_mahasiswa where f_mahasiswa_id = {o} for update" << booked;
    QTest::newRow("the bank, another student's line held") << "bank"
        << "select 1 from tbl_keuangan where f_keuangan_id = {ol} for update" << booked;
    QTest::newRow("the bank, another student's bill held") << "bank"
        << "select 1 from tagihan where id_record_tagihan = {ob} for update" << booked;
    QTest::newRow("the split, another student's line of the share's key held") << "split"
        << "select 1 from tbl_keuangan where f_keuangan_id = {ol} for update" << "";
    QTest::newRow("the split, his line of another lecture kind held") << "split"
        << "select 1 from tbl_keuangan where f_mahasiswa_id = {m} and f_perkuliahan <> 1 for update" << "";
    QTest::newRow("the split, his line of another type held") << "split"
        << "select 1 from tbl_keuangan where f_mahasiswa_id = {m} and f_jeniskeuangan_id = 4 for update" << "";
    QTest::newRow("a reduction, his tuition line of the same semester a year later held") << "reduction"
        << "select 1 from tbl_keuangan where f_mahasiswa_id = {m} and f_jeniskeuangan_id = 1 and f_thakad = {next} "
           "for update" << "";
}

// A writer takes the rows it changes and those its checks stand on, no others: what another
// workstation holds elsewhere (another student, his lines and bill, a line of this student that
// no share falls on) does not keep it waiting. The writer gives up on a wait of 200 ms.
void TestBankLedgerServer::aWriterPassesRowsItDoesNotTake()
{
    QFETCH(QString, writer);
    QFETCH(QString, held);
    QFETCH(QString, result);
    const Student other = fx->addStudent(1);
    QCOMPARE(fx->resync(other), QString());
    n.o = other.id;
    n.ob = fx->bill(other);
    n.ol = fx->q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and f_jeniskeuangan_id = 1 "
                                "and f_tahap = 2").arg(other.id));
    // Lines of his beside the split's shares: the second instalment's key in the short lecture
    // kind, and in another type; and his tuition of the same semester a year later. None offered
    // to the bank.
    const int year = fx->thakad.left(4).toInt();
    const QString next = QStringLiteral("%1/%2").arg(year + 1).arg(year + 2);
    fx->db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                "f_perkuliahan, f_tahap, f_nilaisaldo, f_tagihanaktif) values (1, %1, '%2', %3, 2, 2, "
                                "1000000, 0), (4, %1, '%2', %3, %4, 2, 1000000, 0), (1, %1, '%5', %3, %4, 1, 1000000, 0)")
                     .arg(s.id, fx->thakad, fx->semester, fx->perkuliahan, next));
    // The office's call, given up on a wait of 200 ms: its answer, or why it failed.
    const auto officeWithin200ms = [this](const QString &sql) {
        fx->office->run(QStringLiteral("set lock_timeout = '200ms'"));
        QString answer;
        try {
            answer = fx->office->run(sql);
        } catch (const std::exception &e) {
            answer = QString::fromUtf8(e.what());
        }
        fx->office->run(QStringLiteral("reset lock_timeout"));
        return answer;
    };
    testsupport::RawConnection holder(fx->db->name());
    holder.run(QStringLiteral("begin"));
    const QString heldSql = n.expand(held).replace(QLatin1String("{next}"), QLatin1Char('\'') + next + QLatin1Char('\''));
    QVERIFY(!holder.run(heldSql).isEmpty());
    if (writer == QLatin1String("bank")) {
        fx->bank->run(QStringLiteral("set lock_timeout = '200ms'"));
        n.p = fx->bank->run(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
        fx->bank->run(QStringLiteral("reset lock_timeout"));
        QCOMPARE(fx->noted(n.p) + QLatin1Char('|')
                     + fx->q(QStringLiteral("select f_sementara from tbl_h2h_pembayarancek where id_record_pembayaran = %1 "
                                            "order by f_pembayarancek_id desc limit 1").arg(n.p)),
                 result);
    } else if (writer == QLatin1String("reduction")) {
        QCOMPARE(officeWithin200ms(QStringLiteral("select fn_prosesreduksimhs(%1, '%2', %3, 1, 2)")
                                       .arg(s.id, fx->thakad, fx->semester)),
                 result);
        // Taken off this period's open tuition.
        QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_reduksimhs where f_mahasiswa_id = ") + s.id),
                 QStringLiteral("1"));
    } else {
        const QString x = fx->q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                               "f_semester, f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, "
                                               "f_nomorkuitansi, f_tanggallunas, f_userlunas) values (1, %1, %2, 3, "
                                               "1500000, 1, 'KAS-X', date '2026-11-01', 'KASIR') returning f_keuangan_id")
                                    .arg(s.id, fx->period()));
        fx->office->run(QStringLiteral("insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, "
                                       "f_semester, f_perkuliahan) values (%1, 3, 500000, %2), (%1, 2, 1000000, %2)")
                            .arg(x, fx->period()));
        QCOMPARE(officeWithin200ms(QStringLiteral("select fn_prosespembayaransplit(%1)").arg(x)), result);
        QCOMPARE(fx->q(QStringLiteral("select f_statuslunas || f_userlunas from tbl_keuangan where f_keuangan_id = ") + n.l2),
                 QStringLiteral("1KASIR"));
    }
    holder.run(QStringLiteral("commit"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestBankLedgerServer::registrationAfterABookingWaitsOutAPassingLock_data()
{
    QTest::addColumn<int>("releasedInTry");  // the try of the registration step during which the office lets go;
                                             // 0: only after the bank's call has ended
    QTest::addColumn<QString>("noted");      // the bank's record
    QTest::addColumn<QString>("registered"); // the period's registration flag afterwards
    QTest::newRow("let go during the second try") << 2 << "BAYAR|1|0|" << "1";
    QTest::newRow("let go during the third try") << 3 << "BAYAR|1|0|" << "1";
    QTest::newRow("held past the last try") << 0
        << "BAYAR|1|0|REGISTRASI GAGAL, DICOBA LAGI: canceling statement due to lock timeout" << "0";
}

// After a booking that pays his bill the student is registered for the period. A registration
// that waits too long on a row another workstation holds is tried again; the booking stands
// either way, and what still fails is noted on the bank's record.
void TestBankLedgerServer::registrationAfterABookingWaitsOutAPassingLock()
{
    QFETCH(int, releasedInTry);
    QFETCH(QString, noted);
    QFETCH(QString, registered);
    const QString flag = unregister();
    // Each try's write of the flag starts with this statement trigger, before it waits for the
    // row: the try in which the office lets go stops there on the test's lock (without a limit
    // of its own) until the test has seen it stopped and the office has let go.
    fx->db->exec(QStringLiteral(
        "create sequence uji_registrasi_coba; "
        "create function uji_registrasi_jeda() returns trigger language plpgsql security definer "
        "set lock_timeout = 0 as $f$ begin if nextval('uji_registrasi_coba') = %1 then "
        "perform pg_advisory_lock(7979); perform pg_advisory_unlock(7979); end if; return null; end $f$; "
        "create trigger uji_registrasi_jeda before insert on tbl_mahasiswahistori for each statement "
        "execute function uji_registrasi_jeda()")
                     .arg(releasedInTry));
    testsupport::RawConnection holder(fx->db->name());
    holder.run(QStringLiteral("select pg_advisory_lock(7979)"));
    testsupport::RawConnection office2(fx->db->name(), testsupport::TestDatabase::appUser(),
                                       testsupport::TestDatabase::appPassword());
    office2.run(QStringLiteral("begin"));
    office2.run(QStringLiteral("select 1 from tbl_mahasiswahistori where f_mahasiswa_id = %1 for update").arg(s.id));
    fx->bank->run(QStringLiteral("set lock_timeout = '200ms'"));
    fx->bank->send(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
    if (releasedInTry > 0) {
        waitOnTheTestsLock(*fx->bank);
        QCOMPARE(fx->q(QStringLiteral("select last_value from uji_registrasi_coba")), QString::number(releasedInTry));
        office2.run(QStringLiteral("commit"));
        holder.run(QStringLiteral("select pg_advisory_unlock(7979)"));
        n.p = fx->bank->result();
    } else {
        n.p = fx->bank->result();
        office2.run(QStringLiteral("commit"));
        QCOMPARE(fx->q(QStringLiteral("select last_value from uji_registrasi_coba")), QStringLiteral("3"));
    }
    fx->bank->run(QStringLiteral("reset lock_timeout"));
    fx->db->exec(QStringLiteral("drop trigger uji_registrasi_jeda on tbl_mahasiswahistori"));
    checkBookedAndRegistration(noted, flag, registered);
}

void TestBankLedgerServer::waitOnTheTestsLock(testsupport::RawConnection &conn) const
{
    // The wait lasts until the test lets go, so it is seen however slowly this is asked; a
    // statement that ends first never came to it.
    const QString sql = QStringLiteral("select count(*) from pg_locks where not granted and pid = %1 and "
                                       "locktype = 'advisory' and objid = 7979").arg(conn.pid());
    while (fx->q(sql) == QLatin1String("0")) {
        if (!conn.busy())
            throw std::runtime_error("backend " + conn.pid().toStdString() + " ended without waiting on the test's lock");
        QThread::msleep(5);
    }
}

void TestBankLedgerServer::letGoWhenTriedAgain(testsupport::RawConnection &office, const QString &bankPid) const
{
    // A program stopped for a moment would miss the bank's tries, its own server session does
    // not. Seen waiting once, the bank waits again only in a later try.
    office.send(QStringLiteral(
        "do $$ declare seen timestamptz; since timestamptz; deadline timestamptz := clock_timestamp() + interval "
        "'60 s'; begin loop "
        "select max(waitstart) into since from pg_locks where pid = %1 and not granted; "
        "exit when since > seen; "
        "seen := coalesce(seen, since); "
        "if seen is not null and not exists (select 1 from pg_locks where pid = %1 and locktype = 'virtualxid') then "
        "raise exception 'backend %1 ended without waiting again'; end if; "
        "if clock_timestamp() > deadline then raise exception 'backend %1 did not wait again within 60 s'; end if; "
        "perform pg_sleep(0.001); end loop; end $$; "
        "commit").arg(bankPid));
    // Under way before the bank sends anything.
    const QString running = QStringLiteral("select count(*) from pg_stat_activity where pid = %1 and state = 'active'")
                                .arg(office.pid());
    while (fx->q(running) == QLatin1String("0")) {
        if (!office.busy())
            throw std::runtime_error("the office's watch ended before the bank began: " + office.result().toStdString());
        QThread::msleep(5);
    }
}

void TestBankLedgerServer::registrationStepTriesAgainOnlyAPassingFailure_data()
{
    QTest::addColumn<QString>("state");       // what the registration's write fails with
    QTest::addColumn<int>("times");           // in so many tries in a row
    QTest::addColumn<QString>("noted");       // the bank's record
    QTest::addColumn<QString>("registered");  // the period's registration flag afterwards
    QTest::newRow("a deadlock in the first try") << "40P01" << 1 << "BAYAR|1|0|" << "1";
    QTest::newRow("a lock timeout in the first two tries") << "55P03" << 2 << "BAYAR|1|0|" << "1";
    QTest::newRow("a deadlock in every try") << "40P01" << 3 << "BAYAR|1|0|REGISTRASI GAGAL, DICOBA LAGI: GAGAL UJI"
                                             << "0";
    QTest::newRow("a refusal is not tried again at once") << "23514" << 1
                                                          << "BAYAR|1|0|REGISTRASI GAGAL, DICOBA LAGI: GAGAL UJI" << "0";
}

// A deadlock passes like a lock timeout and is tried again at once; any other failure is noted
// at once (and left for a later judgement), even one that would pass on a second try.
void TestBankLedgerServer::registrationStepTriesAgainOnlyAPassingFailure()
{
    QFETCH(QString, state);
    QFETCH(int, times);
    QFETCH(QString, noted);
    QFETCH(QString, registered);
    const QString flag = unregister();
    // The registration's write fails the first `times` times it is tried (a sequence counts the
    // tries, since each failed try is rolled back).
    fx->db->exec(QStringLiteral(
        "create sequence uji_registrasi_coba; "
        "create function uji_registrasi_gagal() returns trigger language plpgsql security definer as $f$ "
        "begin if nextval('uji_registrasi_coba') <= %1 then raise exception 'GAGAL UJI' using errcode = '%2'; end if; "
        "return new; end $f$; "
        "create trigger uji_registrasi_gagal before insert or update on tbl_mahasiswahistori for each row "
        "when (new.f_registrasi = 1) execute function uji_registrasi_gagal()")
                     .arg(times)
                     .arg(state));
    n.p = fx->bank->run(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
    fx->db->exec(QStringLiteral("drop trigger uji_registrasi_gagal on tbl_mahasiswahistori"));
    checkBookedAndRegistration(noted, flag, registered);
}

QString TestBankLedgerServer::unregister()
{
    const QString flag = QStringLiteral("select string_agg(f_registrasi::text, ',') from tbl_mahasiswahistori where "
                                        "f_mahasiswa_id = %1 and f_thakad = '%2' and f_semester = %3 and f_perkuliahan = %4")
                             .arg(s.id, fx->thakad, fx->semester, fx->perkuliahan);
    fx->db->exec(QStringLiteral("insert into tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, "
                                "f_registrasi) values (%1, '%2', %3, %4, 0) on conflict (f_mahasiswa_id, f_thakad, "
                                "f_semester, f_perkuliahan) do update set f_registrasi = 0")
                     .arg(s.id, fx->thakad, fx->semester, fx->perkuliahan));
    if (fx->q(flag) != QStringLiteral("0"))
        throw std::runtime_error("the registration flag was not set back");
    return flag;
}

void TestBankLedgerServer::checkBookedAndRegistration(const QString &noted, const QString &flagSql,
                                                      const QString &registered)
{
    QCOMPARE(fx->noted(n.p), noted);
    QCOMPARE(fx->q(flagSql), registered);
    QCOMPARE(fx->q(QStringLiteral("select string_agg(f_statuslunas::text, '' order by f_tahap) from tbl_keuangan where "
                                  "f_keuangan_id in (%1, %2)").arg(n.l1, n.l2)),
             QStringLiteral("11"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestBankLedgerServer::onlyTheBankWritesItsTables_data()
{
    QTest::addColumn<QString>("who");  // "office" (the application role) or "bank" (its partner role)
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("refused");
    const auto office = [](const char *name, const char *sql, bool refused) {
        QTest::newRow(name) << "office" << sql << refused;
    };
    office("office inserts a payment", "insert into pembayaran (id_record_tagihan, nomor_pembayaran, "
           "total_nilai_pembayaran, status_pembayaran) values ({b}, '{nim}', 2450000, 1)", true);
    office("office inserts a payment line", "insert into detil_pembayaran (id_record_pembayaran, nominal) values ({p}, 1)", true);
    office("office deletes a payment", "delete from pembayaran where id_record_pembayaran = {p}", true);
    office("office deletes the record", "delete from tbl_h2h_pembayarancek", true);
    office("office rewrites an amount", "update pembayaran set total_nilai_pembayaran = 1 where id_record_pembayaran = {p}", true);
    office("office reverses a payment", "update pembayaran set status_pembayaran = 0 where id_record_pembayaran = {p}", true);
    office("office rewrites a bill", "update tagihan set total_nilai_tagihan = 1 where id_record_tagihan = {b}", true);
    office("office deletes a bill", "delete from tagihan where id_record_tagihan = {b}", true);
    office("office rewrites a bill line", "update detil_tagihan set nilai_tagihan = 1 where id_record_tagihan = {b}", true);
    office("office writes the record", "insert into tbl_h2h_pembayarancek (id_record_pembayaran, f_nilaibayar, "
           "f_nilaiharapan, f_dibukukan) values ({p}, 1, 1, 1)", true);
    office("office locks the payments", "begin; lock pembayaran in access exclusive mode", true);
    office("office moves the payments' counter", "select setval('pembayaran_id_record_pembayaran_seq', 1)", true);
    // What the bank paid stays the bank's: its terms may change, not its payment.
    office("office un-pays a line the bank paid", "update tbl_keuangan set f_statuslunas = 0 where f_keuangan_id = {l1}",
           true);
    office("office re-saves a line the bank paid as the cashier's",
           "update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'KW-1', f_rekeningbank_id = 2, "
           "f_userlunas = 'kasir', f_tanggallunas = date '2026-12-05', f_komputer = 'WS-KAS', "
           "f_tahunanggaran = fn_tahunanggaran_text('05/12/2026') where f_keuangan_id = {l1}", true);
    office("office saves the terms of a line the bank paid", "update tbl_keuangan set f_keterangan = 'CATATAN', "
           "f_tagihanaktif = 1 where f_keuangan_id = {l1}", false);
    // What was paid and for whom stays as the bank paid it, whatever the office's session says.
    office("office sets the split's marker and rewrites the amount of a line the bank paid",
           "select set_config('ruvolinta.split_keuangan_id', '{l1}', false); "
           "update tbl_keuangan set f_nilaisaldo = 400000 where f_keuangan_id = {l1}", true);
    // To a student with no line of that period, so that only the bank's mark can refuse it.
    office("office moves a line the bank paid to another student", "update tbl_keuangan set f_mahasiswa_id = (select "
           "min(f_mahasiswa_id) from tbl_mahasiswa m where f_mahasiswa_id <> {m} and not exists (select 1 from "
           "tbl_keuangan k where k.f_mahasiswa_id = m.f_mahasiswa_id and k.f_thakad = (select f_thakad from "
           "tbl_keuangan where f_keuangan_id = {l1}))) where f_keuangan_id = {l1}", true);
    office("office moves a line the bank paid to another type", "update tbl_keuangan set f_jeniskeuangan_id = 4 "
           "where f_keuangan_id = {l1}", true);
    office("office moves a line the bank paid to another period", "update tbl_keuangan set f_thakad = '2027/2028', "
           "f_semester = 1 where f_keuangan_id = {l1}", true);
    office("office moves a line the bank paid to another instalment", "update tbl_keuangan set f_tahap = 9 "
           "where f_keuangan_id = {l1}", true);
    office("office takes a line off the payment that paid it", "update tbl_keuangan set f_pembayaran_id = null "
           "where f_keuangan_id = {l1}", true);
    office("office puts a cashier's line under a bank payment", "insert into tbl_keuangan (f_jeniskeuangan_id, "
           "f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_userlunas, "
           "f_pembayaran_id) values (1, {m}, '2027/2028', 1, 1, 1, 5, 1, 'KASIR', {p})", true);
    // The split of a line the bank paid keeps the payment's total, each part under the payment.
    office("office splits a line the bank paid", "insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, "
           "f_nilaisaldo, f_thakad, f_semester, f_perkuliahan) select {l1}, 1, 600000, f_thakad, f_semester, "
           "f_perkuliahan from tbl_keuangan where f_keuangan_id = {l1} union all select {l1}, 5, 400000, f_thakad, "
           "f_semester, f_perkuliahan from tbl_keuangan where f_keuangan_id = {l1}; "
           "select fn_prosespembayaransplit({l1})", false);
    office("office touches a payment",
           "update pembayaran set status_pembayaran = status_pembayaran where id_record_pembayaran = {p}", false);
    office("office reads the bills", "select count(*) from tagihan t join detil_tagihan d using (id_record_tagihan) "
           "where t.nomor_pembayaran = '{nim}'", false);
    office("office reads the payments", "select count(*) from pembayaran p left join detil_pembayaran d "
           "using (id_record_pembayaran) where p.nomor_pembayaran = '{nim}'", false);
    office("office weighs a payment", "select fn_cekjumlahh2hmitra(nomor_pembayaran, to_char(waktu_transaksi, "
           "'DD/MM/YYYY'), billref, key_val_5, id_record_pembayaran) from pembayaran where id_record_pembayaran = {p}", false);
    office("office resyncs", "select fn_resync_h2h_mahasiswa({m})", false);
    office("office sets the payment window", "select fn_h2h_prosesbatasbayar((select f_progdi_id from tbl_mahasiswa "
           "where f_mahasiswa_id = {m}), '01/01/2027 08:00', '31/01/2027 16:00')", false);
    const auto bank = [](const char *name, const char *sql, bool refused) {
        QTest::newRow(name) << "bank" << sql << refused;
    };
    bank("bank inserts a payment", "insert into pembayaran (id_record_tagihan, nomor_pembayaran, total_nilai_pembayaran, "
         "status_pembayaran) values ({b}, '{nim}', 1, 0)", false);
    bank("bank inserts a payment line", "insert into detil_pembayaran (id_record_pembayaran, nominal) values ({p}, 1)", false);
    bank("bank corrects a payment", "update pembayaran set total_nilai_pembayaran = 1 where id_record_pembayaran = {p}", false);
    bank("bank reads its bills", "select count(*) from tagihan t join detil_tagihan d using (id_record_tagihan)", false);
    bank("bank deletes a payment", "delete from pembayaran where id_record_pembayaran = {p}", true);
    bank("bank settles a payment", "update pembayaran set id_record_rekonsiliasi = 7, id_record_settlement = 8, "
         "catatan = 'REKON' where id_record_pembayaran = {p}", false);
    bank("bank rewrites a journal code", "update pembayaran set kode_unik_transaksi_bank = 'X' where "
         "id_record_pembayaran = {p}", true);
    bank("bank rewrites a payment date", "update pembayaran set waktu_transaksi_bank = '20270101000000' where "
         "id_record_pembayaran = {p}", true);
    bank("bank moves a booked payment off its bill", "update pembayaran set id_record_tagihan = null where "
         "id_record_pembayaran = {p}", true);
    bank("bank rewrites a booked payment's reference", "update pembayaran set billref = '9' where "
         "id_record_pembayaran = {p}", true);
    bank("bank rewrites a payment line", "update detil_pembayaran set nominal = 2 where id_record_pembayaran = {p}", true);
    bank("bank locks the payments", "begin; lock pembayaran in access exclusive mode", true);
    bank("bank rewrites a bill", "update tagihan set total_nilai_tagihan = 1 where id_record_tagihan = {b}", true);
    bank("bank writes the ledger", "update tbl_keuangan set f_statuslunas = 1 where f_mahasiswa_id = {m}", true);
}

void TestBankLedgerServer::onlyTheBankWritesItsTables()
{
    QFETCH(QString, who);
    QFETCH(QString, sql);
    QFETCH(bool, refused);
    n.p = fx->pay(n.b, s.nim, QStringLiteral("2450000"), QStringLiteral("J1"));
    const QString before = fx->q(n.expand(kGatewayDigest));
    testsupport::RawConnection &conn = who == QLatin1String("office") ? *fx->office : *fx->bank;
    QString error;
    try {
        conn.run(n.expand(sql));
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    try {
        conn.run(QStringLiteral("rollback"));
    } catch (const std::exception &) {
    }
    QVERIFY2(error.isEmpty() != refused, qPrintable(error.isEmpty() ? QStringLiteral("ran") : error));
    if (refused)
        QCOMPARE(fx->q(n.expand(kGatewayDigest)), before);
    // What was allowed leaves the payment's lines adding up to what it paid.
    QCOMPARE(fx->q(n.expand(QStringLiteral("select sum(f_nilaisaldo) from tbl_keuangan where f_pembayaran_id = {p}"))),
             QStringLiteral("2450000"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

QString TestBankLedgerServer::waitingPayment()
{
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(s.id));
    fx->bank->run(QStringLiteral("set lock_timeout = '100ms'"));
    // Its answer comes once its tries have given up; the note says it was stopped.
    const QString payment = fx->bank->run(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
    holder.run(QStringLiteral("commit"));
    fx->bank->run(QStringLiteral("reset lock_timeout"));
    if (!fx->noted(payment).startsWith(QLatin1String("BAYAR|0|2450000|PEMBAYARAN BELUM DAPAT DIBUKUKAN, DICOBA LAGI")))
        throw std::runtime_error("the payment does not wait: " + fx->noted(payment).toStdString());
    return payment;
}

void TestBankLedgerServer::oneBookingWhenARejudgeMeetsTheBank_data()
{
    QTest::addColumn<QString>("event");    // the bank's statement on the waiting payment {p} (or {q})
    QTest::addColumn<QString>("rejudge");  // "resync" or "touch" of {p}
    QTest::addColumn<bool>("bankFirst");   // the bank's statement uncommitted while the re-judge waits, or the other way
    QTest::addColumn<QString>("notedP");   // the waiting payment's last record afterwards
    QTest::addColumn<QString>("notedQ");   // the other payment's ({q}: pending, of the same bill, made before)
    QTest::addColumn<QString>("paid");     // the period's lines (UKT 1, UKT 2, UKV) paid
    QTest::addColumn<QString>("offered");  // the bill offered to the bank afterwards
    QTest::addColumn<QString>("refused");  // what the bank's error says, or ''
    const QString booked = QStringLiteral("ULANG|1|-2450000|");
    const QString other = QStringLiteral("update pembayaran set id_record_tagihan = {b2} where id_record_pembayaran = {p}");
    const QString correct = QStringLiteral("update pembayaran set total_nilai_pembayaran = 2500000 where id_record_pembayaran = {p}");
    const QString confirm = QStringLiteral("update pembayaran set status_pembayaran = 1 where id_record_pembayaran = {q}");
    const QString reverse = QStringLiteral("update pembayaran set status_pembayaran = 0 where id_record_pembayaran = {p}");
    const QString q0 = QStringLiteral("");
    for (const QString &rejudge : {QStringLiteral("resync"), QStringLiteral("touch")}) {
        const auto row = [&](const char *name, bool bankFirst) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3").arg(QLatin1String(name), rejudge,
                                                                             bankFirst ? QStringLiteral("second")
                                                                                       : QStringLiteral("first"))));
        };
        // The bank names another bill of the student: whoever comes second sees the first's booking.
        *row("another bill named", false) << other << rejudge << false << booked << q0 << "111" << "0"
                                          << "SUDAH DIBUKUKAN, TAGIHAN DAN IDENTITASNYA TIDAK DAPAT DIUBAH";
        *row("another bill named", true) << other << rejudge << true << "TAGIHAN|1|-2450000|" << q0 << "000" << "1" << "";
        *row("amount corrected", false) << correct << rejudge << false
                                        << "KOREKSI|0|50000|KOREKSI BANK: RP 2,450,000 MENJADI RP 2,500,000; TAGIHAN SUDAH LUNAS"
                                        << q0 << "111" << "0" << "";
        *row("amount corrected", true) << correct << rejudge << true
                                       << "KOREKSI|0|50000|KOREKSI BANK: RP 2,450,000 MENJADI RP 2,500,000; PEMBAYARAN "
                                          "MELEBIHI TAGIHAN"
                                       << q0 << "000" << "1" << "";
        *row("an earlier pending payment confirmed", false) << confirm << rejudge << false << booked
                                                            << "KONFIRMASI|0|2450000|TAGIHAN SUDAH LUNAS" << "111" << "0" << "";
        *row("an earlier pending payment confirmed", true) << confirm << rejudge << true
                                                           << "ULANG|0|0|TAGIHAN SUDAH LUNAS" << "KONFIRMASI|1|0|" << "111"
                                                           << "0" << "";
        *row("reversed", false) << reverse << rejudge << false
                                << "BATAL|0|-2450000|PEMBAYARAN DIBATALKAN OLEH BANK; TAGIHAN YANG SUDAH DIBUKUKAN TETAP LUNAS"
                                << q0 << "111" << "0" << "";
        *row("reversed", true) << reverse << rejudge << true << "BATAL|0|-2450000|PEMBAYARAN DIBATALKAN OLEH BANK" << q0
                               << "000" << "1" << "";
    }
}

// A payment that waits is judged again by a resync or a touch while the bank does something to
// it (or to another payment of its bill). Whichever holds the payment's row first, the other
// waits for it and reads what it did: one booking at most, the notes right.
void TestBankLedgerServer::oneBookingWhenARejudgeMeetsTheBank()
{
    QFETCH(QString, event);
    QFETCH(QString, rejudge);
    QFETCH(bool, bankFirst);
    QFETCH(QString, notedP);
    QFETCH(QString, notedQ);
    QFETCH(QString, paid);
    QFETCH(QString, offered);
    QFETCH(QString, refused);
    // A bill of the next year of the same amount, and a pending payment of this bill made before.
    fx->db->exec(QStringLiteral("select fn_postingtagihan(%1, 1, '2027/2028', 1, 1, 1, 2450000, 'uji', 'PC', 1::smallint)")
                     .arg(s.id));
    QCOMPARE(fx->resync(s), QString());
    const QString b2 = fx->q(QStringLiteral("select id_record_tagihan from tagihan where nomor_pembayaran = '%1' and "
                                            "kode_periode = fn_kodeperiodeh2h('2027/2028', 1, 1)").arg(s.nim));
    const QString q = fx->bank->run(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J0"),
                                                        QStringLiteral("20261201101500"), 0)));
    n.p = waitingPayment();
    QCOMPARE(this->offered(n.b), QStringLiteral("0"));
    const QString sql = n.expand(event).replace(QStringLiteral("{b2}"), b2).replace(QStringLiteral("{q}"), q);
    testsupport::RawConnection office2(fx->db->name(), testsupport::TestDatabase::appUser(),
                                       testsupport::TestDatabase::appPassword());
    const QString rejudgeSql = rejudge == QLatin1String("resync")
                                   ? QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(s.id)
                                   : QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                                    "id_record_pembayaran = ") + n.p;
    testsupport::RawConnection &first = bankFirst ? *fx->bank : office2;
    testsupport::RawConnection &second = bankFirst ? office2 : *fx->bank;
    bankWaitsForTheKeys();  // a resync that holds first holds the student's keys
    const QString secondPid = second.run(QStringLiteral("select pg_backend_pid()"));
    first.run(QStringLiteral("begin"));
    first.run(bankFirst ? sql : rejudgeSql);
    second.send(bankFirst ? rejudgeSql : sql);
    fx->waitUntilWaiting(secondPid);
    first.run(QStringLiteral("commit"));
    QString error;
    try {
        second.result();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    QVERIFY2(refused.isEmpty() ? error.isEmpty() : error.contains(refused), qPrintable(error));
    QCOMPARE(fx->noted(n.p), notedP);
    QCOMPARE(fx->noted(q), notedQ);
    QCOMPARE(linesPaid(), paid);
    QCOMPARE(this->offered(n.b), offered);
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_tunggu")), QStringLiteral("0"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// From the moment a payment naming the bill is received, the bill is not offered; a second exact
// payment of it waits its turn instead of being booked. Once the cause has passed, the scheduled
// judgement books the first and notes the second: nobody at the office acts, and the bank's
// event of another student judges nothing of theirs.
void TestBankLedgerServer::aWaitingPaymentWithdrawsItsBill()
{
    const Student o = fx->addStudent(1);
    QCOMPARE(fx->resync(o), QString());
    const QString othersBill = fx->bill(o);
    const Student t = fx->addStudent(1);
    QCOMPARE(fx->resync(t), QString());
    const QString thirdBill = fx->bill(t);
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(s.id));
    fx->bank->run(QStringLiteral("set lock_timeout = '100ms'"));
    // Answered once its tries have given up on the student the holder keeps.
    n.p = fx->bank->run(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
    QCOMPARE(offered(n.b), QStringLiteral("0"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_tunggu where id_record_pembayaran = ") + n.p),
             QStringLiteral("1"));
    const QString second = fx->bank->run(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J2"))));
    QCOMPARE(fx->noted(second), QStringLiteral("BAYAR|0|2450000|PEMBAYARAN BELUM DAPAT DIBUKUKAN, DICOBA LAGI: "
                                               "TAGIHAN MENUNGGU PEMBAYARAN SEBELUMNYA"));
    QCOMPARE(offered(n.b), QStringLiteral("0"));
    QCOMPARE(linesPaid(), QStringLiteral("000"));
    // Only the bill waited on is withdrawn: another student's stays on the bank's list when his
    // bill is judged again.
    QCOMPARE(fx->resync(o), QString());
    QCOMPARE(offered(othersBill), QStringLiteral("1"));
    // And a payment of another bill books at once: only a later payment of the same bill waits.
    const QString third = fx->pay(thirdBill, t.nim, QStringLiteral("2450000"), QStringLiteral("J4"));
    QCOMPARE(fx->noted(third), QStringLiteral("BAYAR|1|0|"));
    holder.run(QStringLiteral("commit"));
    fx->bank->run(QStringLiteral("reset lock_timeout"));
    QCOMPARE(offered(n.b), QStringLiteral("0"));
    const QString waiting = fx->noted(n.p);
    fx->bank->run(Fixture::paymentSql(fx->bill(o), o.nim, QStringLiteral("1"), QStringLiteral("J3"),
                                      QStringLiteral("20261201101500"), 0));
    QCOMPARE(fx->noted(n.p), waiting);
    QCOMPARE(offered(n.b), QStringLiteral("0"));
    fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    QCOMPARE(fx->noted(n.p), QStringLiteral("ULANG|1|-2450000|"));
    QCOMPARE(fx->noted(second), QStringLiteral("ULANG|0|0|TAGIHAN SUDAH LUNAS"));
    QCOMPARE(linesPaid(), QStringLiteral("111"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_tunggu")), QStringLiteral("0"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// An unsettled bill's total follows its open lines, and it stays offered while it has any.
void TestBankLedgerServer::anUnsettledBillFollowsItsLines()
{
    const QString lines = QStringLiteral("f_mahasiswa_id = %1 and f_thakad = '%2'").arg(s.id, fx->thakad);
    const QString before = fx->billTotal(n.b);
    fx->office->run(QStringLiteral("update tbl_keuangan set f_nilaisaldo = f_nilaisaldo + 1000 where f_keuangan_id = "
                                   "(select min(f_keuangan_id) from tbl_keuangan where %1)").arg(lines));
    QCOMPARE(fx->q(QStringLiteral("select (total_nilai_tagihan - %1)::int from tagihan where id_record_tagihan = %2")
                       .arg(before, n.b)),
             QStringLiteral("1000"));
    QCOMPARE(offered(n.b), QStringLiteral("1"));
    fx->office->run(QStringLiteral("update tbl_keuangan set f_tagihanaktif = 0 where %1").arg(lines));
    QCOMPARE(fx->q(QStringLiteral("select total_nilai_tagihan::int from tagihan where id_record_tagihan = ") + n.b),
             QStringLiteral("0"));
    QCOMPARE(offered(n.b), QStringLiteral("0"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// A line the bank paid before lines carried their payment shows it only by its payer, H2H: the
// office can neither un-pay it nor move it to another student, nor to a student an applicant it
// was first billed to has not become.
void TestBankLedgerServer::aBankPaidLineOfEarlierDaysIsGuardedToo()
{
    fx->db->exec(n.expand(QStringLiteral(
        "update tbl_keuangan set f_statuslunas = 1, f_userlunas = 'H2H', f_tanggallunas = date '2026-11-02', "
        "f_nomorkuitansi = 'H2H-LAMA', f_camaru_id = (select min(f_camaru_id) from tbl_camaru where "
        "coalesce(f_npm, '') = '') where f_keuangan_id = {l1}")));
    const QStringList attempts = {
        n.expand(QStringLiteral("update tbl_keuangan set f_statuslunas = 0 where f_keuangan_id = {l1}")),
        n.expand(QStringLiteral(
            "update tbl_keuangan set f_mahasiswa_id = (select min(f_mahasiswa_id) from tbl_mahasiswa m where "
            "f_mahasiswa_id <> {m} and not exists (select 1 from tbl_keuangan k where k.f_mahasiswa_id = "
            "m.f_mahasiswa_id and k.f_thakad = (select f_thakad from tbl_keuangan where f_keuangan_id = {l1}))) "
            "where f_keuangan_id = {l1}")),
    };
    for (const QString &sql : attempts) {
        QString error;
        try {
            fx->office->run(sql);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(error.contains(QLatin1String("DIBAYAR MELALUI BANK (H2H)")), qPrintable(sql + QStringLiteral(": ") + error));
    }
    QCOMPARE(fx->q(n.expand(QStringLiteral("select f_statuslunas || ':' || f_mahasiswa_id from tbl_keuangan where "
                                           "f_keuangan_id = {l1}"))),
             QStringLiteral("1:") + s.id);
}

void TestBankLedgerServer::theBanksRowOutlivesItsOwnTimeLimits_data()
{
    QTest::addColumn<QString>("limits");  // the bank's session
    QTest::addColumn<int>("statementMs");  // a slow step: the bank's answer comes before this
    QTest::addColumn<bool>("slowStep");   // a step of the booking itself runs past the limit (no lock held)
    QTest::newRow("a statement limit, no lock limit") << "set statement_timeout = '1s'; set lock_timeout = 0" << 1000
                                                      << false;
    QTest::newRow("a lock limit within a statement limit that three tries would pass")
        << "set statement_timeout = '2500ms'; set lock_timeout = '900ms'" << 2500 << false;
    // The limit cancels the step (5 s) inside the booking, which notes it and goes on.
    QTest::newRow("a slow step inside the booking") << "set statement_timeout = '1s'; set lock_timeout = 0" << 2500 << true;
}

// The bank's own time limits never cost its row: the booking's waits and tries stay inside the
// time the statement has left, and a cancellation inside the booking is noted as passing.
void TestBankLedgerServer::theBanksRowOutlivesItsOwnTimeLimits()
{
    QFETCH(QString, limits);
    QFETCH(int, statementMs);
    QFETCH(bool, slowStep);
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    if (slowStep)
        fx->db->exec(QStringLiteral("create function uji_lambat() returns trigger language plpgsql as $$ begin "
                                    "perform pg_sleep(5); return new; end $$; create trigger uji_lambat before update on "
                                    "tbl_keuangan for each row when (new.f_userlunas = 'H2H') execute function uji_lambat()"));
    else {
        holder.run(QStringLiteral("begin"));
        holder.run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(s.id));
    }
    fx->bank->run(limits);
    QElapsedTimer took;
    took.start();
    QString error;
    try {
        n.p = fx->bank->run(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    const qint64 ms = took.elapsed();
    fx->bank->run(QStringLiteral("reset statement_timeout; reset lock_timeout"));
    if (!slowStep)
        holder.run(QStringLiteral("commit"));
    else
        fx->db->exec(QStringLiteral("drop trigger uji_lambat on tbl_keuangan"));
    // No error: the server answered inside the bank's statement limit (the workstation's clock
    // can run past it on a busy machine). A cancelled slow step must not hold the row much longer.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (slowStep)
        QVERIFY2(ms < statementMs, qPrintable(QString::number(ms)));
    QVERIFY2(fx->noted(n.p).startsWith(QLatin1String("BAYAR|0|2450000|PEMBAYARAN BELUM DAPAT DIBUKUKAN, DICOBA LAGI: ")),
             qPrintable(fx->noted(n.p)));
    QCOMPARE(linesPaid(), QStringLiteral("000"));
    // Judged again once the cause has passed.
    fx->office->run(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                   "id_record_pembayaran = ") + n.p);
    QCOMPARE(fx->noted(n.p), QStringLiteral("ULANG|1|-2450000|"));
    QCOMPARE(linesPaid(), QStringLiteral("111"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestBankLedgerServer::aFailedRegistrationIsTriedAgain_data()
{
    QTest::addColumn<QString>("state");  // what the registration's write fails with, until the cause is gone
    QTest::addColumn<QString>("again");  // "touch", "resync", or "scheduled" (the scheduled judgement)
    QTest::newRow("a refusal, then the touch") << "23514" << "touch";
    QTest::newRow("a refusal, then a resync") << "23514" << "resync";
    QTest::newRow("a refusal, then the scheduled judgement") << "23514" << "scheduled";
    QTest::newRow("a serialization failure, then the scheduled judgement") << "40001" << "scheduled";
}

// A registration that fails after the booking leaves the payment waiting for it: the bank's row
// and the booking stay, and the road of a waiting booking registers the student once the cause
// is gone.
void TestBankLedgerServer::aFailedRegistrationIsTriedAgain()
{
    QFETCH(QString, state);
    QFETCH(QString, again);
    // Another student's booked payment, whose note the retry must leave alone.
    const Student o = fx->addStudent(1);
    QCOMPARE(fx->resync(o), QString());
    const QString his = fx->pay(fx->bill(o), o.nim, QStringLiteral("2450000"), QStringLiteral("J5"));
    QCOMPARE(fx->noted(his), QStringLiteral("BAYAR|1|0|"));
    const QString flag = unregister();
    fx->db->exec(QStringLiteral(
        "create table uji_registrasi_sebab (x int); insert into uji_registrasi_sebab values (1); "
        "create function uji_registrasi_gagal() returns trigger language plpgsql security definer as $f$ "
        "begin if exists (select 1 from public.uji_registrasi_sebab) then raise exception 'GAGAL UJI' using errcode = '%1'; "
        "end if; return new; end $f$; "
        "create trigger uji_registrasi_gagal before insert or update on tbl_mahasiswahistori for each row "
        "when (new.f_registrasi = 1) execute function uji_registrasi_gagal()").arg(state));
    n.p = fx->bank->run(n.expand(bankInsert(QStringLiteral("2450000"), QStringLiteral("J1"))));
    QCOMPARE(fx->noted(n.p), QStringLiteral("BAYAR|1|0|REGISTRASI GAGAL, DICOBA LAGI: GAGAL UJI"));
    QCOMPARE(fx->q(flag), QStringLiteral("0"));
    // Still there: the same road changes nothing and notes nothing more.
    fx->office->run(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                   "id_record_pembayaran = ") + n.p);
    QCOMPARE(fx->noted(n.p), QStringLiteral("BAYAR|1|0|REGISTRASI GAGAL, DICOBA LAGI: GAGAL UJI"));
    QCOMPARE(fx->q(flag), QStringLiteral("0"));
    fx->db->exec(QStringLiteral("delete from uji_registrasi_sebab"));
    if (again == QLatin1String("touch"))
        fx->office->run(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                       "id_record_pembayaran = ") + n.p);
    else if (again == QLatin1String("resync"))
        QCOMPARE(fx->resync(s), QString());
    else
        fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    checkBookedAndRegistration(QStringLiteral("BAYAR|1|0|REGISTRASI GAGAL, DICOBA LAGI: GAGAL UJI; "
                                              "REGISTRASI BERHASIL DICOBA LAGI"),
                               flag, QStringLiteral("1"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_tunggu")), QStringLiteral("0"));
    QCOMPARE(fx->noted(his), QStringLiteral("BAYAR|1|0|"));
}

// The link from a payment to what it paid is the payment itself: two payments with one journal
// code each keep their own lines, and a payment under another student's number books nothing.
void TestBankLedgerServer::aPaymentBooksOnlyABillOfItsOwnNumber()
{
    const Student o = fx->addStudent(1);
    QCOMPARE(fx->resync(o), QString());
    const QString ob = fx->bill(o);
    const QString mine = fx->pay(n.b, s.nim, QStringLiteral("2450000"), QStringLiteral("J1"));
    const QString his = fx->pay(ob, o.nim, QStringLiteral("2450000"), QStringLiteral("J1"));
    QCOMPARE(fx->noted(mine), QStringLiteral("BAYAR|1|0|"));
    QCOMPARE(fx->noted(his), QStringLiteral("BAYAR|1|0|"));
    QCOMPARE(fx->q(QStringLiteral("select string_agg(distinct f_mahasiswa_id::text, ',') from tbl_keuangan where "
                                  "f_pembayaran_id = ") + mine), s.id);
    // A third student's bill paid under this student's number.
    const Student t = fx->addStudent(1);
    QCOMPARE(fx->resync(t), QString());
    const QString foreign = fx->pay(fx->bill(t), s.nim, QStringLiteral("2450000"), QStringLiteral("J9"));
    QCOMPARE(fx->noted(foreign), QStringLiteral("BAYAR|0|2450000|NOMOR PEMBAYARAN %1 BUKAN NOMOR TAGIHAN %2")
                                     .arg(s.nim, t.nim));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_keuangan where f_statuslunas = 1 and f_mahasiswa_id = ") + t.id),
             QStringLiteral("0"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// A trigger reads our tables whatever the writer's search path puts first: every trigger
// function runs with a path of its own that ends with the session's temporary tables, and an
// award shadowed by a temporary table of the same name pays no more than the real one has.
void TestBankLedgerServer::aTemporaryTableShadowsNoTriggersTable()
{
    QCOMPARE(fx->q(QStringLiteral(
                 "select coalesce(string_agg(p.proname, ',' order by p.proname), '') from pg_proc p "
                 "where p.pronamespace = 'public'::regnamespace and p.prorettype = 'trigger'::regtype "
                 "and not coalesce('search_path=pg_catalog, public, pg_temp' = any (p.proconfig), false)")),
             QString());
    fx->db->exec(QStringLiteral("insert into tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, f_thakad, f_semester) "
                                "values ('BNK', 'BEASISWA UJI BANK', '2026/2027', 1); "
                                "insert into tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal) "
                                "select max(f_beasiswa_id), %1, 100000 from tbl_beasiswa").arg(s.id));
    // Where an installation gave the office the right to make temporary tables back.
    fx->db->exec(QStringLiteral("grant temporary on database %1 to %2").arg(fx->db->name(), testsupport::TestDatabase::appUser()));
    fx->office->run(QStringLiteral(
        "set search_path = pg_temp, public; "
        "create temporary table tbl_beasiswamhs as select * from public.tbl_beasiswamhs; "
        "update tbl_beasiswamhs set f_saldoawal = 99000000; "
        "create temporary table tbl_keuangan as select * from public.tbl_keuangan limit 0"));
    QString error;
    try {
        fx->office->run(QStringLiteral("update public.tbl_keuangan set f_statuslunas = 1, f_beasiswamhs_id = (select "
                                       "max(f_beasiswamhs_id) from public.tbl_beasiswamhs), f_userlunas = 'KASIR' "
                                       "where f_keuangan_id = ") + n.l1);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    fx->office->run(QStringLiteral("reset search_path"));
    QVERIFY2(error.contains(QLatin1String("MELEBIHI SISA BEASISWA RP 100,000")), qPrintable(error));
    QCOMPARE(linesPaid(), QStringLiteral("000"));
}

// Two banks at SERIALIZABLE paying two students' bills at once, each reading its own bill first:
// PostgreSQL may end one of them with a serialization failure, even at COMMIT, which the README
// asks the bank to repeat. Repeated so, every payment is stored once and booked once.
void TestBankLedgerServer::serializableBanksOfTwoStudentsKeepEveryPaymentWhenRetried()
{
    testsupport::RawConnection second(fx->db->name());
    second.run(QStringLiteral("set role ruvolinta_h2h"));
    testsupport::RawConnection *banks[2] = {fx->bank.get(), &second};
    int repeated = 0;
    QStringList payments;
    for (int round = 0; round < 20; ++round) {
        Student who[2] = {fx->addStudent(), fx->addStudent()};
        QString bills[2];
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(fx->resync(who[i]), QString());
            bills[i] = fx->bill(who[i]);
        }
        bool stored[2] = {false, false};
        for (int attempt = 0; attempt < 10 && !(stored[0] && stored[1]); ++attempt) {
            // Both read, then both insert, then both commit; a refused one is repeated whole.
            bool failed[2] = {false, false};
            QString amount[2];
            QString other;  // a refusal that is no serialization failure
            auto step = [&](int i, const QString &sql) {
                if (stored[i] || failed[i])
                    return QString();
                try {
                    return banks[i]->run(sql);
                } catch (const std::exception &e) {
                    if (!QString::fromUtf8(e.what()).contains(QLatin1String("could not serialize access")))
                        other += QString::fromUtf8(e.what());
                    failed[i] = true;
                    ++repeated;
                    banks[i]->run(QStringLiteral("rollback"));
                    return QString();
                }
            };
            for (int i = 0; i < 2; ++i) {
                step(i, QStringLiteral("begin isolation level serializable"));
                amount[i] = step(i, QStringLiteral("select total_nilai_tagihan from tagihan where id_record_tagihan = ") + bills[i]);
            }
            for (int i = 0; i < 2; ++i) {
                const QString p = step(i, Fixture::paymentSql(bills[i], who[i].nim, amount[i],
                                                              QStringLiteral("S%1-%2").arg(round).arg(i)));
                if (!p.isEmpty())
                    payments << p;
            }
            for (int i = 0; i < 2; ++i) {
                if (stored[i] || failed[i])
                    continue;
                try {
                    banks[i]->run(QStringLiteral("commit"));
                    stored[i] = true;
                } catch (const std::exception &e) {
                    if (!QString::fromUtf8(e.what()).contains(QLatin1String("could not serialize access")))
                        other += QString::fromUtf8(e.what());
                    ++repeated;
                }
            }
            QVERIFY2(other.isEmpty(), qPrintable(other));
        }
        QVERIFY2(stored[0] && stored[1], qPrintable(QStringLiteral("round %1").arg(round)));
    }
    QVERIFY2(repeated > 0, "no bank met a serialization failure: nothing was repeated");
    fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    // One payment a student, booked once, paying both his instalments; nothing left waiting.
    QCOMPARE(fx->q(QStringLiteral(
                 "select count(*) || ':' || count(distinct p.nomor_pembayaran) || ':' || "
                 "sum((select count(*) from tbl_h2h_pembayarancek c where c.id_record_pembayaran = p.id_record_pembayaran "
                 "and c.f_dibukukan = 1)) || ':' || sum((select count(*) from tbl_keuangan k where k.f_pembayaran_id = "
                 "p.id_record_pembayaran)) from pembayaran p where p.nomor_pembayaran like '7990%'")),
             QStringLiteral("40:40:40:80"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from v_h2h_tunggu")), QStringLiteral("0"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestBankLedgerServer::aLateBankUpdateCannotRepointABookedPayment_data()
{
    QTest::addColumn<QString>("isolation");  // of the bank's transaction
    QTest::newRow("read committed") << "read committed";
    QTest::newRow("repeatable read") << "repeatable read";
}

// The scheduled judgement books a waiting payment after the bank's transaction began; the bank's
// update naming another bill is then refused (a serialization failure is a refusal here), and the
// payment keeps the bill whose lines it paid.
void TestBankLedgerServer::aLateBankUpdateCannotRepointABookedPayment()
{
    QFETCH(QString, isolation);
    const Student o = fx->addStudent(1);
    QCOMPARE(fx->resync(o), QString());
    const QString other = fx->bill(o);
    n.p = waitingPayment();
    fx->bank->run(QStringLiteral("begin isolation level ") + isolation);
    QCOMPARE(offered(n.b), QStringLiteral("0"));
    fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    QCOMPARE(fx->noted(n.p), QStringLiteral("ULANG|1|-2450000|"));
    QString error;
    try {
        fx->bank->run(QStringLiteral("update pembayaran set id_record_tagihan = %1 where id_record_pembayaran = %2")
                          .arg(other, n.p));
        fx->bank->run(QStringLiteral("commit"));
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        fx->bank->run(QStringLiteral("rollback"));
    }
    QVERIFY2(error.contains(QLatin1String("SUDAH DIBUKUKAN, TAGIHAN DAN IDENTITASNYA TIDAK DAPAT DIUBAH"))
                 || error.contains(QLatin1String("could not serialize access")),
             qPrintable(error));
    QCOMPARE(fx->q(QStringLiteral("select id_record_tagihan from pembayaran where id_record_pembayaran = ") + n.p), n.b);
    QCOMPARE(linesPaid(), QStringLiteral("111"));
    QCOMPARE(offered(other), QStringLiteral("1"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// A line whose long label (its type's name, its instalment and its remark) is longer than the bill
// line's column: the resync goes on, and the bank reads the label cut to the column's length.
void TestBankLedgerServer::aLabelLongerThanItsColumnIsCutAndTheResyncGoesOn()
{
    const QString name = QStringLiteral("BIAYA LABEL PANJANG ").leftJustified(100, QLatin1Char('X'));
    const QString remark = QStringLiteral("CATATAN ").leftJustified(200, QLatin1Char('Y'));
    const QString type = fx->q(QStringLiteral("insert into tbl_jeniskeuangan (f_kodejeniskeuangan, f_jeniskeuangan) "
                                              "values ('PANJANG', '%1') returning f_jeniskeuangan_id").arg(name));
    fx->db->exec(QStringLiteral("select fn_postingtagihan(%1, %2, %3, 2, 300000, 'uji', 'PC', 1::smallint)")
                     .arg(s.id, type, fx->period()));
    const QString line = fx->q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                              "f_jeniskeuangan_id = %2").arg(s.id, type));
    fx->office->run(QStringLiteral("update tbl_keuangan set f_keterangan = '%1' where f_keuangan_id = %2").arg(remark, line));
    QCOMPARE(fx->resync(s), QString());
    QCOMPARE(fx->bank->run(QStringLiteral("select label_jenis_biaya_panjang from detil_tagihan where f_keuangan_id = ") + line),
             (name + QStringLiteral(" CICILAN KE 2 - ") + remark).left(300));
    QCOMPARE(fx->billTotal(n.b), QStringLiteral("2750000"));
    const QStringList broken = fx->broken();
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

QTEST_GUILESS_MAIN(TestBankLedgerServer)

} // namespace test_bankledger_server_ns

#include "test_bankledger_server.moc"
