// What a new user meets when the server refuses: the error dialog shows one plain Indonesian
// sentence and folds the server's own words under "Detail", while the refusals our own server
// functions mark as such are shown whole; the edits take no more than their columns hold; the connection light
// shows a server that cannot be reached.

#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/errortext.h"
#include "platform/guard.h"
#include "refdata/unitProgdi.h"
#include "refdata/unitProgdi1.h"
#include "refdata/unitPropinsi.h"
#include "refdata/unitPropinsi1.h"
#include "refdatafixture.h"
#include "tests/support/rawconnection.h"
#include "tests/support/shots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QSpinBox>
#include <QTcpServer>
#include <QTextEdit>

namespace {
// The expected sentences are spelled out here instead of being taken from the program, so a
// changed word in a dialog fails the comparison. Only plat::kRefusedSentence and
// plat::kDetailButton are read from the platform.
const QString kStillUsed = QStringLiteral("Data tidak dapat dihapus atau diubah karena masih dipakai oleh data lain.");
const QString kDuplicate = QStringLiteral("Data dengan kode atau isian yang sama sudah ada. Gunakan isian lain.");
const QString kTooLong = QStringLiteral("Isian terlalu panjang untuk tempat penyimpanannya. Perpendek isian.");
const QString kBadNumber = QStringLiteral("Isian angka tidak benar. Ketik angka yang valid.");
const QString kBadDate = QStringLiteral("Isian tanggal tidak benar. Ketik tanggal yang valid (dd/mm/yyyy).");
const QString kCheck = QStringLiteral("Isian ditolak karena tidak memenuhi aturan data.");
const QString kMissing = QStringLiteral("Data tidak dapat disimpan karena merujuk data yang tidak ada.");
const QString kInUse = QStringLiteral("Data ini sedang dipakai di workstation lain. Tunggu sebentar, lalu ulangi.");
const QString kNoServer =
    QStringLiteral("Koneksi ke server database gagal atau terputus. Periksa jaringan dan server database, lalu ulangi.");

// The error dialog's sentence and the server's words below it.
QString sentenceOf(const QString &text) { return text.section(QStringLiteral("\n\n"), 0, 0); }
// Splits at the first blank line only: "A\n\nB\n\nC" gives "A" as the sentence and "B\n\nC" here.
// A text without a blank line is all sentence, and this part is empty.
QString serverPartOf(const QString &text) { return text.section(QStringLiteral("\n\n"), 1); }

// A port on the loopback that nothing listens on: a server that is down.
int closedPort()
{
    // listen() without a port lets the system choose a free one. The number has to be read before
    // close(), because a closed server reports port 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    return port;
}
} // namespace

// Drives the screens and the shared queries into refusals and reads what the scripted dialogs
// recorded. A test usually expects exactly one error, then compares its sentence and the server's
// words separately. Tests that change the connection's port or lock timeout do so on the data
// module of their own fixture.
class TestRefdataErrors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so every case starts
    // with a new database object, a new data module and an empty dialog record. Counts such as
    // errors().size() == 1 depend on that.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void deletingAReferencedProvinceExplainsWhy();
    void aRowInUseOnAnotherWorkstationIsExplainedAfterTheLockTimeout();
    void aDeadlockWithAnotherWorkstationSaysToTryAgain();
    // Qt Test pairs a slot with the one of the same name plus _data: that one fills the table, and
    // this test then runs once per row. The names have to stay in step.
    void refusedStatementsLeadWithTheirSentence_data();
    void refusedStatementsLeadWithTheirSentence();
    void aBadNumberInTheProgrammeDialogIsExplained();
    void serverFunctionsKeepTheirOwnMessages();
    void theRefusalMarkNeverReachesAPerson();
    void withoutTheProgramsSentencesTheGeneralOnesServe_data();
    void withoutTheProgramsSentencesTheGeneralOnesServe();
    void theDialogFoldsOnlyTheServersOwnWords_data();
    void theDialogFoldsOnlyTheServersOwnWords();
    void aServerThatIsDownIsExplainedInTidyLines();
    void aDroppedConnectionIsExplainedAndTheLightShowsItUntilAStatementSucceeds();
    void editsTakeNoMoreThanTheirColumns();

private:
    // Runs one statement on the shared query the way a form's handler does.
    void runGuarded(const QString &sql, const QVariantMap &params = {});
    // Saves a picture when a shot directory is set and otherwise does nothing, so the checks of a
    // test must not depend on it.
    void shoot(QWidget *form, const QString &errorText, const QString &file);
    RefdataFixture f;
};

// An error thrown inside the lambda does not reach the test: plat::runGuarded turns it into the
// error dialog, which the scripted dialogs record. Callers therefore look at f.dialogs->errors()
// afterwards, and a statement that succeeds adds nothing there.
void TestRefdataErrors::runGuarded(const QString &sql, const QVariantMap &params)
{
    plat::runGuarded([&] {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q->bind(it.key(), it.value());
        q->execute();
    });
}

