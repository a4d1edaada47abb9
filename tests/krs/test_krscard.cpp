// The KRS card printed from the entry window against the demo database: the snapshot's columns
// and line order, the text export against a reference file, the money variables, and the
// printed and validated marks set before the preview, also without printing and without rows.

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "krs/krscard.h"
#include "krs/registerforms.h"
#include "krs/unitKRS.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/report.h"
#include "tests/krs/krsentryfixture.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Prints the KRS card for demo students and examines what the print leaves behind: the snapshot
// file, the report's variables, its text and picture, and the marks in the database. Most tests go
// through printFor, which loads a student and prints, and then read the returned window. The last
// two tests print nothing and question the database functions and the signatory lookup directly.
// The fixture is set up and torn down around each test, so marks set by one are not meant to reach
// the next.
class TestKrsCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterKrsForms(); }
    void init() { fx.setUp(); }
    void cleanup() { fx.tearDown(); }

    void snapshotColumnsAndLineOrder();
    void cardTextMatchesReference();
    void remainingBills_data();
    void remainingBills();
    void marksAreSetBeforeThePreviewEvenWithoutRows();
    void cardPicture();
    void printMarkOnTheRecordFollowsTheActivePeriod();
    void signatoryAndMarkTexts();

private:
    // Calls the window's own handlers in the operator's order: Return loads the student, then the
    // print button's handler works on what was loaded. The window is returned so that callers can
    // read frReport1 and RsReport after the preview has closed.
    TfrmKRS *printFor(const QString &nim)
    {
        auto *f = fx.openOn<TfrmKRS>(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        f->btnCetakClick();
        return f;
    }
    // Reads one mark for 2026/2027, semester 1, as the text "0" or "1". Code 1 is the printed mark
    // and code 2 the validated one.
    QString mark(const QString &nim, int code) const
    {
        return fx.scalar(QStringLiteral("select fn_statusmahasiswa_kode(f_mahasiswa_id, %1, '2026/2027', 1, 1) from "
                                        "tbl_mahasiswa where f_npm = '%2'").arg(code).arg(nim));
    }

    KrsEntryFixture fx;
};

void TestKrsCard::snapshotColumnsAndLineOrder()
{
    printFor(kPaid);
    QCOMPARE(gCdsFile, QStringLiteral("rptCetakKRS.cds"));
    QCOMPARE(gReportFile, QStringLiteral("rptCetakKRS.frf"));
    plat::ClientDataset rows;
    rows.loadFromFile(gCdsDir + gCdsFile);
    QStringList names;
    for (int c = 0; c < rows.fieldCount(); ++c)
        names << rows.fieldName(c);
    QCOMPARE(names, QStringList({"f_kodemk", "f_namamk", "f_sks", "f_kelas", "f_tarifukv", "hari", "jam", "ruang",
                                 "dosen"}));
    // By the first day's name (Kamis, Selasa, Senin), then two Monday classes by their time.
    QStringList lines;
    // Columns 0, 5 and 6 are f_kodemk, hari and jam in the list checked above, so that check has
    // to come first for these numbers to mean anything.
    for (int r = 0; r < rows.rowCount(); ++r)
        lines << rows.text(r, 0) + QLatin1Char(' ') + rows.text(r, 5) + QLatin1Char(' ') + rows.text(r, 6);
    // The days sort as words and not by the calendar: "Selasa" comes before "Senin" because l
    // precedes n, although Senin is Monday and Selasa Tuesday.
    QCOMPARE(lines, QStringList({"TIF4103 Kamis 08:00-10:30", "TIF4101 Selasa 07:30-10:50",
                                 "TIF4105 Senin 08:00-09:40", "TIF4104 Senin 13:00-14:40"}));
    QCOMPARE(rows.text(0, 8), fx.scalar("select f_nama from tbl_pegawai where f_nip = '198005212006042001'"));
}

