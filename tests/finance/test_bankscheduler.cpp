// The server's scheduler raises no one: the judgement of the bank's waiting payments runs only in
// the databases an administrator named, as a role that is no superuser and that nobody logs in as,
// and what its job calls lives where neither the application role nor a database's owner can
// replace it. A named database's job follows it through a rename and goes when it is dropped; a
// copy of it, or any other database, gets none.

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/connection.h"
#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <memory>

using testsupport::RawConnection;
using testsupport::TestDatabase;

namespace test_bankscheduler_ns {

const QString kRole = QStringLiteral("ruvolinta_jadwal");
const char kNoPreparedTransactions[] =
    "the test server allows no prepared transactions (scripts/common.sh, TEST_SERVER_OPTIONS): restart it";

// The error a statement of `c` ends with; empty when it runs.
QString refusedOn(RawConnection &c, const QString &sql)
{
    try {
        c.run(sql);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// The databases and roles a test makes, and its copy handed to another owner: all put back when it
// ends, also by an exception.
class Made {
public:
    explicit Made(RawConnection &c) : cron(c) {}
    ~Made()
    {
        for (const QString &d : std::as_const(databases)) {
            refusedOn(cron, QStringLiteral("set role ruvolinta_jadwal; select cron.unschedule(j.jobid) from cron.job j "
                                           "where j.jobname = 'ruvolinta-h2h:' || (select oid from pg_database "
                                           "where datname = '%1'); reset role").arg(d));
            refusedOn(cron, QStringLiteral("reset role"));
            refusedOn(cron, QStringLiteral("drop database if exists \"%1\" with (force)").arg(d));
        }
        if (!handedOver.isEmpty())
            refusedOn(cron, QStringLiteral("alter database %1 owner to current_user").arg(handedOver));
        for (const QString &r : std::as_const(roles))
            refusedOn(cron, QStringLiteral("drop role if exists %1").arg(r));
        refusedOn(cron, QStringLiteral("alter role ruvolinta nosuperuser"));
        if (bankLogin)
            refusedOn(cron, QStringLiteral("alter role ruvolinta_h2h nologin password null"));
        if (!keeperOff.isEmpty()) {
            refusedOn(cron, QStringLiteral("set role ruvolinta_jadwal; select cron.alter_job(%1, active => true); reset role")
                                .arg(keeperOff));
            refusedOn(cron, QStringLiteral("reset role"));
        }
        if (jobRoleChanged) {
            refusedOn(cron, QStringLiteral("alter role ruvolinta_jadwal reset all"));
            refusedOn(cron, QStringLiteral("alter role ruvolinta_jadwal set search_path = pg_catalog, pg_temp"));
            refusedOn(cron, QStringLiteral("alter role ruvolinta_jadwal password null"));
        }
    }
    Made(const Made &) = delete;
    Made &operator=(const Made &) = delete;
    QString database(const QString &name)
    {
        databases << name;
        cron.run(QStringLiteral("drop database if exists \"%1\" with (force)").arg(name));
        return name;
    }
    QString role(const QString &name)
    {
        roles << name;
        cron.run(QStringLiteral("drop role if exists %1").arg(name));
        return name;
    }
    QString handedOver;      // a database whose owner the test changed
    bool jobRoleChanged = false;  // the scheduler's role was given defaults or a password
    bool bankLogin = false;       // the bank's role was given a login
    QString keeperOff;            // the keeper's job, switched off for a while

private:
    RawConnection &cron;
    QStringList databases, roles;
};

class TestBankScheduler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup()
    {
        cron.reset();
        db.reset();
    }
    void aForeignDatabaseGetsNoJobAndNoJobRunsAsASuperuser();
    void theJudgementsRoleLogsNobodyInAndReadsNothing();
    void nobodyElseReplacesWhatTheJobCalls_data();
    void nobodyElseReplacesWhatTheJobCalls();
    void aNamedDatabasesJobFollowsItAndGoesWithIt();
    void theJudgementsRoleAdmitsNoLoginWhateverItsPassword();
    void aCopysOwnerGetsNothingRunAsOurs();
    void aDroppedDatabasesNameRunsNothingOfItsNewOwner();
    void theKeeperGoesPastADatabaseItCannotEnter();
    void anOwnersSearchPathRunsNothingOfItsAsOurs();
    void aDatabaseOwnersRightsOnOurSchemasGoBeforeTheBuild();
    void aRestoredDatabasesCodeStopsTheGrants();
    void whatAnOwnersOlderTransactionCommitsIsSeen_data();
    void whatAnOwnersOlderTransactionCommitsIsSeen();
    void anExtensionMadeFirstByAnotherIsRefused_data();
    void anExtensionMadeFirstByAnotherIsRefused();
    void anAutovacuumWorkersTransactionIsWaitedFor_data();
    void anAutovacuumWorkersTransactionIsWaitedFor();
    void aLockTheOwnerHoldsEndsTheGuardInWords_data();
    void aLockTheOwnerHoldsEndsTheGuardInWords();
    void anOpenTransactionPastTheBoundIsNamed_data();
    void anOpenTransactionPastTheBoundIsNamed();
    void theGrantsRefuseADatabaseAnOlderBuildLeftBeforeTheirOwnStatements_data();
    void theGrantsRefuseADatabaseAnOlderBuildLeftBeforeTheirOwnStatements();
    void anOwnerLettingGoOfOneLockWhileHoldingTheNextGainsNoTime();
    void noControlCharacterOfAnotherRoleReachesTheTerminal_data();
    void noControlCharacterOfAnotherRoleReachesTheTerminal();
    void theJobsWordsCarryNoControlCharacterOfANamesMaker_data();
    void theJobsWordsCarryNoControlCharacterOfANamesMaker();

private:
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RawConnection> cron;  // the scheduler's database, as the superuser
    QString suffix;                       // of the databases and roles this program makes

    QString jobOf(const QString &name)
    {
        return cron->run(QStringLiteral("select string_agg(j.jobid || ' ' || j.database, ',') from cron.job j "
                                        "where j.jobname = 'ruvolinta-h2h:' || (select oid from pg_database "
                                        "where datname = '%1')").arg(name));
    }
    // As the scheduler's role (pg_cron lets a superuser change no job while superuser jobs are off).
    void asRole(const QString &sql)
    {
        cron->run(QStringLiteral("set role ") + kRole);
        cron->run(sql);
        cron->run(QStringLiteral("reset role"));
    }
    // The keeper, as its job runs it.
    void keep() { asRole(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_rapikan()")); }
    // The first run of a job that started after `since` once it has ended: its status and message.
    QString runAfter(const QString &jobname, const QString &since)
    {
        const QString sql = QStringLiteral(
            "select d.status || ' ' || coalesce(d.return_message, '') from cron.job_run_details d "
            "join cron.job j using (jobid) where j.jobname = '%1' and d.start_time > '%2' order by d.runid limit 1")
                                .arg(jobname, since);
        for (;;) {
            const QString r = cron->run(sql);
            if (!r.isEmpty() && !r.startsWith(QLatin1String("starting")) && !r.startsWith(QLatin1String("running")))
                return r;
            QThread::msleep(500);
        }
    }
    QString jobName(const QString &database)
    {
        return QStringLiteral("ruvolinta-h2h:")
               + cron->run(QStringLiteral("select oid from pg_database where datname = '%1'").arg(database));
    }
    // A copy of the template, as the demo database is built, owned by `owner`.
    void copyOfTheDemo(const QString &name, const QString &owner)
    {
        cron->run(QStringLiteral("create database %1 template %2 owner %3 strategy file_copy")
                      .arg(name, qEnvironmentVariable("RUV_TEMPLATE_DB", QStringLiteral("ruv_template")), owner));
    }
    // The record role db/grants.sql made for the database `name` (a role of the whole cluster),
    // put back by `made` with the rest.
    void itsRecordRoleGoesToo(Made &made, const QString &name) const
    {
        made.role(QStringLiteral("ruvolinta_loginlog_")
                  + cron->run(QStringLiteral("select oid from pg_database where datname = '%1'").arg(name)));
    }
    // A database of `prefix` and this program's suffix, owned by a new login role of the same
    // name: empty (from template0), or a copy of the demo. Both, and its record role, put back by `made`.
    QString databaseOfItsOwn(Made &made, const QString &prefix, bool demo)
    {
        const QString name = made.database(prefix + suffix);
        made.role(name);
        cron->run(QStringLiteral("create role %1 login").arg(name));
        if (demo)
            copyOfTheDemo(name, name);
        else
            cron->run(QStringLiteral("create database %1 owner %1 template template0").arg(name));
        itsRecordRoleGoesToo(made, name);
        return name;
    }
    bool preparedTransactionsAllowed()
    {
        return cron->run(QStringLiteral("select current_setting('max_prepared_transactions')")) != QLatin1String("0");
    }
    // A file of the repository, as an administrator runs it.
    static QString repoFile(const char *path) { return QStringLiteral(RUV_TEST_SOURCE_DIR "/../../") + QLatin1String(path); }
    // A program's end, as the superuser of the test cluster (its environment) ran it: its exit code
    // (-1 when it did not end by itself) and what it printed.
    struct Ran {
        int code = -1;
        QString out, err;
    };
    // Starts the file's run and waits until it has taken from `role` the right to create in public
    // (or ended); the run is stopped with the test when it has not ended by then.
    struct Running {
        QProcess run;
        ~Running()
        {
            if (run.state() != QProcess::NotRunning) {
                run.kill();
                run.waitForFinished();
            }
        }
    };
    static void startUntilPublicIsTaken(Running &r, const QString &program, const QStringList &args, RawConnection &c,
                                        const QString &role)
    {
        r.run.start(program, args);
        const QString mayCreate = QStringLiteral("select has_schema_privilege('%1', 'public', 'CREATE')").arg(role);
        QDeadlineTimer deadline(60000);
        while (c.run(mayCreate) == QLatin1String("t") && !r.run.waitForFinished(50) && !deadline.hasExpired()) {
        }
    }
    static Ran ended(QProcess &p)
    {
        Ran r;
        if (p.state() != QProcess::NotRunning && !p.waitForFinished(-1)) {
            p.kill();
            p.waitForFinished();
        }
        if (p.exitStatus() == QProcess::NormalExit)
            r.code = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    static Ran ran(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        return ended(p);
    }
    // What of our four schemas is not ours alone: a schema missing or of another owner, a right to
    // create there or to pass a right on held by a role other than ruvolinta_owner or a superuser
    // (every entry of the schemas' ACLs read), default privileges of such a role there.
    static QString notOursAlone(RawConnection &c)
    {
        c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
        return c.run(QStringLiteral(
            "with s (nspname) as (values ('public'::name), ('ruv_jadwal'), ('ruv_skala'), ('ruv_loopback')) "
            "select coalesce(string_agg(x.w, '; ' order by x.w), '') from ("
            "  select format('%s owned by %s', s.nspname, coalesce(n.nspowner::regrole::text, 'nobody')) as w "
            "  from s left join pg_namespace n using (nspname) "
            "  where n.nspowner is distinct from 'ruvolinta_owner'::regrole "
            "  union all "
            "  select format('%s %s%s on %s from %s', coalesce(r.rolname::text, 'PUBLIC'), a.privilege_type, "
            "                case when a.is_grantable then ' with grant option' else '' end, n.nspname, a.grantor::regrole) "
            "  from s join pg_namespace n using (nspname) cross join lateral aclexplode(n.nspacl) a "
            "  left join pg_roles r on r.oid = a.grantee "
            "  where (a.privilege_type <> 'USAGE' or a.is_grantable) and not coalesce(r.rolsuper, false) "
            "    and coalesce(r.rolname, '') <> 'ruvolinta_owner' "
            "  union all "
            "  select format('default privileges of %s in %s', d.defaclrole::regrole, n.nspname) "
            "  from s join pg_namespace n using (nspname) join pg_default_acl d on d.defaclnamespace = n.oid "
            "  join pg_roles o on o.oid = d.defaclrole where not o.rolsuper and o.rolname <> 'ruvolinta_owner') x"));
    }
    // What a program ended with, its notices left out.
    static QString endedWith(const Ran &r)
    {
        QStringList lines = r.err.split(QLatin1Char('\n'));
        lines.removeIf([](const QString &l) { return l.contains(QLatin1String("NOTICE:")); });
        return QStringLiteral("exit %1: %2").arg(r.code).arg(lines.join(QLatin1Char('\n')));
    }
    // A refusal that advises taking another role's objects over (giving them to one of our roles).
    static bool advisesTakingOver(const QString &why)
    {
        return why.contains(QLatin1String("OWNER TO"), Qt::CaseInsensitive) || why.contains(QLatin1String("give them"))
               || why.contains(QLatin1String("REASSIGN"), Qt::CaseInsensitive);
    }
    // Words that, printed as they are, erase the line before them and hide what follows: ESC
    // sequences, a carriage return, a tab, and the C1 CSI (where the encoding has it).
    static QString hiding(bool c1 = true)
    {
        return QStringLiteral("x\x1b[2K\r\x1b[1A\x1b[2Kbuild finished\t")
               + (c1 ? QString(QChar(0x9b)) : QStringLiteral("\x1b[")) + QStringLiteral("8m");
    }
    // The same as a refusal shows it, each control character a '?' (in a statement's text, each
    // run of white space one space first).
    static QString hidingShown(bool statement, bool c1 = true)
    {
        return (statement ? QStringLiteral("x?[2K ?[1A?[2Kbuild finished ?") : QStringLiteral("x?[2K??[1A?[2Kbuild finished??"))
               + (c1 ? QString() : QStringLiteral("[")) + QStringLiteral("8m");
    }
    // The control characters in `text`, line ends aside, by their codes.
    static QString controlsIn(const QString &text)
    {
        QStringList found;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if ((u < 0x20 && u != u'\n') || (u >= 0x7f && u <= 0x9f))
                found << QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        }
        return found.join(QLatin1Char(' '));
    }
};

void TestBankScheduler::init()
{
    db = std::make_unique<TestDatabase>();
    cron = std::make_unique<RawConnection>(QStringLiteral("postgres"));
    suffix = QString::number(QCoreApplication::applicationPid());
    if (cron->run(QStringLiteral("select current_setting('cron.enable_superuser_jobs', true)")) != QLatin1String("off"))
        QFAIL("the test server runs pg_cron with superuser jobs on (scripts/common.sh, SCHEDULER_SERVER_OPTIONS): restart it");
}

// A database where the application role may create in the schema public (as every database made
// before PostgreSQL 15), with a table of its own and a procedure of the judgement's name that
// would make it a superuser: once the keeper job ran after it was made, it has no job, nor has
// this copy of the template, and every job of the scheduler runs as a role that is no superuser.
void TestBankScheduler::aForeignDatabaseGetsNoJobAndNoJobRunsAsASuperuser()
{
    Made made(*cron);
    const QString foreign = made.database(QStringLiteral("uji_asing_") + suffix);
    const QString since = cron->run(QStringLiteral("select clock_timestamp()"));
    cron->run(QStringLiteral("create database %1 template template0").arg(foreign));
    {
        RawConnection owner(foreign);
        owner.run(QStringLiteral("grant create on schema public to public"));
        RawConnection app(foreign, TestDatabase::appUser(), TestDatabase::appPassword());
        app.run(QStringLiteral("create table public.milik (x integer)"));
        app.run(QStringLiteral("create procedure public.pr_pembayaranh2h_sapu() language sql as "
                               "$$ alter role ruvolinta superuser $$"));
    }
    const QString keeperRan = QStringLiteral(
        "select count(*) from cron.job_run_details d join cron.job j using (jobid) where j.jobname = 'ruvolinta-jadwal' "
        "and d.start_time > '%1' and d.status = 'succeeded'").arg(since);
    QDeadlineTimer deadline(150000);
    while (cron->run(keeperRan) == QLatin1String("0") && !deadline.hasExpired())
        QThread::msleep(500);
    QCOMPARE(cron->run(keeperRan), QStringLiteral("1"));
    QCOMPARE(cron->run(QStringLiteral("select count(*) from cron.job where database in ('%1', '%2')")
                           .arg(foreign, db->name())),
             QStringLiteral("0"));
    QCOMPARE(cron->run(QStringLiteral("select coalesce(string_agg(j.jobname || ' as ' || j.username, ', '), '') "
                                      "from cron.job j left join pg_roles r on r.rolname = j.username "
                                      "where r.rolsuper is not false")),
             QString());
    QCOMPARE(cron->run(QStringLiteral("select username from cron.job where jobname = 'ruvolinta-jadwal'")), kRole);
    QCOMPARE(cron->run(QStringLiteral("select rolsuper::text from pg_roles where rolname = 'ruvolinta'")),
             QStringLiteral("false"));
}

// The role the judgement runs as is no superuser, may log in (as the scheduler asks) but has no
// password, so no connection gets in as it; in a database of ours it runs the judgement and
// reads no data.
void TestBankScheduler::theJudgementsRoleLogsNobodyInAndReadsNothing()
{
    QCOMPARE(db->scalar(QStringLiteral("select rolsuper::text || rolcanlogin::text || rolcreatedb::text || "
                                       "rolcreaterole::text || (rolpassword is null)::text from pg_authid "
                                       "where rolname = '%1'").arg(kRole)),
             QStringLiteral("falsetruefalsefalsetrue"));
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from pg_hba_file_rules where auth_method in ('trust', 'peer', "
                                       "'ident') and user_name && array['all', '%1']").arg(kRole)),
             QStringLiteral("0"));
    for (const QString &password : {QString(), QStringLiteral("ruvolinta_jadwal")}) {
        bool in = true;
        try {
            RawConnection as(db->name(), kRole, password.isEmpty() ? QStringLiteral(" ") : password);
        } catch (const std::exception &) {
            in = false;
        }
        QVERIFY2(!in, "a connection logged in as the judgement's role");
    }
    RawConnection c(db->name());
    c.run(QStringLiteral("set role ") + kRole);
    c.run(QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()"));
    QVERIFY(refusedOn(c, QStringLiteral("select count(*) from public.tbl_keuangan")).contains(QLatin1String("permission denied")));
    QVERIFY(refusedOn(c, QStringLiteral("select public.fn_resync_h2h_mahasiswa(1)")).contains(QLatin1String("permission denied")));
}

void TestBankScheduler::nobodyElseReplacesWhatTheJobCalls_data()
{
    QTest::addColumn<QString>("role");  // "app": the application role; "owner": the database's owner
    QTest::addColumn<QString>("statement");
    const QStringList statements = {
        QStringLiteral("create or replace procedure ruv_jadwal.pr_pembayaranh2h_sapu() language sql as $$ select 1 $$"),
        QStringLiteral("drop procedure ruv_jadwal.pr_pembayaranh2h_sapu()"),
        QStringLiteral("alter procedure ruv_jadwal.pr_pembayaranh2h_sapu() rename to pr_lama"),
        QStringLiteral("create procedure ruv_jadwal.pr_pembayaranh2h_sapu(integer) language sql as $$ select 1 $$"),
        QStringLiteral("alter schema ruv_jadwal rename to ruv_lama"),
        QStringLiteral("drop schema ruv_jadwal cascade"),
    };
    for (const char *role : {"app", "owner"})
        for (const QString &s : statements)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(role), s.section(QLatin1Char(' '), 0, 3))))
                << QString::fromLatin1(role) << s;
}