// Takes the operator's path: select the row, press Delete, and let the foreign key from
// tbl_kabupaten refuse it. The sentence must be the plain one while the table's name survives in
// the server's part.
void TestRefdataErrors::deletingAReferencedProvinceExplainsWhy()
{
    auto *b = f.open<TfrmPropinsi>();
    const QString jabar = f.scalar("select f_propinsi_id from tbl_propinsi where f_namapropinsi = 'JAWA BARAT'");
    QVERIFY(selectKey(b->Grid, jabar));
    QTest::keyClick(b->Grid, Qt::Key_Delete);
    QCOMPARE(f.dialogs->errors().size(), 1);
    const QString text = f.dialogs->errors().first();
    QCOMPARE(sentenceOf(text), kStillUsed);
    QVERIFY2(serverPartOf(text).contains(QStringLiteral("tbl_kabupaten")), qPrintable(text));  // kept for support
    // rowOfKey gives -1 for a key the grid does not hold, so a positive row means the refused
    // province is still listed.
    QVERIFY(rowOfKey(b->Grid, jabar) > 0);

    shoot(b, text, QStringLiteral("error_referenced_province.png"));
}

// The QVERIFY lines in here return from this helper only. The test is marked as failed, but its
// caller carries on with the next statement.
void TestRefdataErrors::shoot(QWidget *form, const QString &errorText, const QString &file)
{
    // The picture: the form with the error dialog over it, as the operator sees it.
    if (testsupport::shotDir().isEmpty())
        return;
    QApplication::setApplicationName(QStringLiteral("RUVOLINTA v.4"));
    form->resize(1000, 560);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The box is built from the recorded text, since the scripted dialogs took the place of the
    // real one during the test. The caller owns it, and the unique_ptr deletes it on return.
    std::unique_ptr<QMessageBox> box(plat::MakeErrorBox(errorText));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // grab() renders one widget and not what lies over it on the screen, so the form and the
    // dialog are grabbed apart and put together with the painter.
    QPixmap canvas = form->grab();
    const QPixmap dialog = box->grab();
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), QColor(0, 0, 0, 60));
    // Centres the dialog: on a form 1000 wide, a dialog 400 wide starts at (1000 - 400) / 2 = 300.
    painter.drawPixmap((canvas.width() - dialog.width()) / 2, (canvas.height() - dialog.height()) / 2, dialog);
    // The painter has to finish before the canvas is handed on to be saved.
    painter.end();
    QVERIFY(testsupport::saveShot(canvas, file));
}

