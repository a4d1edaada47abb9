/*
 * Runs the application's main window: the login at start, the menu, the child and modal forms it
 * opens, and the way out. The constructor prepares folders and background and shows the login,
 * while the window itself appears only with openSession. Menu, workspace and status bar come from
 * buildFrame, either at once or when a method first needs them. A menu click goes through
 * dispatch, which finds the form's factory by class name and opens it as a child or modally. The
 * remaining code keeps child windows inside the workspace and restores the state each was left in.
 */
#include "app/UUtama.h"

#include "app/UnitHelp.h"
#include "app/balloon.h"
#include "app/statuspanels.h"
#include "app/unitInformasi.h"
#include "core/folders.h"
#include "core/formats.h"
#include "core/formregistry.h"
#include "core/helpers.h"
#include "core/profiles.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/safefile.h"
#include "security/unitLogin.h"
#include "security/workstation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QScreen>

#include <algorithm>
#include <memory>

TfrmUtama *frmUtama = nullptr;

// Stands outside the unnamed namespace because Q_INIT_RESOURCE refers to a global function and
// cannot be used inside a namespace.
static void initShellResources() { Q_INIT_RESOURCE(shell); }

namespace {
const char kLecturerOnly[] = "ANDA LOGIN BUKAN DENGAN OTORITAS DOSEN";
const char kNoPatcher[] = "Program Patcher Untuk Update Aplikasi Tidak DiKetemukan !!! ";
// The update program beside the client.
const char kPatcher[] = "patcher";

// Places the form's middle on the middle of the area. In an area of 1920 by 1040 at the origin the
// centre is (959, 519), so a form of 400 by 300 goes to (759, 369).
void centreOn(QWidget *form, const QRect &area)
{
    const QSize size = form->frameGeometry().size().isValid() ? form->size() : form->sizeHint();
    form->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

// The menu bar's own Alt road: Alt pressed and released alone gives the bar the focus with its
// first menu highlighted, as the workstations' home platform does.
class MenuKeysStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// F10 takes the same road as Alt alone (and leaves the bar again when it has it).
void openMenuBarByKeys(QMenuBar *bar)
{
    // The menu bar watches its window for the Alt press and acts on the release only after having
    // seen that press, so both events are sent, in this order.
    QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar->window(), &altPressed);
    QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(bar, &altReleased);
}

// A window that put the focus on its own first field keeps it there.
void focusOpenedChild(QWidget *form)
{
    if (!form->isAncestorOf(QApplication::focusWidget()))
        form->setFocus();
}
} // namespace

// Loads the picture at the first call and keeps it. The flag is set before loading, so a failed
// load is not tried again at every paint; the caller then gets a null pixmap.
const QPixmap &LazyPicture::get() const
{
    if (!m_decoded) {
        m_decoded = true;
        if (!m_picture.load(m_path) && !m_fallback.isEmpty())
            m_picture.load(m_fallback);
    }
    return m_picture;
}

// Keeps its own copy of the picture, so a later change to the caller's object does not reach the
// area until setPicture is called again.
void BackgroundMdiArea::setPicture(const LazyPicture &picture)
{
    m_picture = picture;
    // A QMdiArea paints on its viewport, so it is the viewport that needs the update.
    viewport()->update();
}

void BackgroundMdiArea::paintEvent(QPaintEvent *)
{
    // Stretched over the whole client area, drawn again at every size.
    QPainter p(viewport());
    const QPixmap &picture = m_picture.get();
    if (picture.isNull())
        p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    else
        p.drawPixmap(viewport()->rect(), picture);
}

// The two header pictures are only named here, before the resources are registered; that works
// because LazyPicture reads its path at the first get.
TfrmUtama::TfrmUtama(const QString &programDir, QWidget *parent, Frame frame)
    : QMainWindow(parent), Image2(QStringLiteral(":/bitmap/header.jpg")),
      fotoMhs(QStringLiteral(":/bitmap/fotomhs.jpg"))
{
    initShellResources();
    setObjectName(QStringLiteral("frmUtama"));
    setWindowTitle(QStringLiteral("RUVOLINTA"));
    resize(1024, 568);
    if (frame == Frame::Now)
        buildFrame();
    // The first window keeps frmUtama even if another is made later, whereas the Shell moves to
    // the newest one.
    if (!frmUtama)
        frmUtama = this;
    // Set before FormCreate, which already opens the login form.
    SetShell(this);
    FormCreate(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir);
}

