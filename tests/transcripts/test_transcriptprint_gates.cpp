// The gates of the transcript prints through their one function (money, balance, account, and
// the order of the messages) and the account status the server reads for them.

#include "scratchdb/testdb.h"
#include "transcripts/printgates.h"

#include <QtTest>

namespace {
const QString kHalfMsg = QStringLiteral("maaf, HSK Tidak dapat Dicetak !!!\nMahasiswa Belum Membayar Minimal 50%");
const QString kBalanceMsg = QStringLiteral("MAHASISWA MASIH MEMILIKI TAGIHAN KEUANGAN YANG BELUM DILUNASI !");
const QString kHskBanned = QStringLiteral("maaf, HSK Tidak dapat Dicetak !!!\nAkun Mahasiswa Dalam Moderasi (Banned)");
const QString kTkBanned = QStringLiteral("maaf, Transkrip Tidak dapat Dicetak !!!\nAkun Mahasiswa Dalam Moderasi (Banned)");
} // namespace

// Qt Test calls gates() once per row of gates_data(), and these rows, like footer(), need neither
// window nor database. accountStatus() alone opens a scratch database, to pin the status texts
// that the rows take as input. The class keeps no state, so a slot can run singly.
class TestTranscriptPrintGates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gates_data();
    void gates();
    void footer();
    void accountStatus();
};

void TestTranscriptPrintGates::gates_data()
{
    // Index into forms[] in gates(), so this numbering and the order of that array have to change
    // together.
    QTest::addColumn<int>("form");  // 0 HSK, 1 provisional, 2 graduate, 3 English/bilingual
    QTest::addColumn<qint64>("bill");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("mayPrint");

    const QStringList none;
    // Twice 500000 reaches the bill, so exactly half is enough. The balance of -5 shows that this
    // form does not look at it.
    QTest::newRow("HSK exactly half") << 0 << qint64(1000000) << qint64(500000) << qint64(-5) << "1" << none << true;
    QTest::newRow("HSK one short") << 0 << qint64(1000000) << qint64(499999) << qint64(0) << "1" << QStringList{kHalfMsg} << false;
    // Half of 999999 is 499999.5. A limit from whole-number division would be 499999 and let this
    // payment through; the next row has 500000 as the first amount that passes.
    QTest::newRow("HSK odd bill") << 0 << qint64(999999) << qint64(499999) << qint64(0) << "1" << QStringList{kHalfMsg} << false;
    QTest::newRow("HSK odd bill half up") << 0 << qint64(999999) << qint64(500000) << qint64(0) << "1" << none << true;
    QTest::newRow("HSK no bill") << 0 << qint64(0) << qint64(0) << qint64(0) << "" << none << true;
    QTest::newRow("HSK overpaid") << 0 << qint64(1000000) << qint64(1200000) << qint64(0) << "1" << none << true;
    QTest::newRow("HSK nothing paid") << 0 << qint64(1000000) << qint64(0) << qint64(0) << "1" << QStringList{kHalfMsg} << false;
    // A refusal for money does not end the checks: both reasons come back, money first.
    QTest::newRow("HSK banned and unpaid") << 0 << qint64(1000000) << qint64(0) << qint64(0) << "0" << QStringList{kHalfMsg, kHskBanned} << false;
    QTest::newRow("HSK banned, paid") << 0 << qint64(1000000) << qint64(1000000) << qint64(0) << "0" << QStringList{kHskBanned} << false;
    // Nothing is paid of 1000000 and the print is still allowed, since this form asks for the
    // balance and not for half the bill.
    QTest::newRow("provisional balance 0") << 1 << qint64(1000000) << qint64(0) << qint64(0) << "1" << none << true;
    QTest::newRow("provisional balance -1") << 1 << qint64(0) << qint64(0) << qint64(-1) << "1" << QStringList{kBalanceMsg} << false;
    QTest::newRow("provisional no account") << 1 << qint64(0) << qint64(0) << qint64(10) << "" << none << true;
    QTest::newRow("provisional banned and owing") << 1 << qint64(0) << qint64(0) << qint64(-1) << "0" << QStringList{kBalanceMsg, kTkBanned} << false;
    QTest::newRow("graduate banned") << 2 << qint64(0) << qint64(0) << qint64(0) << "0" << QStringList{kTkBanned} << false;
    // A ban does not stop this form. The owing row after it is banned as well and gets the balance
    // message alone.
    QTest::newRow("English banned prints") << 3 << qint64(0) << qint64(0) << qint64(0) << "0" << none << true;
    QTest::newRow("English owing") << 3 << qint64(0) << qint64(0) << qint64(-1) << "0" << QStringList{kBalanceMsg} << false;
}