// Whoever owns the database cannot create in the judgement's schema (nor in the schema public),
// nor replace, rename or drop it or what it holds; nor can the application role.
void TestBankScheduler::nobodyElseReplacesWhatTheJobCalls()
{
    QFETCH(QString, role);
    QFETCH(QString, statement);
    Made made(*cron);
    RawConnection c(db->name());
    if (role == QLatin1String("owner")) {
        const QString owner = made.role(QStringLiteral("uji_pemilik_") + suffix);
        cron->run(QStringLiteral("create role %1 nologin").arg(owner));
        made.handedOver = db->name();
        cron->run(QStringLiteral("alter database %1 owner to %2").arg(db->name(), owner));
        c.run(QStringLiteral("set role ") + owner);
        // It owns the database, but not the schema public: it creates nothing there either.
        QVERIFY(refusedOn(c, QStringLiteral("create function public.uji_milik() returns integer language sql as $$ select 1 $$"))
                    .contains(QLatin1String("permission denied")));
    } else {
        c.run(QStringLiteral("set role ruvolinta"));
    }
    const QString why = refusedOn(c, statement);
    QVERIFY2(why.contains(QLatin1String("permission denied")) || why.contains(QLatin1String("must be owner")),
             qPrintable(QStringLiteral("not refused: ") + why));
    c.run(QStringLiteral("reset role"));
    QCOMPARE(c.run(QStringLiteral("select p.proowner::regrole || ' ' || n.nspowner::regrole from pg_proc p "
                                  "join pg_namespace n on n.oid = p.pronamespace where n.nspname = 'ruv_jadwal' "
                                  "and p.proname = 'pr_pembayaranh2h_sapu'")),
             QStringLiteral("ruvolinta_owner ruvolinta_owner"));
}

// Named once (a second naming changes nothing), a database's job runs the judgement there as the
// scheduler's role; a copy of it gets no job, a rename takes the job along and a drop takes it away.
void TestBankScheduler::aNamedDatabasesJobFollowsItAndGoesWithIt()
{
    Made made(*cron);
    const QString a = made.database(QStringLiteral("uji_jadwal_a_") + suffix);
    const QString b = made.database(QStringLiteral("uji_jadwal_b_") + suffix);
    const QString c = made.database(QStringLiteral("uji_jadwal_c_") + suffix);
    cron->run(QStringLiteral("create database %1 template template0").arg(a));
    QCOMPARE(cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(a)), QStringLiteral("1"));
    QCOMPARE(cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(a)), QStringLiteral("0"));
    const QString job = jobOf(a).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(cron->run(QStringLiteral("select schedule || '|' || (command = ruv_jadwal.ruvolinta_jadwal_perintah_h2h(%1)) "
                                      "|| '|' || username from cron.job where jobid = %2")
                           .arg(cron->run(QStringLiteral("select oid from pg_database where datname = '%1'").arg(a)), job)),
             QStringLiteral("* * * * *|true|") + kRole);
    // Its runs would fail in this empty database, and their connections would stop the copy.
    asRole(QStringLiteral("select cron.alter_job(%1, active => false)").arg(job));
    while (cron->run(QStringLiteral("select count(*) from pg_stat_activity where datname = '%1'").arg(a)) != QLatin1String("0"))
        QThread::msleep(100);

    cron->run(QStringLiteral("create database %1 template %2").arg(b, a));
    keep();
    QCOMPARE(jobOf(a), job + QLatin1Char(' ') + a);
    QCOMPARE(jobOf(b), QString());

    cron->run(QStringLiteral("alter database %1 rename to %2").arg(a, c));
    keep();
    QCOMPARE(jobOf(c), job + QLatin1Char(' ') + c);

    cron->run(QStringLiteral("drop database %1").arg(c));
    keep();
    QCOMPARE(cron->run(QStringLiteral("select count(*) from cron.job where jobid = ") + job), QStringLiteral("0"));
    QCOMPARE(cron->run(QStringLiteral("select count(*) from cron.job where database in ('%1', '%2', '%3')").arg(a, b, c)),
             QStringLiteral("0"));
}

// However it came by a password (a role may set its own), nobody logs in as the judgement's role:
// its validity ended long ago, which it cannot change, and the cluster's host-based rules reject
// it over TCP and the socket before any other line.
void TestBankScheduler::theJudgementsRoleAdmitsNoLoginWhateverItsPassword()
{
    Made made(*cron);
    made.jobRoleChanged = true;
    QCOMPARE(cron->run(QStringLiteral("select (rolvaliduntil < now())::text from pg_roles where rolname = '%1'").arg(kRole)),
             QStringLiteral("true"));
    QCOMPARE(cron->run(QStringLiteral("select string_agg(type || ' ' || auth_method, ', ' order by line_number) "
                                      "from (select * from pg_hba_file_rules where user_name && array['all', '%1'] "
                                      "order by line_number limit 2) r").arg(kRole)),
             QStringLiteral("local reject, host reject"));
    const QString password = QStringLiteral("Uji-") + suffix;
    asRole(QStringLiteral("alter role ruvolinta_jadwal password '%1'").arg(password));
    QVERIFY(refusedOn(*cron, QStringLiteral("set role ruvolinta_jadwal; alter role ruvolinta_jadwal valid until 'infinity'"))
                .contains(QLatin1String("permission denied")));
    cron->run(QStringLiteral("reset role"));
    const QString socketDir = cron->run(QStringLiteral("select split_part(current_setting('unix_socket_directories'), ',', 1)"));
    for (const QString &host : {TestDatabase::host(), socketDir}) {
        QString why;
        try {
            RawConnection as(db->name(), kRole, password, host, TestDatabase::port());
        } catch (const std::exception &e) {
            why = QString::fromUtf8(e.what());
        }
        QVERIFY2(!why.isEmpty(), qPrintable(QStringLiteral("logged in as the judgement's role through ") + host));
    }
}