// Another workstation holds the row (an edit not yet saved, a long server function): the delete
// waits no longer than the lock timeout, then says so, and the list can be worked on again.
void TestRefdataErrors::aRowInUseOnAnotherWorkstationIsExplainedAfterTheLockTimeout()
{
    // A fresh province that no regency refers to, so the row lock is the only thing that can stop
    // the delete. The last part of the test relies on this when the same delete has to succeed.
    f.db->exec(QStringLiteral("insert into tbl_propinsi (f_kodepropinsi, f_namapropinsi) values ('97', 'PROVINSI UJI')"));
    const QString id = f.scalar("select f_propinsi_id from tbl_propinsi where f_kodepropinsi = '97'");
    // Shortens the wait to one second, before the browse is opened. The elapsed-time check below
    // is tied to this value.
    DM->ZDBConn->lockTimeoutSeconds = 1;
    auto *b = f.open<TfrmPropinsi>();
    testsupport::RawConnection other(f.db->name());
    // Without an open transaction the row lock would end with the select itself. With it, the lock
    // lasts until the rollback further down.
    other.run(QStringLiteral("begin"));
    other.run(QStringLiteral("select 1 from tbl_propinsi where f_propinsi_id = %1 for update").arg(id));

    QVERIFY(selectKey(b->Grid, id));
    QElapsedTimer waited;
    waited.start();
    QTest::keyClick(b->Grid, Qt::Key_Delete);
    // The lower bound shows that the delete really waited for the lock, with 100 ms of slack under
    // the one-second timeout. The upper bound shows that it gave up and did not hang until the
    // other side let go.
    QVERIFY2(waited.elapsed() >= 900 && waited.elapsed() < 10000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(f.dialogs->errors().size(), 1);
    const QString text = f.dialogs->errors().first();
    QCOMPARE(sentenceOf(text), kInUse);
    QVERIFY2(serverPartOf(text).contains(QStringLiteral("lock timeout")), qPrintable(text));
    QVERIFY(rowOfKey(b->Grid, id) > 0);
    // Asks the database as well as the grid: a list that was merely not refreshed would also still
    // show the row.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_propinsi where f_propinsi_id = %1").arg(id)), 1);
    shoot(b, text, QStringLiteral("error_lock_timeout.png"));

    // Releases the row lock. The same key press must now work on the same form, which shows that
    // the failed delete left the browse and its connection usable.
    other.run(QStringLiteral("rollback"));
    QVERIFY(selectKey(b->Grid, id));
    QTest::keyClick(b->Grid, Qt::Key_Delete);
    // The record of errors keeps growing, so a count still at 1 means that the second delete
    // raised none.
    QCOMPARE(f.dialogs->errors().size(), 1);
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_propinsi where f_propinsi_id = %1").arg(id)), 0);
    QVERIFY(rowOfKey(b->Grid, id) <= 0);
}

// Two workstations that take the same rows in opposite order: the server ends one statement, and
// its user is told to try again, not to call the administrator; a serialization failure alike.
void TestRefdataErrors::aDeadlockWithAnotherWorkstationSaysToTryAgain()
{
    // The cycle: the other session holds 8102, the program takes 8101 and waits for 8102, and 0.3
    // seconds later the other asks for 8101. PostgreSQL checks for a deadlock once a session has
    // waited for deadlock_timeout. The program began waiting first, so its check comes first and
    // its statement is the one cancelled.
    testsupport::RawConnection other(f.db->name());
    other.run(QStringLiteral("begin"));
    other.run(QStringLiteral("select pg_advisory_xact_lock(8102)"));
    // The other takes the program's first lock a moment after the program waits for its own.
    other.send(QStringLiteral("select pg_sleep(0.3), pg_advisory_xact_lock(8101)"));
    // Both locks are asked for in one statement, in this order. Swapping them would make the
    // program wait before it holds anything, and there would be no cycle.
    runGuarded(QStringLiteral("select pg_advisory_xact_lock(8101), pg_advisory_xact_lock(8102)"));
    QCOMPARE(f.dialogs->errors().size(), 1);
    const QString text = f.dialogs->errors().first();
    const QString again = QStringLiteral("Data ini sedang diubah bersamaan di workstation lain; perintah dibatalkan. "
                                         "Tunggu sebentar, lalu ulangi.");
    QCOMPARE(sentenceOf(text), again);
    QVERIFY2(text.endsWith(QStringLiteral("SQLSTATE 40P01")), qPrintable(text));
    // Collects the outcome of the statement sent earlier, which can finish once the program's
    // cancelled statement has given up 8101. It has to be fetched before the connection takes the
    // rollback.
    other.result();
    other.run(QStringLiteral("rollback"));
    // A serialization failure is built by hand from its message and SQLSTATE 40001, with no server
    // involved. It must lead to the same sentence as the real deadlock with 40P01.
    QCOMPARE(sentenceOf(plat::ErrorDialogText(plat::DbError(QStringLiteral("could not serialize access due to "
                                                                             "concurrent update"),
                                                              QStringLiteral("40001")))),
             again);
}

// Each row is a statement the server refuses and the sentence that must lead the dialog. The
// statements run against the real tables, so the rows also rest on the constraints and column
// types of the schema.
void TestRefdataErrors::refusedStatementsLeadWithTheirSentence_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("sentence");
    // Only the code clashes; the name is a new one, so the refusal cannot come from the name.
    QTest::newRow("duplicate code") << "insert into tbl_propinsi (f_kodepropinsi, f_namapropinsi) values (:k, :n)"
                                    << QVariantMap{{"k", "32"}, {"n", "JAWA BARAT II"}} << kDuplicate;
    // Copies province and regency code from an existing row and changes only the name, so it is
    // the pair of the two that is taken twice.
    QTest::newRow("duplicate regency in its province")
        << "insert into tbl_kabupaten (f_propinsi_id, f_kodekabupaten, f_namakabupaten) select f_propinsi_id, "
           "f_kodekabupaten, 'LAGI' from tbl_kabupaten limit 1"
        << QVariantMap{} << kDuplicate;
    // 101 characters for a column of 100, the smallest length that is refused.
    QTest::newRow("text too long") << "insert into tbl_propinsi (f_kodepropinsi, f_namapropinsi) values (:k, :n)"
                                   << QVariantMap{{"k", "77"}, {"n", QString(101, QLatin1Char('X'))}} << kTooLong;
    // The refusal comes from converting the parameter, so it appears although the update is aimed
    // at id -1 and changes no programme. The next row works the same way.
    QTest::newRow("bad number") << "update tbl_progdi set f_ipdo = :ipdo where f_progdi_id = -1"
                                << QVariantMap{{"ipdo", "abc"}} << kBadNumber;
    QTest::newRow("money not in whole rupiah") << "update tbl_progdi set f_hargaformulir = :v where f_progdi_id = -1"
                                               << QVariantMap{{"v", "100.4"}}
                                               << QStringLiteral("Jumlah uang tidak sah: harus rupiah utuh, tidak negatif, "
                                                                 "dan kurang dari 15 digit.");
    // Well formed but not in the calendar, whereas the next row is not a date at all. Both must
    // end in the same sentence.
    QTest::newRow("bad date") << "update tbl_universitas set f_tanggalsk = to_date(:d, 'DD/MM/YYYY')"
                              << QVariantMap{{"d", "31/02/2020"}} << kBadDate;
    QTest::newRow("date typed wrong") << "select :d::date" << QVariantMap{{"d", "kemarin"}} << kBadDate;
    QTest::newRow("refused check") << "insert into tbl_otoritas (f_otoritas_id, f_otoritas) values (300, 'LUAR')"
                                   << QVariantMap{} << kCheck;
}

