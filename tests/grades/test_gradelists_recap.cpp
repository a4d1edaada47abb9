// The grade filling recap: per lecturer and host class of a class list, the participants and
// the marks in for the chosen exam, printed in the window's preview.

#include "core/fillers.h"
#include "core/session.h"
#include "grades/registerforms.h"
#include "grades/unitEntriNilaiRekap.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "tests/grades/gradesfixture.h"

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace test_gradelists_recap_ns {
using namespace gradetest;

// Checks the recap of how many marks each lecturer's classes have in. init builds a class list of
// its own with known lecturers and scores, recap opens the window on that list and browses for one
// exam kind, and the tests read either the returned rows or the dataset and report of the window
// kept in m_window. That pointer is set by recap, so it must be called before m_window is used.
class TestGradeListsRecap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterGradesForms(); }
    void init();
    void cleanup() { fx.tearDown(); }

    void counts_data();
    void counts();
    void matchesReference();
    void lecturersByNameTheirClassesByCourse();

private:
    // Runs the recap of the fixture's class list; the rows as "lecturer|class|participants|marks".
    QStringList recap(int examKind);
    RefdataFixture fx;
    QTemporaryDir m_cds;
    // Id of the class list made in init, as text; recap selects it by this key.
    QString m_list;
    // The window of the latest recap call, null until then.
    TfrmEntriNilaiRekap *m_window = nullptr;
};

void TestGradeListsRecap::init()
{
    // The order matters here: findClasses needs the database from setUp, and the inserts below
    // need the class ids.
    fx.setUp();
    findClasses(fx);
    gCdsDir = m_cds.path() + '/';
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    // A class list of its own: the fixture class with two lecturers, a class with one, and a
    // joint member that is never listed.
    m_list = fx.scalar(QStringLiteral("insert into tbl_daftarkelas (f_namakelas, f_jenisperkuliahan) values "
                                      "('Kelas Rekap', 'A') returning f_daftarkelas_id"));
    // Moves three classes into the new list; the rest of the database stays out of the recap
    // because it belongs to other lists.
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_daftarkelas_id = %1 where f_jadwal_id in (%2, %3, %4)")
                    .arg(m_list, kJadwal, kJadwal4314, kJadwal4313));
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2").arg(kJointHost, kJadwal4313));
    // Removes the lecturers' attendance and then their assignments, so that the lecturers inserted
    // next are the only ones these classes have.
    fx.db->exec(QStringLiteral("delete from tbl_absendosen where f_jadwal_id in (%1, %2, %3)").arg(kJadwal, kJadwal4314, kJadwal4313));
    fx.db->exec(QStringLiteral("delete from tbl_jadwaldosen where f_jadwal_id in (%1, %2, %3)").arg(kJadwal, kJadwal4314, kJadwal4313));
    // Four assignments: two lecturers on the fixture class, one on the second class and one on the
    // joint member. The fourth must not turn up in the recap.
    fx.db->exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) values (%1, %4, 1), "
                               "(%1, %5, 2), (%2, %6, 1), (%3, %7, 1)")
                    .arg(kJadwal, kJadwal4314, kJadwal4313, staffOf(fx, kBambang), staffOf(fx, kSri), staffOf(fx, kAgus),
                         staffOf(fx, kRizky)));
    // Every final mark of the fixture class in; the written test of three, one of them 0.
    setKbkWeights(fx, kJadwal, {50, 50, 0, 0, 0, 0});
    const QStringList krs = fx.scalar(QStringLiteral("select string_agg(f_krs_id::text, ',' order by f_npm) from "
                                                     "v_krsmhs where f_jadwal_id = ") + kJadwal).split(',');
    // Weights are 50 and 50, so 60 and 80 make 70, while 0 and 80 make 40. Three students get a
    // 60, the fourth a 0 and the rest no written score, and the UAS row still expects a final mark
    // for each of the seven.
    for (int i = 0; i < krs.size(); ++i)
        fx.db->exec(QStringLiteral("select fn_prosesinputnilai_kbk(%1, %2, 80, null, null, null, null, 'x', 'y')")
                        .arg(krs[i], i < 3 ? QStringLiteral("60") : i == 3 ? QStringLiteral("0") : QStringLiteral("null")));
}