void TestKrsCard::cardTextMatchesReference()
{
    auto *f = printFor(kPaid);
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
    QCOMPARE(f->frReport1->variable(QStringLiteral("nocetakan")).toString(), QStringLiteral("xx"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("thakad")).toString(), QStringLiteral("GANJIL - REGULER - TAHUN 2026/2027"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("namapejabat")).toString(),
             QStringLiteral("Dr. Sri Wahyuni, S.Kom., M.Kom."));
    const QString path = fx.root->filePath(QStringLiteral("card.txt"));
    f->frReport1->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(out.readAll());
    // The card carries the day of printing. It is swapped for a fixed marker so the reference file
    // holds on any day, and the check before the swap makes sure there was a date to replace.
    const QString today = fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow());
    QVERIFY(text.contains(today));
    text.replace(today, QStringLiteral("<DATE>"));
    // With this variable set, the run stores its own text as the new reference and then compares
    // against it, so such a run proves nothing about the card's content. The inner file object
    // closes at the end of the block, which flushes the text before the file is read again.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile ref(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptCetakKRS.txt"));
        QVERIFY(ref.open(QIODevice::WriteOnly));
        ref.write(text.toUtf8());
    }
    QFile ref(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptCetakKRS.txt"));
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
}

void TestKrsCard::remainingBills_data()
{
    QTest::addColumn<QString>("nim");
    QTest::addColumn<QString>("sisaukt");
    QTest::addColumn<QString>("tagihanukt");
    QTest::addColumn<QString>("sisaukv");
    // The amounts are compared as formatted text, with commas between thousands. A negative
    // sisaukt is money still open: the student with an open instalment shows -1,000,000, the one
    // who paid exactly shows 0.
    QTest::newRow("paid exactly") << kPaid << "0" << "3,250,000" << "-1,650,000";
    QTest::newRow("second instalment open") << kOwing << "-1,000,000" << "4,250,000" << "-250,000";
}

void TestKrsCard::remainingBills()
{
    QFETCH(QString, nim);
    QFETCH(QString, sisaukt);
    QFETCH(QString, tagihanukt);
    QFETCH(QString, sisaukv);
    auto *f = printFor(nim);
    const auto var = [f](const char *name) { return f->frReport1->variable(QString::fromLatin1(name)).toString(); };
    QCOMPARE(var("sisaukt"), sisaukt);
    QCOMPARE(var("tagihanukt"), tagihanukt);
    QCOMPARE(var("sisaukv"), sisaukv);
}

void TestKrsCard::marksAreSetBeforeThePreviewEvenWithoutRows()
{
    QString seenBefore;
    // Runs at the moment the preview would appear, so it sees the marks as they stand before
    // anyone could print. If no preview came up, seenBefore would stay empty and the comparison
    // with "11" would fail.
    fx.dialogs->modalHandlers[QStringLiteral("ReportPreviewWindow")] = [&](QWidget *) {
        seenBefore = mark(kEmpty, 1) + mark(kEmpty, 2);
        return 0;  // closed without printing
    };
    auto *f = printFor(kEmpty);
    QCOMPARE(seenBefore, QStringLiteral("11"));
    QCOMPARE(mark(kEmpty, 1), QStringLiteral("1"));
    QCOMPARE(mark(kEmpty, 2), QStringLiteral("1"));
    QCOMPARE(f->RsReport->rowCount(), 0);
    QVERIFY(f->btnCetak->isEnabled());
    QCOMPARE(fx.recorded(QStringLiteral("print")).size(), 0);
    // The record carries the active period's mark, and the summary names it.
    QCOMPARE(fx.scalar("select f_statuscetakkrs from tbl_mahasiswa where f_npm = '" + kEmpty + "'"), QStringLiteral("1"));
    // Loads the student again, because the summary has to be read after the mark was written.
    f->edtNIMKeyPress(Qt::Key_Return);
    QCOMPARE(f->InfoValue(KrsSummary::StatusCetakKrs), QStringLiteral("Sudah DiCetak"));
    // Without a loaded student nothing happens.
    f->edtNIM->setText(QStringLiteral("X"));
    // Drops what the earlier print recorded, so the emptiness checked below speaks for this click
    // alone.
    fx.dialogs->clear();
    f->btnCetakClick();
    QVERIFY(fx.dialogs->entries.isEmpty());
}

void TestKrsCard::cardPicture()
{
    auto *f = printFor(kPaid);
    const QStringList pages = f->frReport1->exportJpeg(fx.root->filePath(QStringLiteral("card.jpg")));
    QVERIFY(!pages.isEmpty());
    // A file that cannot be read as a picture gives a null QImage, so the next check also covers a
    // page that was named but not properly written.
    QImage page(pages.first());
    QVERIFY(!page.isNull());
    QVERIFY(testsupport::saveShot(page, QStringLiteral("krs_card_page1.png")));
}

