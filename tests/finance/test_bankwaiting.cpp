// A bank payment the server could not judge at once waits, and the database itself sees to it:
// the bank's row is always stored, the bill it names is off the bank's list for as long as it
// waits (read from the payment rows, so no write can be skipped), the office cannot change what
// the bank paid for meanwhile, and the scheduled judgement takes every waiting payment in turn,
// outside the bank's transaction. Two and three connections: the office as the application role,
// the bank as its partner role, each in autocommit as they run.

#include "tests/finance/bankledgerfixture.h"
#include "tests/support/programspin.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <thread>
#include <vector>
#include <mutex>
#include <atomic>

using bankledger::Fixture;
using bankledger::Student;

namespace test_bankwaiting_ns {

const QString kBill = QStringLiteral("2450000");  // two instalments and one course

class TestBankWaiting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }
    void aTransactionPastItsFirstCallWaitsOnNoGroupAnotherHoldsShared();
    void roadsOverDisjointStudentsOneCallAtATimeMeetNoDeadlock();
    void aClassMovedBackAndForthMeetsNoDeadlock_data();
    void aClassMovedBackAndForthMeetsNoDeadlock();
    void howManyPayersTakeTheirOwnKeys_data();
    void howManyPayersTakeTheirOwnKeys();
    void aClassMoveTakesItsStudentsKeysBeforeAnyOfTheirRows();
    void theBanksRowIsKeptAndItsBillNotOffered_data();
    void theBanksRowIsKeptAndItsBillNotOffered();
    void theOfficeCannotChangeWhatAWaitingPaymentPaidFor_data();
    void theOfficeCannotChangeWhatAWaitingPaymentPaidFor();
    void everyWaitingPaymentGetsItsTurn();
    void aCorrectionKeepsAWaitingRegistration_data();
    void aCorrectionKeepsAWaitingRegistration();
    void aNamedDatabasesJobBooksAWaitingPayment_data();
    void aNamedDatabasesJobBooksAWaitingPayment();
    void aResyncGathersAPeriodIntoOneBillOfItsStudent();
    void anEventLeftWaitingIsJudgedAsItWas_data();
    void anEventLeftWaitingIsJudgedAsItWas();
    void aWaitTriedInAZoneAheadIsJudgedAtTheNextRun_data();
    void aWaitTriedInAZoneAheadIsJudgedAtTheNextRun();
    void anOfficeChangeWaitsForTheBanksCommitThenIsRefused_data();
    void anOfficeChangeWaitsForTheBanksCommitThenIsRefused();
    void aResyncWaitsForTheBanksCommitThenBooksItsPayment();
    void aChangeAfterTheBankPaidWhileTheOfficeHeldItsKeyWaitsThenIsRefused_data();
    void aChangeAfterTheBankPaidWhileTheOfficeHeldItsKeyWaitsThenIsRefused();
    void anOfficeChangeWaitsOnlyForTheBanksThatMarkedItsPayer();
    void theBanksStatementWaitsOnNoRowTheOfficeHolds();
    void aWaitingPaymentHoldsBackNoOtherPayment();
    void aMovedPaymentMarksItsFormerPayerToo();
    void officeAndBankRoadsMeetNoDeadlock_data();
    void officeAndBankRoadsMeetNoDeadlock();
    void oneTransactionOfManyStudentsHoldsBoundedKeys();
    void aRoadOverOneStudentHoldsHisKeysAlone();
    void aRoadOverAStudentHoldsTheKeyOfEveryBillOfHisLines_data();
    void aRoadOverAStudentHoldsTheKeyOfEveryBillOfHisLines();

private:
    std::unique_ptr<Fixture> fx;
    Student s;
    QString bill, l1, l2;

    QString payBill(const QString &journal) const
    {
        return Fixture::paymentSql(bill, s.nim, kBill, journal);
    }
    // Whether the bank sees the bill offered.
    QString offered(const QString &b) const
    {
        return fx->bank->run(QStringLiteral("select is_tagihan_aktif from tagihan where id_record_tagihan = ") + b);
    }
    QString linesPaid() const
    {
        return fx->q(QStringLiteral("select string_agg(f_statuslunas::text, '' order by f_jeniskeuangan_id, f_tahap) "
                                    "from tbl_keuangan where f_mahasiswa_id = %1 and f_thakad = '%2'").arg(s.id, fx->thakad));
    }
    void scheduled() const { fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()")); }
    void checkTogether() const
    {
        const QStringList broken = fx->broken();
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    }
    // The bank pays the whole bill while the office holds the student past the bank's lock limit:
    // the payment waits, and the holder (still open) is handed back.
    QString paidWhileHeld(testsupport::RawConnection &holder, const QString &journal) const
    {
        holder.run(QStringLiteral("begin"));
        holder.run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(s.id));
        fx->bank->run(QStringLiteral("set lock_timeout = '100ms'"));
        // Answered once its tries have given up on the student the holder keeps.
        const QString p = fx->bank->run(payBill(journal));
        fx->bank->run(QStringLiteral("reset lock_timeout"));
        return p;
    }
    // The registrations of these students fail (while uji_registrasi_sebab names them), and
    // they are not registered for the period yet.
    void registrationFails(const QList<Student> &who) const
    {
        if (fx->q(QStringLiteral("select to_regclass('uji_registrasi_sebab') is null")) == QLatin1String("t"))
            fx->db->exec(QStringLiteral(
                "create table uji_registrasi_sebab (x bigint); "
                "create function uji_registrasi_gagal() returns trigger language plpgsql security definer as $f$ "
                "begin if exists (select 1 from public.uji_registrasi_sebab u where u.x = new.f_mahasiswa_id) then "
                "raise exception 'GAGAL UJI' using errcode = '23514'; end if; return new; end $f$; "
                "create trigger uji_registrasi_gagal before insert or update on tbl_mahasiswahistori for each row "
                "when (new.f_registrasi = 1) execute function uji_registrasi_gagal()"));
        for (const Student &m : who)
            fx->db->exec(QStringLiteral("insert into uji_registrasi_sebab values (%1); "
                                        "insert into tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, "
                                        "f_perkuliahan, f_registrasi) values (%1, '%2', %3, %4, 0) on conflict "
                                        "(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) do update set f_registrasi = 0")
                             .arg(m.id, fx->thakad, fx->semester, fx->perkuliahan));
    }
    // A paid line of his for the split (instalment 3, paid at the cashier, out of the bill).
    QString paidLineForTheSplit() const
    {
        fx->db->exec(QStringLiteral("select fn_postingtagihan(%1, 1, %2, 3, 1500000, 'uji', 'PC', 1::smallint)")
                         .arg(s.id, fx->period()));
        const QString x = fx->q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                               "f_jeniskeuangan_id = 1 and f_tahap = 3").arg(s.id));
        fx->office->run(Fixture::cashierSql(x, QStringLiteral("'KAS-X'")));
        return x;
    }
    QString registered(const Student &who) const
    {
        return fx->q(QStringLiteral("select coalesce(max(f_registrasi), 0) from tbl_mahasiswahistori where f_mahasiswa_id = %1 "
                                    "and f_thakad = '%2' and f_semester = %3 and f_perkuliahan = %4")
                         .arg(who.id, fx->thakad, fx->semester, fx->perkuliahan));
    }
};

void TestBankWaiting::init()
{
    fx = std::make_unique<Fixture>();
    s = fx->addStudent(1);
    QCOMPARE(fx->resync(s), QString());
    bill = fx->bill(s);
    QCOMPARE(fx->billTotal(bill), kBill);
    const QString instalment = QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                              "f_jeniskeuangan_id = 1 and f_tahap = %2");
    l1 = fx->q(instalment.arg(s.id, QStringLiteral("1")));
    l2 = fx->q(instalment.arg(s.id, QStringLiteral("2")));
}

void TestBankWaiting::theBanksRowIsKeptAndItsBillNotOffered_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("afterwards");  // the payment's last record once the scheduled judgement ran
    QTest::addColumn<QString>("paid");        // the period's lines (UKT 1, UKT 2, UKV) paid then
    QTest::addColumn<QString>("offered");     // the bill offered then
    QTest::newRow("the office holds the student past the bank's lock limit")
        << "lock" << "ULANG|1|-2450000|" << "111" << "0";
    QTest::newRow("the office holds the student past the bank's statement limit")
        << "statement" << "ULANG|1|-2450000|" << "111" << "0";
    QTest::newRow("the office re-prices the bill after the bank's repeatable-read snapshot")
        << "snapshot" << "ULANG|0|0|PEMBAYARAN KURANG DARI TAGIHAN" << "000" << "1";
    QTest::newRow("the bank reverses, at repeatable read, a payment the scheduled judgement just tried")
        << "reversal" << "BATAL|0|-2450000|PEMBAYARAN DIBATALKAN OLEH BANK" << "000" << "1";
}

