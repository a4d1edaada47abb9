// Every window item of the menu against the window it opens: the window carries its form's
// name, so a second click brings that window forward instead of opening another; two forms
// sharing one name would find each other's window. The window a person works in stays in front
// when a dialog, a message or a preview it opened closes.
#include "app/UUtama.h"
#include "app/mainmenu.h"
#include "app/registerall.h"
#include "app/startup.h"
#include "core/formregistry.h"
#include "core/helpers.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/app/windowitems.h"
#include "tests/security/sessionfixture.h"
#include "tests/support/keyboard.h"
#include "tests/support/modalcloser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QAbstractItemView>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

class TestMenuWindows : public QObject, protected SessionFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAllForms(); }
    void everyWindowItemFindsItsOpenWindowAgain();
    void theWindowInFrontStaysInFrontAfterItsDialogs();
    void everyNimBoxTakesTheNimAtOnce();
    void closingAMaximisedWindowLeavesTheOthersAsTheyWere();
    void arrowsLeaveTheListsAlone_data();
    void arrowsLeaveTheListsAlone();
    void everyBrowseLeavesTheFocusOnItsList();
    void studentBrowseOpensInItsSearchField();
    void f10AndAltOpenTheMainMenu_data();
    void f10AndAltOpenTheMainMenu();

private:
    // A supervisor's session with the main window in front.
    bool openAsSupervisor()
    {
        openSession();
        openMainWindow();
        gUserName = QStringLiteral("supervisor");
        gUserId = QStringLiteral("0");
        gAuthorityGroupId = 1;
        m_main->show();
        m_main->activateWindow();
        return QTest::qWaitForWindowActive(m_main.get());
    }
    // The same, maximised on an office screen of 1366x768: above the task bar, less the title bar.
    bool openOnOfficeScreen()
    {
        if (!openAsSupervisor())
            return false;
        m_main->setWindowState(Qt::WindowNoState);
        m_main->setGeometry(0, 30, 1366, 768 - 40 - 30);
        QCoreApplication::processEvents();
        return true;
    }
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
    ForEachWindowItem(m_main.get(), [&](const MenuEntry &e, QMdiSubWindow *active) {
        const QString name = FormNameOfClass(QLatin1String(e.formClass));
        if (!active || active->widget()->objectName() != name) {
            wrong << QStringLiteral("%1 opens %2").arg(QLatin1String(e.name),
                                                        active ? active->widget()->objectName() : QStringLiteral("nothing"));
        } else {
            m_main->menuItem(QLatin1String(e.name))->trigger();
            if (area->subWindowList().size() != 1 || area->activeSubWindow() != active)
                wrong << QStringLiteral("%1 opens a second window").arg(QLatin1String(e.name));
            ++checked;
        }
    });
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

namespace {
// A window that asks to type a NIM and press Enter says so in a label or in the box itself.
bool asksForANim(QWidget *window)
{
    static const QRegularExpression asks(QStringLiteral("\\bNIM\\b.*\\bENTER\\b"), QRegularExpression::CaseInsensitiveOption);
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisibleTo(window) && asks.match(l->text()).hasMatch())
            return true;
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (e->isVisibleTo(window) && asks.match(e->placeholderText()).hasMatch())
            return true;
    return false;
}

// Where a NIM typed at once lands: "" when it landed in an editable box of the window that still
// holds it after Enter, else what went wrong.
QString typedNimLanded(QWidget *window)
{
    // The opening's own focus events come first.
    (void)QTest::qWaitFor([window] { return window->isAncestorOf(QApplication::focusWidget()); }, 1000);
    QWidget *focus = QApplication::focusWidget();
    auto *box = qobject_cast<QLineEdit *>(focus);
    if (!box || !window->isAncestorOf(box) || box->isReadOnly())
        return QStringLiteral("the focus is on %1").arg(focus ? focus->metaObject()->className() + QStringLiteral(" ")
                                                                     + focus->objectName()
                                                               : QStringLiteral("nothing"));
    box->clear();
    keyboard::type(QStringLiteral("202601001"));
    if (box->text() != QLatin1String("202601001"))
        return QStringLiteral("the box %1 holds \"%2\"").arg(box->objectName(), box->text());
    keyboard::press(Qt::Key_Return);
    QCoreApplication::processEvents();
    if (!window->isVisible())
        return QStringLiteral("Enter closed the window");
    return {};
}
} // namespace

