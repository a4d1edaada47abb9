// The lecturer-evaluation questionnaire driven through its browse and dialogs against the real
// database: the proposed number, add, edit, the duplicate number, delete, copy with its refusal
// and the print of all groups.

#include "core/fillers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "surveys/registerforms.h"
#include "surveys/unitEDOMKriteria.h"
#include "surveys/unitEDOMKriteria1.h"
#include "surveys/unitEDOMKriteria2.h"
#include "tests/surveys/edomfixture.h"


// init and cleanup run around each test function, and around each data row of a data-driven one,
// so progdi is chosen anew every time. The tests that use a dialog register its handler first,
// then call the click method that opens it, and check the database and the recorded dialogs once
// that call has returned.
class TestEdomCriteria : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterSurveysForms(); }
    void init()
    {
        // The fixture must be up first, since the statements below already need its database.
        f.setUp();
        // A programme of its own questionnaire: seven criteria in group A, none in C.
        progdi = f.scalar("select f_progdi_id from tbl_progdi p where f_progdi_id <> 0 and not exists (select 1 from tbl_edom "
                          "e where e.f_progdi_id = p.f_progdi_id) order by 1 limit 1");
        // The tests count on these seven rows: 8 is the next free number, 2 is a number already
        // taken, and group 3 stays empty. The status is left to the column's default, which the
        // edit test expects to find as the first entry of the status combo.
        f.db->exec("insert into tbl_edom (f_progdi_id, f_kelompokedom_id, f_nomorsoal, f_kriteria) select " + progdi
                   + ", 1, n, 'Kriteria ' || n from generate_series(1, 7) n");
    }
    void cleanup() { f.tearDown(); }

    void addProposesTheNextNumber_data();
    void addProposesTheNextNumber();
    void editKeepsProgrammeAndGroup();
    void duplicateNumberReachesTheErrorDialog();
    void deleteAsksFirst();
    void copyReplacesOrShowsTheRefusal();
    void printListsEveryGroup();

private:
    // Selects programme and group by key before browsing and calls the click method directly, so
    // the returned screen already shows the chosen group.
    TfrmEDOMKriteria *openBrowse(int kelompok)
    {
        auto *w = f.open<TfrmEDOMKriteria>();
        w->cmbJurusan->selectByKey(0, progdi);
        w->cmbKelompok->selectByKey(0, QString::number(kelompok));
        plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }
    QString criteria(const QString &p, int kelompok = 1) const
    {
        // Flattens a group into one text ordered by number, with an entry such as 8:Baru:T for
        // each row, so that one comparison covers numbers, texts and status together.
        return f.scalar(QStringLiteral("select string_agg(f_nomorsoal || ':' || f_kriteria || ':' || f_statusaktif, '|' order by "
                                       "f_nomorsoal) from tbl_edom where f_progdi_id = %1 and f_kelompokedom_id = %2")
                            .arg(p).arg(kelompok));
    }

    EdomFixture f;
    QString progdi;
};

void TestEdomCriteria::addProposesTheNextNumber_data()
{
    QTest::addColumn<int>("kelompok");
    QTest::addColumn<int>("proposed");
    // Group 1 holds the numbers 1 to 7 from init, so 8 follows; group 3 has no rows and starts at
    // 1.
    QTest::newRow("after 7") << 1 << 8;
    QTest::newRow("empty group") << 3 << 1;
}

