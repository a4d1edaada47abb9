// A student whose number the student editor changes while his bill under the former number is
// unsettled: every line of his stays held by one unsettled bill that is offered or that a received
// payment waits on, so the bank collects his lines once, whether it pays the bills it finds one
// after the other or two at the same moment, and whether its payment of the former bill came
// first. A number that passes to another student never takes the bill the bank was given for its
// former holder with it. The office as the application role, the bank as its partner role, each
// in autocommit as they run unless a transaction is held open.

#include "tests/finance/bankledgerfixture.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

using bankledger::Fixture;
using bankledger::Student;
using testsupport::RawConnection;

namespace test_numberchange_ns {

const QString kBill = QStringLiteral("2450000");  // two instalments and one course

class TestNumberChange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }
    void theBankCollectsHisLinesOnce_data();
    void theBankCollectsHisLinesOnce();
    void aPaymentOfTheFormerBillCameFirst_data();
    void aPaymentOfTheFormerBillCameFirst();
    void aPaymentOfTheWithdrawnBillIsNotBooked();
    void twoBillsOfHisLinesLeftFromBeforeBecomeOne_data();
    void twoBillsOfHisLinesLeftFromBeforeBecomeOne();
    void numberChangesBesideTheResyncAndTheBankMeetNoDeadlock();
    void aBillTheBankReadForOneStudentIsNeverAnothers_data();
    void aBillTheBankReadForOneStudentIsNeverAnothers();
    void numbersPassingBesideResyncsAndBanksBookNoOtherStudentsLines();
    void aBillOfferedAgainBooksWhatIsPaidThen();
    void aPaymentBooksAsItsBillStoodWhenTheBankMadeIt_data();
    void aPaymentBooksAsItsBillStoodWhenTheBankMadeIt();
    void aPaymentNamedAfterwardsForAWithdrawnBillIsNotBooked();
    void aPaymentBooksTheLinesItsBillHeldWhenTheBankMadeIt_data();
    void aPaymentBooksTheLinesItsBillHeldWhenTheBankMadeIt();
    void reRegistrationGivesNoNumberTheGatewayStillCarries();

private:
    std::unique_ptr<Fixture> fx;

    std::unique_ptr<RawConnection> officeConnection() const
    {
        return std::make_unique<RawConnection>(fx->db->name(), testsupport::TestDatabase::appUser(),
                                               testsupport::TestDatabase::appPassword());
    }
    std::unique_ptr<RawConnection> bankConnection() const
    {
        auto c = std::make_unique<RawConnection>(fx->db->name());
        c->run(QStringLiteral("set role ruvolinta_h2h"));
        return c;
    }
    // Bookings of this bill fail for a passing cause (as a lock held too long would) while
    // uji_buku_gagal names it.
    void bookingsFail(const QString &bill) const
    {
        fx->db->exec(QStringLiteral(
            "create table uji_buku_gagal (x bigint); "
            "create function uji_buku_gagal() returns trigger language plpgsql security definer as $f$ begin if exists "
            "(select 1 from public.uji_buku_gagal u where u.x = new.id_record_tagihan) then raise exception "
            "'GAGAL SEMENTARA UJI' using errcode = '55P03'; end if; return new; end $f$; "
            "create trigger uji_buku_gagal before insert on tbl_h2h_pembayarancek for each row when (new.f_dibukukan = 1) "
            "execute function uji_buku_gagal(); insert into uji_buku_gagal values (%1)")
                         .arg(bill));
    }
    // A student with his bill of the period offered.
    Student billed() const
    {
        const Student s = fx->addStudent(1);
        if (fx->resync(s) != QString() || fx->billTotal(fx->bill(s)) != kBill)
            throw std::runtime_error("the student's bill was not made");
        return s;
    }
    // The student editor's save of a new number, as far as the server acts on it (the number
    // alone); the new one is the old with an 8 in front.
    static QString newNumber(const Student &s) { return QStringLiteral("8") + s.nim.mid(1); }
    static QString numberSql(const Student &s)
    {
        return QStringLiteral("update tbl_mahasiswa set f_npm = '%1' where f_mahasiswa_id = %2").arg(newNumber(s), s.id);
    }
    // The bills the bank finds on offer under either number.
    QStringList onOffer(const QString &n1, const QString &n2) const
    {
        const QString ids = fx->bank->run(QStringLiteral("select coalesce(string_agg(id_record_tagihan::text, ',' order by "
                                                         "id_record_tagihan), '') from tagihan where nomor_pembayaran in "
                                                         "('%1', '%2') and is_tagihan_aktif = 1")
                                              .arg(n1, n2));
        return ids.isEmpty() ? QStringList() : ids.split(QLatin1Char(','));
    }
    // What the bank's inquiry of these bills finds on offer: each one's payment (its number and
    // total) as the bank then makes it.
    QStringList inquired(const QStringList &bills, int round) const
    {
        QStringList payments;
        for (const QString &bill : bills) {
            const QStringList f = fx->bank
                                      ->run(QStringLiteral("select is_tagihan_aktif || '|' || nomor_pembayaran || '|' || "
                                                           "total_nilai_tagihan from tagihan where id_record_tagihan = ") + bill)
                                      .split(QLatin1Char('|'));
            if (f.size() == 3 && f[0] == QLatin1String("1"))
                payments << Fixture::paymentSql(bill, f[1], f[2], QStringLiteral("R%1B%2").arg(round).arg(bill));
        }
        return payments;
    }
    // Lines of his held by more than one unsettled bill that is offered or that a received
    // payment waits on, whatever their numbers.
    QString heldTwice(const Student &s) const
    {
        return fx->q(QStringLiteral(
                         "select coalesce(string_agg(x, '; '), '') from (select 'line ' || d.f_keuangan_id || ' in bills ' "
                         "|| string_agg(d.id_record_tagihan::text, ', ' order by d.id_record_tagihan) as x from detil_tagihan d "
                         "join tbl_keuangan k using (f_keuangan_id) join tagihan t using (id_record_tagihan) where "
                         "k.f_mahasiswa_id = %1 and not fn_tagihanh2h_lunas(d.id_record_tagihan) and (t.is_tagihan_aktif = 1 "
                         "or fn_tagihanh2h_ditunggu(d.id_record_tagihan)) group by d.f_keuangan_id having count(*) > 1) y")
                         .arg(s.id));
    }
    // The bank's payments received under either number.
    QString received(const QString &n1, const QString &n2) const
    {
        return fx->q(QStringLiteral("select count(*) || ' of ' || coalesce(sum(total_nilai_pembayaran), 0) from pembayaran "
                                    "where nomor_pembayaran in ('%1', '%2') and status_pembayaran = 1")
                         .arg(n1, n2));
    }
    // His lines of the period and the payments that paid them.
    QString paidBy(const Student &s) const
    {
        return fx->q(QStringLiteral("select count(*) || ' by ' || coalesce(string_agg(distinct f_pembayaran_id::text, ','), "
                                    "'-') from tbl_keuangan where f_mahasiswa_id = %1 and f_thakad = '%2' and f_statuslunas = 1")
                         .arg(s.id, fx->thakad));
    }
    // Polls until the statement sent on `conn` waits on a lock or has answered; true when it waits.
    bool waits(RawConnection &conn) const
    {
        const QString waiting = QStringLiteral("select count(*) from pg_locks where pid = %1 and not granted").arg(conn.pid());
        QDeadlineTimer deadline(15000);
        while (conn.busy() && fx->q(waiting) == QLatin1String("0") && !deadline.hasExpired())
            QThread::msleep(5);
        return conn.busy();
    }
    // The server's count of deadlocks in the database, with those of these connections flushed.
    QString deadlocks(const QList<RawConnection *> &conns) const
    {
        for (RawConnection *c : conns)
            c->run(QStringLiteral("select pg_stat_force_next_flush()"));
        fx->db->exec(QStringLiteral("select pg_stat_clear_snapshot()"));
        return fx->q(QStringLiteral("select deadlocks from pg_stat_database where datname = current_database()"));
    }
    // The saves of the student editor that give y a new number and x y's former one: y's new
    // number, or, swapped by three saves, x's.
    static QStringList passSql(const Student &y, const Student &x, bool swap)
    {
        const QString save = QStringLiteral("update tbl_mahasiswa set f_npm = '%1' where f_mahasiswa_id = %2");
        if (!swap)
            return {save.arg(newNumber(y), y.id), save.arg(y.nim, x.id)};
        return {save.arg(QStringLiteral("T") + y.nim.mid(1), y.id), save.arg(y.nim, x.id), save.arg(x.nim, y.id)};
    }
    // What the bank read of a bill: offered|number|name|total.
    QString bankReads(const QString &bill) const
    {
        return fx->bank->run(QStringLiteral("select is_tagihan_aktif || '|' || nomor_pembayaran || '|' || nama || '|' || "
                                            "total_nilai_tagihan from tagihan where id_record_tagihan = ") + bill);
    }
    // The students whose lines the payment booked.
    QString bookedFor(const QString &payment) const
    {
        return fx->q(QStringLiteral("select coalesce(string_agg(distinct f_mahasiswa_id::text, ','), '') from tbl_keuangan "
                                    "where f_pembayaran_id = ") + payment);
    }
    // Bills on offer under these numbers that show the bank another student than the one holding
    // their number, by a line or by the name.
    QString offeredForAnother(const QStringList &numbers) const
    {
        return fx->q(QStringLiteral(
                         "select coalesce(string_agg(distinct 'bill ' || t.id_record_tagihan || ' under ' || t.nomor_pembayaran "
                         "|| ' (' || t.nama || ') holds a line of ' || k.f_mahasiswa_id, '; '), '') from tagihan t "
                         "join detil_tagihan d using (id_record_tagihan) join tbl_keuangan k using (f_keuangan_id) "
                         "left join tbl_mahasiswa s on s.f_npm = t.nomor_pembayaran where t.is_tagihan_aktif = 1 and "
                         "t.nomor_pembayaran = any ('{%1}'::text[]) and (k.f_mahasiswa_id is distinct from s.f_mahasiswa_id "
                         "or t.nama is distinct from s.f_nama)")
                         .arg(numbers.join(QLatin1Char(','))));
    }
    void checkTogether() const
    {
        const QStringList broken = fx->broken();
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    }
};

