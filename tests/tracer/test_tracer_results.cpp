// The tracer study's results driven through their form against the database: the complete
// respondents and the votes per choice under the filters, the free texts of a choice, and the
// workbook and text exports.

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/stringgrid.h"
#include "surveys/registerforms.h"
#include "surveys/unitDetilTracer.h"
#include "surveys/unitLaporanTracer.h"
#include "tests/support/exportreaders.h"
#include "tests/support/shots.h"
#include "tests/tracer/tracerfixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>

using L = TfrmLaporanTracer;
using testsupport::XlsxCell;

// Four respondents and three questions are seeded before each test so that every filter has
// someone to keep and someone to drop. openResults sets the filters and browses, which fills two
// grids: the respondents, and the questions with their choices and votes. The id kept in a hidden
// column of the vote grid leads from a choice to its free texts, in the memo on the form and in a
// modal dialog. Dialog handlers and file names are queued before the click that needs them.
class TestTracerResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterSurveysForms(); }
    void init();
    void cleanup() { fx.tearDownTracer(); }

    void votesCountAnswerRowsOfFilteredCompleteRespondents_data();
    void votesCountAnswerRowsOfFilteredCompleteRespondents();
    void respondentsListOnlyCompleteOnesWithTextCells();
    void untickedProgrammeIsIgnored();
    void detailListsTheFilteredFreeTextsOfAChoice();
    void choiceWithoutVotesOrAQuestionRowOpensNothing();
    void detailIsSavedAsUtf8Text();
    void exportsWriteTheListsWithoutTheirIdColumn();
    void noActiveQuestionLeavesTheVotesEmpty();
    void resultsPicture();

private:
    // The combo and the dates are filled in even when their filter is off. If an unticked filter
    // were applied anyway, r2 would go missing, being in programme 4 and dated in February.
    L *openResults(bool programme, bool dates)
    {
        auto *f = fx.open<L>();
        f->cekProgdi->setChecked(programme);
        // setChecked does not emit clicked(), so the click handler is called by hand; it enables
        // or disables the inputs that belong to the box.
        f->cekProgdiClick();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cekTanggal->setChecked(dates);
        f->cekTanggalClick();
        f->edtTanggal1->setDate(QDate(2026, 3, 1));
        f->edtTanggal2->setDate(QDate(2026, 3, 15));
        f->btnBrowseClick();
        return f;
    }
    int rowOfText(const plat::StringGrid *grid, int col, const QString &text) const
    {
        // Row 0 holds the headings, so the search starts at 1. The first match wins, and -1 means
        // the text is not in the column.
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->cell(col, r) == text)
                return r;
        return -1;
    }

    TracerFixture fx;
    // Ids as text, the form in which the grids hold them, so they compare directly with cells.
    QString m_q1, m_q3, m_a, m_b;
    QString m_r1, m_r2, m_r3, m_r4;
};

void TestTracerResults::init()
{
    fx.setUpTracer();
    m_q1 = fx.addQuestion(1, QStringLiteral("Cara mendapat kerja"));
    m_a = fx.addChoice(m_q1, 1, QStringLiteral("Relasi"));
    m_b = fx.addChoice(m_q1, 2, QStringLiteral("Lainnya"));
    // An inactive question with a choice of its own: neither may appear among the votes, which
    // leaves the numbering there at 1 and 3.
    const QString q2 = fx.addQuestion(2, QStringLiteral("Pensiun"), false);
    fx.addChoice(q2, 1, QStringLiteral("Tidak tampil"));
    // Active but without choices, which gives the votes list a question row followed by an empty
    // one.
    m_q3 = fx.addQuestion(3, QStringLiteral("Saran"), true, 4);
    // r1: programme 1, within the range; r2: programme 4, before it; r3: incomplete;
    // r4: programme 1 on the last day of the range, the same choice in two rows.
    m_r1 = fx.addParticipant(QStringLiteral("T001"), 1, 2020, QStringLiteral("2026-03-10 10:00"));
    m_r2 = fx.addParticipant(QStringLiteral("T101"), 4, 2019, QStringLiteral("2026-02-01 09:00"));
    m_r3 = fx.addParticipant(QStringLiteral("T002"), 1, 2020);
    // Half past three in the afternoon of the end date: an upper limit at midnight of 15 March
    // would lose this respondent.
    m_r4 = fx.addParticipant(QStringLiteral("T003"), 1, 2021, QStringLiteral("2026-03-15 15:30"));
    fx.answer(m_r1, m_q1, m_a, QStringLiteral("Dosen pembimbing"));
    fx.answer(m_r2, m_q1, m_a, QStringLiteral("Kakak tingkat"));
    fx.answer(m_r2, m_q1, m_b, QStringLiteral("Bursa kerja"));
    fx.answer(m_r3, m_q1, m_b, QStringLiteral("Belum selesai"));
    fx.answer(m_r4, m_q1, m_a, QStringLiteral("Teman"));
    fx.answer(m_r4, m_q1, m_a, QStringLiteral("Teman lagi"));
    // No where clause: all four respondents get the same values. The leading zeros in the phone
    // and the month are there to be lost if a cell is ever treated as a number.
    fx.db->exec(QStringLiteral("update tbl_tracerstudy_responden set f_hp = '081234', f_namakantor = 'PT Uji', "
                               "f_bulanpertama_kerja = '07', f_tahunpertama_kerja = '2025'"));
}