// Whatever stops the judgement inside the bank's statement, the bank's row and its record stay
// and the bill leaves the bank's list at once; nothing is collected twice, and the scheduled
// judgement settles it once the cause has passed.
void TestBankWaiting::theBanksRowIsKeptAndItsBillNotOffered()
{
    QFETCH(QString, way);
    QFETCH(QString, afterwards);
    QFETCH(QString, paid);
    QFETCH(QString, offered);
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    QString p;
    if (way == QLatin1String("lock") || way == QLatin1String("statement")) {
        holder.run(QStringLiteral("begin"));
        holder.run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(s.id));
        fx->bank->run(way == QLatin1String("lock") ? QStringLiteral("set lock_timeout = '1s'")
                                                   : QStringLiteral("set statement_timeout = '2s'"));
        p = fx->bank->run(payBill(QStringLiteral("J1")));  // stored, not refused, once its tries gave up
        fx->bank->run(QStringLiteral("reset lock_timeout; reset statement_timeout"));
        // While the office still holds him: off the bank's list, waiting, its money accounted.
        QCOMPARE(this->offered(bill), QStringLiteral("0"));
        QCOMPARE(fx->q(QStringLiteral("select count(*) from v_h2h_tunggu where id_record_pembayaran = ") + p),
                 QStringLiteral("1"));
        // The ledger's touch meanwhile tries it, and notes the try and why it still waits.
        fx->office->run(QStringLiteral("set lock_timeout = '100ms'"));
        fx->office->run(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                       "id_record_pembayaran = ") + p);
        fx->office->run(QStringLiteral("reset lock_timeout"));
        QCOMPARE(fx->q(QStringLiteral("select f_kali || ':' || (f_alasan <> '') from tbl_h2h_tunggu where "
                                      "id_record_pembayaran = ") + p),
                 QStringLiteral("1:true"));
        QCOMPARE(this->offered(bill), QStringLiteral("0"));
        checkTogether();
        holder.run(QStringLiteral("commit"));
    } else if (way == QLatin1String("snapshot")) {
        fx->bank->run(QStringLiteral("begin isolation level repeatable read"));
        QCOMPARE(fx->bank->run(QStringLiteral("select total_nilai_tagihan from tagihan where id_record_tagihan = ") + bill),
                 kBill);
        fx->office->run(QStringLiteral("update tbl_keuangan set f_nilaisaldo = f_nilaisaldo + 1000 where f_keuangan_id = ") + l1);
        p = fx->bank->run(payBill(QStringLiteral("J1")));
        fx->bank->run(QStringLiteral("commit"));
        QVERIFY(!p.isEmpty());
        QCOMPARE(this->offered(bill), QStringLiteral("0"));
        checkTogether();
    } else {
        p = paidWhileHeld(holder, QStringLiteral("J1"));
        testsupport::RawConnection bank2(fx->db->name());
        bank2.run(QStringLiteral("set role ruvolinta_h2h"));
        bank2.run(QStringLiteral("begin isolation level repeatable read"));
        QCOMPARE(bank2.run(QStringLiteral("select is_tagihan_aktif from tagihan where id_record_tagihan = ") + bill),
                 QStringLiteral("0"));
        scheduled();  // tries it while the office still holds him: it goes on waiting
        QCOMPARE(fx->q(QStringLiteral("select f_kali from tbl_h2h_tunggu where id_record_pembayaran = ") + p),
                 QStringLiteral("1"));
        bank2.run(QStringLiteral("update pembayaran set status_pembayaran = 0 where id_record_pembayaran = ") + p);
        bank2.run(QStringLiteral("commit"));
        QCOMPARE(fx->q(QStringLiteral("select status_pembayaran from pembayaran where id_record_pembayaran = ") + p),
                 QStringLiteral("0"));
        holder.run(QStringLiteral("commit"));
    }
    scheduled();
    QCOMPARE(fx->noted(p), afterwards);
    QCOMPARE(linesPaid(), paid);
    QCOMPARE(this->offered(bill), offered);
    QCOMPARE(fx->q(QStringLiteral("select count(*) from v_h2h_tunggu")), QStringLiteral("0"));
    // Nothing was collected twice: one payment at most paid the lines.
    QCOMPARE(fx->q(QStringLiteral("select count(distinct f_pembayaran_id) <= 1 from tbl_keuangan where f_mahasiswa_id = ") + s.id),
             QStringLiteral("t"));
    checkTogether();
}

void TestBankWaiting::theOfficeCannotChangeWhatAWaitingPaymentPaidFor_data()
{
    QTest::addColumn<QStringList>("sql");  // as the office; the last one is refused
    QTest::newRow("paid at the cashier") << QStringList{Fixture::cashierSql(QStringLiteral("{l1}"), QStringLiteral("'KAS-1'"))};
    QTest::newRow("re-priced") << QStringList{QStringLiteral("update tbl_keuangan set f_nilaisaldo = 900000 where f_keuangan_id = {l1}")};
    QTest::newRow("given an award")
        << QStringList{QStringLiteral("update tbl_keuangan set f_beasiswamhs_id = {award} where f_keuangan_id = {l2}")};
    QTest::newRow("split from a paid line onto it")
        << QStringList{QStringLiteral("insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, "
                                      "f_semester, f_perkuliahan) select {x}, 3, 500000, f_thakad, f_semester, f_perkuliahan "
                                      "from tbl_keuangan where f_keuangan_id = {x} union all select {x}, 2, 1000000, "
                                      "f_thakad, f_semester, f_perkuliahan from tbl_keuangan where f_keuangan_id = {l2}"),
                       QStringLiteral("select fn_prosespembayaransplit({x})")};
    QTest::newRow("switched off") << QStringList{QStringLiteral("update tbl_keuangan set f_tagihanaktif = 0 where f_keuangan_id = {l2}")};
    QTest::newRow("moved to another period")
        << QStringList{QStringLiteral("update tbl_keuangan set f_thakad = '2027/2028' where f_keuangan_id = {l1}")};
}

// While a payment waits on the bill, its lines stay as the bank paid them, whoever tries: the
// refusal says so in words and names the payment, and the ledger's list shows it.
void TestBankWaiting::theOfficeCannotChangeWhatAWaitingPaymentPaidFor()
{
    QFETCH(QStringList, sql);
    const QString x = paidLineForTheSplit();
    QCOMPARE(fx->billTotal(bill), kBill);
    fx->db->exec(QStringLiteral("insert into tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, f_thakad, f_semester) values "
                                "('TGU', 'BEASISWA UJI TUNGGU', '%1', %2); insert into tbl_beasiswamhs (f_beasiswa_id, "
                                "f_mahasiswa_id, f_saldoawal) select max(f_beasiswa_id), %3, 5000000 from tbl_beasiswa")
                     .arg(fx->thakad, fx->semester, s.id));
    const QString award = fx->q(QStringLiteral("select max(f_beasiswamhs_id) from tbl_beasiswamhs where f_mahasiswa_id = ") + s.id);
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    const QString p = paidWhileHeld(holder, QStringLiteral("J1"));
    holder.run(QStringLiteral("commit"));
    const QString before = fx->q(QStringLiteral("select md5(string_agg(k::text, ',' order by f_keuangan_id)) from "
                                                "tbl_keuangan k where f_mahasiswa_id = ") + s.id);
    QString error;
    for (QString statement : sql) {
        statement.replace(QStringLiteral("{l1}"), l1).replace(QStringLiteral("{l2}"), l2).replace(QStringLiteral("{x}"), x)
            .replace(QStringLiteral("{award}"), award);
        try {
            fx->office->run(statement);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
    }
    QVERIFY2(error.contains(QStringLiteral("TAGIHAN INI MENUNGGU PEMBAYARAN BANK (H2H) ID %1 SEBESAR RP 2,450,000").arg(p)),
             qPrintable(error));
    QVERIFY2(error.contains(QLatin1String("TIDAK DAPAT DIBAYAR, DIUBAH, DIPECAH, DIBERI BEASISWA ATAU DINONAKTIFKAN")),
             qPrintable(error));
    QCOMPARE(fx->q(QStringLiteral("select md5(string_agg(k::text, ',' order by f_keuangan_id)) from tbl_keuangan k "
                                  "where f_mahasiswa_id = ") + s.id),
             before);
    // The ledger's list, as the office reads it.
    QCOMPARE(fx->office->run(QStringLiteral("select id_record_pembayaran || '|' || total_nilai_pembayaran || '|' || f_sebab "
                                            "|| '|' || (f_alasan <> '') from v_h2h_tunggu where nomor_pembayaran = '%1'")
                                 .arg(s.nim)),
             p + QStringLiteral("|2450000|BELUM DIBUKUKAN|true"));
    // Judged, the lines are the bank's, and the office's roads are its own again on the others.
    scheduled();
    QCOMPARE(fx->noted(p), QStringLiteral("ULANG|1|-2450000|"));
    QCOMPARE(linesPaid(), QStringLiteral("1111"));
    // Settled, the bill keeps the lines and the total the bank paid, whatever a resync does.
    QCOMPARE(fx->resync(s), QString());
    QCOMPARE(fx->q(QStringLiteral("select count(*) || ':' || sum(nilai_tagihan) from detil_tagihan where "
                                  "id_record_tagihan = ") + bill),
             QStringLiteral("3:2450000"));
    QCOMPARE(fx->billTotal(bill), kBill);
    checkTogether();
}

// Twenty payments that keep failing (their students' registrations) and one whose cause has
// passed: one run of the scheduled judgement books the one and tries each of the twenty once;
// the bank's statement of another student judges none of them and takes none of their locks.
void TestBankWaiting::everyWaitingPaymentGetsItsTurn()
{
    QList<Student> failing;
    QStringList failingPayments;
    for (int i = 0; i < 20; ++i) {
        failing << fx->addStudent(1);
        QCOMPARE(fx->resync(failing.last()), QString());
    }
    registrationFails(failing);
    for (int i = 0; i < 20; ++i) {
        const QString p = fx->pay(fx->bill(failing[i]), failing[i].nim, kBill, QStringLiteral("JF%1").arg(i));
        QVERIFY2(fx->noted(p).contains(QLatin1String("REGISTRASI GAGAL")), qPrintable(fx->noted(p)));
        failingPayments << p;
    }
    // The one: held past the bank's limit while the twenty already wait.
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    const QString p = paidWhileHeld(holder, QStringLiteral("J1"));
    holder.run(QStringLiteral("commit"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_tunggu")), QStringLiteral("21"));

    // The bank's statement of yet another student while the twenty's payments and students are
    // held elsewhere: stored and booked at once, none of the twenty touched.
    const Student other = fx->addStudent(1);
    QCOMPARE(fx->resync(other), QString());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select 1 from pembayaran where id_record_pembayaran = any ('{%1}'::bigint[]) for update")
                   .arg(failingPayments.join(QLatin1Char(','))));
    fx->bank->run(QStringLiteral("set lock_timeout = '100ms'"));
    const QString its = fx->pay(fx->bill(other), other.nim, kBill, QStringLiteral("JO"));
    fx->bank->run(QStringLiteral("reset lock_timeout"));
    holder.run(QStringLiteral("commit"));
    QCOMPARE(fx->noted(its), QStringLiteral("BAYAR|1|0|"));
    QCOMPARE(fx->q(QStringLiteral("select sum(f_kali) from tbl_h2h_tunggu")), QStringLiteral("0"));

    scheduled();
    QCOMPARE(fx->noted(p), QStringLiteral("ULANG|1|-2450000|"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) || ':' || min(f_kali) || ':' || max(f_kali) || ':' || "
                                  "bool_and(f_alasan like '%GAGAL UJI%') from tbl_h2h_tunggu")),
             QStringLiteral("20:1:1:true"));
    // The next run starts with the least recently tried: each of them, once more.
    scheduled();
    QCOMPARE(fx->q(QStringLiteral("select min(f_kali) || ':' || max(f_kali) from tbl_h2h_tunggu")), QStringLiteral("2:2"));
    checkTogether();
}

