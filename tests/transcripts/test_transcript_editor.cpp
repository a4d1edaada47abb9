// The transcript editor and its two dialogs driven through their handlers against the demo
// database: letters, delete, deletion marks, the curriculum and add-course dialogs, both syncs,
// the header's load and photo, the block-request variant, and the student lookup of each
// transcript window.

#include "core/helpers.h"
#include "core/recordphoto.h"
#include "lookup/lookupregistry.h"
#include "platform/stringgrid.h"
#include "tests/support/shots.h"
#include "tests/transcripts/transcriptfixture.h"
#include "transcripts/registerforms.h"
#include "transcripts/unitBlokirTranskrip.h"
#include "transcripts/unitCetakHSK.h"
#include "transcripts/unitCetakHSK2.h"
#include "transcripts/unitCetakTranskripInggris.h"
#include "transcripts/unitCetakTranskripInggrisIna.h"
#include "transcripts/unitCetakTranskripLulusan.h"
#include "transcripts/unitCetakTranskripSementara.h"
#include "transcripts/unitEntriKonversiBedaKurikulum.h"
#include "transcripts/unitEntriKonversi1.h"
#include "transcripts/unitTranskrip.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {
using T = TfrmTranskrip;

// Course codes as the grid shows them, the add row as "<add>".
QStringList shownCodes(const plat::StringGrid *g)
{
    // Row 0 holds the headings, so the scan starts at 1. The add row is known by its empty ColId,
    // not by its position, so a test also notices when it is missing or out of place.
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r)
        out << (g->cell(T::ColId, r).isEmpty() ? QStringLiteral("<add>") : g->cell(T::ColKodeMk, r).trimmed());
    return out;
}

// Returns -1 when no row has the code, and never 0, because row 0 is the heading row. Callers can
// therefore test for a hit with "> 0". Row numbers go stale as soon as the grid is reloaded, so
// look the code up again after each action.
int editorRowOfCode(const plat::StringGrid *g, const QString &code)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(T::ColKodeMk, r).trimmed() == code)
            return r;
    return -1;
}

// A picture padded with trailing bytes to exactly `size` bytes (readers stop at its end).
QByteArray pictureOfSize(int size)
{
    // The picture is kept to 8 x 8 pixels of one colour so that its PNG stays small enough to be
    // padded up to the sizes around the 500-byte limit.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Padding can only lengthen the data. A size below that of the encoded PNG returns the whole
    // picture unpadded, which is why both photo tests compare the byte count before they use the
    // result.
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}
} // namespace

// Each test opens real editor windows through the fixture, calls their handlers directly as the
// widgets would, and then compares three things: what the grid shows, what the database holds and
// which dialogs were recorded. Expected row counts and code lists are tied to the demo's student
// kMoved, so a change to his demo rows has to be followed here.
class TestTranscriptEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so the form classes are registered before a window or
    // dialog is opened.
    void initTestCase() { RegisterTranscriptsForms(); }
    // QtTest calls init and cleanup around every data row as well as every plain test, so each
    // letter or photo size gets its own setUp and tearDown, also after a failed row.
    void init() { fx.setUp(); }
    void cleanup() { fx.tearDown(); }

    void loadShowsTheRecordWithItsRedRowAndOldCurriculum();
    void letters_data();
    void letters();
    void nimOfAnotherProgrammeIsNotFound();
    void photo_data();
    void photo();
    void photoBytesShowThePictureAbove500_data();
    void photoBytesShowThePictureAbove500();
    void emptyTranscriptOffersOnlyTheAddRow();
    void courseAddedTwiceStaysOneRow();
    void editorDrive();
    void actionsWithoutStudentDoNothing();
    void variantServesItsOwnWindow();
    void lookupPickComesBackToTheWindowThatOpenedIt_data();
    void lookupPickComesBackToTheWindowThatOpenedIt();