// Votes are answer rows, not people. Unfiltered, choice A gets 1 from r1, 1 from r2 and 2 from r4,
// which makes 4, and choice B gets 1 from r2.
void TestTracerResults::votesCountAnswerRowsOfFilteredCompleteRespondents_data()
{
    QTest::addColumn<bool>("programme");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<QString>("votesA");
    QTest::addColumn<QString>("votesB");
    // r4's two rows count twice; r3 is incomplete and never counts.
    QTest::newRow("no filter") << false << false << "4" << "1";
    // Programme 1 leaves r1 and r4, so A has 1 + 2 = 3, and B falls to 0 because its one counted
    // vote came from r2.
    QTest::newRow("programme") << true << false << "3" << "0";
    // The dates drop r2 as well, this time for its day in February, so the figures match those of
    // the programme filter.
    QTest::newRow("dates, the last day whole") << false << true << "3" << "0";
    QTest::newRow("programme and dates") << true << true << "3" << "0";
}

void TestTracerResults::votesCountAnswerRowsOfFilteredCompleteRespondents()
{
    QFETCH(bool, programme);
    QFETCH(bool, dates);
    QFETCH(QString, votesA);
    QFETCH(QString, votesB);
    auto *f = openResults(programme, dates);
    // Columns are number, text, votes and hidden id. A question has no votes and no id; a choice
    // has a dash for its number and its own number inside the text.
    const QList<QStringList> expected{
        {"1", "Cara mendapat kerja", "", ""},
        {"-", " 1. Relasi", votesA, m_a},
        {"-", " 2. Lainnya", votesB, m_b},
        {"3", "Saran", "", ""},
        {"", "", "", ""},  // a question without choices keeps one empty row
    };
    QCOMPARE(dataRows(f->GridJawaban), int(expected.size()));
    // Expected row 0 is grid row 1, below the headings. Whole rows are compared, the hidden id
    // included.
    for (int r = 0; r < expected.size(); ++r)
        QCOMPARE(f->GridJawaban->rowTexts(r + 1), expected.at(r));
    QVERIFY(f->GridJawaban->isColumnHidden(L::VoteId));
}

