// Each reference-data pair opens from its menu item in the main window, against the demo
// database, as a maximised child with the main window's header picture; a picture of the
// school browse as the operator sees it.

#include "app/UUtama.h"
#include "app/registerall.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "core/refbrowse.h"
#include "security/unitLogin.h"
#include "tests/security/fakeworkstation.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shots.h"
#include "scratchdb/testdb.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

// Each test builds its own main window over a fresh set of session objects. The table-driven test
// takes a menu item name, triggers the item, and finds the resulting child by object name to check
// its title, state, picture and rows. The picture test goes the same way to the school browse,
// then filters it before taking the shot.
class TestRefdataMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAllForms(); }
    void init();
    void cleanup();
    void eachPairOpensFromItsMenuItem_data();
    void eachPairOpensFromItsMenuItem();
    void schoolBrowseInTheMainWindowPicture();

private:
    std::unique_ptr<TfrmUtama> mainWindow();

    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    std::unique_ptr<FakeWorkstation> m_ws;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The database comes first because DM is configured from it, and DM has to be set before a main
// window is built.
void TestRefdataMenu::init()
{
    m_db = std::make_unique<testsupport::TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(DM);
    m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    m_ws = std::make_unique<FakeWorkstation>();
    m_dir = std::make_unique<QTemporaryDir>();
    ResetSessionState();
}

// Taken down in the opposite order to init(), so the data module is gone before the database it
// was configured from.
void TestRefdataMenu::cleanup()
{
    delete frmLogin;
    m_dir.reset();
    m_ws.reset();
    m_dialogs.reset();
    m_dm.reset();
    DM = nullptr;
    m_db.reset();
}

// Builds the window on the temporary directory, then points DM back at the test database, so a
// form opened afterwards reads the demo rows.
std::unique_ptr<TfrmUtama> TestRefdataMenu::mainWindow()
{
    auto main = std::make_unique<TfrmUtama>(m_dir->path());
    m_db->configure(DM);  // the login's reading of the absent profile pointed elsewhere
    delete frmLogin;
    return main;
}

void TestRefdataMenu::eachPairOpensFromItsMenuItem_data()
{
    // The item is the name given to menuItem(), the form is the object name FindMDIChild()
    // searches for, and the caption is the exact window title.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::newRow("provinces") << "N9_10_1" << "frmPropinsi" << "Setup Data Propinsi";
    QTest::newRow("regencies") << "N9_10_2" << "frmKabupaten" << "Setup Kabupaten / Kotamadya";
    QTest::newRow("signatories") << "N9_1_7" << "frmPejabat" << "Setup Pejabat";
    QTest::newRow("levels") << "N9_1_8" << "frmJenjang" << "Jenjang Studi";
    QTest::newRow("predicates") << "N9_1_9" << "frmPredikatLulus" << "Setup Predikat Kelulusan";
    QTest::newRow("accreditation") << "N9_1_10" << "frmAkreditasi" << "Setup Akreditasi";
    QTest::newRow("school types") << "N9_11_1" << "frmJenisSMU" << "Setup Jenis SMU";
    QTest::newRow("school majors") << "N9_11_2" << "frmJurusanSMU" << "Setup Jurusan SMU";
    QTest::newRow("schools") << "N9_11_3" << "frmSMU" << "Setup Daftar SMU";
    QTest::newRow("announcements") << "N9_12" << "frmPengumuman" << "Setup Pengumuman";
}

void TestRefdataMenu::eachPairOpensFromItsMenuItem()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    // The window is a local, so it is destroyed before cleanup() takes DM and the database away.
    auto main = mainWindow();
    main->show();
    QAction *action = main->menuItem(item);
    QVERIFY(action);
    action->setEnabled(true);  // rights come with the group choice, not tested here
    action->trigger();
    // Checked before the child is looked up, so a failed query is reported with its own text and
    // not just as an absent form.
    QVERIFY2(m_dialogs->errors().isEmpty(), qPrintable(m_dialogs->errors().join('\n')));
    auto *browse = qobject_cast<TRefBrowse *>(FindMDIChild(main.get(), form));
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), caption);
    // The maximised state belongs to the QMdiSubWindow that wraps the form, not to the form
    // itself.
    QVERIFY(qobject_cast<QMdiSubWindow *>(browse->parentWidget())->isMaximized());
    QVERIFY(!browse->Image1->pixmap().isNull());
    QVERIFY(!browse->Grid->isEmptyList());

    action->trigger();  // brought forward, not opened twice
    QCOMPARE(main->mdiArea->subWindowList().size(), 1);
}

void TestRefdataMenu::schoolBrowseInTheMainWindowPicture()
{
    auto main = mainWindow();
    main->show();
    // A maximised window would not keep the fixed size set next.
    main->showNormal();
    main->resize(1024, 640);
    QAction *action = main->menuItem(QStringLiteral("N9_11_3"));
    action->setEnabled(true);
    action->trigger();
    auto *browse = qobject_cast<TRefBrowse *>(FindMDIChild(main.get(), QStringLiteral("frmSMU")));
    QVERIFY(browse);
    plat::ColumnComboBox *provinces = browse->FilterCombo();
    // Column 1 of the province list holds the national code; the call returns the index of the
    // entry found.
    const int banten = provinces->selectByKey(1, QStringLiteral("36"));
    // In Qt, activated stands for a choice made by the user, so it is emitted by hand to make the
    // browse reload.
    emit provinces->activated(banten);
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    // Lets the event loop finish pending layout and painting before the grab.
    QTest::qWait(50);
    const QPixmap shot = main->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("refdata_smu_in_main_window.png")));
}

QTEST_MAIN(TestRefdataMenu)
#include "test_refdata_menu.moc"
