// The tracer-study questionnaire and setting driven through their forms against the
// database: numbers proposed, questions saved, deleted and moved, choices kept in their
// dialog, the print of the active questions and the setting dialog.

#include "core/fillers.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "surveys/registerforms.h"
#include "surveys/unitSettingTracerStudy.h"
#include "surveys/unitTracerStudy.h"
#include "surveys/unitTracerStudy1.h"
#include "surveys/unitTracerStudy2.h"
#include "tests/tracer/tracerfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

// Each test seeds its rows through the fixture, opens the form, presses the form's own click or
// key handlers and then compares the grid with what SQL finds in the tables. A modal dialog blocks
// the click that opens it, so its steps are handed to fx.onDialog beforehand and run inside that
// click. Answers to input and confirm boxes are queued in fx.dialogs in the same way, ahead of the
// action that uses them. What the dialogs showed is copied into locals by reference and checked
// once the click has returned.
class TestTracerQuestionnaire : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterSurveysForms(); }
    // Qt Test runs this pair around each test and around each row of a data-driven test, so rows
    // written under one data row do not reach the next.
    void init() { fx.setUpTracer(); }
    void cleanup() { fx.tearDownTracer(); }

    void listShowsQuestionsWithKindChoicesAndActivity();
    void proposalIsOneThenAfterTheHighest();
    void deletingRenumbersTheListUntilTheNextLoad();
    void answeredQuestionIsRefusedWithTheReason();
    void blankQuestionIsRefused_data();
    void blankQuestionIsRefused();
    void editingKeepsTheNumber();
    void moveUpAndDownSwapNeighbours();
    void inactiveQuestionIsListedButNotPrinted();
    void answerBoxCancelledOrBlankAddsNothing_data();
    void answerBoxCancelledOrBlankAddsNothing();
    void choicesAreAddedEditedAndDeleted();
    void closingTheAnswerDialogRefreshesTheChoicesColumn();

    void settingShowsAndSavesTheRow();
    void settingWithoutItsRowReportsNoChange();

private:
    // Seed first, then open: the list is loaded on opening, and rows added to the tables later
    // need Button1Click to appear.
    TfrmTracerStudy *openList()
    {
        auto *f = fx.open<TfrmTracerStudy>();
        return f;
    }
    // A column of the listed rows; the lists keep one empty row after the last, which is left
    // out here, and a list without it shows a marker that fails any comparison.
    static QStringList listed(const plat::StringGrid *g, int col)
    {
        QStringList all = columnTexts(g, col);
        if (all.isEmpty())
            return all;
        // The whole last row is joined, not just this column, because a real question can be blank
        // here: one without choices has an empty ColJawaban and must still count as a row.
        if (!g->rowTexts(g->rowCount() - 1).join(QString()).isEmpty())
            return all << QStringLiteral("<no empty row after the last>");
        all.removeLast();
        return all;
    }
    QStringList column(const TfrmTracerStudy *f, int col) const { return listed(f->Grid, col); }
    // Ids are matched as text. QVERIFY returns from the function it stands in, so a failed
    // selection ends this helper and marks the test as failed, but the calling test continues.
    void select(TfrmTracerStudy *f, const QString &id) { QVERIFY(selectKey(f->Grid, id)); }

    TracerFixture fx;
};