QStringList TestGradeListsRecap::recap(int examKind)
{
    // Kept in the member so that tests can go on to read the dataset and the report after the rows
    // are returned.
    m_window = fx.open<TfrmEntriNilaiRekap>();
    SelectColumnComboByKey(m_window->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(m_window->cmbDaftarKelas, m_list);
    m_window->cmbDaftarKelasClick();
    SelectComboByText(m_window->cmbThakad, kThakad);
    SelectColumnComboByKey(m_window->cmbSemester, QStringLiteral("1"));
    m_window->cmbPerkuliahan->setCurrentIndex(0);
    // Kinds count from 1 and combo entries from 0: 1 is UTS, 2 is UAS.
    m_window->cmbJenisUjian->setCurrentIndex(examKind - 1);
    // The browse runs inside the guard, and the tests compare the dialogs' errors with an empty
    // list afterwards, so a failed browse is told apart from an empty recap.
    plat::runGuarded([&] { m_window->btnBrowseClick(); });
    QStringList rows;
    const plat::ClientDataset *d = m_window->RsReport;
    // Fields are looked up by name, so the order of the columns does not matter. A row reads like
    // "name|E|7|3": seven participants, three marks in.
    for (int r = 0; r < d->rowCount(); ++r)
        rows << QStringList{d->text(r, d->fieldIndex(QStringLiteral("f_nama"))),
                            d->text(r, d->fieldIndex(QStringLiteral("f_kelas"))),
                            d->text(r, d->fieldIndex(QStringLiteral("fn_pesertajadwal"))),
                            d->text(r, d->fieldIndex(QStringLiteral("fn_jumlahisinilai")))}
                    .join('|');
    return rows;
}

void TestGradeListsRecap::counts_data()
{
    QTest::addColumn<int>("examKind");
    QTest::addColumn<QString>("fixtureClass");  // both lecturers' rows of the fixture class
    // Seven participants and seven final marks, as the lowest of them, 40, is still above 0.
    QTest::newRow("UAS: every mark in") << 2 << "7|7";
    // Counts the written test: the three scores of 60. The 0 and the blank ones are left out.
    QTest::newRow("UTS: fewer, a 0 does not count") << 1 << "7|3";
}

void TestGradeListsRecap::counts()
{
    QFETCH(int, examKind);
    QFETCH(QString, fixtureClass);
    const QStringList rows = recap(examKind);
    QCOMPARE(fx.dialogs->errors(), QStringList());
    const QString name = QStringLiteral("select f_nama from tbl_pegawai where f_nip = '%1'");
    const QString a = fx.scalar(name.arg(kBambang));
    const QString b = fx.scalar(name.arg(kSri));
    const QString c = fx.scalar(name.arg(kAgus));
    // Both lecturers of the class carry its full counts; they are not divided between them. On
    // failure the rows that did come are printed.
    QVERIFY2(rows.contains(a + QStringLiteral("|E|") + fixtureClass), qPrintable(rows.join('\n')));
    QVERIFY(rows.contains(b + QStringLiteral("|E|") + fixtureClass));
    // Two rows for the fixture class and one for the second class; the joint member would have
    // made it four.
    QCOMPARE(rows.size(), 3);  // the joint member's lecturer is not listed
    QVERIFY(rows.filter(c).size() == 1);
    QCOMPARE(gCdsFile, QStringLiteral("rptDaftarIsiNilai.cds"));
}

void TestGradeListsRecap::matchesReference()
{
    // The returned rows are not needed here; the call prepares m_window and its report.
    recap(2);
    QCOMPARE(fx.dialogs->errors(), QStringList());
    // The print date and time change with each run, so they are masked together with their label
    // before the comparison.
    compareWithReference(m_window->frReport1,
                         QRegularExpression(QStringLiteral("Tgl Cetak \\d\\d \\S+ \\d{4} \\d\\d:\\d\\d")),
                         QStringLiteral("Tgl Cetak <DATE>"), QStringLiteral("rptDaftarIsiNilai.txt"));
}

void TestGradeListsRecap::lecturersByNameTheirClassesByCourse()
{
    // One lecturer with two classes of different courses.
    fx.db->exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) values (%1, %2, 2)")
                    .arg(kJadwal4314, staffOf(fx, kBambang)));
    // The assignment above must be in the database before this call, since the rows are read by
    // the browse.
    recap(2);
    QCOMPARE(fx.dialogs->errors(), QStringList());
    const plat::ClientDataset *d = m_window->RsReport;
    QList<QStringList> rows;
    for (int r = 0; r < d->rowCount(); ++r)
        rows << QStringList{d->text(r, d->fieldIndex(QStringLiteral("f_nama"))),
                            d->text(r, d->fieldIndex(QStringLiteral("f_namamk"))),
                            d->text(r, d->fieldIndex(QStringLiteral("f_kelas")))};
    // Two lecturers on each of the two classes.
    QCOMPARE(rows.size(), 4);
    const QString bambang = fx.scalar(QStringLiteral("select f_nama from tbl_pegawai where f_nip = '%1'").arg(kBambang));
    // The lecturer added to the second class now has a row for each class.
    QCOMPARE(std::count_if(rows.cbegin(), rows.cend(), [&](const QStringList &r) { return r.at(0) == bambang; }), 2);
    // The database sorts by code point here, as QString compares.
    QList<QStringList> sorted = rows;
    // Lists compare element by element: lecturer first, then course, then class. An already sorted
    // copy equal to the rows proves their order.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(rows, sorted);
}

QTEST_MAIN(TestGradeListsRecap)

} // namespace test_gradelists_recap_ns

#include "test_gradelists_recap.moc"