void TestNumberChange::theBankCollectsHisLinesOnce_data()
{
    QTest::addColumn<bool>("atOnce");  // the bank pays the bills it finds on two connections at the same moment
    QTest::addColumn<bool>("beside");  // the resync runs while the change is not committed yet
    QTest::newRow("one after the other") << false << false;
    QTest::newRow("at the same moment on two connections") << true << false;
    QTest::newRow("at the same moment, the resync beside the change") << true << true;
}

// The editor's new number, the resync, then the bank paying each bill its inquiry found on offer
// (of his new number, and the former bill it was given before): one bill of his lines is on offer,
// and he pays once.
void TestNumberChange::theBankCollectsHisLinesOnce()
{
    QFETCH(bool, atOnce);
    QFETCH(bool, beside);
    constexpr int kRounds = 10;
    const auto editor = officeConnection();
    const auto bank2 = bankConnection();
    int twice = 0;
    QStringList held;
    for (int round = 1; round <= kRounds; ++round) {
        Student s = billed();
        const QString former = fx->bill(s), n1 = s.nim, n2 = newNumber(s);
        if (beside) {
            editor->run(QStringLiteral("begin"));
            editor->run(numberSql(s));
            fx->office->send(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(s.id));
            fx->waitUntilWaiting(fx->office->pid());
            editor->run(QStringLiteral("commit"));
            QCOMPARE(fx->office->result(), QString());
        } else {
            editor->run(numberSql(s));
            QCOMPARE(fx->resync(s), QString());
        }
        s.nim = n2;
        fx->nims << n2;
        const QString both = heldTwice(s);
        if (!both.isEmpty())
            held << QStringLiteral("round %1: %2").arg(round).arg(both);
        // The bank was given the former bill, and asks for what is on offer under either number.
        QStringList bills{former};
        for (const QString &b : onOffer(n1, n2))
            if (b != former)
                bills << b;
        const QStringList payments = inquired(bills, round);
        if (atOnce) {
            QList<RawConnection *> banks{fx->bank.get(), bank2.get()};
            banks = banks.mid(0, payments.size());
            for (int i = 0; i < banks.size(); ++i) {
                banks[i]->run(QStringLiteral("begin"));
                banks[i]->send(payments[i]);
            }
            // Each answers, and commits, in its turn: one may wait on what the other booked.
            QDeadlineTimer deadline(30000);
            for (int left = banks.size(); left > 0;) {
                if (deadline.hasExpired())
                    throw std::runtime_error("a bank's payment never answered");
                for (RawConnection *&bank : banks) {
                    if (bank == nullptr || bank->busy())
                        continue;
                    bank->result();
                    bank->run(QStringLiteral("commit"));
                    bank = nullptr;
                    --left;
                }
                QThread::msleep(2);
            }
        } else {
            for (const QString &payment : payments)
                fx->bank->run(payment);
        }
        if (received(n1, n2) != QStringLiteral("1 of ") + kBill)
            ++twice;
        QCOMPARE(paidBy(s).section(QLatin1Char(' '), 0, 0), QStringLiteral("3"));
    }
    QVERIFY2(twice == 0, qPrintable(QStringLiteral("the student paid more than once in %1 of %2 rounds").arg(twice).arg(kRounds)));
    QVERIFY2(held.isEmpty(), qPrintable(held.join('\n')));
    checkTogether();
}

