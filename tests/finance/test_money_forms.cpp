// Money on the screens, over the finance report fixture: the cashier's "Lunas" pays a line once
// when another workstation got there first, sums of the largest amounts come out to the last
// rupiah in the cohort's statement and its print, and the gateway browse marks a payment the
// system did not expect (with its picture).

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "finance/ledgergrid.h"
#include "finance/ledgerline.h"
#include "finance/registerforms.h"
#include "finance/studentstatements.h"
#include "finance/unitBrowsePembayaranH2H.h"
#include "finance/unitKeuanganMhs.h"
#include "finance/unitKeuanganMhs1.h"
#include "platform/columncombo.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/finance/finreporttest.h"
#include "tests/support/rawconnection.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <atomic>
#include <thread>

class TestMoneyForms : public FinReportTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterFinanceForms(); }
    void init() { setUpLedger(); }
    void cleanup() { tearDownReports(); }

    void lunasPaysALineOnce_data();
    void lunasPaysALineOnce();
    void bankPaidLineKeepsItsPayment();
    void largestAmountsAddUpToTheLastRupiah_data();
    void largestAmountsAddUpToTheLastRupiah();
    void paymentBrowseMarksAPaymentNotExpected();
    void theLineDialogTakesThePayersKeysBeforeTheLine_data();
    void theLineDialogTakesThePayersKeysBeforeTheLine();

private:
    QString student(const QString &nim) const
    {
        return q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }
    // The ledger of the student, loaded at workstation WS-2, its cursor on that line; `found`
    // says whether the line is in the grid.
    TfrmKeuanganMhs *ledgerAt(const QString &nim, const QString &line, bool *found)
    {
        gComputerName = QStringLiteral("WS-2");
        gFotoDir = m_root->path() + QLatin1Char('/');  // the ledger writes the student's photo there
        auto *f = fx.open<TfrmKeuanganMhs>();
        f->edtNIM->setText(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        *found = false;
        for (int r = 1; r < f->Grid->rowCount(); ++r)
            if (f->Grid->cell(ledger::ColRef, r) == line) {
                f->Grid->setCurrentCell(2, r);
                *found = true;
            }
        return f;
    }
};

void TestMoneyForms::lunasPaysALineOnce_data()
{
    QTest::addColumn<bool>("otherFirst");  // another workstation pays the line while the dialog is open
    QTest::addColumn<QString>("receipt");  // the receipt the line keeps
    QTest::newRow("alone: the dialog pays") << false << "KW-KASIR-2";
    QTest::newRow("the other first: refused, the first receipt stays") << true << "KW-KASIR-1";
}

void TestMoneyForms::lunasPaysALineOnce()
{
    QFETCH(bool, otherFirst);
    QFETCH(QString, receipt);
    const QString line = q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                          "f_statuslunas = 0").arg(student(QStringLiteral("27F04"))));
    bool found = false;
    auto *f = ledgerAt(QStringLiteral("27F04"), line, &found);
    QVERIFY(found);
    bool stillOpen = false;
    fx.onDialog<TfrmKeuanganMhs1>(QStringLiteral("frmKeuanganMhs1"), [&](TfrmKeuanganMhs1 *d) {
        QVERIFY(!d->cekLunas->isChecked() && d->cekLunas->isEnabled());
        if (otherFirst)  // the same guarded update, from another connection
            QCOMPARE(q(QStringLiteral("with paid as (update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = "
                                      "'KW-KASIR-1', f_userlunas = 'kasir1' where f_keuangan_id = %1 and f_statuslunas = 0 "
                                      "returning 1) select count(*) from paid").arg(line)),
                     QStringLiteral("1"));
        d->cekLunas->setChecked(true);
        d->edtNoKuitansi->setText(QStringLiteral("KW-KASIR-2"));
        d->btnSimpanClick();
        stillOpen = d->result() == 0 && frmKeuanganMhs1 == d;
        if (otherFirst) {  // shown as it is now: paid, by the other receipt
            QVERIFY(d->cekLunas->isChecked() && !d->cekLunas->isEnabled());
            QCOMPARE(d->edtNoKuitansi->text(), QStringLiteral("KW-KASIR-1"));
        }
    });
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(stillOpen, otherFirst);
    QCOMPARE(q(QStringLiteral("select f_statuslunas || ':' || f_nomorkuitansi || ':' || f_userlunas from tbl_keuangan "
                              "where f_keuangan_id = ") + line),
             QStringLiteral("1:") + receipt + (otherFirst ? QStringLiteral(":kasir1") : QStringLiteral(":supervisor")));
    QCOMPARE(fx.dialogs->messages(),
             otherFirst ? QStringList{QStringLiteral("TRANSAKSI INI SUDAH DILUNASI OLEH KASIR1 DENGAN NO BUKTI KW-KASIR-1")}
                        : QStringList{});
}

