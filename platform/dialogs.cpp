/*
 * Puts up the program's message boxes, questions, file and print dialogs and modal forms, and
 * sizes windows before they open. Callers reach the dialogs through dialogs(), which hands out an
 * installed service or the one with real windows. Each WidgetDialogService method starts with a
 * DialogOwner on its stack: it notes the active window and focus before the dialog takes them, and
 * its destructor gives them back on return. The save and folder dialogs share the folder last
 * used.
 */
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QHeaderView>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>

#include <memory>
#include <utility>

namespace plat {

namespace {
// Borrowed, not owned: whoever installs a service keeps it alive until another one, or nullptr,
// takes its place.
DialogService *g_service = nullptr;
QString g_lastSaveFolder;  // of this session

// Where a save dialog starts when the caller names no folder: the folder last saved to, else the
// user's documents (never the folder the program happens to run in).
QString saveDialogStart(const QString &dir)
{
    // An absolute path goes through untouched. A bare name is joined to the folder found below:
    // "rekap.csv" with "/data/x" last saved to starts at "/data/x/rekap.csv".
    if (QFileInfo(dir).isAbsolute())
        return dir;
    QString folder = g_lastSaveFolder;
    // Checked on each call, since the remembered folder can be deleted or unmounted during the
    // session.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return dir.isEmpty() ? folder : QDir(folder).filePath(dir);
}

QWidget *activeWindow()
{
    // Null while no window of the program is active; the focus widget's window then stands in.
    // When both are missing the result is null and the dialog opens without a parent.
    if (QWidget *w = QApplication::activeWindow())
        return w;
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->window() : nullptr;
}
} // namespace

// Both are read now because the dialog, once open, becomes the active window itself. The QPointers
// turn null if either widget is deleted while the dialog runs.
DialogOwner::DialogOwner() : m_window(activeWindow()), m_focus(QApplication::focusWidget()) {}

DialogOwner::~DialogOwner() { giveBack(m_window, m_focus); }

void DialogOwner::returnWhenClosed(QWidget *dialog)
{
    // The lambda holds its own QPointer copies, so it can run after this object is gone and sees
    // null for a widget deleted meanwhile.
    QObject::connect(dialog, &QObject::destroyed, [window = m_window, focus = m_focus] { giveBack(window, focus); });
    // Keeps the destructor from raising the owner over the dialog that is still open. window() is
    // null from here on, so the dialog must have its parent before this call.
    m_window = nullptr;
}

void DialogOwner::giveBack(QWidget *window, QWidget *focus)
{
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
    // The window still comes to the front, but a widget that was hidden or moved to another window
    // gets no focus.
    if (!focus || !focus->isVisible() || focus->window() != window)
        return;
    // The nearest MDI child around the widget is activated before setFocus, because activation may
    // itself move the focus within that child.
    for (QWidget *w = focus->parentWidget(); w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            break;
        }
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

void DialogOwner::adopt(QWidget *form) const
{
    // Without Qt::Window the form would be drawn inside its new parent. setParent hides a widget,
    // so this has to happen before the form is shown. The owner window now also deletes the form
    // if it goes first.
    if (m_window && m_window != form && !form->parentWidget())
        form->setParent(m_window, form->windowFlags() | Qt::Window);
}

const QString kDetailButton = QStringLiteral("Detail");

DialogService &dialogs()
{
    static WidgetDialogService real;
    return g_service ? *g_service : real;
}

void setDialogService(DialogService *service) { g_service = service; }

bool confirmReplace(const QString &caption, const QStringList &paths)
{
    QStringList there;
    for (const QString &path : paths)
        if (QFileInfo::exists(path))
            there << QDir::toNativeSeparators(path);
    // Covers an empty list too: with nothing to replace, no question is asked.
    if (there.isEmpty())
        return true;
    if (there.size() == 1)
        return dialogs().question(caption, QStringLiteral("File \"%1\" sudah ada. Timpa file tersebut?").arg(there.first()));
    // With 13 files already there, the text counts 13, lists ten and ends with "dan 3 file
    // lainnya".
    constexpr int kNamed = 10;
    QStringList named = there.mid(0, kNamed);
    if (there.size() > kNamed)
        named << QStringLiteral("dan %1 file lainnya").arg(there.size() - kNamed);
    // The count is filled in first and the names last, so a "%1" inside a file name is not taken
    // for a placeholder.
    return dialogs().question(caption, QStringLiteral("%1 file sudah ada:\n%2\nTimpa file-file tersebut?")
                                           .arg(there.size())
                                           .arg(named.join(QLatin1Char('\n'))));
}

namespace {
// The program's own questions answer in its own language.
void nameAnswers(QMessageBox &box)
{
    const std::pair<QMessageBox::StandardButton, const char *> words[] = {
        {QMessageBox::Yes, "&Ya"}, {QMessageBox::No, "&Tidak"}, {QMessageBox::Cancel, "&Batal"}};
    // button() returns null for a button the box lacks, so one table serves boxes with different
    // sets; OK keeps Qt's label.
    for (const auto &[button, word] : words)
        if (QAbstractButton *b = box.button(button))
            b->setText(QString::fromLatin1(word));
}
} // namespace

void WidgetDialogService::message(const QString &caption, const QString &text, MessageIcon icon)
{
    // Declared before the box, hence destroyed after it: the box is already gone when the window
    // and focus come back.
    DialogOwner owner;
    QMessageBox box(owner.window());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool WidgetDialogService::confirm(const QString &caption, const QString &text)
{
    DialogOwner owner;
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel, owner.window());
    nameAnswers(box);
    return box.exec() == QMessageBox::Ok;
}

bool WidgetDialogService::question(const QString &caption, const QString &text, QuestionButtons buttons)
{
    const QMessageBox::StandardButton yes = buttons == QuestionButtons::OkNo ? QMessageBox::Ok : QMessageBox::Yes;
    DialogOwner owner;
    QMessageBox box(QMessageBox::Question, caption, text, yes | QMessageBox::No, owner.window());
    nameAnswers(box);
    // Closing the box without choosing counts as a no, since just the affirmative button compares
    // equal.
    return box.exec() == yes;
}

std::optional<QString> WidgetDialogService::inputText(const QString &caption, const QString &prompt,
                                                      const QString &initial, bool password)
{
    bool ok = false;
    DialogOwner owner;
    const QString s = QInputDialog::getText(owner.window(), caption, prompt,
                                            password ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    // ok tells a cancel from an accepted empty text, which comes back as an empty string and not
    // as nullopt.
    if (!ok)
        return std::nullopt;
    return s;
}

QString WidgetDialogService::openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    DialogOwner owner;
    return QFileDialog::getOpenFileName(owner.window(), caption, dir, filter);
}

QString WidgetDialogService::saveFileName(const QString &caption, const QString &dir, const QString &filter,
                                          QString *chosenFilter)
{
    DialogOwner owner;
    // The dialog's own replace question is in English: the program asks its own, and a "Tidak"
    // opens the dialog again on the name typed.
    QString start = saveDialogStart(dir);
    for (;;) {
        // chosenFilter is read as the preselected filter as well as written, so a reopened dialog
        // keeps the filter picked before.
        const QString path = QFileDialog::getSaveFileName(owner.window(), caption, start, filter, chosenFilter,
                                                          QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty())
            return path;
        // Stored before the replace question, so the folder is remembered even when the answer is
        // no.
        g_lastSaveFolder = QFileInfo(path).absolutePath();
        if (confirmReplace(caption, {path}))
            return path;
        start = path;
    }
}

QString WidgetDialogService::folderName(const QString &caption, const QString &dir)
{
    DialogOwner owner;
    const QString folder = QFileDialog::getExistingDirectory(owner.window(), caption, saveDialogStart(dir));
    // A cancel leaves the remembered folder as it was; a chosen one also becomes the start of the
    // next save dialog.
    if (!folder.isEmpty())
        g_lastSaveFolder = folder;
    return folder;
}

bool WidgetDialogService::printDialog(QPrinter *printer)
{
    DialogOwner owner;
    QPrintDialog dlg(printer, owner.window());
    return dlg.exec() == QDialog::Accepted;
}

// The caller owns the box when no parent is given. "A\n\nB\nC" shows "A" and folds "B\nC"; a text
// without a blank line gets no fold button.
QMessageBox *MakeErrorBox(const QString &text, QWidget *parent)
{
    // The first paragraph is what the user reads; what follows (the server's own words) is for
    // support, folded under "Detail".
    const qsizetype gap = text.indexOf(QLatin1String("\n\n"));
    auto *box = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(),
                                gap < 0 ? text : text.left(gap), QMessageBox::Ok, parent);
    if (gap < 0)
        return box;
    // Must come before the button search below, as it is what makes the fold button exist.
    box->setDetailedText(text.mid(gap + 2));
    // Qt words the fold button in English and rewords it on each click; it is the only button
    // besides OK.
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button == box->button(QMessageBox::Ok))
            continue;
        button->setText(kDetailButton);
        // Queued so that it runs after Qt's own handling of the click has reworded the button; a
        // direct call could be overwritten.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button] { button->setText(kDetailButton); }, Qt::QueuedConnection);
    }
    return box;
}