// Can be called any number of times: an existing mdiArea means the frame is complete. Methods that
// need the menu, workspace or status bar call it first, so the order in which they are used does
// not matter.
void TfrmUtama::buildFrame()
{
    if (mdiArea)
        return;
    mdiArea = new BackgroundMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea);
    mdiArea->viewport()->installEventFilter(this);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    // QWidget::setStyle does not take ownership of the style, so the window has to own it.
    auto *menuKeys = new MenuKeysStyle;
    menuKeys->setParent(this);  // a child made after the bar: deleted after it
    MainMenu1->setStyle(menuKeys);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    plat::connectGuarded(f10, &QShortcut::activated, this, [this] { openMenuBarByKeys(MainMenu1); });
    mxStatusBar1 = new StatusPanels(this);
    mxStatusBar1->setObjectName(QStringLiteral("mxStatusBar1"));
    setStatusBar(mxStatusBar1);
    buildMenu();
    // Still empty when the constructor builds the frame, as FormCreate has not run yet;
    // loadBackground then hands the picture over itself. When the frame is built later, this line
    // does it.
    mdiArea->setPicture(m_background);
    if (DM) {
        // The present state is copied as well as connected, since the signals report only later
        // changes and the frame may be built long after the connection was opened.
        mxStatusBar1->light()->setBusy(DM->connectionBusy());
        plat::connectGuarded(DM, &TDM::connectionLightChanged, mxStatusBar1->light(), &ConnectionLight::setBusy);
        mxStatusBar1->light()->setFailed(DM->connectionFailed());
        plat::connectGuarded(DM, &TDM::connectionFailureChanged, mxStatusBar1->light(), &ConnectionLight::setFailed);
    }
}

// Clears the two global references only where they still point to this window, so that destroying
// one window does not cut off another.
TfrmUtama::~TfrmUtama()
{
    if (&Shell() == this)
        SetShell(nullptr);
    if (frmUtama == this)
        frmUtama = nullptr;
}

// The folders come first because loadBackground builds its path from gBitmapDir.
void TfrmUtama::FormCreate(const QString &programDir)
{
    InitProgramFolders(programDir);
    loadBackground();
    fmt::ApplyRegionalFormats();
    if (DM)
        ReadActiveProfile(DM);
    // The main window stays hidden until the group is chosen; the login comes first.
    auto *login = new TfrmLogin();
    // The login object outlives its closing; nothing here deletes it.
    login->setAttribute(Qt::WA_DeleteOnClose, false);
    plat::OpenWhole(login);
    // The main window is still hidden, but its geometry is already set, so the login appears in
    // the middle of the place it will take.
    centreOn(login, geometry());
    login->show();
    login->raise();
    login->activateWindow();
}

// Makes sure a background file exists in the bitmap folder, so that it can be replaced there, and
// sets it as the picture to load. An existing file is not overwritten.
void TfrmUtama::loadBackground()
{
    const QString path = gBitmapDir + QStringLiteral("latar.jpg");
    if (!QFile::exists(path)) {
        // Written back from the built-in picture; a folder that cannot be written keeps the
        // built-in picture in use.
        QDir().mkpath(gBitmapDir);
        QFile builtIn(QStringLiteral(":/bitmap/latar.jpg"));
        if (builtIn.open(QIODevice::ReadOnly)) {
            try {
                plat::writeWholeFile(path, builtIn.readAll());
            } catch (const plat::Error &) {
            }
        }
    }
    // Decoded when the main window first shows it; the built-in picture when the file is
    // unreadable.
    m_background = LazyPicture(path, QStringLiteral(":/bitmap/latar.jpg"));
    if (mdiArea)
        mdiArea->setPicture(m_background);
}