private:
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // Opening the window on a NIM does not load the student; the Return key does. Tests that need
    // the state before loading call openOn themselves.
    T *loaded(const QString &nim)
    {
        auto *f = fx.openOn<T>(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        return f;
    }
    // Cut to four characters, the length of a figure such as 3.00, with null read as empty, so
    // that it can be compared directly with the text in the information box.
    QString storedIpk(const QString &nim) const
    {
        return q(QStringLiteral("select coalesce(substr(f_ipk, 1, 4), '') from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }
    TranscriptFixture fx;
};

// Walks one student through the filter combinations. His 13 courses are 7 of curriculum 2020 and 6
// of 2024, and the add row makes 14. The steps build on each other: the curriculum filter stays
// off once it has been unticked, and the specialisation filter is then added on top.
void TestTranscriptEditor::loadShowsTheRecordWithItsRedRowAndOldCurriculum()
{
    auto *f = loaded(kMoved);
    QCOMPARE(f->edtNama->text(), QStringLiteral("BAGUS SETIAWAN"));
    QCOMPARE(f->StudentId(), fx.studentId(kMoved));
    QCOMPARE(f->InfoValue(T::Kurikulum), QStringLiteral("2024"));
    QCOMPARE(f->InfoValue(T::KodeKonsentrasi), QStringLiteral("JKD"));
    QCOMPARE(f->InfoValue(T::Ipk), storedIpk(kMoved));
    QCOMPARE(f->BoxKeterangan->cell(0, T::KodeKonsentrasi), QStringLiteral("KODE KONSENTRASI"));
    // "Filter Kurikulum" is ticked: both of his curricula apply, so every row shows, by name.
    QCOMPARE(f->Grid->colCount(), 15);
    // The id column has no width but keeps its text; the tests read f_transkrip_id from it to find
    // the stored row.
    QCOMPARE(f->Grid->colWidth(T::ColId), 0);
    QCOMPARE(shownCodes(f->Grid).size(), 14);
    QCOMPARE(shownCodes(f->Grid).last(), QStringLiteral("<add>"));
    // The elective is the example of a row that does not count: its status cell is 0 and it is
    // painted yellow on red. Column 5 serves as a sample of the row's style.
    const int red = editorRowOfCode(f->Grid, QStringLiteral("TIF2525"));
    QCOMPARE(f->Grid->cell(T::ColStatusSah, red), QStringLiteral("0"));
    QCOMPARE(f->Grid->cellStyle(5, red).background, QColor(255, 0, 0));
    QCOMPARE(f->Grid->cellStyle(5, red).foreground, QColor(255, 255, 0));
    const int counted = editorRowOfCode(f->Grid, QStringLiteral("TIF4206"));
    QVERIFY(f->Grid->cellStyle(5, counted).background != QColor(255, 0, 0));
    QCOMPARE(f->Grid->cell(T::ColAsalNilai, counted), QStringLiteral("KONVERSI KURIKULUM"));
    const int marked = editorRowOfCode(f->Grid, QStringLiteral("TIF4210"));
    QVERIFY(f->Grid->isChecked(T::ColFlagHapus, marked));
    QCOMPARE(f->Grid->cell(T::ColAsalNilai, marked), QStringLiteral("INPUT MANUAL"));
    // Only rows with an id can be edited, and only the letter and the mark.
    QVERIFY(f->Grid->canEdit(T::ColHuruf, counted));
    QVERIFY(!f->Grid->canEdit(T::ColSks, counted));
    QVERIFY(!f->Grid->canEdit(T::ColHuruf, f->Grid->rowCount() - 1));
    QVERIFY(!f->Grid->canEdit(T::ColFlagHapus, f->Grid->rowCount() - 1));
    // The old-curriculum grid: his graded rows of other curricula than 2024.
    QCOMPARE(columnTexts(f->GridLama, 2),
             QStringList({"TIF2101", "TIF2525", "TIF2103", "TIF2206", "TIF2207", "TIF2105", "TIF2104"}));
    // Unticking "Filter Kurikulum" after removing 2020 shows the 2020 rows again.
    fx.db->exec(QStringLiteral("delete from tbl_mahasiswakurikulum where f_kurikulum = 2020 and f_mahasiswa_id = ") +
                f->StudentId());
    // The delete went straight to the database, so the window learns of it only through this
    // reload. With the filter still ticked, the seven 2020 rows drop out and 6 courses plus the
    // add row remain.
    f->LoadGrid();
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4210", "TIF4103", "TIF4206", "TIF4207", "TIF4104", "TIF4209", "<add>"}));
    f->cekKurikulum->setChecked(false);
    f->LoadGrid();
    // 7 + 6 + 1 again: with the filter off, rows show whether or not their curriculum is still
    // assigned to him.
    QCOMPARE(shownCodes(f->Grid).size(), 14);
    // "Filter Peminatan": the red elective goes, rows by curriculum semester.
    f->cekFilter->setChecked(true);
    f->LoadGrid();
    QCOMPARE(editorRowOfCode(f->Grid, QStringLiteral("TIF2525")), -1);
    QCOMPARE(shownCodes(f->Grid).first(), QStringLiteral("TIF2101"));
    // One less than the 14 above, since only TIF2525 falls to the specialisation filter; the add
    // row is still among the 13.
    QCOMPARE(shownCodes(f->Grid).size(), 13);
}

void TestTranscriptEditor::letters_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("stored");   // the row's letter afterwards
    // What the grid shows afterwards. It differs from the stored letter only for refused input:
    // the cell ends up empty while the database keeps the old B-.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("refused");

    QTest::newRow("lower case") << "b" << "B" << "B" << false;
    QTest::newRow("plus letter") << "B+" << "B+" << "B+" << false;
    QTest::newRow("blanks around") << " c+ " << "C+" << "C+" << false;
    QTest::newRow("emptied") << "" << "" << "" << false;
    QTest::newRow("blanks only") << "  " << "" << "" << false;
    // F and A+ look like grades but are not accepted. The row's own letter B- must survive, which
    // shows that nothing was written before the refusal.
    QTest::newRow("no such letter") << "F" << "B-" << "" << true;
    QTest::newRow("A plus") << "A+" << "B-" << "" << true;
}

// Imitates a cell edit: the typed text is put in the cell, the validator runs on a copy, and the
// copy goes back into the cell only if the validator accepts it.
void TestTranscriptEditor::letters()
{
    QFETCH(QString, entered);
    QFETCH(QString, stored);
    QFETCH(QString, cell);
    QFETCH(bool, refused);
    auto *f = loaded(kMoved);
    const int row = editorRowOfCode(f->Grid, QStringLiteral("TIF4209"));  // the hand row, B-
    const QString id = f->Grid->cell(T::ColId, row);
    // The validator takes the value by reference and may rewrite it, for example " c+ " to "C+".
    // Passing a copy keeps the typed text and the normalised text apart.
    QString value = entered;
    f->Grid->setCell(T::ColHuruf, row, entered);
    if (f->GridCellValidate(T::ColHuruf, row, value))
        f->Grid->setCell(T::ColHuruf, row, value);
    QCOMPARE(f->Grid->cell(T::ColHuruf, row), cell);
    QCOMPARE(q(QStringLiteral("select f_nilaihuruf from tbl_transkrip where f_transkrip_id = ") + id), stored);
    QCOMPARE(fx.dialogs->messages(),
             refused ? QStringList{QStringLiteral("NILAI HARUS ANTARA ( A,B,C,D,E,SPASI) ")} : QStringList{});
    // An accepted letter, even an empty one, also stamps the row with workstation, user and origin
    // 4, which the grid shows as INPUT MANUAL. The query below joins the three stored values into
    // one string so that a single comparison covers them.
    if (!refused) {
        QCOMPARE(f->Grid->cell(T::ColAsalNilai, row), QStringLiteral("INPUT MANUAL"));
        QCOMPARE(f->Grid->cell(T::ColKomputer, row), QStringLiteral("WS-TEST-07"));
        QCOMPARE(f->Grid->cell(T::ColUsername, row), QStringLiteral("supervisor"));
        QCOMPARE(q(QStringLiteral("select f_komputer || f_username || f_jenisnilai from tbl_transkrip where "
                                  "f_transkrip_id = ") + id),
                 QStringLiteral("WS-TEST-07supervisor4"));
    }
    // The IPK box follows the stored summary.
    QCOMPARE(f->InfoValue(T::Ipk), storedIpk(kMoved));
    // The box was compared with the stored summary; this compares the stored summary with a fresh
    // calculation. Without it, box and summary could both be out of date and still agree.
    QCOMPARE(storedIpk(kMoved), q(QStringLiteral("select fn_ipkmhs(%1)").arg(f->StudentId())));
}

// The NIM exists, but the programme filter is set to another programme, so the search has to miss.
// The message names the filters because they, and not the NIM, may be the cause.
void TestTranscriptEditor::nimOfAnotherProgrammeIsNotFound()
{
    auto *f = fx.openOn<T>(kMoved);
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("2"));
    f->btnBrowseClick();
    QCOMPARE(fx.dialogs->messages(),
             QStringList({QStringLiteral("TIDAK ADA MAHASISWA DALAM JURUSAN TERPILIH DENGAN NIM :") + kMoved
                          + QStringLiteral("\r\nPERIKSA FILTER JURUSAN & PROGRAM PERKULIAHAN ...  ")}));
    QVERIFY(f->StudentId().isEmpty());
    QVERIFY(f->edtNama->text().isEmpty());
    // The button has to be usable again after a miss, so that the user can correct the filter and
    // search once more.
    QVERIFY(f->btnBrowse->isEnabled());
}

void TestTranscriptEditor::photo_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("shown");
    // The limit lies between the next two rows: 500 bytes still give the default photo, 501 bytes
    // give the student's own.
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("500 bytes") << 500 << false;
    QTest::newRow("501 bytes") << 501 << true;
}