void TestNumberChange::aPaymentOfTheFormerBillCameFirst_data()
{
    QTest::addColumn<QString>("judged");  // what the bank's own statement made of its payment
    QTest::newRow("booked in the bank's open transaction") << QStringLiteral("booked");
    QTest::newRow("left waiting: the office held his keys") << QStringLiteral("held");
    QTest::newRow("left waiting: its booking keeps meeting a passing failure") << QStringLiteral("failing");
}

// The bank's payment of the former bill is open when the number changes and the resync runs:
// the resync waits for the bank's commit, then finds the lines paid, or leaves them to the
// payment that waits and says so; no bill offers them meanwhile, and the student pays once.
void TestNumberChange::aPaymentOfTheFormerBillCameFirst()
{
    QFETCH(QString, judged);
    Student s = billed();
    const QString former = fx->bill(s), n1 = s.nim, n2 = newNumber(s);
    const auto editor = officeConnection();
    const auto office2 = officeConnection();
    const auto holder = officeConnection();
    const QString before = deadlocks({fx->office.get(), editor.get(), office2.get(), fx->bank.get()});
    if (judged == QLatin1String("failing"))
        bookingsFail(former);
    fx->bank->run(QStringLiteral("begin"));
    if (judged == QLatin1String("held")) {
        holder->run(QStringLiteral("begin"));
        holder->run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(s.id));
        fx->bank->run(QStringLiteral("set local lock_timeout = '100ms'"));
    }
    const QString p = fx->bank->run(Fixture::paymentSql(former, n1, kBill, QStringLiteral("J1")));
    if (judged == QLatin1String("held"))
        holder->run(QStringLiteral("rollback"));
    editor->send(numberSql(s));
    // Booked, the bank holds him: the change waits for its commit.
    const bool editorWaited = waits(*editor);
    if (!editorWaited)
        editor->result();
    office2->send(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(s.id));
    const bool resyncWaited = waits(*office2);
    fx->bank->run(QStringLiteral("commit"));
    if (editorWaited)
        editor->result();
    const QString answer = office2->result();
    s.nim = n2;
    fx->nims << n2;
    QCOMPARE(editorWaited, judged == QLatin1String("booked"));
    QVERIFY2(resyncWaited, "the resync did not wait for the bank's commit");
    QCOMPARE(heldTwice(s), QString());
    QCOMPARE(onOffer(n1, n2), QStringList());
    if (judged == QLatin1String("failing")) {
        QVERIFY2(answer.contains(QStringLiteral("MENUNGGU PEMBAYARAN BANK (H2H) ID %1 ").arg(p)), qPrintable(answer));
        QCOMPARE(paidBy(s), QStringLiteral("0 by -"));
        fx->db->exec(QStringLiteral("delete from uji_buku_gagal"));
        fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    } else {
        QCOMPARE(answer, QString());
    }
    QCOMPARE(paidBy(s), QStringLiteral("3 by ") + p);
    QCOMPARE(received(n1, n2), QStringLiteral("1 of ") + kBill);
    QCOMPARE(onOffer(n1, n2), QStringList());
    QCOMPARE(deadlocks({fx->office.get(), editor.get(), office2.get(), fx->bank.get()}), before);
    checkTogether();
}

// The change came first: the resync withdraws the former bill, and a payment the bank still
// makes of it (it was given that bill before) is noted and not booked; the new bill books.
void TestNumberChange::aPaymentOfTheWithdrawnBillIsNotBooked()
{
    Student s = billed();
    const QString former = fx->bill(s), n1 = s.nim;
    fx->office->run(numberSql(s));
    s.nim = newNumber(s);
    fx->nims << s.nim;
    QCOMPARE(fx->resync(s), QString());
    QCOMPARE(fx->q(QStringLiteral("select is_tagihan_aktif || ' ' || total_nilai_tagihan from tagihan where "
                                  "id_record_tagihan = ") + former),
             QStringLiteral("0 0"));
    const QString late = fx->pay(former, n1, kBill, QStringLiteral("J1"));
    QCOMPARE(fx->noted(late), QStringLiteral("BAYAR|0|%1|TAGIHAN TIDAK MEMPUNYAI RINCIAN TERBUKA").arg(kBill));
    const QString p = fx->pay(fx->bill(s), s.nim, kBill, QStringLiteral("J2"));
    QCOMPARE(fx->noted(p), QStringLiteral("BAYAR|1|0|"));
    QCOMPARE(paidBy(s), QStringLiteral("3 by ") + p);
    checkTogether();
}

void TestNumberChange::twoBillsOfHisLinesLeftFromBeforeBecomeOne_data()
{
    QTest::addColumn<bool>("waiting");  // a payment of the former bill waits, its booking failing for a passing cause
    QTest::newRow("neither bill waited on") << false;
    QTest::newRow("a payment waits on the former bill") << true;
}