// Turns the flat menu table into nested menus by remembering the latest top menu and the latest
// level 2 submenu. The order of the table therefore matters: a level 2 entry needs a level 1 entry
// before it, and a deeper one needs a level 2 Submenu entry under the same top menu.
void TfrmUtama::buildMenu()
{
    QMenu *top = nullptr;
    QMenu *sub = nullptr;
    for (const MenuEntry &e : MainMenuTable()) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        QAction *action = nullptr;
        if (e.level == 1) {
            top = MainMenu1->addMenu(caption);
            top->setObjectName(name);
            action = top->menuAction();
            sub = nullptr;
        } else {
            QMenu *parentMenu = e.level == 2 ? top : sub;
            if (e.how == MenuHow::Submenu) {
                QMenu *m = parentMenu->addMenu(caption);
                m->setObjectName(name);
                action = m->menuAction();
                // Only a level 2 submenu is remembered; entries that follow a deeper submenu still
                // go into the level 2 one.
                if (e.level == 2)
                    sub = m;
            } else if (e.how == MenuHow::Separator) {
                action = parentMenu->addSeparator();
            } else {
                action = parentMenu->addAction(caption);
                // The click handler keeps a pointer into the table, so the table must live as long
                // as the menu. Whether the form class is registered is checked once, here: a class
                // registered after the menu is built leaves its item disabled.
                const MenuEntry *entry = &e;
                plat::connectGuarded(action, &QAction::triggered, this, [this, entry] { dispatch(*entry); });
                // A form no subsystem has registered yet cannot be opened.
                if (*e.formClass && !FindFormClass(QString::fromLatin1(e.formClass)))
                    action->setEnabled(false);
            }
        }
        action->setObjectName(name);
        m_items.insert(name, action);
        if (name == QLatin1String("Help"))
            m_windowMenu = top;
    }
    // The list of open windows is made anew just before the menu drops down, so it need not follow
    // every opening and closing.
    if (m_windowMenu)
        plat::connectGuarded(m_windowMenu, &QMenu::aboutToShow, this, [this] { listOpenChildren(); });
}

// Builds the frame if needed, which is why the const is cast away. An unknown name gives a null
// pointer.
QAction *TfrmUtama::menuItem(const QString &name) const
{
    const_cast<TfrmUtama *>(this)->buildFrame();
    return m_items.value(name);
}

// Goes to dispatch directly, not through the QAction, so it works before the menu exists. An
// unknown name does nothing.
void TfrmUtama::menuItemClick(const QString &name)
{
    for (const MenuEntry &e : MainMenuTable())
        if (QLatin1String(e.name) == name) {
            dispatch(e);
            return;
        }
}

// The one place where an entry's MenuHow becomes an action. Callers may pass a temporary entry,
// because it is not kept after the call.
void TfrmUtama::dispatch(const MenuEntry &entry)
{
    switch (entry.how) {
    case MenuHow::MdiChild:
        openMdiChild(entry);
        break;
    case MenuHow::LecturerOnly:
        if (gAuthorityGroupId != 2) {
            ShowMessageBox(QString::fromLatin1(kLecturerOnly), 0);
            return;
        }
        openMdiChild(entry);
        break;
    case MenuHow::Modal:
    case MenuHow::ModalScreenCentre:
    case MenuHow::ModalMainFormCentre:
        openModal(entry);
        break;
    // Commands are told apart by their table name, so renaming one in the table means renaming it
    // here; an unmatched name does nothing.
    case MenuHow::Command: {
        const QLatin1String name(entry.name);
        if (name == QLatin1String("Cascade1"))
            Cascade1Click();
        else if (name == QLatin1String("ile1"))
            ile1Click();
        else if (name == QLatin1String("Refresh1"))
            Refresh1Click();
        else if (name == QLatin1String("UpdateProgram1"))
            UpdateProgram1Click();
        break;
    }
    case MenuHow::Submenu:
    case MenuHow::Separator:
    case MenuHow::Nothing:
        break;
    }
}

// Builds its own entry with LecturerOnly and sends it through dispatch, so the group check applies
// here as it does to a menu click.
void TfrmUtama::N8_2_1Click()
{
    dispatch({3, "N8_2_1", "", "TfrmInputNilaiUTS", MenuHow::LecturerOnly});
}

void TfrmUtama::N8_2_2Click()
{
    dispatch({3, "N8_2_2", "", "TfrmInputNilaiUAS", MenuHow::LecturerOnly});
}

// Keeps one child per form class: a child already open is brought to the front, and the factory is
// called only when none is found. An unregistered class opens nothing.
void TfrmUtama::openMdiChild(const MenuEntry &entry)
{
    buildFrame();
    const QString className = QString::fromLatin1(entry.formClass);
    if (QWidget *open = FindMDIChild(this, FormNameOfClass(className))) {
        // Brought forward as it is: a minimised child stays minimised.
        auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget());
        if (sub) {
            sub->show();
            mdiArea->setActiveSubWindow(sub);
            sub->raise();
        }
        open->show();
        focusOpenedChild(open);
        return;
    }
    const FormFactory factory = FindFormClass(className);
    if (!factory)
        return;
    showMdiChild(factory());
}