void TestTracerResults::respondentsListOnlyCompleteOnesWithTextCells()
{
    auto *f = openResults(false, false);
    // T002 is missing because it never completed. The leading apostrophe marks a cell as text; the
    // export writes the value without it.
    QCOMPARE(columnTexts(f->Grid, L::ColNpm), (QStringList{"'T001", "'T003", "'T101"}));
    QCOMPARE(columnTexts(f->Grid, L::ColNo), (QStringList{"1", "2", "3"}));
    QCOMPARE(f->Grid->cell(L::ColId, 1), m_r1);
    QCOMPARE(f->Grid->cell(L::ColTglEntri, 1), QStringLiteral("'10/03/2026"));
    QCOMPARE(f->Grid->cell(L::ColTglLahir, 1), QStringLiteral("'05/04/1999"));
    QCOMPARE(f->Grid->cell(L::ColTglLulus, 1), QStringLiteral("'01/09/2024"));
    QCOMPARE(f->Grid->cell(L::ColHp, 1), QStringLiteral("'081234"));
    QCOMPARE(f->Grid->cell(L::ColIpk, 1), QStringLiteral("3.25"));
    // The expected name comes from the same database function, so the check does not depend on how
    // the programme is worded.
    QCOMPARE(f->Grid->cell(L::ColProdi, 1), fx.q(QStringLiteral("select fn_namaprogdi_jenjang(1)")));
    QCOMPARE(f->Grid->cell(L::ColKantor, 1), QStringLiteral("PT Uji"));
    QCOMPARE(f->Grid->cell(L::ColBulanTahun, 1), QStringLiteral("'07-2025"));
    QVERIFY(f->Grid->isColumnHidden(L::ColId));
    QVERIFY(QFile::exists(gCdsDir + "rptTracerLaporan.cds"));
    // The saved file is read back to see what it carries: the listed respondents with their NPM,
    // but no password field.
    plat::ClientDataset snapshot;
    snapshot.loadFromFile(gCdsDir + "rptTracerLaporan.cds");
    QCOMPARE(snapshot.recordCount(), 3);
    QStringList names;
    for (const auto &field : snapshot.fields())
        names << field.name;
    QVERIFY(names.contains(QStringLiteral("f_npm")));
    QVERIFY(!names.contains(QStringLiteral("f_password")));
    // Dates on the last day of the range count whole.
    f->cekTanggal->setChecked(true);
    // Browsing reads the tick itself, so cekTanggalClick is not needed here. The range was set by
    // openResults, and r2, dated 1 February, drops out.
    f->btnBrowseClick();
    QCOMPARE(columnTexts(f->Grid, L::ColNpm), (QStringList{"'T001", "'T003"}));
}

void TestTracerResults::untickedProgrammeIsIgnored()
{
    auto *f = openResults(false, false);
    // Unticked boxes leave their inputs disabled after the click handlers have run.
    QVERIFY(!f->cmbJurusan->isEnabled());
    QVERIFY(!f->edtTanggal1->isEnabled() && !f->edtTanggal2->isEnabled());
    // A programme is chosen while its box is unticked: all 3 complete respondents must stay. Once
    // it is ticked, the same choice leaves only T101.
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("4"));
    f->btnBrowseClick();
    QCOMPARE(dataRows(f->Grid), 3);
    f->cekProgdi->setChecked(true);
    f->cekProgdiClick();
    QVERIFY(f->cmbJurusan->isEnabled());
    f->btnBrowseClick();
    QCOMPARE(columnTexts(f->Grid, L::ColNpm), QStringList{"'T101"});
}

void TestTracerResults::detailListsTheFilteredFreeTextsOfAChoice()
{
    auto *f = openResults(true, false);
    QString shown;
    // Registered once and used for both openings below; the second one overwrites shown.
    fx.onDialog<TfrmDetilTracer>(QStringLiteral("frmDetilTracer"),
                                 [&](TfrmDetilTracer *d) { shown = d->Memo1->toPlainText(); });
    // The row is looked up by id, so the test does not rely on where the choice stands in the
    // list.
    f->GridJawaban->setCurrentCell(L::VotePertanyaan, rowOfText(f->GridJawaban, L::VoteId, m_a));
    f->GridJawabanDblClick();
    // One line per answer row, each with a dash in front: one from r1 and two from r4. Kakak
    // tingkat belongs to r2 in programme 4 and is filtered out.
    QCOMPARE(shown, QStringLiteral("-Dosen pembimbing\n-Teman\n-Teman lagi"));
    QCOMPARE(f->memoDetil->toPlainText(), shown);
    // Without the programme filter the other programme's alumnus joins; the incomplete one never.
    f->cekProgdi->setChecked(false);
    // The votes must be loaded again after changing the filter, and the row is searched anew in
    // the refilled grid.
    f->btnBrowseClick();
    f->GridJawaban->setCurrentCell(L::VotePertanyaan, rowOfText(f->GridJawaban, L::VoteId, m_b));
    f->GridJawabanKeyDown(Qt::Key_Return);
    // r3 also wrote a text for this choice, Belum selesai, but is incomplete and stays out.
    QCOMPARE(shown, QStringLiteral("-Bursa kerja"));
}