// Two unsettled bills on offer, one of each number he had, holding the same lines of his: the
// resync leaves one, the bill of his number, or, while a payment waits on the former bill, that
// bill alone (and says so); he pays once.
void TestNumberChange::twoBillsOfHisLinesLeftFromBeforeBecomeOne()
{
    QFETCH(bool, waiting);
    Student s = billed();
    const QString former = fx->bill(s), n1 = s.nim;
    fx->office->run(numberSql(s));
    s.nim = newNumber(s);
    fx->nims << s.nim;
    const QString copy = fx->q(QStringLiteral(
        "with t as (insert into tbl_h2h_tagihan (nomor_pembayaran, f_mahasiswa_id, kode_periode, is_tagihan_aktif, "
        "total_nilai_tagihan) select '%1', f_mahasiswa_id, kode_periode, 1, total_nilai_tagihan from tbl_h2h_tagihan "
        "where id_record_tagihan = %2 returning "
        "id_record_tagihan), d as (insert into detil_tagihan (id_record_tagihan, kode_jenis_biaya, nilai_tagihan, "
        "f_keuangan_id) select t.id_record_tagihan, d.kode_jenis_biaya, d.nilai_tagihan, d.f_keuangan_id from t, "
        "detil_tagihan d where d.id_record_tagihan = %2) select id_record_tagihan from t").arg(s.nim, former));
    QCOMPARE(onOffer(n1, s.nim), QStringList({former, copy}));
    QString p;
    if (waiting) {
        bookingsFail(former);
        p = fx->pay(former, n1, kBill, QStringLiteral("J1"));
    }
    const QString answer = fx->resync(s);
    QCOMPARE(heldTwice(s), QString());
    if (waiting) {
        QVERIFY2(answer.contains(QStringLiteral("MENUNGGU PEMBAYARAN BANK (H2H) ID %1 ").arg(p)), qPrintable(answer));
        QCOMPARE(onOffer(n1, s.nim), QStringList());
        fx->db->exec(QStringLiteral("delete from uji_buku_gagal"));
        fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    } else {
        QCOMPARE(answer, QString());
        QCOMPARE(onOffer(n1, s.nim), QStringList{copy});
        p = fx->pay(copy, s.nim, kBill, QStringLiteral("J1"));
    }
    QCOMPARE(paidBy(s), QStringLiteral("3 by ") + p);
    QCOMPARE(received(n1, s.nim), QStringLiteral("1 of ") + kBill);
    checkTogether();
}

