// The server's scheduler raises no one: the judgement of the bank's waiting payments runs only in
// the databases an administrator named, as a role that is no superuser and that nobody logs in as,
// and what its job calls lives where neither the application role nor a database's owner can
// replace it. A named database's job follows it through a rename and goes when it is dropped; a
// copy of it, or any other database, gets none.

#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <memory>

using testsupport::RawConnection;
using testsupport::TestDatabase;

namespace test_bankscheduler_ns {

const QString kRole = QStringLiteral("ruvolinta_jadwal");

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
            refusedOn(cron, QStringLiteral("drop database if exists %1 with (force)").arg(d));
        }
        if (!handedOver.isEmpty())
            refusedOn(cron, QStringLiteral("alter database %1 owner to current_user").arg(handedOver));
        for (const QString &r : std::as_const(roles))
            refusedOn(cron, QStringLiteral("drop role if exists %1").arg(r));
        refusedOn(cron, QStringLiteral("alter role ruvolinta nosuperuser"));
    }
    Made(const Made &) = delete;
    Made &operator=(const Made &) = delete;
    QString database(const QString &name)
    {
        databases << name;
        cron.run(QStringLiteral("drop database if exists %1 with (force)").arg(name));
        return name;
    }
    QString role(const QString &name)
    {
        roles << name;
        cron.run(QStringLiteral("drop role if exists %1").arg(name));
        return name;
    }
    QString handedOver;  // a database whose owner the test changed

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

// Whoever owns the database (and so the schema public) cannot create in the judgement's schema,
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
        // It owns the schema public: it could replace what is there.
        c.run(QStringLiteral("create function public.uji_milik() returns integer language sql as $$ select 1 $$"));
        c.run(QStringLiteral("drop function public.uji_milik()"));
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
    QCOMPARE(cron->run(QStringLiteral("select schedule || '|' || command || '|' || username from cron.job where jobid = ") + job),
             QStringLiteral("* * * * *|CALL ruv_jadwal.pr_pembayaranh2h_sapu()|") + kRole);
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

QTEST_GUILESS_MAIN(TestBankScheduler)

} // namespace test_bankscheduler_ns

#include "test_bankscheduler.moc"
