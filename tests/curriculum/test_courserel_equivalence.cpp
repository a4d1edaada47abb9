// Course and specialisation equivalence between curriculum years, driven through both browse
// screens and their tick dialogs against the demo equivalences 2020 -> 2024.

#include "tests/curriculum/curriculumfixture.h"

#include "core/formregistry.h"
#include "curriculum/unitMatakuliahSetara.h"
#include "curriculum/unitMatakuliahSetara1.h"
#include "curriculum/unitPeminatanSetara.h"
#include "curriculum/unitPeminatanSetara1.h"
#include "platform/report.h"
#include "tests/support/gridinput.h"
#include "tests/support/shots.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

// Records, shows, replaces and removes directed pairs from a source of an earlier curriculum year
// to a target of a later one, first through the database functions and then through the screens
// and the printed list. openOn puts a browse on a programme and two years; Enter or a double click
// then opens the tick dialog, where a handler given to f.onDialog beforehand plays the user. Once
// the dialog is done, the tests compare the stored pairs with the text in the browse row. Handlers
// and answers to questions have to be registered before the action that needs them.
class TestEquivalence : public QObject {
    Q_OBJECT
    CurriculumFixture f;

    // Serves the course and the specialisation browse alike, since both have the same three boxes.
    // The programme's click fills the year boxes, so the years are chosen after it, and the click
    // on the source year comes last because it loads the list.
    template <class Browse>
    Browse *openOn(const QString &programme, const QString &source, const QString &target)
    {
        auto *b = f.open<Browse>();
        b->cmbJurusan->selectByKey(0, f.programmeId(programme));
        b->cmbJurusanClick();
        // An empty year text, used for a programme without courses, is not found in the empty box
        // and leaves it without a choice.
        b->cmbKurikulum1->setCurrentIndex(b->cmbKurikulum1->findText(source));
        b->cmbKurikulum2->setCurrentIndex(b->cmbKurikulum2->findText(target));
        b->cmbKurikulum1Click();
        return b;
    }
    // The programme is fixed to TI, so the same code, for instance RPL, is told apart by the year
    // alone.
    QString minat(const QString &year, const QString &code) const
    {
        return f.scalar("select f_peminatan_id from tbl_peminatan where f_progdi_id = " + f.programmeId("TI") +
                        " and f_kurikulum = " + year + " and f_kodeminat = '" + code + "'");
    }
    // Counts the pairs of one source over all target years. Table and column names go into the
    // statement as they are, so one helper serves both kinds of equivalence.
    int pairsOf(const QString &table, const QString &column, const QString &source) const
    {
        return f.count("select count(*) from " + table + " where " + column + " = " + source);
    }
    // The dialog's rows with a tick, by the given column.
    static QStringList ticked(const TEquivalenceDialog *d, int col)
    {
        QStringList out;
        // Row 0 holds the titles. The texts are collected in grid order, so comparing the result
        // with a list checks the order along with the ticks.
        for (int r = 1; r <= dataRows(d->Grid1); ++r)
            if (d->Grid1->isChecked(TEquivalenceDialog::ColPilih, r))
                out << d->Grid1->cell(col, r);
        return out;
    }
    static int rowOf(const plat::StringGrid *grid, int col, const QString &text)
    {
        // A text that is not in the column gives 0, the title row, because indexOf returns -1 in
        // that case.
        return int(columnTexts(grid, col).indexOf(text)) + 1;
    }
    static void click(TEquivalenceDialog *d, int row, bool on)
    {
        // Setting the tick does not stand for a user's click on its own; the handler, which keeps
        // the ticks down to one for specialisations, has to be called with the new state after it.
        d->Grid1->setChecked(TEquivalenceDialog::ColPilih, row, on);
        d->Grid1CheckBoxClick(TEquivalenceDialog::ColPilih, row, on);
    }

private Q_SLOTS:
    void initTestCase() { RegisterCurriculumForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void saveFlagsHaveTheirOwnSense_data();
    void saveFlagsHaveTheirOwnSense();
    void courseBrowseListsTheSourceYear();
    void everyProgrammeListsItsCurriculumYears();
    void courseDialogTicksRecordedPairsAndSavesEveryRow();
    void doubleClickOpensTheFirstListedCourse();
    void deleteRemovesThePairsOfEveryTargetYear();
    void orderRuleStopsBrowseEnterAndPrint_data();
    void orderRuleStopsBrowseEnterAndPrint();
    void specialisationKeepsOneTickWhateverTheGridOrder_data();
    void specialisationKeepsOneTickWhateverTheGridOrder();
    void specialisationDeleteAndServerRefusals();
    void printMatchesTheReference();
    void dialogPicture();
};

// Ticked rows are sent with 0 to the equivalence functions, while the identical-course
// function records with 1.
void TestEquivalence::saveFlagsHaveTheirOwnSense_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("flag");
    // The recorded column is what the check function has to answer after the call: 1 for a stored
    // pair, 0 for none.
    QTest::addColumn<int>("recorded");
    QTest::newRow("course: 0 records") << "fn_prosesmatakuliahsetara" << "fn_matakuliahsetara" << 0 << 1;
    QTest::newRow("course: 1 removes") << "fn_prosesmatakuliahsetara" << "fn_matakuliahsetara" << 1 << 0;
    QTest::newRow("specialisation: 0 records") << "fn_prosespeminatansetara" << "fn_peminatansetara" << 0 << 1;
    QTest::newRow("specialisation: 1 removes") << "fn_prosespeminatansetara" << "fn_peminatansetara" << 1 << 0;
}