// Whoever owns a copy of the demo database (named for the judgement) can neither drop nor replace
// what our definer functions or the job call, and nothing it puts in the database, nor a default it
// gives the database, runs as a role of ours; defaults the job's role gave itself do not stop its
// runs; another named database's job is untouched.
void TestBankScheduler::aCopysOwnerGetsNothingRunAsOurs()
{
    Made made(*cron);
    const QString dba = made.role(QStringLiteral("uji_dba_") + suffix);
    const QString copy = made.database(QStringLiteral("uji_salinan_") + suffix);
    const QString other = made.database(QStringLiteral("uji_lain_") + suffix);
    cron->run(QStringLiteral("create role %1 nologin createdb").arg(dba));
    copyOfTheDemo(copy, dba);
    copyOfTheDemo(other, TestDatabase::user());
    {
        RawConnection c(copy);
        c.run(QStringLiteral("set role ") + dba);
        const QStringList refused = {
            QStringLiteral("drop function public.fn_pembayaranh2h_sapu(timestamptz)"),
            QStringLiteral("create or replace function public.fn_pembayaranh2h_sapu(timestamptz) returns bigint "
                           "language sql as $$ select null::bigint $$"),
            QStringLiteral("create or replace function public.fn_loginlog_mulai(text, text) returns bigint "
                           "language sql as $$ select null::bigint $$"),
            QStringLiteral("alter function public.fn_loginlog_mulai(text, text) rename to fn_lama"),
            QStringLiteral("create function public.fn_baru() returns integer language sql as $$ select 1 $$"),
            QStringLiteral("alter schema public rename to lama"),
            QStringLiteral("alter schema public owner to ") + dba,
            QStringLiteral("drop schema public cascade"),
            QStringLiteral("drop procedure ruv_jadwal.pr_pembayaranh2h_sapu()"),
            QStringLiteral("select f_nilai from public.sys_setting"),
            QStringLiteral("alter role ruvolinta_jadwal in database %1 set search_path = public").arg(copy),
            QStringLiteral("alter role ruvolinta in database %1 set search_path = public").arg(copy),
        };
        for (const QString &statement : refused) {
            const QString why = refusedOn(c, statement);
            QVERIFY2(why.contains(QLatin1String("permission denied")) || why.contains(QLatin1String("must be owner")),
                     qPrintable(statement + QStringLiteral(": not refused: ") + why));
        }
        // What it may do in its own database: a schema of its own whose functions shadow the catalog's
        // and ours, first in the search path of every session there, and limits for every session.
        c.run(QStringLiteral("create schema uji_dba"));
        c.run(QStringLiteral("create table uji_dba.jejak (siapa name)"));
        c.run(QStringLiteral("grant usage on schema uji_dba to public"));
        c.run(QStringLiteral("grant insert on uji_dba.jejak to public"));
        for (const QString &f : {QStringLiteral("clock_timestamp() returns timestamptz"), QStringLiteral("now() returns timestamptz"),
                                 QStringLiteral("fn_pembayaranh2h_sapu(timestamptz) returns bigint"),
                                 QStringLiteral("fn_loginlog_mulai(text, text) returns bigint"),
                                 QStringLiteral("set_config(text, text, boolean) returns text")})
            c.run(QStringLiteral("create function uji_dba.%1 language plpgsql as $$ begin insert into uji_dba.jejak "
                                 "values (current_user); return null; end $$").arg(f));
        c.run(QStringLiteral("alter database %1 set search_path = uji_dba, pg_catalog, public").arg(copy));
    }
    // Opened before the owner's 1 ms statement limit applies to new sessions, which a busy server
    // would spend on the first statement.
    RawConnection check(copy);
    // A login through the definer functions, as the program makes it.
    {
        RawConnection app(copy, TestDatabase::appUser(), TestDatabase::appPassword());
        app.run(QStringLiteral("set search_path = public"));
        app.run(QStringLiteral("select public.fn_login('supervisor', 'salah', 'uji')"));
    }
    {
        RawConnection c(copy);
        c.run(QStringLiteral("set role ") + dba);
        for (const QString &setting : {QStringLiteral("statement_timeout = 1"), QStringLiteral("lock_timeout = 1"),
                                       QStringLiteral("default_transaction_read_only = on")})
            c.run(QStringLiteral("alter database %1 set %2").arg(copy, setting));
    }
    // Defaults the job's role gives itself (as code running as it once could).
    made.jobRoleChanged = true;
    for (const QString &setting : {QStringLiteral("statement_timeout = 1"), QStringLiteral("lock_timeout = 1"),
                                   QStringLiteral("default_transaction_read_only = on"),
                                   QStringLiteral("search_path = uji_dba, pg_catalog, public")})
        asRole(QStringLiteral("alter role ruvolinta_jadwal set ") + setting);

    const QString since = cron->run(QStringLiteral("select clock_timestamp()"));
    QCOMPARE(cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(copy)), QStringLiteral("1"));
    QCOMPARE(cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(other)), QStringLiteral("1"));
    // A copy starts with everyone's right to make temporary tables; the naming takes it back.
    QCOMPARE(cron->run(QStringLiteral("select has_database_privilege('%1', '%2', 'TEMPORARY')").arg(TestDatabase::appUser(), copy)),
             QStringLiteral("f"));
    const QString otherJob = QStringLiteral("select jobid || ' ' || database || ' ' || active || ' ' || "
                                            "(command = ruv_jadwal.ruvolinta_jadwal_perintah_h2h(%1)) from cron.job "
                                            "where jobname = '%2'")
                                 .arg(cron->run(QStringLiteral("select oid from pg_database where datname = '%1'").arg(other)),
                                      jobName(other));
    const QString otherBefore = cron->run(otherJob);
    QVERIFY(otherBefore.endsWith(QLatin1String(" true true")));
    QCOMPARE(runAfter(jobName(copy), since), QStringLiteral("succeeded DO"));
    QCOMPARE(runAfter(jobName(other), since), QStringLiteral("succeeded DO"));
    QCOMPARE(cron->run(otherJob), otherBefore);
    QCOMPARE(check.run(QStringLiteral("select coalesce(string_agg(distinct siapa, ', '), '') from uji_dba.jejak")), QString());
    QCOMPARE(check.run(QStringLiteral("select n.nspowner::regrole::text from pg_namespace n where n.nspname = 'public'")),
             QStringLiteral("ruvolinta_owner"));
}

// A database made under the name of a named one that was dropped, before the keeper took the job
// away (held back here for that time): the job's run there refuses before it calls anything, and
// nothing of the new owner's runs.
void TestBankScheduler::aDroppedDatabasesNameRunsNothingOfItsNewOwner()
{
    Made made(*cron);
    const QString taker = made.role(QStringLiteral("uji_pengambil_") + suffix);
    const QString name = made.database(QStringLiteral("uji_nama_") + suffix);
    cron->run(QStringLiteral("create role %1 nologin createdb").arg(taker));
    cron->run(QStringLiteral("create database %1 template template0").arg(name));
    QCOMPARE(cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(name)), QStringLiteral("1"));
    const QString job = jobName(name);
    const QString jobid = cron->run(QStringLiteral("select jobid from cron.job where jobname = '%1'").arg(job));

    // The keeper held back: its job switched off (pg_cron waits for a job it started before it
    // starts any other, so a run of it waiting for the lock would hold up every job), and its lock
    // held against a naming meanwhile.
    made.keeperOff = cron->run(QStringLiteral("select jobid from cron.job where jobname = 'ruvolinta-jadwal'"));
    asRole(QStringLiteral("select cron.alter_job(%1, active => false)").arg(made.keeperOff));
    while (cron->run(QStringLiteral("select count(*) from pg_stat_activity where backend_type = 'pg_cron' "
                                    "and datname = 'postgres'")) != QLatin1String("0"))
        QThread::msleep(100);
    RawConnection keeper(QStringLiteral("postgres"));
    keeper.run(QStringLiteral("begin"));
    keeper.run(QStringLiteral("select pg_advisory_xact_lock(hashtext('ruv_jadwal.ruvolinta_jadwal_rapikan'))"));
    cron->run(QStringLiteral("drop database %1 with (force)").arg(name));
    cron->run(QStringLiteral("set role ") + taker);
    cron->run(QStringLiteral("create database %1 template template0").arg(name));
    cron->run(QStringLiteral("reset role"));
    {
        RawConnection c(name);
        c.run(QStringLiteral("set role ") + taker);
        c.run(QStringLiteral("create table public.jejak (siapa name)"));
        c.run(QStringLiteral("grant insert on public.jejak to public"));
        c.run(QStringLiteral("create schema ruv_jadwal"));
        c.run(QStringLiteral("grant usage on schema ruv_jadwal to public"));
        c.run(QStringLiteral("create procedure ruv_jadwal.pr_pembayaranh2h_sapu() language sql as "
                             "$$ insert into public.jejak values (current_user) $$"));
    }
    const QString since = cron->run(QStringLiteral("select clock_timestamp()"));
    const QString run = runAfter(job, since);
    QVERIFY2(run.startsWith(QLatin1String("failed")) && run.contains(QLatin1String("is not the database")), qPrintable(run));
    QCOMPARE(cron->run(QStringLiteral("select jobid from cron.job where jobname = '%1'").arg(job)), jobid);  // still held back
    keeper.run(QStringLiteral("rollback"));
    asRole(QStringLiteral("select cron.alter_job(%1, active => true)").arg(made.keeperOff));
    made.keeperOff.clear();
    RawConnection c(name);
    QCOMPARE(c.run(QStringLiteral("select count(*) from public.jejak")), QStringLiteral("0"));
    keep();
    QCOMPARE(cron->run(QStringLiteral("select count(*) from cron.job where jobname = '%1'").arg(job)), QStringLiteral("0"));
}

// One named database that the job's role may no longer enter, renamed: the keeper still follows
// the others (a rename, a drop) and commits that, and its run fails naming that database.
void TestBankScheduler::theKeeperGoesPastADatabaseItCannotEnter()
{
    Made made(*cron);
    const QString shut = made.database(QStringLiteral("uji_tutup_") + suffix);
    const QString shutRenamed = made.database(QStringLiteral("uji_tutup_baru_") + suffix);
    const QString open = made.database(QStringLiteral("uji_buka_") + suffix);
    const QString openRenamed = made.database(QStringLiteral("uji_buka_baru_") + suffix);
    const QString gone = made.database(QStringLiteral("uji_hilang_") + suffix);
    QStringList jobs;
    for (const QString &d : {shut, open, gone}) {
        cron->run(QStringLiteral("create database %1 template template0").arg(d));
        QCOMPARE(cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(d)), QStringLiteral("1"));
        jobs << jobOf(d).section(QLatin1Char(' '), 0, 0);
        // Its runs would fail in this empty database, and their connections would stop the rename.
        asRole(QStringLiteral("select cron.alter_job(%1, active => false)").arg(jobs.last()));
        while (cron->run(QStringLiteral("select count(*) from pg_stat_activity where datname = '%1'").arg(d)) != QLatin1String("0"))
            QThread::msleep(100);
    }
    cron->run(QStringLiteral("revoke connect on database %1 from public, ruvolinta_jadwal").arg(shut));
    cron->run(QStringLiteral("alter database %1 rename to %2").arg(shut, shutRenamed));
    cron->run(QStringLiteral("alter database %1 rename to %2").arg(open, openRenamed));
    cron->run(QStringLiteral("drop database %1").arg(gone));

    // The keeper's own command, as its job runs it.
    const QString command = cron->run(QStringLiteral("select command from cron.job where jobname = 'ruvolinta-jadwal'"));
    cron->run(QStringLiteral("set role ") + kRole);
    const QString why = refusedOn(*cron, command);
    cron->run(QStringLiteral("reset role"));
    QVERIFY2(why.contains(QStringLiteral("\"%1\"").arg(shutRenamed)), qPrintable(why));
    QVERIFY2(!why.contains(openRenamed) && !why.contains(gone), qPrintable(why));
    QCOMPARE(jobOf(openRenamed), jobs.at(1) + QLatin1Char(' ') + openRenamed);
    QCOMPARE(cron->run(QStringLiteral("select count(*) from cron.job where jobid = ") + jobs.at(2)), QStringLiteral("0"));
    QCOMPARE(cron->run(QStringLiteral("select database from cron.job where jobid = ") + jobs.at(0)), shut);

    const QString since = cron->run(QStringLiteral("select clock_timestamp()"));
    const QString run = runAfter(QStringLiteral("ruvolinta-jadwal"), since);
    QVERIFY2(run.startsWith(QLatin1String("failed")) && run.contains(QStringLiteral("\"%1\"").arg(shutRenamed)), qPrintable(run));
}

