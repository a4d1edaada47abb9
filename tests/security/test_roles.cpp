// The database's roles and grants as the program meets them: connected as the application
// role, with exactly the grants db/grants.sql gives it.

#include "scratchdb/testdb.h"

#include <QFile>
#include <QtTest>
#include <libpq-fe.h>

#include <memory>

using testsupport::TestDatabase;

namespace {

// One connection of the application role that stays open (temporary tables live in it).
class AppSession {
public:
    // The connection strings are held in named variables because libpq takes bare pointers: the
    // buffers have to live until PQconnectdbParams returns.
    explicit AppSession(const TestDatabase &db)
    {
        const QByteArray h = TestDatabase::host().toUtf8(), p = QByteArray::number(TestDatabase::port()),
                         u = TestDatabase::appUser().toUtf8(), w = TestDatabase::appPassword().toUtf8(),
                         d = db.name().toUtf8();
        // keys and vals are read in parallel up to the nullptr, so an entry added to one needs its
        // partner at the same position in the other.
        const char *keys[] = {"host", "port", "user", "password", "dbname", nullptr};
        const char *vals[] = {h.constData(), p.constData(), u.constData(), w.constData(), d.constData(), nullptr};
        // A failed attempt also gives back a connection object, so nothing is reported here. The
        // caller has to ask ok() before using the session, and the destructor closes the object
        // either way.
        m_conn = PQconnectdbParams(keys, vals, 0);
        // libpq prints server notices to stderr by default; an empty handler keeps them out of the
        // test output.
        PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
    }
    ~AppSession() { PQfinish(m_conn); }
    bool ok() const { return PQstatus(m_conn) == CONNECTION_OK; }

    // The first value, or "ERROR: <message>" when the server refuses.
    QString value(const QString &sql) const
    {
        // PQexec accepts several statements in one string but gives back only the last result, so
        // an answer speaks for the last statement that ran.
        PGresult *r = PQexec(m_conn, sql.toUtf8().constData());
        QString out;
        const auto st = PQresultStatus(r);
        // Statements without rows end in COMMAND_OK and queries in TUPLES_OK, and both count as
        // success. A result without rows and an SQL NULL both come out as an empty string, which
        // the tests read as "done, nothing to show".
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
            out = QStringLiteral("ERROR: ") + QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        else if (PQntuples(r) > 0 && PQnfields(r) > 0)
            out = QString::fromUtf8(PQgetvalue(r, 0, 0));
        // The result belongs to the caller and has to be cleared. The texts were copied into out
        // before this, because the pointers from PQgetvalue and PQresultErrorField die with it.
        PQclear(r);
        return out;
    }

private:
    PGconn *m_conn = nullptr;
};

// In the namespace with the session it holds: in a unity batch a class with a member of a
// file-local type must be file-local too.
class TestRoles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void temporaryKeyTableChangesNothingInTheCipher();
    void privateDataIsOutOfReach_data();
    void privateDataIsOutOfReach();
    void noRoleOfOursMakesTemporaryTables();
    void definerFunctionsRunAsNologinOwnerWithPinnedPath();
    void ownerRunsOnlyTheDblinkFunctionsInUse_data();
    void ownerRunsOnlyTheDblinkFunctionsInUse();
    void laterTablesAndFunctionsGetTheGrants();
    void everyTableHasTheRightsItsListGives();
    void staffWithLiveAccountIsNotDeleted();
    void screensKeepTheirAccountUpdates();
    void everyAccountNamesARealUser();
    void staffResetRefusesSupervisorAndStudentAccounts_data();
    void staffResetRefusesSupervisorAndStudentAccounts();
    void periodAuditTakesTheApplicationUser();

private:
    // Serves the tests for setting up and for looking at what the application role may not see. It
    // is declared before m_app so that the session is destroyed first.
    std::unique_ptr<TestDatabase> m_db;
    // The session whose rights are under test. Statements that check a grant have to go through it
    // and not through m_db.
    std::unique_ptr<AppSession> m_app;
};

} // namespace

