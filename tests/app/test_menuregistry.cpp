// The menu against the form registry once every subsystem in the build has registered its
// forms: an item that names a form class finds it, so a registration that goes missing shows
// here instead of silently leaving its item disabled.

#include "app/mainmenu.h"
#include "app/registerall.h"
#include "core/formregistry.h"

#include <QtTest>

class TestMenuRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAllForms(); }
    void everyFormOfTheMenuIsRegistered();
};

void TestMenuRegistry::everyFormOfTheMenuIsRegistered()
{
    QStringList missing;
    int named = 0;
    for (const MenuEntry &e : MainMenuTable()) {
        const QString form = QString::fromLatin1(e.formClass);
        if (form.isEmpty())
            continue;  // submenus, separators, commands and the items that do nothing
        ++named;
        if (!FindFormClass(form))
            missing << QStringLiteral("%1 (%2)").arg(QLatin1String(e.name), form);
    }
    QVERIFY(named > 100);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestMenuRegistry)
#include "test_menuregistry.moc"