// The server's part must not be empty either: a plain sentence alone would leave support with
// nothing to go on.
void TestRefdataErrors::refusedStatementsLeadWithTheirSentence()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    QFETCH(QString, sentence);
    runGuarded(sql, params);
    QCOMPARE(f.dialogs->errors().size(), 1);
    const QString text = f.dialogs->errors().first();
    QCOMPARE(sentenceOf(text), sentence);
    QVERIFY2(!serverPartOf(text).trimmed().isEmpty(), qPrintable(text));
}

// Tests the two barriers against a bad number in turn. Keys pass through the edit's own check,
// while setText() does not apply a validator, so the second attempt reaches the server when the
// dialog saves.
void TestRefdataErrors::aBadNumberInTheProgrammeDialogIsExplained()
{
    auto *b = f.open<TfrmProgdi>();
    // Takes a programme whose level, faculty and accreditation are filled in, so that the number
    // is what is wrong with the record when it is saved.
    const QString key = f.scalar("select f_progdi_id from tbl_progdi where f_jenjang_id is not null and f_fakultas_id "
                                 "is not null and f_akreditasi_id is not null order by 1 limit 1");
    QVERIFY(selectKey(b->Grid, key));
    const QString before = f.scalar("select f_ipdo from tbl_progdi where f_progdi_id = " + key);
    // Noted inside the dialog handler but checked after it, where a failure can print everything
    // the dialogs recorded.
    bool typedRefused = false;
    f.onDialog<TfrmProgdi1>(QStringLiteral("frmProgdi1"), [&](TfrmProgdi1 *d) {
        // Typed, a letter never gets in; pasted past the check, the server's refusal is explained.
        d->edtIPDO->clear();
        QTest::keyClicks(d->edtIPDO, QStringLiteral("abc"));
        typedRefused = d->edtIPDO->text().isEmpty();
        d->edtIPDO->setText(QStringLiteral("abc"));
        d->btnSimpan->click();
        // This QVERIFY leaves only the lambda when it fails; the test goes on after the dialog.
        QVERIFY(d->result() != QDialog::Accepted);
    });
    // Opens the dialog for the current row and returns after the handler has driven it, so the
    // handler must be registered before this call.
    b->GridKeyDown(Qt::Key_Return);
    QStringList seen;
    for (const auto &e : f.dialogs->entries)
        seen << e.kind + QLatin1Char(':') + e.caption + QLatin1Char(':') + e.text;
    QVERIFY2(typedRefused, qPrintable(seen.join('\n')));
    QVERIFY2(f.dialogs->errors().size() == 1, qPrintable(seen.join('\n')));
    QCOMPARE(sentenceOf(f.dialogs->errors().first()), kBadNumber);
    QCOMPARE(f.scalar("select f_ipdo from tbl_progdi where f_progdi_id = " + key), before);
}

