#pragma once
// Answers every dialog of the program without a window: records each message and question,
// and answers from queues (or defaults). Installed for the lifetime of the object.

#include "platform/dialogs.h"

#include <QHash>
#include <QQueue>
#include <QStringList>
#include <functional>

namespace testsupport {

class ScriptedDialogs : public plat::DialogService {
public:
    struct Entry {
        QString kind;   // "message", "confirm", "question", "input", "open", "save", "folder", "print", "error", "modal"
        QString caption;
        QString text;   // an open or save dialog: the folder or file name it starts with
        QString filter; // a save dialog: the file type it starts with
        QString buttons;  // a question's: "Yes/No" or "OK/No"
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers, used in order; when a queue is empty the default answer applies.
    QQueue<bool> confirmAnswers;           // default true (OK)
    QQueue<bool> questionAnswers;          // default true (Yes)
    QQueue<std::optional<QString>> inputAnswers;  // default: cancelled
    QQueue<QString> fileAnswers;           // open, save and folder dialogs; default: cancelled (empty)
    QQueue<QString> filterAnswers;         // the save dialog's chosen file type; default: the one it starts with
    bool printAnswer = true;
    // Modal forms: a handler by object name (or class name) drives the form and returns its
    // result code; without one the form is closed at once with 0.
    QHash<QString, std::function<int(QWidget *)>> modalHandlers;
    // Drives every modal form without a handler of its own, when set.
    std::function<int(QWidget *)> anyModal;

    QList<Entry> entries;
    QStringList messages() const;   // texts of message boxes, in order
    QStringList errors() const;     // texts of the error dialog, in order
    void clear() { entries.clear(); }

    void message(const QString &caption, const QString &text, plat::MessageIcon icon) override;
    bool confirm(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text,
                  plat::QuestionButtons buttons = plat::QuestionButtons::YesNo) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &initial,
                                     bool password) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter,
                         QString *chosenFilter = nullptr) override;
    QString folderName(const QString &caption, const QString &dir) override;
    bool printDialog(QPrinter *printer) override;
    void error(const QString &text) override;
    int showModal(QWidget *form) override;
};

} // namespace testsupport
