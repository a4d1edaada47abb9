// The lecturer-evaluation screens against the real database: the score-range recap (bands,
// programmes left out, a joint score counted for each member programme) and the answering
// period dialog; both result screens start on the answering period.

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "surveys/registerforms.h"
#include "surveys/unitEDOMBrowse.h"
#include "surveys/unitPeriodeAktifEDOM.h"
#include "surveys/unitRekapNilaiEDOM.h"
#include "tests/surveys/edomfixture.h"


// Most recap cases are built in a fixed order: classInRecapPeriod copies a demo class into a
// period that is otherwise empty, scores puts lecturer scores on the copy, recap opens the screen
// on that period and counts reads one programme's row. The rows must be in place before recap is
// called, because it browses at once.
class TestEdomForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterSurveysForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void bands_data();
    void bands();
    void jointScoreCountsForEachMemberProgramme();
    void periodDialog();
    void resultScreensStartOnTheAnsweringPeriod_data();
    void resultScreensStartOnTheAnsweringPeriod();
    void recapPrintAgainstReference();

private:
    // A copy of a demo class in the period (active year, Genap, Susulan), which no demo score uses.
    QString classInRecapPeriod(const QString &of, const QString &host = QStringLiteral("null"))
    {
        // Semester 2 and lecture kind 3 are the values that recap selects. host goes into the
        // statement as it stands: null makes a class of its own, an id makes the copy a member of
        // that joint class. The new class's id is returned for scores to use.
        return f.scalar("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
                        "f_perkuliahan, f_kelas, f_jadwalgabungan_id) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, "
                        "f_thakad, 2, 3, 'E', " + host + " from tbl_jadwal where f_jadwal_id = " + of + " returning f_jadwal_id");
    }
    // One lecturer score per value ("NULL" for none) on the class.
    void scores(const QString &jadwal, const QStringList &values)
    {
        // The offset gives each value a different lecturer: value 0 goes to the first by id with
        // order number 1, value 1 to the second with order number 2. If there were fewer lecturers
        // than values, the surplus inserts would add no row.
        for (int i = 0; i < values.size(); ++i)
            f.db->exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_skor) "
                                      "select %1, f_pegawai_id, %2 + 1, %3 from tbl_pegawai order by f_pegawai_id offset %2 "
                                      "limit 1").arg(jadwal).arg(i).arg(values[i]));
    }
    TfrmRekapNilaiEDOM *recap()
    {
        auto *w = f.open<TfrmRekapNilaiEDOM>();
        // The year is that of the active teaching period, which is kept in a different table from
        // the answering period.
        SelectComboByText(w->cmbThakad, f.scalar("select f_thakad from tbl_periodeaktif where f_jenisperkuliahan = 'A'"));
        // The combo positions count from 0, so 1 stands for semester 2 and the 2 below for lecture
        // kind 3.
        w->cmbSemester->setCurrentIndex(1);
        w->cmbPerkuliahan->setCurrentIndex(2);
        plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }
    // The counts of a programme's recap row: total and the four bands.
    static QString counts(TfrmRekapNilaiEDOM *w, const QString &kode)
    {
        // Reads the dataset behind the report rather than the screen. A programme without a row
        // gives "absent", which keeps it apart from one that is listed with zeros only.
        plat::ClientDataset *rs = w->RsReport;
        for (int r = 0; r < rs->recordCount(); ++r)
            if (rs->text(r, rs->fieldIndex("f_kodeprogdi")) == kode) {
                QStringList out;
                for (const char *c : {"n_edom", "n_edom_dibawah_satu", "n_edom_dibawah_dua", "n_edom_dibawah_tiga",
                                      "n_edom_dibawah_empat"})
                    out << rs->text(r, rs->fieldIndex(QString::fromLatin1(c)));
                return out.join(',');
            }
        return QStringLiteral("absent");
    }

    EdomFixture f;
};