void TestTracerQuestionnaire::listShowsQuestionsWithKindChoicesAndActivity()
{
    // The second question is inserted first, so a list in insertion order would show 2, 1 and fail
    // the comparison below.
    const QString q2 = fx.addQuestion(2, QStringLiteral("Kedua"), false, 4);
    const QString q1 = fx.addQuestion(1, QStringLiteral("Pertama"), true, 1);
    fx.addChoice(q1, 1, QStringLiteral("Ya"));
    fx.addChoice(q1, 2, QStringLiteral("Tidak"));
    auto *f = openList();
    QCOMPARE(column(f, TfrmTracerStudy::ColNo), (QStringList{"1", "2"}));
    QCOMPARE(column(f, TfrmTracerStudy::ColId), (QStringList{q1, q2}));
    QCOMPARE(column(f, TfrmTracerStudy::ColPertanyaan), (QStringList{"Pertama", "Kedua"}));
    QCOMPARE(column(f, TfrmTracerStudy::ColKelompok), (QStringList{"PILIHAN TUNGGAL", "ISIAN"}));
    // The choices share one cell, each as number, dot and text, separated by line breaks. A
    // question without choices gives an empty cell.
    QCOMPARE(column(f, TfrmTracerStudy::ColJawaban), (QStringList{"1. Ya\n2. Tidak", ""}));
    QCOMPARE(column(f, TfrmTracerStudy::ColAktif), (QStringList{"True", "False"}));
    // The hidden flag column holds the raw kind behind the words in ColKelompok: here 1 reads
    // PILIHAN TUNGGAL and 4 reads ISIAN.
    QCOMPARE(column(f, TfrmTracerStudy::ColFlag), (QStringList{"1", "4"}));
    QVERIFY(f->Grid->isColumnHidden(TfrmTracerStudy::ColId));
    QVERIFY(f->Grid->isColumnHidden(TfrmTracerStudy::ColFlag));
    QVERIFY(f->Grid->rowHeight(1) > f->Grid->rowHeight(2));  // two lines of choices
    // Opening the list is enough to write this file; nothing was printed here.
    QVERIFY(QFile::exists(gCdsDir + "rptTracerQuestion.cds"));
}

void TestTracerQuestionnaire::proposalIsOneThenAfterTheHighest()
{
    auto *f = openList();
    QString proposed;
    // Must be registered before BitBtn2Click, which does not return until the dialog is done.
    fx.onDialog<TfrmTracerStudi1>(QStringLiteral("frmTracerStudi1"), [&](TfrmTracerStudi1 *d) {
        proposed = d->edtNomor->text();
        QVERIFY(d->cekAktif->isChecked());
        QVERIFY(d->edtNomor->isReadOnly());
        SelectColumnComboByKey(d->cmbJenis, QStringLiteral("2"));
        d->edtPertanyaan->setPlainText(QStringLiteral("Pertanyaan pertama"));
        d->Button1Click();
    });
    f->BitBtn2Click();
    QCOMPARE(proposed, QStringLiteral("1"));
    // Joining the columns with concat_ws checks the stored row in a single comparison; PostgreSQL
    // writes the boolean as t or f.
    QCOMPARE(fx.q(QStringLiteral("select concat_ws('|', f_nomor, f_pertanyaan, f_jenispertanyaan, f_statusaktif) "
                                 "from tbl_tracerstudy")),
             QStringLiteral("1|Pertanyaan pertama|2|t"));
    QCOMPARE(column(f, TfrmTracerStudy::ColPertanyaan), QStringList{"Pertanyaan pertama"});

    // These rows go straight into the table, past the open form. With the saved question 1 the
    // numbers now run from 1 to 5, so the next proposal has to be 6.
    for (int n = 2; n <= 5; ++n)
        fx.addQuestion(n, QStringLiteral("P%1").arg(n));
    f->Button1Click();
    fx.onDialog<TfrmTracerStudi1>(QStringLiteral("frmTracerStudi1"), [&](TfrmTracerStudi1 *d) {
        proposed = d->edtNomor->text();
        // Leaves the dialog without saving, which is why the count below is still 5 although 6 was
        // proposed.
        d->Button2Click();
    });
    f->BitBtn2Click();
    QCOMPARE(proposed, QStringLiteral("6"));
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy")), QStringLiteral("5"));
}

