// Every window item of the menu against the window it opens: the window carries its form's
// name, so a second click brings that window forward instead of opening another; two forms
// sharing one name would find each other's window. The window a person works in stays in front
// when a dialog, a message or a preview it opened closes.
#include "app/mainmenu.h"
#include "app/registerall.h"
#include "core/helpers.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "tests/security/sessionfixture.h"
#include "tests/support/modalcloser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

class TestMenuWindows : public QObject, protected SessionFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAllForms(); }
    void everyWindowItemFindsItsOpenWindowAgain();
    void theWindowInFrontStaysInFrontAfterItsDialogs();
};

void TestMenuWindows::everyWindowItemFindsItsOpenWindowAgain()
{
    openSession();
    openMainWindow();
    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
    m_main->show();
    QMdiArea *area = m_main->findChild<QMdiArea *>();
    QVERIFY(area);
    QStringList wrong;
    int checked = 0;
    for (const MenuEntry &e : MainMenuTable()) {
        if (e.how != MenuHow::MdiChild || !*e.formClass)
            continue;
        QAction *item = m_main->menuItem(QLatin1String(e.name));
        if (!item || !item->isEnabled())
            continue;
        const QString name = FormNameOfClass(QLatin1String(e.formClass));
        item->trigger();
        QMdiSubWindow *active = area->activeSubWindow();
        if (!active || active->widget()->objectName() != name) {
            wrong << QStringLiteral("%1 opens %2").arg(QLatin1String(e.name),
                                                        active ? active->widget()->objectName() : QStringLiteral("nothing"));
        } else {
            item->trigger();
            if (area->subWindowList().size() != 1 || area->activeSubWindow() != active)
                wrong << QStringLiteral("%1 opens a second window").arg(QLatin1String(e.name));
            ++checked;
        }
        area->closeAllSubWindows();
        QTRY_COMPARE(area->subWindowList().size(), 0);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QVERIFY(checked > 100);
    closeSession();
}

// KRS entry opens with its NIM box ready for typing; the exam timetable opened after it stays in
// front through every dialog it opens, and the KRS window takes the focus to its NIM box again
// only when the person brings it in front.
void TestMenuWindows::theWindowInFrontStaysInFrontAfterItsDialogs()
{
    openSession();
    openMainWindow();
    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
    m_main->show();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QMdiArea *area = m_main->findChild<QMdiArea *>();
    QVERIFY(area);

    m_main->menuItem(QStringLiteral("N5_2_1"))->trigger();
    QMdiSubWindow *krs = area->activeSubWindow();
    QVERIFY(krs);
    auto *nim = krs->widget()->findChild<QLineEdit *>(QStringLiteral("edtNIM"));
    QVERIFY(nim);
    QTRY_COMPARE(QApplication::focusWidget(), nim);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2026"));
    QCOMPARE(nim->text(), QStringLiteral("2026"));

    m_main->menuItem(QStringLiteral("N5_5_1"))->trigger();
    QMdiSubWindow *timetable = area->activeSubWindow();
    QVERIFY(timetable && timetable != krs);
    auto *field = timetable->widget()->findChild<QComboBox *>();
    QVERIFY(field);
    field->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), field);

    plat::setDialogService(nullptr);  // the real windows, closed by Escape as a person does
    plat::Report report;
    for (int kind = 0; kind < 3; ++kind) {
        testsupport::ModalCloser closer;
        if (kind == 0) {
            plat::dialogs().message(QStringLiteral("Info"), QStringLiteral("selesai"), plat::MessageIcon::Information);
        } else if (kind == 1) {
            QDialog dialog;
            dialog.setObjectName(QStringLiteral("dlgTest"));
            plat::dialogs().showModal(&dialog);
        } else {
            report.showPreviewWindow();
        }
        QVERIFY2(closer.seen == 1, qPrintable(QString::number(kind)));
        QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
        QTest::qWait(50);  // the activation's own events come after the dialog's end
        QCOMPARE(area->activeSubWindow(), timetable);
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // Brought in front by the person (Ctrl+Tab steps back to it): the NIM box has the focus.
    area->activatePreviousSubWindow();
    QCOMPARE(area->activeSubWindow(), krs);
    QTRY_COMPARE(QApplication::focusWidget(), nim);
    area->closeAllSubWindows();
    closeSession();
}

QTEST_MAIN(TestMenuWindows)
#include "test_menuwindows.moc"
