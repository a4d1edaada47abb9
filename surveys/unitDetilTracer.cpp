/*
 * Saves the text shown in Memo1 to a file the user chooses, and confirms it with a message. A
 * cancelled file dialog returns an empty path and ends the click without a trace.
 */
#include "surveys/unitDetilTracer.h"

#include "platform/dialogs.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/safefile.h"
#include "surveys/tracershared.h"

#include <QApplication>

TfrmDetilTracer::TfrmDetilTracer(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmDetilTracer::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmDetilTracer::Button2Click);
}

void TfrmDetilTracer::Button1Click()
{
    QString path = plat::dialogs().saveFileName(QStringLiteral("Simpan Ke TXT"),
                                                QStringLiteral("detil_tracerstudy_") + TracerFileStamp()
                                                    + QStringLiteral(".txt"),
                                                QStringLiteral("txt (*.txt)"));
    if (path.isEmpty())
        return;
    // The suffix is added only when it is missing, in either case of letters: "answers" becomes
    // "answers.txt", while "LIST.TXT" stays as it is.
    if (!path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        path += QStringLiteral(".txt");
    // Every line, the last one too, ends with a line break.
    QString text = Memo1->toPlainText();
    // An empty memo gives an empty file, not one with a single blank line.
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    plat::writeWholeFile(path, text.toUtf8());
    plat::dialogs().message(QApplication::applicationName(), QStringLiteral("Data sudah disimpan"),
                            plat::MessageIcon::Information);
}