void TestTranscriptPrintGates::gates()
{
    QFETCH(int, form);
    QFETCH(qint64, bill);
    QFETCH(qint64, paid);
    QFETCH(qint64, balance);
    QFETCH(QString, account);
    QFETCH(QStringList, messages);
    QFETCH(bool, mayPrint);
    const TranscriptPrintGates *forms[] = {&kHskGates, &kProvisionalGates, &kGraduateGates, &kEnglishGates};
    // Bill, paid and balance share one type and are matched by position, so a swap would compile
    // and show only as wrong results.
    const auto r = EvaluateTranscriptGates({bill, paid, balance, account}, *forms[form]);
    QCOMPARE(r.messages, messages);
    QCOMPARE(r.mayPrint, mayPrint);
}

void TestTranscriptPrintGates::footer()
{
    QVERIFY(TranscriptFooterKeyAccepted('7'));
    QVERIFY(TranscriptFooterKeyAccepted(Qt::Key_Backspace));
    QVERIFY(TranscriptFooterKeyAccepted(Qt::Key_Return));
    QVERIFY(!TranscriptFooterKeyAccepted('a'));
    QVERIFY(!TranscriptFooterKeyAccepted('-'));
    // Over every character a key types: the ten digits and the editing keys, nothing else.
    for (int key = 0; key < 0x2000; ++key) {
        // The range up to 0x1FFF takes in digits of other scripts, such as the Arabic-Indic ones
        // from U+0660, which must be refused although Unicode counts them as digits.
        const bool editing = key == '\b' || key == '\n' || key == '\r';
        QVERIFY2(TranscriptFooterKeyAccepted(key) == ((key >= '0' && key <= '9') || editing), qPrintable(QString::number(key)));
    }
    // Qt's codes for these keys lie above 0x01000000, out of the loop's reach, so they need their
    // own check.
    for (int key : {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter})
        QVERIFY(TranscriptFooterKeyAccepted(key));
    for (int key : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Space, Qt::Key_Minus})
        QVERIFY(!TranscriptFooterKeyAccepted(key));
    QCOMPARE(TranscriptFooterText(QString(), QStringLiteral("300")), QStringLiteral("300"));
    QCOMPARE(TranscriptFooterText(QStringLiteral("120"), QStringLiteral("300")), QStringLiteral("120"));
    // Pixels at 96 to the inch of 25.4 mm: 300 gives 79.375.
    QCOMPARE(TranscriptFooterMm(QStringLiteral("96")), 25.4);
    QCOMPARE(TranscriptFooterMm(QStringLiteral("300")), 300 * 25.4 / 96);
}

void TestTranscriptPrintGates::accountStatus()
{
    testsupport::TestDatabase db;
    db.exec(QStringLiteral("insert into tbl_password (f_username, f_nama, f_userid, f_statusaktif) values "
                           "('209901071', 'BANNED', 4242, '0'), ('209901072', 'OPEN', 4243, '1')"));
    QCOMPARE(db.scalar(QStringLiteral("select fn_statusakunmahasiswa('209901071')")), QStringLiteral("0"));
    QCOMPARE(db.scalar(QStringLiteral("select fn_statusakunmahasiswa('209901072')")), QStringLiteral("1"));
    // No account: empty, not banned.
    QCOMPARE(db.scalar(QStringLiteral("select '[' || fn_statusakunmahasiswa('209901079') || ']'")), QStringLiteral("[]"));
    // In SQL, joining a null with || makes the whole result null, so this proves that cstr turns
    // null text, integer and numeric into empty text. The brackets in the query above work the
    // same way. The zero at the end of 2.50 must survive.
    QCOMPARE(db.scalar(QStringLiteral("select cstr(null::text) || '|' || cstr(12) || '|' || cstr('x'::text) || '|' || "
                                      "cstr(null::integer) || '|' || cstr(null::numeric) || '|' || cstr(2.50)")),
             QStringLiteral("|12|x|||2.50"));
}

QTEST_MAIN(TestTranscriptPrintGates)
#include "test_transcriptprint_gates.moc"