void TestBankWaiting::aCorrectionKeepsAWaitingRegistration_data()
{
    QTest::addColumn<QString>("event");  // the bank's statement on the booked payment {p}
    QTest::addColumn<QString>("noted");
    QTest::newRow("corrected by the bank")
        << "update pembayaran set total_nilai_pembayaran = 2500000 where id_record_pembayaran = {p}"
        << "KOREKSI|0|50000|KOREKSI BANK: RP 2,450,000 MENJADI RP 2,500,000; TAGIHAN SUDAH LUNAS; "
           "REGISTRASI MAHASISWA TETAP DICOBA LAGI";
    QTest::newRow("reversed by the bank")
        << "update pembayaran set status_pembayaran = 0 where id_record_pembayaran = {p}"
        << "BATAL|0|-2450000|PEMBAYARAN DIBATALKAN OLEH BANK; TAGIHAN YANG SUDAH DIBUKUKAN TETAP LUNAS; "
           "REGISTRASI MAHASISWA TETAP DICOBA LAGI";
}

// A booked payment whose registration waits keeps waiting for it through the bank's correction
// or reversal (neither ends the booking), and the student is registered once the cause passes.
void TestBankWaiting::aCorrectionKeepsAWaitingRegistration()
{
    QFETCH(QString, event);
    QFETCH(QString, noted);
    registrationFails({s});
    const QString p = fx->pay(bill, s.nim, kBill, QStringLiteral("J1"));
    QCOMPARE(fx->noted(p), QStringLiteral("BAYAR|1|0|REGISTRASI GAGAL, DICOBA LAGI: GAGAL UJI"));
    fx->bank->run(QString(event).replace(QStringLiteral("{p}"), p));
    QCOMPARE(fx->noted(p), noted);
    QCOMPARE(fx->q(QStringLiteral("select f_sebab from tbl_h2h_tunggu where id_record_pembayaran = ") + p),
             QStringLiteral("REGISTRASI"));
    QCOMPARE(registered(s), QStringLiteral("0"));
    fx->db->exec(QStringLiteral("delete from uji_registrasi_sebab"));
    scheduled();
    QCOMPARE(registered(s), QStringLiteral("1"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_tunggu")), QStringLiteral("0"));
    checkTogether();
}

// The server's scheduler runs the judgement in this database by itself once it is named, as an
// administrator names a database of ours (a copy of the template has no job of its own), and as
// the scheduler's role, no superuser: within a minute or so a payment whose cause has passed is
// booked with nobody's event.
void TestBankWaiting::aNamedDatabasesJobBooksAWaitingPayment_data()
{
    QTest::addColumn<QStringList>("defaults");  // of the job's role, as it could give them itself
    QTest::newRow("as built") << QStringList();
    QTest::newRow("limits, read-only and search path of its role")
        << QStringList{QStringLiteral("statement_timeout = 1"), QStringLiteral("lock_timeout = 1"),
                       QStringLiteral("default_transaction_read_only = on"), QStringLiteral("search_path = public")};
}

void TestBankWaiting::aNamedDatabasesJobBooksAWaitingPayment()
{
    QFETCH(QStringList, defaults);
    if (fx->q(QStringLiteral("select current_setting('shared_preload_libraries')")).indexOf(QLatin1String("pg_cron")) < 0)
        QFAIL("the test server runs without pg_cron (scripts/common.sh, SCHEDULER_SERVER_OPTIONS): restart it");
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    const QString p = paidWhileHeld(holder, QStringLiteral("J1"));
    holder.run(QStringLiteral("commit"));
    QCOMPARE(offered(bill), QStringLiteral("0"));
    testsupport::RawConnection cron(QStringLiteral("postgres"));
    const QString job = QStringLiteral("ruvolinta-h2h:") + fx->q(QStringLiteral("select oid from pg_database where datname = current_database()"));
    QCOMPARE(cron.run(QStringLiteral("select count(*) from cron.job where jobname = '%1'").arg(job)), QStringLiteral("0"));
    QCOMPARE(cron.run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(fx->db->name())), QStringLiteral("1"));
    QCOMPARE(cron.run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(fx->db->name())), QStringLiteral("0"));
    struct Unschedule {
        testsupport::RawConnection &c;
        QString job;
        ~Unschedule()
        {
            try {
                c.run(QStringLiteral("select cron.unschedule(jobid) from cron.job where jobname = '%1'").arg(job));
            } catch (...) {
            }
        }
    } unschedule{cron, job};
    QCOMPARE(cron.run(QStringLiteral("select schedule || ' ' || (command = ruv_jadwal.ruvolinta_jadwal_perintah_h2h(%2)) || ' ' "
                                     "|| database || ' ' || username from cron.job where jobname = '%1'")
                          .arg(job, job.section(QLatin1Char(':'), 1))),
             QStringLiteral("* * * * * true %1 ruvolinta_jadwal").arg(fx->db->name()));
    struct Restore {
        testsupport::RawConnection &c;
        ~Restore()
        {
            try {
                c.run(QStringLiteral("alter role ruvolinta_jadwal reset all"));
                c.run(QStringLiteral("alter role ruvolinta_jadwal set search_path = pg_catalog, pg_temp"));
            } catch (...) {
            }
        }
    } restore{cron};
    for (const QString &d : defaults) {
        cron.run(QStringLiteral("set role ruvolinta_jadwal"));
        cron.run(QStringLiteral("alter role ruvolinta_jadwal set ") + d);
        cron.run(QStringLiteral("reset role"));
    }
    QDeadlineTimer deadline(150000);
    while (fx->noted(p) != QLatin1String("ULANG|1|-2450000|") && !deadline.hasExpired())
        QThread::msleep(500);
    QCOMPARE(fx->noted(p), QStringLiteral("ULANG|1|-2450000|"));
    // The run commits each payment's judgement before it ends: it is seen ending too.
    const QString firstRun = QStringLiteral("select status || ' ' || d.username from cron.job_run_details d "
                                            "join cron.job j using (jobid) where j.jobname = '%1' order by d.runid limit 1").arg(job);
    while (cron.run(firstRun).startsWith(QLatin1String("running")) && !deadline.hasExpired())
        QThread::msleep(200);
    QCOMPARE(cron.run(firstRun), QStringLiteral("succeeded ruvolinta_jadwal"));
    checkTogether();
}

namespace {
// Deadlocks the server counted in this database, once the sessions that ended have reported theirs.
QString deadlocks(const Fixture &fx)
{
    QThread::msleep(1500);
    return fx.q(QStringLiteral("select deadlocks from pg_stat_database where datname = current_database()"));
}

// A road of calls run again and again on a connection of its own, as the bank's role or the office's.
struct Road {
    bool bank = false;
    std::function<int(testsupport::RawConnection &, int round)> round;  // answers the calls it made
};
struct SideBySide {
    QString errors;  // every error a road met, one a line
    int calls = 0;
};

// The roads side by side for `seconds`, each stopping after the round in work; a road that meets
// an error stops there.
SideBySide sideBySide(const Fixture &fx, int seconds, const std::vector<Road> &roads)
{
    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    QStringList errors;
    std::mutex lock;
    std::vector<std::thread> threads;
    for (const Road &road : roads) {
        threads.emplace_back([&, road] {
            try {
                testsupport::RawConnection c(fx.db->name(), road.bank ? testsupport::TestDatabase::user()
                                                                      : testsupport::TestDatabase::appUser(),
                                             road.bank ? QString() : testsupport::TestDatabase::appPassword());
                if (road.bank)
                    c.run(QStringLiteral("set role ruvolinta_h2h"));
                c.run(QStringLiteral("set lock_timeout = '20s'"));
                for (int round = 0; !stop; ++round)
                    calls += road.round(c, round);
            } catch (const std::exception &e) {
                const std::lock_guard<std::mutex> g(lock);
                errors << QString::fromUtf8(e.what());
            }
        });
    }
    QThread::sleep(seconds);
    stop = true;
    for (std::thread &t : threads)
        t.join();
    return {errors.join(QLatin1Char('\n')), calls};
}
} // namespace

