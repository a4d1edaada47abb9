// The grade hand-over window, its two date dialogs and the receipt, and the grading honorarium
// window with its sheet, against the real database with the scripted dialogs and the recording
// printer; the server's honorarium rate readers and the earlier-letter function.

#include "core/helpers.h"
#include "core/unitDM.h"
#include "grades/classgrading.h"
#include "platform/query.h"
#include "grades/unitSerahTerimaNilai.h"
#include "grades/unitTandaTerimaNilai.h"
#include "grades/unitTandaTerimaNilaiCetak.h"
#include "grades/unitTanggalEntriNilai.h"
#include "platform/report.h"
#include "tests/grades/handoverfixture.h"
#include "tests/support/recordingprinter.h"

#include <QMenu>
#include <QScrollBar>

// Drives the two grading windows through their own handlers and compares what reaches the grid,
// the database and the report. A test typically builds a class with makeClass(), adds marks, rates
// and dates through the fixture or plain SQL, and only then opens the window, since the grid shows
// what was stored when it loaded. Dialog scripts and the recording printer must be in place before
// the click that needs them. The last two tests open no window and call the SQL functions
// directly. The fixture f and the counter m_classes are the shared state, set up again in init().
class TestHandOver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterGradesForms(); }
    // Qt Test calls init() and cleanup() around each data row too, not just around each test
    // function, so no row may count on what an earlier row stored.
    void init()
    {
        f.setUp();
        m_classes = 0;
    }
    // Runs after a failed test as well, so tests need no clean-up of their own on an early return.
    void cleanup() { f.tearDown(); }

    void listsTheSlotsOfTheKindWithTheirDates();
    void entryDateDialogSetsAndClears();
    void handOverDialogWritesDateAndFlags();
    void receiptStoresEachFlagAsGiven_data();
    void receiptStoresEachFlagAsGiven();
    void doubleClickOpensWhatItsColumnAsks_data();
    void doubleClickOpensWhatItsColumnAsks();
    void receiptReference();

    void honorariumAmounts_data();
    void honorariumAmounts();
    void eachClassListPricedByItsOwnRates();
    void printingStampsRefreshesAndPrints();
    void jointMembersAndEmptyClassesNotListed();
    void sheetReferenceAndPicture();

    void rateReaders_data();
    void rateReaders();
    void earlierLetter();

private:
    // Database ids kept as text, ready to be spliced into SQL. The slot is the one of the kind
    // given to makeClass(); a slot added later for another kind has to be looked up with slotId().
    struct Class {
        QString list, jadwal, slot;
    };
    // A class of its own class list with n students and a slot of the kind on 11/01/2027.
    Class makeClass(int n, int jenis = 1, const QString &kode = QStringLiteral("TIF2101"), QString list = {})
    {
        Class c;
        // Passing an existing list puts several classes in one window; leaving it empty gives the
        // class a list of its own, and so rates of its own.
        c.list = list.isEmpty() ? f.newClassList() : list;
        c.jadwal = f.classIn(c.list, "TI", kode);
        f.lecturer(c.jadwal);
        // Each class with students takes the next letter downwards, N, then M, then L, so that two
        // classes in one test do not get the same student prefix. With n = 0 the class stays empty
        // and uses up no letter.
        if (n > 0)
            f.students(c.jadwal, n, QString(QChar(u'N' - m_classes++)));
        f.slot(c.jadwal, {}, jenis);
        // The id is looked up by class and kind, so the slot has to be inserted first.
        c.slot = f.slotId(c.jadwal, jenis);
        return c;
    }
    // Sets the mark entry date relative to the exam date, because the honorarium depends on the
    // days between them: 5 gives 16/01/2027 for an exam on 11/01/2027. A negative number stores
    // null, meaning not entered yet.
    static void setDays(HandOverFixture &f, const QString &slot, int days)
    {
        f.db->exec(QStringLiteral("update tbl_jadwalujian set f_tglinputnilai = %1 where f_jadwalujian_id = %2")
                       .arg(days < 0 ? QStringLiteral("null") : QStringLiteral("f_tglujian + %1").arg(days), slot));
    }
    // Uses the server's clock, as the print stamp is checked against the server's current date
    // too, and formats it the way the grid shows dates.
    static QString today() { return ServerNow().date().toString(QStringLiteral("dd/MM/yyyy")); }

    HandOverFixture f;
    // Number of classes with students made so far in the running test; it picks their prefix
    // letter.
    int m_classes = 0;
};