void TestEdomCriteria::addProposesTheNextNumber()
{
    QFETCH(int, kelompok);
    QFETCH(int, proposed);
    auto *w = openBrowse(kelompok);
    QVERIFY(w->btnTambah->isEnabled());
    // No proposal can be -1, so the comparison below also fails when the dialog never opened.
    int shown = -1;
    f.onDialog<TfrmEDOMKriteria1>("frmEDOMKriteria1", [&](TfrmEDOMKriteria1 *d) {
        shown = d->edtNomor->value();
        d->edtKriteria->setText("Baru");
        // The second status entry is the one stored as T, which the query below looks for.
        d->cmbStatusAktif->setCurrentIndex(1);
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->Manual1Click(); });
    QCOMPARE(shown, proposed);
    // Looking the row up by the proposed number shows that it was saved under that number and not
    // merely displayed with it.
    QCOMPARE(f.scalar(QStringLiteral("select f_kriteria || ':' || f_statusaktif from tbl_edom where f_progdi_id = %1 and "
                                     "f_kelompokedom_id = %2 and f_nomorsoal = %3").arg(progdi).arg(kelompok).arg(proposed)),
             QStringLiteral("Baru:T"));
    // The new criterion has the highest number of its group, so it must stand in the last row of
    // the reloaded grid.
    QCOMPARE(w->Grid->cell(TfrmEDOMKriteria::ColNo, w->Grid->rowCount() - 1), QString::number(proposed));
}

void TestEdomCriteria::editKeepsProgrammeAndGroup()
{
    auto *w = openBrowse(1);
    // The criteria start in grid row 1, so row 3 holds criterion 3.
    w->Grid->setCurrentCell(TfrmEDOMKriteria::ColKriteria, 3);
    f.onDialog<TfrmEDOMKriteria1>("frmEDOMKriteria1", [&](TfrmEDOMKriteria1 *d) {
        QCOMPARE(d->edtNomor->value(), 3);
        QCOMPARE(d->edtKriteria->text(), QStringLiteral("Kriteria 3"));
        QCOMPARE(d->cmbStatusAktif->currentIndex(), 0);
        d->edtNomor->setValue(30);
        d->edtKriteria->setText("Diubah");
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.count("select count(*) from tbl_edom where f_kriteria = 'Diubah' and f_nomorsoal = 30 and f_progdi_id = "
                     + progdi + " and f_kelompokedom_id = 1"), 1);
    // Still seven rows: the edit changed the existing one and did not insert another.
    QCOMPARE(f.count("select count(*) from tbl_edom where f_progdi_id = " + progdi), 7);
    // The empty text is refused before anything is sent.
    w->Grid->setCurrentCell(TfrmEDOMKriteria::ColKriteria, 1);
    f.onDialog<TfrmEDOMKriteria1>("frmEDOMKriteria1", [&](TfrmEDOMKriteria1 *d) {
        // Blanks instead of an empty text, so the refusal has to see through white space.
        d->edtKriteria->setText("  ");
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->GridDblClick(); });
    // The list is compared whole, so this also shows that the successful edit before it gave no
    // message.
    QCOMPARE(f.dialogs->messages(), QStringList{"KRITERIA KOSONG"});
}

void TestEdomCriteria::duplicateNumberReachesTheErrorDialog()
{
    auto *w = openBrowse(1);
    bool stayedOpen = false;
    f.onDialog<TfrmEDOMKriteria1>("frmEDOMKriteria1", [&](TfrmEDOMKriteria1 *d) {
        // Number 2 already exists in this group. The dialog proposes a free number, so the clash
        // has to be typed in.
        d->edtNomor->setValue(2);
        d->edtKriteria->setText("Ganda");
        plat::runGuarded([&] { d->btnSimpanClick(); });
        // Read inside the handler, straight after the save: a result of 0 means that the failed
        // save has not closed the dialog, leaving the user's input there to correct.
        stayedOpen = d->result() == 0;
    });
    plat::runGuarded([&] { w->Manual1Click(); });
    QCOMPARE(f.dialogs->errors().size(), 1);
    QVERIFY(stayedOpen);
    QCOMPARE(f.count("select count(*) from tbl_edom where f_kriteria = 'Ganda'"), 0);
}

void TestEdomCriteria::deleteAsksFirst()
{
    auto *w = openBrowse(1);
    w->Grid->setCurrentCell(TfrmEDOMKriteria::ColKriteria, 7);
    // One refusal is queued. The first Delete takes it and leaves seven rows; the second finds the
    // queue empty, gets the default yes and leaves six.
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.count("select count(*) from tbl_edom where f_progdi_id = " + progdi), 7);
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.recorded("confirm"), (QStringList{"ANDA YAKIN RECORD INI AKAN DIHAPUS ? ", "ANDA YAKIN RECORD INI AKAN DIHAPUS ? "}));
    QCOMPARE(f.count("select count(*) from tbl_edom where f_progdi_id = " + progdi), 6);
    QCOMPARE(dataRows(w->Grid), 6);
    // An empty group: Delete asks nothing, Enter opens nothing.
    auto *e = openBrowse(3);
    plat::runGuarded([&] { e->GridKeyDown(Qt::Key_Delete); });
    plat::runGuarded([&] { e->GridKeyDown(Qt::Key_Return); });
    // The entries add up over the whole test, so a count still at 2 means that the empty group
    // asked nothing new.
    QCOMPARE(f.recorded("confirm").size(), 2);
    QCOMPARE(f.recorded("modal"), QStringList());
}