// Every window whose label asks to type a NIM and press Enter opens with the focus in its NIM
// box: a NIM typed at once lands there and Enter keeps the window.
void TestMenuWindows::everyNimBoxTakesTheNimAtOnce()
{
    QVERIFY(openAsSupervisor());
    QMdiArea *area = m_main->findChild<QMdiArea *>();
    QVERIFY(area);
    QStringList wrong;
    int asking = 0;
    m_dialogs->anyModal = [&](QWidget *form) {
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form) || !asksForANim(form))
            return 0;
        ++asking;
        const QString fault = typedNimLanded(form);
        if (!fault.isEmpty())
            wrong << form->objectName() + QStringLiteral(": ") + fault;
        form->hide();
        return 0;
    };
    for (const MenuEntry &e : MainMenuTable()) {
        if (!*e.formClass || e.how == MenuHow::LecturerOnly)
            continue;
        QAction *item = m_main->menuItem(QLatin1String(e.name));
        if (!item || !item->isEnabled())
            continue;
        m_dialogs->clear();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        item->trigger();
        if (e.how == MenuHow::MdiChild) {
            QMdiSubWindow *active = area->activeSubWindow();
            // Windows that look the NIM up within a programme chosen first open on that choice.
            static const QStringList programmeFirst = {
                QStringLiteral("TfrmCetakKeuanganMhs"), QStringLiteral("TfrmReportKeuanganMhs"),
                QStringLiteral("TfrmReportKeuanganMhsHistori"), QStringLiteral("TfrmKRSCopy")};
            if (active && asksForANim(active->widget()) && !programmeFirst.contains(QLatin1String(e.formClass))) {
                ++asking;
                const QString fault = typedNimLanded(active->widget());
                if (!fault.isEmpty())
                    wrong << QLatin1String(e.formClass) + QStringLiteral(": ") + fault;
            }
            area->closeAllSubWindows();
            QTRY_COMPARE(area->subWindowList().size(), 0);
        }
    }
    m_dialogs->anyModal = nullptr;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QVERIFY(asking >= 8);
    closeSession();
}

namespace {
// The workspace's children, and their visible buttons, that lie (partly) outside the workspace.
QStringList buttonsOutside(QMdiArea *area)
{
    QStringList out;
    const QRect work = area->viewport()->rect();
    for (QMdiSubWindow *sub : area->subWindowList()) {
        if (sub->isMinimized() || !sub->isVisible())
            continue;
        if (!work.contains(sub->geometry()))
            out << sub->widget()->objectName();
        for (QPushButton *b : sub->widget()->findChildren<QPushButton *>()) {
            if (!b->isVisibleTo(sub))
                continue;
            const QRect at(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
            if (!work.contains(at))
                out << sub->widget()->objectName() + QLatin1Char('.') + b->text();
        }
    }
    return out;
}
} // namespace

// Four windows opened from the menu beside the announcements, each maximised in turn; the last
// one closed. The window used before it comes in front as its person left it (maximised, or
// restored by its button), the announcements keep their size, and every button of every window
// lies inside the workspace.
void TestMenuWindows::closingAMaximisedWindowLeavesTheOthersAsTheyWere()
{
    QVERIFY(openOnOfficeScreen());
    CreateInformationWindow(m_main.get());
    QMdiArea *area = m_main->findChild<QMdiArea *>();
    QVERIFY(area);
    auto sub = [&](const char *form) {
        QWidget *w = FindMDIChild(m_main.get(), QLatin1String(form));
        return w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
    };
    auto closePrintWindow = [&] {
        QPointer<QMdiSubWindow> print = sub("frmCetakKPULunas");
        QVERIFY(print && print == area->activeSubWindow() && print->isMaximized());
        print->close();
        QTRY_VERIFY(!print);
        QTest::qWait(50);  // what the workspace does after a close comes in the next round
    };
    for (const char *item : {"N5_2_1", "N1_2_1", "N5_5_1", "N6_2_1"})
        m_main->menuItem(QLatin1String(item))->trigger();
    closePrintWindow();
    QCOMPARE(area->activeSubWindow(), sub("frmJadwalUjian"));
    QVERIFY(sub("frmJadwalUjian")->isMaximized());
    QMdiSubWindow *info = sub("frmInformasi");
    QVERIFY(info && !info->isMaximized());
    QCOMPARE(info->size(), QSize(400, 520));
    QVERIFY2(buttonsOutside(area).isEmpty(), qPrintable(buttonsOutside(area).join(QStringLiteral(", "))));

    // Restored by its person, the timetable comes back restored after the next print window.
    sub("frmJadwalUjian")->showNormal();
    m_main->menuItem(QStringLiteral("N6_2_1"))->trigger();
    QVERIFY2(buttonsOutside(area).isEmpty(), qPrintable(buttonsOutside(area).join(QStringLiteral(", "))));
    closePrintWindow();
    QCOMPARE(area->activeSubWindow(), sub("frmJadwalUjian"));
    QVERIFY(!sub("frmJadwalUjian")->isMaximized() && !sub("frmJadwalUjian")->isMinimized());
    QVERIFY(!info->isMaximized());
    QVERIFY2(buttonsOutside(area).isEmpty(), qPrintable(buttonsOutside(area).join(QStringLiteral(", "))));

    // The main window made smaller: the restored windows move and shrink into what is left.
    m_main->setGeometry(0, 30, 1100, 560);
    QCoreApplication::processEvents();
    QVERIFY2(buttonsOutside(area).isEmpty(), qPrintable(buttonsOutside(area).join(QStringLiteral(", "))));

    area->closeAllSubWindows();
    closeSession();
}

namespace {
QList<int> boxChoices(QWidget *form)
{
    QList<int> out;
    for (QComboBox *box : form->findChildren<QComboBox *>())
        out << box->currentIndex();
    return out;
}

QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() : QStringLiteral("none");
}
} // namespace