// A transaction that reaches its payers one call at a time (resyncing 64 students one by one)
// takes a 65th of the group of an early student whose resync, on another connection, holds that
// group shared and waits for the early student's key: it takes that payer's own key and goes on,
// asking nothing the waiting one holds. Neither side meets a deadlock.
void TestBankWaiting::aTransactionPastItsFirstCallWaitsOnNoGroupAnotherHoldsShared()
{
    // An early student and a later one of the same group, and 63 others of other groups.
    const QString pair = fx->q(QStringLiteral(
        "select a.f_mahasiswa_id || ' ' || b.f_mahasiswa_id from tbl_mahasiswa a join tbl_mahasiswa b "
        "on fn_kuncibayar_kelompok(a.f_npm) = fn_kuncibayar_kelompok(b.f_npm) and a.f_mahasiswa_id < b.f_mahasiswa_id "
        "order by 1 limit 1"));
    const QString early = pair.section(QLatin1Char(' '), 0, 0), later = pair.section(QLatin1Char(' '), 1, 1);
    QVERIFY(!later.isEmpty());
    const QString others = fx->q(QStringLiteral(
        "select string_agg(f_mahasiswa_id::text, ',') from (select f_mahasiswa_id from tbl_mahasiswa m "
        "where fn_kuncibayar_kelompok(m.f_npm) <> (select fn_kuncibayar_kelompok(f_npm) from tbl_mahasiswa "
        "where f_mahasiswa_id = %1) order by 1 limit 63) s").arg(early));
    const QString before = deadlocks(*fx);
    QStringList errors;
    {
        testsupport::RawConnection road(fx->db->name(), testsupport::TestDatabase::appUser(),
                                        testsupport::TestDatabase::appPassword());
        testsupport::RawConnection single(fx->db->name(), testsupport::TestDatabase::appUser(),
                                          testsupport::TestDatabase::appPassword());
        road.run(QStringLiteral("begin"));
        road.run(QStringLiteral("select count(fn_resync_h2h_mahasiswa(s)) from unnest(array[%1, %2]::bigint[]) s")
                     .arg(early, others));
        single.run(QStringLiteral("begin"));
        single.send(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(early));
        fx->waitUntilWaiting(single.pid());
        for (const std::function<void()> &step :
             {std::function<void()>([&] { road.run(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(later)); }),
              std::function<void()>([&] { road.run(QStringLiteral("commit")); }),
              std::function<void()>([&] { single.result(); }),
              std::function<void()>([&] { single.run(QStringLiteral("commit")); })}) {
            try {
                step();
            } catch (const std::exception &e) {
                errors << QString::fromUtf8(e.what());
            }
        }
    }
    QCOMPARE(errors.join(QLatin1Char('\n')), QString());
    QCOMPARE(deadlocks(*fx), before);
}

// Two roads each resyncing its own 80 students in one transaction, one call a student, and a third
// resyncing single students of both sets, for half a minute: every call completes, none meets a
// deadlock.
void TestBankWaiting::roadsOverDisjointStudentsOneCallAtATimeMeetNoDeadlock()
{
    const QStringList students = fx->q(QStringLiteral("select string_agg(f_mahasiswa_id::text, ',' order by f_mahasiswa_id) "
                                                      "from (select f_mahasiswa_id from tbl_mahasiswa order by 1 limit 160) s"))
                                     .split(QLatin1Char(','));
    QCOMPARE(students.size(), 160);
    // Each road in an order of its own, so the roads never walk their groups alike.
    const auto resyncs = [](const QStringList &own, bool oneTransaction) {
        return Road{false, [own, oneTransaction](testsupport::RawConnection &c, int round) {
                        if (oneTransaction)
                            c.run(QStringLiteral("begin"));
                        for (int i = 0; i < own.size(); ++i)
                            c.run(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(own.at((i * 7 + round) % own.size())));
                        if (oneTransaction)
                            c.run(QStringLiteral("commit"));
                        return int(own.size());
                    }};
    };
    const QString before = deadlocks(*fx);
    const SideBySide run = sideBySide(*fx, 30, {resyncs(students.mid(0, 80), true), resyncs(students.mid(80, 80), true),
                                                resyncs(students, false)});
    qInfo("%d calls", run.calls);
    QCOMPARE(run.errors, QString());
    QVERIFY(run.calls > 160);
    QCOMPARE(deadlocks(*fx), before);
}

// A class of 20 students moved to its parallel class and back, again and again, beside the resync
// of those students one at a time, or beside the bank paying their bills: every call completes and
// none meets a deadlock (the move takes every student's keys before any of their rows).
void TestBankWaiting::aClassMovedBackAndForthMeetsNoDeadlock_data()
{
    QTest::addColumn<bool>("bank");
    QTest::newRow("beside the resync of its students") << false;
    QTest::newRow("beside the bank paying their bills") << true;
}

void TestBankWaiting::aClassMovedBackAndForthMeetsNoDeadlock()
{
    QFETCH(bool, bank);
    const QString other = fx->q(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, "
                                               "f_thakad, f_semester, f_perkuliahan, f_kelas, f_kapasitas) select "
                                               "f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
                                               "f_perkuliahan, 'B', 0 from tbl_jadwal where f_jadwal_id = %1 "
                                               "returning f_jadwal_id").arg(fx->classes[0]));
    const QString course = fx->q(QStringLiteral("select f_matakuliah_id from tbl_jadwal where f_jadwal_id = ") + fx->classes[0]);
    QList<Student> students{s};
    while (students.size() < 20)
        students << fx->addStudent(1);
    QStringList bills;
    for (const Student &who : std::as_const(students)) {
        QCOMPARE(fx->resync(who), QString());
        bills << fx->bill(who);
    }
    const QString krs = fx->q(QStringLiteral("select string_agg(f_krs_id::text, ',') from tbl_krs where f_jadwal_id = ")
                              + fx->classes[0]);
    QCOMPARE(krs.count(QLatin1Char(',')), 19);
    const QString classA = fx->classes[0];
    const Road move{false, [krs, classA, other, course](testsupport::RawConnection &c, int round) {
                        const QString answer = c.run(QStringLiteral("select fn_pindahkelasmhs(array[%1]::bigint[], %2, %3, "
                                                                    "'uji', 'ws')")
                                                         .arg(krs, round % 2 == 0 ? other : classA, course));
                        if (!answer.isEmpty())
                            throw std::runtime_error("the move was refused: " + answer.toStdString());
                        return 1;
                    }};
    Road beside;
    if (bank) {
        beside = Road{true, [students, bills](testsupport::RawConnection &c, int round) {
                          for (int i = 0; i < students.size(); ++i)
                              c.run(Fixture::paymentSql(bills.at(i), students.at(i).nim, kBill,
                                                        QStringLiteral("GESER-%1-%2").arg(round).arg(i)));
                          return int(students.size());
                      }};
    } else {
        beside = Road{false, [students](testsupport::RawConnection &c, int round) {
                          for (int i = 0; i < students.size(); ++i)
                              c.run(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)")
                                        .arg(students.at((i + round) % students.size()).id));
                          return int(students.size());
                      }};
    }
    const QString before = deadlocks(*fx);
    const SideBySide run = sideBySide(*fx, 20, {move, beside});
    qInfo("%d calls", run.calls);
    QCOMPARE(run.errors, QString());
    QVERIFY(run.calls > 20);
    QCOMPARE(deadlocks(*fx), before);
}

// A first call naming up to 64 payers takes their own keys, more take their groups; payers reached
// in later calls take their own up to 256 in all, then their groups.
void TestBankWaiting::howManyPayersTakeTheirOwnKeys_data()
{
    QTest::addColumn<int>("first");  // payers of the first call
    QTest::addColumn<int>("then");   // payers of the second, none of the first's
    QTest::addColumn<int>("own");    // payer keys held afterwards
    QTest::addColumn<bool>("groups"); // whether groups were taken exclusive
    QTest::newRow("64 in the first call") << 64 << 0 << 64 << false;
    QTest::newRow("65 in the first call") << 65 << 0 << 0 << true;
    QTest::newRow("256 reached in two calls") << 1 << 255 << 256 << false;
    QTest::newRow("257 reached in two calls") << 1 << 256 << 1 << true;
}

