// The competence screens against the demo programmes: competences and study materials with
// their dialog, the element matrix and the study-material matrix with its tick dialog.

#include "tests/curriculum/curriculumfixture.h"

#include "core/formregistry.h"
#include "core/shell.h"
#include "curriculum/unitKBK.h"
#include "curriculum/unitKBK1.h"
#include "curriculum/unitKBKMatriks.h"
#include "curriculum/unitKBKMatriksKajian.h"
#include "curriculum/unitKBKMatriksKajian1.h"
#include "platform/dberror.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

// Drives the competence screens through their own widgets and handlers and checks the outcome in
// the grids, in the recorded messages and by SQL. A test opens a screen with openOn, finds rows by
// the id that kbkId looks up, and then presses a key, double-clicks or saves. Where a dialog opens
// inside such a call, its handler has to be registered on the fixture beforehand and plays the
// user. Other workstations are imitated by SQL run between loading and saving. The tests share one
// fixture member, which is set up and torn down around each of them.
class TestKbk : public QObject {
    Q_OBJECT
    CurriculumFixture f;

    // Column 0 of the programme list holds the programme id. The click handler is called by hand
    // after the selection, and callers expect a filled grid as soon as this returns.
    template <class Screen>
    Screen *openOn(const QString &programme)
    {
        auto *s = f.open<Screen>();
        s->cmbJurusan->selectByKey(0, f.programmeId(programme));
        s->cmbJurusanClick();
        return s;
    }
    // Ids are looked up by programme, kind and number, so no test depends on a fixed id. Kind and
    // number are text with a leading zero: "1" would not find the row "01". The values are pasted
    // into the statement unescaped, so pass plain literals.
    QString kbkId(const QString &programme, const QString &kind, const QString &number) const
    {
        return f.scalar(QStringLiteral("select f_kbk_id from tbl_kbk where f_progdi_id = %1 and f_kodekbk = '%2' and "
                                       "f_nomorurut = '%3'")
                            .arg(f.programmeId(programme), kind, number));
    }
    // The linked study materials as the database function words them, one "number. description"
    // per line, and empty text when nothing is linked.
    QString materials(const QString &id) const { return f.scalar("select fn_datakbkbahankajian(" + id + ")"); }
    QString elements(const QString &id) const
    {
        // concat_ws leaves NULL out together with its separator but keeps empty text. Five stored
        // values therefore give four bars, as in "|Y|Y|Y|", and a column left NULL shows up as a
        // missing bar.
        return f.scalar("select concat_ws('|', f_matriks_elemen_1, f_matriks_elemen_2, f_matriks_elemen_3, "
                        "f_matriks_elemen_4, f_matriks_elemen_5) from tbl_kbk where f_kbk_id = " + id);
    }
    // Enter on the row of that id.
    static void enterOn(TKbkScreen *s, const QString &id)
    {
        // The row has to be current before the key handler runs, since the handler is given the
        // key but no row. A failing QVERIFY leaves this helper only; the calling test goes on.
        QVERIFY(selectKey(s->Grid, id));
        // The handler is called through the concrete class. A screen of any other type, such as
        // TfrmKBKMatriks, gets its row selected and nothing more.
        if (auto *k = qobject_cast<TfrmKBK *>(s))
            k->GridKeyDown(Qt::Key_Return);
        else if (auto *m = qobject_cast<TfrmKBKMatriksKajian *>(s))
            m->GridKeyDown(Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase() { RegisterCurriculumForms(); }
    // Qt Test runs this before each test and before each data row. The tests count on a fresh
    // state: one of them stores number 04 for programme TI, and a later one expects 04 to be
    // proposed again.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void competencesListInKindAndNumberOrder();
    void programmeWithoutRowsShowsTheHeaderOnly_data();
    void programmeWithoutRowsShowsTheHeaderOnly();
    void addProposesANumberPerKindAndAgainWhenTheKindChanges_data();
    void addProposesANumberPerKindAndAgainWhenTheKindChanges();
    void secondClerkAddingTheSameNumberIsRefused();
    void editChangesTheDescriptionOnlyKeepingItsLineBreaks();
    void emptyDescriptionIsRefused();
    void editOfARowDeletedMeanwhileWarns();
    void deleteReloadsAndRemovesTheLinksOnBothSides();

    void elementTicksRoundTripAndOddValuesAreWrittenBackEmpty();
    void materialLinksAreSetAndClearedThroughTheDialog();
    void cancelledTickDialogCallsNothing();
    void linkFunctionIsIdempotentAndRefusesForeignRows_data();
    void linkFunctionIsIdempotentAndRefusesForeignRows();

    void elementMatrixPicture();
};

// ---- competences

void TestKbk::competencesListInKindAndNumberOrder()
{
    auto *s = openOn<TfrmKBK>(QStringLiteral("TI"));
    QCOMPARE(s->objectName(), QStringLiteral("frmKBK"));
    QVERIFY(FindFormClass(QStringLiteral("TfrmKBK")));
    QCOMPARE(s->cmbJurusan->columnCount(), 4);  // the programme with its faculty
    QCOMPARE(s->Grid->rowTexts(0), (QStringList{"No", "ID", "Kode KBK", "Jenis Isian", "No Urut", "Deskripsi"}));
    QCOMPARE(dataRows(s->Grid), 12);
    // Programme TI has three rows of kind 01, two of 02, one of 03 and six of 04, twelve in all.
    // The numbers in column 4 start again at 01 with each kind, so sorting by number alone would
    // mix the kinds.
    QCOMPARE(columnTexts(s->Grid, 2),
             (QStringList{"01", "01", "01", "02", "02", "03", "04", "04", "04", "04", "04", "04"}));
    QCOMPARE(columnTexts(s->Grid, 4),
             (QStringList{"01", "02", "03", "01", "02", "01", "01", "02", "03", "04", "05", "06"}));
    // cell takes the column first, then the row, and row 0 is the header. Row 4 is thus the first
    // row of kind 02, after the three of kind 01, and row 7 is the first of kind 04.
    QCOMPARE(s->Grid->cell(3, 4), QStringLiteral("Kompetensi Pendukung"));
    QCOMPARE(s->Grid->cell(3, 7), QStringLiteral("Bahan Kajian"));
    QCOMPARE(s->Grid->cell(0, 12), QStringLiteral("12"));
    // The id column is hidden but still filled: selectKey and rowOfKey find rows by that id.
    QVERIFY(s->Grid->isColumnHidden(TKbkScreen::ColId));
    // Top-aligned text; the description of two lines makes its row taller.
    QCOMPARE(s->Grid->cellAlignment(5, 1) & Qt::AlignVertical_Mask, Qt::AlignTop);
    QCOMPARE(s->Grid->cellAlignment(5, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(s->Grid->cellAlignment(4, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(s->Grid->cell(5, 5).contains(QLatin1Char('\n')));
    QVERIFY(s->Grid->rowHeight(5) > s->Grid->rowHeight(4));
    // Another workstation adds a row: "&Browse" shows it.
    f.db->exec("insert into tbl_kbk (f_progdi_id, f_kodekbk, f_nomorurut, f_keterangan) values (" +
               f.programmeId("TI") + ", '03', '02', 'Baru')");
    s->btnBrowseClick();
    QCOMPARE(dataRows(s->Grid), 13);
}

void TestKbk::programmeWithoutRowsShowsTheHeaderOnly_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("columns");
    QTest::newRow("competences") << "TfrmKBK" << 6;
    QTest::newRow("elements") << "TfrmKBKMatriks" << 11;
    QTest::newRow("study materials") << "TfrmKBKMatriksKajian" << 7;
}

void TestKbk::programmeWithoutRowsShowsTheHeaderOnly()
{
    QFETCH(QString, screen);
    QFETCH(int, columns);
    // The class is known only by name here, so the form comes from the registered factory and is
    // added to the fixture's list by hand. The cast is unchecked: each name in the data must
    // belong to a TKbkScreen.
    auto *s = static_cast<TKbkScreen *>(FindFormClass(screen)());
    f.forms << s;
    s->cmbJurusan->selectByKey(0, f.programmeId(QStringLiteral("MM")));
    s->cmbJurusanClick();
    QCOMPARE(s->Grid->colCount(), columns);
    QCOMPARE(dataRows(s->Grid), 0);
    // The grid keeps a row 1 below the header even without data. It is squeezed to height 0, and
    // dataRows does not count it.
    QCOMPARE(s->Grid->rowHeight(1), 0);
    // Enter and Delete on the hidden row do nothing.
    s->Grid->setCurrentCell(2, 1);
    QCOMPARE(s->CurrentKey(), QString());
    if (auto *k = qobject_cast<TfrmKBK *>(s)) {
        k->GridKeyDown(Qt::Key_Return);
        k->GridKeyDown(Qt::Key_Delete);
    } else if (auto *m = qobject_cast<TfrmKBKMatriksKajian *>(s)) {
        m->GridKeyDown(Qt::Key_Return);
    } else if (auto *e = qobject_cast<TfrmKBKMatriks *>(s)) {
        // Saving an empty matrix must run through without a message and leave the button usable
        // again.
        e->btnSimpanClick();
        QVERIFY(e->btnSimpan->isEnabled());
    }
    QVERIFY(f.dialogs->entries.isEmpty());
}

// The proposal is the next number within programme and kind. TI has numbers up to 03 in kind 01,
// so 04 is next; kind 03 ends at 01 and gives 02; kind 04 ends at 06 and gives 07. MM has no rows
// and starts at 01.
void TestKbk::addProposesANumberPerKindAndAgainWhenTheKindChanges_data()
{
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("main competence") << "TI" << "01" << "04";
    QTest::newRow("other competence") << "TI" << "03" << "02";
    QTest::newRow("study material") << "TI" << "04" << "07";
    QTest::newRow("first of a programme") << "MM" << "02" << "01";
}

void TestKbk::addProposesANumberPerKindAndAgainWhenTheKindChanges()
{
    QFETCH(QString, programme);
    QFETCH(QString, kind);
    QFETCH(QString, proposed);
    auto *s = openOn<TfrmKBK>(programme);
    const int before = dataRows(s->Grid);
    // Registered before btnTambahClick because the dialog runs inside that call. For the same
    // reason the lambda may capture local variables by reference. A failed QCOMPARE in it ends the
    // lambda, not the test.
    f.onDialog<TfrmKBK1>(QStringLiteral("frmKBK1"), [&](TfrmKBK1 *d) {
        QCOMPARE(d->Opening().mode, FormMode::Add);
        QCOMPARE(d->windowTitle(), QStringLiteral("Input / Edit Kompetensi Lulusan"));
        QVERIFY(d->cmbKelompok->isEnabled());
        QVERIFY(d->edtNoUrut->isReadOnly());
        QCOMPARE(d->cmbKelompok->count(), 4);
        QCOMPARE(d->cmbKelompok->columnText(0), QStringLiteral("01"));  // the first kind chosen, its number proposed
        // The dialog starts on kind 01 whatever kind the data row is about, so the number expected
        // here depends on the programme alone.
        QCOMPARE(d->edtNoUrut->text(), programme == QLatin1String("TI") ? QStringLiteral("04") : QStringLiteral("01"));
        d->cmbKelompok->selectByKey(0, kind);
        d->cmbKelompokClick();
        QCOMPARE(d->edtNoUrut->text(), proposed);
        d->edtKeterangan->setPlainText(QStringLiteral("Kompetensi baru"));
        d->btnSimpanClick();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    s->btnTambahClick();
    QVERIFY(f.dialogs->messages().isEmpty());
    // Found by kind and proposed number, which shows that the row was stored under the chosen kind
    // and not under the 01 the dialog started with.
    const QString id = kbkId(programme, kind, proposed);
    QVERIFY(!id.isEmpty());
    QCOMPARE(f.scalar("select f_keterangan from tbl_kbk where f_kbk_id = " + id), QStringLiteral("Kompetensi baru"));
    QCOMPARE(dataRows(s->Grid), before + 1);  // reloaded
    QVERIFY(rowOfKey(s->Grid, id) > 0);
}

// Two clerks hold the same proposed number at once. The number is read when the dialog opens, so
// it can be taken by the time of saving; then the second insert must fail and the first row must
// stay as it is.
void TestKbk::secondClerkAddingTheSameNumberIsRefused()
{
    auto *s = openOn<TfrmKBK>(QStringLiteral("TI"));
    bool refused = false;
    f.onDialog<TfrmKBK1>(QStringLiteral("frmKBK1"), [&](TfrmKBK1 *d) {
        QCOMPARE(d->edtNoUrut->text(), QStringLiteral("04"));
        // Another clerk stores "04" first.
        f.db->exec("insert into tbl_kbk (f_progdi_id, f_kodekbk, f_nomorurut, f_keterangan) values (" +
                   f.programmeId("TI") + ", '01', '04', 'Lebih dulu')");
        d->edtKeterangan->setPlainText(QStringLiteral("Kedua"));
        // The error is caught within the handler, so it does not travel through the dialog code
        // that called it. The flag is checked after the call and would also stay false if the
        // dialog had not opened at all.
        try {
            d->btnSimpanClick();
        } catch (const plat::DbError &) {
            refused = true;
        }
    });
    s->btnTambahClick();
    QVERIFY(refused);
    // string_agg joins all rows with this number, so a duplicate that slipped in would read "Lebih
    // dulu,Kedua" or the reverse.
    QCOMPARE(f.scalar("select string_agg(f_keterangan, ',') from tbl_kbk where f_progdi_id = " + f.programmeId("TI") +
                      " and f_kodekbk = '01' and f_nomorurut = '04'"),
             QStringLiteral("Lebih dulu"));
}

void TestKbk::editChangesTheDescriptionOnlyKeepingItsLineBreaks()
{
    auto *s = openOn<TfrmKBK>(QStringLiteral("TI"));
    const QString id = kbkId("TI", "02", "01");
    f.onDialog<TfrmKBK1>(QStringLiteral("frmKBK1"), [&](TfrmKBK1 *d) {
        QCOMPARE(d->Opening().mode, FormMode::Edit);
        QVERIFY(!d->cmbKelompok->isEnabled());
        QCOMPARE(d->cmbKelompok->columnText(0), QStringLiteral("02"));
        QCOMPARE(d->edtNoUrut->text(), QStringLiteral("01"));
        QVERIFY(d->edtKeterangan->toPlainText().startsWith(QStringLiteral("Mampu bekerja sama")));
        // The kind list cannot change the number in edit mode.
        d->cmbKelompok->selectByKey(0, QStringLiteral("01"));
        d->cmbKelompokClick();
        QCOMPARE(d->edtNoUrut->text(), QStringLiteral("01"));
        // Blanks and line breaks at both ends are expected to go, while the empty line and the
        // indented list lines inside the text stay.
        d->edtKeterangan->setPlainText(QStringLiteral("  \n Mampu bekerja dalam tim:\n\n - lisan\n - tertulis \n\n"));
        d->btnSimpanClick();
    });
    enterOn(s, id);
    QVERIFY(f.dialogs->messages().isEmpty());
    // Kind, number and description are compared in one string, so a change of the kind or the
    // number would be noticed along with the text.
    QCOMPARE(f.scalar("select f_kodekbk || '|' || f_nomorurut || '|' || f_keterangan from tbl_kbk where f_kbk_id = " + id),
             QStringLiteral("02|01|Mampu bekerja dalam tim:\n\n - lisan\n - tertulis"));
    QCOMPARE(s->Grid->cell(5, rowOfKey(s->Grid, id)), QStringLiteral("Mampu bekerja dalam tim:\n\n - lisan\n - tertulis"));
    // A double-click edits as well.
    bool shown = false;
    // A plain handler returns the dialog result itself. 0 equals QDialog::Rejected, so this second
    // opening changes nothing.
    f.dialogs->modalHandlers[QStringLiteral("frmKBK1")] = [&](QWidget *) {
        shown = true;
        return 0;
    };
    s->GridDblClick(3, rowOfKey(s->Grid, id));
    QVERIFY(shown);
}

void TestKbk::emptyDescriptionIsRefused()
{
    auto *s = openOn<TfrmKBK>(QStringLiteral("TI"));
    const QString count = f.scalar("select count(*) from tbl_kbk");
    f.onDialog<TfrmKBK1>(QStringLiteral("frmKBK1"), [&](TfrmKBK1 *d) {
        // Blanks, tabs and line breaks alone count as an empty description.
        d->edtKeterangan->setPlainText(QStringLiteral(" \n\t \n"));
        d->btnSimpanClick();
        QCOMPARE(d->result(), 0);  // stays open
    });
    s->btnTambahClick();
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("DESKRIPSI KOMPETENSI MASIH KOSONG")});
    QCOMPARE(f.scalar("select count(*) from tbl_kbk"), count);
}

void TestKbk::editOfARowDeletedMeanwhileWarns()
{
    auto *s = openOn<TfrmKBK>(QStringLiteral("MN"));
    const QString id = kbkId("MN", "02", "01");
    f.onDialog<TfrmKBK1>(QStringLiteral("frmKBK1"), [&](TfrmKBK1 *d) {
        // The row disappears while its dialog is open, so the save has an id that matches no row.
        // It must warn instead of passing silently or inserting the text as a new row; the count
        // on 'Terlambat' further down checks the latter.
        f.db->exec("select fn_hapuskbk(" + id + ")");
        d->edtKeterangan->setPlainText(QStringLiteral("Terlambat"));
        d->btnSimpanClick();
    });
    enterOn(s, id);
    // The line break is CR LF, and the blanks before it and at the end belong to the expected
    // text.
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("NOMOR ID RECORD TIDAK ADA DALAM DATABASE \r\nSEGERA HUBUNGI TEMARO ")});
    QCOMPARE(f.count("select count(*) from tbl_kbk where f_keterangan = 'Terlambat'"), 0);
    QCOMPARE(rowOfKey(s->Grid, id), -1);  // reloaded
}

void TestKbk::deleteReloadsAndRemovesTheLinksOnBothSides()
{
    auto *s = openOn<TfrmKBK>(QStringLiteral("TI"));
    const QString competence = kbkId("TI", "01", "01");  // linked to materials 01 and 02
    const QString material = kbkId("TI", "04", "05");    // linked from competence 01/03
    const QString other = kbkId("TI", "01", "03");
    // Cancel keeps the row.
    f.dialogs->confirmAnswers.enqueue(false);
    // The refusal queued above answers the first confirmation only. The later deletes queue no
    // answer and are still expected to go through.
    QVERIFY(selectKey(s->Grid, competence));
    s->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.recorded("confirm"), QStringList{QStringLiteral("Apakah Data Akan DiHapus ?")});
    QCOMPARE(f.count("select count(*) from tbl_kbk where f_kbk_id = " + competence), 1);
    // Another workstation renamed a row: the reload after a delete shows it.
    f.db->exec("update tbl_kbk set f_keterangan = 'Berganti' where f_kbk_id = " + other);
    // No new selection is made: after the refused delete the same competence must still be the
    // current row.
    s->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.count("select count(*) from tbl_kbk where f_kbk_id = " + competence), 0);
    QCOMPARE(f.count("select count(*) from tbl_kbkbahankajian where f_kbk_id = " + competence), 0);
    QCOMPARE(dataRows(s->Grid), 11);
    QCOMPARE(s->Grid->cell(5, rowOfKey(s->Grid, other)), QStringLiteral("Berganti"));
    // The others keep their numbers.
    QCOMPARE(columnTexts(s->Grid, 4).mid(0, 2), (QStringList{"02", "03"}));
    // A material goes with its links from the competences.
    QVERIFY(selectKey(s->Grid, material));
    s->GridKeyDown(Qt::Key_Delete);
    // The link table refers to tbl_kbk twice, with the competence in f_kbk_id and the material in
    // f_kbk_kajian. Deleting a row has to clear the links in whichever role it had.
    QCOMPARE(f.count("select count(*) from tbl_kbkbahankajian where f_kbk_kajian = " + material), 0);
    // Competence 01/03 was linked to materials 01 and 05. With 05 deleted, 01 remains.
    QCOMPARE(materials(other), QStringLiteral("01. Algoritma dan pemrograman"));
    QCOMPARE(dataRows(s->Grid), 10);
    // The running number in column 0 is counted afresh after the reload, so the last of ten rows
    // shows 10 without gaps.
    QCOMPARE(s->Grid->cell(0, 10), QStringLiteral("10"));
}

// ---- matrices

void TestKbk::elementTicksRoundTripAndOddValuesAreWrittenBackEmpty()
{
    // Rows entered by older software: a lower-case letter, a blank and NULL.
    f.db->exec("alter table tbl_kbk alter column f_matriks_elemen_3 drop not null");
    const QString odd = kbkId("TI", "01", "02");
    f.db->exec("update tbl_kbk set f_matriks_elemen_1 = 'y', f_matriks_elemen_2 = ' ', f_matriks_elemen_3 = null, "
               "f_matriks_elemen_5 = 'Y' where f_kbk_id = " + odd);
    auto *s = openOn<TfrmKBKMatriks>(QStringLiteral("TI"));
    QCOMPARE(s->Grid->rowTexts(0).mid(5), (QStringList{"Deskripsi", " A ", " B ", " C ", " D ", " E "}));
    QCOMPARE(dataRows(s->Grid), 6);  // competences only, no study materials
    // Kind by kind, each kind's rows by number.
    QCOMPARE(columnTexts(s->Grid, 2), (QStringList{"01", "01", "01", "02", "02", "03"}));
    QCOMPARE(columnTexts(s->Grid, 4), (QStringList{"01", "02", "03", "01", "02", "01"}));
    QVERIFY(!columnTexts(s->Grid, 3).contains(QStringLiteral("Bahan Kajian")));
    QCOMPARE(s->LMDGroupBox1->title(), QStringLiteral("Elemen Kompetensi"));
    QCOMPARE(s->LMDLabel1->text().split(QLatin1Char('\n')).size(), 5);
    const int row = rowOfKey(s->Grid, odd);
    // Column c shows element c - 5. Columns 6 to 8 hold the 'y', the blank and the NULL set above,
    // and column 9 an element the update left alone. None may show a tick, since only a capital Y
    // counts; column 10 holds one.
    for (int c = 6; c <= 9; ++c)
        QVERIFY2(!s->Grid->isChecked(c, row), qPrintable(QString::number(c)));
    QVERIFY(s->Grid->isChecked(10, row));
    QVERIFY(s->Grid->canEdit(6, row));
    QVERIFY(!s->Grid->canEdit(5, row));
    // The demo's ticks show as stored.
    const QString first = kbkId("TI", "01", "03");
    QCOMPARE(elements(first), QStringLiteral("|Y|Y|Y|"));
    const int r3 = rowOfKey(s->Grid, first);
    QVERIFY(!s->Grid->isChecked(6, r3) && s->Grid->isChecked(7, r3) && s->Grid->isChecked(9, r3));

    // Every row is written, changed or not: a tick another workstation set after the load
    // goes back to what the grid shows.
    const QString untouched = kbkId("TI", "03", "01");
    f.db->exec("update tbl_kbk set f_matriks_elemen_2 = 'Y' where f_kbk_id = " + untouched);
    // The row is stored as "|Y|Y|Y|". Ticking column 6 sets element 1 and clearing column 9
    // empties element 4, which gives "Y|Y|Y||".
    s->Grid->setChecked(6, r3, true);
    s->Grid->setChecked(9, r3, false);
    s->btnSimpanClick();
    QVERIFY(s->btnSimpan->isEnabled());
    QCOMPARE(s->Grid->currentRow(), 1);
    QVERIFY(f.dialogs->entries.isEmpty());
    QCOMPARE(elements(first), QStringLiteral("Y|Y|Y||"));
    // The four bars show that the NULL became empty text as well. Had it stayed NULL, concat_ws
    // would have returned one bar fewer.
    QCOMPARE(elements(odd), QStringLiteral("||||Y"));
    // Element 2 is empty again: the Y set from outside after loading was overwritten by the
    // unticked cell of this grid.
    QCOMPARE(elements(untouched), QStringLiteral("Y||Y|Y|Y"));
    // Reading back shows what was saved.
    s->btnBrowseClick();
    // The row is looked up again because the grid was loaded anew.
    const int again = rowOfKey(s->Grid, first);
    QVERIFY(s->Grid->isChecked(6, again) && !s->Grid->isChecked(9, again));
}

void TestKbk::materialLinksAreSetAndClearedThroughTheDialog()
{
    auto *s = openOn<TfrmKBKMatriksKajian>(QStringLiteral("TI"));
    QCOMPARE(s->Grid->rowTexts(0).last(), QStringLiteral("Bahan Kajian"));
    QCOMPARE(dataRows(s->Grid), 6);
    const QString competence = kbkId("TI", "01", "01");
    const int row = rowOfKey(s->Grid, competence);
    QCOMPARE(s->Grid->cell(6, row), QStringLiteral("01. Algoritma dan pemrograman\n02. Rekayasa perangkat lunak"));
    QCOMPARE(s->Grid->cellAlignment(6, row) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(!s->Grid->canEdit(6, row));
    // Untick 01, tick 06; 02 stays.
    f.onDialog<TfrmKBKMatriksKajian1>(QStringLiteral("frmKBKMatriksKajian1"), [&](TfrmKBKMatriksKajian1 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Centang bahan kajian yang terkait..."));
        QCOMPARE(d->Grid->rowTexts(0), (QStringList{"No", "ID", "Bahan Kajian", "Pilih"}));
        QCOMPARE(dataRows(d->Grid), 6);
        // Ticks read back as "Y" or empty text, one per material in number order. The first two
        // are set, matching the links 01 and 02 in the screen's cell.
        QCOMPARE(columnTexts(d->Grid, 3), (QStringList{"Y", "Y", "", "", "", ""}));
        QCOMPARE(d->Grid->cell(2, 6), QStringLiteral("Etika profesi dan kewirausahaan"));
        d->Grid->setChecked(3, 1, false);
        d->Grid->setChecked(3, 6, true);
        d->LMDButton1Click();
    });
    enterOn(s, competence);
    // From the links 01 and 02, clearing row 1 and ticking row 6 leaves 02 and 06. Link 02 was not
    // touched in the dialog and must survive the save.
    QCOMPARE(materials(competence), QStringLiteral("02. Rekayasa perangkat lunak\n06. Etika profesi dan kewirausahaan"));
    QCOMPARE(s->Grid->cell(6, rowOfKey(s->Grid, competence)), materials(competence));  // reloaded
    // Unticking every material leaves the column empty.
    f.onDialog<TfrmKBKMatriksKajian1>(QStringLiteral("frmKBKMatriksKajian1"), [&](TfrmKBKMatriksKajian1 *d) {
        d->Grid->setAllChecked(3, false);
        d->LMDButton1Click();
    });
    enterOn(s, competence);
    QCOMPARE(materials(competence), QString());
    // The link rows are counted too, since an empty text alone would not prove that they are gone.
    QCOMPARE(f.count("select count(*) from tbl_kbkbahankajian where f_kbk_id = " + competence), 0);
    QCOMPARE(s->Grid->cell(6, rowOfKey(s->Grid, competence)), QString());
    // The other competences' links stay.
    QCOMPARE(materials(kbkId("TI", "01", "02")),
             QStringLiteral("03. Basis data dan sistem informasi\n04. Jaringan komputer dan keamanan informasi"));
}

void TestKbk::cancelledTickDialogCallsNothing()
{
    auto *s = openOn<TfrmKBKMatriksKajian>(QStringLiteral("MN"));
    const QString competence = kbkId("MN", "01", "02");
    f.onDialog<TfrmKBKMatriksKajian1>(QStringLiteral("frmKBKMatriksKajian1"), [&](TfrmKBKMatriksKajian1 *d) {
        QCOMPARE(dataRows(d->Grid), 4);  // the programme's own materials
        // Ticking all four materials makes a wrongly saved cancel visible: the competence would
        // then list four lines instead of its two.
        d->Grid->setAllChecked(3, true);
        d->LMDButton2Click();
    });
    s->GridDblClick(2, rowOfKey(s->Grid, competence));
    QCOMPARE(materials(competence), QStringLiteral("02. Manajemen keuangan dan akuntansi\n03. Manajemen pemasaran"));
}

void TestKbk::linkFunctionIsIdempotentAndRefusesForeignRows_data()
{
    QTest::addColumn<QString>("competence");  // programme/kind/number
    QTest::addColumn<QString>("material");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("linked");  // fn_kbkbahankajian afterwards
    // Status 1 links and 0 unlinks. An empty answer means success, anything else is the refusal
    // text, and a refused call must leave the pair unlinked.
    QTest::newRow("link again") << "TI/01/01" << "TI/04/01" << 1 << "" << 1;
    QTest::newRow("link new") << "TI/02/01" << "TI/04/03" << 1 << "" << 1;
    QTest::newRow("unlink") << "TI/01/01" << "TI/04/01" << 0 << "" << 0;
    QTest::newRow("unlink again") << "TI/02/01" << "TI/04/03" << 0 << "" << 0;
    QTest::newRow("material of another programme") << "TI/02/01" << "MN/04/01" << 1
                                                    << "BAHAN KAJIAN BUKAN MILIK PROGRAM STUDI KOMPETENSI" << 0;
    QTest::newRow("a competence as material") << "TI/02/01" << "TI/01/01" << 1 << "BAHAN KAJIAN TIDAK DITEMUKAN" << 0;
    // Both ids exist, but the one given as competence is of kind 04. This pairs with the row
    // before it, where a competence is given as material.
    QTest::newRow("a material as competence") << "TI/04/02" << "TI/04/01" << 1 << "KOMPETENSI TIDAK DITEMUKAN" << 0;
    QTest::newRow("status out of range") << "TI/02/01" << "TI/04/03" << 2 << "STATUS HARUS 0 ATAU 1" << 0;
}

void TestKbk::linkFunctionIsIdempotentAndRefusesForeignRows()
{
    QFETCH(QString, competence);
    QFETCH(QString, material);
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(int, linked);
    auto id = [this](const QString &key) {
        const QStringList p = key.split(QLatin1Char('/'));
        return kbkId(p[0], p[1], p[2]);
    };
    const QString c = id(competence);
    const QString m = id(material);
    // The first arg call fills both ids and the second the status. PostgreSQL does not narrow an
    // integer to smallint by itself when it resolves a function call, hence the cast.
    const QString call = QStringLiteral("select fn_proseskbkbahankajian(%1, %2, %3::smallint)").arg(c, m).arg(status);
    QCOMPARE(f.scalar(call), answer);
    QCOMPARE(f.scalar(call), answer);  // twice changes nothing more
    QCOMPARE(f.scalar(QStringLiteral("select fn_kbkbahankajian(%1, %2)").arg(c, m)).toInt(), linked);
    // The raw count is compared as well as the function's answer: linking twice must leave exactly
    // one row, not two.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_kbkbahankajian where f_kbk_id = %1 and f_kbk_kajian = %2").arg(c, m)),
             linked);
}

void TestKbk::elementMatrixPicture()
{
    if (testsupport::shotDir().isEmpty())
        QSKIP("RUV_SHOT_DIR not set");
    HeaderPictureShell shell;
    // The shell lives on this function's stack and is needed while the screen opens. It is taken
    // out again right after, so that no pointer to it outlives the test.
    SetShell(&shell);
    auto *s = openOn<TfrmKBKMatriks>(QStringLiteral("TI"));
    SetShell(nullptr);
    s->resize(1500, 560);
    s->show();
    // Gives the event loop time to lay out and paint the window before it is grabbed.
    QTest::qWait(50);
    QVERIFY(testsupport::saveShot(s->grab(), QStringLiteral("kbk-matriks-elemen.png")));
}

QTEST_MAIN(TestKbk)
#include "test_kbk.moc"