void TestTracerQuestionnaire::deletingRenumbersTheListUntilTheNextLoad()
{
    QStringList ids;
    for (int n = 1; n <= 5; ++n)
        ids << fx.addQuestion(n, QStringLiteral("P%1").arg(n));
    fx.addChoice(ids[2], 1, QStringLiteral("Ya"));
    auto *f = openList();
    select(f, ids[2]);
    // Exactly one refusal is queued. The first Delete uses it up and removes nothing; the second
    // finds the queue empty and goes through, so an unqueued confirmation counts as a yes.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy")), QStringLiteral("5"));
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).last(), QStringLiteral("Apakah Pertanyaan Akan DiHapus ?"));
    // The question goes with its choices.
    QCOMPARE(fx.q(QStringLiteral("select string_agg(f_nomor::text, ',' order by f_nomor) from tbl_tracerstudy")),
             QStringLiteral("1,2,4,5"));
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy_answer")), QStringLiteral("0"));
    // The list closes the gap on screen only: it shows 1 to 4 while the table still holds 1, 2, 4
    // and 5.
    QCOMPARE(column(f, TfrmTracerStudy::ColNo), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(column(f, TfrmTracerStudy::ColPertanyaan), (QStringList{"P1", "P2", "P4", "P5"}));
    QString proposed;
    fx.onDialog<TfrmTracerStudi1>(QStringLiteral("frmTracerStudi1"),
                                  [&](TfrmTracerStudi1 *d) { proposed = d->edtNomor->text(); });
    f->BitBtn2Click();
    // The proposal follows the highest stored number, 5 + 1 = 6. Counting from the last listed
    // number would give 4 + 1 = 5, which P5 still has.
    QCOMPARE(proposed, QStringLiteral("6"));
    // A reload brings back the stored numbers, so the gap at 3 shows again.
    f->Button1Click();
    QCOMPARE(column(f, TfrmTracerStudy::ColNo), (QStringList{"1", "2", "4", "5"}));
}

void TestTracerQuestionnaire::answeredQuestionIsRefusedWithTheReason()
{
    const QString q1 = fx.addQuestion(1, QStringLiteral("Dijawab"));
    const QString c1 = fx.addChoice(q1, 1, QStringLiteral("Ya"));
    // One recorded answer to the question is what blocks the delete; the choice alone would not,
    // as the deletion test shows by removing a question together with its choice.
    fx.answer(fx.addParticipant(QStringLiteral("T001"), 1, 2020, QStringLiteral("2026-03-01 10:00")), q1, c1);
    auto *f = openList();
    select(f, q1);
    // Elsewhere GridKeyDown is called directly. Going through the signal lets the refusal end as a
    // recorded error entry instead of reaching the test.
    Q_EMIT f->Grid->keyPressed(Qt::Key_Delete, Qt::NoModifier);  // as the grid sends it: guarded
    QCOMPARE(fx.recorded(QStringLiteral("error")).size(), 1);
    QVERIFY(fx.recorded(QStringLiteral("error")).first().contains(QStringLiteral("SUDAH DIJAWAB ALUMNI")));
    // The refusal must leave both the listed row and the stored row in place.
    QCOMPARE(column(f, TfrmTracerStudy::ColId), QStringList{q1});
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy")), QStringLiteral("1"));
}

void TestTracerQuestionnaire::blankQuestionIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Text made only of spaces, tabs and line breaks has to be refused just like empty text.
    QTest::newRow("blanks and line breaks") << QStringLiteral("  \n\t ");
}

void TestTracerQuestionnaire::blankQuestionIsRefused()
{
    QFETCH(QString, text);
    auto *f = openList();
    fx.onDialog<TfrmTracerStudi1>(QStringLiteral("frmTracerStudi1"), [&](TfrmTracerStudi1 *d) {
        d->edtPertanyaan->setPlainText(text);
        d->Button1Click();
        // The refused save must not accept the dialog, so the user can still correct the text. The
        // check runs inside the handler, while the dialog exists.
        QVERIFY(d->result() != QDialog::Accepted);
    });
    f->BitBtn2Click();
    // Comparing the full message list also proves that nothing else was reported, such as a
    // success message.
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("MAAF, PERTANYAAN MASIH KOSONG")});
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy")), QStringLiteral("0"));
}