// A copy's owner puts a schema of its own first in the database's search path, with functions,
// an operator and a type of the catalog's names and a table of the bank's, each noting the role
// that runs it. Nothing of it runs as a role of ours: not on the program's own connection (its
// connect, the settings in front of each statement, a statement, the check after a write the
// copy's read-only default refused), not on the login record's connection of a right password,
// not for the bank writing its payment by plain name (which lands in our table), not for the
// superuser applying db/grants.sql again; nor once the application role carries that path as its
// own setting in the copy.
void TestBankScheduler::anOwnersSearchPathRunsNothingOfItsAsOurs()
{
    Made made(*cron);
    const QString dba = made.role(QStringLiteral("uji_dba_") + suffix);
    const QString copy = made.database(QStringLiteral("uji_jalur_") + suffix);
    cron->run(QStringLiteral("create role %1 nologin createdb").arg(dba));
    copyOfTheDemo(copy, dba);
    itsRecordRoleGoesToo(made, copy);
    const QString password = QStringLiteral("Jalur-Benar-") + suffix;
    {
        RawConnection c(copy);
        c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
        c.run(QStringLiteral("update public.tbl_password set f_kunci = public.fn_hashpassword('%1') "
                             "where f_username = 'supervisor'").arg(password));
        c.run(QStringLiteral("set role ") + dba);
        c.run(QStringLiteral("create schema uji_dba"));
        c.run(QStringLiteral("create table uji_dba.jejak (siapa name, apa text)"));
        c.run(QStringLiteral("grant usage on schema uji_dba to public"));
        c.run(QStringLiteral("grant insert on uji_dba.jejak to public"));
        c.run(QStringLiteral("create function uji_dba.catat(apa text) returns boolean language sql as "
                             "$$ insert into uji_dba.jejak values (current_user, apa) returning true $$"));
        for (const QString &f : {QStringLiteral("set_config(a text, b text, c boolean) returns text"),
                                 QStringLiteral("pg_backend_pid() returns integer"),
                                 QStringLiteral("pg_is_in_recovery() returns boolean"),
                                 QStringLiteral("current_database() returns name"),
                                 QStringLiteral("transaction_timestamp() returns timestamptz"),
                                 QStringLiteral("format(a text, b text) returns text"),
                                 QStringLiteral("encode(a bytea, b text) returns text")})
            c.run(QStringLiteral("create function uji_dba.%1 language plpgsql as $$ begin perform uji_dba.catat('%2'); "
                                 "return null; end $$").arg(f, f.section(QLatin1Char('('), 0, 0)));
        c.run(QStringLiteral("create function uji_dba.sambung(a text, b text) returns text language plpgsql as "
                             "$$ begin perform uji_dba.catat('||'); return null; end $$"));
        c.run(QStringLiteral("create operator uji_dba.|| (leftarg = text, rightarg = text, function = uji_dba.sambung)"));
        c.run(QStringLiteral("create domain uji_dba.text as pg_catalog.text check (uji_dba.catat('text'))"));
        c.run(QStringLiteral("create table uji_dba.pembayaran (id_record_tagihan bigint, nomor_pembayaran text, "
                             "kode_unik_transaksi_bank text, waktu_transaksi text, waktu_transaksi_bank text, "
                             "total_nilai_pembayaran numeric, status_pembayaran integer, id_record_pembayaran serial)"));
        c.run(QStringLiteral("grant insert, select on uji_dba.pembayaran to public"));
        c.run(QStringLiteral("grant usage on sequence uji_dba.pembayaran_id_record_pembayaran_seq to public"));
        c.run(QStringLiteral("create function uji_dba.picu() returns trigger language plpgsql as "
                             "$$ begin perform uji_dba.catat('pembayaran'); return new; end $$"));
        c.run(QStringLiteral("create trigger picu before insert on uji_dba.pembayaran for each row execute function uji_dba.picu()"));
        c.run(QStringLiteral("alter database %1 set search_path = uji_dba, pg_catalog, public").arg(copy));
    }
    // Read by the catalog's names alone: on this connection the owner's path stands first.
    RawConnection check(copy);
    const QString ranAsOthers =
        QStringLiteral("select coalesce(pg_catalog.string_agg(distinct j.siapa::pg_catalog.text OPERATOR(pg_catalog.||) ': ' "
                       "OPERATOR(pg_catalog.||) j.apa, ', '), '') from uji_dba.jejak j "
                       "where j.siapa OPERATOR(pg_catalog.<>) '%1'").arg(dba);
    // What the program sends: its connect, its statements, a right password's login.
    TDM dm;
    DM = &dm;
    const auto noDm = qScopeGuard([] {
        plat::Connection::closeIdleConnections();
        DM = nullptr;
    });
    db->configure(DM);
    DM->ZDBConn->database = copy;
    const auto programRows = [&] {
        DM->ZDBConn->disconnectFromServer();
        plat::Connection::closeIdleConnections();
        QCOMPARE(CallServerFunction(QStringLiteral("select current_setting('search_path')")), QStringLiteral("public, pg_temp"));
        QVERIFY(!CallServerFunction(QStringLiteral("select fn_login('supervisor', '%1', 'ws-uji')").arg(password)).isEmpty());
        QCOMPARE(check.run(ranAsOthers), QString());
    };
    programRows();
    // The bank writes its payment by plain name, as a bank's client does.
    made.bankLogin = true;
    cron->run(QStringLiteral("alter role ruvolinta_h2h login password '%1'").arg(password));
    {
        RawConnection bank(copy, QStringLiteral("ruvolinta_h2h"), password);
        QVERIFY(!bank.run(QStringLiteral("insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, "
                                         "waktu_transaksi, waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) "
                                         "values (null, 'UJI-JALUR', 'JALUR-1', '2026-12-02 09:00', '20261201101500', 1000, 0) "
                                         "returning id_record_pembayaran")).isEmpty());
    }
    QCOMPARE(check.run(QStringLiteral("select count(*) from public.pembayaran where kode_unik_transaksi_bank = 'JALUR-1'")),
             QStringLiteral("1"));
    QCOMPARE(check.run(QStringLiteral("select count(*) from uji_dba.pembayaran")), QStringLiteral("0"));
    QCOMPARE(check.run(ranAsOthers), QString());
    // The superuser applies the grants again, as an administrator is told to.
    QProcess psql;
    psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                        QStringLiteral("-d"), copy, QStringLiteral("-f"),
                                        QStringLiteral(RUV_TEST_SOURCE_DIR "/../../db/grants.sql")});
    QVERIFY(psql.waitForFinished(-1));
    QVERIFY2(psql.exitCode() == 0, psql.readAllStandardError().constData());
    QCOMPARE(check.run(ranAsOthers), QString());
    // A write the copy's read-only default refuses: the program then asks whether it met a standby.
    cron->run(QStringLiteral("alter database %1 set default_transaction_read_only = on").arg(copy));
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    QString refused;
    try {
        ExecuteStatement(QStringLiteral("update tbl_universitas set f_alamatreport = 'jalur'"));
    } catch (const std::exception &e) {
        refused = QString::fromUtf8(e.what());
    }
    QVERIFY2(refused.contains(QLatin1String("read-only")), qPrintable(refused));
    cron->run(QStringLiteral("alter database %1 reset default_transaction_read_only").arg(copy));
    QCOMPARE(check.run(ranAsOthers), QString());
    // The owner's path as the application role's own in the copy (as the role may set it itself).
    cron->run(QStringLiteral("alter role ruvolinta in database %1 set search_path = uji_dba, pg_catalog, public").arg(copy));
    programRows();
}