// His number changed back and forth beside the resync and the bank's payments of his former
// bill, call after call on three connections: no deadlock, and no line of his on offer twice.
void TestNumberChange::numberChangesBesideTheResyncAndTheBankMeetNoDeadlock()
{
    constexpr int kCalls = 100;
    const Student s = billed();
    const QString former = fx->bill(s), n1 = s.nim, n2 = newNumber(s);
    fx->nims << n2;
    const auto editor = officeConnection();
    const QList<RawConnection *> all{editor.get(), fx->office.get(), fx->bank.get()};
    const QString before = deadlocks(all);
    QStringList errors, held;
    for (int i = 0; i < kCalls; ++i) {
        editor->send(QStringLiteral("update tbl_mahasiswa set f_npm = '%1' where f_mahasiswa_id = %2")
                         .arg(i % 2 == 0 ? n2 : n1, s.id));
        fx->office->send(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(s.id));
        fx->bank->send(Fixture::paymentSql(former, n1, QStringLiteral("1000"), QStringLiteral("D%1").arg(i)));
        for (RawConnection *c : all) {
            try {
                c->result();
            } catch (const std::exception &e) {
                errors << QString::fromUtf8(e.what());
            }
        }
        const QString both = heldTwice(s);
        if (!both.isEmpty())
            held << QStringLiteral("call %1: %2").arg(i).arg(both);
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(deadlocks(all), before);
    QVERIFY2(held.isEmpty(), qPrintable(held.join('\n')));
    checkTogether();
}

void TestNumberChange::aBillTheBankReadForOneStudentIsNeverAnothers_data()
{
    QTest::addColumn<bool>("swap");      // the two numbers swapped by three saves, or y leaves his for a new one
    QTest::addColumn<QString>("resync"); // the resyncs before the bank pays what it read: none, x's first, y's first
    for (const bool swap : {false, true})
        for (const QString &order : {QStringLiteral("none"), QStringLiteral("x first"), QStringLiteral("y first")})
            QTest::addRow("%s, resyncs: %s", swap ? "swapped" : "y's number to x", qPrintable(order)) << swap << order;
}

// The bank reads y's bill; the editor gives x y's number (x owes the same sum of the period);
// the resyncs run in either order, or not at all; the bank pays the bill as it read it. That
// payment books no line, of x's or y's; the bill is offered to nobody again; x and y each get a
// bill of their own under their numbers, and each pays once.
void TestNumberChange::aBillTheBankReadForOneStudentIsNeverAnothers()
{
    QFETCH(bool, swap);
    QFETCH(QString, resync);
    Student y = billed();
    Student x = billed();
    const QString read = fx->bill(y);
    const QString asRead = bankReads(read);
    const QStringList f = asRead.split(QLatin1Char('|'));
    QCOMPARE(f.value(0) + f.value(1), QStringLiteral("1") + y.nim);
    for (const QString &save : passSql(y, x, swap))
        fx->office->run(save);
    const QString n = y.nim;
    y.nim = swap ? x.nim : newNumber(y);
    x.nim = n;
    fx->nims << y.nim;
    const QStringList numbers{x.nim, y.nim};
    // Withdrawn the moment the number passed, whatever the resyncs do.
    QCOMPARE(bankReads(read).section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    if (resync != QLatin1String("none")) {
        const Student first = resync == QLatin1String("x first") ? x : y, second = resync == QLatin1String("x first") ? y : x;
        QCOMPARE(fx->resync(first), QString());
        QCOMPARE(offeredForAnother(numbers), QString());
        QCOMPARE(fx->resync(second), QString());
    }
    QCOMPARE(offeredForAnother(numbers), QString());
    QCOMPARE(bankReads(read).section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    const QString late = fx->pay(read, f[1], f[3], QStringLiteral("AS-READ"));
    QVERIFY2(fx->noted(late).startsWith(QStringLiteral("BAYAR|0|") + kBill), qPrintable(fx->noted(late)));
    QCOMPARE(bookedFor(late), QString());
    QCOMPARE(paidBy(x), QStringLiteral("0 by -"));
    QCOMPARE(paidBy(y), QStringLiteral("0 by -"));
    // Each gets his own bill (never the one read for y) and pays it once.
    QCOMPARE(fx->resync(y), QString());
    QCOMPARE(fx->resync(x), QString());
    QCOMPARE(offeredForAnother(numbers), QString());
    for (const Student &s : {x, y}) {
        const QString own = fx->bill(s);
        QVERIFY2(!own.isEmpty() && own != read, qPrintable(s.nim + QStringLiteral(": ") + own));
        const QString p = fx->pay(own, s.nim, kBill, QStringLiteral("OWN") + s.id);
        QCOMPARE(fx->noted(p), QStringLiteral("BAYAR|1|0|"));
        QCOMPARE(paidBy(s), QStringLiteral("3 by ") + p);
    }
    QCOMPARE(bankReads(read).section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    checkTogether();
}

// The number comes back to the bill's student before any resync: the bill is offered again, and
// the bank's payment of it from then on books his lines, though one made while it was withdrawn
// was noted and not booked.
void TestNumberChange::aBillOfferedAgainBooksWhatIsPaidThen()
{
    Student y = billed();
    Student x = billed();
    const QString read = fx->bill(y), his = fx->bill(x), n = y.nim, m = x.nim;
    for (const QString &save : passSql(y, x, false))
        fx->office->run(save);
    fx->nims << newNumber(y);
    const QString late = fx->pay(read, n, kBill, QStringLiteral("WITHDRAWN"));
    QVERIFY2(fx->noted(late).startsWith(QStringLiteral("BAYAR|0|") + kBill), qPrintable(fx->noted(late)));
    const QString save = QStringLiteral("update tbl_mahasiswa set f_npm = '%1' where f_mahasiswa_id = %2");
    fx->office->run(save.arg(m, x.id));
    fx->office->run(save.arg(n, y.id));
    QCOMPARE(onOffer(n, m), QStringList({read, his}));
    const QString p = fx->pay(read, n, kBill, QStringLiteral("OFFERED"));
    QCOMPARE(fx->noted(p), QStringLiteral("BAYAR|1|0|"));
    QCOMPARE(paidBy(y), QStringLiteral("3 by ") + p);
    QCOMPARE(paidBy(x), QStringLiteral("0 by -"));
    checkTogether();
}

void TestNumberChange::aPaymentBooksAsItsBillStoodWhenTheBankMadeIt_data()
{
    // held: made while offered, its judgement put off (the office held y's keys) until after the
    // pass; across: the bank's statement, sent while offered, waited for those keys while the
    // number passed; editing: made while the editor's save of the pass was open, committed
    // after it; after: made once it passed, of the bill as the bank read it before.
    QTest::addColumn<QString>("made");
    // What the bank writes on the payment after the pass: its bill reference; the amount (made
    // Rp 1 short) corrected to the bill's; a reversal, then, the number back with y and the bill
    // offered again, its confirmation.
    QTest::addColumn<QString>("later");
    QTest::addColumn<bool>("booked");
    QTest::newRow("made while offered, then its reference") << "held" << "reference" << true;
    QTest::newRow("made while offered, then its amount corrected") << "held" << "correction" << true;
    QTest::newRow("made while offered, nothing after") << "held" << "none" << true;
    QTest::newRow("sent while offered, waiting for the keys across the pass") << "across" << "none" << true;
    QTest::newRow("made while the editor's save was open") << "editing" << "none" << true;
    QTest::newRow("made after, reversed, confirmed once offered again") << "after" << "confirmed again" << true;
    QTest::newRow("made after, nothing after") << "after" << "none" << false;
    QTest::newRow("made after, then its reference") << "after" << "reference" << false;
}

// y's number passes to x while the bank pays y's bill. Whether the payment books is decided as
// the bill stood when the bank's statement that made it a payment began: made (or confirmed)
// while offered, it books y's lines whenever it is judged and whatever the bank writes on it
// later; made while withdrawn it is noted and books no line, of y's or x's.
void TestNumberChange::aPaymentBooksAsItsBillStoodWhenTheBankMadeIt()
{
    QFETCH(QString, made);
    QFETCH(QString, later);
    QFETCH(bool, booked);
    Student y = billed();
    Student x = billed();
    const QString bill = fx->bill(y), n = y.nim, m = x.nim;
    const QStringList f = bankReads(bill).split(QLatin1Char('|'));
    const QString amount = later == QLatin1String("correction") ? QString::number(kBill.toLongLong() - 1) : kBill;
    const QString payment = Fixture::paymentSql(bill, f.value(1), amount, QStringLiteral("J1"));
    const QString save = QStringLiteral("update tbl_mahasiswa set f_npm = '%1' where f_mahasiswa_id = %2");
    const QString update = QStringLiteral("update pembayaran set %1 where id_record_pembayaran = %2");
    const auto pass = [&] {
        for (const QString &sql : passSql(y, x, false))
            fx->office->run(sql);
    };
    fx->nims << newNumber(y);
    const auto holder = officeConnection();
    QString p;
    if (made == QLatin1String("after")) {
        pass();
        p = fx->bank->run(payment);
    } else if (made == QLatin1String("editing")) {
        holder->run(QStringLiteral("begin"));
        for (const QString &sql : passSql(y, x, false))
            holder->run(sql);
        fx->bank->run(QStringLiteral("set lock_timeout = '100ms'"));
        p = fx->bank->run(payment);
        holder->run(QStringLiteral("commit"));
    } else {
        holder->run(QStringLiteral("begin"));
        holder->run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(y.id));
        if (made == QLatin1String("held")) {
            fx->bank->run(QStringLiteral("set lock_timeout = '100ms'"));
            p = fx->bank->run(payment);
            QCOMPARE(fx->q(QStringLiteral("select string_agg(f_alasan, '; ') from tbl_h2h_masuk where "
                                          "id_record_pembayaran = ") + p),
                     QStringLiteral("TAGIHAN SEDANG DIUBAH OLEH KANTOR, DIPROSES KEMUDIAN"));
            pass();
        } else {
            fx->bankWaitsForTheKeys();
            fx->bank->send(payment);
            QVERIFY2(waits(*fx->bank), "the bank's payment did not wait for the office's keys");
            pass();
        }
    }
    const QString offered = QStringLiteral("select is_tagihan_aktif from tagihan where id_record_tagihan = ") + bill;
    QCOMPARE(fx->q(offered), QStringLiteral("0"));
    if (later == QLatin1String("reference")) {
        fx->bank->run(update.arg(QStringLiteral("billref = '%1'").arg(bill), p));
    } else if (later == QLatin1String("correction")) {
        fx->bank->run(update.arg(QStringLiteral("total_nilai_pembayaran = ") + kBill, p));
    } else if (later == QLatin1String("confirmed again")) {
        QVERIFY2(fx->noted(p).contains(QStringLiteral("DITARIK")), qPrintable(fx->noted(p)));
        fx->bank->run(update.arg(QStringLiteral("status_pembayaran = 0"), p));
        fx->office->run(save.arg(m, x.id));
        fx->office->run(save.arg(n, y.id));
        QCOMPARE(fx->q(offered), QStringLiteral("1"));
        fx->bank->run(update.arg(QStringLiteral("status_pembayaran = 1"), p));
    }
    if (made != QLatin1String("after")) {
        if (made != QLatin1String("editing"))
            holder->run(QStringLiteral("commit"));
        if (made == QLatin1String("across"))
            p = fx->bank->result();
        fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    }
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_masuk where id_record_pembayaran = ") + p),
             QStringLiteral("0"));
    QCOMPARE(paidBy(x), QStringLiteral("0 by -"));
    if (booked) {
        const QString records = fx->q(QStringLiteral(
            "select string_agg(f_peristiwa || '|' || f_dibukukan || '|' || f_keterangan, '; ' order by f_pembayarancek_id) "
            "from tbl_h2h_pembayarancek where id_record_pembayaran = ") + p);
        QVERIFY2(paidBy(y) == QStringLiteral("3 by ") + p,
                 qPrintable(QStringLiteral("y's lines: %1 (payment %2: %3)").arg(paidBy(y), p, records)));
        QVERIFY2(!fx->noted(p).contains(QStringLiteral("DITARIK")), qPrintable(fx->noted(p)));
    } else {
        QCOMPARE(bookedFor(p), QString());
        QCOMPARE(paidBy(y), QStringLiteral("0 by -"));
        QVERIFY2(fx->noted(p).contains(
                     QStringLiteral("TAGIHAN SUDAH DITARIK SEBELUM DIBAYAR: NOMOR %1 SUDAH MILIK MAHASISWA LAIN").arg(n)),
                 qPrintable(fx->noted(p)));
        // The note is the server's: the bank cannot take it back.
        try {
            fx->bank->run(QStringLiteral("select fn_pembayaranh2h_putusan_catat(%1, null, null, 0, '{}', '{}', '{}')").arg(p));
            QFAIL("the bank took the note back");
        } catch (const std::exception &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("permission denied")), e.what());
        }
    }
    checkTogether();
}

