// The short-help note of the main window as the transcript editor and the cohort conversion
// open it from their "?" button: the screen's own text, on top, and closed by its button.

#include "app/UnitHelp.h"
#include "app/registerall.h"
#include "core/helpers.h"
#include "tests/security/sessionfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

// Drives the main window as a user would: a menu item opens a screen, that screen's SpeedButton1
// shows the help note with the screen's text, and the note's Button1 hides it again. The fixture's
// session and main window are opened and closed around each data row, while the forms are
// registered once before the first row. The rows differ in menu item, form and expected text, so
// one test body serves both screens.
class TestShortHelp : public QObject, protected SessionFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAllForms(); }
    void init();
    void cleanup();

    void screenHelpIsShownAndClosed_data();
    void screenHelpIsShownAndClosed();
};

void TestShortHelp::init()
{
    openSession();
    openMainWindow();
    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
}

void TestShortHelp::cleanup() { closeSession(); }

void TestShortHelp::screenHelpIsShownAndClosed_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("firstLine");
    // Counts the pieces of the whole text split at newlines, so an added blank line changes the
    // number too.
    QTest::addColumn<int>("lines");
    QTest::newRow("transcript editor") << "N7_4" << "frmTranskrip"
                                       << " - Untuk Menambah Matakuliah  Baru , Klik Ganda Pada Baris Terakhir" << 3;
    QTest::newRow("cohort conversion") << "N7_3_3" << "frmEntriKonversiKurikulum" << "Petunjuk :" << 9;
}

void TestShortHelp::screenHelpIsShownAndClosed()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, firstLine);
    QFETCH(int, lines);
    TfrmUtama *main = m_main.get();
    // The test never hands this object to the screen, so the click has to reach it by itself; it
    // must therefore exist before the button is pressed.
    TfrmHelp help;  // as the start-up makes it
    main->show();
    QVERIFY(!help.isVisible());
    QAction *a = main->menuItem(item);
    QVERIFY(a && a->isEnabled());
    a->trigger();
    QWidget *screen = FindMDIChild(main, form);
    QVERIFY2(screen, qPrintable(form));
    auto *button = screen->findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"));
    QVERIFY(button);
    button->click();
    QVERIFY(help.isVisible());
    QVERIFY(help.windowFlags() & Qt::WindowStaysOnTopHint);
    const QStringList text = help.memoHelp->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(text.first(), firstLine);
    QCOMPARE(text.size(), lines);
    QVERIFY(help.memoHelp->isReadOnly());
    help.Button1->click();
    QVERIFY(!help.isVisible());
    QCOMPARE(m_dialogs->errors(), QStringList());
    // Opened again, the note shows the same text.
    button->click();
    QVERIFY(help.isVisible());
    QCOMPARE(help.memoHelp->toPlainText().split(QLatin1Char('\n')).first(), firstLine);
}

QTEST_MAIN(TestShortHelp)
#include "test_shorthelp.moc"