// An exception whose hint carries the mark is shown as raised: no general sentence before it and
// no SQLSTATE line after it. The whole text is compared, so any addition would fail.
void TestRefdataErrors::serverFunctionsKeepTheirOwnMessages()
{
    runGuarded(QStringLiteral("do $$ begin raise exception 'Group masih mempunyai anggota' using hint = "
                              "'ruvolinta:penolakan'; end $$"));
    QCOMPARE(f.dialogs->errors(), QStringList{QStringLiteral("Group masih mempunyai anggota")});
    // A trigger of ours, on a statement of the screens' own kind.
    f.db->exec(QStringLiteral("insert into tbl_otoritas (f_otoritas_id, f_otoritas, f_predefined) "
                              "select max(f_otoritas_id) + 1, 'UJI BAWAAN', 1 from tbl_otoritas"));
    // The row was put in through the test's own connection, while the delete goes through the
    // program's shared query, as it would from a screen.
    runGuarded(QStringLiteral("delete from tbl_otoritas where f_otoritas = :g"), {{"g", "UJI BAWAAN"}});
    QCOMPARE(f.dialogs->errors().last(),
             QStringLiteral("Group UJI BAWAAN adalah group bawaan sistem dan tidak dapat dihapus"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_otoritas where f_otoritas = 'UJI BAWAAN'")), 1);
}

// The mark is the hint's first line; a hint for a person may follow it, and that is all the hint
// that is left.
void TestRefdataErrors::theRefusalMarkNeverReachesAPerson()
{
    // Catches the error itself instead of using runGuarded, because the test needs the DbError
    // with its hint, refusal flag and SQLSTATE and not just the dialog's text.
    const auto failure = [&](const QString &hint) -> plat::DbError {
        try {
            plat::Query *q = DM->ZQueryRx;
            ClosingQuery closing{q};
            q->close();
            // The hint goes into an E'' string, so the backslash and n that the callers write
            // become a line break on the server.
            q->setSql(QStringLiteral("do $$ begin raise exception 'TAHUN TIDAK SAH' using hint = E'%1'; end $$")
                          .arg(hint));
            q->execute();
        } catch (const plat::DbError &e) {
            return e;
        }
        // Reached only when the statement raised nothing.
        return plat::DbError(QString());
    };
    plat::DbError marked = failure(QStringLiteral("ruvolinta:penolakan\\nIsi tahun empat digit."));
    QVERIFY(marked.refusal());
    // The mark and its line break are gone and the rest of the hint is kept. The dialog still
    // shows the message alone, without that hint.
    QCOMPARE(marked.hint(), QStringLiteral("Isi tahun empat digit."));
    QCOMPARE(plat::ErrorDialogText(marked), QStringLiteral("TAHUN TIDAK SAH"));
    QCOMPARE(marked.sqlState(), QStringLiteral("P0001"));
    plat::DbError alone = failure(QStringLiteral("ruvolinta:penolakan"));
    QVERIFY(alone.refusal());
    QVERIFY(alone.hint().isEmpty());
    // Three near misses: text before the mark, the mark on the second line, and text after it. The
    // mark counts only when it is the whole first line; otherwise the hint stays untouched and the
    // dialog leads with the general sentence.
    for (const QString &elsewhere : {QStringLiteral("lihat ruvolinta:penolakan"),
                                     QStringLiteral("lihat\\nruvolinta:penolakan"),
                                     QStringLiteral("ruvolinta:penolakan lagi")}) {
        plat::DbError other = failure(elsewhere);
        QVERIFY2(!other.refusal(), qPrintable(elsewhere));
        QCOMPARE(other.hint(), QString(elsewhere).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        QCOMPARE(sentenceOf(plat::ErrorDialogText(other)), plat::kRefusedSentence);
    }
}

// The sentences that know this program's schema and offices come from the data module; the
// platform alone has its general ones.
void TestRefdataErrors::withoutTheProgramsSentencesTheGeneralOnesServe_data()
{
    // Where the last two columns differ, the sentence comes from the data module; where they are
    // equal, the platform already knows it. The errors are built from state and message, so
    // conditions such as a full disk need no server in that condition.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("own");      // with the program's sentences
    QTest::addColumn<QString>("general");  // without them
    QTest::newRow("lock wait") << "55P03" << "canceling statement due to lock timeout" << kInUse
                               << plat::kRefusedSentence;
    QTest::newRow("deadlock") << "40P01" << "deadlock detected"
                              << "Data ini sedang diubah bersamaan di workstation lain; perintah dibatalkan. Tunggu "
                                 "sebentar, lalu ulangi."
                              << plat::kRefusedSentence;
    // The state 23514 alone gives the general check sentence. The domain's name in the message
    // selects the one about money, here in capitals to show that case does not matter; the next
    // row has the same state without that name.
    QTest::newRow("money domain, any case")
        << "23514" << "value for domain D_RUPIAH violates check constraint \"d_rupiah_check\""
        << "Jumlah uang tidak sah: harus rupiah utuh, tidak negatif, dan kurang dari 15 digit." << kCheck;
    QTest::newRow("other check") << "23514" << "new row violates check constraint \"x\"" << kCheck << kCheck;
    QTest::newRow("row still in use") << "23503" << "update or delete on table \"a\" violates foreign key"
                                      << kStillUsed << kStillUsed;
    const QString diskFull = QStringLiteral("Disk server database penuh; perubahan tidak disimpan. Beri tahu administrator.");
    QTest::newRow("server disk full") << "53100" << "could not extend file \"base/1/2\": No space left on device"
                                      << diskFull << diskFull;
    const QString noMemory = QStringLiteral("Memori workstation ini tidak cukup untuk menyelesaikan perintah ini. Tutup "
                                            "program lain, lalu ulangi; bila terulang, hubungi administrator.");
    // This row and the next but one share SQLSTATE 53200, so the message decides whether the
    // workstation or the server is short of memory.
    QTest::newRow("out of memory here") << "53200" << "Memori tidak cukup untuk membuka koneksi ke server database."
                                        << noMemory << noMemory;
    const QString serverMemory = QStringLiteral("Memori server database tidak cukup untuk menyelesaikan perintah ini; "
                                                "perubahan tidak disimpan. Ulangi nanti; bila terulang, beri tahu "
                                                "administrator.");
    QTest::newRow("server out of memory") << "53200" << "out of memory" << serverMemory << serverMemory;
    const QString full = QStringLiteral("Server database sedang penuh: tidak menerima koneksi baru. Tunggu sebentar, lalu "
                                        "ulangi.");
    // A refused connection also arrives as 08001, the state of the last row, yet here the server
    // did answer. The message must win over the state, or the user would be sent to check the
    // network.
    QTest::newRow("pooler full") << "08001" << "connection to server at \"127.0.0.1\", port 6432 failed: FATAL:  no more "
                                               "connections allowed (max_client_conn)"
                                 << full << full;
    QTest::newRow("server full") << "53300" << "sorry, too many clients already" << full << full;
    QTest::newRow("role full") << "08001" << "FATAL:  too many connections for role \"x\"" << full << full;
    QTest::newRow("server full at connect")
        << "08001" << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  remaining connection slots are "
                      "reserved for non-replication superuser connections"
        << full << full;
    const QString poolerFull = QStringLiteral("Pooler koneksi server database sedang penuh: workstation ini terlalu lama "
                                              "menunggu giliran dan diputus oleh pooler. Tunggu sebentar, lalu ulangi; "
                                              "bila sering terjadi, minta administrator memperbesar pool pooler-nya.");
    QTest::newRow("pooler cut off a waiting workstation") << "08P01" << "query_wait_timeout" << poolerFull << poolerFull;
    // The same cut-off seen while connecting: another state, and the telling word is followed by a
    // second line about the closed connection.
    QTest::newRow("pooler cut off a waiting workstation at connect")
        << "08006" << "ERROR:  query_wait_timeout\nserver closed the connection unexpectedly" << poolerFull << poolerFull;
    const QString readOnly = QStringLiteral("Server database atau pengguna database ini diatur hanya dapat dibaca, "
                                            "sehingga perintah ini ditolak. Hubungi administrator.");
    QTest::newRow("read-only") << "25006" << "cannot execute INSERT in a read-only transaction" << readOnly << readOnly;
    const QString startingUp = QStringLiteral("Server database sedang dinyalakan, dipulihkan atau dimatikan, dan belum "
                                              "menerima koneksi. Tunggu sebentar, lalu ulangi; bila terulang, hubungi "
                                              "administrator.");
    QTest::newRow("server starting up") << "08001" << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  "
                                                      "the database system is starting up"
                                        << startingUp << startingUp;
    QTest::newRow("standby without connections") << "57P03" << "the database system is not accepting connections"
                                                 << startingUp << startingUp;
    QTest::newRow("no connection") << "08001" << "Tidak dapat terhubung ke server database." << kNoServer << kNoServer;
}

void TestRefdataErrors::withoutTheProgramsSentencesTheGeneralOnesServe()
{
    QFETCH(QString, state);
    QFETCH(QString, message);
    QFETCH(QString, own);
    QFETCH(QString, general);
    const plat::DbError e(message, state);
    QCOMPARE(sentenceOf(plat::ErrorDialogText(e)), own);
    // The sentences are shared by the whole program, so they are saved, emptied for one call and
    // put back. The comparison waits until they are back, because a failing QCOMPARE returns at
    // once and would leave the list empty.
    const QList<plat::ServerSentence> program = plat::ServerSentences();
    plat::SetServerSentences({});
    const QString alone = sentenceOf(plat::ErrorDialogText(e));
    plat::SetServerSentences(program);
    QCOMPARE(alone, general);
    // Fixes the layout of the server's part: its message, then a line such as "SQLSTATE 55P03".
    // Taking the program's sentences away and back must not change it.
    QCOMPARE(serverPartOf(plat::ErrorDialogText(e)), message + QStringLiteral("\nSQLSTATE ") + state);
}

// The rows set marked exceptions against unmarked ones. With the mark, the raised text is the
// whole dialog whatever its error code; without it, the code selects the sentence and the raised
// text moves into the detail.
void TestRefdataErrors::theDialogFoldsOnlyTheServersOwnWords_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("shown");   // the dialog's text
    QTest::addColumn<QString>("folded");  // in its detail; empty: no detail at all
    QTest::newRow("delete of a row still in use")
        << "delete from tbl_propinsi where f_namapropinsi = 'JAWA BARAT'" << kStillUsed
        << "violates foreign key constraint";
    QTest::newRow("refusal without a sentence of its own") << "select 1/0" << plat::kRefusedSentence
                                                           << "division by zero\nSQLSTATE 22012";
    QTest::newRow("raised with a foreign-key code")
        << "do $$ begin raise exception 'DATA MASIH DIPAKAI TAGIHAN' using errcode = '23503', hint = "
           "'ruvolinta:penolakan'; end $$"
        << "DATA MASIH DIPAKAI TAGIHAN" << QString();
    // The server fills in the two amounts before the text is sent, so the expected text holds
    // 500000 and 250000 in place of the percent signs.
    QTest::newRow("raised by a server function")
        << "do $$ begin raise exception 'PEMBAYARAN RP % MELEBIHI SISA BEASISWA RP %', 500000, 250000 using "
           "errcode = '23514', hint = 'ruvolinta:penolakan'; end $$"
        << "PEMBAYARAN RP 500000 MELEBIHI SISA BEASISWA RP 250000" << QString();
    QTest::newRow("refused by one of our functions") << "select fn_nomorformulir(12)"
                                                     << "Tahun angkatan tidak sah: 12" << QString();
    QTest::newRow("refused by one of ours with an invalid-parameter code")
        << "select fn_rupiah(1500.5)" << "NILAI RUPIAH 1500.5 TIDAK BOLEH PECAHAN" << QString();
    QTest::newRow("raised without the mark")
        << "do $$ begin raise exception 'Group masih mempunyai anggota'; end $$" << plat::kRefusedSentence
        << "Group masih mempunyai anggota\nSQLSTATE P0001";
    // The same code and text as the marked row above, so the missing hint alone makes the
    // difference. Code 23503 here gives the sentence about missing data, not the one for a row
    // still in use, which a refused delete gets.
    QTest::newRow("raised with a foreign-key code, without the mark")
        << "do $$ begin raise exception 'DATA MASIH DIPAKAI TAGIHAN' using errcode = '23503'; end $$" << kMissing
        << "DATA MASIH DIPAKAI TAGIHAN\nSQLSTATE 23503";
    QTest::newRow("an internal guard of ours") << "select cint8('dua')" << kBadNumber
                                               << "invalid input syntax for integer: \"dua\"\nSQLSTATE 22P02";
}

// Rebuilds the message box from the recorded text, so it tests how plat::MakeErrorBox divides that
// text between the visible part and the detail.
void TestRefdataErrors::theDialogFoldsOnlyTheServersOwnWords()
{
    QFETCH(QString, sql);
    QFETCH(QString, shown);
    QFETCH(QString, folded);
    runGuarded(sql);
    QCOMPARE(f.dialogs->errors().size(), 1);
    std::unique_ptr<QMessageBox> box(plat::MakeErrorBox(f.dialogs->errors().first()));
    QCOMPARE(box->text(), shown);
    QVERIFY(box->informativeText().isEmpty());
    if (folded.isEmpty()) {
        QVERIFY2(box->detailedText().isEmpty(), qPrintable(box->detailedText()));
        // Without a detail there must be no button to unfold one, which leaves the one that closes
        // the box.
        QCOMPARE(box->buttons().size(), 1);
        return;
    }
    QVERIFY2(box->detailedText().contains(folded), qPrintable(box->detailedText()));
    // Folded until asked for, under a button of our own wording.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // QMessageBox keeps its detailed text in a QTextEdit child, which exists but stays hidden
    // until the button is pressed.
    auto *details = box->findChild<QTextEdit *>();
    QVERIFY(details && !details->isVisible());
    QAbstractButton *fold = nullptr;
    for (QAbstractButton *b : box->buttons())
        if (b != box->button(QMessageBox::Ok))
            fold = b;
    QVERIFY(fold);
    QCOMPARE(fold->text(), plat::kDetailButton);
    fold->click();
    QTRY_VERIFY(details->isVisible());
    // QMessageBox by itself changes this button's label between showing and hiding the details.
    // The program's wording must still be there after the click.
    QTRY_COMPARE(fold->text(), plat::kDetailButton);
}

// Closes the connection first, so that the next statement has to connect again and meets the
// closed port; an open connection would not notice the changed port.
void TestRefdataErrors::aServerThatIsDownIsExplainedInTidyLines()
{
    DM->ZDBConn->disconnectFromServer();
    DM->ZDBConn->port = closedPort();
    bool failedSeen = false;
    // The signal is watched apart from connectionFailed(), since a light that follows the signal
    // would stay wrong if only the stored state changed.
    const auto watch = connect(DM, &TDM::connectionFailureChanged, this, [&](bool failed) { failedSeen = failed; });
    runGuarded(QStringLiteral("select 1"));
    QCOMPARE(f.dialogs->errors().size(), 1);
    const QString text = f.dialogs->errors().first();
    QCOMPARE(sentenceOf(text), kNoServer);
    // libpq's own lines, without its tabs and blank lines
    const QString server = serverPartOf(text);
    QVERIFY(!server.isEmpty());
    // Splitting at line breaks turns a blank line into an empty string, and a leading tab makes a
    // line differ from its trimmed form, so both leftovers are caught.
    for (const QString &line : server.split(QLatin1Char('\n')))
        QVERIFY2(!line.isEmpty() && line == line.trimmed(), qPrintable(text));
    disconnect(watch);
    QVERIFY(failedSeen);
    QVERIFY(DM->connectionFailed());
}

// Follows the failure state through both ways back: first a statement the server refuses, then one
// that succeeds. In between the connection is broken again, because the second way proves nothing
// unless the state is set first.
void TestRefdataErrors::aDroppedConnectionIsExplainedAndTheLightShowsItUntilAStatementSucceeds()
{
    // A helper query keeps the connection open; the server then drops it, and cannot be reached
    // for a new one.
    DM->ZQueryRx->setSql(QStringLiteral("select 1"));
    DM->ZQueryRx->open();
    QVERIFY(DM->ZDBConn->isConnected());
    // Ends every other session on this test database; pg_backend_pid() spares the one that runs
    // the statement.
    f.db->exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname = current_database() "
                              "and pid <> pg_backend_pid()"));
    // With the old port a new connection could simply succeed and hide the loss.
    DM->ZDBConn->port = closedPort();
    runGuarded(QStringLiteral("select 1"));
    QCOMPARE(f.dialogs->errors().size(), 1);
    QCOMPARE(sentenceOf(f.dialogs->errors().first()), kNoServer);
    QVERIFY(DM->connectionFailed());

    // A refusal is an answer: the server is there again.
    f.db->configure(DM);
    // Division by zero still raises an error dialog, but an error from the server proves that it
    // was reached, so the failure state must clear.
    runGuarded(QStringLiteral("select 1/0"));
    QVERIFY(!DM->connectionFailed());
    // And a statement that goes through clears it as well.
    DM->ZDBConn->disconnectFromServer();
    DM->ZDBConn->port = closedPort();
    runGuarded(QStringLiteral("select 1"));
    QVERIFY(DM->connectionFailed());
    f.db->configure(DM);
    runGuarded(QStringLiteral("select 1"));
    QVERIFY(!DM->connectionFailed());
}

