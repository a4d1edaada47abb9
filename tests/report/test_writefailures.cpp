// Every kind of file the program writes, written where no byte fits (a file-size limit on this
// process, as a full disk answers): the person reads the sentence of a file that cannot be made,
// an older file under that name keeps its bytes, nothing new and no temporary file is left, and
// the same write works again once there is room. A picture save of many pages, with few files
// allowed open and with a page that cannot take its name.

#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/errortext.h"
#include "platform/gridexport.h"
#include "platform/guard.h"
#include "platform/krsbillingfile.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/reportrtf.h"
#include "platform/stringgrid.h"
#include "tests/support/noroom.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using plat::ClientDataset;
using plat::FieldType;

namespace {

// While it lives a limit of this process is lowered. Kept to the one call under test: it holds
// for everything the process does meanwhile.
class LoweredLimit {
public:
    LoweredLimit(int resource, rlim_t value) : m_resource(resource)
    {
        ::getrlimit(resource, &m_old);
        rlimit tight = m_old;
        tight.rlim_cur = value;
        m_set = ::setrlimit(resource, &tight) == 0;
    }
    ~LoweredLimit() { ::setrlimit(m_resource, &m_old); }
    LoweredLimit(const LoweredLimit &) = delete;
    LoweredLimit &operator=(const LoweredLimit &) = delete;
    bool set() const { return m_set; }

private:
    int m_resource;
    rlimit m_old{};
    bool m_set = false;
};

using testsupport::NoRoom;

// The open-file limit that leaves the process spare more files (one more: the listing's own goes
// again): descriptors are taken lowest first, and one open above the limit stays open.
rlim_t limitLeavingFiles(int spare)
{
    QSet<int> open;
    for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open.insert(fd.toInt());
    int fd = 0;
    for (int left = spare; left > 0; ++fd)
        if (!open.contains(fd))
            --left;
    return rlim_t(fd);
}

// Everything under a folder (hidden entries too) by its path there: a file with its bytes, a
// folder as "<folder>".
QMap<QString, QByteArray> folderEntries(const QString &dir)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        QFile f(entry.filePath());
        entries.insert(QDir(dir).relativeFilePath(entry.filePath()),
                       entry.isDir() ? QByteArray("<folder>")
                                     : f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return entries;
}

QString cannotBeMadeSentence(const QString &path)
{
    return plat::CannotCreateFileText(path).section(QStringLiteral("\n\n"), 0, 0);
}

} // namespace

class TestWriteFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void writeWithoutRoomFailsAndKeepsTheOldFile_data();
    void writeWithoutRoomFailsAndKeepsTheOldFile();
    void pictureSaveOfMorePagesThanOpenFilesSavesEveryPage();
    void pictureSaveWithAPageThatCannotTakeItsNameLeavesTheFolderAsItWas_data();
    void pictureSaveWithAPageThatCannotTakeItsNameLeavesTheFolderAsItWas();

private:
    void listReport(plat::Report &rpt, const ClientDataset &rows);
    void fillLongList(ClientDataset &list, int rows) const;
    void saveAs(plat::ReportPreview &preview, const QString &path);

    QTemporaryDir m_dir;
    ClientDataset m_rows;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
};

void TestWriteFailures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_rows.setFields({{"f_prodi", FieldType::String}, {"f_npm", FieldType::String},
                      {"f_nama", FieldType::String}, {"f_sks", FieldType::Integer},
                      {"f_tagihan", FieldType::Float}, {"f_foto", FieldType::Bytes}});
    m_rows.appendRow({"S1 Teknik Informatika", "2021010001", "ADI SAPUTRA", "21", "2500000.00", QVariant()});
    m_rows.appendRow({"S1 Teknik Informatika", "2021010002", "BUDI SANTOSO", "20", "2500000.00", QVariant()});
    m_rows.appendRow({"S1 Sistem Informasi", "2021020001", "GITA PUSPITASARI", "20", "2250000.00", QVariant()});
}

void TestWriteFailures::init()
{
    m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
}

void TestWriteFailures::cleanup()
{
    m_dialogs.reset();
}

