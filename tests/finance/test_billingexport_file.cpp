// The KRS billing file: its bytes against the reference kept beside this test (a name holding
// ";" and quotes, one with "é", empty cells), the Windows-1252 text, and the file's name.

#include "finance/krsbillingfile.h"
#include "platform/krsbillingfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QDir>
#include <QtTest>

// Checks the export in separate steps: rows to bytes, text to single-byte characters, parts to a
// file name, and a write that must fail. Qt Test calls each private slot by itself, and a slot
// with a matching _data slot once per row of that table. The slots share nothing but the constant
// rows, and whatever they write goes to a temporary folder that disappears with its object.
class TestBillingExportFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytesAreTheReference();
    void windows1252_data();
    void windows1252();
    void fileName_data();
    void fileName();
    void unwritableFolderFails();
};

namespace {
// The header is an ordinary first row. The rows and the reference file must change together, since
// the comparison is byte for byte.
const QList<QStringList> kRows = {
    {"NIM", "NAMA", "THAKAD", "TAHAP", "SEMESTER", "KODEMA", "SKS", "SALDO", "KETERANGAN"},
    {"202001001", "SITI \"ANA\"; PUTRI", "2020/2021", "1", "3", "02", "21", "1500000", "UKV"},
    {"202001002", QStringLiteral("REN\u00e9 DUPONT"), "2020/2021", "1", "3", "02", "18", "1200000", "UKV"},
    {"202001003", "BUDI", "2020/2021", "2", "3", "02", "", "0", ""}};
}

void TestBillingExportFile::bytesAreTheReference()
{
    QFile reference(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/krs_billing_reference.txt"));
    // Both files are opened without QIODevice::Text, so a difference in line ends is not hidden by
    // translation.
    QVERIFY(reference.open(QIODevice::ReadOnly));
    const QByteArray expected = reference.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TI_KRS_2020_2021_1_121226143005.txt"));
    plat::writeKrsBillingFile(path, kRows);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expected);
    // A CR LF inside a quoted field is reduced to LF; outside quotes a field is never changed.
    QCOMPARE(plat::krsBillingFileBytes({{"A;\r\nB", "C\r\nD"}}), QByteArray("\"A;\nB\";C\r\nD\r\n"));
    // No rows give no bytes, not even a line end.
    QCOMPARE(plat::krsBillingFileBytes({}), QByteArray());
}

void TestBillingExportFile::windows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "ABC 123;" << QByteArray("ABC 123;");
    QTest::newRow("latin letters") << QStringLiteral("\u00e9\u00c7\u00fc") << QByteArray("\xe9\xc7\xfc");
    // These characters have codes from 0x80 to 0x9F in Windows-1252, where Latin-1 has only
    // control codes, so a plain Latin-1 conversion would fail here.
    QTest::newRow("euro and quotes") << QStringLiteral("\u20ac\u201c\u201d\u2013") << QByteArray("\x80\x93\x94\x96");
    // The emoji takes two UTF-16 units in a QString but must give one question mark: four units
    // become three bytes.
    QTest::newRow("outside the code page") << QStringLiteral("\u0141\u4e2d\U0001F600") << QByteArray("???");
}

void TestBillingExportFile::windows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(plat::toWindows1252(text), bytes);
}

void TestBillingExportFile::fileName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("TI") << "TI" << "TI_KRS_2020_2021_1_121226143005.txt";
    // Each dot and slash becomes an underscore, so "../x/TI" turns into "___x_TI" and cannot lead
    // to another folder.
    QTest::newRow("a code with a path in it") << "../x/TI" << "___x_TI_KRS_2020_2021_1_121226143005.txt";
    QTest::newRow("no code") << " " << "__KRS_2020_2021_1_121226143005.txt";
}

void TestBillingExportFile::fileName()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    // The time is passed in, which keeps the name predictable: 12-12-2026 14:30:05 gives
    // 121226143005.
    QCOMPARE(KrsBillingFileName(code, QStringLiteral("2020/2021"), 1, QDateTime(QDate(2026, 12, 12), QTime(14, 30, 5))),
             name);
}

void TestBillingExportFile::unwritableFolderFails()
{
    QTemporaryDir dir;
    // The temporary folder exists but its subfolder "missing" is never made, so creating the file
    // must fail.
    const QString path = dir.filePath(QStringLiteral("missing/KRS.txt"));
    QString error;
    try {
        plat::writeKrsBillingFile(path, kRows);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    // A sentence of its own first; the file's own words folded below it.
    QCOMPARE(error.section(QStringLiteral("\n\n"), 0, 0),
             QStringLiteral("Folder \"%1\" tidak ada. Pilih folder yang ada, lalu simpan lagi.")
                 .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("missing")))));
    // This part quotes the path as it was passed in, while the first sentence shows the folder
    // with native separators.
    QVERIFY2(error.section(QStringLiteral("\n\n"), 1).startsWith(QStringLiteral("Cannot Create file ") + path),
             qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestBillingExportFile)
#include "test_billingexport_file.moc"
