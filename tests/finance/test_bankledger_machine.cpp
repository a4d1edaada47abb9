// The bank and the ledger agree whatever happens, in whatever order: a seeded random walk of
// office and bank events over a few students of its own. After every event each unsettled
// gateway bill holds exactly open, active lines of its period with its total, and each bank
// payment's money is the lines it booked plus what the record noted as not booked (or still
// waits to be judged), no payment is booked twice and no line by two payments, no bill is offered
// while a received payment waits on it, and no registration that waits is given up while its
// cause lasts; no statement of the bank is refused but a bill named on a payment a re-judge has
// just booked, whatever the office holds, whatever the bank's limits and isolation. A failing
// seed prints its events; RUV_BANK_SEED (and RUV_BANK_EVENTS) replays one.

#include "tests/finance/bankledgerfixture.h"

#include <QtTest>

#include <functional>
#include <random>

using bankledger::Fixture;
using bankledger::Student;

namespace bankledgermachine {

// Runs a weighted random walk of office, bank and superuser statements against a scratch database
// and compares ledger and bank after each step. The constructor seeds students, awards and a
// failing trigger, then fills a table of events; run() draws an event, calls its closure, logs the
// SQL and stops at the first exception or broken rule. Events choose their students, lines, bills
// and payments by querying what earlier events left, so a step means something only within its
// whole sequence. The office, the bank and two extra connections let one thread stage lock
// conflicts between sessions. The test at the end supplies seeds and event counts.
constexpr int kStudents = 3;
constexpr int kSeeds = 4;
// With weights adding up to 88, an event of weight 1 comes about 7 times in 650 draws and one of
// weight 8 about 59 times. Fewer events would leave the rare lock and re-judge cases hardly tried.
constexpr int kEventsPerSeed = 650;

// Rows of a query packed as "a:b:c" joined by ",", split back.
// The server's refusal of a change to a line that a received bank payment waits on.
bool waitRefusal(const std::exception &e)
{
    // The refusal is known by its message text alone, so a change of that wording on the server
    // turns an accepted refusal into a failure of the walk.
    return QString::fromUtf8(e.what()).contains(QLatin1String("MENUNGGU PEMBAYARAN BANK (H2H)"));
}

QList<QStringList> unpack(const QString &packed)
{
    QList<QStringList> out;
    // Splitting an empty string would give one row with a single empty field, and callers index
    // fields such as b[2] after checking only that there are rows. Values must hold neither ","
    // nor ":", since nothing is escaped.
    if (packed.isEmpty())
        return out;
    for (const QString &row : packed.split(QLatin1Char(',')))
        out << row.split(QLatin1Char(':'));
    return out;
}

class Machine {
public:
    // The closures in the event table capture this, so a Machine must stay where it was built: a
    // copy's events would still act on the first one. The fixture is held by reference and must
    // outlive it.
    Machine(Fixture &fixture, quint32 seed) : fx(fixture), rng(seed)
    {
        fx.db->exec(QStringLiteral("insert into tbl_reduksi values (11, 'R10', 10, 50000), (12, 'R25', 25, 0) "
                                   "on conflict do nothing; insert into tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, "
                                   "f_thakad, f_semester) values ('BNK', 'BEASISWA UJI BANK', '2026/2027', 1)"));
        for (int i = 0; i < kStudents; ++i) {
            // The students start with 1, 2 and 1 of the four classes, which leaves courses both to
            // add and to drop from the first event on.
            students << fx.addStudent(1 + i % 2);
            // Exactly one award per student: award() and outAndBack() find it with a scalar
            // subquery, which PostgreSQL refuses when it yields a second row.
            fx.db->exec(QStringLiteral("insert into tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal) "
                                       "select max(f_beasiswa_id), %1, 1000 from tbl_beasiswa").arg(students.last().id));
        }
        // A registration that fails while this table has a row (a cause that lasts, then passes).
        fx.db->exec(QStringLiteral(
            "create table uji_registrasi_sebab (x int); "
            "create function uji_registrasi_gagal() returns trigger language plpgsql security definer as $f$ "
            "begin if exists (select 1 from public.uji_registrasi_sebab) then raise exception 'GAGAL UJI' using "
            "errcode = '23514'; end if; return new; end $f$; "
            "create trigger uji_registrasi_gagal before insert or update on tbl_mahasiswahistori for each row "
            "when (new.f_registrasi = 1) execute function uji_registrasi_gagal()"));
        // A draw is matched to an event by its position and weight here. Adding, removing,
        // reordering or reweighting an entry therefore changes the walk that a known seed gives,
        // and a seed noted from an earlier failure no longer repeats it.
        events = {
            {"course added", 6, [this] { return courseAdded(); }},
            {"course dropped", 4, [this] { return courseDropped(); }},
            {"UKV set", 3, [this] { return ukvSet(); }},
            {"reduction", 2, [this] { return reduction(); }},
            {"paid at the cashier", 4, [this] { return cashier(); }},
            {"split", 2, [this] { return split(); }},
            {"moved", 3, [this] { return moved(); }},
            {"activity toggled", 3, [this] { return activity(); }},
            {"award toggled", 2, [this] { return award(); }},
            {"resync", 8, [this] { return office(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(student().id)); }},
            {"bank pays exact", 8, [this] { return bankPays(0); }},
            {"bank pays an old total", 4, [this] { return bankPays(1); }},
            {"bank pays a part", 3, [this] { return bankPays(2); }},
            {"bank pays twice", 2, [this] { return bankTwice(); }},
            {"bank sends a pending payment", 3, [this] { return bankPays(3); }},
            {"bank confirms", 3, [this] { return bankUpdates(QStringLiteral("0"), QStringLiteral("status_pembayaran = 1")); }},
            {"bank corrects", 3, [this] { return bankCorrects(); }},
            {"bank reverses", 2, [this] { return bankUpdates(QStringLiteral("1"), QStringLiteral("status_pembayaran = 0")); }},
            {"bank date malformed", 2, [this] { return bankPays(4); }},
            {"line taken out of its bill and given back", 3, [this] { return outAndBack(); }},
            {"bank pays naming no bill", 2, [this] { return bankNamesNoBill(); }},
            {"bank names the bill later", 2, [this] { return bankNamesTheBill(); }},
            {"a passing lock in the bank's way", 1, [this] { return passingLock(false); }},
            {"the office holds the student past the bank's statement limit", 1, [this] { return passingLock(true); }},
            {"the bank at repeatable read after the office changed the bill", 2, [this] { return repeatableRead(); }},
            {"the scheduled judgement", 4, [this] { return scheduled(); }},
            {"registration blocked or let through", 2, [this] { return registrationCause(); }},
            {"office touches a payment", 2, [this] { return touch(); }},
            {"bank names another bill while a re-judge runs", 1, [this] { return rejudgeMeetsTheBank(false); }},
            {"bank reverses while a re-judge runs", 1, [this] { return rejudgeMeetsTheBank(true); }},
        };
        // The sum must be taken after the table is filled, because run() draws from 0 to weights -
        // 1 and relies on the subtraction below reaching a negative number before the table ends.
        for (const Event &e : events)
            weights += e.weight;
    }