void TestWriteFailures::listReport(plat::Report &rpt, const ClientDataset &rows)
{
    QVERIFY(rpt.loadFromFile(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptDaftarTest.frf")));
    rpt.setDataset(&rows);
    rpt.setVariable("institusi", "UNIVERSITAS NUSANTARA");
    rpt.setVariable("thakad", "2024/2025");
}

void TestWriteFailures::fillLongList(ClientDataset &list, int rows) const
{
    list.setFields(m_rows.fields());
    for (int i = 0; i < rows; ++i)
        list.appendRow({i < rows / 2 ? "S1 Teknik Informatika" : "S1 Sistem Informasi", QString::number(2021010001 + i),
                        QStringLiteral("MAHASISWA %1").arg(i + 1), "20", "2500000.00", QVariant()});
}

// As the person saves it: the name typed, the type by its extension.
void TestWriteFailures::saveAs(plat::ReportPreview &preview, const QString &path)
{
    m_dialogs->clear();
    m_dialogs->fileAnswers.enqueue(path);
    m_dialogs->filterAnswers.enqueue(QString());
    plat::runGuarded([&] { preview.saveClick(); });
}

void TestWriteFailures::writeWithoutRoomFailsAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("fileName");   // what the person saves as
    QTest::addColumn<QString>("saysFile");   // the file the sentence names
    for (const auto &[writer, name, says] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"report save", "daftar.xlsx", "daftar.xlsx"},
             {"report save", "daftar.pdf", "daftar.pdf"},
             {"report save", "daftar.txt", "daftar.txt"},
             {"report save", "daftar.csv", "daftar.csv"},
             {"report save", "daftar.jpg", "daftar_1.jpg"},
             {"report save", "daftar.rtf", "daftar.rtf"},
             {"KRS billing file", "TI_KRS_2024_2025_1_250101120000.txt", "TI_KRS_2024_2025_1_250101120000.txt"},
             {"workbook", "bank.xlsx", "bank.xlsx"},
             {"grid as separated text", "grid.csv", "grid.csv"},
             {"grid as workbook", "grid.xlsx", "grid.xlsx"},
             {"working copy of a report's rows", "rptDaftarTest.cds", "rptDaftarTest.cds"},
         })
        QTest::addRow("%s %s", writer, name) << QString::fromLatin1(writer) << QString::fromLatin1(name)
                                             << QString::fromLatin1(says);
}

void TestWriteFailures::writeWithoutRoomFailsAndKeepsTheOldFile()
{
    QFETCH(QString, writer);
    QFETCH(QString, fileName);
    QFETCH(QString, saysFile);

    const QDir dir(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
    QVERIFY(QDir().mkpath(dir.path()));
    const QString path = dir.filePath(fileName);
    // The library's own working files go here, to be seen when one stays.
    const QString temp = m_dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temp));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    auto restoreTmp = qScopeGuard([&] { qputenv("TMPDIR", oldTmp); });

    plat::Report rpt;
    listReport(rpt, m_rows);
    plat::ReportPreview preview;
    rpt.showPreview(&preview);
    plat::StringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    grid.setRowTexts(0, {"NPM", "Nama", "SKS"});
    grid.setRowTexts(1, {"2021010001", "ADI SAPUTRA", "21"});
    grid.setRowTexts(2, {"2021010002", "BUDI SANTOSO", "20"});
    const QList<QStringList> rows = {{"NPM", "NAMA", "TAGIHAN"}, {"2021010001", "ADI SAPUTRA", "2500000"}};

    // As the person's handler runs it: what it throws reaches the error dialog.
    const std::function<void()> write = [&] {
        if (writer == QLatin1String("report save")) {
            m_dialogs->fileAnswers.enqueue(path);
            m_dialogs->filterAnswers.enqueue(QString());   // the type by the name's extension
            preview.saveClick();
        } else if (writer == QLatin1String("KRS billing file")) {
            plat::writeKrsBillingFile(path, rows);
        } else if (writer == QLatin1String("workbook")) {
            plat::writeXlsx(path, rows, QStringLiteral("Bank"));
        } else if (writer == QLatin1String("grid as separated text")) {
            grid.exportText(path);
        } else if (writer == QLatin1String("grid as workbook")) {
            grid.exportXlsx(path);
        } else {
            m_rows.saveToFile(path);
        }
    };
    auto writeWithoutRoom = [&] {
        m_dialogs->clear();
        {
            NoRoom noRoom;
            QVERIFY(noRoom.set());
            plat::runGuarded(write);
        }
        QCOMPARE(m_dialogs->errors().size(), 1);
        QCOMPARE(m_dialogs->errors().first().section(QStringLiteral("\n\n"), 0, 0),
                 cannotBeMadeSentence(dir.filePath(saysFile)));
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join(u'\n')));
    };
    auto writeWithRoom = [&] {
        m_dialogs->clear();
        plat::runGuarded(write);
        QVERIFY2(m_dialogs->errors().isEmpty(), qPrintable(m_dialogs->errors().join(u'\n')));
    };

    // Where there was no file, none is left.
    writeWithoutRoom();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(folderEntries(dir.path()).keys(), QStringList());
    QCOMPARE(folderEntries(temp).keys(), QStringList());

    // With room it is written; then those files, as older ones, stay as they were.
    writeWithRoom();
    if (QTest::currentTestFailed())
        return;
    QMap<QString, QByteArray> old = folderEntries(dir.path());
    QVERIFY(old.contains(saysFile));
    for (auto it = old.begin(); it != old.end(); ++it) {
        QVERIFY2(it.value().size() > 16, qPrintable(it.key()));
        it.value() = "older " + it.key().toUtf8();
        QFile f(dir.filePath(it.key()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(it.value()), it.value().size());
    }
    writeWithoutRoom();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(folderEntries(dir.path()), old);
    QCOMPARE(folderEntries(temp).keys(), QStringList());

    // Room again: the next write works, and a working copy is read by the next report.
    writeWithRoom();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(folderEntries(dir.path()).keys(), old.keys());
    QVERIFY(folderEntries(dir.path()) != old);
    if (fileName.endsWith(QLatin1String(".cds"))) {
        ClientDataset next;
        next.loadFromFile(path);
        QCOMPARE(next.rowCount(), m_rows.rowCount());
        plat::Report nextReport;
        listReport(nextReport, next);
        const QString text = dir.filePath(QStringLiteral("next.txt"));
        nextReport.exportText(text);
        QFile f(text);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("GITA PUSPITASARI"));
    }
}