// List windows by keys: opened, the work starts in the list where it is the first thing to do;
// "Browse" by Alt+B leaves the focus on the list it filled; Tab from the list goes round and
// never lands on a choice box, which Shift+Tab still reaches; the arrows then move in the list
// and change no choice.
void TestMenuWindows::arrowsLeaveTheListsAlone_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("opensOnList");
    QTest::addColumn<bool>("browse");
    QTest::newRow("lecturer's UTS grades") << "TfrmInputNilaiUTS" << "GridMengajar" << true << false;
    QTest::newRow("lecturer's UAS grades") << "TfrmInputNilaiUAS" << "GridMengajar" << true << false;
    QTest::newRow("lecturer's KBK grades") << "TfrmInputNilaiKBK" << "GridMengajar" << true << false;
    QTest::newRow("exam seats") << "TfrmJadwalDuduk" << "Grid" << false << true;
    QTest::newRow("exam timetable") << "TfrmJadwalUjian" << "Grid" << false << true;
    QTest::newRow("applicants' scores") << "TfrmCamaruNilai" << "Grid" << false << true;
    QTest::newRow("EDOM questionnaires") << "TfrmEDOMBrowse" << "Grid" << false << true;
    QTest::newRow("UKT bill posting") << "TfrmTagihanDefaultUKT" << "Grid" << false << true;
}