// Each test, and each data row, starts with its own database and a new session on it, so the tests
// may delete staff or change grants without putting them back.
void TestRoles::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_app = std::make_unique<AppSession>(*m_db);
    QVERIFY(m_app->ok());
}

// The session is closed first because PostgreSQL does not drop a database while another session is
// connected to it.
void TestRoles::cleanup()
{
    m_app.reset();
    m_db.reset();
}

// Checks that encr and decr find their key in the real sys_setting even when the calling session
// owns a table of that name. The value read through m_db at the start is the reference, which
// works because the same text encrypts to the same result.
void TestRoles::temporaryKeyTableChangesNothingInTheCipher()
{
    const QString real = m_db->scalar(QStringLiteral("select encr('rahasia ortu')"));
    QCOMPARE(m_app->value(QStringLiteral("select encr('rahasia ortu')")), real);
    // A table of the same name in the session's own schema (where an installation gave the
    // right to make one back): the functions keep the real key.
    m_db->exec(QStringLiteral("grant temporary on database %1 to %2").arg(m_db->name(), TestDatabase::appUser()));
    QCOMPARE(m_app->value(QStringLiteral("create temp table sys_setting (f_nama text, f_nilai text)")), QString());
    // Naming pg_temp sends the row to the session's own table; the real sys_setting stays as it
    // was.
    QCOMPARE(m_app->value(QStringLiteral("insert into pg_temp.sys_setting values ('encr_key', repeat('00', 24))")), QString());
    // Had the function looked the name up in the caller's temporary schema, this value would
    // differ from the one taken before the table existed.
    QCOMPARE(m_app->value(QStringLiteral("select encr('rahasia ortu')")), real);
    QCOMPARE(m_app->value(QStringLiteral("select decr('%1')").arg(real)), QStringLiteral("rahasia ortu"));
    // Nor can a function of that name in the public schema be made.
    QVERIFY(m_app->value(QStringLiteral("create function public.decode(text, text) returns bytea language sql as "
                                        "'select null::bytea'"))
                .startsWith(QLatin1String("ERROR: permission denied")));
}

// Rows are statements that have to fail for lack of a right. PostgreSQL checks rights before it
// runs a statement, so the values and arguments in them need not make sense.
void TestRoles::privateDataIsOutOfReach_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("cipher key") << "select f_nilai from sys_setting";
    QTest::newRow("failed logins") << "select count(*) from tbl_loginfailure";
    QTest::newRow("password hashes") << "select f_kunci from tbl_password limit 1";
    // "select *" needs the right to read each column, so one withheld column is enough for a
    // refusal, although some single columns of this table can be read.
    QTest::newRow("every column of the accounts") << "select * from tbl_password limit 1";
    QTest::newRow("writing a hash") << "update tbl_password set f_kunci = md5('x')";
    QTest::newRow("creating an account") << "insert into tbl_password (f_username, f_userid) values ('baru', 50)";
    QTest::newRow("removing an account") << "delete from tbl_password where f_username = 'supervisor'";
    // The right to update is given per column. screensKeepTheirAccountUpdates changes other
    // columns of this same account and succeeds.
    QTest::newRow("making oneself a supervisor") << "update tbl_password set f_userid = 1 where f_username = '199104032019031005'";
    QTest::newRow("renaming an account") << "update tbl_password set f_username = 'supervisor2' where f_userid = 1";
    QTest::newRow("recording failures for any name") << "select fn_catatgagallogin('supervisor', 'x')";
    QTest::newRow("the delay by itself") << "select fn_tundalogin(11)";
    // Locking rows with "for update" needs an update right besides the right to read, so a role
    // that could only read the table would be refused here too.
    QTest::newRow("holding a name's logins") << "select * from tbl_loginantrian for update";
    QTest::newRow("rewriting what a payment was decided to pay")
        << "select fn_pembayaranh2h_putusan_catat(1, 1, null, 0, '{}', '{}', '{}')";
    QTest::newRow("writing the lines a payment pays") << "insert into tbl_h2h_putusanrincian values (1, 1, 1, 0)";
    QTest::newRow("taking back a withdrawn bill's note") << "delete from tbl_h2h_ditarik";
}