// Puts a form into a subwindow and shows it maximised. Both the form and its frame are deleted on
// closing, so no caller may keep the pointer beyond that.
void TfrmUtama::showMdiChild(QWidget *form)
{
    buildFrame();
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mdiArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(form->windowTitle());
    // A form that closes itself takes its frame with it.
    plat::connectGuarded(form, &QObject::destroyed, sub, [sub] { sub->close(); });
    sub->installEventFilter(this);
    // Comes before showMaximized, so the state the child opens with is already recorded and the
    // first state change is seen.
    watchChildState(sub);
    sub->showMaximized();
    form->show();
    focusOpenedChild(form);
}

// The form lives only in this function: the unique_ptr deletes it once showModal returns.
void TfrmUtama::openModal(const MenuEntry &entry)
{
    const FormFactory factory = FindFormClass(QString::fromLatin1(entry.formClass));
    if (!factory)
        return;
    // A new instance for every opening, gone when it has closed.
    std::unique_ptr<QWidget> form(factory());
    form->setWindowState(Qt::WindowNoState);
    // A plain Modal entry matches neither case and is not moved here.
    if (entry.how == MenuHow::ModalScreenCentre) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            centreOn(form.get(), screen->availableGeometry());
    } else if (entry.how == MenuHow::ModalMainFormCentre) {
        centreOn(form.get(), frameGeometry());
    }
    plat::dialogs().showModal(form.get());
}

void TfrmUtama::N1_1_71Click()
{
    openModal({3, "N1_1_71", "Form Pendaftaran Ulang Camaru", "TfrmPendaftaranUlang", MenuHow::ModalMainFormCentre});
}

// Checks the group itself, because its entry uses MenuHow to ask for centring on the screen and so
// cannot also say LecturerOnly.
void TfrmUtama::N8_1Click()
{
    if (gAuthorityGroupId != 2) {
        ShowMessageBox(QString::fromLatin1(kLecturerOnly), 0);
        return;
    }
    openModal({8, "N8_1", "Absensi Mengajar Dosen Online", "TfrmAbsensiDosenOnline", MenuHow::ModalScreenCentre});
}

void TfrmUtama::N7_3_2Click()
{
    openMdiChild({3, "N7_3_2", "Entri Konversi Nilai Beda Kurikulum", "TfrmEntriKonversiBedaKurikulum", MenuHow::MdiChild});
}

void TfrmUtama::Cascade1Click() { mdiArea->cascadeSubWindows(); }

void TfrmUtama::ile1Click() { mdiArea->tileSubWindows(); }

void TfrmUtama::Refresh1Click()
{
    repaint();
    mxStatusBar1->repaint();
}

void TfrmUtama::UpdateProgram1Click()
{
    // The name is appended directly, so gProgramDir has to end with a separator.
    const QString patcher = gProgramDir + QLatin1String(kPatcher);
    if (!QFile::exists(patcher)) {
        ShowMessageBox(QString::fromLatin1(kNoPatcher), 0);
        return;
    }
    // The client ends at once so the update program can replace it.
    workstation().startDetached(patcher);
    QCoreApplication::processEvents();
    workstation().terminate();
}

// Removes only the items it added last time, held in m_childItems, so the entries from the menu
// table stay. The removed actions are deleted separately, because removeAction merely detaches
// them.
void TfrmUtama::listOpenChildren()
{
    for (QAction *a : std::as_const(m_childItems)) {
        m_windowMenu->removeAction(a);
        a->deleteLater();
    }
    m_childItems.clear();
    int n = 0;
    for (QMdiSubWindow *sub : mdiArea->subWindowList()) {
        // Two open windows give items starting with "&1 " and "&2 ", where the digit is the item's
        // access key.
        QAction *a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == mdiArea->activeSubWindow());
        plat::connectGuarded(a, &QAction::triggered, this, [this, sub] { mdiArea->setActiveSubWindow(sub); });
        m_childItems << a;
    }
}

