#pragma once
// What the main window offers the screens of every subsystem: the frame their MDI children
// live in, the shared pictures, the status-bar panels, the short help and the balloon. The
// program installs its main window here at start-up; until then (and in tests that install
// nothing) the pictures are empty and the rest does nothing.

#include <QPixmap>
#include <QString>

class QMenuBar;
class QWidget;

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // The MDI frame (IsMDIChildOpen's first argument); nullptr before start-up.
    virtual QWidget *mainWindow() const { return nullptr; }
    virtual QMenuBar *mainMenu() const { return nullptr; }
    // Shows form as a maximised MDI child of the main window.
    virtual void showMdiChild(QWidget *form);

    virtual QPixmap headerPicture() const { return {}; }  // 1024 x 200, copied into list headers
    virtual QPixmap defaultPhoto() const { return {}; }   // 150 x 200, where a person has no photo

    // Status-bar panels 5 (user) and 6 (group).
    virtual void setStatusText(int /*panel*/, const QString & /*text*/) {}
    // The workstation's first network adapter address, "00-1A-2B-3C-4D-5E".
    virtual QString macAddress() { return {}; }

    // The announcements window's lists.
    virtual void reloadAnnouncements() {}
    virtual void reloadOnlineUsers() {}

    // Shows the main window: the session is open.
    virtual void openSession() {}

    // The short-help note (modeless, stays on top).
    virtual void showShortHelp(const QString & /*text*/) {}

    // The message balloon that photo editors stick to their photo controls.
    virtual void showBalloon(QWidget * /*anchor*/, const QString & /*text*/) {}
    virtual void hideBalloon() {}
    virtual bool balloonShowing() const { return false; }
};

ShellServices &Shell();
// Installs the main window's services; nullptr restores the empty ones.
void SetShell(ShellServices *shell);

// The four numbers of the program's version: major, minor, release, build.
void GetFileVersion(quint16 &major, quint16 &minor, quint16 &release, quint16 &build);

// Saves a 200 x 265 copy of the JPEG at path (stretched, proportions not kept) beside it, as the
// path with its extension replaced by "_thumb.JPG", and puts that path into path. Throws
// plat::Error when the picture cannot be read or the thumbnail cannot be written.
void MakeThumbnail(QString &path);