void TestBankWaiting::howManyPayersTakeTheirOwnKeys()
{
    QFETCH(int, first);
    QFETCH(int, then);
    QFETCH(int, own);
    QFETCH(bool, groups);
    const QString call = QStringLiteral("select fn_kuncibayar(array(select 'UJI-KUNCI-' || i from generate_series(%1, %2) i))");
    fx->office->run(QStringLiteral("begin"));
    fx->office->run(call.arg(1).arg(first));
    if (then > 0)
        fx->office->run(call.arg(first + 1).arg(first + then));
    const QString held = fx->office->run(QStringLiteral(
        "select count(*) filter (where classid = 7102) || ' ' || (count(*) filter (where classid = 7101 and mode = "
        "'ExclusiveLock') > 0) from pg_locks where pid = pg_backend_pid() and locktype = 'advisory'"));
    fx->office->run(QStringLiteral("rollback"));
    QCOMPARE(held, QStringLiteral("%1 %2").arg(own).arg(groups ? QStringLiteral("true") : QStringLiteral("false")));
}

// A class move waits for the payer keys of every chosen student before it holds any of their
// rows: while an office road holds the last student's keys, the move holds none of the students.
void TestBankWaiting::aClassMoveTakesItsStudentsKeysBeforeAnyOfTheirRows()
{
    const QString row = fx->q(QStringLiteral(
        "select j.f_jadwal_id || ' ' || t.f_jadwal_id || ' ' || j.f_matakuliah_id from tbl_jadwal j join tbl_jadwal t "
        "on t.f_matakuliah_id = j.f_matakuliah_id and t.f_jadwal_id <> j.f_jadwal_id and t.f_thakad = j.f_thakad "
        "and t.f_semester = j.f_semester and t.f_perkuliahan = j.f_perkuliahan "
        "where (select count(*) from tbl_krs k where k.f_jadwal_id = j.f_jadwal_id) >= 2 order by 1 limit 1"));
    QVERIFY(!row.isEmpty());
    const QString from = row.section(QLatin1Char(' '), 0, 0), to = row.section(QLatin1Char(' '), 1, 1),
                  course = row.section(QLatin1Char(' '), 2, 2);
    const QString krs = fx->q(QStringLiteral("select string_agg(f_krs_id::text, ',' order by f_mahasiswa_id) from tbl_krs "
                                             "where f_jadwal_id = %1").arg(from));
    const QString last = fx->q(QStringLiteral("select max(f_mahasiswa_id) from tbl_krs where f_jadwal_id = %1").arg(from));
    const QString first = fx->q(QStringLiteral("select min(f_mahasiswa_id) from tbl_krs where f_jadwal_id = %1").arg(from));
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    testsupport::RawConnection move(fx->db->name(), testsupport::TestDatabase::appUser(),
                                    testsupport::TestDatabase::appPassword());
    testsupport::RawConnection probe(fx->db->name(), testsupport::TestDatabase::appUser(),
                                     testsupport::TestDatabase::appPassword());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(last));
    move.send(QStringLiteral("select fn_pindahkelasmhs(array[%1]::bigint[], %2, %3, 'uji', 'ws')").arg(krs, to, course));
    fx->waitUntilWaiting(move.pid());
    probe.run(QStringLiteral("set lock_timeout = '200ms'"));
    QString held;
    try {
        probe.run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(first));
    } catch (const std::exception &e) {
        held = QString::fromUtf8(e.what());
    }
    holder.run(QStringLiteral("commit"));
    move.result();
    QVERIFY2(held.isEmpty(), qPrintable(held));
}

QTEST_GUILESS_MAIN(TestBankWaiting)

// Two unsettled bills of one period (an older round's): the resync keeps the period's lines in
// the newest alone, and touches no other student's bill.
void TestBankWaiting::aResyncGathersAPeriodIntoOneBillOfItsStudent()
{
    const Student o = fx->addStudent(1);
    QCOMPARE(fx->resync(o), QString());
    const QString his = fx->bill(o);
    const QString second = fx->q(QStringLiteral(
        "insert into tbl_h2h_tagihan (nomor_pembayaran, f_mahasiswa_id, kode_periode, total_nilai_tagihan) select "
        "nomor_pembayaran, f_mahasiswa_id, kode_periode, 0 from tbl_h2h_tagihan where id_record_tagihan = %1 returning "
        "id_record_tagihan").arg(bill));
    QCOMPARE(fx->resync(s), QString());
    const QString lines = QStringLiteral("select count(*) || ':' || coalesce(sum(nilai_tagihan), 0) from detil_tagihan "
                                         "where id_record_tagihan = ");
    QCOMPARE(fx->q(lines + second), QStringLiteral("3:2450000"));
    QCOMPARE(fx->q(lines + bill), QStringLiteral("0:0"));
    QCOMPARE(fx->q(lines + his), QStringLiteral("3:2450000"));
    checkTogether();
}

void TestBankWaiting::anEventLeftWaitingIsJudgedAsItWas_data()
{
    QTest::addColumn<bool>("touch");  // the ledger's touch of its payment, or the scheduled judgement
    QTest::newRow("the ledger's touch") << true;
    QTest::newRow("the scheduled judgement") << false;
}

// An event whose judgement the bank's statement could not finish (only the event is left, never
// tried) is judged as the event it was: by the ledger's touch of its payment, or in its turn.
void TestBankWaiting::anEventLeftWaitingIsJudgedAsItWas()
{
    QFETCH(bool, touch);
    const QString p = fx->q(QStringLiteral("set session_replication_role = replica; ") + payBill(QStringLiteral("J1")));
    fx->db->exec(QStringLiteral("insert into tbl_h2h_masuk (id_record_pembayaran, f_peristiwa, f_lama, f_baru) values "
                                "(%1, 'BAYAR', 0, 2450000)").arg(p));
    QCOMPARE(offered(bill), QStringLiteral("0"));
    checkTogether();
    if (touch)
        fx->office->run(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                       "id_record_pembayaran = ") + p);
    else
        scheduled();
    QCOMPARE(fx->noted(p), QStringLiteral("BAYAR|1|0|"));
    QCOMPARE(linesPaid(), QStringLiteral("111"));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from v_h2h_tunggu")), QStringLiteral("0"));
    checkTogether();
}

void TestBankWaiting::aWaitTriedInAZoneAheadIsJudgedAtTheNextRun_data()
{
    QTest::addColumn<bool>("touch");  // tried by the ledger's touch, or by the bank's own update of its note
    QTest::newRow("the ledger's touch") << true;
    QTest::newRow("the bank's update of its payment's note") << false;
}

// The times of a wait are instants: a payment that waits, tried from a session whose time zone is
// ahead of the server's (an Indonesian bank's, say), is judged by the next scheduled run once its
// cause has passed, and "since" is the moment it began to wait.
void TestBankWaiting::aWaitTriedInAZoneAheadIsJudgedAtTheNextRun()
{
    QFETCH(bool, touch);
    const int server = fx->q(QStringLiteral("select extract(timezone_hour from now())::int")).toInt();
    const QString ahead = QStringLiteral("set time zone %1").arg(server + 7 <= 14 ? server + 7 : server + 2);
    fx->bank->run(ahead);
    fx->office->run(ahead);
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    const QString p = paidWhileHeld(holder, QStringLiteral("J1"));
    testsupport::RawConnection &trier = touch ? *fx->office : *fx->bank;
    trier.run(QStringLiteral("set lock_timeout = '100ms'"));
    trier.run(touch ? QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                     "id_record_pembayaran = ") + p
                    : QStringLiteral("update pembayaran set catatan = 'DICEK' where id_record_pembayaran = ") + p);
    trier.run(QStringLiteral("reset lock_timeout"));
    QCOMPARE(fx->q(QStringLiteral("select f_kali from tbl_h2h_tunggu where id_record_pembayaran = ") + p),
             QStringLiteral("1"));
    QCOMPARE(fx->q(QStringLiteral("select abs(extract(epoch from now() - f_sejak)) < 600 and f_dicoba <= now() "
                                  "from tbl_h2h_tunggu where id_record_pembayaran = ") + p),
             QStringLiteral("t"));
    holder.run(QStringLiteral("commit"));
    scheduled();
    QCOMPARE(fx->noted(p), QStringLiteral("ULANG|1|-2450000|"));
    QCOMPARE(linesPaid(), QStringLiteral("111"));
    checkTogether();
}

void TestBankWaiting::anOfficeChangeWaitsForTheBanksCommitThenIsRefused_data()
{
    QTest::addColumn<QStringList>("before");  // as the office, before the change; they wait for nothing
    QTest::addColumn<QString>("change");      // as the office, while the bank's transaction is open: it waits
    QTest::addColumn<QStringList>("after");   // as the office, once the bank committed: refused too
    QTest::newRow("both instalments paid at the cashier")
        << QStringList() << Fixture::cashierSql(QStringLiteral("{l1}"), QStringLiteral("'KAS-1'"))
        << QStringList{Fixture::cashierSql(QStringLiteral("{l2}"), QStringLiteral("'KAS-2'"))};
    QTest::newRow("switched off") << QStringList()
                                  << QStringLiteral("update tbl_keuangan set f_tagihanaktif = 0 where f_keuangan_id = {l2}")
                                  << QStringList();
    QTest::newRow("split from a paid line onto it")
        << QStringList{QStringLiteral("insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, "
                                      "f_semester, f_perkuliahan) select {x}, 3, 500000, f_thakad, f_semester, f_perkuliahan "
                                      "from tbl_keuangan where f_keuangan_id = {x} union all select {x}, 2, 1000000, "
                                      "f_thakad, f_semester, f_perkuliahan from tbl_keuangan where f_keuangan_id = {l2}")}
        << QStringLiteral("select fn_prosespembayaransplit({x})") << QStringList();
}