void TestTracerResults::choiceWithoutVotesOrAQuestionRowOpensNothing()
{
    auto *f = openResults(true, false);
    // Under the programme filter this choice has no votes, since r2 is in programme 4 and r3 is
    // incomplete.
    const int b = rowOfText(f->GridJawaban, L::VoteId, m_b);
    QCOMPARE(f->GridJawaban->cell(L::VoteVote, b), QStringLiteral("0"));
    f->GridJawaban->setCurrentCell(L::VotePertanyaan, b);
    f->GridJawabanKeyDown(Qt::Key_Return);
    f->GridJawaban->setCurrentCell(L::VotePertanyaan, 1);  // the question's own row
    f->GridJawabanDblClick();
    // Row 5 is the placeholder below Saran: row 1 is the first question, 2 and 3 its choices, 4
    // the question without choices.
    f->GridJawaban->setCurrentCell(L::VotePertanyaan, 5);  // the empty row
    f->GridJawabanDblClick();
    // Each of the three attempts would have recorded a modal entry if a dialog had opened.
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
}

void TestTracerResults::detailIsSavedAsUtf8Text()
{
    // The cup lies outside Latin-1, so it survives only if the file is really written as UTF-8.
    // The exact match changes Teman and leaves Teman lagi alone.
    fx.db->exec("update tbl_tracerstudy_responden_answer set f_answer_text = 'Kopi ☕ di kantin' where "
                "f_answer_text = 'Teman'");
    auto *f = openResults(true, false);
    const QString path = fx.cds->filePath(QStringLiteral("detil.txt"));
    QString proposed;
    fx.onDialog<TfrmDetilTracer>(QStringLiteral("frmDetilTracer"), [&](TfrmDetilTracer *d) {
        fx.dialogs->fileAnswers.enqueue(QString());
        d->Button1Click();  // cancelled: no file, no message
        fx.dialogs->fileAnswers.enqueue(path);
        d->Button1Click();
    });
    f->GridJawaban->setCurrentCell(L::VotePertanyaan, rowOfText(f->GridJawaban, L::VoteId, m_a));
    f->GridJawabanKeyDown(Qt::Key_Return);
    // Both save boxes were recorded, the cancelled one too; the loop keeps the name proposed by
    // the last.
    for (const auto &e : fx.dialogs->entries)
        if (e.kind == QLatin1String("save"))
            proposed = e.text;
    // The ten digits vary from run to run, so only the shape of the name is checked.
    QVERIFY(QRegularExpression(QStringLiteral("^detil_tracerstudy_\\d{10}\\.txt$")).match(proposed).hasMatch());
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Data sudah disimpan")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // In the file the last line also ends with a line break, unlike the text shown in the memo.
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("-Dosen pembimbing\n-Kopi ☕ di kantin\n-Teman lagi\n"));
}