void TestWriteFailures::pictureSaveOfMorePagesThanOpenFilesSavesEveryPage()
{
    ClientDataset rows;
    fillLongList(rows, 400);
    plat::Report rpt;
    listReport(rpt, rows);
    plat::ReportPreview preview;
    rpt.showPreview(&preview);
    const int spare = 8;   // files the process may still open
    const int pages = rpt.pageCount();
    QVERIFY2(pages > 3 * spare, qPrintable(QString::number(pages)));

    // Once with files at hand: the picture library and the fonts are loaded, the pages known.
    const QDir reference(m_dir.filePath(QStringLiteral("pages_reference")));
    QVERIFY(QDir().mkpath(reference.path()));
    saveAs(preview, reference.filePath(QStringLiteral("daftar.jpg")));
    QVERIFY2(m_dialogs->errors().isEmpty(), qPrintable(m_dialogs->errors().join(u'\n')));
    const QMap<QString, QByteArray> want = folderEntries(reference.path());
    QCOMPARE(want.size(), pages);

    const QDir dir(m_dir.filePath(QStringLiteral("pages_few_files")));
    QVERIFY(QDir().mkpath(dir.path()));
    {
        LoweredLimit fewFiles(RLIMIT_NOFILE, limitLeavingFiles(spare));
        QVERIFY(fewFiles.set());
        saveAs(preview, dir.filePath(QStringLiteral("daftar.jpg")));
    }
    QVERIFY2(m_dialogs->errors().isEmpty(), qPrintable(m_dialogs->errors().join(u'\n')));
    QCOMPARE(folderEntries(dir.path()), want);
}

void TestWriteFailures::pictureSaveWithAPageThatCannotTakeItsNameLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<QString>("baseName");   // of the name the person saves as
    QTest::addColumn<int>("blocked");        // the page that cannot take its name; 0: the last page
    QTest::addColumn<bool>("folder");        // a folder holds that name; else the name is too long
    QTest::newRow("a folder under the first page's name") << "daftar" << 1 << true;
    QTest::newRow("a folder under the second page's name") << "daftar" << 2 << true;
    QTest::newRow("a folder under the last page's name") << "daftar" << 0 << true;
    // "<base>_9.jpg" is the longest name a folder takes (255 bytes), "<base>_10.jpg" is one more.
    QTest::newRow("a name too long from the tenth page on") << QString(255 - 6, u'd') << 10 << false;
}

void TestWriteFailures::pictureSaveWithAPageThatCannotTakeItsNameLeavesTheFolderAsItWas()
{
    QFETCH(QString, baseName);
    QFETCH(int, blocked);
    QFETCH(bool, folder);
    ClientDataset rows;
    fillLongList(rows, 120);
    plat::Report rpt;
    listReport(rpt, rows);
    plat::ReportPreview preview;
    rpt.showPreview(&preview);
    const int pages = rpt.pageCount();
    QVERIFY2(pages > 10, qPrintable(QString::number(pages)));
    if (blocked == 0)
        blocked = pages;

    // Older pictures under every other name before the blocked page's: the pages before it take
    // their names before it fails.
    const QDir dir(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u'\'')));
    QVERIFY(QDir().mkpath(dir.path()));
    auto page = [&](int i) { return dir.filePath(QStringLiteral("%1_%2.jpg").arg(baseName).arg(i)); };
    for (int i = 1; i < blocked; i += 2) {
        QFile older(page(i));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older page " + QByteArray::number(i));
    }
    if (folder) {
        QVERIFY(QDir().mkpath(page(blocked)));
        QFile inside(QDir(page(blocked)).filePath(QStringLiteral("catatan.txt")));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write("isi folder");
    }
    const QMap<QString, QByteArray> before = folderEntries(dir.path());

    saveAs(preview, dir.filePath(baseName + QStringLiteral(".jpg")));
    QCOMPARE(m_dialogs->errors().size(), 1);
    QCOMPARE(m_dialogs->errors().first().section(QStringLiteral("\n\n"), 0, 0), cannotBeMadeSentence(page(blocked)));
    QCOMPARE(folderEntries(dir.path()), before);
}

QTEST_MAIN(TestWriteFailures)
#include "test_writefailures.moc"