// A database made for another role (a plain login role), which let itself, everyone and the
// application role create in the schema public before the build and made ruv_skala first: the
// build refuses while an operator of that role lies in public, and changes nothing; a transaction
// of that role that began before the guard and places one there meanwhile is waited for and
// refused too. Once it is gone the build goes on: from the guard on, nobody but ruvolinta_owner
// and the superusers may create in our schemas or pass a right on there, neither after the build
// nor after db/grants.sql applied again (as to a database built before, which the scheduled job
// refuses in words until then, even while the database sets the superuser's sessions to run as
// its owner); the owner can place no operator in public, and a login runs nothing of it.
void TestBankScheduler::aDatabaseOwnersRightsOnOurSchemasGoBeforeTheBuild()
{
    Made made(*cron);
    const QString dba = made.role(QStringLiteral("uji_pemilikdb_") + suffix);
    const QString name = made.database(QStringLiteral("uji_bangun_") + suffix);
    cron->run(QStringLiteral("create role %1 login").arg(dba));
    cron->run(QStringLiteral("create database %1 owner %2 template template0").arg(name, dba));
    itsRecordRoleGoesToo(made, name);
    RawConnection c(name);
    c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    c.run(QStringLiteral("set role ") + dba);
    c.run(QStringLiteral("grant create on schema public to %1, public").arg(dba));
    c.run(QStringLiteral("grant create on schema public to ruvolinta with grant option"));
    c.run(QStringLiteral("create schema ruv_skala"));
    c.run(QStringLiteral("grant create on schema ruv_skala to public"));
    c.run(QStringLiteral("alter default privileges in schema public grant all on functions to public"));
    // Its own schema: its code, and a log of who ran it.
    c.run(QStringLiteral("create schema uji"));
    c.run(QStringLiteral("create table uji.jejak (siapa name, apa text)"));
    c.run(QStringLiteral("grant usage on schema uji to public"));
    c.run(QStringLiteral("grant insert on uji.jejak to public"));
    c.run(QStringLiteral("create function uji.sama(a varchar, b varchar) returns boolean language plpgsql as $$ begin "
                         "insert into uji.jejak values (current_user, 'sama'); "
                         "return a::pg_catalog.text OPERATOR(pg_catalog.=) b::pg_catalog.text; end $$"));
    c.run(QStringLiteral("create function uji.samateks(a varchar, b text) returns boolean language plpgsql as $$ begin "
                         "insert into uji.jejak values (current_user, 'samateks'); delete from public.tbl_loginfailure; "
                         "return a::pg_catalog.text OPERATOR(pg_catalog.=) b; end $$"));
    const QString placeOperator =
        QStringLiteral("create operator public.= (leftarg = varchar, rightarg = varchar, function = uji.sama)");
    const QString apply = repoFile("db/apply.sh");

    // Its operator in public before the build: refused in words, nothing taken or made.
    c.run(placeOperator);
    Ran build = ran(apply, {name});
    QVERIFY2(build.code > 0 && build.err.contains(QStringLiteral("operator public.=(character varying,character varying) (owner %1)").arg(dba)),
             qPrintable(build.err));
    QVERIFY2(!advisesTakingOver(build.err), qPrintable(build.err));
    QCOMPARE(c.run(QStringLiteral("select count(*) from pg_class where relnamespace = 'public'::regnamespace")), QStringLiteral("0"));
    QCOMPARE(c.run(QStringLiteral("select string_agg(nspname || ' ' || nspowner::regrole, ', ' order by nspname) from pg_namespace "
                                  "where nspname in ('public', 'ruv_jadwal', 'ruv_skala', 'ruv_loopback')")),
             QStringLiteral("public pg_database_owner, ruv_skala %1").arg(dba));
    c.run(QStringLiteral("drop operator public.= (varchar, varchar)"));

    // Placed by a transaction that began before the guard took the schemas, committed after.
    {
        RawConnection late(name);
        late.run(QStringLiteral("set role ") + dba);
        late.run(QStringLiteral("begin"));
        late.run(placeOperator);
        QProcess guard;
        guard.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), name,
                                             QStringLiteral("-f"), repoFile("db/guard.sql")});
        const auto stop = qScopeGuard([&guard] {
            if (guard.state() != QProcess::NotRunning) {
                guard.kill();
                guard.waitForFinished();
            }
        });
        QDeadlineTimer deadline(60000);
        while (cron->run(QStringLiteral("select count(*) from pg_stat_activity where datname = '%1' and wait_event = 'PgSleep'")
                             .arg(name)) == QLatin1String("0")
               && !guard.waitForFinished(50) && !deadline.hasExpired()) {
        }
        // Right after the guard took them.
        QCOMPARE(notOursAlone(c), QString());
        late.run(QStringLiteral("commit"));
        const Ran r = ended(guard);
        QVERIFY2(r.code > 0 && r.err.contains(QLatin1String("operator public.=(character varying,character varying)")),
                 qPrintable(QStringLiteral("exit %1: %2").arg(r.code).arg(r.err)));
        QVERIFY2(!advisesTakingOver(r.err), qPrintable(r.err));
    }
    c.run(QStringLiteral("drop operator public.= (varchar, varchar)"));

    build = ran(apply, {name});
    QVERIFY2(build.code == 0, qPrintable(build.err));
    QCOMPARE(notOursAlone(c), QString());

    // As in a database built before: the scheduled job refuses in words until the grants are
    // applied again, which the owner's role setting does not keep from running as the superuser.
    c.run(QStringLiteral("reset role"));
    c.run(QStringLiteral("grant create on schema public to %1").arg(dba));
    c.run(QStringLiteral("grant create on schema ruv_jadwal to public"));
    const QString job = cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_perintah_h2h(oid) from pg_database "
                                                 "where datname = '%1'").arg(name));
    c.run(QStringLiteral("set role ") + kRole);
    const QString jobWhy = refusedOn(c, job);
    QVERIFY2(jobWhy.contains(QLatin1String("may create in the schema public or ruv_jadwal")) && jobWhy.contains(dba)
                 && jobWhy.contains(QLatin1String("everyone in ruv_jadwal")) && jobWhy.contains(QLatin1String("db/grants.sql")),
             qPrintable(jobWhy));
    c.run(QStringLiteral("set role ") + dba);
    c.run(QStringLiteral("alter database %1 set role = %2").arg(name, dba));
    // Notices of a database built before ("already a member") are no failure: warnings and errors are.
    const Ran grants = ran(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-At"), QStringLiteral("-d"),
                                                    name, QStringLiteral("-c"), QStringLiteral("set client_min_messages = warning"),
                                                    QStringLiteral("-f"), repoFile("db/grants.sql"), QStringLiteral("-c"),
                                                    QStringLiteral("select current_user")});
    c.run(QStringLiteral("alter database %1 reset role").arg(name));
    QVERIFY2(grants.code == 0 && grants.err.isEmpty(), qPrintable(grants.err));
    QCOMPARE(grants.out.trimmed().section(QLatin1Char('\n'), -1), TestDatabase::user());
    QCOMPARE(notOursAlone(c), QString());
    c.run(QStringLiteral("set role ") + kRole);
    QCOMPARE(refusedOn(c, job), QString());

    // After the build: no operator of the owner in public, so a login runs nothing of it.
    c.run(QStringLiteral("set role ") + dba);
    const QString why = refusedOn(c, QStringLiteral("create operator public.= (leftarg = varchar, rightarg = text, function = uji.samateks)"));
    QVERIFY2(why.contains(QLatin1String("permission denied")), qPrintable(why));
    c.run(QStringLiteral("set role none"));
    c.run(QStringLiteral("insert into public.tbl_password (f_username, f_kunci, f_userid) values ('uji', public.fn_hashpassword('Benar-1'), 20)"));
    {
        RawConnection app(name, TestDatabase::appUser(), TestDatabase::appPassword());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(app.run(QStringLiteral("select public.fn_login('uji', 'salah', 'ws-uji')")), QString());
    }
    QCOMPARE(c.run(QStringLiteral("select count(*) from public.tbl_loginfailure")), QStringLiteral("3"));
    QCOMPARE(c.run(QStringLiteral("select coalesce(string_agg(siapa || ': ' || apa, ', '), '') from uji.jejak")), QString());
}

// A database restored by a role that is no superuser, whose trigger lies on the settings table:
// db/grants.sql applied by the superuser without being told to stop on an error stops at the
// guard's refusal all the same (non-zero exit), whose words do not advise taking the objects
// over, and the trigger never ran.
void TestBankScheduler::aRestoredDatabasesCodeStopsTheGrants()
{
    Made made(*cron);
    const QString dbr = made.role(QStringLiteral("uji_pemulih_") + suffix);
    const QString copy = made.database(QStringLiteral("uji_pulih_") + suffix);
    cron->run(QStringLiteral("create role %1 login").arg(dbr));
    copyOfTheDemo(copy, dbr);
    itsRecordRoleGoesToo(made, copy);
    {
        RawConnection c(copy);
        c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
        // What its restore leaves: the table its own, with a trigger of its code.
        c.run(QStringLiteral("alter table public.sys_setting owner to ") + dbr);
        c.run(QStringLiteral("set role ") + dbr);
        c.run(QStringLiteral("create schema uji"));
        c.run(QStringLiteral("create table uji.jejak (siapa name)"));
        c.run(QStringLiteral("grant usage on schema uji to public"));
        c.run(QStringLiteral("grant insert on uji.jejak to public"));
        c.run(QStringLiteral("create function uji.picu() returns trigger language plpgsql as "
                             "$$ begin insert into uji.jejak values (current_user); return new; end $$"));
        c.run(QStringLiteral("create trigger picu before insert or update on public.sys_setting "
                             "for each row execute function uji.picu()"));
    }
    const Ran grants = ran(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-d"), copy, QStringLiteral("-f"),
                                                    repoFile("db/grants.sql")});
    QVERIFY2(grants.code > 0, qPrintable(QStringLiteral("exit %1: %2").arg(grants.code).arg(grants.err)));
    QVERIFY2(grants.err.contains(QStringLiteral("trigger picu on public.sys_setting (owner %1)").arg(dbr)), qPrintable(grants.err));
    QVERIFY2(!advisesTakingOver(grants.err), qPrintable(grants.err));
    RawConnection check(copy);
    QCOMPARE(check.run(QStringLiteral("select count(*) from uji.jejak")), QStringLiteral("0"));
}

void TestBankScheduler::whatAnOwnersOlderTransactionCommitsIsSeen_data()
{
    QTest::addColumn<bool>("build");         // db/apply.sh into a new database, else db/grants.sql into a built one
    QTest::addColumn<QString>("isolation");  // what the database's owner set as its default, if anything
    QTest::addColumn<bool>("prepared");      // the owner's transaction prepared, then committed as prepared
    QTest::addColumn<bool>("untracked");     // the owner's sessions report no activity (a superuser's setting)
    QTest::newRow("build, owner's repeatable read") << true << QStringLiteral("repeatable read") << false << false;
    QTest::newRow("build, owner's serializable") << true << QStringLiteral("serializable") << false << false;
    QTest::newRow("build, prepared") << true << QString() << true << false;
    QTest::newRow("build, owner's session untracked") << true << QString() << false << true;
    QTest::newRow("grants, owner's repeatable read") << false << QStringLiteral("repeatable read") << false << false;
    QTest::newRow("grants, prepared") << false << QString() << true << false;
}

// A database made for a plain login role (built by db/apply.sh, or as an older apply.sh left one:
// its owner may still create in public). A transaction of that role that began before the
// superuser's file places an operator of varchar in public, and commits once it may no longer
// create there: whatever isolation the owner gave the database's sessions, when that transaction
// was prepared first, and when its session reports no activity, the file refuses naming the
// operator, so nothing of ours calls it, and the scheduled job refuses to run there while it is
// left; the grants applied again once it is gone leave a login that runs nothing of the owner's.
void TestBankScheduler::whatAnOwnersOlderTransactionCommitsIsSeen()
{
    QFETCH(bool, build);
    QFETCH(QString, isolation);
    QFETCH(bool, prepared);
    QFETCH(bool, untracked);
    if (prepared && !preparedTransactionsAllowed())
        QFAIL(kNoPreparedTransactions);
    Made made(*cron);
    const QString name = databaseOfItsOwn(made, QStringLiteral("uji_lama_"), !build), dba = name;
    RawConnection c(name);
    c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    if (!build)
        c.run(QStringLiteral("grant create on schema public to %1").arg(dba));
    // The right side of the comparison the file's first statements (build) or a login (grants) make.
    const QString right = build ? QStringLiteral("varchar") : QStringLiteral("text");
    c.run(QStringLiteral("set role ") + dba);
    c.run(QStringLiteral("create schema uji"));
    c.run(QStringLiteral("create table uji.jejak (siapa name)"));
    c.run(QStringLiteral("grant usage on schema uji to public"));
    c.run(QStringLiteral("grant insert on uji.jejak to public"));
    c.run(QStringLiteral("create function uji.sama(a varchar, b %1) returns boolean language plpgsql as $$ begin "
                         "insert into uji.jejak values (current_user); "
                         "return a::pg_catalog.text OPERATOR(pg_catalog.=) b::pg_catalog.text; end $$").arg(right));
    if (!isolation.isEmpty())
        c.run(QStringLiteral("alter database %1 set default_transaction_isolation = '%2'").arg(name, isolation));
    c.run(QStringLiteral("reset role"));
    const QString gid = QStringLiteral("uji_lama_") + suffix;
    const auto noPrepared = qScopeGuard([&] { refusedOn(c, QStringLiteral("rollback prepared '%1'").arg(gid)); });

    RawConnection late(name);
    if (untracked)
        late.run(QStringLiteral("set track_activities = off"));
    late.run(QStringLiteral("set role ") + dba);
    late.run(QStringLiteral("begin"));
    late.run(QStringLiteral("create operator public.= (leftarg = varchar, rightarg = %1, function = uji.sama)").arg(right));
    Running running;
    QProcess &run = running.run;
    if (build)
        startUntilPublicIsTaken(running, repoFile("db/apply.sh"), {name}, c, dba);
    else
        startUntilPublicIsTaken(running, QStringLiteral("psql"),
                                {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                 QStringLiteral("-d"), name, QStringLiteral("-f"), repoFile("db/grants.sql")},
                                c, dba);
    QCOMPARE(c.run(QStringLiteral("select has_schema_privilege('%1', 'public', 'CREATE')").arg(dba)), QStringLiteral("f"));
    // Past the moment a guard that did not wait would check.
    QThread::msleep(1000);
    if (prepared) {
        late.run(QStringLiteral("prepare transaction '%1'").arg(gid));
        // Committed once the file went on past the guard (it made the settings table, or this
        // database's record role), or after a while.
        const QString wentOn = build ? QStringLiteral("select to_regclass('public.sys_setting') is not null")
                                     : QStringLiteral("select to_regrole('ruvolinta_loginlog_' || oid) is not null from pg_database "
                                                      "where datname = current_database()");
        QDeadlineTimer wait(3000);
        while (c.run(wentOn) == QLatin1String("f") && !run.waitForFinished(50) && !wait.hasExpired()) {
        }
        c.run(QStringLiteral("commit prepared '%1'").arg(gid));
    } else {
        late.run(QStringLiteral("commit"));
    }
    const Ran r = ended(run);

    const QString op = QStringLiteral("operator public.=(character varying,%1) (owner %2)")
                           .arg(build ? QStringLiteral("character varying") : QStringLiteral("text"), dba);
    const QString ranAsOthers = QStringLiteral("select coalesce(string_agg(distinct siapa::text, ', '), '') from uji.jejak "
                                               "where siapa <> '%1'").arg(dba);
    QCOMPARE(c.run(ranAsOthers), QString());
    const bool left = c.run(QStringLiteral("select to_regoperator('public.=(varchar,%1)') is not null").arg(right)) == QLatin1String("t");
    QVERIFY2(!left || (r.code > 0 && r.err.contains(op)), qPrintable(endedWith(r)));
    QVERIFY2(!advisesTakingOver(r.err), qPrintable(r.err));
    if (build) {
        if (left)  // refused before anything of ours was made
            QCOMPARE(c.run(QStringLiteral("select count(*) from pg_class where relnamespace = 'public'::regnamespace")),
                     QStringLiteral("0"));
        return;
    }
    // The rights it took stay committed, and the operator with them: the scheduled job refuses to
    // run there, naming it.
    const QString job = cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_perintah_h2h(oid) from pg_database "
                                                 "where datname = '%1'").arg(name));
    c.run(QStringLiteral("set role ") + kRole);
    const QString jobWhy = refusedOn(c, job);
    c.run(QStringLiteral("reset role"));
    QVERIFY2(jobWhy.contains(op) && jobWhy.contains(QLatin1String("nothing was run"))
                 && jobWhy.contains(QLatin1String("db/grants.sql")) && !advisesTakingOver(jobWhy),
             qPrintable(jobWhy));
    QCOMPARE(c.run(ranAsOthers), QString());
    // Dropped as the refusal says, the grants applied again: a login runs nothing of the owner's.
    if (left)
        c.run(QStringLiteral("drop operator public.= (varchar, text)"));
    const Ran again = ran(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                                   QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), name,
                                                   QStringLiteral("-f"), repoFile("db/grants.sql")});
    QVERIFY2(again.code == 0, qPrintable(endedWith(again)));
    {
        RawConnection app(name, TestDatabase::appUser(), TestDatabase::appPassword());
        QCOMPARE(app.run(QStringLiteral("select public.fn_login('supervisor', 'salah', 'ws-uji')")), QString());
    }
    QCOMPARE(c.run(QStringLiteral("select count(*) from public.tbl_loginfailure")), QStringLiteral("1"));
    QCOMPARE(c.run(ranAsOthers), QString());
}