QString TfrmUtama::farewellText() const
{
    return QStringLiteral(" TERIMA KASIH ") + gSalutation.toUpper() + QLatin1Char(' ') + gUserFullName.toUpper()
           + QLatin1Char('\r') + QStringLiteral(" BILA ANDA MEMILIKI MASUKAN SARAN DAN KRITIKAN ATAS PELAYANAN SIM INI ")
           + QLatin1Char('\r') + QStringLiteral(" SILAHKAN MENGHUBUNGI STAFF LOKAVERI AGAR DAPAT DITINDAKLANJUTI DENGAN CEPAT ")
           + QLatin1Char('\r') + QStringLiteral("TEKAN OK BILA ANDA YAKIN INGIN KELUAR DARI APLIKASI INI  ?");
}

bool TfrmUtama::FormCloseQuery() { return plat::dialogs().confirm(QStringLiteral("Confirm"), farewellText()); }

void TfrmUtama::closeEvent(QCloseEvent *event)
{
    // Starts as false, so the window closes only when the question was really answered with yes;
    // if it fails with an error, the window stays open.
    bool mayClose = false;
    plat::runGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Each open window leaves by its own close, asking about what it holds unsaved.
    if (mdiArea)
        mdiArea->closeAllSubWindows();
    // The database connection is dropped only after the child windows have been told to close, as
    // a child may still need it to save.
    event->accept();
    if (DM)
        DM->ZDBConn->disconnectFromServer();
    workstation().terminate();
}

// The leading :: calls the global function of the same name; without it the method would call
// itself without end. MakeThumbnail below does the same.
void TfrmUtama::GetFileVersion(quint16 &major, quint16 &minor, quint16 &release, quint16 &build)
{
    ::GetFileVersion(major, minor, release, build);
}

void TfrmUtama::MakeThumbnail(QString &path) { ::MakeThumbnail(path); }

QString TfrmUtama::GetMacAddress() { return FirstAdapterAddress(workstation().adapterAddresses()); }

QMenuBar *TfrmUtama::mainMenu() const
{
    const_cast<TfrmUtama *>(this)->buildFrame();
    return MainMenu1;
}

void TfrmUtama::setStatusText(int panel, const QString &text)
{
    buildFrame();
    mxStatusBar1->setPanelText(panel, text);
}

void TfrmUtama::reloadAnnouncements()
{
    if (frmInformasi)
        frmInformasi->LoadAnnouncements();
}

void TfrmUtama::reloadOnlineUsers()
{
    if (frmInformasi)
        frmInformasi->LoadOnlineUsers();
}

// The flag is set before the window is shown, so that resize events arriving while it grows to
// full size already move the announcements.
void TfrmUtama::openSession()
{
    buildFrame();
    m_placeInformation = true;
    showMaximized();
    placeInformation();
    raise();
    activateWindow();
}

// Watches the workspace's viewport and every child opened by showMdiChild. It only reacts to
// events and passes each one on to the base class.
bool TfrmUtama::eventFilter(QObject *watched, QEvent *event)
{
    // The area hands a closing maximised child's state on to the child it activates next; the
    // announcements are a small window of their own and get their size back.
    // A smaller workspace keeps every restored child inside it.
    if (event->type() == QEvent::Resize && mdiArea && watched == mdiArea->viewport())
        for (QMdiSubWindow *sub : mdiArea->subWindowList())
            if (!(sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                fitIntoWorkspace(sub);
    // Put off until the event loop runs again, when the child has closed and the area has
    // activated the next one. The announcements get their size back first, then the proper child
    // comes to the front.
    if (event->type() == QEvent::Close)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched); sub && sub->isMaximized())
            QTimer::singleShot(0, this, [this] {
                keepInformationNormal();
                frontTheLastUsedChild();
            });
    return QMainWindow::eventFilter(watched, event);
}

namespace {
const char kChosenState[] = "ruvChosenState";  // maximised or not, as the person left the child
}