void TestEdomCriteria::copyReplacesOrShowsTheRefusal()
{
    const QString mn = f.progdiId("MN");
    auto *w = openBrowse(1);
    f.onDialog<TfrmEDOMKriteria2>("frmEDOMKriteria2", [&](TfrmEDOMKriteria2 *d) {
        d->cmbJurusanSource->selectByKey(0, mn);
        plat::runGuarded([&] { d->btnSalinClick(); });
    });
    plat::runGuarded([&] { w->SalindariProgramStudiLain1Click(); });
    // All three groups are compared although the browse shows group 1, because the copy covers the
    // whole questionnaire. Equal texts also mean that the seven rows from init were replaced and
    // not added to.
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(criteria(progdi, k), criteria(mn, k));
    QCOMPARE(dataRows(w->Grid), f.count("select count(*) from tbl_edom where f_kelompokedom_id = 1 and f_progdi_id = " + mn));
    // The same programme as source: the server's refusal is shown, nothing changes.
    const QString before = criteria(progdi);
    f.onDialog<TfrmEDOMKriteria2>("frmEDOMKriteria2", [&](TfrmEDOMKriteria2 *d) {
        d->cmbJurusanSource->selectByKey(0, progdi);
        plat::runGuarded([&] { d->btnSalinClick(); });
    });
    plat::runGuarded([&] { w->SalindariProgramStudiLain1Click(); });
    // A single message in the list also shows that the first, successful copy reported nothing.
    QCOMPARE(f.dialogs->messages(), QStringList{"PROGRAM STUDI SUMBER DAN TUJUAN HARUS BERBEDA"});
    QCOMPARE(criteria(progdi), before);
}

void TestEdomCriteria::printListsEveryGroup()
{
    f.db->exec("insert into tbl_edom (f_progdi_id, f_kelompokedom_id, f_nomorsoal, f_kriteria) values (" + progdi
               + ", 3, 1, 'Kepribadian')");
    // The browse stands on group 3, yet A7 is expected in the print below: the selected group does
    // not limit what is printed.
    auto *w = openBrowse(3);
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    // Seven criteria of group A and the one just added to group C.
    QCOMPARE(w->cdsClient->recordCount(), 8);
    const QString text = plat::reportText(*w->frReport1->prepare());
    QVERIFY2(text.contains("A7") && text.contains("C1") && text.contains("Kepribadian"), qPrintable(text));
    // The whole print; the programme is whichever the demo left without a questionnaire.
    f.compareWithReference(w->frReport1, QStringLiteral("rptKriteriaEdom"),
                           {{w->cmbJurusan->columnText(2), QStringLiteral("<PROGRAM STUDI>")}});
}

// Supplies main. The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TestEdomCriteria)
#include "test_edom_criteria.moc"