// The bank's naming of another bill decides as well: x's payment of his own bill under the
// number he took from y, made Rp 1 short, then named y's former bill of that number (withdrawn)
// at its full sum, is noted and books no line, of y's or x's.
void TestNumberChange::aPaymentNamedAfterwardsForAWithdrawnBillIsNotBooked()
{
    Student y = billed();
    Student x = billed();
    const QString former = fx->bill(y), n = y.nim;
    for (const QString &save : passSql(y, x, false))
        fx->office->run(save);
    y.nim = newNumber(y);
    x.nim = n;
    fx->nims << y.nim;
    QCOMPARE(fx->resync(x), QString());
    const QString his = fx->bill(x);
    QVERIFY2(!his.isEmpty() && his != former, qPrintable(his));
    const QString p = fx->pay(his, n, QString::number(kBill.toLongLong() - 1), QStringLiteral("SHORT"));
    QVERIFY2(fx->noted(p).startsWith(QStringLiteral("BAYAR|0|")), qPrintable(fx->noted(p)));
    fx->bank->run(QStringLiteral("update pembayaran set id_record_tagihan = %1, total_nilai_pembayaran = %2 "
                                 "where id_record_pembayaran = %3").arg(former, kBill, p));
    QVERIFY2(fx->noted(p).contains(QStringLiteral("TAGIHAN SUDAH DITARIK SEBELUM DIBAYAR")), qPrintable(fx->noted(p)));
    QCOMPARE(bookedFor(p), QString());
    QCOMPARE(paidBy(x), QStringLiteral("0 by -"));
    QCOMPARE(paidBy(y), QStringLiteral("0 by -"));
    checkTogether();
}