void TestTranscriptEditor::photo()
{
    QFETCH(int, size);
    QFETCH(bool, shown);
    // Size 0 must not go through pictureOfSize, which would return the complete small PNG instead
    // of no data.
    const QByteArray bytes = size ? pictureOfSize(size) : QByteArray();
    QCOMPARE(bytes.size(), size);
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_foto = decode('%1', 'hex') where f_npm = '%2'")
                    .arg(QString::fromLatin1(bytes.toHex()), kMoved));
    auto *f = loaded(kMoved);
    // The photo is expected on disk at its full length even when it is too small to be shown.
    // QFileInfo also reports 0 for a file that does not exist, so the empty case does not tell an
    // empty file from none.
    QCOMPARE(QFileInfo(StudentPhotoPath(kMoved)).size(), qint64(size));
    QCOMPARE(testsupport::SamePicture(f->fotoMhs->pixmap(), fx.shell.defaultPhoto()), !shown);
    // Any change of the NIM clears the student and shows the default photo.
    f->edtNIM->setText(kMoved + QLatin1Char('9'));
    QVERIFY(testsupport::SamePicture(f->fotoMhs->pixmap(), fx.shell.defaultPhoto()));
    QVERIFY(f->StudentId().isEmpty());
    // Every value of the information box, first to last, is cleared; the keys stay.
    for (int r = T::Angkatan; r <= T::KodeKonsentrasi; ++r) {
        QVERIFY2(f->InfoValue(r).isEmpty(), qPrintable(QString::number(r)));
        QVERIFY(!f->BoxKeterangan->cell(0, r).isEmpty());
    }
    // The keys run from row 0 to KodeKonsentrasi, hence the + 1. Clearing the values must not
    // remove rows.
    QCOMPARE(f->BoxKeterangan->rowCount(), T::KodeKonsentrasi + 1);
    QCOMPARE(dataRows(f->Grid), 0);
}