void TestMenuWindows::arrowsLeaveTheListsAlone()
{
    QFETCH(QString, formClass);
    QFETCH(QString, list);
    QFETCH(bool, opensOnList);
    QFETCH(bool, browse);
    QVERIFY(openOnOfficeScreen());
    QWidget *form = FindFormClass(formClass)();
    QVERIFY(form);
    m_main->showMdiChild(form);
    auto *grid = form->findChild<QWidget *>(list);
    QVERIFY(grid);
    QTRY_VERIFY(form->isAncestorOf(QApplication::focusWidget()));
    if (browse) {
        // What a person chooses before "Browse": a semester, the applicants' form numbers.
        for (QComboBox *box : form->findChildren<QComboBox *>())
            if (box->currentIndex() < 0 && box->count() > 0)
                box->setCurrentIndex(0);
        if (auto *filter = form->findChild<QLineEdit *>(QStringLiteral("edtFilterNama")))
            filter->setText(QStringLiteral("2026"));
    }
    const QList<int> choices = boxChoices(form);
    if (opensOnList)
        QVERIFY2(QApplication::focusWidget() == grid, qPrintable(focusName()));
    if (browse) {
        // As Alt+B does: the button is pressed where the focus stays.
        auto *b = form->findChild<QPushButton *>(QStringLiteral("btnBrowse"));
        QVERIFY(b);
        b->click();
        QCoreApplication::processEvents();
        QCOMPARE(m_dialogs->errors(), QStringList());
        QVERIFY2(QApplication::focusWidget() == grid, qPrintable(focusName()));
    }
    for (int i = 0; i < 3; ++i)
        keyboard::press(Qt::Key_Down);
    QCOMPARE(boxChoices(form), choices);
    for (int i = 0; i < 25; ++i) {
        keyboard::press(Qt::Key_Tab);
        QVERIFY2(!qobject_cast<QComboBox *>(QApplication::focusWidget()), qPrintable(focusName()));
    }
    keyboard::press(Qt::Key_Down);
    QCOMPARE(boxChoices(form), choices);
    // The boxes are still there by keys: Shift+Tab from the list reaches one.
    grid->setFocus(Qt::TabFocusReason);
    bool reached = false;
    for (int i = 0; i < 25 && !reached; ++i) {
        keyboard::press(Qt::Key_Backtab, Qt::ShiftModifier);
        reached = qobject_cast<QComboBox *>(QApplication::focusWidget()) != nullptr;
    }
    QVERIFY(reached);
    m_main->mdiArea->closeAllSubWindows();
    closeSession();
}

namespace {
// What Browse left wrong in `form`: "" when the focus is on a list of the form, or stays in the
// text field of a search that listed nothing, and three Downs then change no choice box.
QString browseRoadFault(QWidget *form, QAbstractButton *browse)
{
    // The worst place to start: the first choice box, whose arrow chooses something else.
    for (QComboBox *box : form->findChildren<QComboBox *>())
        if (box->isVisible() && box->isEnabled() && (box->focusPolicy() & Qt::TabFocus)) {
            box->setFocus(Qt::TabFocusReason);
            break;
        }
    QCoreApplication::processEvents();
    // By its key where it has one (Alt+B clicks it after a moment), else by a click.
    if (browse->text().contains(QLatin1String("&B"))) {
        keyboard::press(Qt::Key_B, Qt::AltModifier);
        QTest::qWait(150);
    } else {
        browse->click();
    }
    QCoreApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    const bool onList = qobject_cast<QAbstractItemView *>(focus) && form->isAncestorOf(focus);
    bool listsNothing = true;
    for (QAbstractItemView *view : form->findChildren<QAbstractItemView *>()) {
        auto *grid = qobject_cast<plat::StringGrid *>(view);
        if (view->isVisible() && (view->focusPolicy() & Qt::TabFocus) && (grid ? !grid->isEmptyList() : view->model() && view->model()->rowCount() > 0))
            listsNothing = false;
    }
    const bool keptInSearch = qobject_cast<QLineEdit *>(focus) && form->isAncestorOf(focus) && listsNothing;
    if (!onList && !keptInSearch)
        return QStringLiteral("the focus is on ") + focusName();
    const QList<int> choices = boxChoices(form);
    for (int i = 0; i < 3; ++i)
        keyboard::press(Qt::Key_Down);
    if (boxChoices(form) != choices)
        return QStringLiteral("Down changed a choice from the ") + focusName();
    return {};
}
} // namespace