// Pairs of students passing a number (y's to x, or swapped) on one connection while two others
// resync them and a bank pays, soon after its inquiry, the bill it was given for y: in every
// round the bank's money books y's lines or none, never x's, and no bill is offered for the
// wrong student.
void TestNumberChange::numbersPassingBesideResyncsAndBanksBookNoOtherStudentsLines()
{
    constexpr int kRounds = 16;
    const auto editor = officeConnection();
    const auto office2 = officeConnection();
    const QList<RawConnection *> all{editor.get(), fx->office.get(), office2.get(), fx->bank.get()};
    QStringList errors, wrong;
    int booked = 0;
    for (int round = 0; round < kRounds; ++round) {
        Student y = billed();
        Student x = billed();
        const QString read = fx->bill(y);
        const QStringList f = bankReads(read).split(QLatin1Char('|'));
        const bool swap = round % 2 == 1;
        editor->send(passSql(y, x, swap).join(QStringLiteral("; ")));
        fx->office->send(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(round % 4 < 2 ? x.id : y.id));
        office2->send(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(round % 4 < 2 ? y.id : x.id));
        QThread::msleep(static_cast<unsigned long>(round % 4) * 5);
        fx->bank->send(Fixture::paymentSql(read, f[1], f[3], QStringLiteral("C%1").arg(round)));
        QString p;
        for (RawConnection *c : all) {
            try {
                const QString r = c->result();
                if (c == fx->bank.get())
                    p = r;
            } catch (const std::exception &e) {
                errors << QStringLiteral("round %1: %2").arg(round).arg(QString::fromUtf8(e.what()));
            }
        }
        // Settle the round: both resync again, as the office would.
        for (const Student &s : {x, y})
            fx->resync(s);
        const QString n = y.nim;
        y.nim = swap ? x.nim : newNumber(y);
        x.nim = n;
        fx->nims << y.nim;
        const QString whose = p.isEmpty() ? QString() : bookedFor(p);
        if (!whose.isEmpty() && whose != y.id)
            wrong << QStringLiteral("round %1: payment %2 of y's bill booked the lines of %3").arg(round).arg(p, whose);
        if (whose == y.id)
            ++booked;
        const QString offered = offeredForAnother({x.nim, y.nim});
        if (!offered.isEmpty())
            wrong << QStringLiteral("round %1: %2").arg(round).arg(offered);
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    qInfo("%d of %d payments booked y's lines (the rest came after the number passed)", booked, kRounds);
    checkTogether();
}

void TestNumberChange::aPaymentBooksTheLinesItsBillHeldWhenTheBankMadeIt_data()
{
    // The bank's statement that makes y's payment one of his bill: its confirmation of a pending
    // payment, or its naming of the bill on a paid payment that named none.
    QTest::addColumn<QString>("event");
    // Who holds the payment's row while that statement waits for it: the bank's other connection
    // (select ... for update), the ledger window's touch, or nobody.
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("isolation");  // of the bank's transaction
    // During the wait: y's number passes to x and y's resync runs ("y"), x's too ("y and x"), or
    // nothing ("none"); "before": the number passed before the statement began.
    QTest::addColumn<QString>("pass");
    // What else happens before the payment is judged: nothing; the cashier pays one of his lines;
    // with the judgement put off (an office road holding y's keys), the bank pays y's new bill, or
    // reverses the payment and confirms it again.
    QTest::addColumn<QString>("meanwhile");
    // booked: y's lines by that payment; withdrawn: noted, nothing booked; refused: noted on its
    // amount, nothing booked; retried: the statement failed and its retry, begun after the pass,
    // is noted withdrawn.
    QTest::addColumn<QString>("verdict");
    const QString rc = QStringLiteral("read committed"), rr = QStringLiteral("repeatable read"),
                  ser = QStringLiteral("serializable"), none = QStringLiteral("none");
    for (const QString &event : {QStringLiteral("confirmation"), QStringLiteral("naming")}) {
        for (const QString &iso : {rc, rr, ser})
            QTest::addRow("%s, row held by the bank, %s", qPrintable(event), qPrintable(iso))
                << event << "bank" << iso << "y" << none << "booked";
        QTest::addRow("%s, row held by the bank, both resyncs", qPrintable(event))
            << event << "bank" << rc << "y and x" << none << "booked";
        QTest::addRow("%s, row held by the ledger's touch", qPrintable(event))
            << event << "touch" << rc << "y" << none << "booked";
        QTest::addRow("%s, no pass (control)", qPrintable(event)) << event << "bank" << rc << none << none << "booked";
    }
    QTest::newRow("confirmation, row held by the touch, repeatable read: retried after the pass")
        << "confirmation" << "touch" << rr << "y" << none << "retried";
    QTest::newRow("confirmation begun after the pass") << "confirmation" << none << rc << "before" << none << "withdrawn";
    QTest::newRow("judgement put off while the bank pays y's new bill")
        << "confirmation" << "bank" << rc << "y" << "new bill paid" << "booked";
    QTest::newRow("the cashier pays a line meanwhile") << "confirmation" << "bank" << rc << "y" << "cashier" << "refused";
    QTest::newRow("judgement put off, reversed and confirmed again after the pass")
        << "confirmation" << "bank" << rc << "y" << "reversed and confirmed" << "withdrawn";
}

// y's payment of his bill, made a payment of it by a bank statement that began while the bill
// was offered and then waited for the payment's row while y's number passed to x and y's resync
// moved his lines into a bill under his new number. It pays the lines the bill held when that
// statement began, wherever they sit now: they are booked once, by that payment, none of x's;
// none of y's is offered again; the bank is told it was booked. A statement begun after the pass
// is noted and books nothing; a line paid meanwhile makes it a payment of a bill that changed.
void TestNumberChange::aPaymentBooksTheLinesItsBillHeldWhenTheBankMadeIt()
{
    QFETCH(QString, event);
    QFETCH(QString, holder);
    QFETCH(QString, isolation);
    QFETCH(QString, pass);
    QFETCH(QString, meanwhile);
    QFETCH(QString, verdict);
    Student y = billed();
    Student x = billed();
    const QString bill = fx->bill(y), n = y.nim;
    const bool confirmation = event == QLatin1String("confirmation");
    const QString p = confirmation ? fx->bank->run(Fixture::paymentSql(bill, n, kBill, QStringLiteral("J1"),
                                                                       QStringLiteral("20261201101500"), 0))
                                   : fx->bank->run(Fixture::paymentSql(QString(), n, kBill, QStringLiteral("J1")));
    const QString statement =
        QStringLiteral("update pembayaran set %1 where id_record_pembayaran = %2")
            .arg(confirmation ? QStringLiteral("status_pembayaran = 1") : QStringLiteral("id_record_tagihan = ") + bill, p);
    const auto bank2 = bankConnection();
    const auto office2 = officeConnection();
    const auto keys = officeConnection();
    // Offered bills holding a line of y's, under whatever number.
    const QString yOffered = QStringLiteral("select count(*) from tagihan t join detil_tagihan d using (id_record_tagihan) "
                                            "join tbl_keuangan k using (f_keuangan_id) where t.is_tagihan_aktif = 1 "
                                            "and k.f_mahasiswa_id = ") + y.id;
    const auto passes = [&] {
        for (const QString &sql : passSql(y, x, false))
            fx->office->run(sql);
        y.nim = newNumber(y);
        x.nim = n;
        fx->nims << y.nim;
    };
    if (pass == QLatin1String("before"))
        passes();
    if (holder == QLatin1String("bank")) {
        bank2->run(QStringLiteral("begin"));
        bank2->run(QStringLiteral("select 1 from pembayaran where id_record_pembayaran = %1 for update").arg(p));
    } else if (holder == QLatin1String("touch")) {
        office2->run(QStringLiteral("begin"));
        office2->run(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where id_record_pembayaran = ")
                     + p);
    }
    fx->bank->run(QStringLiteral("begin isolation level ") + isolation);
    fx->bank->send(statement);
    if (holder != QLatin1String("none"))
        QVERIFY2(waits(*fx->bank), "the bank's statement did not wait for the payment's row");
    if (pass == QLatin1String("y") || pass == QLatin1String("y and x")) {
        passes();
        QCOMPARE(fx->resync(y), QString());
        if (pass == QLatin1String("y and x"))
            QCOMPARE(fx->resync(x), QString());
    }
    const QString line = fx->q(QStringLiteral("select min(f_keuangan_id) from tbl_keuangan where f_mahasiswa_id = %1 "
                                              "and f_jeniskeuangan_id = 1")
                                   .arg(y.id));
    if (meanwhile == QLatin1String("cashier"))
        QCOMPARE(office2->run(Fixture::cashierSql(line, QStringLiteral("'KAS-1'"))), QString());
    const bool putOff = meanwhile == QLatin1String("new bill paid") || meanwhile == QLatin1String("reversed and confirmed");
    if (putOff) {
        keys->run(QStringLiteral("begin"));
        keys->run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(y.id));
    }
    if (holder == QLatin1String("bank"))
        bank2->run(QStringLiteral("commit"));
    else if (holder == QLatin1String("touch"))
        office2->run(QStringLiteral("commit"));
    try {
        fx->bank->result();
        fx->bank->run(QStringLiteral("commit"));
    } catch (const std::exception &e) {
        QCOMPARE(verdict, QStringLiteral("retried"));
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("could not serialize")), e.what());
        fx->bank->run(QStringLiteral("rollback"));
        fx->bank->run(QStringLiteral("begin isolation level ") + isolation);
        fx->bank->run(statement);
        fx->bank->run(QStringLiteral("commit"));
    }
    QString other;
    if (putOff) {
        QCOMPARE(fx->q(QStringLiteral("select string_agg(f_alasan, '; ') from tbl_h2h_masuk where id_record_pembayaran = ") + p),
                 QStringLiteral("TAGIHAN SEDANG DIUBAH OLEH KANTOR, DIPROSES KEMUDIAN"));
        // Waiting, it keeps y's lines off the bank's list wherever they sit.
        QCOMPARE(fx->q(yOffered), QStringLiteral("0"));
        if (meanwhile == QLatin1String("new bill paid")) {
            const QString newBill = fx->q(QStringLiteral("select max(id_record_tagihan) from tbl_h2h_tagihan where "
                                                         "nomor_pembayaran = '%1'").arg(y.nim));
            other = fx->pay(newBill, y.nim, kBill, QStringLiteral("J2"));
        } else {
            fx->bank->run(QStringLiteral("update pembayaran set status_pembayaran = 0 where id_record_pembayaran = ") + p);
            fx->bank->run(QStringLiteral("update pembayaran set status_pembayaran = 1 where id_record_pembayaran = ") + p);
        }
        // Nor may the office change them, where the resync moved them (while it still pays them).
        if (!other.isEmpty()) {
            try {
                keys->run(QStringLiteral("update tbl_keuangan set f_tagihanaktif = 0 where f_keuangan_id = ") + line);
                QFAIL("the office switched off a line the waiting payment pays");
            } catch (const std::exception &e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("MENUNGGU PEMBAYARAN BANK (H2H) ID %1 ").arg(p)),
                         e.what());
            }
        }
        keys->run(QStringLiteral("rollback"));
    }
    fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    if (!other.isEmpty())
        fx->db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));

    const QString records = fx->q(QStringLiteral("select string_agg(f_peristiwa || '|' || f_dibukukan || '|' || f_keterangan, "
                                                 "'; ' order by f_pembayarancek_id) from tbl_h2h_pembayarancek where "
                                                 "id_record_pembayaran = ") + p);
    QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_h2h_masuk where id_record_pembayaran = ") + p), QStringLiteral("0"));
    QCOMPARE(paidBy(x), QStringLiteral("0 by -"));
    const QString told = fx->bank->run(QStringLiteral("select fn_pembayaranh2h_dibukukan(%1)").arg(p));
    if (verdict == QLatin1String("booked")) {
        QVERIFY2(paidBy(y) == QStringLiteral("3 by ") + p, qPrintable(QStringLiteral("y's lines: %1 (%2)").arg(paidBy(y), records)));
        QCOMPARE(told, QStringLiteral("t"));
        QCOMPARE(fx->q(yOffered), QStringLiteral("0"));
        if (!other.isEmpty()) {
            QVERIFY2(fx->noted(other).startsWith(QStringLiteral("BAYAR|0|") + kBill), qPrintable(fx->noted(other)));
            QCOMPARE(bookedFor(other), QString());
        }
    } else {
        QVERIFY2(bookedFor(p).isEmpty() && !fx->noted(p).contains(QLatin1String("|1|")), qPrintable(records));
        QCOMPARE(told, QStringLiteral("f"));
        const QString why = verdict == QLatin1String("refused") ? QStringLiteral("PEMBAYARAN MELEBIHI TAGIHAN")
                                                                 : QStringLiteral("TAGIHAN SUDAH DITARIK SEBELUM DIBAYAR");
        QVERIFY2(fx->noted(p).contains(why), qPrintable(records));
        // His lines still open are offered once more, under his own number.
        QCOMPARE(fx->resync(y), QString());
        const QString open = verdict == QLatin1String("refused") ? QString::number(kBill.toLongLong() - bankledger::kInstalment)
                                                                 : kBill;
        QCOMPARE(paidBy(y), verdict == QLatin1String("refused") ? QStringLiteral("1 by -") : QStringLiteral("0 by -"));
        QCOMPARE(fx->billTotal(fx->bill(y)), open);
    }
    QCOMPARE(heldTwice(y), QString());
    QCOMPARE(offeredForAnother({x.nim, y.nim}), QString());
    checkTogether();
}


