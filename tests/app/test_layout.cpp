// Every window shows its whole layout at its opening size: no visible widget lies outside its
// window or outside the widget that holds it. The forms come from the form registry, so a form
// registered later is covered without a line here, and from the dialogs made with what their
// opener hands them (listed here, each with an empty scope); the dialogs are those the forms
// open from their add button and from Enter on their first row, and the start-up windows.

#include "app/UUtama.h"
#include "app/registerall.h"
#include "core/formregistry.h"
#include "core/headerpanel.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "curriculum/unitMatakuliahIdentik.h"
#include "curriculum/unitMatakuliahSyarat.h"
#include "finance/unitKRSMhs.h"
#include "finance/unitSplitBayar.h"
#include "platform/dialogs.h"
#include "platform/stringgrid.h"
#include "security/unitConnection.h"
#include "security/unitLogin.h"
#include "schedule/unitJadwalDosen.h"
#include "schedule/unitJadwalPertemuaHari.h"
#include "schedule/unitJadwalPeserta.h"
#include "schedule/unitJadwalProgdi.h"
#include "security/unitLoginOtorisasi.h"
#include "tests/security/fakeworkstation.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shots.h"
#include "scratchdb/testdb.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Inside the viewport of a scroll area the content may scroll: it is not cut off.
bool inScrolledContent(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p)
            return true;
    return false;
}

QString describe(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        if (auto *l = qobject_cast<const QLabel *>(w))
            name = QLatin1Char('"') + l->text() + QLatin1Char('"');
    if (name.isEmpty())
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            name = QLatin1Char('"') + b->text() + QLatin1Char('"');
    const QRect g = w->geometry();
    const QSize p = w->parentWidget()->size();
    return QStringLiteral("%1 %2 at %3,%4 %5x%6 in %7 %8x%9")
        .arg(QString::fromLatin1(w->metaObject()->className()), name)
        .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
        .arg(w->parentWidget()->objectName()).arg(p.width()).arg(p.height());
}

// The visible widgets that lie (partly) outside what holds them.
QStringList cutOff(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || inScrolledContent(w, window))
            continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            out << describe(w);
    }
    return out;
}

// The dialogs no menu opens by name: their openers make them with what they work on. Here each
// gets an empty scope, as when nothing is chosen.
const QList<std::pair<QString, FormFactory>> &scopedDialogs()
{
    static const QList<std::pair<QString, FormFactory>> dialogs{
        {QStringLiteral("TfrmJadwalDosen"), [] { return CreateRefForm<TfrmJadwalDosen>(ScheduleDetailScope{}); }},
        {QStringLiteral("TfrmJadwalPertemuanHari"), [] { return CreateRefForm<TfrmJadwalPertemuanHari>(ScheduleDetailScope{}); }},
        {QStringLiteral("TfrmJadwalProgdi"), [] { return CreateRefForm<TfrmJadwalProgdi>(ScheduleDetailScope{}); }},
        {QStringLiteral("TfrmJadwalPeserta"), [] { return CreateRefForm<TfrmJadwalPeserta>(ScheduleDetailScope{}); }},
        {QStringLiteral("TfrmMatakuliahSyarat"), [] { return CreateRefForm<TfrmMatakuliahSyarat>(CourseRelationScope{}); }},
        {QStringLiteral("TfrmMatakuliahIdentik"), [] { return CreateRefForm<TfrmMatakuliahIdentik>(CourseRelationScope{}); }},
        {QStringLiteral("TfrmSplitBayar"), [] { return CreateRefForm<TfrmSplitBayar>(SplitPaymentScope{}); }},
        {QStringLiteral("TfrmKRSMhs"), [] { return CreateRefForm<TfrmKRSMhs>(KrsInfoScope{}); }}};
    return dialogs;
}

// The form of `className`: a registered one as its menu item makes it, else a scoped dialog.
QWidget *openForLayout(const QString &className)
{
    for (const auto &[name, make] : scopedDialogs())
        if (name == className)
            return make();
    return FindFormClass(className)();
}