// Each lower bound belongs to its own band: 1.99 still counts in the second, 2 already in the
// third. The first number is the total, which rises even when no band takes the score.
void TestEdomForms::bands_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("expected");  // n_edom, <1, 1..<2, 2..<3, 3..4
    QTest::newRow("0.99") << "0.99" << "1,1,0,0,0";
    QTest::newRow("1") << "1" << "1,0,1,0,0";
    QTest::newRow("1.99") << "1.99" << "1,0,1,0,0";
    QTest::newRow("2") << "2" << "1,0,0,1,0";
    QTest::newRow("2.99") << "2.99" << "1,0,0,1,0";
    QTest::newRow("3") << "3" << "1,0,0,0,1";
    QTest::newRow("4") << "4" << "1,0,0,0,1";
    // Above 4 no band applies, so the score appears in the total alone.
    QTest::newRow("4.5") << "4.5" << "1,0,0,0,0";
    // The text goes into the insert unquoted and so becomes a real SQL null: the lecturer is
    // counted, but in no band.
    QTest::newRow("none") << "NULL" << "1,0,0,0,0";
}

void TestEdomForms::bands()
{
    QFETCH(QString, score);
    QFETCH(QString, expected);
    scores(classInRecapPeriod(f.schedule("TI", "TIF2101", 2020, "A")), {score});
    auto *w = recap();
    // Checked before the counts, so that a failed load shows up as its own error text and not as a
    // puzzling "absent".
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(counts(w, "TI"), expected);
    // A programme without any score in the period keeps its row, filled with zeros.
    QCOMPARE(counts(w, "MN"), QStringLiteral("0,0,0,0,0"));
    // The joint programme and programme 21 never appear.
    QCOMPARE(counts(w, f.scalar("select f_kodeprogdi from tbl_progdi where f_progdi_id = 0")), QStringLiteral("absent"));
    const QString p21 = f.scalar("select f_kodeprogdi from tbl_progdi where f_progdi_id = 21");
    // Programme 21 may be missing from the data, and without a code there is no row to look for.
    if (!p21.isEmpty())
        QCOMPARE(counts(w, p21), QStringLiteral("absent"));
}

void TestEdomForms::jointScoreCountsForEachMemberProgramme()
{
    // The joint class has to exist first, because its id links the two member classes to it.
    const QString host = classInRecapPeriod(f.schedule("00", "UMU101", 2020, "A"));
    classInRecapPeriod(f.schedule("TI", "TIF2101", 2020, "A"), host);
    classInRecapPeriod(f.schedule("MN", "MNJ2101", 2020, "A"), host);
    // The score is put on the joint class alone, so a count of 1 for TI and for MN can come only
    // through their membership.
    scores(host, {"3.5"});
    auto *w = recap();
    // Once for each member programme; the members themselves carry no score of their own.
    QCOMPARE(counts(w, "TI"), QStringLiteral("1,0,0,0,1"));
    QCOMPARE(counts(w, "MN"), QStringLiteral("1,0,0,0,1"));
    // The report's period line spells out the selection: semester 2 reads Genap and lecture kind 3
    // reads Susulan.
    QCOMPARE(w->frReport1->variable("periode").toString(),
             f.scalar("select f_thakad from tbl_periodeaktif where f_jenisperkuliahan = 'A'") + " Genap Susulan");
    QVERIFY(plat::reportText(*w->frReport1->prepare()).contains("RENTANG NILAI"));
}