void TestTranscriptEditor::emptyTranscriptOffersOnlyTheAddRow()
{
    auto *f = loaded(fx.studentWithoutTranscript());
    QVERIFY(!f->StudentId().isEmpty());
    QCOMPARE(shownCodes(f->Grid), QStringList({"<add>"}));
    // The add row is the only row here and the way into the add-course dialog, so it must not be
    // collapsed.
    QVERIFY(f->Grid->rowHeight(1) > 0);
    // Delete on the add row asks nothing and deletes nothing.
    f->Grid->setCurrentCell(T::ColKodeMk, 1);
    f->GridKeyDown(Qt::Key_Delete);
    // No question may appear at all: the add row has no id, so there is nothing a confirmation
    // could apply to.
    QVERIFY(fx.recorded(QStringLiteral("confirm")).isEmpty());
    QCOMPARE(shownCodes(f->Grid), QStringList({"<add>"}));
    // Its double-click opens the add-course dialog: his programme's active 2024 courses.
    QStringList listed;
    // The handler has to be registered before the double-click, because the dialog is modal and
    // runs inside GridDblClickCell. Its findings are kept in listed and checked after the dialog
    // has gone.
    fx.onDialog<TfrmEntriKonversi1>(QStringLiteral("frmEntriKonversi1"), [&](TfrmEntriKonversi1 *d) {
        listed = columnTexts(d->Grid, 5);
        QCOMPARE(d->Grid->colWidth(0), 0);
        QVERIFY(!d->Grid->isChecked(1, 1));
        QVERIFY(d->Grid->canEdit(1, 1) && !d->Grid->canEdit(2, 1));
    });
    f->GridDblClickCell(T::ColKodeMk, 1);
    QCOMPARE(fx.recorded(QStringLiteral("modal")), QStringList({QStringLiteral("TfrmEntriKonversi1")}));
    // Needed before the next check, since all_of is true for an empty list.
    QVERIFY(!listed.isEmpty());
    QVERIFY(std::all_of(listed.cbegin(), listed.cend(), [](const QString &y) { return y == QLatin1String("2024"); }));
}