void saveLayoutShot(QWidget *w, const QString &name)
{
    if (!testsupport::shotDir().isEmpty())
        testsupport::saveShot(w->grab(), name + QStringLiteral(".png"));
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void formsAndTheirDialogsShowWhole_data();
    void formsAndTheirDialogsShowWhole();
    void startUpWindowsShowWhole();
    void headerPanelNeverOverlaps_data();
    void headerPanelNeverOverlaps();
    void everyWindowFitsAnOfficeScreen_data();
    void everyWindowFitsAnOfficeScreen();
    void gridTitlesAndRowNumbersKeepTheirLooks_data();
    void gridTitlesAndRowNumbersKeepTheirLooks();

private:
    // Shows a window as it opens and records what is cut off in it.
    void check(QWidget *window, const QString &what);
    // The window as it opens on the office screen: its frame and every button on the screen.
    void checkOnOfficeScreen(QWidget *window, const QString &what);
    void cancelEveryDialogAfter(void (TestLayout::*look)(QWidget *, const QString &));

    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    std::unique_ptr<FakeWorkstation> m_ws;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmUtama> m_main;
    QStringList m_problems;
    QStringList m_seen;
};

void TestLayout::initTestCase()
{
    RegisterAllForms();
    m_db = std::make_unique<testsupport::TestDatabase>();
}

void TestLayout::cleanupTestCase() { m_db.reset(); }

void TestLayout::init()
{
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(DM);
    m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    m_dialogs->confirmAnswers.clear();
    m_ws = std::make_unique<FakeWorkstation>();
    m_dir = std::make_unique<QTemporaryDir>();
    ResetSessionState();
    m_main = std::make_unique<TfrmUtama>(m_dir->path());
    delete frmLogin;
    m_db->configure(DM);
    gDbName = m_db->name();
    // A supervisor's session of the demo institution.
    gUserName = QStringLiteral("supervisor");
    gUserFullName = QStringLiteral("SUPERVISOR");
    gComputerName = QStringLiteral("WS-LAYOUT");
    gAuthorityGroupId = 1;
    gActiveAcademicYear = m_db->scalar(QStringLiteral("select f_thakad from tbl_periodeaktif order by f_jenisperkuliahan limit 1"));
    gSessionOpen = 1;
    m_problems.clear();
    m_seen.clear();
}

void TestLayout::cleanup()
{
    m_main.reset();
    m_dir.reset();
    m_ws.reset();
    m_dialogs.reset();
    m_dm.reset();
    DM = nullptr;
}

void TestLayout::check(QWidget *window, const QString &what)
{
    plat::OpenWhole(window);  // as the dialog service opens a modal form
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    m_seen << what;
    for (const QString &p : cutOff(window))
        m_problems << what + QStringLiteral(": ") + p;
    QString file = what;
    saveLayoutShot(window, QStringLiteral("layout_") + file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")));
}

void TestLayout::formsAndTheirDialogsShowWhole_data()
{
    QTest::addColumn<QString>("className");
    for (const QString &c : RegisteredFormClasses())
        QTest::newRow(qPrintable(c)) << c;
    for (const auto &dialog : scopedDialogs())
        QTest::newRow(qPrintable(dialog.first)) << dialog.first;
}

// Every modal form a form opens is looked at with `look` and cancelled.
void TestLayout::cancelEveryDialogAfter(void (TestLayout::*look)(QWidget *, const QString &))
{
    m_dialogs->anyModal = [this, look](QWidget *dialog) {
        (this->*look)(dialog, QString::fromLatin1(dialog->metaObject()->className()));
        dialog->hide();
        return int(QDialog::Rejected);
    };
}

namespace {
// A list window's dialogs: the one of its add button and the one Enter opens on its first row.
void openItsDialogs(const QPointer<QWidget> &form)
{
    if (auto *add = form->findChild<QPushButton *>(QStringLiteral("btnTambah")); add && add->isVisible() && add->isEnabled())
        add->click();
    auto *grid = form ? form->findChild<plat::StringGrid *>(QStringLiteral("Grid")) : nullptr;
    if (grid && !grid->isEmptyList() && grid->rowCount() > grid->fixedRows()) {
        grid->setCurrentCell(qMin(2, grid->colCount() - 1), grid->fixedRows());
        QTest::keyClick(grid, Qt::Key_Return);
    }
}
} // namespace

namespace {
// The form of `className` opened as its menu item opens it; null, with the reason, when it
// did not open.
QPointer<QWidget> openFormClass(const QString &className, QString &failed)
{
    try {
        return openForLayout(className);
    } catch (const std::exception &e) {
        failed = className + QStringLiteral(" did not open: ") + QString::fromLocal8Bit(e.what());
        return nullptr;
    }
}
} // namespace

void TestLayout::formsAndTheirDialogsShowWhole()
{
    QFETCH(QString, className);
    cancelEveryDialogAfter(&TestLayout::check);
    QString failed;
    const QPointer<QWidget> form = openFormClass(className, failed);
    QVERIFY2(form, qPrintable(failed));
    const bool modal = qobject_cast<QDialog *>(form.data()) != nullptr;
    if (!modal)
        form->resize(1000, 480);  // a maximised child in the main window's client area
    check(form, className);

    if (!modal) {
        openItsDialogs(form);
    }
    delete form.data();
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1Char('\n'))));
}