void TestRoles::privateDataIsOutOfReach()
{
    QFETCH(QString, sql);
    // The test asks for "permission denied" at the start and not for just an error: a misspelt
    // table or column would fail as well, but with another message, and would prove nothing about
    // the grants.
    const QString answer = m_app->value(sql);
    QVERIFY2(answer.startsWith(QLatin1String("ERROR: permission denied")), qPrintable(answer));
    // What the program does read of the accounts it still may.
    QCOMPARE(m_app->value(QStringLiteral("select f_statusaktif from tbl_password where f_username = 'supervisor'")),
             QStringLiteral("1"));
}

// A temporary table comes first in a path that does not name pg_temp, and a pooled server
// session keeps it for the next client: none of our roles may make one, in the template as
// built and in the copy made of it.
void TestRoles::noRoleOfOursMakesTemporaryTables()
{
    // Lists the roles that hold the right, so a failure names them. has_database_privilege also
    // counts what a role inherits or gets through PUBLIC. The % after ruvolinta is not followed by
    // a digit, so arg() leaves it alone.
    const QString anyOfOurs = QStringLiteral(
        "select coalesce(string_agg(r.rolname, ',' order by r.rolname), '') from pg_roles r "
        "where (r.rolname like 'ruvolinta%' or r.rolname = '%1') "
        "and has_database_privilege(r.oid, (select oid from pg_database where datname = '%2'), 'TEMPORARY')");
    const QString templ = qEnvironmentVariable("RUV_TEMPLATE_DB");
    // Without this check a missing variable would let the test pass: no database has an empty
    // name, the privilege test would give NULL for each role and the list would come out empty.
    QVERIFY(!templ.isEmpty());
    QCOMPARE(m_db->scalar(anyOfOurs.arg(TestDatabase::appUser(), templ)), QString());
    QCOMPARE(m_db->scalar(anyOfOurs.arg(TestDatabase::appUser(), m_db->name())), QString());
    // The catalogue answer is confirmed by trying it, under the name of a table the program uses.
    const QString answer = m_app->value(QStringLiteral("create temp table tbl_transkrip (f_transkrip_id bigint)"));
    QVERIFY2(answer.startsWith(QLatin1String("ERROR: permission denied")), qPrintable(answer));
}

// Three rules for functions in the public schema. Those that run with their owner's rights belong
// to an owner who can neither log in nor act as superuser; they carry a fixed search path; and
// PUBLIC may not execute any function there. A function without a stored ACL has PostgreSQL's
// default, which includes PUBLIC, so acldefault fills it in and the function is counted.
void TestRoles::definerFunctionsRunAsNologinOwnerWithPinnedPath()
{
    QCOMPARE(m_db->scalar(QStringLiteral("select rolcanlogin::text || rolsuper::text from pg_roles where rolname = 'ruvolinta_owner'")),
             QStringLiteral("falsefalse"));
    // Counts the functions that break the rule. proconfig is NULL for a function without settings,
    // and the coalesce makes such a function count instead of dropping out. pg_temp stands last in
    // the path because PostgreSQL searches it first for tables when it is not named.
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                 "where n.nspname = 'public' and p.prosecdef and (p.proowner <> 'ruvolinta_owner'::regrole "
                 "or not coalesce(p.proconfig, '{}') @> array['search_path=pg_catalog, public, pg_temp'])")),
             QStringLiteral("0"));
    // Zero offenders would also be the result if no function ran with its owner's rights. This
    // makes sure that there is something to check; more than three is fine, since a name can have
    // several overloads.
    QVERIFY(m_db->scalar(QStringLiteral("select count(*) from pg_proc where prosecdef and proname in ('encr', 'decr', 'fn_login')")).toInt() >= 3);
    // Nobody else may run our functions.
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace, aclexplode(coalesce(p.proacl, "
                 "acldefault('f', p.proowner))) a where n.nspname = 'public' and a.grantee = 0 and a.privilege_type = 'EXECUTE'")),
             QStringLiteral("0"));
}