void TestTracerQuestionnaire::editingKeepsTheNumber()
{
    fx.addQuestion(1, QStringLiteral("Satu"));
    // Number 3 with no 2 before it: the question stands in the second row, so an edit that stored
    // the row position would turn 3 into 2.
    const QString q3 = fx.addQuestion(3, QStringLiteral("Tiga lama"), true, 2);
    auto *f = openList();
    select(f, q3);
    QString shownNumber, shownText, shownKind;
    bool shownActive = false;
    fx.onDialog<TfrmTracerStudi1>(QStringLiteral("frmTracerStudi1"), [&](TfrmTracerStudi1 *d) {
        shownNumber = d->edtNomor->text();
        shownText = d->edtPertanyaan->toPlainText();
        // Column 0 of the combo holds the key, here the seeded kind 2, and not the wording shown
        // to the user.
        shownKind = d->cmbJenis->columnText(0);
        shownActive = d->cekAktif->isChecked();
        d->edtPertanyaan->setPlainText(QStringLiteral("Tiga baru"));
        SelectColumnComboByKey(d->cmbJenis, QStringLiteral("3"));
        d->cekAktif->setChecked(false);
        d->Button1Click();
    });
    // A double click opens the same dialog as a new question does, but filled from the current
    // row.
    f->GridDblClick();
    QCOMPARE(shownNumber, QStringLiteral("3"));
    QCOMPARE(shownText, QStringLiteral("Tiga lama"));
    QCOMPARE(shownKind, QStringLiteral("2"));
    QVERIFY(shownActive);
    // The id comes from the fixture as text and is appended to the SQL as it is. All three edited
    // values must have changed while the number is still 3.
    QCOMPARE(fx.q("select concat_ws('|', f_nomor, f_pertanyaan, f_jenispertanyaan, f_statusaktif) from tbl_tracerstudy "
                  "where f_tracerstudy_id = " + q3),
             QStringLiteral("3|Tiga baru|3|f"));
    // The list shows the new state without a Button1Click, so saving an edit refreshes it.
    QCOMPARE(column(f, TfrmTracerStudy::ColAktif), (QStringList{"True", "False"}));
}

void TestTracerQuestionnaire::moveUpAndDownSwapNeighbours()
{
    const QString a = fx.addQuestion(1, QStringLiteral("A"));
    const QString b = fx.addQuestion(2, QStringLiteral("B"));
    const QString c = fx.addQuestion(3, QStringLiteral("C"));
    auto *f = openList();
    select(f, a);
    // A trades numbers with the question below it: A1 B2 C3 becomes B1 A2 C3, and the numbers stay
    // without gaps.
    f->MoveDown1Click();
    QCOMPARE(column(f, TfrmTracerStudy::ColPertanyaan), (QStringList{"B", "A", "C"}));
    QCOMPARE(column(f, TfrmTracerStudy::ColNo), (QStringList{"1", "2", "3"}));
    QCOMPARE(f->SelectedId(), a);  // the moved question stays current
    // From B1 A2 C3, moving C up once gives B1 C2 A3.
    select(f, c);
    f->MoveUp1Click();
    QCOMPARE(column(f, TfrmTracerStudy::ColId), (QStringList{b, c, a}));
    // The first of these two calls takes C to the top, giving C1 B2 A3. The second finds no
    // neighbour above, reports that and changes nothing.
    f->MoveUp1Click();
    f->MoveUp1Click();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("PERTANYAAN SUDAH DI URUTAN PERTAMA")});
    // Read from the table by f_nomor, so the moves are shown to be stored and not just redrawn in
    // the grid.
    QCOMPARE(fx.q(QStringLiteral("select string_agg(f_pertanyaan, ',' order by f_nomor) from tbl_tracerstudy")),
             QStringLiteral("C,B,A"));
}

void TestTracerQuestionnaire::inactiveQuestionIsListedButNotPrinted()
{
    const QString q1 = fx.addQuestion(1, QStringLiteral("Pertanyaan aktif"));
    fx.addChoice(q1, 1, QStringLiteral("Pilihan satu"));
    // Retired question between two active ones: it keeps its place in the list but has to drop out
    // of the print.
    fx.addQuestion(2, QStringLiteral("Pertanyaan pensiun"), false);
    fx.addQuestion(3, QStringLiteral("Pertanyaan ketiga"), true, 4);
    auto *f = openList();
    QCOMPARE(column(f, TfrmTracerStudy::ColPertanyaan).size(), 3);
    f->Button2Click();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);  // the preview
    QCOMPARE(gReportFile, QStringLiteral("rptTracertStudy.frf"));
    // Two of the three questions are active, and the report's dataset holds just those.
    QCOMPARE(f->RsReport->recordCount(), 2);
    // The prepared report is exported as plain text into the fixture's directory, so its wording
    // can be searched without reading the preview window.
    const QString path = fx.cds->filePath(QStringLiteral("kuesioner.txt"));
    f->frReport1->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    QVERIFY(text.contains(QStringLiteral("KUESIONER TRACER STUDY")));
    QVERIFY(text.contains(QStringLiteral("Pertanyaan aktif")));
    QVERIFY(text.contains(QStringLiteral("1. Pilihan satu")));
    QVERIFY(text.contains(QStringLiteral("Pertanyaan ketiga")));
    // The absence counts only because the same text was shown above to contain the two active
    // questions.
    QVERIFY(!text.contains(QStringLiteral("Pertanyaan pensiun")));
}