void TestTranscriptEditor::courseAddedTwiceStaysOneRow()
{
    auto *f = loaded(fx.studentWithoutTranscript());
    // Opens the add-course dialog, ticks the given code and saves. The handler is registered anew
    // for each opening, with the code captured by value.
    const auto tick = [&](const QString &code) {
        fx.onDialog<TfrmEntriKonversi1>(QStringLiteral("frmEntriKonversi1"), [code](TfrmEntriKonversi1 *d) {
            for (int r = 1; r < d->Grid->rowCount(); ++r)
                if (d->Grid->cell(2, r) == code)
                    d->Grid->setChecked(1, r, true);
            d->btnSimpanClick();
        });
        // The add row is the last one, and its number is worked out at each call because the grid
        // grows: it is row 1 at first and row 2 once TIF4104 has been added.
        f->GridDblClickCell(T::ColKodeMk, f->Grid->rowCount() - 1);
    };
    tick(QStringLiteral("TIF4104"));
    tick(QStringLiteral("TIF4104"));
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4104", "<add>"}));
    const int row = 1;
    QCOMPARE(f->Grid->cell(T::ColHuruf, row), QString());
    QCOMPARE(f->Grid->cell(T::ColAsalNilai, row), QStringLiteral("INPUT MANUAL"));
    // The period is the one the editor's disabled fields show.
    QCOMPARE(q(QStringLiteral("select f_thakad || ' ' || f_semester || ' ' || f_perkuliahan || ' ' || f_username from "
                              "tbl_transkrip where f_transkrip_id = ") + f->Grid->cell(T::ColId, row)),
             f->cmbThakad->currentText() + QLatin1Char(' ') + f->cmbSemester->columnText(0) + QStringLiteral(" 1 supervisor"));
}