// One payer per bill, also before the bank commits: the bank's transaction stays open after its
// payment was noted waiting; an office change of the bill's lines meanwhile waits for the bank,
// then is refused in words, and the bank's payment alone pays the lines.
void TestBankWaiting::anOfficeChangeWaitsForTheBanksCommitThenIsRefused()
{
    QFETCH(QStringList, before);
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    const QString x = paidLineForTheSplit();
    auto expand = [&](QString sql) {
        return sql.replace(QStringLiteral("{l1}"), l1).replace(QStringLiteral("{l2}"), l2).replace(QStringLiteral("{x}"), x);
    };
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    fx->bank->run(QStringLiteral("begin"));
    const QString p = paidWhileHeld(holder, QStringLiteral("J1"));
    holder.run(QStringLiteral("commit"));
    for (const QString &sql : before)
        fx->office->run(expand(sql));
    const QString officePid = fx->office->pid();
    fx->office->send(expand(change));
    fx->waitUntilWaiting(officePid);
    QVERIFY(fx->office->busy());
    fx->bank->run(QStringLiteral("commit"));
    QStringList errors;
    auto refused = [&](const std::function<void()> &run) {
        try {
            run();
            errors << QStringLiteral("accepted");
        } catch (const std::exception &e) {
            errors << QString::fromUtf8(e.what());
        }
    };
    refused([&] { fx->office->result(); });
    for (const QString &sql : after)
        refused([&] { fx->office->run(expand(sql)); });
    for (const QString &error : errors)
        QVERIFY2(error.contains(QStringLiteral("TAGIHAN INI MENUNGGU PEMBAYARAN BANK (H2H) ID %1 SEBESAR RP 2,450,000").arg(p)),
                 qPrintable(error));
    QCOMPARE(linesPaid(), QStringLiteral("0010"));
    scheduled();
    QCOMPARE(fx->noted(p), QStringLiteral("ULANG|1|-2450000|"));
    QCOMPARE(linesPaid(), QStringLiteral("1111"));
    // Nothing paid twice: the bank's payment alone paid the bill's lines.
    QCOMPARE(fx->q(QStringLiteral("select string_agg(distinct coalesce(f_pembayaran_id::text, f_userlunas), ',') from "
                                  "tbl_keuangan where f_mahasiswa_id = %1 and f_keuangan_id <> %2").arg(s.id, x)),
             p);
    checkTogether();
}

// The resync changes the student's bills too: while the bank's transaction that named one of
// them is open it waits, then sees the bank's payment waiting and judges it first.
void TestBankWaiting::aResyncWaitsForTheBanksCommitThenBooksItsPayment()
{
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    fx->bank->run(QStringLiteral("begin"));
    const QString p = paidWhileHeld(holder, QStringLiteral("J1"));
    holder.run(QStringLiteral("commit"));
    const QString officePid = fx->office->pid();
    fx->office->send(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(s.id));
    fx->waitUntilWaiting(officePid);
    QVERIFY(fx->office->busy());
    fx->bank->run(QStringLiteral("commit"));
    QCOMPARE(fx->office->result(), QString());
    QCOMPARE(fx->noted(p), QStringLiteral("ULANG|1|-2450000|"));
    QCOMPARE(linesPaid(), QStringLiteral("111"));
    checkTogether();
}

// The office holds the student's payer keys while the bank pays under a lock limit of a second
// and keeps its transaction open: a writer of several lines holding them, or the resync that
// took them and waits for the student another statement holds. The bank's row is stored at
// once. The cashier's paid update of the lines, sent once the office let go, waits for the
// bank's commit and is refused in words; the bank's payment alone pays the bill. The same when
// the cashier's server session carries, for the whole session, a value of the keys' own settings
// that another client of a pool left there; and when that client's last transaction, sent in one
// message with the cashier's statement behind the program's settings statement, left there every
// group noted as held under the very mark its own transaction got.
void TestBankWaiting::aChangeAfterTheBankPaidWhileTheOfficeHeldItsKeyWaitsThenIsRefused_data()
{
    QTest::addColumn<bool>("resync");
    QTest::addColumn<QString>("leftover");  // set on the cashier's session
    QTest::addColumn<bool>("planted");      // by a neighbour's transaction in the cashier's message
    const QString everyGroup = "{" + [] {
        QStringList all;
        for (int g = 0; g < 1024; ++g)
            all << QString::number(g);
        return all.join(QLatin1Char(','));
    }() + "}";
    QTest::newRow("a writer of several lines") << false << QString() << false;
    QTest::newRow("the resync waiting for the student") << true << QString() << false;
    QTest::newRow("keys noted as held, all NULL") << false << "ruvolinta.kuncibayar_nomor = '{NULL}'" << false;
    QTest::newRow("every group noted as held") << false << "ruvolinta.kuncibayar_kelompok = '" + everyGroup + "'" << false;
    QTest::newRow("a malformed value") << false << "ruvolinta.kuncibayar_nomor = 'x'" << false;
    QTest::newRow("a neighbour's mark in the same message") << false << QString() << true;
}

void TestBankWaiting::aChangeAfterTheBankPaidWhileTheOfficeHeldItsKeyWaitsThenIsRefused()
{
    QFETCH(bool, resync);
    QFETCH(QString, leftover);
    QFETCH(bool, planted);
    QStringList everyGroup;
    for (int g = 0; g < 1024; ++g)
        everyGroup << QString::number(g);
    // The cashier's update as the program sends it, behind the neighbour when there is one.
    const auto cashier = [&](const QString &line, const QString &receipt) {
        const QString sql = Fixture::cashierSql(line, receipt);
        if (!planted)
            return sql;
        return testsupport::neighbourPlanting({{QStringLiteral("ruvolinta.kuncibayar_nomor"), QStringLiteral("{NULL}")},
                                               {QStringLiteral("ruvolinta.kuncibayar_kelompok"),
                                                QLatin1Char('{') + everyGroup.join(QLatin1Char(',')) + QLatin1Char('}')}})
            + testsupport::withProgramsPin(sql, QStringLiteral("KASIR"), QStringLiteral("WS-KAS"));
    };
    const auto forget = qScopeGuard([&] {
        try {
            if (planted)
                fx->office->run(QStringLiteral("reset ruvolinta.kuncibayar_nomor; reset ruvolinta.kuncibayar_kelompok; "
                                               "reset ruvolinta.transaksi"));
        } catch (...) {
        }
    });
    if (!leftover.isEmpty())
        fx->office->run(QStringLiteral("set ") + leftover);
    const auto clean = qScopeGuard([&] {
        try {
            if (!leftover.isEmpty())
                fx->office->run(QStringLiteral("reset ") + leftover.section(QLatin1Char(' '), 0, 0));
        } catch (...) {
        }
    });
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    testsupport::RawConnection other(fx->db->name(), testsupport::TestDatabase::appUser(),
                                     testsupport::TestDatabase::appPassword());
    holder.run(QStringLiteral("begin"));
    if (resync) {
        other.run(QStringLiteral("begin"));
        other.run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(s.id));
        holder.send(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(s.id));
        fx->waitUntilWaiting(holder.pid());
    } else {
        holder.run(QStringLiteral("select fn_kuncitagihanh2h(array[%1, %2]::bigint[])").arg(l1, l2));
    }
    fx->bank->run(QStringLiteral("set lock_timeout = '1s'"));
    fx->bank->run(QStringLiteral("begin"));
    const QString p = fx->bank->run(payBill(QStringLiteral("J1")));
    if (resync) {
        other.run(QStringLiteral("commit"));
        QCOMPARE(holder.result(), QString());
    }
    holder.run(QStringLiteral("commit"));

    const QString officePid = fx->office->pid();
    fx->office->send(cashier(l1, QStringLiteral("'KAS-1'")));
    fx->waitUntilWaiting(officePid);
    QVERIFY(fx->office->busy());
    fx->bank->run(QStringLiteral("commit"));
    fx->bank->run(QStringLiteral("reset lock_timeout"));
    QStringList errors;
    for (const std::function<QString()> &run :
         {std::function<QString()>([&] { return fx->office->result(); }),
          std::function<QString()>([&] { return fx->office->run(cashier(l2, QStringLiteral("'KAS-2'"))); })}) {
        try {
            run();
            errors << QStringLiteral("accepted");
        } catch (const std::exception &e) {
            errors << QString::fromUtf8(e.what());
        }
    }
    for (const QString &error : errors)
        QVERIFY2(error.contains(QStringLiteral("TAGIHAN INI MENUNGGU PEMBAYARAN BANK (H2H) ID %1 SEBESAR RP 2,450,000").arg(p)),
                 qPrintable(error));
    // The bank's event waits, and says why: the office had the bill in hand.
    QCOMPARE(fx->q(QStringLiteral("select f_alasan from tbl_h2h_masuk where id_record_pembayaran = ") + p),
             QStringLiteral("TAGIHAN SEDANG DIUBAH OLEH KANTOR, DIPROSES KEMUDIAN"));
    scheduled();
    QCOMPARE(linesPaid(), QStringLiteral("111"));
    QCOMPARE(fx->q(QStringLiteral("select string_agg(distinct coalesce(f_pembayaran_id::text, f_userlunas), ',') from "
                                  "tbl_keuangan where f_mahasiswa_id = ") + s.id),
             p);
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_pembayarancek where f_dibukukan = 1 and "
                                  "id_record_pembayaran = ") + p),
             QStringLiteral("1"));
    checkTogether();
}