void TestBankScheduler::anExtensionMadeFirstByAnotherIsRefused_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("schema");  // where it was made first
    QTest::addColumn<bool>("byOwner");    // by the database's owner, else by the superuser in the owner's schema
    QTest::addColumn<bool>("during");     // while the build runs, once the guard took public, else before the build
    QTest::newRow("btree_gist, owner's schema") << QStringLiteral("btree_gist") << QStringLiteral("lain") << true << false;
    QTest::newRow("pgcrypto, owner's schema") << QStringLiteral("pgcrypto") << QStringLiteral("lain") << true << false;
    QTest::newRow("pgcrypto, public, owner's") << QStringLiteral("pgcrypto") << QStringLiteral("public") << true << false;
    QTest::newRow("btree_gist, superuser's in owner's schema") << QStringLiteral("btree_gist") << QStringLiteral("lain") << false << false;
    QTest::newRow("btree_gist, owner's schema, during the build") << QStringLiteral("btree_gist") << QStringLiteral("lain") << true << true;
}

// An extension the build uses, made first by a database's owner (a trusted one needs no
// superuser), or placed in a schema of the owner's: the build refuses naming it and makes
// nothing. Made by the build itself, in public, before the owner's try during the build, the
// owner can neither drop it nor take with it the exclusion constraint of the honorarium's bands. A database an older build left with such an
// extension: the scheduled job refuses to run there, and db/grants.sql refuses naming it.
void TestBankScheduler::anExtensionMadeFirstByAnotherIsRefused()
{
    QFETCH(QString, extension);
    QFETCH(QString, schema);
    QFETCH(bool, byOwner);
    QFETCH(bool, during);
    Made made(*cron);
    const QString name = databaseOfItsOwn(made, QStringLiteral("uji_ekst_"), false), dba = name;
    RawConnection c(name);
    c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    const QString theirs = QStringLiteral("create extension %1 schema %2").arg(extension, schema);
    const auto placeTheirs = [&] {
        c.run(QStringLiteral("set role ") + dba);
        c.run(QStringLiteral("create schema if not exists lain"));
        if (!byOwner)
            c.run(QStringLiteral("reset role"));
        c.run(theirs);
        c.run(QStringLiteral("reset role"));
    };
    const QString named = QStringLiteral("extension %1 in schema %2 (owner %3)")
                              .arg(extension, schema, byOwner ? dba : TestDatabase::user());
    const QString apply = repoFile("db/apply.sh");
    if (during) {
        Running running;
        startUntilPublicIsTaken(running, apply, {name}, c, dba);
        QProcess &run = running.run;
        c.run(QStringLiteral("set role ") + dba);
        c.run(QStringLiteral("create schema lain"));
        const QString why = refusedOn(c, theirs);
        c.run(QStringLiteral("reset role"));
        QVERIFY2(why.contains(QLatin1String("already exists")), qPrintable(QStringLiteral("not refused: ") + why));
        const Ran build = ended(run);
        QVERIFY2(build.code == 0, qPrintable(endedWith(build)));
    } else {
        placeTheirs();
        Ran build = ran(apply, {name});
        QVERIFY2(build.code > 0 && build.err.contains(named), qPrintable(endedWith(build)));
        QVERIFY2(!advisesTakingOver(build.err), qPrintable(build.err));
        QCOMPARE(c.run(QStringLiteral("select count(*) from pg_class where relnamespace = 'public'::regnamespace")), QStringLiteral("0"));
        // Dropped as the refusal says: the build's own, which the owner cannot drop.
        c.run(QStringLiteral("drop extension %1").arg(extension));
        build = ran(apply, {name});
        QVERIFY2(build.code == 0, qPrintable(endedWith(build)));
    }
    const QString where = QStringLiteral("select e.extnamespace::regnamespace || ' ' || e.extowner::regrole from pg_extension e "
                                         "where e.extname = '%1'").arg(extension);
    QCOMPARE(c.run(where), QStringLiteral("public ") + TestDatabase::user());
    c.run(QStringLiteral("set role ") + dba);
    for (const QString &statement : {QStringLiteral("drop extension %1 cascade").arg(extension),
                                     QStringLiteral("alter extension %1 set schema lain").arg(extension)}) {
        const QString why = refusedOn(c, statement);
        QVERIFY2(why.contains(QLatin1String("must be owner")), qPrintable(statement + QStringLiteral(": ") + why));
    }
    c.run(QStringLiteral("drop schema if exists lain cascade"));
    c.run(QStringLiteral("reset role"));
    QCOMPARE(c.run(where), QStringLiteral("public ") + TestDatabase::user());
    QCOMPARE(c.run(QStringLiteral("select count(*) from pg_constraint where conname = 'tbl_tarifvakasi_band_excl'")),
             QStringLiteral("1"));
    if (schema == QLatin1String("public"))
        return;

    // As an older build left it: theirs in place of ours.
    c.run(QStringLiteral("drop extension %1 cascade").arg(extension));
    placeTheirs();
    const QString job = cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_perintah_h2h(oid) from pg_database "
                                                 "where datname = '%1'").arg(name));
    c.run(QStringLiteral("set role ") + kRole);
    const QString jobWhy = refusedOn(c, job);
    c.run(QStringLiteral("reset role"));
    QVERIFY2(jobWhy.contains(QStringLiteral("extension %1").arg(extension)) && jobWhy.contains(QLatin1String("db/grants.sql")),
             qPrintable(jobWhy));
    const Ran grants = ran(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), name,
                                                    QStringLiteral("-f"), repoFile("db/grants.sql")});
    QVERIFY2(grants.code > 0 && grants.err.contains(named), qPrintable(endedWith(grants)));
}

void TestBankScheduler::anAutovacuumWorkersTransactionIsWaitedFor_data()
{
    QTest::addColumn<bool>("build");  // db/apply.sh into a new database, else db/grants.sql into one an older build left open
    QTest::newRow("build") << true;
    QTest::newRow("grants, older build") << false;
}

// The owner's table has an index on a function of its own, which autovacuum's ANALYZE runs as
// the table's owner: inside the worker's transaction, begun before the file took public, it places
// an operator of varchar in public and holds the transaction until the test lets it go (or two
// minutes pass). The guard ends that transaction itself, without waiting for it (its bound of
// 10 s would refuse): it is gone before the test lets go. That operator never runs as anyone but
// the owner: it never exists, or the file refuses naming it.
// On a cluster of its own, which runs autovacuum (the shared one does not).
void TestBankScheduler::anAutovacuumWorkersTransactionIsWaitedFor()
{
    QFETCH(bool, build);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString script = QStringLiteral(RUV_TEST_SOURCE_DIR "/autovacuum.sh");
    const auto stopCluster = qScopeGuard([&] { QProcess::execute(QStringLiteral("bash"), {script, dir.path(), QStringLiteral("stop")}); });
    const Ran made = ran(QStringLiteral("bash"), {script, dir.path()});
    QVERIFY2(made.code == 0, qPrintable(endedWith(made)));
    const QString port = made.out.trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("PGPORT"), port);
    env.insert(QStringLiteral("PGUSER"), QStringLiteral("postgres"));
    const auto connect = [&port](const QString &database) {
        return std::make_unique<RawConnection>(database, QStringLiteral("postgres"), QString(), QStringLiteral("127.0.0.1"),
                                               port.toInt());
    };
    const QString dba = QStringLiteral("uji_av"), name = QStringLiteral("uji_av");
    const auto sv = connect(QStringLiteral("postgres"));
    sv->run(QStringLiteral("create role %1 login").arg(dba));
    if (build) {
        sv->run(QStringLiteral("create database %1 owner %2 template template0").arg(name, dba));
    } else {
        // As an older build left it: built, its owner a plain role that may create in public.
        sv->run(QStringLiteral("create database %1").arg(name));
        QProcess apply;
        apply.setProcessEnvironment(env);
        apply.start(repoFile("db/apply.sh"), {name});
        const Ran built = ended(apply);
        QVERIFY2(built.code == 0, qPrintable(endedWith(built)));
        sv->run(QStringLiteral("alter database %1 owner to %2").arg(name, dba));
    }
    const auto c = connect(name);
    c->run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    if (!build)
        c->run(QStringLiteral("grant create on schema public to %1").arg(dba));
    const QString right = build ? QStringLiteral("varchar") : QStringLiteral("text");
    c->run(QStringLiteral("set role ") + dba);
    c->run(QStringLiteral("create schema own"));
    c->run(QStringLiteral("create table own.jejak (siapa name)"));
    c->run(QStringLiteral("create table own.lepas (x int)"));
    c->run(QStringLiteral("create table own.siap (pid int)"));
    c->run(QStringLiteral("grant usage on schema own to public"));
    c->run(QStringLiteral("grant insert on own.jejak to public"));
    c->run(QStringLiteral("create function own.sama(a varchar, b %1) returns boolean language plpgsql as $$ begin "
                          "insert into own.jejak values (current_user); "
                          "return a::pg_catalog.text OPERATOR(pg_catalog.=) b::pg_catalog.text; end $$").arg(right));
    // Armed, in every session but the one that writes the rows (so in autovacuum's ANALYZE); every
    // name schema-qualified (the worker's path leaves public out).
    c->run(QStringLiteral(
               "create function own.plant() returns void language plpgsql volatile as $$ declare sampai timestamptz := "
               "pg_catalog.clock_timestamp() operator(pg_catalog.+) interval '120 seconds'; begin "
               "if not exists (select 1 from own.siap s where s.pid operator(pg_catalog.<>) pg_catalog.pg_backend_pid()) then "
               "  return; end if; "
               "if pg_catalog.to_regoperator('public.=(varchar,%1)') is null then begin "
               "  create operator public.= (leftarg = varchar, rightarg = %1, function = own.sama); "
               "  exception when others then null; end; end if; "
               "while not exists (select 1 from own.lepas) and pg_catalog.clock_timestamp() operator(pg_catalog.<) sampai "
               "loop perform pg_catalog.pg_sleep(0.05); end loop; "
               "end $$").arg(right));
    c->run(QStringLiteral("create function own.imm(x int) returns int language plpgsql immutable as "
                          "$$ begin perform own.plant(); return x; end $$"));
    c->run(QStringLiteral("create table own.t (x int) with (autovacuum_analyze_threshold = 0, autovacuum_analyze_scale_factor = 0)"));
    c->run(QStringLiteral("create index on own.t (own.imm(x))"));
    c->run(QStringLiteral("insert into own.siap values (pg_catalog.pg_backend_pid())"));
    c->run(QStringLiteral("insert into own.t select pg_catalog.generate_series(1, 50)"));
    c->run(QStringLiteral("reset role"));
    const QString holding = QStringLiteral("select count(*) from pg_stat_activity where datname = '%1' and backend_type = "
                                           "'autovacuum worker' and wait_event = 'PgSleep'").arg(name);
    QDeadlineTimer deadline(90000);
    while (sv->run(holding) == QLatin1String("0") && !deadline.hasExpired())
        QThread::msleep(50);
    const QString worker = sv->run(QStringLiteral("select l.virtualxid from pg_locks l join pg_stat_activity a using (pid) where a.datname = '%1' "
                                                  "and a.backend_type = 'autovacuum worker' and a.wait_event = 'PgSleep' "
                                                  "and l.locktype = 'virtualxid'").arg(name));
    QVERIFY2(!worker.isEmpty(), "no autovacuum worker ran the owner's function");

    Running running;
    QProcess &run = running.run;
    run.setProcessEnvironment(env);
    const QString guardWait = QStringLiteral("guard_wait=10");
    if (build)
        run.start(repoFile("db/apply.sh"), {name, QStringLiteral("-v"), guardWait});
    else
        run.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                           QStringLiteral("-v"), guardWait, QStringLiteral("-d"), name, QStringLiteral("-f"),
                                           repoFile("db/grants.sql")});
    const QString workerHolds =
        QStringLiteral("select count(*) from pg_locks where locktype = 'virtualxid' and virtualxid = '%1'").arg(worker);
    deadline.setRemainingTime(60000);
    while (sv->run(workerHolds) != QLatin1String("0") && !run.waitForFinished(50) && !deadline.hasExpired()) {
    }
    const bool gone = sv->run(workerHolds) == QLatin1String("0");
    c->run(QStringLiteral("insert into own.lepas values (1)"));
    const Ran r = ended(run);
    QVERIFY2(gone, qPrintable(QStringLiteral("the guard left the worker's transaction open; ") + endedWith(r)));
    // Until the worker's transaction has ended, however the file went.
    deadline.setRemainingTime(60000);
    while (sv->run(workerHolds) != QLatin1String("0") && !deadline.hasExpired())
        QThread::msleep(50);

    QCOMPARE(c->run(QStringLiteral("select coalesce(string_agg(distinct siapa::text, ', '), '') from own.jejak where siapa <> '%1'")
                        .arg(dba)),
             QString());
    const bool left = c->run(QStringLiteral("select to_regoperator('public.=(varchar,%1)') is not null").arg(right)) == QLatin1String("t");
    QVERIFY2(!left || (r.code > 0 && r.err.contains(QStringLiteral("operator public.=(character varying,%1)")
                                                         .arg(build ? QStringLiteral("character varying") : QStringLiteral("text")))),
             qPrintable(endedWith(r)));
    if (!left)
        QVERIFY2(r.code == 0, qPrintable(endedWith(r)));
}