// The signature is both the row's name and the argument of the privilege check. Overloads have
// separate rights, so the types matter: dblink(text, text) is expected to run and dblink(text) is
// not.
void TestRoles::ownerRunsOnlyTheDblinkFunctionsInUse_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("runs");
    for (const char *used : {"dblink_connect(text, text)", "dblink_disconnect(text)", "dblink_get_connections()",
                             "dblink(text, text)"})
        QTest::newRow(used) << QString::fromLatin1(used) << true;
    // Connecting as any role without a password, and statements of any kind on the connection.
    for (const char *unused : {"dblink_connect_u(text, text)", "dblink_connect_u(text)", "dblink_exec(text, text)",
                               "dblink_exec(text)", "dblink_connect(text)", "dblink(text)", "dblink_send_query(text, text)"})
        QTest::newRow(unused) << QString::fromLatin1(unused) << false;
}

// Checks the named signature first and then the total. The total catches a function that the rows
// do not mention, and a misspelt signature makes the privilege query fail instead of answering
// "f".
void TestRoles::ownerRunsOnlyTheDblinkFunctionsInUse()
{
    QFETCH(QString, function);
    QFETCH(bool, runs);
    QCOMPARE(m_db->scalar(QStringLiteral("select has_function_privilege('ruvolinta_owner', 'ruv_loopback.%1', 'execute')")
                              .arg(function)),
             runs ? QStringLiteral("t") : QStringLiteral("f"));
    // Only four of them at all.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from pg_proc where pronamespace = 'ruv_loopback'::regnamespace "
                                         "and has_function_privilege('ruvolinta_owner', oid, 'execute')")),
             QStringLiteral("4"));
}

void TestRoles::laterTablesAndFunctionsGetTheGrants()
{
    // What a later subsystem adds after the grants were applied is usable at once.
    m_db->exec(QStringLiteral("create table tbl_baru (f_id serial primary key, f_nama text); "
                              "create function fn_baru() returns integer language sql as 'select 7'"));
    // Takes more than the right to insert: the serial column needs the sequence behind it, and
    // "returning" needs the right to read. The 1 is the first value of the new sequence.
    QCOMPARE(m_app->value(QStringLiteral("insert into tbl_baru (f_nama) values ('x') returning f_id")), QStringLiteral("1"));
    QCOMPARE(m_app->value(QStringLiteral("select fn_baru()")), QStringLiteral("7"));
}