// An office change waits only for the bank transactions that marked its payer's group: another
// bank's open transaction, marking another group, holds nothing of it. The marks are taken here
// as the bank's statement takes them (its transaction's key, then the group's mark).
void TestBankWaiting::anOfficeChangeWaitsOnlyForTheBanksThatMarkedItsPayer()
{
    testsupport::RawConnection ours(fx->db->name(), testsupport::TestDatabase::appUser(),
                                    testsupport::TestDatabase::appPassword());
    testsupport::RawConnection theirs(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    const int group = fx->q(QStringLiteral("select fn_kuncibayar_kelompok('%1')").arg(s.nim)).toInt();
    const QString mark = QStringLiteral("select pg_advisory_xact_lock(7104, %1), pg_advisory_xact_lock_shared(7103, %2)");
    theirs.run(QStringLiteral("begin"));
    theirs.run(mark.arg(900002).arg((group + 1) & 1023));
    ours.run(QStringLiteral("begin"));
    ours.run(mark.arg(900001).arg(group));
    const QString officePid = fx->office->pid();
    fx->office->send(Fixture::cashierSql(l2, QStringLiteral("'KAS-1'")));
    fx->waitUntilWaiting(officePid);
    ours.run(QStringLiteral("commit"));
    // Now the change either ends or waits for the other bank: whichever comes, it stays so.
    const QString waitsForTheirs = QStringLiteral("select count(*) from pg_locks where pid = %1 and not granted "
                                                  "and locktype = 'advisory' and classid = 7104 and objid = 900002")
                                       .arg(officePid);
    while (fx->office->busy() && fx->q(waitsForTheirs) == QLatin1String("0"))
        QThread::msleep(5);
    const bool waited = fx->office->busy();
    theirs.run(QStringLiteral("commit"));
    QVERIFY2(!waited, "the change waited for a bank that marked another payer's group");
    QCOMPARE(fx->office->result(), QString());
    QCOMPARE(fx->q(QStringLiteral("select f_nomorkuitansi from tbl_keuangan where f_keuangan_id = ") + l2),
             QStringLiteral("KAS-1"));
}

// The bank's statement never waits on a row an office road holds: while a writer of the
// student's lines holds his keys and lines, the bank's payment (with no lock limit of its own)
// is stored and its event waits, saying why.
void TestBankWaiting::theBanksStatementWaitsOnNoRowTheOfficeHolds()
{
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select fn_kuncitagihanh2h(array[%1, %2]::bigint[])").arg(l1, l2));
    fx->bank->run(QStringLiteral("set lock_timeout = 0"));
    const QString bankPid = fx->bank->pid();
    fx->bank->send(payBill(QStringLiteral("J1")));
    // Until it ends or waits on something other than a key (a row, a transaction).
    const QString onARow = QStringLiteral("select count(*) from pg_locks where pid = %1 and not granted "
                                          "and locktype <> 'advisory'")
                               .arg(bankPid);
    while (fx->bank->busy() && fx->q(onARow) == QLatin1String("0"))
        QThread::msleep(5);
    const bool waitedOnARow = fx->bank->busy();
    holder.run(QStringLiteral("commit"));
    const QString p = fx->bank->result();
    fx->bank->run(QStringLiteral("reset lock_timeout"));
    QVERIFY2(!waitedOnARow, "the bank's statement waited on a row the office held");
    QCOMPARE(fx->q(QStringLiteral("select f_alasan from tbl_h2h_masuk where id_record_pembayaran = ") + p),
             QStringLiteral("TAGIHAN SEDANG DIUBAH OLEH KANTOR, DIPROSES KEMUDIAN"));
}

// A payment left waiting (its payer's keys held by the office) holds back only its own later
// events: the bank's payment of another student is judged at once.
void TestBankWaiting::aWaitingPaymentHoldsBackNoOtherPayment()
{
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(s.id));
    fx->bank->run(QStringLiteral("set lock_timeout = '100ms'"));
    const QString p = fx->bank->run(payBill(QStringLiteral("J1")));
    holder.run(QStringLiteral("commit"));
    QCOMPARE(fx->q(QStringLiteral("select f_alasan from tbl_h2h_masuk where id_record_pembayaran = ") + p),
             QStringLiteral("TAGIHAN SEDANG DIUBAH OLEH KANTOR, DIPROSES KEMUDIAN"));
    const Student other = fx->addStudent(1);
    QCOMPARE(fx->resync(other), QString());
    const QString p2 = fx->bank->run(Fixture::paymentSql(fx->bill(other), other.nim, kBill, QStringLiteral("J2")));
    fx->bank->run(QStringLiteral("reset lock_timeout"));
    QCOMPARE(fx->noted(p2), QStringLiteral("BAYAR|1|0|"));
}

// A bank update that moves a waiting paid row to another student's bill marks both payers: an office road
// over the first payer's money that begins meanwhile waits for the bank's commit.
void TestBankWaiting::aMovedPaymentMarksItsFormerPayerToo()
{
    // A payment left waiting (not booked, so the bank may still name another bill on it).
    testsupport::RawConnection holder(fx->db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(s.id));
    fx->bank->run(QStringLiteral("set lock_timeout = '100ms'"));
    const QString p = fx->bank->run(payBill(QStringLiteral("J1")));
    fx->bank->run(QStringLiteral("reset lock_timeout"));
    holder.run(QStringLiteral("commit"));
    const Student other = fx->addStudent(1);
    QCOMPARE(fx->resync(other), QString());
    // The move, while the office still holds the first payer's keys: the bank gets no key and
    // leaves only its marks.
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(s.id));
    fx->bank->run(QStringLiteral("begin"));
    fx->bank->run(QStringLiteral("set local lock_timeout = '100ms'"));
    fx->bank->run(QStringLiteral("update pembayaran set id_record_tagihan = %1 where id_record_pembayaran = %2")
                      .arg(fx->bill(other), p));
    holder.run(QStringLiteral("commit"));
    testsupport::RawConnection office2(fx->db->name(), testsupport::TestDatabase::appUser(),
                                       testsupport::TestDatabase::appPassword());
    const QString waiting = QStringLiteral("select count(*) from pg_locks where pid = %1 and not granted").arg(office2.pid());
    office2.send(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(s.id));
    while (office2.busy() && fx->q(waiting) == QLatin1String("0"))
        QThread::msleep(5);
    const bool waited = office2.busy();
    fx->bank->run(QStringLiteral("commit"));
    office2.result();
    QVERIFY2(waited, "the office road over the former payer did not wait for the bank's commit");
}

// Two roads at once, call after call, on one student: the KRS (a course taken and dropped, which
// re-prices his UKV line and bill), the resync, the ledger dialog's update of a line (switched
// off and on, as the dialog sends it) and the bank's payments of his bill. No deadlock, neither
// as an error of an office road nor in the server's count (the bank's judgement catches its own).
// The bank waits for its payer's keys as long as an office road holds them: a road kept from going
// on (a busy machine) only delays the payment, never leaves it waiting and the next road refused,
// and a road that then waited for the bank would be a deadlock the office's check reports.
void TestBankWaiting::officeAndBankRoadsMeetNoDeadlock_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("KRS and resync") << QStringLiteral("krs") << QStringLiteral("resync");
    QTest::newRow("cashier and resync") << QStringLiteral("cashier") << QStringLiteral("resync");
    QTest::newRow("KRS and bank payments") << QStringLiteral("krs") << QStringLiteral("bank");
}

void TestBankWaiting::officeAndBankRoadsMeetNoDeadlock()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    constexpr int kCalls = 150;
    if (first == QLatin1String("bank") || second == QLatin1String("bank"))
        fx->bankWaitsForTheKeys();
    testsupport::RawConnection office2(fx->db->name(), testsupport::TestDatabase::appUser(),
                                       testsupport::TestDatabase::appPassword());
    const QString deadlocks = QStringLiteral("select deadlocks from pg_stat_database where datname = current_database()");
    auto flushed = [&] {
        for (testsupport::RawConnection *c : {fx->office.get(), &office2, fx->bank.get()})
            c->run(QStringLiteral("select pg_stat_force_next_flush()"));
        fx->db->exec(QStringLiteral("select pg_stat_clear_snapshot()"));
        return fx->q(deadlocks);
    };
    const QString before = flushed();
    // Each call as its road sends it, on its connection; the i-th call of each.
    auto call = [&](const QString &road, int i) -> std::pair<testsupport::RawConnection *, QString> {
        if (road == QLatin1String("krs"))
            return {fx->office.get(), i % 2 == 0 ? QStringLiteral("select fn_inputkrsmhs_bypass(%1, %2, %3, 'PC', 'UJI')")
                                                      .arg(s.id, fx->classes[1], fx->period())
                                                : QStringLiteral("select fn_deletekrs(%1::bigint, %2::bigint)")
                                                      .arg(s.id, fx->classes[1])};
        if (road == QLatin1String("cashier"))  // the ledger dialog's terms update of a line
            return {fx->office.get(),
                    QStringLiteral("UPDATE tbl_keuangan SET f_tagihanaktif = %1 WHERE f_keuangan_id = '%2' and "
                                   "fn_kuncikeuangan(ARRAY[f_keuangan_id::bigint])")
                        .arg(i % 2 == 0 ? 0 : 1)
                        .arg(l2)};
        if (road == QLatin1String("resync"))
            return {&office2, QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(s.id)};
        return {fx->bank.get(), Fixture::paymentSql(bill, s.nim, QStringLiteral("1000"), QStringLiteral("D%1").arg(i))};
    };
    QStringList errors;
    for (int i = 0; i < kCalls; ++i) {
        const auto a = call(first, i);
        const auto b = call(second, i);
        a.first->send(a.second);
        b.first->send(b.second);
        for (testsupport::RawConnection *c : {a.first, b.first}) {
            try {
                c->result();
            } catch (const std::exception &e) {
                errors << QString::fromUtf8(e.what());
            }
        }
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(flushed(), before);
    checkTogether();
}