void TestLayout::gridTitlesAndRowNumbersKeepTheirLooks_data() { formsAndTheirDialogsShowWhole_data(); }

void TestLayout::gridTitlesAndRowNumbersKeepTheirLooks()
{
    // A window's own alignment and colours of its data rows never reach the title rows of its
    // grids: every title cell of every grid of every registered form, as the form opens, is
    // centred in the platform's title colours.
    // The gateway's payment list aligns its titles with their columns, on purpose.
    QFETCH(QString, className);
    if (className == QLatin1String("TfrmBrowsePembayaranH2H"))
        QSKIP("titles aligned with their columns");
    m_dialogs->anyModal = [](QWidget *dialog) {
        dialog->hide();
        return int(QDialog::Rejected);
    };
    std::unique_ptr<QWidget> form(openForLayout(className));
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QStringList off;
    for (const plat::StringGrid *grid : form->findChildren<plat::StringGrid *>())
        for (int row = 0; row < grid->fixedRows(); ++row)
            for (int col = 0; col < grid->colCount(); ++col)
                if ((grid->cellAlignment(col, row) & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter)
                    off << QStringLiteral("%1 %2,%3 \"%4\"").arg(grid->objectName()).arg(col).arg(row).arg(grid->cell(col, row));
                else if (const plat::CellStyle style = grid->cellStyle(col, row); style.background.isValid() || style.foreground.isValid())
                    off << QStringLiteral("%1 %2,%3 \"%4\" painted %5 on %6").arg(grid->objectName()).arg(col).arg(row)
                               .arg(grid->cell(col, row), style.foreground.name(), style.background.name());
    // The number column of the data rows keeps the fixed column's colour: banding and marks
    // paint the cells outside it.
    for (const plat::StringGrid *grid : form->findChildren<plat::StringGrid *>())
        if (grid->fixedCols() > 0)
            for (int row = grid->fixedRows(); row < grid->rowCount(); ++row)
                if (const plat::CellStyle style = grid->cellStyle(0, row); style.background != grid->palette().color(QPalette::Button))
                    off << QStringLiteral("%1 0,%2 painted %3").arg(grid->objectName()).arg(row).arg(style.background.name());
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
}

void TestLayout::startUpWindowsShowWhole()
{
    auto *login = new TfrmLogin();
    check(login, QStringLiteral("TfrmLogin"));
    // The connection group keeps the fields' margins, off the window's edges.
    const QRect route = login->findChild<QWidget *>(QStringLiteral("rbKoneksi"))->geometry();
    QVERIFY2(route.left() >= 10 && route.right() <= login->width() - 10,
             qPrintable(QStringLiteral("%1..%2 of %3").arg(route.left()).arg(route.right()).arg(login->width())));
    delete login;
    auto *group = new TfrmLoginOtorisasi();
    check(group, QStringLiteral("TfrmLoginOtorisasi"));
    delete group;
    auto *connection = new TfrmConnection();
    check(connection, QStringLiteral("TfrmConnection"));
    delete connection;
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1Char('\n'))));
}

void TestLayout::headerPanelNeverOverlaps_data()
{
    QTest::addColumn<int>("width");
    for (int w : {420, 640, 800, 1024, 1366, 1920})
        QTest::newRow(qPrintable(QString::number(w))) << w;
}

void TestLayout::headerPanelNeverOverlaps()
{
    // The staff browse has the fullest panel: a programme choice, a search text, buttons.
    QFETCH(int, width);
    std::unique_ptr<QWidget> form(FindFormClass(QStringLiteral("TfrmPegawai"))());
    form->resize(width, 400);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    auto *panel = form->findChild<QWidget *>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    // The picture's own title and logo take the band above the controls; nothing may reach into it.
    const QRect banner = HeaderBannerRect(panel);
    QList<QWidget *> controls;
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)
            || qobject_cast<QComboBox *>(w) || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()));
        if (control && w->isVisibleTo(panel) && w->objectName() != QLatin1String("Image1"))
            controls << w;
    }
    QVERIFY(controls.size() >= 4);
    for (QWidget *w : controls) {
        const QRect r(w->mapTo(panel, QPoint()), w->size());
        QVERIFY2(!r.intersects(banner), qPrintable(describe(w)));
        QVERIFY2(panel->rect().contains(r), qPrintable(describe(w)));
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            const QRect a(controls[i]->mapTo(panel, QPoint()), controls[i]->size());
            const QRect b(controls[j]->mapTo(panel, QPoint()), controls[j]->size());
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            QVERIFY2(!a.intersects(b), qPrintable(describe(controls[i]) + QStringLiteral(" / ") + describe(controls[j])));
        }
    if (width == 1024)
        saveLayoutShot(form.get(), QStringLiteral("staff_browse_header"));
}