// A line the bank paid, edited and saved with "Lunas" ticked by clicks and keys: its remark is
// saved, its payment (the bank's user, its receipt and date) stays.
void TestMoneyForms::bankPaidLineKeepsItsPayment()
{
    const QString line = q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                          "f_statuslunas = 0").arg(student(QStringLiteral("27F04"))));
    // As the bank's payment marks it.
    q(QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_userlunas = 'H2H', f_komputer = 'H2H', "
                     "f_nomorkuitansi = 'JRN-BANK-1', f_tanggallunas = date '2027-09-06', f_tahunanggaran = "
                     "fn_tahunanggaran_text(date '2027-09-06') where f_keuangan_id = ") + line);
    const QString payment = QStringLiteral(
        "select f_statuslunas || ':' || f_userlunas || ':' || f_nomorkuitansi || ':' || f_tanggallunas || ':' || "
        "f_rekeningbank_id || ':' || f_tahunanggaran || ':' || coalesce(f_beasiswamhs_id, 0) || ':' || f_keterangan "
        "from tbl_keuangan where f_keuangan_id = ");
    const QString before = q(payment + line);
    bool found = false;
    auto *f = ledgerAt(QStringLiteral("27F04"), line, &found);
    QVERIFY(found);
    bool closed = false;
    fx.onDialog<TfrmKeuanganMhs1>(QStringLiteral("frmKeuanganMhs1"), [&](TfrmKeuanganMhs1 *d) {
        QVERIFY(d->cekLunas->isChecked());
        QCOMPARE(d->edtNoKuitansi->text(), QStringLiteral("JRN-BANK-1"));
        d->edtKeterangan->clear();
        QTest::keyClicks(d->edtKeterangan, QStringLiteral("CATATAN KANTOR"));
        QTest::keyClicks(d->edtNoKuitansi, QStringLiteral("-KASIR"));
        QTest::mouseClick(d->btnSimpan, Qt::LeftButton);
        closed = d->result() != 0;
    });
    f->GridKeyDown(Qt::Key_Return);
    QVERIFY(closed);
    QCOMPARE(fx.dialogs->messages(), QStringList{});
    QString after = before;
    after.replace(after.lastIndexOf(QLatin1Char(':')) + 1, after.size(), QStringLiteral("CATATAN KANTOR"));
    QCOMPARE(q(payment + line), after);
}

void TestMoneyForms::largestAmountsAddUpToTheLastRupiah_data()
{
    QTest::addColumn<bool>("perSemester");
    QTest::newRow("one period") << true;
    QTest::newRow("all time") << false;
}