void TestKrsCard::printMarkOnTheRecordFollowsTheActivePeriod()
{
    const QString id = fx.scalar("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '" + kEmpty + "'");
    const auto recordMark = [&] { return fx.scalar("select f_statuscetakkrs from tbl_mahasiswa where f_mahasiswa_id = " + id); };
    // The period text holds three SQL arguments at once. With "'2025/2026', 2, 1" and value 1 the
    // call ends in 1, '2025/2026', 2, 1, 1, the leading 1 being the code of the printed mark.
    const auto setMark = [&](const char *period, int value) {
        fx.db->exec(QStringLiteral("select fn_prosesstatusmahasiswa(%1, 1, %2, %3)").arg(id, QString::fromLatin1(period)).arg(value));
    };
    // Another student's record keeps its own mark throughout.
    const QString others = QStringLiteral("select string_agg(f_statuscetakkrs::text, '' order by f_mahasiswa_id) from "
                                          "tbl_mahasiswa where f_mahasiswa_id <> ") + id;
    const QString othersBefore = fx.scalar(others);
    setMark("'2025/2026', 2, 1", 1);  // another period
    QCOMPARE(recordMark(), QStringLiteral("0"));
    setMark("'2026/2027', 1, 1", 1);
    QCOMPARE(recordMark(), QStringLiteral("1"));
    QCOMPARE(fx.scalar(others), othersBefore);
    setMark("'2026/2027', 1, 1", 0);  // the reset
    QCOMPARE(recordMark(), QStringLiteral("0"));
    QCOMPARE(fx.scalar(others), othersBefore);
    setMark("'2026/2027', 1, 1", 1);
    // A new active period of his class list moves the mark to that period's code.
    fx.db->exec(QStringLiteral("update tbl_periodeaktifjurusan set f_semester = 2 where f_progdi_id = 1 and f_daftarkelas_id = 1"));
    // Nothing is marked for semester 2, so the record falls back to 0. Returning to semester 1
    // brings the 1 back without a new print, which shows that the mark is kept per period and the
    // record merely mirrors the active one.
    QCOMPARE(recordMark(), QStringLiteral("0"));
    fx.db->exec(QStringLiteral("update tbl_periodeaktifjurusan set f_semester = 1 where f_progdi_id = 1 and f_daftarkelas_id = 1"));
    QCOMPARE(recordMark(), QStringLiteral("1"));
    // Removing the period rows must clear the record's mark as well, so the mirror has to follow
    // deletes and not just new values.
    fx.db->exec("delete from tbl_statusmahasiswaperiode where f_mahasiswa_id = " + id);
    QCOMPARE(recordMark(), QStringLiteral("0"));
}

void TestKrsCard::signatoryAndMarkTexts()
{
    QCOMPARE(fx.scalar("select fn_cetakkrs(0) || '|' || fn_cetakkrs(1)"), QStringLiteral("Belum DiCetak|Sudah DiCetak"));
    // An unknown programme must give an empty text and not null: in SQL a null joined with ||
    // would turn the whole result into null, and the two bare bars could not appear.
    QCOMPARE(fx.scalar("select fn_pejabatkrs(0) || '|' || fn_pejabatkrs(999) || '|' || fn_pejabatkrs(1)"),
             QStringLiteral("||Dr. Sri Wahyuni, S.Kom., M.Kom."));
    QCOMPARE(fx.scalar("select fn_kelas(f_jadwal_id) || fn_kelas(-1) from tbl_jadwal j join tbl_matakuliah m "
                       "using (f_matakuliah_id) where m.f_kodemk = 'TIF4101' and j.f_kelas = 'B'"),
             QStringLiteral("B"));
    // The signatory goes to the server bound, a programme id that is no number is refused.
    QVERIFY_THROWS_EXCEPTION(plat::Error, KrsCardSignatory(QStringLiteral("1) or (1=1")));
    // The same call with a proper number succeeds, so the refusal above comes from the argument
    // and not from a lookup that fails for everyone.
    QCOMPARE(KrsCardSignatory(QStringLiteral("1")), QStringLiteral("Dr. Sri Wahyuni, S.Kom., M.Kom."));
}

QTEST_MAIN(TestKrsCard)
#include "test_krscard.moc"