void WidgetDialogService::error(const QString &text)
{
    DialogOwner owner;
    // Released on return before owner is, so the box is deleted before the focus goes back.
    std::unique_ptr<QMessageBox> box(MakeErrorBox(text, owner.window()));
    box->exec();
}

void OpenWhole(QWidget *window)
{
    // A window manager may keep the size a layout file gave (often smaller than the content
    // with the workstation's fonts): the window opens at least at the size its layout asks.
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    // Grows but does not shrink: 300x500 with a hint of 400x300 becomes 400x500.
    window->resize(window->size().expandedTo(window->sizeHint()));
}

void FitToGrid(QWidget *window, QTableView *grid)
{
    // Style and fonts must be applied, and the layout recalculated, before the hints and header
    // lengths below are read.
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    // What the grid needs to show everything, and what the window needs around it.
    const int frame = 2 * grid->frameWidth();
    QHeaderView *top = grid->horizontalHeader();
    QHeaderView *side = grid->verticalHeader();
    const QSize content(top->length() + (side->isHidden() ? 0 : side->sizeHint().width()) + frame,
                        side->length() + (top->isHidden() ? 0 : std::max(top->sizeHint().height(), top->minimumHeight())) + frame);
    // Room taken by margins and other controls: a window hint of 400x300 less a grid hint of
    // 256x192 leaves 144x108. The clamp keeps a grid hint larger than the window's from cutting
    // into the content.
    const QSize around = (window->sizeHint() - grid->sizeHint()).expandedTo(QSize(0, 0));
    QSize wanted = content + around;
    if (const QScreen *screen = window->screen()) {
        // Leave room for the window manager's frame; the grid scrolls what does not fit.
        const QRect room = screen->availableGeometry().adjusted(0, 0, -40, -60);
        // A direction that does not fit scrolls, and its scroll bar takes room from the other.
        const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        // Both tests use the size before any bar is added, so room made for one bar does not by
        // itself call for the other.
        const QSize needed = wanted;
        if (needed.height() > room.height())
            wanted.rwidth() += bar;
        if (needed.width() > room.width())
            wanted.rheight() += bar;
        // The minimum is applied last and wins over the screen. With 744x1008 wanted, room for
        // 1880x980 and a 16 pixel bar, the result is 760x980.
        wanted = wanted.boundedTo(room.size()).expandedTo(window->minimumSizeHint());
        window->resize(wanted);
        window->move(screen->availableGeometry().center() - window->rect().center());
        return;
    }
    window->resize(wanted.expandedTo(window->minimumSizeHint()));
}

int WidgetDialogService::showModal(QWidget *form)
{
    DialogOwner owner;
    owner.adopt(form);
    OpenWhole(form);
    // A QDialog runs its own loop and returns its own code; any other widget is run by the loop
    // below and returns 0.
    if (auto *dlg = qobject_cast<QDialog *>(form))
        return dlg->exec();
    // Set before show(), because modality changed on a visible window has no effect until it is
    // hidden and shown again.
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    QEventLoop loop;
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A plain widget used as a modal form ends the loop when it hides.
    struct HideWatcher : QObject {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // Closing a form hides it, so this covers a close as well as a plain hide(). Returning
            // false lets the form handle the event itself.
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    form->installEventFilter(&watcher);
    loop.exec();
    form->removeEventFilter(&watcher);
    return 0;
}

} // namespace plat