// Re-registration skips a number that a bill carries or that a student once had, though no
// student, applicant or account holds it.
void TestNumberChange::reRegistrationGivesNoNumberTheGatewayStillCarries()
{
    const QString camaru = fx->q(QStringLiteral(
        "select min(c.f_camaru_id) from tbl_camaru c where c.f_statusterima = 1 and c.f_npm is null and exists "
        "(select 1 from tbl_keuangan k where k.f_camaru_id = c.f_camaru_id) and not exists (select 1 from "
        "tbl_keuangan k where k.f_camaru_id = c.f_camaru_id and (k.f_statuslunas = 0 or k.f_mahasiswa_id is not null))"));
    QVERIFY(!camaru.isEmpty());
    // The numbers the counter would give next.
    const QString next = QStringLiteral(
        "select right(c.f_angkatan::text, 2) || lpad(c.f_progdi_id::text, 3, '0') || (fn_periodecamaru(c.f_angkatan, "
        "c.f_semestermasuk)).f_semester || lpad((coalesce((select u.f_nomor from tbl_nomorurut u where u.f_jenis = 'NIM' "
        "and u.f_kunci = right(c.f_angkatan::text, 2) || lpad(c.f_progdi_id::text, 3, '0')), 0) + %1)::text, 4, '0') "
        "from tbl_camaru c where c.f_camaru_id = %2");
    const QString billed = fx->q(next.arg(1).arg(camaru)), paired = fx->q(next.arg(2).arg(camaru)),
                  free = fx->q(next.arg(3).arg(camaru));
    const Student other = fx->addStudent();
    fx->db->exec(QStringLiteral("insert into tbl_h2h_tagihan (nomor_pembayaran, kode_periode, is_tagihan_aktif) values "
                                "('%1', '20251', 0); insert into tbl_h2h_nomorlain values (%2, '%3')")
                     .arg(billed, other.id, paired));
    const QString nim = fx->office->run(QStringLiteral("select fn_daftarulangcamaru(%1, 'uji', 'PC')").arg(camaru));
    fx->nims << nim;
    QCOMPARE(nim, free);
}

QTEST_GUILESS_MAIN(TestNumberChange)

} // namespace test_numberchange_ns

#include "test_numberchange.moc"