void TestTracerQuestionnaire::answerBoxCancelledOrBlankAddsNothing_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("cancelled") << true;
    QTest::newRow("blank") << false;
}

void TestTracerQuestionnaire::answerBoxCancelledOrBlankAddsNothing()
{
    QFETCH(bool, cancelled);
    const QString q1 = fx.addQuestion(1, QStringLiteral("Satu"));
    auto *f = openList();
    select(f, q1);
    // nullopt plays the cancelled box, three spaces a box confirmed without real content. Both
    // must end in the same message and leave no row.
    fx.dialogs->inputAnswers.enqueue(cancelled ? std::nullopt : std::optional<QString>(QStringLiteral("   ")));
    fx.onDialog<TfrmTracertStudiJawaban>(QStringLiteral("frmTracertStudiJawaban"),
                                         [&](TfrmTracertStudiJawaban *d) { d->Button1Click(); });
    // Works on the current question, hence the select before it.
    f->InputEditPilihanjawaban1Click();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("JAWABAN HARUS DIMASUKKAN")});
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy_answer")), QStringLiteral("0"));
}

void TestTracerQuestionnaire::choicesAreAddedEditedAndDeleted()
{
    const QString q1 = fx.addQuestion(1, QStringLiteral("Kerja di mana?"));
    auto *f = openList();
    select(f, q1);
    QString shownQuestion;
    QStringList numbers, texts, prompts;
    fx.onDialog<TfrmTracertStudiJawaban>(QStringLiteral("frmTracertStudiJawaban"), [&](TfrmTracertStudiJawaban *d) {
        shownQuestion = d->edtPertanyaan->toPlainText();
        // Each text is queued just before the click that asks for it. After the loop the choices
        // are 1 Swasta, 2 Negeri and 3 Wiraswasta.
        for (const char *t : {"  Swasta ", "Negeri", "Wiraswasta"}) {
            fx.dialogs->inputAnswers.enqueue(QString::fromLatin1(t));
            d->Button1Click();
        }
        // Edit the second, delete the first (after one cancelled confirmation).
        QVERIFY(selectKey(d->Grid, listed(d->Grid, TfrmTracertStudiJawaban::ColId).at(1)));
        // Return on a row asks for its new text through the same input box, so the answer must be
        // waiting in the queue. Choice 2 changes its text and keeps its number.
        fx.dialogs->inputAnswers.enqueue(QStringLiteral("Instansi pemerintah"));
        d->GridKeyDown(Qt::Key_Return);
        // The edit left the second row current; deleting the first choice needs the cursor moved
        // back to row 1.
        d->Grid->setCurrentCell(TfrmTracertStudiJawaban::ColJawaban, 1);
        fx.dialogs->confirmAnswers.enqueue(false);
        d->GridKeyDown(Qt::Key_Delete);
        QCOMPARE(listed(d->Grid, TfrmTracertStudiJawaban::ColNo).size(), 3);
        // With no answer queued the confirmation passes, and choice 1 goes. Numbers 2 and 3 stay
        // as they are.
        d->GridKeyDown(Qt::Key_Delete);
        // A new choice comes after the highest number, not on a number in use.
        fx.dialogs->inputAnswers.enqueue(QStringLiteral("Lainnya"));
        // The highest number left is 3, so the new choice gets 4. Numbering by count would give 2
        // + 1 = 3, already taken by Wiraswasta.
        d->Button1Click();
        numbers = listed(d->Grid, TfrmTracertStudiJawaban::ColNo);
        texts = listed(d->Grid, TfrmTracertStudiJawaban::ColJawaban);
    });
    f->InputEditPilihanjawaban1Click();
    // The recorded entries mix all kinds of boxes in the order they appeared; only the input boxes
    // are kept, to compare their captions.
    for (const auto &e : fx.dialogs->entries)
        if (e.kind == QLatin1String("input"))
            prompts << e.caption;
    QCOMPARE(shownQuestion, QStringLiteral("Kerja di mana?"));
    QCOMPARE(prompts, (QStringList{"Isi Jawaban", "Isi Jawaban", "Isi Jawaban", "Edit Jawaban", "Isi Jawaban"}));
    QCOMPARE(numbers, (QStringList{"2", "3", "4"}));
    QCOMPARE(texts, (QStringList{"Instansi pemerintah", "Wiraswasta", "Lainnya"}));
    // The refused and the accepted delete each asked once.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             (QStringList{"Apakah Jawaban Akan DiHapus ?", "Apakah Jawaban Akan DiHapus ?"}));
    QVERIFY(QFile::exists(gCdsDir + "rptTracerAnswer.cds"));
}