void TestEquivalence::saveFlagsHaveTheirOwnSense()
{
    QFETCH(QString, save);
    QFETCH(QString, check);
    QFETCH(int, flag);
    QFETCH(int, recorded);
    // The kind of equivalence is read from the function's name, and it decides whether the two ids
    // are those of courses or of specialisations.
    const bool course = save.contains(QStringLiteral("matakuliah"));
    // Start from the opposite state, so each sense has to change something.
    const QString source = course ? f.courseId("TI", "2020", "TIF2102") : minat("2020", "MMD");
    const QString target = course ? f.courseId("TI", "2024", "TIF4101") : minat("2024", "KCA");
    // For flag 0 the pair is first removed with 1, and for flag 1 it is first recorded with 0. The
    // check then has to show 1 - recorded before the call under test is made.
    f.db->exec(QStringLiteral("select %1(%2, %3, cint2('%4'))").arg(save, source, target).arg(1 - flag));
    QCOMPARE(f.scalar(QStringLiteral("select %1(%2, %3)").arg(check, source, target)).toInt(), 1 - recorded);
    for (int call = 0; call < 2; ++call)  // the repeat changes nothing
        QCOMPARE(f.scalar(QStringLiteral("select %1(%2, %3, cint2('%4'))").arg(save, source, target).arg(flag)), QString());
    QCOMPARE(f.scalar(QStringLiteral("select %1(%2, %3)").arg(check, source, target)).toInt(), recorded);
    // With one argument the check function lists the partners as text. Comparing it with the flag
    // works because neither source has another pair in the demo data; a further one would leave
    // text behind after the removal.
    QCOMPARE(f.scalar(QStringLiteral("select %1(%2)").arg(check, source)).isEmpty(), recorded == 0);
}

void TestEquivalence::everyProgrammeListsItsCurriculumYears()
{
    // Each programme of the list, the first one included, offers its own curriculum years,
    // oldest first, in both year boxes.
    auto *b = f.open<TfrmMatakuliahSetara>();
    // With a single programme the loop would say nothing about the later entries of the list.
    QVERIFY(b->cmbJurusan->count() > 1);
    int withYears = 0;
    for (int i = 0; i < b->cmbJurusan->count(); ++i) {
        b->cmbJurusan->setCurrentIndex(i);
        b->cmbJurusanClick();
        const QString programme = b->cmbJurusan->columnText(0);
        // For a programme without courses the aggregate is null and is read as an empty text,
        // which equals the joined entries of an empty box.
        const QString years = f.scalar("select string_agg(k::text, ',' order by k) from (select distinct f_kurikulum k "
                                       "from tbl_matakuliah where f_progdi_id = " + programme + ") y");
        // Joining the entries to one text compares number, order and duplicates at once, for
        // instance "2016,2020,2024".
        for (const QComboBox *box : {b->cmbKurikulum1, b->cmbKurikulum2}) {
            QStringList items;
            for (int r = 0; r < box->count(); ++r)
                items << box->itemText(r);
            QCOMPARE(items.join(QLatin1Char(',')), years);
        }
        // Programmes with at least one year are counted, so that the last check can show that the
        // list also holds one without any.
        withYears += years.isEmpty() ? 0 : 1;
        if (i == 0)
            QVERIFY2(!years.isEmpty(), "the first programme has courses");
    }
    QVERIFY(withYears < b->cmbJurusan->count());  // a programme without courses lists none
}