void TestHandOver::listsTheSlotsOfTheKindWithTheirDates()
{
    Class a = makeClass(30, 1);
    f.grade(a.jadwal, 25);
    // Same class list but only a final-exam slot, so it must be missing from the mid-term list and
    // be the only row of the final-exam list.
    const QString b = f.classIn(a.list, "TI", "TIF2304");
    f.slot(b, {}, 2);
    f.db->exec("update tbl_jadwalujian set f_tglinputnilai = '2027-01-15', f_tglserahnilai = '2027-01-16' where "
               "f_jadwal_id = " + b);
    f.classIn(a.list, "TI", "TIF2101", "B");  // no slot at all
    auto *w = f.openSlots<TfrmTandaTerimaNilai>(a.list, 1);
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Entri / Cetak Tanda Terima Nilai UTS / UAS"));
    QCOMPARE(columnTexts(w->Grid, SlotCol::JadwalUjianId), QStringList{a.slot});
    // The first two columns are skipped; the hidden id is checked through columnTexts() instead.
    // The code has a leading space in the grid, and 30 and 25 are the participants and those with
    // marks.
    QCOMPARE(w->Grid->rowTexts(1).mid(2), (QStringList{" TIF2101", "A", "Algoritma dan Pemrograman", "4",
                                                       "Dr. Ir. Bambang Sutrisno, M.T.", "", "", "30", "25",
                                                       "11/01/2027"}));
    QVERIFY(w->Grid->isColumnHidden(SlotCol::JadwalUjianId));
    QCOMPARE(w->Grid->cellAlignment(SlotCol::Matakuliah, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(w->Grid->cellAlignment(SlotCol::Kelas, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The final exam lists only the class with a final-exam slot, with its dates.
    w->cmbJenisUjian->setCurrentIndex(1);
    // Changing the exam kind is followed by an explicit browse, which reloads the grid. Combo
    // index 1 stands for exam kind 2.
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(dataRows(w->Grid), 1);
    QCOMPARE(w->Grid->cell(SlotCol::KodeMk, 1), QStringLiteral(" TIF2304"));
    QCOMPARE(w->Grid->cell(SlotCol::TglEntri, 1), QStringLiteral("15/01/2027"));
    QCOMPARE(w->Grid->cell(SlotCol::TglSerah, 1), QStringLiteral("16/01/2027"));
    // A programme change empties the list.
    emit w->cmbJurusan->activated(0);
    // The signal is emitted by hand because Qt sends activated() only for a user's choice, not for
    // setCurrentIndex().
    QCOMPARE(dataRows(w->Grid), 0);
}

void TestHandOver::entryDateDialogSetsAndClears()
{
    Class a = makeClass(2);
    auto *w = f.openSlots<TfrmTandaTerimaNilai>(a.list, 1);
    w->Grid->setCurrentCell(SlotCol::TglEntri, 1);
    QDate opened;
    // The script is registered before the double-click, since the dialog opens, is answered and
    // closes inside that call. It is registered anew for each opening.
    f.onDialog<TfrmTanggalEntriNilai>("frmTanggalEntriNilai", [&](TfrmTanggalEntriNilai *d) {
        opened = d->dtpTanggal->date();
        d->dtpTanggal->setDate(QDate(2027, 1, 20));
        d->btnSimpan->click();
    });
    plat::runGuarded([&] { w->GridDblClick(SlotCol::TglEntri, 1); });
    // With no date stored the dialog proposes the server's current date. The value is copied out
    // in the script because the dialog is only at hand there.
    QCOMPARE(opened, ServerNow().date());
    QCOMPARE(f.slotRow(a.slot, "f_tglinputnilai"), QStringLiteral("2027-01-20"));
    QCOMPARE(w->Grid->cell(SlotCol::TglEntri, 1), QStringLiteral("20/01/2027"));
    // Reopened on the stored date; "Kosongkan Tanggal" writes null whatever the picker holds.
    f.onDialog<TfrmTanggalEntriNilai>("frmTanggalEntriNilai", [&](TfrmTanggalEntriNilai *d) {
        opened = d->dtpTanggal->date();
        // click() also emits clicked(), as a user's click would, while setChecked() emits only
        // toggled().
        d->cekKosongkan->click();
        QVERIFY(!d->dtpTanggal->isEnabled());
        d->btnSimpan->click();
    });
    plat::runGuarded([&] { w->GridDblClick(SlotCol::TglEntri, 1); });
    QCOMPARE(opened, QDate(2027, 1, 20));
    // slotRow() gives an empty string for null. The picker still held 20/01/2027 when saving, so
    // an empty result shows that the tick box wins over the picker.
    QCOMPARE(f.slotRow(a.slot, "f_tglinputnilai"), QString());
    QCOMPARE(w->Grid->cell(SlotCol::TglEntri, 1), QString());
    // "&Keluar" writes nothing.
    f.onDialog<TfrmTanggalEntriNilai>("frmTanggalEntriNilai", [&](TfrmTanggalEntriNilai *d) {
        d->dtpTanggal->setDate(QDate(2027, 2, 1));
        d->btnKeluar->click();
    });
    plat::runGuarded([&] { w->GridDblClick(SlotCol::TglEntri, 1); });
    // The column was null before this opening, so a write on leaving would show up as 2027-02-01.
    QCOMPARE(f.slotRow(a.slot, "f_tglinputnilai"), QString());
    QCOMPARE(f.dialogs->errors(), QStringList());
}

void TestHandOver::handOverDialogWritesDateAndFlags()
{
    Class a = makeClass(2);
    auto *w = f.openSlots<TfrmTandaTerimaNilai>(a.list, 1);
    w->Grid->setCurrentCell(SlotCol::TglSerah, 1);
    f.onDialog<TfrmSerahTerimaNilai>("frmSerahTerimaNilai", [&](TfrmSerahTerimaNilai *d) {
        QCOMPARE(d->dtpTanggal->date(), ServerNow().date());
        QVERIFY(!d->cekNaskah->isChecked() && !d->cekPengawas->isChecked() && !d->cekHadir->isChecked());
        d->dtpTanggal->setDate(QDate(2027, 1, 21));
        d->cekNaskah->setChecked(true);
        d->cekHadir->setChecked(true);
        d->btnSimpan->click();
    });
    plat::runGuarded([&] { w->GridDblClick(SlotCol::TglSerah, 1); });
    // slotRow() joins the columns with a bar in the order asked for: date, then naskah, pengawas,
    // hadir. Only the middle flag is left clear here; the receipt test below sets each flag alone,
    // which also catches a swap of the outer two.
    QCOMPARE(f.slotRow(a.slot, "f_tglserahnilai, f_naskah, f_pengawas, f_hadir"), QStringLiteral("2027-01-21|1|0|1"));
    QCOMPARE(w->Grid->cell(SlotCol::TglSerah, 1), QStringLiteral("21/01/2027"));
    // The boxes show the stored flags; all unticked and the date cleared write 0s and null.
    f.onDialog<TfrmSerahTerimaNilai>("frmSerahTerimaNilai", [&](TfrmSerahTerimaNilai *d) {
        QCOMPARE(d->dtpTanggal->date(), QDate(2027, 1, 21));
        QVERIFY(d->cekNaskah->isChecked() && !d->cekPengawas->isChecked() && d->cekHadir->isChecked());
        d->cekNaskah->setChecked(false);
        d->cekHadir->setChecked(false);
        d->cekKosongkan->click();
        d->btnSimpan->click();
    });
    plat::runGuarded([&] { w->GridDblClick(SlotCol::TglSerah, 1); });
    // The text before the first bar is the null date. The flags must come back as 0 and not as
    // null, which would leave their places empty too.
    QCOMPARE(f.slotRow(a.slot, "f_tglserahnilai, f_naskah, f_pengawas, f_hadir"), QStringLiteral("|0|0|0"));
    QCOMPARE(w->Grid->cell(SlotCol::TglSerah, 1), QString());
    QCOMPARE(f.dialogs->errors(), QStringList());
}

// Only the two date columns have a dialog of their own; the other columns tried here lead to the
// receipt preview. The expected text is the class name recorded for the modal window.
void TestHandOver::doubleClickOpensWhatItsColumnAsks_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("opened");
    QTest::newRow("entry date") << int(SlotCol::TglEntri) << "TfrmTanggalEntriNilai";
    QTest::newRow("hand-over date") << int(SlotCol::TglSerah) << "TfrmSerahTerimaNilai";
    QTest::newRow("course: the receipt") << int(SlotCol::Matakuliah) << "plat::ReportPreviewWindow";
    QTest::newRow("participants: the receipt") << int(HandOverCol::Peserta) << "plat::ReportPreviewWindow";
}

void TestHandOver::doubleClickOpensWhatItsColumnAsks()
{
    QFETCH(int, col);
    QFETCH(QString, opened);
    Class a = makeClass(1);
    auto *w = f.openSlots<TfrmTandaTerimaNilai>(a.list, 1);
    // Drops what was recorded while opening the window, so that only the double-click's own modal
    // counts.
    f.dialogs->clear();
    w->Grid->setCurrentCell(col, 1);
    plat::runGuarded([&] { w->GridDblClick(col, 1); });
    QStringList modals;
    for (const auto &e : f.dialogs->entries)
        if (e.kind == QLatin1String("modal"))
            modals << e.text;
    QCOMPARE(modals, QStringList{opened});
    // Nothing on the title row or on the empty list.
    f.dialogs->clear();
    plat::runGuarded([&] { w->GridDblClick(col, 0); });
    // The class has only a mid-term slot, so browsing the final exam leaves the grid without data
    // rows. Row 1 is then no longer a class and must open nothing.
    w->cmbJenisUjian->setCurrentIndex(1);
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(dataRows(w->Grid), 0);
    plat::runGuarded([&] { w->GridDblClick(col, 1); });
    QCOMPARE(f.recorded("modal"), QStringList());
}

void TestHandOver::receiptStoresEachFlagAsGiven_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("naskah");
    QTest::addColumn<int>("pengawas");
    QTest::addColumn<int>("hadir");
    QTest::addColumn<QString>("stored");
    QTest::newRow("scripts only") << "21/01/2027" << 1 << 0 << 0 << "2027-01-21|1|0|0";
    QTest::newRow("supervision only") << "22/01/2027" << 0 << 1 << 0 << "2027-01-22|0|1|0";
    QTest::newRow("attendance only, no date") << "" << 0 << 0 << 1 << "|0|0|1";
}

void TestHandOver::receiptStoresEachFlagAsGiven()
{
    QFETCH(QString, date);
    QFETCH(int, naskah);
    QFETCH(int, pengawas);
    QFETCH(int, hadir);
    QFETCH(QString, stored);
    Class a = makeClass(1);
    // Starts from a full receipt, with a date and all flags set, so that a 0 or a null in the
    // result must have been written. Starting from an empty slot, a skipped column would go
    // unnoticed.
    f.db->exec(QStringLiteral("update tbl_jadwalujian set f_tglserahnilai = date '2027-01-02', f_naskah = 1, f_pengawas = 1, "
                              "f_hadir = 1 where f_jadwalujian_id = ") + a.slot);
    plat::Query q(DM->ZDBConn);
    // Calls the store function directly with the date as dd/MM/yyyy text, without the dialog; the
    // row without a date must end up as null.
    StoreMarksReceipt(q, a.slot, {.date = date, .naskah = naskah, .pengawas = pengawas, .hadir = hadir});
    QCOMPARE(f.slotRow(a.slot, "f_tglserahnilai, f_naskah, f_pengawas, f_hadir"), stored);
}

void TestHandOver::receiptReference()
{
    Class a = makeClass(30, 1);
    f.grade(a.jadwal, 25);
    // Fixed dates keep the printed text the same on every run, which the comparison with the
    // stored reference needs.
    f.db->exec("update tbl_jadwalujian set f_tglinputnilai = '2027-01-15', f_tglserahnilai = '2027-01-16' where "
               "f_jadwalujian_id = " + a.slot);
    auto *w = f.openSlots<TfrmTandaTerimaNilai>(a.list, 1);
    w->Grid->setCurrentCell(SlotCol::Kelas, 1);
    plat::runGuarded([&] { w->GridDblClick(SlotCol::Kelas, 1); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    // Marks entered out of participants. Checking the variables first tells a wrong value apart
    // from a changed layout in the reference comparison.
    QCOMPARE(w->frReport1->variable("peserta").toString(), QStringLiteral("25 dari 30"));
    QCOMPARE(w->frReport1->variable("periode").toString(), QStringLiteral("UJIAN TENGAH SEMESTER"));
    QCOMPARE(w->frReport1->variable("jurusan").toString(), QStringLiteral("JURUSAN S1 TEKNIK INFORMATIKA"));
    QVERIFY(HandOverFixture::matchesReference(HandOverFixture::pagesText(w->frReport1), "rptTandaTerimaNilaiUPT.txt"));
}

// ---- the honorarium

void TestHandOver::honorariumAmounts_data()
{
    QTest::addColumn<int>("graded");
    QTest::addColumn<int>("days");      // -1: no entry date
    QTest::addColumn<int>("naskah");    // the paper flag
    // In order: days, grading amount, paper, invigilating and attendance supplements, total. The
    // grid's total has no thousands separator while the sheet's has, hence the separate
    // sheetTotal.
    QTest::addColumn<QStringList>("cells");  // Selisih .. Total (columns 12 to 17)
    QTest::addColumn<QString>("sheetTotal");
    // Paid per mark entered and not per participant: 28 x 2,500 = 70,000, although the class has
    // 30 students.
    QTest::newRow("28 marks 5 days after at 2,500") << 28 << 5 << 0
                                                    << QStringList{"5", "70,000", "0", "0", "0", "70000"} << "70,000";
    QTest::newRow("with the paper supplement") << 28 << 5 << 1
                                               << QStringList{"5", "70,000", "50,000", "0", "0", "120000"} << "120,000";
    // Without an entry date the days stay blank and the grading amount is 0, but the paper
    // supplement of 50,000 is still paid.
    QTest::newRow("no entry date: supplements only") << 28 << -1 << 1
                                                     << QStringList{"", "0", "50,000", "0", "0", "50000"} << "50,000";
    // The bands end at day 14, so 40 days finds no rate; the amount shows as 0 and not as blank.
    QTest::newRow("no band holds the days") << 28 << 40 << 0 << QStringList{"40", "0", "0", "0", "0", "0"} << "0";
    // Day 8 falls in the 8-14 band: 3 x 2,000 = 6,000. At the first band's rate it would be 7,500.
    QTest::newRow("first day of the next band") << 3 << 8 << 0 << QStringList{"8", "6,000", "0", "0", "0", "6000"} << "6,000";
}

void TestHandOver::honorariumAmounts()
{
    QFETCH(int, graded);
    QFETCH(int, days);
    QFETCH(int, naskah);
    QFETCH(QStringList, cells);
    QFETCH(QString, sheetTotal);
    Class a = makeClass(30, 2);
    f.grade(a.jadwal, graded);
    const QString ti = f.progdiId("TI");
    // A band is written as first day, last day and rate, with both days included. Rates belong to
    // an exam kind, a programme and a class list together.
    f.bands(2, ti, a.list, {"0-7:2500", "8-14:2000"});
    f.supportRates(2, ti, a.list, 50000, 40000, 25000);
    setDays(f, a.slot, days);
    f.db->exec(QStringLiteral("update tbl_jadwalujian set f_naskah = %1 where f_jadwalujian_id = %2").arg(naskah).arg(a.slot));
    auto *w = f.openSlots<TfrmTandaTerimaNilaiCetak>(a.list, 2);
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(dataRows(w->Grid), 1);
    QCOMPARE(w->Grid->rowTexts(1).mid(VakasiCol::Selisih, 6), cells);
    w->Grid->setCurrentCell(SlotCol::Kelas, 1);
    // Created before the preview so that a job sent by mistake would be recorded.
    testsupport::RecordingPrinter printer;
    plat::runGuarded([&] { w->mnuCetakLayarClick(); });
    QCOMPARE(w->frReport1->variable("total").toString(), sheetTotal);
    QCOMPARE(w->frReport1->variable("vakasi").toString(), cells[1]);
    // The preview prints nothing and writes nothing.
    QCOMPARE(printer.jobs.size(), 0);
    QCOMPARE(f.slotRow(a.slot, "f_tglcetaktandaterima"), QString());
}

void TestHandOver::eachClassListPricedByItsOwnRates()
{
    const QString ti = f.progdiId("TI");
    Class a = makeClass(10, 2);
    Class b = makeClass(10, 2);
    // Both classes have the same course, programme, exam kind, marks and days, so only the class
    // list can explain a different amount: 10 x 2,500 against 10 x 4,000.
    for (const Class &c : {a, b}) {
        f.grade(c.jadwal, 10);
        setDays(f, c.slot, 3);
    }
    f.bands(2, ti, a.list, {"0-7:2500"});
    f.bands(2, ti, b.list, {"0-7:4000"});
    f.supportRates(2, ti, b.list, 0, 0, 0);
    auto *wa = f.openSlots<TfrmTandaTerimaNilaiCetak>(a.list, 2);
    QCOMPARE(wa->Grid->cell(VakasiCol::Vakasi, 1), QStringLiteral("25,000"));
    auto *wb = f.openSlots<TfrmTandaTerimaNilaiCetak>(b.list, 2);
    QCOMPARE(wb->Grid->cell(VakasiCol::Vakasi, 1), QStringLiteral("40,000"));
    // The mid-term has no rates of its own: nothing to pay for grading it.
    f.slot(a.jadwal, {}, 1);
    // The slot gets an entry date so that a 0 comes from the missing mid-term rates and not from
    // unknown days.
    setDays(f, f.slotId(a.jadwal, 1), 3);
    auto *wu = f.openSlots<TfrmTandaTerimaNilaiCetak>(a.list, 1);
    QCOMPARE(wu->Grid->cell(VakasiCol::Vakasi, 1), QStringLiteral("0"));
}

void TestHandOver::printingStampsRefreshesAndPrints()
{
    Class a = makeClass(30, 2);
    f.grade(a.jadwal, 28);
    const QString ti = f.progdiId("TI");
    f.bands(2, ti, a.list, {"0-7:2500"});
    f.supportRates(2, ti, a.list, 50000, 40000, 25000);
    setDays(f, a.slot, 5);
    f.db->exec("update tbl_jadwalujian set f_naskah = 1 where f_jadwalujian_id = " + a.slot);
    auto *w = f.openSlots<TfrmTandaTerimaNilaiCetak>(a.list, 2);
    w->Grid->setCurrentCell(SlotCol::Kelas, 1);
    // A double-click on the row offers the menu; on the title row nothing.
    plat::runGuarded([&] { w->GridDblClick(0); });
    QVERIFY(!w->PopupMenu1->isVisible());
    plat::runGuarded([&] { w->GridDblClick(1); });
    QVERIFY(w->PopupMenu1->isVisible());
    // The menu does not block the call that opens it, so it stays open until it is hidden here.
    w->PopupMenu1->hide();
    testsupport::RecordingPrinter printer;
    // Cancel: no stamp, no print.
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { w->mnuCetakPrinterClick(); });
    QCOMPARE(f.recorded("confirm"), QStringList{TfrmTandaTerimaNilaiCetak::kAskPrint});
    QCOMPARE(printer.jobs.size(), 0);
    QCOMPARE(f.slotRow(a.slot, "f_tglcetaktandaterima"), QString());
    // The rate changed since the list was loaded: the refreshed row and the sheet show the new one.
    f.db->exec("update tbl_tarifvakasi set f_tarifvakasi = 3000 where f_daftarkelas_id = " + a.list);
    plat::runGuarded([&] { w->mnuCetakPrinterClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.scalar("select f_tglcetaktandaterima::date = current_date from tbl_jadwalujian where f_jadwalujian_id = "
                      + a.slot), QStringLiteral("t"));
    QCOMPARE(w->Grid->cell(VakasiCol::TglCetak, 1), today());
    // 28 x 3,000 = 84,000, plus 50,000 for the paper gives 134,000. The row loaded with the old
    // rate of 2,500 would give 70,000 and 120,000.
    QCOMPARE(w->Grid->cell(VakasiCol::Vakasi, 1), QStringLiteral("84,000"));
    QCOMPARE(w->Grid->cell(VakasiCol::Total, 1), QStringLiteral("134000"));
    QCOMPARE(printer.jobs.size(), 1);
    // The page text is checked as well, because the grid could be refreshed while the sheet still
    // carried the old total.
    QVERIFY(printer.jobs[0].pageTexts.join(' ').contains(QStringLiteral("134,000")));
    // Printing again stamps a new time.
    f.db->exec("update tbl_jadwalujian set f_tglcetaktandaterima = '2020-01-01' where f_jadwalujian_id = " + a.slot);
    plat::runGuarded([&] { w->mnuCetakPrinterClick(); });
    QCOMPARE(printer.jobs.size(), 2);
    QCOMPARE(w->Grid->cell(VakasiCol::TglCetak, 1), today());
}

void TestHandOver::jointMembersAndEmptyClassesNotListed()
{
    Class a = makeClass(3, 2);
    Class empty = makeClass(0, 2, QStringLiteral("TIF2304"), a.list);
    const QString member = f.addJointMember(a.jadwal, a.jadwal, "E");
    f.addParticipants(member, 2);
    // The joint member has participants and a slot of its own, so being a member is what keeps it
    // off the honorarium list. The empty class has a slot as well and is left out for having no
    // participants.
    f.slot(member, {}, 2);
    auto *w = f.openSlots<TfrmTandaTerimaNilaiCetak>(a.list, 2);
    QCOMPARE(columnTexts(w->Grid, SlotCol::JadwalUjianId), QStringList{a.slot});
    // The hand-over list shows them all.
    auto *h = f.openSlots<TfrmTandaTerimaNilai>(a.list, 2);
    // The main class, the empty class and the joint member.
    QCOMPARE(dataRows(h->Grid), 3);
    Q_UNUSED(empty);
}

void TestHandOver::sheetReferenceAndPicture()
{
    Class a = makeClass(30, 2);
    f.grade(a.jadwal, 28);
    const QString ti = f.progdiId("TI");
    f.bands(2, ti, a.list, {"0-7:2500", "8-14:2000"});
    f.supportRates(2, ti, a.list, 50000, 40000, 25000);
    setDays(f, a.slot, 5);
    f.db->exec("update tbl_jadwalujian set f_naskah = 1, f_hadir = 1, f_tglserahnilai = f_tglujian + 6 where "
               "f_jadwalujian_id = " + a.slot);
    // Placed in the first class's list so that both rows share one window and one set of rates.
    Class b = makeClass(12, 2, QStringLiteral("TIF2304"), a.list);
    f.grade(b.jadwal, 12);
    setDays(f, b.slot, 9);
    f.db->exec("update tbl_jadwalujian set f_pengawas = 1 where f_jadwalujian_id = " + b.slot);
    auto *w = f.openSlots<TfrmTandaTerimaNilaiCetak>(a.list, 2);
    // First row: 28 x 2,500 + 50,000 paper + 25,000 attendance = 145,000. Second row: day 9 is in
    // the second band, so 12 x 2,000 + 40,000 invigilating = 64,000.
    QCOMPARE(columnTexts(w->Grid, VakasiCol::Total), (QStringList{"145000", "64000"}));
    w->Grid->setCurrentCell(SlotCol::Kelas, 1);
    // The sheet is made for the current row, so the reference text covers the first class only.
    plat::runGuarded([&] { w->mnuCetakLayarClick(); });
    QVERIFY(HandOverFixture::matchesReference(HandOverFixture::pagesText(w->frReport1), "rptTandaTerimaNilai.txt"));
    // A fixed size, current cell and scroll position keep the picture comparable from run to run.
    w->resize(1750, 330);
    w->show();
    w->Grid->setCurrentCell(SlotCol::KodeMk, 1);
    w->Grid->horizontalScrollBar()->setValue(0);
    QVERIFY(HandOverFixture::saveShot(w, "honorarium-list.png"));
}

// ---- the server side

void TestHandOver::rateReaders_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("answer");
    // Bands 0-7 at 2500 and 8-14 at 2000 for the final exam of TI and class list 1; supporting
    // rates 50000 / 40000 / 25000 there.
    QTest::newRow("inside the first band") << "fn_tarifvakasi(7, :ti, 2, :l)" << "2500";
    QTest::newRow("first day of the second") << "fn_tarifvakasi(8, :ti, 2, :l)" << "2000";
    QTest::newRow("day 0") << "fn_tarifvakasi(0, :ti, 2, :l)" << "2500";
    QTest::newRow("last day of the last band") << "fn_tarifvakasi(14, :ti, 2, :l)" << "2000";
    // No rate is null here, while the honorarium window shows 0 for such a row.
    QTest::newRow("after the last band") << "fn_tarifvakasi(15, :ti, 2, :l)" << "<null>";
    QTest::newRow("another programme") << "fn_tarifvakasi(3, :ti + 1, 2, :l)" << "<null>";
    QTest::newRow("days unknown") << "fn_tarifvakasi(null, :ti, 2, :l)" << "<null>";
    QTest::newRow("another class list") << "fn_tarifvakasi(3, :ti, 2, :l + 1)" << "<null>";
    QTest::newRow("another exam kind") << "fn_tarifvakasi(3, :ti, 1, :l)" << "<null>";
    QTest::newRow("paper, flag set") << "fn_get_tarifvakasinaskah(1, :ti, 2, :l)" << "50000";
    // A clear flag gives 0 when rates exist; null is kept for a programme, kind or list without
    // rates.
    QTest::newRow("paper, flag clear") << "fn_get_tarifvakasinaskah(0, :ti, 2, :l)" << "0";
    QTest::newRow("invigilating") << "fn_get_tarifvakasipengawas(1, :ti, 2, :l)" << "40000";
    QTest::newRow("present") << "fn_get_tarifvakasihadir(1, :ti, 2, :l)" << "25000";
    QTest::newRow("present, no rates") << "fn_get_tarifvakasihadir(1, :ti, 1, :l)" << "<null>";
    QTest::newRow("paper, another programme") << "fn_get_tarifvakasinaskah(1, :ti + 1, 2, :l)" << "<null>";
    QTest::newRow("paper, another class list") << "fn_get_tarifvakasinaskah(1, :ti, 2, :l + 1)" << "<null>";
}

void TestHandOver::rateReaders()
{
    QFETCH(QString, call);
    QFETCH(QString, answer);
    const QString list = f.newClassList();
    const QString ti = f.progdiId("TI");
    f.bands(2, ti, list, {"0-7:2500", "8-14:2000"});
    f.supportRates(2, ti, list, 50000, 40000, 25000);
    // The ids replace the placeholders as plain text, so ":l + 1" becomes a sum worked out by the
    // server, giving an id that has no rates.
    call.replace(":ti", ti).replace(":l", list);
    // The cast and coalesce() turn null into a visible word, so that it cannot be mistaken for an
    // empty answer.
    QCOMPARE(f.scalar("select coalesce((" + call + ")::text, '<null>')"), answer);
}

void TestHandOver::earlierLetter()
{
    // One student: TIF2101 of this period, failed with E in 2024/2025 and passed with C in
    // 2025/2026; TIF2304 of this period with an identical course graded A in an earlier period
    // and a B later in the same course of a later period (not counted).
    Class a = makeClass(1);
    // The class has a single student, so looking up by class alone finds exactly one row.
    const QString mhs = f.scalar("select f_mahasiswa_id from tbl_krs where f_jadwal_id = " + a.jadwal);
    const QString krs = f.scalar("select f_krs_id from tbl_krs where f_jadwal_id = " + a.jadwal);
    // With no earlier attempt the function gives null.
    QCOMPARE(f.scalar(QStringLiteral("select fn_nilailama(%1)").arg(krs)), QString());
    const QString mk = f.scalar("select f_matakuliah_id from tbl_jadwal where f_jadwal_id = " + a.jadwal);
    // Fixes the student and the class, so the calls below differ only in course, period and
    // letter.
    auto past = [&](const QString &course, const QString &thakad, int semester, const QString &letter) {
        f.pastGrade(mhs, course, thakad, semester, letter, a.jadwal);
    };
    past(mk, "2024/2025", 1, "E");
    past(mk, "2025/2026", 2, "C");
    QCOMPARE(f.scalar(QStringLiteral("select fn_nilailama(%1)").arg(krs)), QStringLiteral("C"));
    // An identical course's better letter counts; the row's own letter and a later one do not.
    const QString other = f.scalar("select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'TIF2304' and f_kurikulum = 2020");
    // The pair is inserted one way only, with the student's current course in the second column,
    // so the function has to find it from that side.
    f.db->exec(QStringLiteral("insert into tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik) values (%1, %2)")
                   .arg(other, mk));
    past(other, "2023/2024", 1, "B");
    f.db->exec("update tbl_krs set f_nilaihuruf = 'A' where f_krs_id = " + krs);
    past(other, "2027/2028", 1, "A");
    // The B is older than both the E and the C, so the best earlier letter counts and not the
    // latest. An A would mean that the row's own letter or the one from 2027/2028 had been taken
    // in.
    QCOMPARE(f.scalar(QStringLiteral("select fn_nilailama(%1)").arg(krs)), QStringLiteral("B"));
}

// The moc output is included after this line because the Q_OBJECT class is declared in a .cpp file
// and not in a header.
QTEST_MAIN(TestHandOver)
#include "test_handover.moc"