void TestEdomForms::periodDialog()
{
    // Known values are written before the dialog opens, so the checks below show that it loads the
    // stored period and not its own defaults.
    f.db->exec("update tbl_periodeaktifedom set f_thakad = '2025/2026', f_semester = 2, f_perkuliahan = 2");
    auto *d = f.open<TfrmPeriodeAktifEDOM>();
    QCOMPARE(d->cmbAngkatan->currentText(), QStringLiteral("2025/2026"));
    QCOMPARE(d->cmbSemester->columnText(0), QStringLiteral("2"));
    // The lecture kind is one more than the combo position: stored 2 shows at position 1, and
    // position 0 chosen below is saved as 1.
    QCOMPARE(d->cmbPerkuliahan->currentIndex(), 1);
    SelectComboByText(d->cmbAngkatan, "2026/2027");
    d->cmbSemester->selectByKey(0, "1");
    d->cmbPerkuliahan->setCurrentIndex(0);
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QCOMPARE(f.dialogs->messages(), QStringList{"DATA TELAH DIUPDATE"});
    QCOMPARE(f.scalar("select f_thakad || ' ' || f_semester || ' ' || f_perkuliahan from tbl_periodeaktifedom"),
             QStringLiteral("2026/2027 1 1"));
    // Without the row nothing is saved, and the dialog says so instead of reporting success.
    f.db->exec("delete from tbl_periodeaktifedom");
    // Drops the success message of the first save, so the next check sees just the answer to the
    // second. The dialog itself is still the same one.
    f.dialogs->entries.clear();
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QCOMPARE(f.dialogs->messages(), QStringList{"PERIODE AKTIF EDOM TIDAK DITEMUKAN, DATA TIDAK DIUBAH"});
    // The refused save must not create the missing row either.
    QCOMPARE(f.count("select count(*) from tbl_periodeaktifedom"), 0);
}

// Each period differs from the 2026/2027 1 1 style of first entries in at least the lecture kind,
// so a combo left at its first position would fail.
void TestEdomForms::resultScreensStartOnTheAnsweringPeriod_data()
{
    QTest::addColumn<bool>("recapScreen");
    QTest::addColumn<QString>("period");  // year, semester, lecture kind of the answering period
    QTest::newRow("range recap, even short term") << true << "2025/2026,2,2";
    QTest::newRow("range recap, odd make-up term") << true << "2027/2028,1,3";
    QTest::newRow("results browse, even short term") << false << "2025/2026,2,2";
}

void TestEdomForms::resultScreensStartOnTheAnsweringPeriod()
{
    QFETCH(bool, recapScreen);
    QFETCH(QString, period);
    const QStringList p = period.split(',');
    // Written before the screen opens, since the check below follows without a browse or any other
    // action.
    f.db->exec(QStringLiteral("update tbl_periodeaktifedom set f_thakad = '%1', f_semester = %2, f_perkuliahan = %3")
                   .arg(p[0], p[1], p[2]));
    // The two screens are different classes with the same three combos, so pointers to these let
    // one check serve both.
    QComboBox *year = nullptr, *semester = nullptr, *kind = nullptr;
    if (recapScreen) {
        auto *w = f.open<TfrmRekapNilaiEDOM>();
        std::tie(year, semester, kind) = std::tuple(w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
    } else {
        auto *w = f.open<TfrmEDOMBrowse>();
        std::tie(year, semester, kind) = std::tuple(w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
    }
    // Turns the positions back into stored values and joins them in the form of the test data:
    // positions 0 and 2 with year 2027/2028 give 2027/2028,1,3.
    QCOMPARE(QStringList({year->currentText(), QString::number(semester->currentIndex() + 1),
                          QString::number(kind->currentIndex() + 1)}).join(','),
             period);
}

// The whole recap: every programme's count of lecturers and bands, with two programmes scored.
void TestEdomForms::recapPrintAgainstReference()
{
    // One score each for the first, second and fourth band, hence 3,1,1,0,1 below. MN gets one
    // score in the third band and a lecturer without a score, who adds to the total alone.
    scores(classInRecapPeriod(f.schedule("TI", "TIF2101", 2020, "A")), {"0.5", "1.5", "3.25"});
    scores(classInRecapPeriod(f.schedule("MN", "MNJ2101", 2020, "A")), {"2.75", "NULL"});
    auto *w = recap();
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(counts(w, "TI"), QStringLiteral("3,1,1,0,1"));
    // The active year depends on the demo data, so it is replaced by a fixed mark before the
    // comparison.
    f.compareWithReference(w->frReport1, QStringLiteral("rptRekapNilaiEDOM"),
                           {{w->cmbThakad->currentText(), QStringLiteral("<TAHUN>")}});
}

QTEST_MAIN(TestEdomForms)
#include "test_edom_forms.moc"
