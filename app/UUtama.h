#pragma once
// The MDI main window: the frame every screen opens in, the main menu and its dispatch, the
// status bar, the background picture and the shared pictures.

#include "app/mainmenu.h"
#include "core/shell.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>

class QAction;
class QMenu;
class QMenuBar;
class StatusPanels;

// A picture file decoded when it is first asked for, then kept. Start-up shows only the login
// window: decoding the shell's pictures there was a fifth of its time.
class LazyPicture {
public:
    explicit LazyPicture(const QString &path = QString(), const QString &fallback = QString())
        : m_path(path), m_fallback(fallback) {}
    // The picture at the path, else at the fallback path; null when neither decodes.
    const QPixmap &get() const;
    bool decoded() const { return m_decoded; }

private:
    QString m_path;
    QString m_fallback;
    mutable QPixmap m_picture;
    mutable bool m_decoded = false;
};

// The MDI client area with the background picture drawn stretched over it.
class BackgroundMdiArea : public QMdiArea {
    Q_OBJECT
public:
    explicit BackgroundMdiArea(QWidget *parent = nullptr) : QMdiArea(parent) {}
    void setPicture(const LazyPicture &picture);
    QPixmap picture() const { return m_picture.get(); }
    bool pictureDecoded() const { return m_picture.decoded(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LazyPicture m_picture;
};

class TfrmUtama : public QMainWindow, public ShellServices {
    Q_OBJECT
public:
    // When the window's insides (MDI area, menu, status bar) are built: at once, or by
    // buildFrame() once the login window is up (the program's start); they stay hidden till the
    // session opens, and the login window appears sooner without them.
    enum class Frame { Now, Later };

    // Runs FormCreate: folders beside programDir (the program's own folder when empty), the
    // background picture, the active profile, the login window.
    explicit TfrmUtama(const QString &programDir = QString(), QWidget *parent = nullptr, Frame frame = Frame::Now);
    ~TfrmUtama() override;

    // Builds the MDI area, the main menu and the status bar, once; the shell services build
    // them first when asked before.
    void buildFrame();

    BackgroundMdiArea *mdiArea = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    StatusPanels *mxStatusBar1 = nullptr;
    LazyPicture Image2;   // header picture
    LazyPicture fotoMhs;  // default photo

    QAction *menuItem(const QString &name) const;
    QMenu *windowMenu() const { return m_windowMenu; }

    // Runs the item's handler, as a click on it does.
    void menuItemClick(const QString &name);
    // The full re-registration window; no menu item calls it.
    void N1_1_71Click();
    // The lecturers' check-in; no menu item calls it.
    void N8_1Click();
    // One student's conversion between curricula; no menu item calls it.
    void N7_3_2Click();
    void Cascade1Click();
    void ile1Click();
    void Refresh1Click();
    void UpdateProgram1Click();
    // The lecturers' old-scheme UTS and UAS workspaces; no menu item calls them.
    void N8_2_1Click();
    void N8_2_2Click();

    // Asks the farewell question; true when the window may close.
    bool FormCloseQuery();
    QString farewellText() const;

    static void MakeThumbnail(QString &path);
    static void GetFileVersion(quint16 &major, quint16 &minor, quint16 &release, quint16 &build);
    QString GetMacAddress();

    // ShellServices
    QWidget *mainWindow() const override { return const_cast<TfrmUtama *>(this); }
    QMenuBar *mainMenu() const override;
    void showMdiChild(QWidget *form) override;
    QPixmap headerPicture() const override { return Image2.get(); }
    QPixmap defaultPhoto() const override { return fotoMhs.get(); }
    void setStatusText(int panel, const QString &text) override;
    QString macAddress() override { return GetMacAddress(); }
    void reloadAnnouncements() override;
    void reloadOnlineUsers() override;
    void openSession() override;
    void showShortHelp(const QString &text) override;
    void showBalloon(QWidget *anchor, const QString &text) override;
    void hideBalloon() override;
    bool balloonShowing() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const QString &programDir);
    void loadBackground();
    void buildMenu();
    void dispatch(const MenuEntry &entry);
    void openMdiChild(const MenuEntry &entry);
    void openModal(const MenuEntry &entry);
    void listOpenChildren();
    void placeInformation();
    // The announcements keep their own size when a maximised child closes before them.
    void keepInformationNormal();
    // After a maximised child closed: the child used last before it comes in front in the state
    // the person left it in, not the announcements.
    void frontTheLastUsedChild();
    // Keeps the state a child's person chose (by its buttons, while in front), not the restore
    // the workspace does to a child another one replaces in front; and keeps a restored child
    // inside the workspace.
    void watchChildState(QMdiSubWindow *sub);
    void fitIntoWorkspace(QMdiSubWindow *sub);

    QMenu *m_windowMenu = nullptr;
    QHash<QString, QAction *> m_items;
    LazyPicture m_background;
    QList<QAction *> m_childItems;  // the Window menu's list of open children
    bool m_placeInformation = false;
};

extern TfrmUtama *frmUtama;