// One long session on one student, in which later steps rely on earlier ones. The deletion mark
// set on TIF4207 is still there when the old curriculum is synchronised, and the KRS sync fills
// the letter of the course added just before. Moving or removing a step changes what the following
// ones expect.
void TestTranscriptEditor::editorDrive()
{
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_foto = decode('%1', 'hex') where f_npm = '%2'")
                    .arg(QString::fromLatin1(pictureOfSize(2000).toHex()), kMoved));
    auto *f = loaded(kMoved);
    const QString m = f->StudentId();
    const QString before = f->InfoValue(T::Ipk);

    // A letter.
    int row = editorRowOfCode(f->Grid, QStringLiteral("TIF4104"));
    QString value = QStringLiteral("a");
    // The handler is called without a grid edit; it stores the letter itself, so the IPK changes
    // at once.
    QVERIFY(f->GridCellValidate(T::ColHuruf, row, value));
    QCOMPARE(value, QStringLiteral("A"));
    QVERIFY(f->InfoValue(T::Ipk) != before);

    // The deletion mark: the row stops counting.
    row = editorRowOfCode(f->Grid, QStringLiteral("TIF4207"));
    // The box is ticked first and the handler called afterwards, as a click on the grid would do.
    // In the result "10", 1 is the deletion mark and 0 the status of a row that no longer counts.
    f->Grid->setChecked(T::ColFlagHapus, row, true);
    f->GridCheckBoxClick(T::ColFlagHapus, row, true);
    QCOMPARE(q(QStringLiteral("select fn_statushapustranskripmahasiswa(%1, f_matakuliah_id) || f_statusvalid from "
                              "tbl_transkrip where f_transkrip_id = %2").arg(m, f->Grid->cell(T::ColId, row))),
             QStringLiteral("10"));

    // Delete: asked first; Cancel keeps the row, OK deletes it.
    row = editorRowOfCode(f->Grid, QStringLiteral("TIF2101"));
    const QString id = f->Grid->cell(T::ColId, row);
    // Only the first Delete has an answer queued, a Cancel. The second press relies on the dialog
    // recorder confirming when its queue is empty.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->Grid->setCurrentCell(T::ColKodeMk, row);
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_transkrip where f_transkrip_id = ") + id), QStringLiteral("1"));
    // The current cell is not set again: after a Cancel it must still be on the same row.
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_transkrip where f_transkrip_id = ") + id), QStringLiteral("0"));
    QCOMPARE(editorRowOfCode(f->Grid, QStringLiteral("TIF2101")), -1);
    // Column 0 is the running number, which must start at 1 after the row has gone.
    QCOMPARE(f->Grid->cell(0, 1), QStringLiteral("1"));
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             QStringList({QStringLiteral("Apakah Data Akan DiHapus ?"), QStringLiteral("Apakah Data Akan DiHapus ?")}));
    QCOMPARE(f->InfoValue(T::Ipk), storedIpk(kMoved));

    // The curriculum dialog: both curricula ticked; unticking 2020 sends event 1 and the
    // 2020 rows stop counting; the editor reloads and its IPK follows.
    const QString ipkBoth = f->InfoValue(T::Ipk);
    // Filled inside the dialog handler and compared after the dialog has closed. A check that
    // fails inside the lambda is recorded as a failure but returns only from the lambda, not from
    // the test.
    QStringList years;
    fx.onDialog<TfrmCetakHSK2>(QStringLiteral("frmCetakHSK2"), [&](TfrmCetakHSK2 *d) {
        years = columnTexts(d->Grid, 1);
        QVERIFY(d->Grid->isChecked(0, 1) && d->Grid->isChecked(0, 2));
        QVERIFY(d->Grid->canEdit(0, 1) && !d->Grid->canEdit(1, 1));
        d->Grid->setChecked(0, 1, false);
        d->btnSimpanClick();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    f->BitBtn1Click();
    QCOMPARE(years, QStringList({"2020", "2024"}));
    // "01" reads as 2020 switched off and 2024 still on.
    QCOMPARE(q(QStringLiteral("select fn_kurikulummhs_status(%1, 2020) || fn_kurikulummhs_status(%1, 2024)").arg(m)),
             QStringLiteral("01"));
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4210", "TIF4103", "TIF4206", "TIF4207", "TIF4104", "TIF4209", "<add>"}));
    QVERIFY(f->InfoValue(T::Ipk) != ipkBoth);
    QCOMPARE(f->InfoValue(T::Ipk), storedIpk(kMoved));

    // The add-course dialog: a ticked course joins with an empty letter.
    fx.onDialog<TfrmEntriKonversi1>(QStringLiteral("frmEntriKonversi1"), [](TfrmEntriKonversi1 *d) {
        for (int r = 1; r < d->Grid->rowCount(); ++r)
            if (d->Grid->cell(2, r) == QLatin1String("TIF4105"))
                d->Grid->setChecked(1, r, true);
        d->btnSimpanClick();
    });
    f->GridDblClickCell(T::ColKodeMk, f->Grid->rowCount() - 1);
    row = editorRowOfCode(f->Grid, QStringLiteral("TIF4105"));
    QVERIFY(row > 0);
    QCOMPARE(f->Grid->cell(T::ColHuruf, row), QString());

    // KRS sync: a graded KRS row of TIF4105 brings its letter in.
    fx.db->exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                               "f_perkuliahan, f_nilaihuruf) select %1, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, "
                               "j.f_semester, j.f_perkuliahan, 'B+' from tbl_jadwal j join tbl_matakuliah c using "
                               "(f_matakuliah_id) where c.f_kodemk = 'TIF4105' and c.f_kurikulum = 2024 "
                               "and c.f_progdi_id = 1 order by j.f_jadwal_id limit 1").arg(m));
    // The KRS row inserted above takes its schedule and period from an existing class of TIF4105.
    // If the demo had no such class, nothing would be inserted and the letter check below would
    // fail.
    f->btnProsesClick();
    QCOMPARE(f->Grid->cell(T::ColHuruf, editorRowOfCode(f->Grid, QStringLiteral("TIF4105"))), QStringLiteral("B+"));
    QCOMPARE(fx.dialogs->messages().last(), QStringLiteral("PROSES SINKRONISASI KRS DAN TRANSKRIP SELESAI"));

    // Old-curriculum re-sync: a better 2020 letter reaches its 2024 equivalent.
    fx.db->exec(QStringLiteral("update tbl_transkrip t set f_nilaihuruf = 'A' from tbl_matakuliah c where "
                               "c.f_matakuliah_id = t.f_matakuliah_id and c.f_kodemk = 'TIF2207' and t.f_mahasiswa_id = %1")
                    .arg(m));
    // TIF4207 still carries its deletion mark here. The sync runs to its closing message, but the
    // row must keep its D.
    f->BitBtn2Click();
    QCOMPARE(fx.dialogs->messages().last(),
             QStringLiteral("PROSES SINKRONISASI NILAI KURIKULUM LAMA KEDALAM TRANSKRIP SELESAI"));
    row = editorRowOfCode(f->Grid, QStringLiteral("TIF4207"));
    // Marked, so never changed by a conversion.
    QCOMPARE(f->Grid->cell(T::ColHuruf, row), QStringLiteral("D"));
    f->Grid->setChecked(T::ColFlagHapus, row, false);
    // With the mark gone, the same sync now replaces D with A. Curriculum 2020 is still unticked
    // at this point, so the conversion reads old letters whether or not that curriculum counts for
    // him.
    f->GridCheckBoxClick(T::ColFlagHapus, row, false);
    f->BitBtn2Click();
    row = editorRowOfCode(f->Grid, QStringLiteral("TIF4207"));
    QCOMPARE(f->Grid->cell(T::ColHuruf, row), QStringLiteral("A"));
    QCOMPARE(f->Grid->cell(T::ColAsalNilai, row), QStringLiteral("KONVERSI KURIKULUM"));
    QCOMPARE(f->InfoValue(T::Ipk), storedIpk(kMoved));

    // The picture: the 2020 curriculum applies again, so the red row and the old grid show.
    fx.db->exec(QStringLiteral("select fn_prosesmahasiswakurikulum(%1, 2020, 0)").arg(m));
    // The curriculum was switched back on in the database only, so the whole student is loaded
    // again before the picture is taken.
    f->LoadStudent();
    f->resize(1400, 820);
    const QPixmap shot = f->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("transcript-editor.png")));
}

