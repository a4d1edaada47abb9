/*
 * Every dialog call first appends an Entry and then looks for an answer, so entries keeps the
 * order in which the program asked, even for questions nobody scripted. Answers are taken from the
 * front of the queues, which the test fills before it triggers the dialog. The open, save and
 * folder dialogs draw on one shared queue, so their answers must be queued in the order in which
 * the program opens them. Modal forms are not answered from a queue but handed to a function that
 * works on the real form.
 */
#include "tests/support/scripteddialogs.h"

#include <QWidget>

namespace testsupport {

ScriptedDialogs::ScriptedDialogs() { plat::setDialogService(this); }
// A test that threw skips its cleanup, so the next set-up may install a new responder before
// this one goes: only the installed one may hand the real dialogs back.
ScriptedDialogs::~ScriptedDialogs()
{
    if (&plat::dialogs() == this)
        plat::setDialogService(nullptr);
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Entry &e : entries)
        if (e.kind == QLatin1String("message"))
            out << e.text;
    return out;
}

QStringList ScriptedDialogs::errors() const
{
    QStringList out;
    for (const Entry &e : entries)
        if (e.kind == QLatin1String("error"))
            out << e.text;
    return out;
}

void ScriptedDialogs::message(const QString &caption, const QString &text, plat::MessageIcon)
{
    entries.append({QStringLiteral("message"), caption, text, {}, {}});
}

bool ScriptedDialogs::confirm(const QString &caption, const QString &text)
{
    entries.append({QStringLiteral("confirm"), caption, text, {}, {}});
    // With a single false queued, the first call answers false and the next one falls back to
    // true.
    return confirmAnswers.isEmpty() ? true : confirmAnswers.dequeue();
}

bool ScriptedDialogs::question(const QString &caption, const QString &text, plat::QuestionButtons buttons)
{
    entries.append({QStringLiteral("question"), caption, text, QString(),
                    buttons == plat::QuestionButtons::OkNo ? QStringLiteral("OK/No") : QStringLiteral("Yes/No")});
    return questionAnswers.isEmpty() ? true : questionAnswers.dequeue();
}

std::optional<QString> ScriptedDialogs::inputText(const QString &caption, const QString &prompt, const QString &,
                                                  bool)
{
    entries.append({QStringLiteral("input"), caption, prompt, {}, {}});
    // A queued nullopt cancels one prompt, which lets a test cancel first and answer later.
    return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &dir, const QString &)
{
    entries.append({QStringLiteral("open"), caption, dir, {}, {}});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &dir, const QString &,
                                      QString *chosenFilter)
{
    // The filter is recorded before the answer below overwrites it, so the entry keeps what the
    // program proposed.
    entries.append({QStringLiteral("save"), caption, dir, chosenFilter ? *chosenFilter : QString(), {}});
    // A save dialog uses up one filter answer even when the caller passes no chosenFilter;
    // otherwise the leftover would go to the next save dialog.
    if (chosenFilter && !filterAnswers.isEmpty())
        *chosenFilter = filterAnswers.dequeue();
    else if (!filterAnswers.isEmpty())
        filterAnswers.dequeue();
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::folderName(const QString &caption, const QString &dir)
{
    entries.append({QStringLiteral("folder"), caption, dir, {}, {}});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

bool ScriptedDialogs::printDialog(QPrinter *)
{
    entries.append({QStringLiteral("print"), {}, {}, {}, {}});
    return printAnswer;
}

void ScriptedDialogs::error(const QString &text)
{
    entries.append({QStringLiteral("error"), {}, text, {}, {}});
}

int ScriptedDialogs::showModal(QWidget *form)
{
    entries.append({QStringLiteral("modal"), form->objectName(), QString::fromLatin1(form->metaObject()->className()),
                    {}, {}});
    // The object name is tried before the class name, so a handler for one particular form wins
    // over one for its class.
    auto it = modalHandlers.find(form->objectName());
    if (it == modalHandlers.end())
        it = modalHandlers.find(QString::fromLatin1(form->metaObject()->className()));
    // The handler runs in place inside the hash, so it must leave modalHandlers unchanged until it
    // returns.
    if (it != modalHandlers.end())
        return (*it)(form);
    return anyModal ? anyModal(form) : 0;
}

} // namespace testsupport
