// Who wrote a row: the server functions stamp the user and workstation the program sends with
// each of its statements after the login, not the shared database role.

#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/connection.h"
#include "platform/query.h"
#include "scratchdb/testdb.h"
#include "tests/support/rawconnection.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class TestAudit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void writersStampTheActingUser_data();
    void writersStampTheActingUser();
    void actingUserFollowsTheLoginOnKeptAndNewConnections();
    void photoConnectionCarriesTheActingUser();
    void noWriterFallsBackToTheDatabaseRoleByItself();

private:
    QString scalar(const QString &sql) const { return m_db->scalar(sql); }
    QString settingSeen() const
    {
        return CallServerFunction(QStringLiteral("select current_setting('ruvolinta.pengguna', true) || '|' || "
                                                 "current_setting('ruvolinta.komputer', true)"));
    }
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    // RUV_TEST_BUSY_CLIENTS other clients of the program's road run short transactions back to
    // back meanwhile (tests/pooler/: every server of a transaction pool busy with others).
    std::atomic<bool> m_stopBusy{false};
    std::vector<std::thread> m_busy;
};

void TestAudit::init()
{
    ResetSessionState();
    m_db = std::make_unique<testsupport::TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(DM);
    // A name and a workstation with blanks and a backslash: they travel in the connect options.
    gUserName = QStringLiteral("siti r");
    gComputerName = QStringLiteral("WS BAAK\\07");
    const std::string conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                     .arg(DM->ZDBConn->host)
                                     .arg(DM->ZDBConn->port)
                                     .arg(m_db->name(), testsupport::TestDatabase::appUser(),
                                          testsupport::TestDatabase::appPassword())
                                     .toStdString();
    m_stopBusy = false;
    for (int i = 0; i < qEnvironmentVariableIntValue("RUV_TEST_BUSY_CLIENTS"); ++i)
        m_busy.emplace_back([this, conninfo] {
            PGconn *c = PQconnectdb(conninfo.c_str());
            while (!m_stopBusy && PQstatus(c) == CONNECTION_OK)
                PQclear(PQexec(c, "begin; select pg_sleep(0.02); commit"));
            PQfinish(c);
        });
}

void TestAudit::cleanup()
{
    m_stopBusy = true;
    for (std::thread &t : m_busy)
        t.join();
    m_busy.clear();
    plat::Connection::setKeepIdleSeconds(0);
    m_dm.reset();
    DM = nullptr;
    m_db.reset();
    ResetSessionState();
}

void TestAudit::writersStampTheActingUser_data()
{
    // Calls that carry no user of their own; each row: the call, the audit columns it wrote.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("audit");
    QTest::addColumn<QString>("expected");
    const QString both = QStringLiteral("siti r|WS BAAK\\07");
    QTest::newRow("applicant test score")
        << "select fn_prosesnilaiujiancamaru((select min(f_camaru_id) from tbl_camaru), "
           "(select min(f_materiujiancamaru_id) from tbl_materiujiancamaru), '75')"
        << "select f_username || '|' || f_komputer from tbl_nilaiujiancamaru order by f_tanggalupdate desc limit 1"
        << both;
    QTest::newRow("schedule lecturer")
        << "select fn_prosesjadwaldosen(j.f_jadwal_id, (select min(g.f_pegawai_id) from tbl_pegawai g where not exists "
           "(select 1 from tbl_jadwaldosen d where d.f_jadwal_id = j.f_jadwal_id and d.f_pegawai_id = g.f_pegawai_id))) "
           "from tbl_jadwal j where j.f_jadwalgabungan_id is null order by j.f_jadwal_id limit 1"
        << "select f_username || '|' || f_komputer from tbl_jadwaldosen order by f_tanggalupdate desc limit 1" << both;
    QTest::newRow("transcript deletion mark")
        << "select fn_proseshapustranskripmahasiswa(f_mahasiswa_id, f_matakuliah_id, 1) from tbl_transkrip "
           "order by f_mahasiswa_id, f_matakuliah_id limit 1"
        << "select f_username || '|' || f_komputer from tbl_transkriphapus order by f_tanggalupdate desc limit 1"
        << both;
    QTest::newRow("KRS opening window (user only)")
        << "select fn_prosespembukaankrs('1', (select min(f_kode) from tbl_jenisperkuliahan), '2031', '01/08/2031', "
           "'31/08/2031', '08:00', '16:00', (select min(f_daftarkelas_id) from tbl_daftarkelas))"
        << "select f_username from tbl_pembukaankrs where f_angkatan = 2031" << QStringLiteral("siti r");
}

void TestAudit::writersStampTheActingUser()
{
    QFETCH(QString, call);
    QFETCH(QString, audit);
    QFETCH(QString, expected);
    CallServerFunction(call);
    QCOMPARE(scalar(audit), expected);
}