void TestTranscriptEditor::actionsWithoutStudentDoNothing()
{
    // Opened on a NIM but not loaded, so there is no student id; each of the four handlers below
    // has to stop before it shows anything.
    auto *f = fx.openOn<T>(kMoved);
    f->btnProsesClick();
    f->BitBtn2Click();
    f->BitBtn1Click();
    f->GridDblClickCell(T::ColKodeMk, 1);
    QVERIFY(fx.dialogs->entries.isEmpty());
    // The period fields are disabled and show the class list's active period.
    QVERIFY(!f->cmbThakad->isEnabled());
    QCOMPARE(f->cmbThakad->currentText(), QStringLiteral("2026/2027"));
    // These two defaults are what loadShowsTheRecordWithItsRedRowAndOldCurriculum starts from.
    QVERIFY(!f->cekFilter->isChecked());
    QVERIFY(f->cekKurikulum->isChecked());
}

// Editor and variant are open together, so anything shared between them, such as a global pointer
// or a lookup target, would show up as one window changing the other.
void TestTranscriptEditor::variantServesItsOwnWindow()
{
    const QString nim = fx.studentWithoutTranscript();
    auto *editor = fx.openOn<T>(nim);
    auto *variant = fx.openOn<TfrmBlokirTranskrip>(QString());
    QCOMPARE(variant->objectName(), QStringLiteral("frmBlokirTranskrip"));
    QCOMPARE(frmTranskrip, editor);
    QCOMPARE(frmBlokirTranskrip, variant);
    // The lookup's pick goes to the window that opened it, under code 21 for both.
    fx.dialogs->modalHandlers[QStringLiteral("frmSearchMahasiswa")] = [](QWidget *) {
        // Stands in for the user's choice in the search window. The second value is the one that
        // arrives in the NIM field.
        DeliverLookupPick(Lookup::Student, 21, {QStringLiteral("1"), kMoved, QStringLiteral("X")});
        return 1;
    };
    variant->btnSearchMHSClick();
    QCOMPARE(variant->edtNIM->text(), kMoved);
    // Both windows use code 21, so the code alone cannot tell them apart; the editor must keep its
    // own NIM.
    QCOMPARE(editor->edtNIM->text(), nim);
    variant->edtNIMKeyPress(Qt::Key_Return);
    // One column fewer than the editor's 15; the old-curriculum grid and its sync button are
    // hidden as well.
    QCOMPARE(variant->Grid->colCount(), 14);
    QVERIFY(variant->GridLama->isHidden());
    QVERIFY(variant->BitBtn2->isHidden());
    QCOMPARE(editorRowOfCode(variant->Grid, QStringLiteral("TIF4206")) > 0, true);
    // Its dialogs work on its own student.
    QString seen;
    fx.onDialog<TfrmCetakHSK2>(QStringLiteral("frmCetakHSK2"), [&](TfrmCetakHSK2 *d) { seen = columnTexts(d->Grid, 1).join(','); });
    variant->BitBtn1Click();
    QCOMPARE(seen, QStringLiteral("2020,2024"));
}

void TestTranscriptEditor::lookupPickComesBackToTheWindowThatOpenedIt_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("code");
    QTest::newRow("editor, its variant open too") << 0 << 21;
    QTest::newRow("one student's conversion") << 1 << 20;
    QTest::newRow("result sheet") << 2 << 22;
    QTest::newRow("provisional transcript") << 3 << 23;
    QTest::newRow("graduate transcript") << 4 << 24;
    QTest::newRow("English transcript") << 5 << 25;
    QTest::newRow("bilingual transcript") << 6 << 26;
}