// Records in a property on the subwindow whether its user left it maximised. The property also
// marks the children opened by showMdiChild: frontTheLastUsedChild passes over a window without
// it.
void TfrmUtama::watchChildState(QMdiSubWindow *sub)
{
    sub->setProperty(kChosenState, int(Qt::WindowMaximized));  // as it opens
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates, Qt::WindowStates now) {
        if (!(now & (Qt::WindowMaximized | Qt::WindowMinimized)))
            fitIntoWorkspace(sub);
        // The workspace restores the child in front just before another replaces it there: only
        // a state the child keeps while it stays in front is its person's.
        QPointer<QMdiSubWindow> changed = sub;
        // The check waits one turn of the event loop. A child the user restores is still in front
        // then, and its value becomes 0; one restored because another took its place is no longer
        // active and keeps its old value. The QPointer covers a child deleted in the meantime.
        QTimer::singleShot(0, this, [this, changed] {
            if (changed && changed == mdiArea->activeSubWindow() && !changed->isMinimized())
                changed->setProperty(kChosenState, int(changed->windowState() & Qt::WindowMaximized));
        });
    });
}

// Shrinks first, then moves. In an area of 800 by 600, a child of 300 by 700 at (700, 50) becomes
// 300 by 600 at (500, 0). Shrinking first keeps the upper limits at zero or more, which std::clamp
// needs.
void TfrmUtama::fitIntoWorkspace(QMdiSubWindow *sub)
{
    const QRect area = mdiArea->viewport()->rect();
    if (area.isEmpty())
        return;
    QRect g = sub->geometry();
    g.setSize(g.size().boundedTo(area.size()));
    g.moveLeft(std::clamp(g.left(), 0, area.width() - g.width()));
    g.moveTop(std::clamp(g.top(), 0, area.height() - g.height()));
    if (g != sub->geometry())
        sub->setGeometry(g);
}

// Brings back the child used most recently, in the state its user chose and not the one the area
// passed on to it. If no child qualifies, nothing changes.
void TfrmUtama::frontTheLastUsedChild()
{
    QMdiSubWindow *info = frmInformasi ? qobject_cast<QMdiSubWindow *>(frmInformasi->parentWidget()) : nullptr;
    const QList<QMdiSubWindow *> used = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    // The history order runs from the earliest activation to the latest, so it is read from the
    // end.
    for (auto it = used.crbegin(); it != used.crend(); ++it) {
        QMdiSubWindow *sub = *it;
        if (sub == info || !sub->isVisible() || !sub->property(kChosenState).isValid())
            continue;
        if (sub->isMinimized())
            continue;  // left so by its person
        mdiArea->setActiveSubWindow(sub);
        if (sub->property(kChosenState).toInt() & Qt::WindowMaximized)
            sub->showMaximized();
        else
            sub->showNormal();
        return;
    }
}

// Acts only when the announcements are maximised; otherwise the size and place the user gave them
// are left alone.
void TfrmUtama::keepInformationNormal()
{
    if (!frmInformasi)
        return;
    auto *sub = qobject_cast<QMdiSubWindow *>(frmInformasi->parentWidget());
    if (!sub || !sub->isMaximized())
        return;
    sub->showNormal();
    sub->resize(400, 520);
    placeInformation();
}

// Leaves 20 pixels to the right of a window 400 wide: a viewport of 1024 gives a left edge of 604.
// In one narrower than 420 the window starts at 0.
void TfrmUtama::placeInformation()
{
    if (frmInformasi)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(frmInformasi->parentWidget()))
            sub->move(qMax(0, mdiArea->viewport()->width() - 420), 5);
}

void TfrmUtama::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The announcements go to the right edge once the window has its full size.
    if (m_placeInformation && isVisible()) {
        placeInformation();
        // The flag stays set through the intermediate sizes and is dropped at the maximised one;
        // after that, resizing no longer moves the announcements.
        if (isMaximized())
            m_placeInformation = false;
    }
}

// One help form serves every text: the old text is replaced and the form centred again on the main
// window each time. Without a help form the call does nothing.
void TfrmUtama::showShortHelp(const QString &text)
{
    if (!frmHelp)
        return;
    frmHelp->memoHelp->setPlainText(text);
    centreOn(frmHelp, frameGeometry());
    frmHelp->show();
    frmHelp->raise();
}

void TfrmUtama::showBalloon(QWidget *anchor, const QString &text)
{
    if (Office97Balloon)
        Office97Balloon->showAt(anchor, text);
}

void TfrmUtama::hideBalloon()
{
    if (Office97Balloon)
        Office97Balloon->hide();
}

// False also when no balloon has been created.
bool TfrmUtama::balloonShowing() const { return Office97Balloon && Office97Balloon->isVisible(); }