// A road over many students in one transaction (the resync of 1,500 of them, each with his
// bill, one call a student) holds a bounded number of keys, whatever their number: 256 payers'
// own with their groups' shared, then their groups (1,024 at most, a group held shared and
// exclusive counted twice).
void TestBankWaiting::oneTransactionOfManyStudentsHoldsBoundedKeys()
{
    constexpr int kStudents = 1500;
    fx->db->exec(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, "
                                "f_kurikulum, f_daftarkelas_id, f_statusaktif) select 'BANYAK' || i, 'UJI BANYAK ' || i, %1, "
                                "1, %2, %3, %4, 1 from generate_series(1, %5) i")
                     .arg(fx->progdi, fx->thakad.left(4), fx->kurikulum, fx->daftarkelas)
                     .arg(kStudents));
    fx->db->exec(QStringLiteral("select count(fn_postingtagihan(f_mahasiswa_id, 1, %1, 1, 1000000, 'uji', 'PC', "
                                "1::smallint)) from tbl_mahasiswa where f_npm like 'BANYAK%'")
                     .arg(fx->period()));
    fx->office->run(QStringLiteral("begin"));
    QCOMPARE(fx->office->run(QStringLiteral("select count(*) filter (where r = '') from (select "
                                            "fn_resync_h2h_mahasiswa(f_mahasiswa_id) r from tbl_mahasiswa where "
                                            "f_npm like 'BANYAK%') x")),
             QString::number(kStudents));
    const QString held = fx->office->run(QStringLiteral("select count(*) from pg_locks where pid = pg_backend_pid() "
                                                        "and locktype = 'advisory'"));
    fx->office->run(QStringLiteral("commit"));
    QVERIFY2(held.toInt() <= 256 + 256 + 1024, qPrintable(held));
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_tagihan where nomor_pembayaran like 'BANYAK%' and "
                                  "total_nilai_tagihan = 1000000")),
             QString::number(kStudents));
}

// A road over one student takes his group's key shared and his payer key, and nobody else's: a
// key of anyone else would stop that payer's bank payments and office roads for as long.
void TestBankWaiting::aRoadOverOneStudentHoldsHisKeysAlone()
{
    fx->office->run(QStringLiteral("begin"));
    fx->office->run(QStringLiteral("select fn_inputkrsmhs_bypass(%1, %2, %3, 'PC', 'UJI')").arg(s.id, fx->classes[1], fx->period()));
    const QString held = fx->office->run(QStringLiteral(
        "select string_agg(l.classid || ' ' || l.mode || ' ' || (l.objid::bigint = (case l.classid when 7101 then "
        "fn_kuncibayar_kelompok('%1') else fn_kuncibayar_nomor('%1') end)::bigint & 4294967295), ', ' order by l.classid) "
        "from pg_locks l where l.pid = pg_backend_pid() and l.locktype = 'advisory'").arg(s.nim));
    fx->office->run(QStringLiteral("rollback"));
    QCOMPARE(held, QStringLiteral("7101 ShareLock true, 7102 ExclusiveLock true"));
}

void TestBankWaiting::aRoadOverAStudentHoldsTheKeyOfEveryBillOfHisLines_data()
{
    QTest::addColumn<QString>("how");  // how a bill of another number came to hold a line of his
    QTest::newRow("his number changed") << QStringLiteral("former");
    QTest::newRow("a bill of another number made with his line") << QStringLiteral("made");
    QTest::newRow("his bill given another number") << QStringLiteral("renumbered");
    QTest::newRow("an applicant's bill, his since his re-registration") << QStringLiteral("applicant");
}

// A road over a student takes the payer key of every bill that holds a line of his, also of one
// whose number is not his NPM (that payer's bank payments would otherwise judge his lines while
// the road changes them), and no other payer's.
void TestBankWaiting::aRoadOverAStudentHoldsTheKeyOfEveryBillOfHisLines()
{
    QFETCH(QString, how);
    QString id = s.id, other = QStringLiteral("LAIN") + s.nim;
    if (how == QLatin1String("former")) {
        other = s.nim;
        fx->db->exec(QStringLiteral("update tbl_mahasiswa set f_npm = f_npm || 'B' where f_mahasiswa_id = ") + s.id);
    } else if (how == QLatin1String("made")) {
        fx->db->exec(QStringLiteral("with t as (insert into tbl_h2h_tagihan (nomor_pembayaran, kode_periode, "
                                    "is_tagihan_aktif) values ('%1', '20251', 0) returning id_record_tagihan) insert into "
                                    "detil_tagihan (id_record_tagihan, nilai_tagihan, f_keuangan_id) select "
                                    "id_record_tagihan, 1, %2 from t").arg(other, l1));
    } else if (how == QLatin1String("renumbered")) {
        fx->db->exec(QStringLiteral("update tbl_h2h_tagihan set nomor_pembayaran = '%1' where id_record_tagihan = %2")
                         .arg(other, bill));
    } else {
        // An accepted applicant who paid: his lines in a bill of his number that the bank paid.
        const QString camaru = fx->q(QStringLiteral(
            "select min(c.f_camaru_id) from tbl_camaru c where c.f_statusterima = 1 and c.f_npm is null and exists "
            "(select 1 from tbl_keuangan k where k.f_camaru_id = c.f_camaru_id) and not exists (select 1 from "
            "tbl_keuangan k where k.f_camaru_id = c.f_camaru_id and (k.f_statuslunas = 0 or k.f_mahasiswa_id is not null))"));
        QVERIFY(!camaru.isEmpty());
        other = fx->q(QStringLiteral("select f_nomorujian from tbl_camaru where f_camaru_id = ") + camaru);
        const QString paid = fx->q(QStringLiteral(
            "with t as (insert into tbl_h2h_tagihan (nomor_pembayaran, kode_periode, is_tagihan_aktif, "
            "total_nilai_tagihan) select '%1', '20261', 0, sum(f_nilaisaldo) from tbl_keuangan where f_camaru_id = %2 "
            "returning id_record_tagihan), d as (insert into detil_tagihan (id_record_tagihan, nilai_tagihan, "
            "f_keuangan_id) select t.id_record_tagihan, k.f_nilaisaldo, k.f_keuangan_id from t, tbl_keuangan k where "
            "k.f_camaru_id = %2) select id_record_tagihan from t").arg(other, camaru));
        fx->db->exec(QStringLiteral(
            "set session_replication_role = replica; with p as (insert into pembayaran (id_record_tagihan, "
            "nomor_pembayaran, kode_unik_transaksi_bank, total_nilai_pembayaran, status_pembayaran) select "
            "id_record_tagihan, nomor_pembayaran, 'PMB-1', total_nilai_tagihan, 1 from tbl_h2h_tagihan where "
            "id_record_tagihan = %1 returning *) insert into tbl_h2h_pembayarancek (id_record_pembayaran, "
            "id_record_tagihan, nomor_pembayaran, f_peristiwa, f_nilaibayar, f_nilaiharapan, f_dibukukan, f_keterangan) "
            "select id_record_pembayaran, id_record_tagihan, nomor_pembayaran, 'BAYAR', total_nilai_pembayaran, "
            "total_nilai_pembayaran, 1, '' from p; set session_replication_role = default").arg(paid));
        const QString nim = fx->office->run(QStringLiteral("select fn_daftarulangcamaru(%1, 'uji', 'PC')").arg(camaru));
        id = fx->q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
        QVERIFY(!id.isEmpty());
    }
    fx->office->run(QStringLiteral("begin"));
    fx->office->run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(id));
    const QString missing = fx->office->run(QStringLiteral(
        "select coalesce(string_agg(n, ', '), '') from (values ((select f_npm from tbl_mahasiswa where f_mahasiswa_id = "
        "%1)), ('%2')) v (n) where not exists (select 1 from pg_locks l where l.pid = pg_backend_pid() and "
        "l.locktype = 'advisory' and l.classid = 7102 and l.mode = 'ExclusiveLock' and l.objid::bigint = "
        "fn_kuncibayar_nomor(n)::bigint & 4294967295)").arg(id, other));
    // And no one else's: a key too many holds up that payer's bank and office for as long.
    const QString payers = fx->office->run(QStringLiteral("select count(*) from pg_locks where pid = pg_backend_pid() "
                                                          "and locktype = 'advisory' and classid = 7102"));
    fx->office->run(QStringLiteral("rollback"));
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no key of payer ") + missing));
    QCOMPARE(payers, QStringLiteral("2"));
}

} // namespace test_bankwaiting_ns

#include "test_bankwaiting.moc"