void TestEquivalence::courseBrowseListsTheSourceYear()
{
    auto *b = f.open<TfrmMatakuliahSetara>();
    QCOMPARE(b->objectName(), QStringLiteral("frmMatakuliahSetara"));
    // The form is found by its class name with the leading T, while its object name goes without
    // it; the dialog handlers below use the form of the object name.
    QVERIFY(FindFormClass(QStringLiteral("TfrmMatakuliahSetara")));
    // Opened empty, both years on the oldest.
    QCOMPARE(dataRows(b->Grid), 0);
    b->cmbJurusan->selectByKey(0, f.programmeId("TI"));
    b->cmbJurusanClick();
    QCOMPARE(b->cmbKurikulum1->currentText(), QStringLiteral("2016"));
    QCOMPARE(b->cmbKurikulum2->currentText(), QStringLiteral("2016"));
    QCOMPARE(b->cmbKurikulum2->itemText(2), QStringLiteral("2024"));
    // A year choice loads the source year even while the target is not later.
    b->cmbKurikulum1->setCurrentIndex(1);
    // The source is now 2020 and the target still 2016, an order that "&Browse" refuses with a
    // warning. Choosing a year has to load the list all the same.
    b->cmbKurikulum1Click();
    QVERIFY(f.recorded("message").isEmpty());
    QCOMPARE(dataRows(b->Grid), 40);
    QCOMPARE(b->Grid->rowTexts(0), (QStringList{"NO", "ID MATAKULIAH", "KODEMK", "MATAKULIAH", "SKS", "KONSENTRASI",
                                                "MATAKULIAH SETARA"}));
    // The id column has no width but stays in the grid, so the key of a row can still be read from
    // it.
    QCOMPARE(b->Grid->colWidth(1), 0);
    QCOMPARE(b->Grid->cell(3, 1), QStringLiteral("Administrasi Jaringan"));  // by name
    const int row = rowOfKey(b->Grid, f.courseId("TI", "2020", "TIF2733"));
    // The target box stands on 2016 here, yet the last column names a course of 2024: it shows the
    // partners of the source whatever target year is chosen.
    QCOMPARE(b->Grid->rowTexts(row).mid(2),
             (QStringList{"TIF2733", "Animasi Komputer", "3", "MMD - Multimedia", "TIF4733 - Animasi Komputer"}));
    // Horizontal and vertical alignment share one value, so each is masked out before it is
    // compared.
    QCOMPARE(b->Grid->cellAlignment(6, row) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(b->Grid->cellAlignment(4, row) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (int col : {4, 6})  // centred in the fitted row's height as well
        QCOMPARE(b->Grid->cellAlignment(col, row) & Qt::AlignVertical_Mask, Qt::AlignVCenter);
}

void TestEquivalence::courseDialogTicksRecordedPairsAndSavesEveryRow()
{
    auto *b = openOn<TfrmMatakuliahSetara>("TI", "2020", "2024");
    const QString source = f.courseId("TI", "2020", "TIF2102");  // Struktur Data: none yet
    // Enter and Delete work on the current row, so the source has to be made current first.
    QVERIFY(selectKey(b->Grid, source));
    const QStringList chosen{"TIF4101", "TIF4102"};
    // A failed check inside the handler leaves only the handler, and a handler that is not called
    // checks nothing at all. The counter shows that the dialog did open.
    int opened = 0;
    f.onDialog<TfrmMatakuliahSetara1>(QStringLiteral("frmMatakuliahSetara1"), [&](TfrmMatakuliahSetara1 *d) {
        ++opened;
        QCOMPARE(d->windowTitle(), QStringLiteral("pilih matakuliah penyetaraan..."));
        QCOMPARE(dataRows(d->Grid1), 41);  // every course of the target year
        QVERIFY(ticked(d, TfrmMatakuliahSetara1::ColKode).isEmpty());
        // The hidden column keeps the recorded state, "1" for a stored pair, apart from the tick,
        // which the user may change before saving.
        QVERIFY(d->Grid1->isColumnHidden(TfrmMatakuliahSetara1::ColFlag));
        // Course rows may carry several ticks, so they are set directly without the click handler.
        for (const QString &code : chosen)
            d->Grid1->setChecked(TEquivalenceDialog::ColPilih, rowOf(d->Grid1, TfrmMatakuliahSetara1::ColKode, code), true);
        d->btnSimpanClick();
    });
    // The call comes back after the dialog has been dealt with by the handler above, so the
    // results can be checked right away.
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(opened, 1);
    for (const QString &code : chosen)
        QCOMPARE(f.scalar("select fn_matakuliahsetara(" + source + ", " + f.courseId("TI", "2024", code) + ")"), QStringLiteral("1"));
    QCOMPARE(pairsOf("tbl_matakuliahsetarakurikulum", "f_matakuliah_id", source), 2);
    // Only the current row was read again; it names both.
    QCOMPARE(b->Grid->cell(TfrmMatakuliahSetara::ColSetara, b->CurrentRow()).count(QLatin1Char('\n')), 1);
    // Of the two partners, the one with the lower code comes first in the cell.
    QVERIFY(b->Grid->cell(TfrmMatakuliahSetara::ColSetara, b->CurrentRow()).startsWith(QStringLiteral("TIF4101 - ")));
    // Opened again: the pairs are ticked and lime; nothing ticked saves none.
    f.onDialog<TfrmMatakuliahSetara1>(QStringLiteral("frmMatakuliahSetara1"), [&](TfrmMatakuliahSetara1 *d) {
        QCOMPARE(ticked(d, TfrmMatakuliahSetara1::ColKode), chosen);
        const int row = rowOf(d->Grid1, TfrmMatakuliahSetara1::ColKode, chosen.first());
        QCOMPARE(d->Grid1->cell(TfrmMatakuliahSetara1::ColFlag, row), QStringLiteral("1"));
        QCOMPARE(d->Grid1->cellStyle(TfrmMatakuliahSetara1::ColNama, row).background, QColor(0, 255, 0));
        // This relies on the neighbouring row being a course without a pair. TIF4102 is recorded
        // too, so a change of names or order in the demo data could put a lime row here.
        QVERIFY(d->Grid1->cellStyle(TfrmMatakuliahSetara1::ColNama, row + 1).background != QColor(0, 255, 0));
        // Over the whole list, first row to last: lime exactly where the pair is recorded.
        for (int r = d->Grid1->fixedRows(); r < d->Grid1->rowCount(); ++r) {
            const bool recorded = d->Grid1->cell(TfrmMatakuliahSetara1::ColFlag, r).trimmed() == QLatin1String("1");
            QVERIFY2((d->Grid1->cellStyle(TfrmMatakuliahSetara1::ColNama, r).background == QColor(0, 255, 0)) == recorded,
                     qPrintable(QString::number(r)));
        }
        d->Grid1->setAllChecked(TEquivalenceDialog::ColPilih, false);
        // Unticked rows are sent as well, which is why saving with no tick at all removes both
        // pairs instead of leaving them.
        d->btnSimpanClick();
    });
    // The double click is the second way to the same dialog; its handler gets the column and then
    // the row.
    b->GridDblClick(3, b->CurrentRow());
    QCOMPARE(pairsOf("tbl_matakuliahsetarakurikulum", "f_matakuliah_id", source), 0);
    QCOMPARE(b->Grid->cell(TfrmMatakuliahSetara::ColSetara, b->CurrentRow()), QString());
    // "&Keluar" sends nothing.
    f.onDialog<TfrmMatakuliahSetara1>(QStringLiteral("frmMatakuliahSetara1"), [&](TfrmMatakuliahSetara1 *d) {
        d->Grid1->setAllChecked(TEquivalenceDialog::ColPilih, true);
        // Every row is ticked before leaving, so a single pair stored by mistake would show in the
        // count that follows.
        d->btnKeluarClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(pairsOf("tbl_matakuliahsetarakurikulum", "f_matakuliah_id", source), 0);
    QVERIFY(f.recorded("message").isEmpty());
}

// A person's double click on the first course of the list opens its dialog, and what is ticked
// there lands on that course's row.
void TestEquivalence::doubleClickOpensTheFirstListedCourse()
{
    auto *b = openOn<TfrmMatakuliahSetara>("TI", "2020", "2024");
    b->resize(1000, 600);
    // Mouse events need a window that is really shown and large enough for the first row to be in
    // view, unlike the tests that call the handlers directly.
    b->show();
    QVERIFY(QTest::qWaitForWindowExposed(b));
    QCOMPARE(b->Grid->cell(TfrmMatakuliahSetara::ColNama, 1), QStringLiteral("Administrasi Jaringan"));
    QCOMPARE(b->Grid->cell(TfrmMatakuliahSetara::ColSetara, 1), QStringLiteral("TIF4524 - Administrasi Jaringan"));
    int opened = 0;
    f.onDialog<TfrmMatakuliahSetara1>(QStringLiteral("frmMatakuliahSetara1"), [&](TfrmMatakuliahSetara1 *d) {
        ++opened;
        // The tick on TIF4524 proves that the dialog was opened for the course in row 1 and not
        // for some other current row.
        QCOMPARE(ticked(d, TfrmMatakuliahSetara1::ColKode), QStringList{"TIF4524"});  // that course's pair
        d->Grid1->setChecked(TEquivalenceDialog::ColPilih, rowOf(d->Grid1, TfrmMatakuliahSetara1::ColKode, "TIF4101"), true);
        d->btnSimpanClick();
    });
    // This goes through the grid's own mouse handling, so it also covers how a position is turned
    // into a cell and how the handler is connected.
    QVERIFY(gridinput::doubleClickCell(b->Grid, TfrmMatakuliahSetara::ColNama, 1));
    QCOMPARE(opened, 1);
    QCOMPARE(b->Grid->cell(TfrmMatakuliahSetara::ColSetara, 1),
             QStringLiteral("TIF4101 - Dasar Pemrograman\nTIF4524 - Administrasi Jaringan"));
    // The id is read from the clicked row itself, which ties the two stored pairs to the course
    // shown there.
    QCOMPARE(pairsOf("tbl_matakuliahsetarakurikulum", "f_matakuliah_id", b->Grid->cell(TfrmMatakuliahSetara::ColId, 1)), 2);
}

void TestEquivalence::deleteRemovesThePairsOfEveryTargetYear()
{
    const QString source = f.courseId("TI", "2016", "TIF1101");
    // The source gets one partner in 2020 and one in 2024. The browse is then opened for 2020
    // only, so the delete has to reach beyond the chosen target year.
    for (const QString &target : {f.courseId("TI", "2020", "TIF2101"), f.courseId("TI", "2024", "TIF4101")})
        QCOMPARE(f.scalar("select fn_prosesmatakuliahsetara(" + source + ", " + target + ", cint2('0'))"), QString());
    auto *b = openOn<TfrmMatakuliahSetara>("TI", "2016", "2020");
    const int rows = dataRows(b->Grid);
    QVERIFY(selectKey(b->Grid, source));
    QCOMPARE(b->Grid->cell(TfrmMatakuliahSetara::ColSetara, b->CurrentRow()),
             QStringLiteral("TIF2101 - Algoritma dan Pemrograman\nTIF4101 - Dasar Pemrograman"));
    f.dialogs->confirmAnswers.enqueue(false);
    // The first answer in the queue is a refusal, so both pairs have to be left after this key.
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(pairsOf("tbl_matakuliahsetarakurikulum", "f_matakuliah_id", source), 2);
    f.dialogs->confirmAnswers.enqueue(true);
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.recorded("confirm").last(), QStringLiteral("Apakah Data Akan DiHapus ?"));
    QCOMPARE(pairsOf("tbl_matakuliahsetarakurikulum", "f_matakuliah_id", source), 0);
    // The row leaves the grid without a reload, although only its pairs were deleted and not the
    // course.
    QCOMPARE(dataRows(b->Grid), rows - 1);  // the row goes until the next load; the course stays
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_matakuliah_id = " + source), 1);
    b->btnBrowseClick();
    QCOMPARE(dataRows(b->Grid), rows);
    // Removing one source's pair leaves another source's pair to the same target.
    const QString other = f.courseId("TI", "2016", "TIF1102"), target = f.courseId("TI", "2020", "TIF2101");
    // Two sources now share one target, so a removal that looked at the target alone would take
    // both pairs away.
    for (const QString &from : {source, other})
        QCOMPARE(f.scalar("select fn_prosesmatakuliahsetara(" + from + ", " + target + ", cint2('0'))"), QString());
    QCOMPARE(f.scalar("select fn_prosesmatakuliahsetara(" + source + ", " + target + ", cint2('1'))"), QString());
    QCOMPARE(pairsOf("tbl_matakuliahsetarakurikulum", "f_matakuliah_id", source), 0);
    QCOMPARE(pairsOf("tbl_matakuliahsetarakurikulum", "f_matakuliah_id", other), 1);
}

void TestEquivalence::orderRuleStopsBrowseEnterAndPrint_data()
{
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("same year") << "TI" << "2020" << "2020";
    QTest::newRow("earlier target") << "TI" << "2024" << "2020";
    // MM has no courses and therefore no years, so both boxes stay empty and there is nothing to
    // name as source or target.
    QTest::newRow("programme without courses") << "MM" << "" << "";
}

void TestEquivalence::orderRuleStopsBrowseEnterAndPrint()
{
    QFETCH(QString, programme);
    QFETCH(QString, source);
    QFETCH(QString, target);
    auto *b = openOn<TfrmMatakuliahSetara>(programme, source, target);
    QCOMPARE(b->cmbKurikulum1->count(), source.isEmpty() ? 0 : 3);
    // The list may hold rows at this point, because choosing the source year loads them even where
    // the order of years is wrong; the refused "&Browse" has to leave that list alone.
    const int rows = dataRows(b->Grid);
    f.dialogs->modalHandlers[QStringLiteral("frmMatakuliahSetara1")] = [](QWidget *) {
        // QFAIL contains a return without a value, which the outer function, returning an int,
        // could not take; the inner one gives it a place to return from.
        [] { QFAIL("the dialog opened"); }();
        return 0;
    };
    const QString warning = QStringLiteral("KURIKULUM TUJUAN HARUS LEBIH BESAR DARI KURIKULUM ASAL");
    b->btnBrowseClick();
    QCOMPARE(f.recorded("message"), QStringList{warning});
    QCOMPARE(dataRows(b->Grid), rows);
    b->btnPreviewClick();
    QCOMPARE(f.recorded("message").size(), 2);
    // The check of the years comes before the print data is written, so a refused print must leave
    // no data file behind.
    QVERIFY(!QFile::exists(gCdsDir + "rptMatakuliahSetara.cds"));
    b->Grid->setCurrentCell(3, 1);
    b->GridKeyDown(Qt::Key_Return);
    // Enter warns only on a row with an id; the empty list's row does nothing.
    QCOMPARE(f.recorded("message").size(), rows > 0 ? 3 : 2);
    // Whether two or three warnings were given, the last one has to be the same text under the
    // same caption.
    QCOMPARE(f.recorded("message").last(), warning);
    QCOMPARE(f.dialogs->entries.last().caption, QStringLiteral("Warning"));
}

void TestEquivalence::specialisationKeepsOneTickWhateverTheGridOrder_data()
{
    // The sort order travels as a plain int because the data column is declared as one; it is cast
    // back where the grid is sorted.
    QTest::addColumn<int>("order");
    QTest::newRow("codes ascending") << int(Qt::AscendingOrder);
    QTest::newRow("codes descending") << int(Qt::DescendingOrder);
}

void TestEquivalence::specialisationKeepsOneTickWhateverTheGridOrder()
{
    QFETCH(int, order);
    auto *b = openOn<TfrmPeminatanSetara>("TI", "2020", "2024");
    QCOMPARE(b->objectName(), QStringLiteral("frmPeminatanSetara"));
    // The two browses share their layout, but only the one for courses has a print button.
    QVERIFY(b->btnPreview == nullptr);  // no print
    QCOMPARE(columnTexts(b->Grid, TfrmPeminatanSetara::ColKode), (QStringList{"JKD", "MMD", "RPL"}));
    const QString rpl = minat("2020", "RPL");
    QVERIFY(selectKey(b->Grid, rpl));
    QCOMPARE(b->Grid->cell(TfrmPeminatanSetara::ColSetara, b->CurrentRow()), QStringLiteral("RPL - Rekayasa Perangkat Lunak"));
    f.onDialog<TfrmPeminatanSetara1>(QStringLiteral("frmPeminatanSetara1"), [&](TfrmPeminatanSetara1 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("pilih konsentrasi yang setara ..."));
        QCOMPARE(columnTexts(d->Grid1, TfrmPeminatanSetara1::ColKode), (QStringList{"KCA", "KSB", "RPL"}));
        QCOMPARE(ticked(d, TfrmPeminatanSetara1::ColKode), QStringList{"RPL"});
        // The codes are KCA, KSB and RPL, so row 3 is the recorded RPL.
        QCOMPARE(d->Grid1->cellStyle(TfrmPeminatanSetara1::ColNama, 3).background, QColor(0, 255, 0));
        // A second tick unticks the first; unticking the one ticked leaves none.
        click(d, 1, true);
        QCOMPARE(ticked(d, TfrmPeminatanSetara1::ColKode), QStringList{"KCA"});
        click(d, 1, false);
        QVERIFY(ticked(d, TfrmPeminatanSetara1::ColKode).isEmpty());
        click(d, 2, true);
        click(d, 1, true);
        // After KSB in row 2 and then KCA in row 1 only the later tick is left; the recorded RPL
        // was unticked by the first click.
        QCOMPARE(ticked(d, TfrmPeminatanSetara1::ColKode), QStringList{"KCA"});
        // The old pair's row may come before or after the new one.
        d->Grid1->sortByColumn(TfrmPeminatanSetara1::ColKode, Qt::SortOrder(order));
        // Saving has to take RPL away and record KCA. Ascending, KCA is met first and RPL after
        // it; descending, it is the other way round. Both must end with KCA alone, so neither step
        // may undo the other.
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    // All partners are joined to one text, so an old pair left beside the new one would show up as
    // a second id.
    QCOMPARE(f.scalar("select string_agg(f_peminatan_id_setara::text, ',') from tbl_peminatansetarakurikulum where "
                      "f_peminatan_id = " + rpl),
             minat("2024", "KCA"));
    QCOMPARE(b->Grid->cell(TfrmPeminatanSetara::ColSetara, b->CurrentRow()), QStringLiteral("KCA - Kecerdasan Artifisial"));
}

void TestEquivalence::specialisationDeleteAndServerRefusals()
{
    const QString jkd = minat("2020", "JKD");
    // Recording a second target of the same year replaces the first, so one pair stays.
    QCOMPARE(f.scalar("select fn_prosespeminatansetara(" + jkd + ", " + minat("2024", "KCA") + ", cint2('0'))"), QString());
    // The call has to leave a single line here; a former target of 2024 standing beside the new
    // one would add another.
    QCOMPARE(f.scalar("select fn_peminatansetara(" + jkd + ")"), QStringLiteral("KCA - Kecerdasan Artifisial"));
    // A target of an earlier year or another programme is refused.
    QVERIFY(!f.scalar("select fn_prosespeminatansetara(" + minat("2024", "KCA") + ", " + jkd + ", cint2('0'))").isEmpty());
    // This specialisation is of 2024, so the year would be acceptable and the refusal has to come
    // from the programme.
    const QString mn = f.scalar("select f_peminatan_id from tbl_peminatan where f_kodeminat = 'MPM' and f_kurikulum = 2024");
    QVERIFY(!f.scalar("select fn_prosespeminatansetara(" + jkd + ", " + mn + ", cint2('0'))").isEmpty());
    // Nor is one of the same year.
    QVERIFY(!f.scalar("select fn_prosespeminatansetara(" + jkd + ", " + minat("2020", "MMD") + ", cint2('0'))").isEmpty());
    // None of the three refused calls may have changed anything: the pair with KCA is still the
    // only one.
    QCOMPARE(pairsOf("tbl_peminatansetarakurikulum", "f_peminatan_id", jkd), 1);
    // A target of a third year stands beside the one of 2024.
    const QString later = f.scalar("insert into tbl_kurikulum values (2028); insert into tbl_peminatan (f_kodeminat, "
                                   "f_progdi_id, f_namaminat, f_kurikulum) values ('DSA', " + f.programmeId("TI") +
                                   ", 'Sains Data', 2028) returning f_peminatan_id");
    // The rule of one target counts per target year, so 2028 is added beside 2024 instead of
    // replacing it.
    QCOMPARE(f.scalar("select fn_prosespeminatansetara(" + jkd + ", " + later + ", cint2('0'))"), QString());
    // KCA stands before DSA, so the lines are not ordered by code.
    QCOMPARE(f.scalar("select fn_peminatansetara(" + jkd + ")"),
             QStringLiteral("KCA - Kecerdasan Artifisial\nDSA - Sains Data"));
    // Delete asks its own question and drops every pair of the source.
    auto *b = openOn<TfrmPeminatanSetara>("TI", "2020", "2024");
    QVERIFY(selectKey(b->Grid, jkd));
    f.dialogs->confirmAnswers.enqueue(true);
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.recorded("confirm"), QStringList{"Apakah Semua Konsentrasi Setara Yang Terkait Akan DiHapus ?"});
    // The browse was opened for 2024, but the pair with the year 2028 has to go as well.
    QCOMPARE(pairsOf("tbl_peminatansetarakurikulum", "f_peminatan_id", jkd), 0);
    // Of the three specialisations of 2020 two are left in the grid.
    QCOMPARE(dataRows(b->Grid), 2);
    // A programme whose courses have one year only: Browse refuses.
    auto *one = openOn<TfrmPeminatanSetara>("IH", "2020", "2020");
    one->btnBrowseClick();
    QCOMPARE(f.recorded("message").last(), QStringLiteral("KURIKULUM TUJUAN HARUS LEBIH BESAR DARI KURIKULUM ASAL"));
}

void TestEquivalence::printMatchesTheReference()
{
    auto *b = openOn<TfrmMatakuliahSetara>("TI", "2020", "2024");
    b->btnPreviewClick();
    QVERIFY(f.recorded("message").isEmpty());
    // The folder for print data is a temporary one set by the fixture, so a file found here was
    // written by this very print.
    QVERIFY(QFile::exists(gCdsDir + "rptMatakuliahSetara.cds"));
    QCOMPARE(b->frReport1->variable("kurikulum1").toString(), QStringLiteral("2020"));
    QCOMPARE(b->frReport1->variable("kurikulum2").toString(), QStringLiteral("2024"));
    QCOMPARE(b->frReport1->variable("username").toString(), QStringLiteral("Supervisor Akademik"));
    QCOMPARE(b->frReport1->variable("jurusan").toString(), b->ProgrammeName());
    // The date text carries a blank at its end. It is trimmed off before the replacement below, so
    // that only the date itself is looked for.
    QVERIFY(b->frReport1->variable("tanggal").toString().endsWith(QLatin1Char(' ')));
    const QString path = f.cds.filePath(QStringLiteral("out.txt"));
    b->frReport1->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(out.readAll());
    // The date differs from day to day and would spoil the comparison, so a fixed mark takes its
    // place in the output and in the reference.
    text.replace(b->frReport1->variable("tanggal").toString().trimmed(), QStringLiteral("<TANGGAL>"));
    const QString refPath = QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptMatakuliahSetara.txt");
    // With this variable set, the present output becomes the new reference, and the comparison
    // below then passes by itself. Such a run renews the file and checks nothing of its content.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        // The inner file object ends with this block, which closes the file and writes out what it
        // holds before it is opened again for reading.
        QFile ref(refPath);
        QVERIFY(ref.open(QIODevice::WriteOnly));
        ref.write(text.toUtf8());
    }
    QFile ref(refPath);
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
}

void TestEquivalence::dialogPicture()
{
    // The picture is made on request: without a folder the test is skipped, and no data is
    // touched.
    if (testsupport::shotDir().isEmpty())
        QSKIP("RUV_SHOT_DIR not set");
    const QString source = f.courseId("TI", "2020", "TIF2521");  // Kecerdasan Buatan
    // Two recorded pairs give the picture ticked and lime rows beside the plain ones.
    for (const char *code : {"TIF4521", "TIF4522"})
        f.db->exec("select fn_prosesmatakuliahsetara(" + source + ", " + f.courseId("TI", "2024", code) + ", cint2('0'))");
    auto *b = openOn<TfrmMatakuliahSetara>("TI", "2020", "2024");
    QVERIFY(selectKey(b->Grid, source));
    // It is set inside the handler, so it stays false both when the dialog does not open and when
    // the picture cannot be written.
    bool saved = false;
    f.onDialog<TfrmMatakuliahSetara1>(QStringLiteral("frmMatakuliahSetara1"), [&](TfrmMatakuliahSetara1 *d) {
        d->resize(760, 620);
        d->show();
        d->Grid1->setCurrentCell(3, 1);
        // Gives the event loop a moment to lay out and paint the dialog before it is captured.
        QTest::qWait(50);
        saved = testsupport::saveShot(d->grab(), QStringLiteral("matakuliah-setara-dialog.png"));
    });
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY(saved);
}

QTEST_MAIN(TestEquivalence)
#include "test_courserel_equivalence.moc"
