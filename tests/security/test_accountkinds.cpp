// Accounts keep their kind and the supervisors stay out of the program's reach: a student's or
// parent's account never becomes a staff login, the supervisor accounts are not switched off
// by a plain update, and the recorded version changes only with the supervisor's password;
// a staff account's active flag is still set by the account dialog's own update.

#include "tests/refdata/refdatafixture.h"
#include "tests/support/serveranswer.h"

#include <QtTest>

#include <memory>

// Runs server statements on accounts and on the version table, and compares each answer and the
// stored rows with what is expected. The account tests build an account, send it a save, reset or
// flag update, and read it back through account(). The supervisor and version tests take a text
// snapshot first and compare it after the refused writes. An accepted statement answers with an
// empty string, a refused one with its message. QtTest runs init and cleanup around every test, so
// no test relies on rows left by another.
class TestAccountKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void studentAccountIsNotMadeStaff();
    void parentAccountIsNotMadeStaff();
    void supervisorIsNotSwitchedOffByAPlainUpdate();
    void versionChangesOnlyWithSupervisorPassword();
    void staffActiveFlagIsStillSetByTheDialog();

private:
    QString q(const QString &sql) { return fx.scalar(sql); }
    // Folds an account into user id, active flag and group ids in ascending order: id 57, active,
    // groups 1 and 3 reads "57|1|1,3". The inner coalesce keeps an account without groups readable
    // as "57|1|", because one null operand would turn the whole concatenation into null.
    QString account(const QString &name)
    {
        return q(QStringLiteral("select p.f_userid || '|' || p.f_statusaktif || '|' || coalesce((select string_agg("
                                "f_otoritas_id::text, ',' order by f_otoritas_id) from tbl_otoritasuser u where "
                                "u.f_password_id = p.f_password_id), '') from tbl_password p where f_username = '%1'")
                     .arg(name));
    }

    RefdataFixture fx;
    QString m_staff;  // a staff member's id
};

namespace {
// The account dialogs' own statements.
const QString kAccountSave =
    QStringLiteral("select fn_inputaccountpassword(:username, :nama,  :userid, cint2(:otoritas_id), cint2(:statusaktif))");
// Sent for a supervisor and for a staff account below, so the differing answers depend on the
// account and not on the statement.
const QString kActiveFlag = QStringLiteral("update tbl_password set f_statusaktif = :aktif where f_username = :username");
} // namespace

void TestAccountKinds::init()
{
    fx.setUp();
    // Looked up again for every test, after setUp, since the fixture has to be ready before it can
    // be queried.
    m_staff = q(QStringLiteral("select min(f_pegawai_id) from tbl_pegawai"));
}

void TestAccountKinds::cleanup()
{
    fx.tearDown();
}

void TestAccountKinds::studentAccountIsNotMadeStaff()
{
    // The aggregate select yields exactly one row, and returning hands back the new student's id,
    // which the expected account texts below are built from.
    const QString student = q(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) select '2690010001', "
        "'MAHASISWA AKUN', min(f_progdi_id), (select min(f_daftarkelas_id) from tbl_daftarkelas), 2026 from tbl_progdi "
        "returning f_mahasiswa_id"));
    QVERIFY(!testsupport::serverAnswer(QStringLiteral("select fn_buataccountmahasiswa(%1, 'ws-uji')").arg(student)).startsWith(QLatin1String("ERROR")));
    const QString before = account(QStringLiteral("2690010001"));
    // The created account carries the student's own id, is active and belongs to group 3 alone.
    QCOMPARE(before, student + QStringLiteral("|1|3"));
    // The chain stops at its first step: no staff user id, no staff group.
    const QString refused = QStringLiteral("ACCOUNT 2690010001 ADALAH ACCOUNT MAHASISWA ATAU ORANG TUA, ACCOUNT TIDAK DIUBAH");
    QCOMPARE(testsupport::serverAnswer(kAccountSave, {{QStringLiteral("username"), QStringLiteral("2690010001")},
                                   {QStringLiteral("nama"), QStringLiteral("x")},
                                   {QStringLiteral("userid"), m_staff},
                                   {QStringLiteral("otoritas_id"), QStringLiteral("1")},
                                   {QStringLiteral("statusaktif"), QStringLiteral("1")}}),
             refused);
    // Group 3 is the one the account already has, so the foreign staff id alone must be enough for
    // a refusal.
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_inputaccountpassword('2690010001', 'x', %1, 3, 1)").arg(m_staff)), refused);
    // The reverse case: the account's own id, but group 1. Either difference is refused by itself.
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_inputaccountpassword('2690010001', 'x', %1, 1, 1)").arg(student)), refused);
    // The message alone would not show that nothing was written, so the stored row is compared
    // too.
    QCOMPARE(account(QStringLiteral("2690010001")), before);
    // Nor does the staff reset give it a staff password.
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_resetpasswordpegawai('2690010001', 'Tebakan-123')")),
             QStringLiteral("ACCOUNT 2690010001 ADALAH ACCOUNT MAHASISWA, PASSWORD TIDAK DIUBAH"));
    // The coalesce turns a null login result into "tidak", so a refused login has a definite text
    // to compare.
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select coalesce(fn_login('2690010001', 'Tebakan-123', 'ws-uji')::text, 'tidak')")),
             QStringLiteral("tidak"));
    // The student accounts dialog's own save still works: his id, the students' group.
    QCOMPARE(testsupport::serverAnswer(kAccountSave, {{QStringLiteral("username"), QStringLiteral("2690010001")},
                                   {QStringLiteral("nama"), QStringLiteral("MAHASISWA AKUN")},
                                   {QStringLiteral("userid"), student},
                                   {QStringLiteral("otoritas_id"), QStringLiteral("3")},
                                   {QStringLiteral("statusaktif"), QStringLiteral("0")}}),
             QString());
    // Only the flag has moved, from 1 to 0; id and group are as they were.
    QCOMPARE(account(QStringLiteral("2690010001")), student + QStringLiteral("|0|3"));
}

