// The server helpers of the admission reports on the demo database: the sex and pass texts,
// the short programme name, the applicant's address line leaving out empty parts, the
// committee head's signature and the score summary per applicant.

#include "tests/refdata/refdatafixture.h"

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so no row
// relies on data another row wrote. The three tests call the server's SQL functions and a view
// through f.scalar() and compare the text that comes back.
class TestAdmissionReportsServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void texts_data();
    void texts();
    void addressLeavesOutEmptyParts_data();
    void addressLeavesOutEmptyParts();
    void scoreSummaryPerApplicant();

private:
    RefdataFixture f;
};

void TestAdmissionReportsServer::texts_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Pria") << "fn_jk(1)" << "Pria";
    QTest::newRow("Wanita") << "fn_jk(2)" << "Wanita";
    // A code other than 1 and 2 reads as empty text. QCOMPARE treats a null and an empty QString
    // as equal, so this row does not tell them apart.
    QTest::newRow("no sex") << "fn_jk(0)" << "";
    QTest::newRow("passed") << "fn_statuslulus(1)" << "LULUS";
    QTest::newRow("not passed") << "fn_statuslulus(0)" << "TIDAK LULUS";
    QTest::newRow("no flag") << "fn_statuslulus(null)" << "TIDAK LULUS";
    // The programme is looked up by its code, so the row does not depend on the id it has in the
    // demo data.
    QTest::newRow("short programme") << "fn_namaprogdi_jenjang_singkat((select f_progdi_id from tbl_progdi where "
                                        "f_kodeprogdi = 'TI'))"
                                     << "S1 TI";
    QTest::newRow("unknown programme") << "fn_namaprogdi_jenjang_singkat(-1)" << "";
    QTest::newRow("class list") << "fn_daftarkelas_pendek(1)" << "Reguler Pagi";
    QTest::newRow("unknown class list") << "fn_daftarkelas_pendek(-1)" << "";
    // The comparison happens inside the SQL, so the expected value is the server's text for true
    // and no group id is written here.
    QTest::newRow("faculty group") << "fn_idkelompokbyidfakultas(1) = (select f_kelompok_id from tbl_fakultas where "
                                      "f_fakultas_id = 1)"
                                   << "t";
    // This name depends on the signatory row that texts() writes under id 6 before it evaluates
    // the expression.
    QTest::newRow("committee head") << "fn_pejabat('camaru')" << "Lestari Wulandari, S.Pd.";
    QTest::newRow("rector kept") << "fn_pejabat('rektor') <> ''" << "t";
}

void TestAdmissionReportsServer::texts()
{
    QFETCH(QString, expr);
    QFETCH(QString, expected);
    // The head of the admission committee signs under code 6, whoever held it before.
    f.db->exec("insert into tbl_penandatangan (f_penandatangan_id, f_otoritas, f_dosen_id) select 6, 'KETUA PANITIA "
               "PMB', f_pegawai_id from tbl_pegawai where f_nip = '199609092022032001' on conflict (f_penandatangan_id) do update "
               "set f_otoritas = excluded.f_otoritas, f_dosen_id = excluded.f_dosen_id");
    QCOMPARE(f.scalar("select " + expr), expected);
}

void TestAdmissionReportsServer::addressLeavesOutEmptyParts_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every part") << "f_alamat = 'Jl. Kenanga', f_norumah = '5', f_kodert = '01', f_koderw = '02', "
                                   "f_kodepos = '40111'"
                                << "Jl. Kenanga No. 5 RT 01 RW 02 40111 KOTA UJI";
    // '0' and '' both count as missing, and the label goes with the value: no "No.", "RT" or "RW"
    // is left standing alone.
    QTest::newRow("zeros and blanks left out") << "f_alamat = 'Jl. Kenanga', f_norumah = '0', f_kodert = '', "
                                                  "f_koderw = '0', f_kodepos = ''"
                                               << "Jl. Kenanga KOTA UJI";
    // The fragment also sets the city to 0, which replaces the one the test assigned first. RT '3'
    // is printed as stored, without padding.
    QTest::newRow("no city") << "f_alamat = 'Jl. Kenanga', f_norumah = '', f_kodert = '3', f_koderw = '', "
                                "f_kodepos = '0', f_kotacamaru = 0"
                             << "Jl. Kenanga RT 3";
}