void TestMoneyForms::largestAmountsAddUpToTheLastRupiah()
{
    QFETCH(bool, perSemester);
    // F04, alone in his programme's list: ten lines of 999,999,999,999,999 and one of 1, all
    // paid; through a double they add up to ...992.
    const QString m = student(QStringLiteral("27F04"));
    q(QStringLiteral("delete from tbl_keuangan where f_mahasiswa_id = ") + m);
    q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, "
                     "f_tahap, f_nilaisaldo, f_statuslunas) select 4, %1, '%2', 1, 1, t, case when t = 10 then 1 else "
                     "999999999999999 end, 1 from generate_series(0, 10) t").arg(m, finreport::kYear));
    auto *f = fx.open<TfrmLaporanKeuanganSemester>();
    f->cmbJurusan->selectByKey(1, QStringLiteral("MN"));
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2027"));
    SelectComboByText(f->cmbThakad, finreport::kYear);
    f->cmbSemester->setCurrentIndex(0);
    f->cmbPerkuliahan->setCurrentIndex(0);
    if (!perSemester)
        f->cekSemester->click();
    f->btnBrowseClick();
    const QString total = QStringLiteral("9,999,999,999,999,991");
    int row = -1;
    for (int r = 1; r < f->Grid->rowCount(); ++r)
        if (f->Grid->cell(2, r) == QLatin1String("27F04"))
            row = r;
    QVERIFY(row > 0);
    QCOMPARE(f->Grid->cell(5, row), total);  // TAGIHAN
    QCOMPARE(f->Grid->cell(6, row), total);  // BAYAR
    QCOMPARE(f->Grid->cell(7, row), QStringLiteral("0"));
    // The print: the row's amounts and their sums.
    fx.dialogs->modalHandlers[QStringLiteral("ReportPreviewWindow")] = [](QWidget *) { return 0; };
    f->btnCetakClick();
    const QString out = m_root->filePath(QStringLiteral("sum.csv"));
    f->frReport1->exportCsv(out);
    QFile csv(out);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(csv.readAll());
    QCOMPARE(printed.count(total), 4);  // two amounts of the row, two sums
    QVERIFY(!printed.contains(QLatin1String("992")));
}

void TestMoneyForms::paymentBrowseMarksAPaymentNotExpected()
{
    // F04's open UKT offered to the bank, paid once, then paid again.
    const QString m = student(QStringLiteral("27F04"));
    q(QStringLiteral("update tbl_keuangan set f_tagihanaktif = 1 where f_mahasiswa_id = ") + m);
    QCOMPARE(q(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(m)), QString());
    const QString bill = q(QStringLiteral("select id_record_tagihan from tagihan where nomor_pembayaran = '27F04'"));
    QVERIFY(!bill.isEmpty());
    const QString pay = QStringLiteral(
        "insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi, "
        "waktu_transaksi_bank, kode_bank, kanal_bayar_bank, total_nilai_pembayaran, status_pembayaran, billref) values "
        "(%1, '27F04', '%2', '2027-10-01 %3', '20271001%4', '009', '%5', 2000000, 1, '%1') returning id_record_pembayaran");
    const QString first = q(pay.arg(bill, QStringLiteral("JRN-1"), QStringLiteral("09:10"), QStringLiteral("091000"),
                                    QStringLiteral("TELLER")));
    const QString second = q(pay.arg(bill, QStringLiteral("JRN-2"), QStringLiteral("13:40"), QStringLiteral("134000"),
                                     QStringLiteral("ATM")));
    auto *f = fx.open<TfrmBrowsePembayaranH2H>();
    f->edtTanggal1->setDate(QDate(2027, 10, 1));
    f->edtTanggal2->setDate(QDate(2027, 10, 1));
    f->btnBrowseClick();
    const auto rowOf = [f](const QString &id) {
        for (int r = 1; r < f->Grid->rowCount(); ++r)
            if (f->Grid->cell(TfrmBrowsePembayaranH2H::ColId, r) == id)
                return r;
        return -1;
    };
    const auto red = [f](int r) { return f->Grid->cellStyle(2, r).background == QColor(Qt::red); };
    QVERIFY(rowOf(first) > 0 && rowOf(second) > 0);
    QCOMPARE(f->Grid->cell(TfrmBrowsePembayaranH2H::ColTarvesk, rowOf(first)), QStringLiteral("2,000,000"));
    QVERIFY(!red(rowOf(first)));
    QCOMPARE(f->Grid->cell(TfrmBrowsePembayaranH2H::ColTarvesk, rowOf(second)), QStringLiteral("0"));
    QVERIFY(red(rowOf(second)));
    QVERIFY(red(f->SumRow()));
    f->Grid->setCurrentCell(2, rowOf(first));  // the selection would hide the red of the other
    f->GridDblClickCell();
    f->resize(2300, 520);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QPixmap shot = f->grab();
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("finance_h2h_payment_not_expected.png")));
}