    // Runs `count` events; answers what broke (with the events so far), empty when all held.
    QString run(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Each weight is taken off the draw until it falls below zero. A draw of 7 becomes 1
            // after "course added" (6) and -3 after "course dropped" (4), so a course is dropped;
            // draws 0 to 5 add one.
            int r = std::uniform_int_distribution<int>(0, weights - 1)(rng);
            const Event *e = &events.first();
            for (const Event &candidate : events) {
                e = &candidate;
                if ((r -= candidate.weight) < 0)
                    break;
            }
            QString what;
            // The cause and the waiting payments are both read before the event, since the event
            // itself may switch the cause. An event that lifts it is still held to the rule, and
            // one that sets it is first checked from the next event on.
            const bool blocked = fx.q(QStringLiteral("select count(*) from uji_registrasi_sebab")) != QLatin1String("0");
            const QStringList registrations = waitingRegistrations();
            try {
                what = e->run();
            } catch (const std::exception &ex) {
                // Expected refusals are turned into text inside the events, so whatever arrives
                // here is a failure. The event that raised is not in the log yet, which is why its
                // number and name go into the message.
                return failure(QStringLiteral("%1 %2 raised: %3").arg(i).arg(QLatin1String(e->name), QString::fromUtf8(ex.what())));
            }
            log << QStringLiteral("%1 %2: %3").arg(i).arg(QLatin1String(e->name), what);
            // Totals are sampled once after an event, so a total that existed only in the middle
            // of one, as in outAndBack(), is not kept for bankPays(1).
            rememberTotals();
            QStringList broken = fx.broken();
            // While its cause lasts a waiting registration stays: nothing else ends it.
            if (blocked) {
                const QStringList after = waitingRegistrations();
                for (const QString &p : registrations)
                    if (!after.contains(p))
                        broken << QStringLiteral("payment %1 no longer waits for its registration").arg(p);
            }
            if (!broken.isEmpty())
                return failure(QStringLiteral("after event %1: %2").arg(i).arg(broken.join(QStringLiteral("; "))));
        }
        return QString();
    }

    // Counts bank writes sent, not events drawn: an event that found no bill or payment adds
    // nothing. Events that can write as the bank weigh 40 of 88, so about 295 of 650 draws, well
    // above the fifth (130) the test asks for.
    int bankEvents() const { return bankStatements; }

private:
    // The closure answers the text for the log, including "nothing to do" cases, and reports a
    // failure by throwing. The weight counts relative to the sum of the table.
    struct Event {
        const char *name;
        int weight;
        std::function<QString()> run;
    };

    Fixture &fx;
    // The generator's numbers are fixed by the C++ standard, but how uniform_int_distribution maps
    // them is not, so another standard library may make a different walk of the same seed.
    std::mt19937 rng;
    QList<Student> students;
    QList<Event> events;
    int weights = 0;
    QStringList log;
    QMap<QString, QStringList> totals;  // every total a bill has shown, by bill
    // One counter numbers both bank journals (JRN) and cashier receipts (KAS), so no number comes
    // twice within a walk.
    int journal = 0;
    int bankStatements = 0;
    // Opened at first use and kept for the rest of the walk. It has to be a session of its own,
    // since a session does not wait on its own locks.
    std::unique_ptr<testsupport::RawConnection> holder;  // another workstation, for a passing lock
    std::unique_ptr<testsupport::RawConnection> rejudger;  // and one that judges a payment again