void TestAdmissionReportsServer::addressLeavesOutEmptyParts()
{
    QFETCH(QString, set);
    QFETCH(QString, expected);
    const QString camaru = f.scalar("select min(f_camaru_id) from tbl_camaru");
    // The new city borrows its province from an existing row and returns its id, so the expected
    // text can end in a known name.
    const QString kota = f.scalar("insert into tbl_kabupaten (f_kodekabupaten, f_namakabupaten, f_propinsi_id) select 'ZZ', "
                                  "'KOTA UJI', f_propinsi_id from tbl_kabupaten limit 1 returning f_kabupaten_id");
    // The city is assigned before the row's own fragment; the other way round, the "no city" case
    // would get its city back.
    f.db->exec("update tbl_camaru set f_kotacamaru = " + kota + " where f_camaru_id = " + camaru);
    f.db->exec("update tbl_camaru set " + set + " where f_camaru_id = " + camaru);
    QCOMPARE(f.scalar("select fn_alamat_camaru(cint4_bigint(" + camaru + "))"), expected);
    QCOMPARE(f.scalar("select fn_alamat_camaru(-1)"), QString());
}

void TestAdmissionReportsServer::scoreSummaryPerApplicant()
{
    const QString camaru = f.scalar("select min(f_camaru_id) from tbl_camaru");
    f.db->exec("delete from tbl_nilaiujiancamaru where f_camaru_id = " + camaru);
    // Without scores: no row.
    QCOMPARE(f.scalar("select count(*) from v_rekapnilaicamaru where f_camaru_id = " + camaru), QStringLiteral("0"));
    const QString a = f.scalar("insert into tbl_materiujiancamaru (f_namamateriujian) values ('UJI A') returning "
                               "f_materiujiancamaru_id");
    const QString b = f.scalar("insert into tbl_materiujiancamaru (f_namamateriujian) values ('UJI B') returning "
                               "f_materiujiancamaru_id");
    // %3 puts subject B in first and %2 puts A second, so "UJI A, UJI B" in the breakdown does not
    // follow the order of insertion.
    f.db->exec(QStringLiteral("insert into tbl_nilaiujiancamaru (f_camaru_id, f_materiujiancamaru_id, f_nilai) values "
                              "(%1, %3, 70.5), (%1, %2, 80)")
                   .arg(camaru, a, b));
    // 80 + 70.5 = 150.50, and divided by 2 that is 75.25. Joining with || gives null as soon as
    // one column is null, so a missing value fails the comparison too.
    QCOMPARE(f.scalar("select f_jumlahmateri || '|' || f_totalnilai || '|' || f_ratanilai || '|' || f_rincian from "
                      "v_rekapnilaicamaru where f_camaru_id = " + camaru),
             QStringLiteral("2|150.50|75.25|UJI A: 80.00, UJI B: 70.50"));
    // A mean of 73.5066...: rounded, not cut off.
    const QString c = f.scalar("insert into tbl_materiujiancamaru (f_namamateriujian) values ('UJI C') returning "
                               "f_materiujiancamaru_id");
    f.db->exec(QStringLiteral("insert into tbl_nilaiujiancamaru (f_camaru_id, f_materiujiancamaru_id, f_nilai) values "
                              "(%1, %2, 70.02)").arg(camaru, c));
    // 150.50 + 70.02 = 220.52 over three subjects; cutting off would give 73.50.
    QCOMPARE(f.scalar("select f_jumlahmateri || '|' || f_totalnilai || '|' || f_ratanilai from v_rekapnilaicamaru "
                      "where f_camaru_id = " + camaru),
             QStringLiteral("3|220.52|73.51"));
}

QTEST_MAIN(TestAdmissionReportsServer)
#include "test_admissionreports_server.moc"
