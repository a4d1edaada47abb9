// Every window item of the menu against the window it opens: the window carries its form's
// name, so a second click brings that window forward instead of opening another; two forms
// sharing one name would find each other's window.
#include "app/mainmenu.h"
#include "app/registerall.h"
#include "core/helpers.h"
#include "tests/security/sessionfixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

class TestMenuWindows : public QObject, protected SessionFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAllForms(); }
    void everyWindowItemFindsItsOpenWindowAgain();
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

QTEST_MAIN(TestMenuWindows)
#include "test_menuwindows.moc"