void TestAudit::actingUserFollowsTheLoginOnKeptAndNewConnections()
{
    plat::Connection::setKeepIdleSeconds(60);
    QCOMPARE(settingSeen(), QStringLiteral("siti r|WS BAAK\\07"));
    {
        // Another user logs in while the connection is open: the next statement is his.
        TDM::Hold open;
        QCOMPARE(settingSeen(), QStringLiteral("siti r|WS BAAK\\07"));
        gUserName = QStringLiteral("budi");
        QCOMPARE(settingSeen(), QStringLiteral("budi|WS BAAK\\07"));
    }
    // A new connect, then a kept one, carry it as well.
    QCOMPARE(settingSeen(), QStringLiteral("budi|WS BAAK\\07"));
    QCOMPARE(settingSeen(), QStringLiteral("budi|WS BAAK\\07"));
    // The first user again: his kept connection, cleaned, is back to his own name.
    gUserName = QStringLiteral("siti r");
    QCOMPARE(settingSeen(), QStringLiteral("siti r|WS BAAK\\07"));
}

void TestAudit::photoConnectionCarriesTheActingUser()
{
    RecordPhoto photo(QStringLiteral("tbl_mahasiswa"), QStringLiteral("f_mahasiswa_id"));
    photo.Prepare();
    photo.ZQuery->setSql(QStringLiteral("select current_setting('ruvolinta.pengguna', true) || '|' || "
                                        "current_setting('ruvolinta.komputer', true)"));
    photo.ZQuery->open();
    QCOMPARE(photo.ZQuery->field(0).asString(), QStringLiteral("siti r|WS BAAK\\07"));
    photo.ZQuery->close();
}

void TestAudit::noWriterFallsBackToTheDatabaseRoleByItself()
{
    // Every function of ours that writes a user column names the writer through the two audit
    // helpers; only they may fall back to the database role or the client address.
    const QString writers = QStringLiteral(
        "from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
        "where n.nspname = 'public' and p.prolang <> 12 "
        "and not exists (select 1 from pg_depend d where d.classid = 'pg_proc'::regclass and d.objid = p.oid "
        "and d.deptype = 'e') and p.prosrc ~* 'f_user(name|input|lunas|hapus|pengembalian)'");
    QVERIFY(scalar(QStringLiteral("select count(*) ") + writers).toInt() > 40);
    // The ledger line trigger asks which role writes a bank-paid line (only our definer functions
    // may change it), never who the writer is: it stamps through the helpers like the rest.
    QCOMPARE(scalar(QStringLiteral("select coalesce(string_agg(p.proname, ' ' order by p.proname), '') ") + writers +
                    QStringLiteral(" and p.proname not in ('fn_penggunaaktif', 'fn_komputeraktif', 'fn_catatgagallogin', "
                                   "'fn_keuangan_simpan_trigger') "
                                   "and p.prosrc ~* '(session_user|current_user|inet_client_addr)'")),
             QString());
    // And every call of the helpers resolves: the fallback itself is the database role.
    QCOMPARE(scalar(QStringLiteral("select fn_penggunaaktif(null) = session_user::text")), QStringLiteral("t"));
    QCOMPARE(scalar(QStringLiteral("select fn_penggunaaktif(' budi ')")), QStringLiteral("budi"));

    // A script on the server's own socket names no workstation and has no address: its rows say
    // "local".
    const QString socketDir =
        scalar(QStringLiteral("select split_part(current_setting('unix_socket_directories'), ',', 1)"));
    std::unique_ptr<testsupport::RawConnection> local;
    try {
        local = std::make_unique<testsupport::RawConnection>(m_db->name(), testsupport::TestDatabase::user(), QString(),
                                                             socketDir, testsupport::TestDatabase::port());
    } catch (const std::exception &e) {
        const QString why = QStringLiteral("the server's socket in %1 is out of reach: %2")
                                .arg(socketDir, QString::fromUtf8(e.what()));
        QSKIP(qPrintable(why));
    }
    local->run(QStringLiteral("select fn_prosesnilaiujiancamaru((select min(f_camaru_id) from tbl_camaru), "
                              "(select min(f_materiujiancamaru_id) from tbl_materiujiancamaru), '61')"));
    QCOMPARE(scalar(QStringLiteral("select f_nilai || '|' || f_komputer from tbl_nilaiujiancamaru where f_camaru_id = "
                                   "(select min(f_camaru_id) from tbl_camaru) and f_materiujiancamaru_id = "
                                   "(select min(f_materiujiancamaru_id) from tbl_materiujiancamaru)")),
             QStringLiteral("61.00|local"));
}

QTEST_MAIN(TestAudit)
#include "test_audit.moc"