// Checks the limits where the operator meets them, in the edits, so that input too long or of the
// wrong kind is stopped before a statement is sent. The first dialog is also saved, to show that a
// full-length name fits its column.
void TestRefdataErrors::editsTakeNoMoreThanTheirColumns()
{
    auto *b = f.open<TfrmPropinsi>();
    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [](TfrmPropinsi1 *d) {
        QCOMPARE(d->edtKodePropinsi->maxLength(), 10);   // the form's own limit
        QCOMPARE(d->edtNamaPropinsi->maxLength(), 100);  // the column's size
        d->edtKodePropinsi->setText(QStringLiteral("77"));
        // Types one character more than fits. The last key is dropped, and the saved name is
        // measured again in the database below.
        QTest::keyClicks(d->edtNamaPropinsi, QString(101, QLatin1Char('N')));
        QCOMPARE(d->edtNamaPropinsi->text().size(), 100);
        d->btnSimpan->click();
        QVERIFY(d->result() == QDialog::Accepted);
    });
    b->btnTambahClick();
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    QCOMPARE(f.count("select length(f_namapropinsi) from tbl_propinsi where f_kodepropinsi = '77'"), 100);

    auto *p = f.open<TfrmProgdi>();
    f.onDialog<TfrmProgdi1>(QStringLiteral("frmProgdi1"), [](TfrmProgdi1 *d) {
        QCOMPARE(d->edtKodeJurusan->maxLength(), 10);
        QCOMPARE(d->edtSingkatan->maxLength(), 20);
        // numeric(4,2): two digits, a point and two decimals
        d->edtIPDO->clear();
        // Traced key by key: 1 and 2 go in, 3 would be a third digit before the point, then the
        // point, 4 and 5 go in, and 6 would be a third decimal. That leaves 12.45.
        QTest::keyClicks(d->edtIPDO, QStringLiteral("123.456"));
        QCOMPARE(d->edtIPDO->text(), QStringLiteral("12.45"));
        d->edtSKSLulus->clear();
        // The letters are dropped one by one and the digits around them join up, so "1a4x4"
        // becomes 144.
        QTest::keyClicks(d->edtSKSLulus, QStringLiteral("1a4x4"));
        QCOMPARE(d->edtSKSLulus->text(), QStringLiteral("144"));
        // A rupiah column has no precision of its own: any number of digits.
        d->edtHargaFormulir->clear();
        QTest::keyClicks(d->edtHargaFormulir, QStringLiteral("1250x000"));
        QCOMPARE(d->edtHargaFormulir->text(), QStringLiteral("1250000"));
    });
    p->btnTambahClick();
}

// Supplies main() with a QApplication, which the forms and message boxes need. The class is
// declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestRefdataErrors)
#include "test_refdata_errors.moc"