    QString failure(const QString &what) const
    {
        // The cause comes before the first line break because the test's failure message shows
        // just that first line, while the whole text goes to stderr.
        return what + QStringLiteral("\nevents:\n") + log.join(QLatin1Char('\n'));
    }
    // Needs n of at least 1, because a distribution from 0 to -1 is undefined. That is why the
    // events return early on an empty list before they pick.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Each call draws anew. An event that needs the same student twice must keep the reference, or
    // it would mix the rows of two students.
    const Student &student() { return students[below(students.size())]; }
    // Answers a reference into the list, so the list must live until the value is used or copied;
    // most callers copy it at once, and split() keeps its list of pairs alive instead.
    template <typename T> const T &pick(const QList<T> &from) { return from[below(from.size())]; }
    // Runs as the application role. A refusal because a bank payment waits is a legal outcome and
    // becomes log text; any other error goes on to run() and ends the walk.
    QString office(const QString &sql)
    {
        try {
            return sql + QStringLiteral(" -> ") + fx.office->run(sql);
        } catch (const std::exception &e) {
            if (!waitRefusal(e))
                throw;
            return sql + QStringLiteral(" -> refused: a bank payment waits on the line");
        }
    }
    // A fixture's own write (the award), refused like the office's under a waiting payment.
    QString superuser(const QString &sql)
    {
        try {
            fx.db->exec(sql);
            return sql;
        } catch (const std::exception &e) {
            if (!waitRefusal(e))
                throw;
            return sql + QStringLiteral(" -> refused: a bank payment waits on the line");
        }
    }
    QStringList waitingRegistrations() const
    {
        // Without SkipEmptyParts "none waits" would read as one payment with an empty id, and
        // run() would report that one as lost as soon as a real payment began to wait.
        return fx.q(QStringLiteral("select string_agg(id_record_pembayaran::text, ',') from tbl_h2h_tunggu where "
                                   "f_sebab = 'REGISTRASI'"))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    QString scheduled()
    {
        // Called directly and not through office() or superuser(), so any error of the scheduled
        // judgement fails the walk. Payments may rightly still wait afterwards, which is why their
        // number is logged and not checked.
        fx.db->exec(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
        return QStringLiteral("judged: ") + fx.q(QStringLiteral("select count(*) from v_h2h_tunggu")) +
               QStringLiteral(" still wait");
    }
    QString registrationCause()
    {
        // A row in this table makes the constructor's trigger reject each history row with
        // f_registrasi = 1; removing it lets them pass. The trigger function is security definer,
        // so the role whose write fires it needs no right on the table.
        if (fx.q(QStringLiteral("select count(*) from uji_registrasi_sebab")) == QLatin1String("0")) {
            fx.db->exec(QStringLiteral("insert into uji_registrasi_sebab values (1)"));
            return QStringLiteral("registrations fail");
        }
        fx.db->exec(QStringLiteral("delete from uji_registrasi_sebab"));
        return QStringLiteral("registrations pass");
    }
    // The bank reads a bill at repeatable read, the office then changes the student (his row, or
    // the amount of one open line), and the bank pays the bill as it read it: its row is stored,
    // whatever its judgement meets.
    QString repeatableRead()
    {
        const QStringList b = someBill(true);
        if (b.isEmpty())
            return QStringLiteral("no bill");
        const QString id = fx.q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(b[2]));
        // PostgreSQL takes the snapshot of such a transaction at its first query, not at begin.
        // The total must therefore be read before the office writes, or the bank would already see
        // the change and there would be no conflict to test.
        fx.bank->run(QStringLiteral("begin isolation level repeatable read"));
        QString what;
        try {
            const QString total = fx.bank->run(QStringLiteral("select total_nilai_tagihan from tagihan where "
                                                              "id_record_tagihan = ") + b[0]);
            // Setting f_nama to itself changes no value but still writes a new version of the
            // student's row, newer than the bank's snapshot. The other branch raises the
            // lowest-numbered unpaid line by 1000; with no unpaid line the subquery is null and
            // nothing changes.
            what = below(2) == 0
                       ? superuser(QStringLiteral("update tbl_mahasiswa set f_nama = f_nama where f_mahasiswa_id = ") + id)
                       : office(QStringLiteral("update tbl_keuangan set f_nilaisaldo = f_nilaisaldo + 1000 where "
                                               "f_keuangan_id = (select min(f_keuangan_id) from tbl_keuangan where "
                                               "f_mahasiswa_id = %1 and f_statuslunas = 0)").arg(id));
            what += QStringLiteral("; ") + bank(Fixture::paymentSql(b[0], b[2], total, QStringLiteral("JRN%1").arg(++journal)));
            fx.bank->run(QStringLiteral("commit"));
        } catch (...) {
            // The bank's connection serves the whole walk, so an open or aborted transaction must
            // be ended before the error goes on.
            fx.bank->run(QStringLiteral("rollback"));
            throw;
        }
        return what;
    }
    // Catches nothing: this is how the walk proves that the bank is not refused. The one refusal
    // allowed is handled in rejudgeMeetsTheBank(), which sends its statement without this helper.
    // The count goes up before the call.
    QString bank(const QString &sql)
    {
        ++bankStatements;
        return sql + QStringLiteral(" -> ") + fx.bank->run(sql);
    }
    // Goes unquoted into a '{...}' array literal, which works because the fixture's NIMs are
    // digits alone, such as 799000001.
    QString nims() const { return fx.nims.join(QLatin1Char(',')); }
    // The student's lines: id:type:amount:paid:active:award:tahap:thakad-semester-perkuliahan.
    QList<QStringList> lines(const Student &s, const QString &where)
    {
        // The period's parts are joined by "-" because ":" and "," already part fields and rows.
        // The coalesce matters: a null award would make the whole row null and string_agg would
        // drop it, so lines without an award would be missing. Ordering by id keeps a seed's picks
        // the same.
        return unpack(fx.q(QStringLiteral(
            "select string_agg(f_keuangan_id || ':' || f_jeniskeuangan_id || ':' || f_nilaisaldo || ':' || "
            "f_statuslunas || ':' || f_tagihanaktif || ':' || coalesce(f_beasiswamhs_id, 0) || ':' || f_tahap || ':' || "
            "f_thakad || '-' || f_semester || '-' || f_perkuliahan, ',' order by f_keuangan_id) from tbl_keuangan "
            "where f_mahasiswa_id = %1 and %2").arg(s.id, where)));
    }
    void rememberTotals()
    {
        // A total is added once however often the bill shows it, so a total that stood for a
        // hundred events is no likelier to be picked than one that stood for a single event.
        for (const QStringList &b : unpack(fx.q(QStringLiteral(
                 "select string_agg(id_record_tagihan || ':' || total_nilai_tagihan, ',') from tagihan "
                 "where nomor_pembayaran = any ('{%1}'::text[])").arg(nims()))))
            if (!totals[b[0]].contains(b[1]))
                totals[b[0]] << b[1];
    }

    QString courseAdded()
    {
        // The class drawn may be one the student already has. The function may answer what it
        // likes then, but raising an error would end the walk.
        const Student &s = student();
        return office(QStringLiteral("select fn_inputkrsmhs_bypass(%1, %2, %3, 'PC', 'UJI')")
                          .arg(s.id, pick(fx.classes), fx.period()));
    }
    QString krsRow(const Student &s)
    {
        const QStringList rows = fx.q(QStringLiteral("select string_agg(f_krs_id::text, ',' order by f_krs_id) from tbl_krs "
                                                     "where f_mahasiswa_id = ") + s.id)
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts);
        return rows.isEmpty() ? QString() : pick(rows);
    }
    QString courseDropped()
    {
        const QString krs = krsRow(student());
        return krs.isEmpty() ? QStringLiteral("no KRS") : office(QStringLiteral("select fn_deletekrs(%1, 'UJI')").arg(krs));
    }
    QString ukvSet()
    {
        const Student &s = student();
        const QString krs = krsRow(s);
        // 300000 and 600000 lie on either side of the tariff of 450000 for one course; zero and
        // the empty text are the edge cases. The amount is passed as quoted text so that an empty
        // one is valid SQL.
        static const QStringList amounts{"", "0", "300000", "600000"};
        return krs.isEmpty() ? QStringLiteral("no KRS")
                             : office(QStringLiteral("select fn_prosesinputkrsukv(%1, %2, %3, '%4', 'PC', 'UJI')")
                                          .arg(s.id, krs, fx.period(), pick(amounts)));
    }
    QString reduction()
    {
        // 11 and 12 are the types the constructor inserts; their figures differ from those the
        // payment tests give the same numbers.
        static const QStringList types{"0", "11", "12"};
        return office(QStringLiteral("select fn_prosesreduksimhs(%1, %2, %3)").arg(student().id, fx.period(), pick(types)));
    }
    QString cashier()
    {
        const auto open = lines(student(), QStringLiteral("f_statuslunas = 0 and f_beasiswamhs_id is null"));
        if (open.isEmpty())
            return QStringLiteral("nothing open");
        // The receipt carries its own quotes because cashierSql() pastes it in as an SQL
        // expression.
        return office(Fixture::cashierSql(pick(open)[0], QStringLiteral("'KAS-%1'").arg(++journal)));
    }
    // A paid line split so that its second share pays an open line of the same type and amount.
    QString split()
    {
        const Student &s = student();
        const auto paid = lines(s, QStringLiteral("f_statuslunas = 1 and f_beasiswamhs_id is null"));
        const auto open = lines(s, QStringLiteral("f_statuslunas = 0 and f_nilaisaldo > 0 and f_tahap <= 16"));
        // A pair needs the same type, a strictly smaller open amount, and another instalment or
        // period. Strictly smaller keeps the first share above zero: a paid 1,000,000 with an open
        // 900,000 splits into 100,000 and 900,000. Two untouched instalments of 1,000,000 do not
        // pair.
        QList<std::pair<QStringList, QStringList>> pairs;
        for (const QStringList &p : paid)
            for (const QStringList &o : open)
                if (p[1] == o[1] && o[2].toLongLong() < p[2].toLongLong() && p[6].toInt() <= 16
                    && (p[6] != o[6] || p[7] != o[7]))
                    pairs.append({p, o});
        if (pairs.isEmpty())
            return QStringLiteral("nothing to split");
        const auto &[p, o] = pick(pairs);
        const QStringList pp = p[7].split(QLatin1Char('-')), op = o[7].split(QLatin1Char('-'));
        // Rows that an earlier attempt left for this line are deleted first, so that its shares
        // are these two and add up to the paid amount. This goes straight to the connection: the
        // shares are not logged, and an error here ends the walk.
        fx.office->run(QStringLiteral("delete from temp_tbl_keuangan_split where f_keuangan_id = %1; "
                                      "insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, "
                                      "f_semester, f_perkuliahan) values (%1, %2, %3, '%4', %5, %6), (%1, %7, %8, '%9', %10, %11)")
                           .arg(p[0], p[6])
                           .arg(p[2].toLongLong() - o[2].toLongLong())
                           .arg(pp[0], pp[1], pp[2], o[6], o[2], op[0], op[1], op[2]));
        return office(QStringLiteral("select fn_prosespembayaransplit(%1)").arg(p[0]));
    }
    // An open line to the other period (or back), on an instalment free there.
    QString moved()
    {
        const Student &s = student();
        const auto open = lines(s, QStringLiteral("f_statuslunas = 0"));
        if (open.isEmpty())
            return QStringLiteral("nothing open");
        const QStringList l = pick(open);
        // A line in the fixture's period goes to 2027/2028 semester 1 and a line anywhere else
        // comes home, so repeated moves swing between two periods.
        const bool home = l[7] == QStringLiteral("%1-%2-%3").arg(fx.thakad, fx.semester, fx.perkuliahan);
        const QString thakad = home ? QStringLiteral("2027/2028") : fx.thakad;
        const QString semester = home ? QStringLiteral("1") : fx.semester;
        // One above the highest instalment of that type in the target period, paid lines included,
        // so the number is unused there. Gaps are not filled: with 1 and 3 present the line gets
        // 4. An empty period gives 0 + 1 = 1.
        const QString tahap = fx.q(QStringLiteral("select coalesce(max(f_tahap), 0) + 1 from tbl_keuangan where "
                                                  "f_mahasiswa_id = %1 and f_jeniskeuangan_id = %2 and f_thakad = '%3' "
                                                  "and f_semester = %4 and f_perkuliahan = %5")
                                       .arg(s.id, l[1], thakad, semester, fx.perkuliahan));
        // The same bound that split() puts on the instalments it takes; a line that would pass it
        // stays where it is.
        if (tahap.toInt() > 16)
            return QStringLiteral("no instalment free");
        return office(QStringLiteral("update tbl_keuangan set f_tahap = %1, f_keterangan = '', f_tagihanaktif = %2, "
                                     "f_thakad = '%3', f_semester = %4, f_perkuliahan = %5, f_tglbatasbayar = "
                                     "to_date('31/12/2026', 'DD/MM/YYYY') where f_keuangan_id = %6")
                          .arg(tahap, l[4], thakad, semester, fx.perkuliahan, l[0]));
    }
    QString activity()
    {
        const auto open = lines(student(), QStringLiteral("f_statuslunas = 0"));
        if (open.isEmpty())
            return QStringLiteral("nothing open");
        const QStringList l = pick(open);
        // Once a line is switched off, broken() no longer accepts it in an unsettled bill, so the
        // bill must lose the line and its amount by the time this statement returns.
        return office(QStringLiteral("update tbl_keuangan set f_tagihanaktif = %1 where f_keuangan_id = %2")
                          .arg(l[4] == QLatin1String("1") ? 0 : 1)
                          .arg(l[0]));
    }
    // An open line names the student's award (it has too little left to pay it), or no longer.
    QString award()
    {
        const Student &s = student();
        const auto open = lines(s, QStringLiteral("f_statuslunas = 0"));
        if (open.isEmpty())
            return QStringLiteral("nothing open");
        const QStringList l = pick(open);
        // The inner text gets the student's id first and is then pasted into the outer statement.
        // An award of "0" stands for null, from the coalesce in lines(), and means that the line
        // names none.
        const QString sql = QStringLiteral("update tbl_keuangan set f_beasiswamhs_id = %1 where f_keuangan_id = %2")
                                .arg(l[5] == QLatin1String("0")
                                         ? QStringLiteral("(select f_beasiswamhs_id from tbl_beasiswamhs where f_mahasiswa_id = %1)").arg(s.id)
                                         : QStringLiteral("null"),
                                     l[0]);
        return superuser(sql);
    }
    // A bill of the students (any, or only those still offered): id:total:nim.
    QStringList someBill(bool offered)
    {
        // Without the filter, settled and withdrawn bills are drawn too, so the bank also pays
        // bills it is no longer offered.
        const auto bills = unpack(fx.q(QStringLiteral(
            "select string_agg(id_record_tagihan || ':' || total_nilai_tagihan || ':' || nomor_pembayaran, ',' "
            "order by id_record_tagihan) from tagihan where nomor_pembayaran = any ('{%1}'::text[]) %2")
                                           .arg(nims(), offered ? QStringLiteral("and is_tagihan_aktif = 1") : QString())));
        return bills.isEmpty() ? QStringList() : pick(bills);
    }
    // 0 exact, 1 an old total, 2 a part, 3 pending, 4 a malformed bank date.
    QString bankPays(int how)
    {
        // Exact and pending payments take a bill still offered; old totals, parts and malformed
        // dates may hit any bill, settled ones included.
        const QStringList b = someBill(how == 0 || how == 3);
        if (b.isEmpty())
            return QStringLiteral("no bill");
        QString amount = b[1];
        if (how == 1)
            amount = pick(totals.value(b[0], QStringList{b[1]}));
        else if (how == 2)
            amount = QString::number(qMax<qint64>(1, b[1].toLongLong() / 2));
        // The first two have 14 digits like the usual stamp but lie at the far ends of the
        // calendar; the others have another form, an impossible month or nothing at all. The
        // insert must succeed with every one, as bank() lets errors through.
        static const QStringList malformed{"99991231235959", "00010101000000", "2026-12-01", "20261399", ""};
        return bank(Fixture::paymentSql(b[0], b[2], amount, QStringLiteral("JRN%1").arg(++journal),
                                        how == 4 ? pick(malformed) : QStringLiteral("20261201101500"), how == 3 ? 0 : 1));
    }
    // A payment of the students with that status: id:bill:amount:nim.
    QStringList somePayment(const QString &status)
    {
        // A payment that names no bill has a null here, which makes its whole row null and drops
        // it from the list. bankTwice() and bankCorrects() rely on that, since they paste the
        // bill's id into SQL.
        const auto payments = unpack(fx.q(QStringLiteral(
            "select string_agg(id_record_pembayaran || ':' || id_record_tagihan || ':' || total_nilai_pembayaran || ':' || "
            "nomor_pembayaran, ',' order by id_record_pembayaran) from pembayaran where nomor_pembayaran = "
            "any ('{%1}'::text[]) and status_pembayaran = %2").arg(nims(), status)));
        return payments.isEmpty() ? QStringList() : pick(payments);
    }
    QString bankTwice()
    {
        const QStringList p = somePayment(QStringLiteral("1"));
        if (p.isEmpty())
            return QStringLiteral("no payment");
        // Same bill and amount but a new journal number and a later bank time, so this is a second
        // payment and not a repeat of the first message. broken() then demands that the two do not
        // both book the bill's lines.
        return bank(Fixture::paymentSql(p[1], p[3], p[2], QStringLiteral("JRN%1").arg(++journal),
                                        QStringLiteral("20261203080000")));
    }
    QString bankUpdates(const QString &status, const QString &set)
    {
        // The status passed in is the one the payment has now: "0" finds a pending one to confirm,
        // "1" a paid one to reverse.
        const QStringList p = somePayment(status);
        if (p.isEmpty())
            return QStringLiteral("no payment");
        return bank(QStringLiteral("update pembayaran set %1 where id_record_pembayaran = %2").arg(set, p[0]));
    }
    // An open line of an unsettled bill leaves it (set inactive, given the award, moved to a far
    // period) and comes back: it must be in an unsettled bill again.
    QString outAndBack()
    {
        const Student &s = student();
        const auto held = unpack(fx.q(QStringLiteral(
            "select string_agg(k.f_keuangan_id || ':' || k.f_thakad, ',' order by k.f_keuangan_id) from tbl_keuangan k "
            "where k.f_mahasiswa_id = %1 and exists (select 1 from detil_tagihan d where d.f_keuangan_id = "
            "k.f_keuangan_id and not fn_tagihanh2h_lunas(d.id_record_tagihan))").arg(s.id)));
        // Lines whose bills are all settled are not drawn, as they have no open bill to return to.
        if (held.isEmpty())
            return QStringLiteral("no line in a bill");
        const QStringList l = pick(held);
        const int way = below(3);
        QString what;
        if (way == 0) {
            what = office(QStringLiteral("update tbl_keuangan set f_tagihanaktif = 0 where f_keuangan_id = ") + l[0]);
            // Either write may be refused while a bank payment waits on the line. When both are,
            // the line has not moved and the count below is still 1.
            what += QStringLiteral("; ") + office(QStringLiteral("update tbl_keuangan set f_tagihanaktif = 1 where f_keuangan_id = ") + l[0]);
        } else if (way == 1) {
            what = superuser(QStringLiteral("update tbl_keuangan set f_beasiswamhs_id = (select f_beasiswamhs_id from "
                                            "tbl_beasiswamhs where f_mahasiswa_id = %1) where f_keuangan_id = %2").arg(s.id, l[0]));
            what += QStringLiteral("; ") +
                    superuser(QStringLiteral("update tbl_keuangan set f_beasiswamhs_id = null where f_keuangan_id = ") + l[0]);
        } else {
            // No other event uses this year, so the line cannot meet an instalment that moved()
            // has put in its own second period.
            what = office(QStringLiteral("update tbl_keuangan set f_thakad = '2040/2041' where f_keuangan_id = ") + l[0]);
            what += QStringLiteral("; ") + office(QStringLiteral("update tbl_keuangan set f_thakad = '%1' where f_keuangan_id = %2")
                                                      .arg(l[1], l[0]));
        }
        // The count must be exactly 1: zero means that the line was lost from its bill, two that
        // it came back into a second one. The exception reaches run() and is reported as raised by
        // this event.
        if (fx.q(QStringLiteral("select count(*) from detil_tagihan d where d.f_keuangan_id = %1 and not "
                                "fn_tagihanh2h_lunas(d.id_record_tagihan)").arg(l[0])) != QLatin1String("1"))
            throw std::runtime_error("line " + l[0].toStdString() + " did not come back into its bill: " + what.toStdString());
        return what;
    }
    // A payment that names its bill by the reference alone, paid or pending.
    QString bankNamesNoBill()
    {
        const QStringList b = someBill(false);
        if (b.isEmpty())
            return QStringLiteral("no bill");
        // The bill's id goes into billref while id_record_tagihan stays null; bankNamesTheBill()
        // later copies it across. The last argument, 0 or 1, decides between pending and paid.
        return bank(QStringLiteral("insert into pembayaran (id_record_tagihan, billref, nomor_pembayaran, "
                                   "kode_unik_transaksi_bank, waktu_transaksi, waktu_transaksi_bank, total_nilai_pembayaran, "
                                   "status_pembayaran) values (null, '%1', '%2', 'JRN%3', '2026-12-02 09:00', "
                                   "'20261201101500', %4, %5) returning id_record_pembayaran")
                        .arg(b[0], b[2])
                        .arg(++journal)
                        .arg(b[1])
                        .arg(below(2)));
    }
    QString bankNamesTheBill()
    {
        const auto payments = unpack(fx.q(QStringLiteral(
            "select string_agg(id_record_pembayaran || ':' || billref, ',' order by id_record_pembayaran) from pembayaran "
            "where nomor_pembayaran = any ('{%1}'::text[]) and id_record_tagihan is null").arg(nims())));
        if (payments.isEmpty())
            return QStringLiteral("no payment without a bill");
        const QStringList p = pick(payments);
        // The reference holds the bill's own id, so the bank names the bill it meant from the
        // start. Pending payments are drawn here as well as paid ones.
        return bank(QStringLiteral("update pembayaran set id_record_tagihan = %1 where id_record_pembayaran = %2").arg(p[1], p[0]));
    }
    // The bank pays a student's bill exactly while another workstation holds the student past
    // the bank's lock timeout (or its statement limit): the bank's row is stored and the bill is
    // off the bank's list while the payment waits (for a touch, a resync or the scheduled
    // judgement).
    QString passingLock(bool statementLimit)
    {
        const Student &s = student();
        const QString b = fx.bill(s);
        if (b.isEmpty())
            return QStringLiteral("no bill");
        if (!holder)
            holder = std::make_unique<testsupport::RawConnection>(fx.db->name());
        // The row lock lasts as long as this transaction, so it must stay open until the bank's
        // insert has come back and the bill has been checked.
        holder->run(QStringLiteral("begin"));
        holder->run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(s.id));
        // One limit is set per call, so that the walk meets both ways in which the bank's wait can
        // be cut: at the lock itself after 40 ms, or by the whole statement running past 300 ms.
        fx.bank->run(statementLimit ? QStringLiteral("set statement_timeout = '300ms'")
                                    : QStringLiteral("set lock_timeout = '40ms'"));
        QString what;
        try {
            what = bank(Fixture::paymentSql(b, s.nim, fx.billTotal(b), QStringLiteral("JRN%1").arg(++journal)));
            // Checked while the student is still locked, when the payment cannot have been judged
            // by anyone else, so the bill has to be off the list because of the wait itself.
            if (fx.bank->run(QStringLiteral("select is_tagihan_aktif from tagihan where id_record_tagihan = ") + b) !=
                QLatin1String("0"))
                throw std::runtime_error("bill " + b.toStdString() + " still offered while its payment waits");
        } catch (...) {
            holder->run(QStringLiteral("rollback"));
            // The limits belong to the session. Left in place, they would cut short the bank's
            // statements in later events, and those would fail or wait for reasons the log does
            // not show.
            fx.bank->run(QStringLiteral("reset lock_timeout; reset statement_timeout"));
            throw;
        }
        holder->run(QStringLiteral("commit"));
        fx.bank->run(QStringLiteral("reset lock_timeout; reset statement_timeout"));
        return what;
    }
    // A waiting payment of the students: id:nim; made so by a passing lock when none waits.
    QStringList waiting()
    {
        // Grouping by the payment makes min() just a way to name its one id and NIM. Ordering is
        // by text, so 10 comes before 9; it serves to give the same payment for the same state. No
        // row gives an empty list, which the caller tests.
        return fx.q(QStringLiteral("select min(p.id_record_pembayaran) || ':' || min(p.nomor_pembayaran) from "
                                   "tbl_h2h_tunggu w join pembayaran p using (id_record_pembayaran) where w.f_sebab = "
                                   "'BUKU' and p.nomor_pembayaran = any ('{%1}'::text[]) group by p.id_record_pembayaran "
                                   "order by 1 limit 1").arg(nims()))
            .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    // Another workstation judges a waiting payment again (a resync of its student, or the
    // ledger's touch) and has not committed yet; the bank meanwhile names another bill on that
    // payment, or reverses it. The bank waits for the payment's row, then reads what the re-judge
    // did: a booked payment's bill cannot change (the bank hears so), a reversal notes that the
    // booked lines stay paid.
    QString rejudgeMeetsTheBank(bool reverse)
    {
        QString what;
        QStringList p = waiting();
        if (p.isEmpty()) {
            // With no payment waiting, one is made by locking a student while the bank pays. That
            // too can find no bill, so the result is read again before use.
            what = passingLock(false) + QStringLiteral("; ");
            p = waiting();
            if (p.isEmpty())
                return what + QStringLiteral("no payment waits");
        }
        // Any bill of the students will do, even the one the payment already names; the outcome
        // below allows the update to pass or to be refused.
        const QStringList other = someBill(false);
        if (!reverse && other.isEmpty())
            return what + QStringLiteral("no bill");
        if (!rejudger)
            rejudger = std::make_unique<testsupport::RawConnection>(fx.db->name(), testsupport::TestDatabase::appUser(),
                                                                    testsupport::TestDatabase::appPassword());
        const QString rejudge = below(2) == 0
                                    ? QStringLiteral("select fn_resync_h2h_mahasiswa((select f_mahasiswa_id from "
                                                     "tbl_mahasiswa where f_npm = '%1'))").arg(p[1])
                                    : QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                                     "id_record_pembayaran = ") + p[0];
        const QString sql = reverse ? QStringLiteral("update pembayaran set status_pembayaran = 0 where "
                                                     "id_record_pembayaran = ") + p[0]
                                    : QStringLiteral("update pembayaran set id_record_tagihan = %1 where "
                                                     "id_record_pembayaran = %2").arg(other[0], p[0]);
        // Asked for before the update is sent, because the bank's connection is busy from then on
        // until its result is fetched.
        const QString bankPid = fx.bank->run(QStringLiteral("select pg_backend_pid()"));
        // The transaction keeps the re-judge's row locks until the commit below; without it they
        // would be gone before the bank's statement arrived, and the two would not meet.
        rejudger->run(QStringLiteral("begin"));
        try {
            rejudger->run(rejudge);
            ++bankStatements;
            // send() has to return without the answer: this same thread must still commit the
            // re-judge, so waiting here for the result would block for good.
            fx.bank->send(sql);
            // The commit must not come before the bank is seen waiting, or the bank would simply
            // run second and the conflict would go untested.
            fx.waitUntilWaiting(bankPid);
        } catch (...) {
            rejudger->run(QStringLiteral("rollback"));
            throw;
        }
        rejudger->run(QStringLiteral("commit"));
        what += rejudge + QStringLiteral(" (held) against ") + sql + QStringLiteral(" -> ");
        try {
            what += fx.bank->result();
        } catch (const std::exception &e) {
            const QString error = QString::fromUtf8(e.what());
            // Naming another bill may be refused, and with this message alone. A refused reversal,
            // or any other error, fails the walk.
            if (reverse || !error.contains(QLatin1String("SUDAH DIBUKUKAN, TAGIHAN DAN IDENTITASNYA TIDAK DAPAT DIUBAH")))
                throw;
            what += QStringLiteral("refused: booked by the re-judge");
        }
        return what;
    }
    QString touch()
    {
        const QStringList p = somePayment(QStringLiteral("1"));
        if (p.isEmpty())
            return QStringLiteral("no payment");
        return office(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                     "id_record_pembayaran = ") + p[0]);
    }
    QString bankCorrects()
    {
        const QStringList p = somePayment(QStringLiteral("1"));
        if (p.isEmpty())
            return QStringLiteral("no payment");
        const QString billTotal = fx.billTotal(p[1]);
        // Back to the bill's present total, 50,000 above, or half: a payment of 1,900,000 becomes
        // 1,950,000 or 950,000 in the last two cases. broken() then wants the difference to show
        // up as booked, noted as not booked, or still to be judged.
        const QStringList amounts{billTotal, QString::number(p[2].toLongLong() + 50000),
                                  QString::number(qMax<qint64>(1, p[2].toLongLong() / 2))};
        return bank(QStringLiteral("update pembayaran set total_nilai_pembayaran = %1 where id_record_pembayaran = %2")
                        .arg(pick(amounts), p[0]));
    }
};

} // namespace bankledgermachine