// Every table and view against tests/security/table-rights.txt: a new one is not left to the
// blanket grant unseen, and no right of the program or the bank changes by accident.
void TestRoles::everyTableHasTheRightsItsListGives()
{
    // RUV_TEST_SOURCE_DIR has to be a string literal set by the build, since it is joined to the
    // file name at compile time.
    QFile file(QStringLiteral(RUV_TEST_SOURCE_DIR "/table-rights.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Blank lines and lines with # in the first column are skipped. simplified() reduces runs of
    // blanks to one, so the list can be laid out in columns and still match the lines built from
    // the catalogue.
    QStringList listed;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            listed << line.simplified();
    // The rights of one role on relation c: r, a, w or w(columns), d; '-' for none.
    const QString rights = QStringLiteral(
        "coalesce(nullif(concat("
        "case when has_table_privilege('%1', c.oid, 'SELECT') then 'r' end, "
        "case when has_table_privilege('%1', c.oid, 'INSERT') then 'a' end, "
        "case when has_table_privilege('%1', c.oid, 'UPDATE') then 'w' "
        "else (select 'w(' || string_agg(a.attname, ',' order by a.attnum) || ')' from pg_attribute a "
        "where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
        "and has_column_privilege('%1', c.oid, a.attnum, 'UPDATE')) end, "
        "case when has_table_privilege('%1', c.oid, 'DELETE') then 'd' end), ''), '-')");
    // One line per relation: its name, the rights of ruvolinta, then those of ruvolinta_h2h. With
    // full rights for the first and reading for the second it ends in "rawd r". The r stands for
    // reading the whole table; a right to read single columns does not show. Without any updatable
    // column the w part is NULL, which concat skips.
    const QStringList actual =
        m_db->scalar(QStringLiteral("select string_agg(c.relname || ' ' || %1 || ' ' || %2, E'\n' order by c.relname) "
                                    "from pg_class c where c.relnamespace = 'public'::regnamespace "
                                    "and c.relkind in ('r', 'v', 'p', 'm')")
                         .arg(rights.arg(QStringLiteral("ruvolinta")), rights.arg(QStringLiteral("ruvolinta_h2h"))))
            .split(QLatin1Char('\n'));
    // Compared in both directions and collected, so one run reports the full set. A table whose
    // rights changed appears twice, once as found in the database and once as listed.
    QStringList differ;
    for (const QString &a : actual)
        if (!listed.contains(a))
            differ << QStringLiteral("in the database, not in the list: ") + a;
    for (const QString &l : listed)
        if (!actual.contains(l))
            differ << QStringLiteral("in the list, not in the database: ") + l;
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

// A live account keeps its staff record from being deleted, a disabled one does not, and a
// student's account with the same number does not count. The deletions go through the application
// role, the checks afterwards through m_db.
void TestRoles::staffWithLiveAccountIsNotDeleted()
{
    const QString nip = QStringLiteral("199307192020122004");
    const QString refused = m_app->value(QStringLiteral("delete from tbl_pegawai where f_nip = '%1'").arg(nip));
    // The wording is checked and not just the failure, since a missing right would refuse the
    // deletion too.
    QVERIFY2(refused.contains(QLatin1String("masih mempunyai account login yang aktif")), qPrintable(refused));
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_pegawai where f_nip = '%1'").arg(nip)), QStringLiteral("1"));
    // Switched off, the account stays for the log and the record may go.
    m_app->value(QStringLiteral("update tbl_password set f_statusaktif = '0' where f_username = '%1'").arg(nip));
    // An empty answer means the deletion went through. It also shows that the update before it
    // took effect, whose own answer is not looked at.
    QCOMPARE(m_app->value(QStringLiteral("delete from tbl_pegawai where f_nip = '%1'").arg(nip)), QString());
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_password where f_username = '%1'").arg(nip)), QStringLiteral("1"));
    // A student's live account whose user id is another staff member's id is the student's: it
    // does not keep that staff member.
    const QString other = QStringLiteral("198908252016032002");
    // Makes sure the demo data really holds the case: a live student account whose f_userid equals
    // this staff member's f_pegawai_id. Without it the deletion below would succeed for the wrong
    // reason.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_pegawai g join tbl_password p on p.f_userid = g.f_pegawai_id "
                                         "join tbl_mahasiswa m on m.f_mahasiswa_id = p.f_userid and m.f_npm = p.f_username "
                                         "where g.f_nip = '%1' and p.f_statusaktif <> '0'").arg(other)),
             QStringLiteral("1"));
    QCOMPARE(m_app->value(QStringLiteral("delete from tbl_pegawai where f_nip = '%1'").arg(other)), QString());
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_pegawai where f_nip = '%1'").arg(other)), QStringLiteral("0"));
}

// The counterpart to the refused writes on tbl_password: these three columns have to stay writable
// for the application role. "returning" gives 0 only if a row was found and changed; with no match
// the answer would be empty.
void TestRoles::screensKeepTheirAccountUpdates()
{
    const QString nip = QStringLiteral("199104032019031005");
    QCOMPARE(m_app->value(QStringLiteral("update tbl_password set f_lastlogin = now(), f_statusaktif = '0', "
                                         "f_password = encr('x') where f_username = '%1' returning f_statusaktif").arg(nip)),
             QStringLiteral("0"));
}