QTEST_MAIN(TestMoneyForms)
// The line dialog's writes take the payer's keys before they hold the line (its triggers would
// otherwise take them after it, out of the one lock order): while another road holds his keys,
// the write waits with the line still free.
void TestMoneyForms::theLineDialogTakesThePayersKeysBeforeTheLine_data()
{
    QTest::addColumn<bool>("paid");
    QTest::newRow("terms") << false;
    QTest::newRow("paid") << true;
}

void TestMoneyForms::theLineDialogTakesThePayersKeysBeforeTheLine()
{
    QFETCH(bool, paid);
    const QString id = student(QStringLiteral("27F02"));
    const QString line = q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                          "f_jeniskeuangan_id = 2").arg(id));
    testsupport::RawConnection holder(fx.db->name(), testsupport::TestDatabase::appUser(),
                                      testsupport::TestDatabase::appPassword());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select fn_kuncimahasiswa(array[%1]::bigint[])").arg(id));
    // Once the write waits on a key: whether the line is free, then the holder lets go.
    std::atomic<int> lineFree{-1};  // -1: the write never waited
    std::atomic<bool> written{false};
    std::thread watcher([&] {
        try {
            testsupport::RawConnection probe(fx.db->name());
            const QString waiting = QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and not granted "
                                                   "and database = (select oid from pg_database where datname = current_database())");
            while (!written && probe.run(waiting) == QLatin1String("0"))
                QThread::msleep(20);
            if (!written) {
                probe.run(QStringLiteral("begin"));
                lineFree = probe.run(QStringLiteral("select count(*) from (select 1 from tbl_keuangan where f_keuangan_id = %1 "
                                                    "for update skip locked) x").arg(line)).toInt();
                probe.run(QStringLiteral("rollback"));
            }
        } catch (...) {
            lineFree = -2;
        }
        try {
            holder.run(QStringLiteral("commit"));
        } catch (...) {
            lineFree = -3;
        }
    });
    const LedgerLineTerms terms{.thakad = finreport::kYear, .semester = 1, .perkuliahan = 1, .tahap = 0,
                                .keterangan = QStringLiteral("uji kunci"), .tagihanAktif = 1,
                                .tanggalAktif = QStringLiteral("01/10/2027")};
    try {
        plat::Query write(DM->ZDBConn);
        if (paid)
            StoreLedgerLinePayment(write, line, terms, {.receipt = QStringLiteral("KW-KUNCI"), .accountId = QStringLiteral("2"),
                                                        .date = QStringLiteral("01/10/2027"), .user = QStringLiteral("KASIR"),
                                                        .computer = QStringLiteral("WS-2")});
        else
            StoreLedgerLineTerms(write, line, terms);
    } catch (...) {
        written = true;
        watcher.join();
        throw;
    }
    written = true;
    watcher.join();
    QCOMPARE(lineFree.load(), 1);
    QCOMPARE(q(QStringLiteral("select f_keterangan || ' ' || f_statuslunas from tbl_keuangan where f_keuangan_id = ") + line),
             QStringLiteral("uji kunci ") + (paid ? QLatin1Char('1') : QLatin1Char('0')));
}

#include "test_money_forms.moc"