void TestTracerResults::exportsWriteTheListsWithoutTheirIdColumn()
{
    auto *f = openResults(false, false);
    const QString people = fx.cds->filePath(QStringLiteral("peserta.xlsx"));
    // Given without an extension on purpose: the book is read back below as hasil.xlsx, so the
    // export has to add it.
    const QString votes = fx.cds->filePath(QStringLiteral("hasil"));
    // One file name is queued per export, directly before the click that asks for it.
    fx.dialogs->fileAnswers.enqueue(people);
    f->ExportDataPesertaTracerStudy1Click();
    fx.dialogs->fileAnswers.enqueue(votes);
    f->ExportHasilKuesioner1Click();
    QCOMPARE(fx.dialogs->messages(), (QStringList{"DATA SUDAH DISIMPAN", "DATA SUDAH DISIMPAN"}));
    QStringList proposed;
    for (const auto &e : fx.dialogs->entries)
        if (e.kind == QLatin1String("save"))
            proposed << e.text;
    QCOMPARE(proposed.size(), 2);
    QVERIFY(QRegularExpression(QStringLiteral("^peserta_tracerstudy_\\d{10}\\.xlsx$")).match(proposed[0]).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^hasil_tracerstudy_\\d{10}\\.xlsx$")).match(proposed[1]).hasMatch());

    const testsupport::XlsxBook p = testsupport::readXlsx(people);
    QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
    QStringList headings;
    // A to T are the 20 visible columns. U is read as well and must be empty, which shows that the
    // hidden id column was not written.
    for (char c = 'A'; c <= 'U'; ++c)
        headings << p.cell(QString(QLatin1Char(c)) + "1").text;
    QCOMPARE(headings,
             (QStringList{"No", "NPM", "NAMA", "PROGRAM STUDI", "ANGKATAN", "TGL ENTRI", "TGL LAHIR", "EMAIL",
                          "ALAMAT RUMAH", "HP", "IPK", "TGL LULUS", "NAMA KANTOR SEKARANG", "ALAMAT KANTOR",
                          "EMAIL KANTOR", "TELEPON KANTOR", "TEMPAT KERJA PERTAMA", "ALAMAT KANTOR PERTAMA",
                          "POSISI PERTAMA", "BULAN TAHUN PERTAMA KERJA", ""}));
    QCOMPARE(p.cell("B2").text, QStringLiteral("T001"));
    // A phone number stays text, its leading zero kept.
    QCOMPARE(p.cell("J2").kind, XlsxCell::Kind::Text);
    QCOMPARE(p.cell("J2").text, QStringLiteral("081234"));
    QCOMPARE(p.cell("F2").text, QStringLiteral("10/03/2026"));
    QCOMPARE(p.cell("T2").text, QStringLiteral("07-2025"));
    // Row 1 has the headings and rows 2 to 4 the three respondents, so nothing may follow in row
    // 5.
    QVERIFY(p.cell("A5").text.isEmpty());

    const testsupport::XlsxBook v = testsupport::readXlsx(votes + ".xlsx");
    QVERIFY2(v.error.isEmpty(), qPrintable(v.error));
    QCOMPARE((QStringList{v.cell("A1").text, v.cell("B1").text, v.cell("C1").text, v.cell("D1").text}),
             (QStringList{"No", "PERTANYAAN", "VOTE", ""}));
    // Grid row r becomes sheet row r + 1: the question is in sheet row 2 and its first choice in
    // row 3.
    QCOMPARE(v.cell("B3").text, QStringLiteral(" 1. Relasi"));
    // Votes are written as numbers, unlike the phone number above.
    QCOMPARE(v.cell("C3").number, 4.0);
    QVERIFY(v.cell("D3").text.isEmpty());
    // The lists keep their id columns.
    QCOMPARE(f->Grid->cell(L::ColId, 1), m_r1);
    QCOMPARE(f->GridJawaban->cell(L::VoteId, 2), m_a);
}

void TestTracerResults::noActiveQuestionLeavesTheVotesEmpty()
{
    // Switched off after init has seeded the data but before the form opens and browses.
    fx.db->exec(QStringLiteral("update tbl_tracerstudy set f_statusaktif = false"));
    auto *f = openResults(false, false);
    QVERIFY(f->GridJawaban->isEmptyList());
    // The respondents do not depend on the questions being active, so all 3 complete ones remain.
    QCOMPARE(dataRows(f->Grid), 3);
}

void TestTracerResults::resultsPicture()
{
    // Runs only where a directory for pictures is set; otherwise it is reported as skipped, not as
    // passed.
    if (testsupport::shotDir().isEmpty())
        QSKIP("RUV_SHOT_DIR not set");
    // init has already set up the small data set, so it is taken down before the demo data is
    // loaded. cleanup then takes down this second setup, which keeps the calls in pairs.
    fx.tearDownTracer();
    fx.setUpTracer(true);  // the demo questionnaire and alumni
    auto *f = fx.open<L>();
    f->btnBrowseClick();
    QCOMPARE(dataRows(f->Grid), 25);
    f->resize(1500, 900);
    f->show();
    // Lets the event loop lay out and paint the window before it is grabbed.
    QTest::qWait(50);
    QVERIFY(testsupport::saveShot(f->grab(), QStringLiteral("tracer-results.png")));
}

QTEST_MAIN(TestTracerResults)
#include "test_tracer_results.moc"