void TestRoles::everyAccountNamesARealUser()
{
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_password where f_userid < 1")), QStringLiteral("0"));
    // Not even the set-up scripts can store one with user id 0 (or leave it out).
    for (const char *row : {"('nol', 0)", "('kosong', NULL)"}) {
        // 0 and NULL are tried separately because an SQL check constraint lets NULL pass, so a
        // rule against 0 alone would not stop a missing id.
        QVERIFY_THROWS_EXCEPTION(std::exception, m_db->exec(QStringLiteral("insert into tbl_password (f_username, f_userid) "
                                                                           "values %1").arg(QLatin1String(row))));
    }
}

// The account is an SQL expression with its own quotes, so a row can give a name or look one up.
// An empty answer stands for a password that was changed.
void TestRoles::staffResetRefusesSupervisorAndStudentAccounts_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("answer");
    QTest::newRow("supervisor") << "'supervisor'"
                                << "ACCOUNT SUPERVISOR TIDAK DAPAT DIUBAH DARI LAYAR INI, PASSWORD TIDAK DIUBAH";
    // The name is not known while the rows are built, because no database exists yet. The %1 in
    // the answer is filled in by the test body.
    QTest::newRow("student") << "(select min(f_username) from v_passwordmhs)"
                             << "ACCOUNT %1 ADALAH ACCOUNT MAHASISWA, PASSWORD TIDAK DIUBAH";
    QTest::newRow("no account") << "'tidakada'" << "Password tidak diubah: account tidakada tidak ada";
    QTest::newRow("staff") << "'199307192020122004'" << "";
}

void TestRoles::staffResetRefusesSupervisorAndStudentAccounts()
{
    QFETCH(QString, account);
    QFETCH(QString, answer);
    // Evaluates the expression once to get the plain name, which both the expected sentence and
    // the hash query need.
    const QString name = m_db->scalar(QStringLiteral("select ") + account);
    const QString hash = QStringLiteral("select coalesce(f_kunci, '') from tbl_password where f_username = '%1'").arg(name);
    const QString before = m_db->scalar(hash);
    // arg() is called only for answers that contain a placeholder, since Qt prints a warning when
    // there is none to replace.
    QCOMPARE(m_app->value(QStringLiteral("select fn_resetpasswordpegawai(%1, 'Baru-12345')").arg(account)),
             answer.contains(QLatin1String("%1")) ? answer.arg(name) : answer);
    // Works both ways: an empty answer requires a new hash, and a refusal requires the old one.
    // The hash is read through m_db because the application role may not see f_kunci.
    QCOMPARE(m_db->scalar(hash) != before, answer.isEmpty());
}

void TestRoles::periodAuditTakesTheApplicationUser()
{
    // %3 stands for the last two arguments together, user and computer, so one replacement can
    // fill both or leave both empty.
    const QString call = QStringLiteral("select fn_prosesperiodeaktif(1, '%1', '2026/2027', 1, 1, %2, %3)");
    const QString system = m_db->scalar(QStringLiteral("select f_kode from tbl_jenisperkuliahan order by f_kode limit 1"));
    const QString klass = m_db->scalar(QStringLiteral("select min(f_daftarkelas_id) from tbl_daftarkelas"));
    QCOMPARE(m_app->value(call.arg(system, klass, QStringLiteral("'199104032019031005', 'WS-BAAK-01'"))), QString());
    const QString audit = QStringLiteral("select f_username || '|' || f_komputer from tbl_periodeaktifjurusan "
                                         "where f_progdi_id = 1 and f_daftarkelas_id = %1").arg(klass);
    // The names given in the call have to be stored, not the role the session is connected as.
    QCOMPARE(m_db->scalar(audit), QStringLiteral("199104032019031005|WS-BAAK-01"));
    // Only a call without them falls back to the database role.
    QCOMPARE(m_app->value(call.arg(system, klass, QStringLiteral("'', ''"))), QString());
    // Only the part up to the bar is compared, because the computer name stored for such a call is
    // not fixed by this test.
    QVERIFY(m_db->scalar(audit).startsWith(TestDatabase::appUser() + QLatin1Char('|')));
}

// Can name TestRoles although the class sits in the unnamed namespace, because both are in one
// source file. The moc output is included after it for the same reason.
QTEST_MAIN(TestRoles)
#include "test_roles.moc"
