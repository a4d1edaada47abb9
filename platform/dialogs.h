#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QMessageBox;
class QWidget;
class QPrinter;
class QTableView;

namespace plat {

enum class MessageIcon { None, Information, Warning, Critical };
// The two buttons of a question.
enum class QuestionButtons { YesNo, OkNo };

// Every message, question and common dialog of the program goes through here, so tests can
// answer them without a window ever blocking.
class DialogService {
public:
    virtual ~DialogService() = default;
    // A box with one OK button.
    virtual void message(const QString &caption, const QString &text, MessageIcon icon) = 0;
    // OK / Cancel; true for OK.
    virtual bool confirm(const QString &caption, const QString &text) = 0;
    // Yes / No (or OK / No); true for Yes (OK).
    virtual bool question(const QString &caption, const QString &text,
                          QuestionButtons buttons = QuestionButtons::YesNo) = 0;
    // Text entry; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                             const QString &initial, bool password) = 0;
    // File names; empty when cancelled.
    virtual QString openFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    // chosenFilter, when given, receives the filter the user chose.
    virtual QString saveFileName(const QString &caption, const QString &dir, const QString &filter,
                                 QString *chosenFilter = nullptr) = 0;
    // A folder that is there; empty when cancelled.
    virtual QString folderName(const QString &caption, const QString &dir) = 0;
    // The print dialog; true when the user chose to print.
    virtual bool printDialog(QPrinter *printer) = 0;
    // The application's standard error dialog.
    virtual void error(const QString &text) = 0;
    // A modal form of the program; returns its result code.
    virtual int showModal(QWidget *form) = 0;
};

DialogService &dialogs();
// Installs a service (tests); nullptr restores the one with real windows.
void setDialogService(DialogService *service);

// Asks once, in the program's own words, whether the files of `paths` that are already there may
// be replaced: true when none is there or the person answers "Ya". A save of several files asks
// once for all of them.
bool confirmReplace(const QString &caption, const QStringList &paths);

// The standard error dialog for a text of ErrorDialogText: its first paragraph as the text,
// the rest (the server's own words) folded under the button kDetailButton.
extern const QString kDetailButton;
QMessageBox *MakeErrorBox(const QString &text, QWidget *parent = nullptr);

// Sizes a window that is about to open to at least what its layout asks for.
void OpenWhole(QWidget *window);
// Sizes a picker window so its grid shows every column and row, within the screen, and centres it.
void FitToGrid(QWidget *window, QTableView *grid);

// The window a dialog, message box or preview belongs to: the one the user works in (the active
// window, else the one holding the focus). While the object lives the dialog runs; when it goes,
// that window comes back to the front with the focus where it was (inside an MDI area, its
// child window becomes the active one again), whichever window a window manager would pick.
class DialogOwner {
public:
    DialogOwner();
    ~DialogOwner();
    DialogOwner(const DialogOwner &) = delete;
    DialogOwner &operator=(const DialogOwner &) = delete;
    QWidget *window() const { return m_window; }
    // Makes a parentless form a window of the owner, so it stays above it.
    void adopt(QWidget *form) const;
    // For a window that outlives this object (not modal): the focus comes back when it is gone.
    void returnWhenClosed(QWidget *dialog);
    // The window to the front and the focus to the widget (an MDI child's made active first).
    static void giveBack(QWidget *window, QWidget *focus);

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// The real windows.
class WidgetDialogService : public DialogService {
public:
    void message(const QString &caption, const QString &text, MessageIcon icon) override;
    bool confirm(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text,
                  QuestionButtons buttons = QuestionButtons::YesNo) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                     const QString &initial, bool password) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter,
                         QString *chosenFilter = nullptr) override;
    QString folderName(const QString &caption, const QString &dir) override;
    bool printDialog(QPrinter *printer) override;
    void error(const QString &text) override;
    int showModal(QWidget *form) override;
};

} // namespace plat