void TestAccountKinds::parentAccountIsNotMadeStaff()
{
    // The account is stored with the staff member's id, the same id the save passes below. The ids
    // therefore agree, and only group 4 tells this account from a staff one.
    const QString pid = q(QStringLiteral("insert into tbl_password (f_username, f_nama, f_userid, f_statusaktif) values "
                                         "('ortu-uji', 'ORANG TUA', %1, '1') returning f_password_id").arg(m_staff));
    fx.db->exec(QStringLiteral("insert into tbl_otoritasuser (f_password_id, f_otoritas_id) values (%1, 4)").arg(pid));
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_inputaccountpassword('ortu-uji', 'x', %1, 1, 1)").arg(m_staff)),
             QStringLiteral("ACCOUNT ortu-uji ADALAH ACCOUNT MAHASISWA ATAU ORANG TUA, ACCOUNT TIDAK DIUBAH"));
    QCOMPARE(account(QStringLiteral("ortu-uji")), m_staff + QStringLiteral("|1|4"));
}

void TestAccountKinds::supervisorIsNotSwitchedOffByAPlainUpdate()
{
    // Supervisors are the accounts with a user id below 10. Sorting by name keeps the two
    // snapshots comparable.
    const QString supervisors = QStringLiteral("select string_agg(f_username || '=' || f_statusaktif, ',' order by f_username) "
                                               "from tbl_password where f_userid < 10");
    const QString before = q(supervisors);
    // Without any supervisor the aggregate is null, and the comparison at the end would hold
    // without proving anything.
    QVERIFY(!before.isEmpty());
    const QString name = q(QStringLiteral("select min(f_username) from tbl_password where f_userid < 10"));
    QCOMPARE(testsupport::serverAnswer(kActiveFlag, {{QStringLiteral("aktif"), QStringLiteral("0")}, {QStringLiteral("username"), name}}),
             QStringLiteral("ERROR: STATUS AKTIF ACCOUNT SUPERVISOR TIDAK DAPAT DIUBAH DARI APLIKASI"));
    // The same change without a username, reaching all supervisors at once, must meet the same
    // refusal.
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("update tbl_password set f_statusaktif = '0' where f_userid < 10")),
             QStringLiteral("ERROR: STATUS AKTIF ACCOUNT SUPERVISOR TIDAK DAPAT DIUBAH DARI APLIKASI"));
    QCOMPARE(q(supervisors), before);
}

void TestAccountKinds::versionChangesOnlyWithSupervisorPassword()
{
    const QString version = QStringLiteral("select string_agg(f_application || '=' || coalesce(f_version, '') || '/' || "
                                           "coalesce(f_release, ''), ',' order by f_application) from tbl_version");
    const QString before = q(version);
    const QString refused = QStringLiteral("ERROR: VERSI APLIKASI HANYA DAPAT DIUBAH DENGAN PASSWORD SUPERVISOR");
    // Update of either column, delete and insert are tried in turn, so each way of writing the
    // table directly is covered.
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("update tbl_version set f_release = '9.9.9.9' where f_application = 'staff'")), refused);
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("update tbl_version set f_version = '0'")), refused);
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("delete from tbl_version")), refused);
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("insert into tbl_version (f_application, f_version) values ('lain', '1')")), refused);
    // Has to come before the accepted call below, which does change the table.
    QCOMPARE(q(version), before);
    // The login's hidden button still records the release with the supervisor's password.
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_updaterelease('salah', '9.9.9.9', 'ws-uji')")),
             QStringLiteral("Password supervisor salah, versi tidak diubah"));
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_updaterelease('supervisor-test', '9.9.9.9', 'ws-uji')")), QString());
    QCOMPARE(q(QStringLiteral("select f_release from tbl_version where f_application = 'staff'")), QStringLiteral("9.9.9.9"));
}

void TestAccountKinds::staffActiveFlagIsStillSetByTheDialog()
{
    // Inserted without a group; the save that follows adds group 2 and clears the flag.
    fx.db->exec(QStringLiteral("insert into tbl_password (f_username, f_nama, f_userid, f_statusaktif) values "
                              "('staf-uji', 'STAF', %1, '1')").arg(m_staff));
    QCOMPARE(testsupport::serverAnswer(kAccountSave, {{QStringLiteral("username"), QStringLiteral("staf-uji")},
                                   {QStringLiteral("nama"), QStringLiteral("STAF")},
                                   {QStringLiteral("userid"), m_staff},
                                   {QStringLiteral("otoritas_id"), QStringLiteral("2")},
                                   {QStringLiteral("statusaktif"), QStringLiteral("0")}}),
             QString());
    // The save left the flag at 0, so the first pass writes the value already there, and the next
    // two switch it on and off again. Id and group must survive each pass.
    for (const QString &flag : {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}) {
        QCOMPARE(testsupport::serverAnswer(kActiveFlag, {{QStringLiteral("aktif"), flag}, {QStringLiteral("username"), QStringLiteral("staf-uji")}}),
                 QString());
        QCOMPARE(account(QStringLiteral("staf-uji")), m_staff + QStringLiteral("|") + flag + QStringLiteral("|2"));
    }
}

// The Q_OBJECT class is declared in this .cpp, so its moc output must be included here for the
// meta-object code to be built.
QTEST_MAIN(TestAccountKinds)
#include "test_accountkinds.moc"