void TestTranscriptEditor::lookupPickComesBackToTheWindowThatOpenedIt()
{
    QFETCH(int, window);
    QFETCH(int, code);
    // No target waits for a window that is not open.
    QVERIFY(!HasLookupTarget(Lookup::Student, quint8(code)));
    // The window under test, and a second one that must not receive the pick. Only case 0 has a
    // second window.
    QWidget *f = nullptr;
    QWidget *other = nullptr;
    switch (window) {
    case 0:
        f = fx.openOn<T>(QString());
        // The variant is opened last but the editor starts the lookup, so a pick that simply went
        // to the newest window would be caught.
        other = fx.openOn<TfrmBlokirTranskrip>(QString());
        break;
    case 1: f = fx.openOn<TfrmEntriKonversiBedaKurikulum>(QString()); break;
    case 2: f = fx.openOn<TfrmCetakHSK>(QString()); break;
    case 3: f = fx.openOn<TfrmCetakTranskripSementara>(QString()); break;
    case 4: f = fx.openOn<TfrmCetakTranskripLulusan>(QString()); break;
    case 5: f = fx.openOn<TfrmCetakTranskripInggris>(QString()); break;
    case 6: f = fx.openOn<TfrmCetakTranskripInggrisIna>(QString()); break;
    }
    QVERIFY(f);
    // The seven windows are handled as plain QWidget here, so their NIM field and search button
    // are found by object name. Renaming either one in a form breaks this test.
    auto nimOf = [](QWidget *w) { return w->findChild<QLineEdit *>(QStringLiteral("edtNIM"))->text(); };
    bool delivered = false;
    fx.dialogs->modalHandlers[QStringLiteral("frmSearchMahasiswa")] = [&](QWidget *) {
        delivered = DeliverLookupPick(Lookup::Student, quint8(code), {QStringLiteral("1"), kMoved, QStringLiteral("X")});
        return 1;
    };
    // The click runs synchronously: the modal handler has delivered its pick before this call
    // returns, so delivered can be checked on the next line.
    QMetaObject::invokeMethod(f->findChild<QAbstractButton *>(QStringLiteral("btnSearchMHS")), "click");
    QVERIFY(delivered);
    QCOMPARE(nimOf(f), kMoved);
    if (other)
        QCOMPARE(nimOf(other), QString());
    // The target goes with the lookup.
    QVERIFY(!HasLookupTarget(Lookup::Student, quint8(code)));
}

// Expands to main() only, so test functions may still be defined after it. The moc include has to
// stay below the class definition.
QTEST_MAIN(TestTranscriptEditor)
void TestTranscriptEditor::photoBytesShowThePictureAbove500_data()
{
    // A readable picture padded to the size; "unreadable" is as many bytes of no picture.
    QTest::addColumn<int>("size");
    // Separates the two reasons for the default photo: too few bytes, or enough bytes that are not
    // a picture.
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << 0 << true << false;
    QTest::newRow("499 bytes") << 499 << true << false;
    QTest::newRow("500 bytes") << 500 << true << false;
    QTest::newRow("501 bytes") << 501 << true << true;
    QTest::newRow("2000 bytes") << 2000 << true << true;
    QTest::newRow("2000 unreadable bytes") << 2000 << false << false;
}

void TestTranscriptEditor::photoBytesShowThePictureAbove500()
{
    QFETCH(int, size);
    QFETCH(bool, readable);
    QFETCH(bool, shown);
    const QByteArray bytes = !size ? QByteArray() : readable ? pictureOfSize(size) : QByteArray(size, 'x');
    QCOMPARE(bytes.size(), size);
    // Checks the test data first: the 499 and 500 byte pictures can be decoded, so when they are
    // not shown the cause is the size limit and not a broken picture.
    QCOMPARE(!QPixmap().loadFromData(bytes), !readable || !size);  // the bytes themselves make a picture
    QLabel label;
    // The label starts with a picture already set, so the default photo has to replace it, as when
    // one student follows another.
    label.setPixmap(QPixmap(2, 2));
    ShowPhoto(&label, bytes);
    QVERIFY(!label.pixmap().isNull());
    QCOMPARE(testsupport::SamePicture(label.pixmap(), fx.shell.defaultPhoto()), !shown);
}

#include "test_transcript_editor.moc"
