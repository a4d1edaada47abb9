// A choice list can be empty: a staff account with no programmes or class lists assigned yet, a
// class list whose semester system has no periods. A window then says which choice to make and
// sends nothing; the server never reads an empty choice as a number.
#include "app/UUtama.h"
#include "app/mainmenu.h"
#include "app/registerall.h"
#include "core/formregistry.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "tests/app/windowitems.h"
#include "tests/security/sessionfixture.h"
#include "tests/support/sentstatements.h"

#include <QPushButton>

namespace {
const QString kNoPeriods = QStringLiteral("KELAS TANPA PERIODE");
QString Sentence(const QString &choice) { return QStringLiteral("PILIH %1 TERLEBIH DAHULU").arg(choice.toUpper()); }
} // namespace

class TestEmptyChoices : public QObject, protected SessionFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAllForms(); }
    void init();
    void cleanup() { closeSession(); }
    void everyWindowOfAnAccountWithoutProgrammesOpensWithoutANumberError();
    void theWindowNamesTheMissingChoiceAndSendsNothing_data();
    void theWindowNamesTheMissingChoiceAndSendsNothing();

private:
    // A staff account of the academic office with no programme and no class list yet.
    void asAccountWithoutProgrammes()
    {
        gUserName = QStringLiteral("199911112024011001");
        gUserId = m_db->scalar(QStringLiteral("select max(f_pegawai_id) + 1 from tbl_pegawai"));
    }
    void asSupervisor()
    {
        gUserName = QStringLiteral("supervisor");
        gUserId = QStringLiteral("0");
    }
};

void TestEmptyChoices::init()
{
    openSession();
    openMainWindow();
    gAuthorityGroupId = 1;
    m_db->exec(QStringLiteral("insert into tbl_jenisperkuliahan (f_kode, f_nama) values ('Z', 'Tanpa Periode'); "
                              "insert into tbl_daftarkelas (f_namakelas, f_jenisperkuliahan) values ('%1', 'Z')")
                   .arg(kNoPeriods));
    m_main->show();
}

// Every window of the menu opens for such an account; whatever it does on opening, nothing
// reaches the server as a number that is no number.
void TestEmptyChoices::everyWindowOfAnAccountWithoutProgrammesOpensWithoutANumberError()
{
    asAccountWithoutProgrammes();
    QStringList wrong;
    int opened = 0;
    m_dialogs->clear();
    ForEachWindowItem(m_main.get(), [&](const MenuEntry &e, QMdiSubWindow *active) {
        QCoreApplication::processEvents();
        if (!active || active->widget()->objectName() != FormNameOfClass(QLatin1String(e.formClass)))
            wrong << QStringLiteral("%1 did not open").arg(QLatin1String(e.formClass));
        else
            ++opened;
        if (!m_dialogs->errors().isEmpty())
            wrong << QStringLiteral("%1: %2").arg(QLatin1String(e.formClass), m_dialogs->errors().join(u'|'));
        m_dialogs->clear();
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
    QVERIFY(opened > 100);
}

void TestEmptyChoices::theWindowNamesTheMissingChoiceAndSendsNothing_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("noPeriods");  // else: an account without programmes or class lists
    QTest::addColumn<QString>("choice");
    QTest::newRow("DPMK print, no programmes") << "TfrmCetakDPMK" << "btnBrowse" << false << "Program Studi";
    QTest::newRow("DPMK print, no periods") << "TfrmCetakDPMK" << "btnBrowse" << true << "Semester";
    QTest::newRow("exam seats, no periods") << "TfrmJadwalDuduk" << "btnBrowse" << true << "Semester";
    QTest::newRow("grade-entry limits, no class lists") << "TfrmBatasInputNilai" << "btnSimpan" << false
                                                        << "Program Perkuliahan";
    QTest::newRow("grade-entry limits, no periods") << "TfrmBatasInputNilai" << "btnSimpan" << true << "Semester";
    QTest::newRow("KRS package, no programmes") << "TfrmKRSPaket" << "btnBrowse" << false << "Program Studi";
    QTest::newRow("class move, no periods") << "TfrmPindahKelas" << "btnBrowse" << true << "Semester";
    QTest::newRow("timetable print, no periods") << "TfrmReportJadwal" << "btnBrowse" << true << "Semester";
    QTest::newRow("lecturers' attendance print, no programmes") << "TfrmReportAbsensiDosen" << "btnBrowse" << false
                                                                << "Program Studi";
    QTest::newRow("students' attendance recap, no programmes") << "TfrmRekapKehadiranSiswa" << "btnBrowse" << false
                                                               << "Program Studi";
    QTest::newRow("KHS print, no periods") << "TfrmKHSCetak" << "btnBrowse" << true << "Semester";
}

// From the opening (or, for the periods, from the person's choice of the class list) to the
// button: every word said is the sentence that names the choice, and the button sends nothing.
void TestEmptyChoices::theWindowNamesTheMissingChoiceAndSendsNothing()
{
    QFETCH(QString, formClass);
    QFETCH(QString, button);
    QFETCH(bool, noPeriods);
    QFETCH(QString, choice);
    if (noPeriods)
        asSupervisor();
    else
        asAccountWithoutProgrammes();
    std::unique_ptr<QWidget> form(FindFormClass(formClass)());
    QVERIFY(form);
    form->show();
    if (noPeriods) {
        auto *classList = form->findChild<plat::ColumnComboBox *>(QStringLiteral("cmbDaftarKelas"));
        QVERIFY(classList);
        const int at = classList->findText(kNoPeriods, Qt::MatchContains);
        QVERIFY(at >= 0);
        m_dialogs->clear();  // what the opening said of the first class list's period
        classList->setCurrentIndex(at);
        Q_EMIT classList->activated(at);  // as the person's choice: the semesters follow
    }
    auto *press = form->findChild<QPushButton *>(button);
    QVERIFY(press);
    testsupport::SentStatements sent;
    press->click();
    QCOMPARE(m_dialogs->errors(), QStringList());
    const QStringList said = m_dialogs->messages();
    QVERIFY(!said.isEmpty());
    QCOMPARE(said, QStringList(said.size(), Sentence(choice)));
    QCOMPARE(sent.sent, QList<QByteArray>());
}

QTEST_MAIN(TestEmptyChoices)
#include "test_emptychoices.moc"