namespace {
// A common office screen, its task bar, and the frame a window manager puts round a window.
const QSize kOfficeScreen(1366, 768);
constexpr int kTaskBar = 40;
constexpr int kTitleBar = 30;
constexpr int kBorder = 4;
const QRect kOfficeWorkArea(0, 0, kOfficeScreen.width(), kOfficeScreen.height() - kTaskBar);

// Buttons of `form` that lie (partly) outside `room` (in the coordinates of `window`, which
// holds the form or is the form).
QStringList buttonsOutside(QWidget *form, QWidget *window, const QRect &room)
{
    QStringList out;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(form) || inScrolledContent(b, form) || b->size().isEmpty())
            continue;
        const QRect r(b->mapTo(window, QPoint()), b->size());
        if (!room.contains(r))
            out << describe(b);
    }
    return out;
}
} // namespace

void TestLayout::checkOnOfficeScreen(QWidget *window, const QString &what)
{
    plat::OpenWhole(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    m_seen << what;
    saveLayoutShot(window, QStringLiteral("office_") + what);
    const QSize frame = window->size() + QSize(2 * kBorder, kTitleBar + kBorder);
    if (frame.width() > kOfficeWorkArea.width() || frame.height() > kOfficeWorkArea.height())
        m_problems << QStringLiteral("%1: %2x%3 with its frame, larger than the screen")
                          .arg(what).arg(frame.width()).arg(frame.height());
    for (const QString &b : buttonsOutside(window, window, window->rect()))
        m_problems << what + QStringLiteral(": ") + b;
}

void TestLayout::everyWindowFitsAnOfficeScreen_data() { formsAndTheirDialogsShowWhole_data(); }

// Every registered window opened as the program opens it on a 1366x768 screen: a main-menu
// window maximised in the main window (which fills the screen above the task bar), a dialog at
// the size it opens at, and the dialogs they open from their add button and from Enter on their
// first row; every frame and every button lies on the screen.
void TestLayout::everyWindowFitsAnOfficeScreen()
{
    QFETCH(QString, className);
    cancelEveryDialogAfter(&TestLayout::checkOnOfficeScreen);
    m_main->buildFrame();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // Maximised on the office screen: the whole width, the height above the task bar less the
    // title bar.
    m_main->setWindowState(Qt::WindowNoState);
    m_main->setGeometry(0, kTitleBar, kOfficeWorkArea.width(), kOfficeWorkArea.height() - kTitleBar);
    QCoreApplication::processEvents();
    QCOMPARE(m_main->size(), QSize(kOfficeWorkArea.width(), kOfficeWorkArea.height() - kTitleBar));
    QString failed;
    const QPointer<QWidget> form = openFormClass(className, failed);
    QVERIFY2(form, qPrintable(failed));
    const bool modal = qobject_cast<QDialog *>(form.data()) != nullptr;
    if (modal) {
        checkOnOfficeScreen(form, className);
    } else {
        m_main->showMdiChild(form);
        QCoreApplication::processEvents();
        QCOMPARE(m_main->size(), QSize(kOfficeWorkArea.width(), kOfficeWorkArea.height() - kTitleBar));
        m_seen << className;
        saveLayoutShot(m_main.get(), QStringLiteral("office_") + className);
        QWidget *viewport = m_main->mdiArea->viewport();
        const QRect room(viewport->mapTo(m_main.get(), QPoint()), viewport->size());
        if (!room.contains(QRect(form->mapTo(m_main.get(), QPoint()), form->size())))
            m_problems << QStringLiteral("%1: %2x%3 in a client area of %4x%5")
                              .arg(className).arg(form->width()).arg(form->height()).arg(room.width()).arg(room.height());
        for (const QString &b : buttonsOutside(form, m_main.get(), room))
            m_problems << className + QStringLiteral(": ") + b;
        openItsDialogs(form);
    }
    m_main->mdiArea->closeAllSubWindows();
    delete form.data();
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