namespace test_bankledger_machine_ns {
using namespace bankledgermachine;

class TestBankLedgerMachine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anyOrderOfEventsKeepsThemTogether_data();
    void anyOrderOfEventsKeepsThemTogether();
};

void TestBankLedgerMachine::anyOrderOfEventsKeepsThemTogether_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    const QByteArray replay = qgetenv("RUV_BANK_SEED");
    // A replay runs this one seed in place of the usual four. Text that is not a number reads as 0
    // for both the seed and the count.
    if (!replay.isEmpty()) {
        const int count = qEnvironmentVariableIsSet("RUV_BANK_EVENTS") ? qEnvironmentVariableIntValue("RUV_BANK_EVENTS")
                                                                       : kEventsPerSeed;
        QTest::newRow(replay.constData()) << replay.toUInt() << count;
        return;
    }
    for (quint32 seed = 1; seed <= kSeeds; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << kEventsPerSeed;
}

void TestBankLedgerMachine::anyOrderOfEventsKeepsThemTogether()
{
    QFETCH(quint32, seed);
    QFETCH(int, count);
    // Each row of the test gets a scratch database of its own, so seeds do not affect one another.
    // Declared before the machine, it is also destroyed after it, when the machine's extra
    // connections to that database have closed.
    Fixture fx;
    Machine machine(fx, seed);
    const QString broken = machine.run(count);
    if (!broken.isEmpty()) {
        // The whole sequence, which a failure message would cut short.
        fprintf(stderr, "seed %u (RUV_BANK_SEED=%u replays it): %s\n", seed, seed, qPrintable(broken));
        QFAIL(qPrintable(QStringLiteral("seed %1: ").arg(seed) + broken.section(QLatin1Char('\n'), 0, 0)));
    }
    // The walk reached the bank often enough to mean something.
    QVERIFY(machine.bankEvents() > count / 5);
}

QTEST_GUILESS_MAIN(TestBankLedgerMachine)

} // namespace test_bankledger_machine_ns

#include "test_bankledger_machine.moc"