void TestTracerQuestionnaire::closingTheAnswerDialogRefreshesTheChoicesColumn()
{
    const QString q1 = fx.addQuestion(1, QStringLiteral("Satu"));
    auto *f = openList();
    select(f, q1);
    // One empty text, not an empty list: the question's row is there and only its choices are
    // missing. The unused last row was already dropped by listed.
    QCOMPARE(column(f, TfrmTracerStudy::ColJawaban), QStringList{QString()});
    fx.onDialog<TfrmTracertStudiJawaban>(QStringLiteral("frmTracertStudiJawaban"), [&](TfrmTracertStudiJawaban *d) {
        fx.dialogs->inputAnswers.enqueue(QStringLiteral("Ya"));
        d->Button1Click();
        fx.dialogs->inputAnswers.enqueue(QStringLiteral("Tidak"));
        d->Button1Click();
        d->Button3Click();
    });
    f->InputEditPilihanjawaban1Click();
    // No Button1Click in between: the list picks up the new choices by itself when the dialog
    // returns.
    QCOMPARE(column(f, TfrmTracerStudy::ColJawaban), QStringList{QStringLiteral("1. Ya\n2. Tidak")});
}

void TestTracerQuestionnaire::settingShowsAndSavesTheRow()
{
    // The row with f_kode 10 holds both values, the year in f_value and the greeting in
    // f_keterangan. It is set before opening because the dialog reads it then.
    fx.db->exec(QStringLiteral("update tbl_tracerstudy_setting set f_value = '2019', f_keterangan = 'Halo alumni' "
                               "where f_kode = 10"));
    auto *d = fx.open<TfrmSettingTracer>();
    QCOMPARE(d->windowTitle(), QStringLiteral("Setting Tracer Study"));
    QCOMPARE(d->cmbAngkatan->currentText(), QStringLiteral("2019"));
    QCOMPARE(d->memoKeterangan->toPlainText(), QStringLiteral("Halo alumni"));
    SelectComboByText(d->cmbAngkatan, QStringLiteral("2021"));
    d->memoKeterangan->setPlainText(QStringLiteral("Selamat datang\nkembali"));
    d->Button1Click();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("DATA TELAH DIUBAH")});
    // The line break typed into the memo must reach the table unchanged.
    QCOMPARE(fx.q(QStringLiteral("select f_value || '|' || f_keterangan from tbl_tracerstudy_setting where f_kode = 10")),
             QStringLiteral("2021|Selamat datang\nkembali"));
    QCOMPARE(d->result(), 0);  // the dialog stays open: nothing closed it
}

void TestTracerQuestionnaire::settingWithoutItsRowReportsNoChange()
{
    // With the row gone the dialog falls back to the current year and a built-in greeting.
    fx.db->exec(QStringLiteral("delete from tbl_tracerstudy_setting"));
    auto *d = fx.open<TfrmSettingTracer>();
    QCOMPARE(d->cmbAngkatan->currentText(), QString::number(QDate::currentDate().year()));
    QCOMPARE(d->memoKeterangan->toPlainText(), QStringLiteral("kata sambuatan ka.dravoni"));
    // Saving only updates an existing row. Finding none, it says so and does not insert one, so
    // the table is still empty afterwards.
    d->Button1Click();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("SETTING TRACER STUDY TIDAK DITEMUKAN, DATA TIDAK DIUBAH")});
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy_setting")), QStringLiteral("0"));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTracerQuestionnaire)
#include "test_tracer_questionnaire.moc"