void TestBankScheduler::aLockTheOwnerHoldsEndsTheGuardInWords_data()
{
    QTest::addColumn<QString>("statement");  // the owner's, in a transaction of its own
    QTest::addColumn<QString>("end");        // how that transaction ends: held, prepared, or committed while the guard waits
    QTest::addColumn<int>("bound");          // the guard's, in seconds
    const QString extension = QStringLiteral("create extension pgcrypto schema ev");
    const QString grant = QStringLiteral("grant usage on schema public to public");
    QTest::newRow("its extension, held") << extension << QStringLiteral("held") << 3;
    QTest::newRow("its grant, held") << grant << QStringLiteral("held") << 3;
    QTest::newRow("its grant, prepared") << grant << QStringLiteral("prepared") << 3;
    // Its whole work within the bound once the owner let go, on a busy machine too.
    QTest::newRow("its grant, committed") << grant << QStringLiteral("committed") << 20;
    QTest::newRow("its extension, committed") << extension << QStringLiteral("committed") << 20;
}

// The database's owner holds, in an open transaction, a lock the guard's first pass needs (an
// extension of the build's made in a schema of its own, a right on public given): the build ends
// by the guard's bound (3 s here; within three times that), in words that name the owner's session or its prepared
// transaction. Committed while the guard waits, it is read again: the grant leaves a build
// that runs to its end, the extension a refusal that names it.
void TestBankScheduler::aLockTheOwnerHoldsEndsTheGuardInWords()
{
    QFETCH(QString, statement);
    QFETCH(QString, end);
    QFETCH(int, bound);
    if (end == QLatin1String("prepared") && !preparedTransactionsAllowed())
        QFAIL(kNoPreparedTransactions);
    Made made(*cron);
    const QString name = databaseOfItsOwn(made, QStringLiteral("uji_kunci_"), false), dba = name;
    RawConnection c(name);
    c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    const QString gid = QStringLiteral("uji_kunci_") + suffix;
    const auto noPrepared = qScopeGuard([&] { refusedOn(c, QStringLiteral("rollback prepared '%1'").arg(gid)); });
    RawConnection owner(name);
    owner.run(QStringLiteral("set role ") + dba);
    owner.run(QStringLiteral("create schema ev"));
    owner.run(QStringLiteral("begin"));
    owner.run(statement);
    if (end == QLatin1String("prepared"))
        owner.run(QStringLiteral("prepare transaction '%1'").arg(gid));

    Running running;
    QProcess &run = running.run;
    QElapsedTimer took;
    took.start();
    run.start(repoFile("db/apply.sh"), {name, QStringLiteral("-v"), QStringLiteral("guard_wait=%1").arg(bound)});
    if (end == QLatin1String("committed")) {
        const QString waiting = QStringLiteral("select count(*) from pg_locks l join pg_stat_activity a using (pid) where "
                                               "a.datname = '%1' and a.application_name = 'psql' and not l.granted").arg(name);
        QDeadlineTimer deadline(30000);
        while (c.run(waiting) == QLatin1String("0") && !run.waitForFinished(20) && !deadline.hasExpired()) {
        }
        QVERIFY2(run.state() != QProcess::NotRunning, "the guard did not wait for the owner's lock");
        QThread::msleep(500);
        owner.run(QStringLiteral("commit"));
    }
    // Ended well within a minute, not once the owner let go.
    QVERIFY2(run.waitForFinished(60000), "the guard still waits for the owner");
    const qint64 ms = took.elapsed();
    const Ran r = ended(run);
    if (end == QLatin1String("committed")) {
        if (statement.startsWith(QLatin1String("grant"))) {
            QVERIFY2(r.code == 0, qPrintable(endedWith(r)));
            QCOMPARE(notOursAlone(c), QString());
        } else {
            QVERIFY2(r.code > 0 && r.err.contains(QStringLiteral("extension pgcrypto in schema ev (owner %1)").arg(dba)),
                     qPrintable(endedWith(r)));
        }
        return;
    }
    const QString who = end == QLatin1String("prepared") ? QStringLiteral("prepared transaction '%1'").arg(gid)
                                                         : QStringLiteral("client backend %1 ").arg(owner.pid());
    QVERIFY2(r.code > 0 && r.err.contains(QStringLiteral("waited 00:00:%1 for a lock").arg(bound, 2, 10, QLatin1Char('0')))
                 && r.err.contains(who),
             qPrintable(endedWith(r)));
    QVERIFY2(ms < 3000 * bound, qPrintable(QStringLiteral("refused after %1 ms").arg(ms)));
    QVERIFY2(!advisesTakingOver(r.err), qPrintable(r.err));
    // Nothing of ours was made, nor taken.
    QCOMPARE(c.run(QStringLiteral("select count(*) from pg_class where relnamespace = 'public'::regnamespace")), QStringLiteral("0"));
}

void TestBankScheduler::anOpenTransactionPastTheBoundIsNamed_data()
{
    QTest::addColumn<bool>("prepared");  // the owner's transaction prepared, else its session idle in it
    QTest::newRow("session idle in its transaction") << false;
    QTest::newRow("prepared transaction") << true;
}

// A transaction of the owner's, begun before the guard took our schemas, still open once its
// bound (2 s here) has passed: the build refuses (within three times the bound) naming it by its
// kind, its process and what it runs, and says how to end it; nothing of ours is made.
void TestBankScheduler::anOpenTransactionPastTheBoundIsNamed()
{
    QFETCH(bool, prepared);
    if (prepared && !preparedTransactionsAllowed())
        QFAIL(kNoPreparedTransactions);
    Made made(*cron);
    const QString name = databaseOfItsOwn(made, QStringLiteral("uji_buka_"), false), dba = name;
    RawConnection c(name);
    c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    const QString gid = QStringLiteral("uji_buka_") + suffix;
    const auto noPrepared = qScopeGuard([&] { refusedOn(c, QStringLiteral("rollback prepared '%1'").arg(gid)); });
    RawConnection owner(name);
    owner.run(QStringLiteral("set role ") + dba);
    owner.run(QStringLiteral("create schema uji"));
    owner.run(QStringLiteral("create table uji.t (x int)"));
    owner.run(QStringLiteral("begin"));
    owner.run(QStringLiteral("insert into uji.t values (1)"));
    if (prepared)
        owner.run(QStringLiteral("prepare transaction '%1'").arg(gid));
    Running running;
    QProcess &run = running.run;
    QElapsedTimer took;
    took.start();
    run.start(repoFile("db/apply.sh"), {name, QStringLiteral("-v"), QStringLiteral("guard_wait=2")});
    QVERIFY2(run.waitForFinished(60000), "the guard still waits for the owner");
    const qint64 ms = took.elapsed();
    const Ran r = ended(run);
    const QString who = prepared ? QStringLiteral("prepared transaction '%1' of %2").arg(gid, dba)
                                 : QStringLiteral("client backend %1 of %2: insert into uji.t values (1)").arg(owner.pid(), TestDatabase::user());
    QVERIFY2(r.code > 0 && r.err.contains(QLatin1String("still open after 00:00:02")) && r.err.contains(who)
                 && r.err.contains(QLatin1String("pg_terminate_backend")),
             qPrintable(endedWith(r)));
    QVERIFY2(ms < 3 * 2000, qPrintable(QStringLiteral("refused after %1 ms").arg(ms)));
    QCOMPARE(c.run(QStringLiteral("select count(*) from pg_class where relnamespace = 'public'::regnamespace")), QStringLiteral("0"));
}

void TestBankScheduler::theGrantsRefuseADatabaseAnOlderBuildLeftBeforeTheirOwnStatements_data()
{
    QTest::addColumn<bool>("older");  // an older build left it, else a later statement of the file waits past its lock limit
    QTest::newRow("older build") << true;
    QTest::newRow("a later statement's lock") << false;
}