// Every window the registry makes that has a Browse and a list: Browse (by Alt+B from its first
// choice box) leaves the focus on the list, and the arrows then change no choice box.
void TestMenuWindows::everyBrowseLeavesTheFocusOnItsList()
{
    QVERIFY(openOnOfficeScreen());
    QHash<QString, MenuHow> how;
    for (const MenuEntry &e : MainMenuTable())
        if (*e.formClass)
            how.insert(QLatin1String(e.formClass), e.how);
    QStringList wrong;
    QStringList checked;
    for (const QString &formClass : RegisteredFormClasses()) {
        m_dialogs->clear();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QWidget *form = nullptr;
        try {
            form = FindFormClass(formClass)();
        } catch (const std::exception &) {
            continue;  // a form that needs what the menu's session does not give
        }
        auto *browse = form->findChild<QAbstractButton *>(QStringLiteral("btnBrowse"));
        const QList<QAbstractItemView *> views = form->findChildren<QAbstractItemView *>();
        const bool hasList =
            std::any_of(views.cbegin(), views.cend(), [form](QAbstractItemView *v) { return v->isVisibleTo(form); });
        if (!browse || !hasList || !browse->isVisibleTo(form)) {
            delete form;
            continue;
        }
        QPointer<QWidget> alive(form);
        if (how.value(formClass, MenuHow::ModalMainFormCentre) == MenuHow::MdiChild) {
            m_main->showMdiChild(form);
        } else {
            form->show();
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
        }
        (void)QTest::qWaitFor([form] { return form->isAncestorOf(QApplication::focusWidget()); }, 1000);
        if (alive && browse->isEnabled()) {
            checked << formClass;
            const QString fault = browseRoadFault(form, browse);
            if (!fault.isEmpty())
                wrong << formClass + QStringLiteral(": ") + fault;
        }
        m_main->mdiArea->closeAllSubWindows();
        if (alive && !form->parentWidget())
            delete form;
        QTRY_COMPARE(m_main->mdiArea->subWindowList().size(), 0);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // Never passes by checking nothing: the windows a person met it in are among them.
    for (const char *named : {"TfrmEntriNilaiKBK", "TfrmKHSCetak", "TfrmMahasiswaBrowse", "TfrmCamaruNilai"})
        QVERIFY2(checked.contains(QLatin1String(named)), named);
    closeSession();
}

// "Browse Data Pribadi Mhs" opens where a person types: a NIM typed at once lands in its search.
void TestMenuWindows::studentBrowseOpensInItsSearchField()
{
    QVERIFY(openOnOfficeScreen());
    m_main->menuItem(QStringLiteral("N1_3"))->trigger();
    QWidget *form = FindMDIChild(m_main.get(), QStringLiteral("frmMahasiswaBrowse"));
    QVERIFY(form);
    auto *search = form->findChild<QLineEdit *>(QStringLiteral("edtFilterNama"));
    QVERIFY(search);
    QTRY_VERIFY2(QApplication::focusWidget() == search, qPrintable(focusName()));
    keyboard::type(QStringLiteral("2026"));
    QCOMPARE(search->text(), QStringLiteral("2026"));
    m_main->mdiArea->closeAllSubWindows();
    closeSession();
}

void TestMenuWindows::f10AndAltOpenTheMainMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F10") << int(Qt::Key_F10);
    QTest::newRow("Alt alone") << int(Qt::Key_Alt);
}

// With a window open and the focus in its list, F10 or Alt alone gives the menu bar the focus
// with its first menu highlighted; Down opens that menu, Escape twice gives the focus back.
void TestMenuWindows::f10AndAltOpenTheMainMenu()
{
    QFETCH(int, key);
    QVERIFY(openOnOfficeScreen());
    m_main->menuItem(QStringLiteral("N6_5_3"))->trigger();
    QWidget *form = FindMDIChild(m_main.get(), QStringLiteral("frmEDOMBrowse"));
    QVERIFY(form);
    auto *grid = form->findChild<QWidget *>(QStringLiteral("Grid"));
    grid->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QMenuBar *bar = m_main->mainMenu();
    QAction *first = nullptr;
    for (QAction *a : bar->actions())
        if (a->isVisible() && a->menu()) {
            first = a;
            break;
        }
    QVERIFY(first);

    keyboard::press(Qt::Key(key));
    QTRY_VERIFY2(bar->hasFocus(), qPrintable(focusName()));
    QCOMPARE(bar->activeAction(), first);
    QVERIFY(!first->menu()->isVisible());
    keyboard::press(Qt::Key_Down);
    QTRY_VERIFY(first->menu()->isVisible());
    keyboard::press(Qt::Key_Escape);
    QTRY_VERIFY(!first->menu()->isVisible());
    keyboard::press(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    m_main->mdiArea->closeAllSubWindows();
    closeSession();
}

QTEST_MAIN(TestMenuWindows)
#include "test_menuwindows.moc"