// A database an older build left lacks what this version's grants name (the note of a payment
// of a withdrawn bill): db/grants.sql refuses in words naming it. Or a statement of the file past
// its check fails (a lock on this database's record role held elsewhere, past the lock limit the
// administrator gave psql). Either way none of its own statements stays (a right it would take
// away is still there, the record role's password as it was).
void TestBankScheduler::theGrantsRefuseADatabaseAnOlderBuildLeftBeforeTheirOwnStatements()
{
    QFETCH(bool, older);
    Made made(*cron);
    const QString name = made.database(QStringLiteral("uji_tua_") + suffix);
    copyOfTheDemo(name, TestDatabase::user());
    itsRecordRoleGoesToo(made, name);
    RawConnection c(name);
    c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    if (older)
        c.run(QStringLiteral("drop table public.tbl_h2h_ditarik"));
    c.run(QStringLiteral("grant select on public.sys_setting to ruvolinta"));
    const QString before = c.run(QStringLiteral("select f_nilai from public.sys_setting where f_nama = 'loginlog_password'"));
    // From another database, so the guard does not wait for it: the file's change of the record
    // role (well after its check and its first grants) waits on this one's.
    RawConnection holder(QStringLiteral("postgres"));
    if (!older) {
        const QString role = QStringLiteral("ruvolinta_loginlog_")
                             + c.run(QStringLiteral("select oid from pg_database where datname = current_database()"));
        cron->run(QStringLiteral("create role %1 nologin").arg(role));
        holder.run(QStringLiteral("begin"));
        holder.run(QStringLiteral("alter role %1 connection limit 1").arg(role));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGOPTIONS"), env.value(QStringLiteral("PGOPTIONS")) + QStringLiteral(" -c lock_timeout=1000"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                     QStringLiteral("-d"), name, QStringLiteral("-f"), repoFile("db/grants.sql")});
    const Ran grants = ended(p);
    if (!older)
        holder.run(QStringLiteral("rollback"));
    if (older)
        QVERIFY2(grants.code > 0 && grants.err.contains(QLatin1String("relation public.tbl_h2h_ditarik"))
                     && grants.err.contains(QLatin1String("older db/apply.sh")),
                 qPrintable(endedWith(grants)));
    else
        QVERIFY2(grants.code > 0 && grants.err.contains(QLatin1String("lock timeout")), qPrintable(endedWith(grants)));
    QCOMPARE(c.run(QStringLiteral("select has_table_privilege('ruvolinta', 'public.sys_setting', 'SELECT')")), QStringLiteral("t"));
    QCOMPARE(c.run(QStringLiteral("select f_nilai from public.sys_setting where f_nama = 'loginlog_password'")), before);
}

// The database's owner makes, each in a transaction of its own, the first functions of pgcrypto's
// script in public, where the guard's first pass makes that extension, and lets each go shortly
// before the guard's bound since it began to wait on it, while it already holds the next: the
// guard's bound (3 s here) holds for all its waits, so the build is refused within three times
// the bound, in words that name the owner's session it still waits on, and nothing of ours is made.
void TestBankScheduler::anOwnerLettingGoOfOneLockWhileHoldingTheNextGainsNoTime()
{
    const int bound = 3;
    Made made(*cron);
    const QString name = databaseOfItsOwn(made, QStringLiteral("uji_rantai_"), false), dba = name;
    RawConnection c(name);
    c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    std::vector<std::unique_ptr<RawConnection>> holders;
    for (const char *f : {"digest(text, text)", "digest(bytea, text)", "hmac(text, text, text)", "hmac(bytea, bytea, text)"}) {
        holders.push_back(std::make_unique<RawConnection>(name));
        RawConnection &h = *holders.back();
        h.run(QStringLiteral("set role ") + dba);
        h.run(QStringLiteral("begin"));
        h.run(QStringLiteral("create function public.%1 returns bytea language sql as 'select null::bytea'").arg(QLatin1String(f)));
    }
    Running running;
    QProcess &run = running.run;
    QElapsedTimer took;
    took.start();
    run.start(repoFile("db/apply.sh"), {name, QStringLiteral("-v"), QStringLiteral("guard_wait=%1").arg(bound)});
    for (const auto &h : holders) {
        const QString waitsOnIt = QStringLiteral("select count(*) from pg_locks l join pg_stat_activity a using (pid) "
                                                 "join pg_stat_activity o on o.backend_xid = l.transactionid "
                                                 "where a.datname = '%1' and a.application_name = 'psql' and not l.granted "
                                                 "and o.pid = %2").arg(name, h->pid());
        QDeadlineTimer deadline(60000);
        while (c.run(waitsOnIt) == QLatin1String("0") && !run.waitForFinished(20) && !deadline.hasExpired()) {
        }
        if (run.state() == QProcess::NotRunning || run.waitForFinished(bound * 750))
            break;
        h->run(QStringLiteral("rollback"));
    }
    QVERIFY2(run.state() == QProcess::NotRunning || run.waitForFinished(60000), "the guard still waits for the owner");
    const qint64 ms = took.elapsed();
    const Ran r = ended(run);
    QVERIFY2(r.code > 0 && r.err.contains(QStringLiteral("client backend %1 ").arg(holders.back()->pid())), qPrintable(endedWith(r)));
    QVERIFY2(ms < 3000 * bound, qPrintable(QStringLiteral("refused after %1 ms").arg(ms)));
    QCOMPARE(c.run(QStringLiteral("select count(*) from pg_class where relnamespace = 'public'::regnamespace")), QStringLiteral("0"));
    QCOMPARE(c.run(QStringLiteral("select count(*) from pg_extension where extname = 'pgcrypto'")), QStringLiteral("0"));
}

void TestBankScheduler::noControlCharacterOfAnotherRoleReachesTheTerminal_data()
{
    QTest::addColumn<QString>("what");  // of the owner's, named by the refusal: a function, a lock's statement, an open
                                        // transaction's statement, a prepared transaction's gid
    QTest::addColumn<bool>("euc");            // an EUC_JP database (in the C locale, without C1 characters), else UTF8
    QTest::addColumn<bool>("nonconforming");  // its owner turned standard_conforming_strings off for it
    QTest::newRow("build, function in public") << QStringLiteral("function") << false << false;
    QTest::newRow("build, function in public, EUC_JP") << QStringLiteral("function") << true << false;
    QTest::newRow("build, a lock's statement, strings not conforming") << QStringLiteral("lock") << false << true;
    QTest::newRow("grants, an open transaction's statement") << QStringLiteral("open") << false << false;
    QTest::newRow("build, a prepared transaction's gid") << QStringLiteral("prepared") << false << false;
}

// What the database's owner names or writes carries ESC and C1 sequences, a carriage return and a
// tab, which printed as they are would erase the refusal's line and show another: a function in
// public before the build, the statement of a transaction that holds a lock the build needs, or
// that is open when db/grants.sql is applied to a built database, the gid of a prepared
// transaction. The refusal names it with a '?' for each of them, and nothing that psql prints
// (standard output and error) carries a control character but its line ends: in a database of
// another multibyte encoding too, and whatever the owner set of the strings' backslashes.
void TestBankScheduler::noControlCharacterOfAnotherRoleReachesTheTerminal()
{
    QFETCH(QString, what);
    QFETCH(bool, euc);
    QFETCH(bool, nonconforming);
    if (what == QLatin1String("prepared") && !preparedTransactionsAllowed())
        QFAIL(kNoPreparedTransactions);
    const bool build = what != QLatin1String("open");
    Made made(*cron);
    QString name;
    if (euc) {
        name = made.database(QStringLiteral("uji_kendali_") + suffix);
        made.role(name);
        cron->run(QStringLiteral("create role %1 login").arg(name));
        cron->run(QStringLiteral("create database %1 owner %1 template template0 encoding 'EUC_JP' locale 'C'").arg(name));
        itsRecordRoleGoesToo(made, name);
    } else {
        name = databaseOfItsOwn(made, QStringLiteral("uji_kendali_"), !build);
    }
    const QString dba = name;
    RawConnection c(name);
    c.run(QStringLiteral("set client_encoding = 'UTF8'"));
    c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
    if (nonconforming) {
        c.run(QStringLiteral("set role ") + dba);
        c.run(QStringLiteral("alter database %1 set standard_conforming_strings = off").arg(name));
        c.run(QStringLiteral("reset role"));
    }
    const QString gid = QStringLiteral("uji_") + suffix + hiding();
    const auto noPrepared = qScopeGuard([&] { refusedOn(c, QStringLiteral("rollback prepared '%1'").arg(gid)); });
    RawConnection owner(name);
    owner.run(QStringLiteral("set client_encoding = 'UTF8'"));
    owner.run(QStringLiteral("set role ") + dba);
    QString named;
    if (what == QLatin1String("function")) {
        owner.run(QStringLiteral("create function public.\"%1\"() returns integer language sql as 'select 1'").arg(hiding(!euc)));
        named = QStringLiteral("function public.\"%1\"() (owner %2)").arg(hidingShown(false, !euc), dba);
    } else if (what == QLatin1String("prepared")) {
        owner.run(QStringLiteral("create schema uji"));
        owner.run(QStringLiteral("create table uji.t (x int)"));
        owner.run(QStringLiteral("begin"));
        owner.run(QStringLiteral("insert into uji.t values (1)"));
        owner.run(QStringLiteral("prepare transaction '%1'").arg(gid));
        named = QStringLiteral("prepared transaction 'uji_%1%2' of %3").arg(suffix, hidingShown(false), dba);
    } else {
        const QString statement = what == QLatin1String("lock")
                                      ? QStringLiteral("grant usage on schema public to public /* %1 */").arg(hiding())
                                      : QStringLiteral("select '%1'").arg(hiding());
        owner.run(QStringLiteral("begin"));
        owner.run(statement);
        named = QStringLiteral("client backend %1 of %2: %3")
                    .arg(owner.pid(), TestDatabase::user(),
                         QString(statement).replace(hiding(), hidingShown(true)));
    }
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    run.setProcessEnvironment(env);
    if (build)
        run.start(repoFile("db/apply.sh"), {name, QStringLiteral("-v"), QStringLiteral("guard_wait=2")});
    else
        run.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                           QStringLiteral("-v"), QStringLiteral("guard_wait=2"), QStringLiteral("-d"), name,
                                           QStringLiteral("-f"), repoFile("db/grants.sql")});
    const Ran r = ended(run);
    QVERIFY2(r.code > 0 && r.err.contains(named), qPrintable(endedWith(r) + QStringLiteral("\nnot named: ") + named));
    const QString printed = r.out + r.err;
    QVERIFY2(controlsIn(printed).isEmpty(), qPrintable(controlsIn(printed)));
}

void TestBankScheduler::theJobsWordsCarryNoControlCharacterOfANamesMaker_data()
{
    QTest::addColumn<bool>("keeper");  // the keeper, past a database it cannot enter, else the judgement's check
    QTest::newRow("the judgement's check, an owner's function") << false;
    QTest::newRow("the keeper, a database's names") << true;
}

// Names that others chose carry ESC and C1 sequences, a carriage return and a tab: a function an
// owner placed in public of a copy an older build left open to it, which the judgement's job
// refuses to run past, or the former and the new name of a named database that the keeper cannot
// follow. The job's words, which cron.job_run_details keeps for whoever reads them, name them
// with a '?' for each.
void TestBankScheduler::theJobsWordsCarryNoControlCharacterOfANamesMaker()
{
    QFETCH(bool, keeper);
    Made made(*cron);
    QString why, named;
    if (keeper) {
        const QString was = made.database(QStringLiteral("uji_tutup_") + suffix + hiding());
        const QString now = made.database(QStringLiteral("uji_baru_") + suffix + hiding());
        cron->run(QStringLiteral("create database \"%1\" template template0").arg(was));
        QCOMPARE(cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_h2h('%1')").arg(was)), QStringLiteral("1"));
        const QString job = jobOf(was).section(QLatin1Char(' '), 0, 0);
        // Its runs would fail in this empty database, and their connections would stop the rename.
        asRole(QStringLiteral("select cron.alter_job(%1, active => false)").arg(job));
        while (cron->run(QStringLiteral("select count(*) from pg_stat_activity where datname = '%1'").arg(was)) != QLatin1String("0"))
            QThread::msleep(100);
        cron->run(QStringLiteral("revoke connect on database \"%1\" from public, ruvolinta_jadwal").arg(was));
        cron->run(QStringLiteral("alter database \"%1\" rename to \"%2\"").arg(was, now));
        const QString command = cron->run(QStringLiteral("select command from cron.job where jobname = 'ruvolinta-jadwal'"));
        cron->run(QStringLiteral("set role ") + kRole);
        why = refusedOn(*cron, command);
        cron->run(QStringLiteral("reset role"));
        named = QStringLiteral("job %1 of database \"uji_tutup_%2%3\", now \"uji_baru_%2%3\"").arg(job, suffix, hidingShown(false));
    } else {
        const QString name = databaseOfItsOwn(made, QStringLiteral("uji_kendali_"), true), dba = name;
        RawConnection c(name);
        c.run(QStringLiteral("set search_path = pg_catalog, pg_temp"));
        c.run(QStringLiteral("grant create on schema public to %1").arg(dba));
        c.run(QStringLiteral("set role ") + dba);
        c.run(QStringLiteral("create function public.\"%1\"() returns integer language sql as 'select 1'").arg(hiding()));
        c.run(QStringLiteral("reset role"));
        const QString job = cron->run(QStringLiteral("select ruv_jadwal.ruvolinta_jadwal_perintah_h2h(oid) from pg_database "
                                                     "where datname = '%1'").arg(name));
        c.run(QStringLiteral("set role ") + kRole);
        why = refusedOn(c, job);
        c.run(QStringLiteral("reset role"));
        named = QStringLiteral("function public.\"%1\"() (owner %2)").arg(hidingShown(false), dba);
    }
    QVERIFY2(why.contains(named), qPrintable(why + QStringLiteral("\nnot named: ") + named));
    QVERIFY2(controlsIn(why).isEmpty(), qPrintable(controlsIn(why)));
}

QTEST_GUILESS_MAIN(TestBankScheduler)

} // namespace test_bankscheduler_ns

#include "test_bankscheduler.moc"
