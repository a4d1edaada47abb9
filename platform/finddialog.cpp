/*
 * Builds the find dialog and brings it to the front, while the caller's function does the
 * searching. Both search buttons run one shared lambda, which passes on the text, direction and
 * case choice and shows a miss in the status label. Closing only hides the dialog, so the text and
 * the case choice are still there the next time it is opened.
 */
#include "platform/finddialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plat {

QDialog *MakeFindDialog(QWidget *parent, FindFunction find)
{
    auto *dlg = new QDialog(parent);
    dlg->setWindowTitle(QStringLiteral("Cari"));
    auto *edit = new QLineEdit(dlg);
    edit->setObjectName(QStringLiteral("edtCari"));
    auto *matchCase = new QCheckBox(QStringLiteral("Huruf besar/kecil dibedakan"), dlg);
    matchCase->setObjectName(QStringLiteral("cekHuruf"));
    auto *status = new QLabel(dlg);
    status->setObjectName(QStringLiteral("lblStatus"));
    auto *next = new QPushButton(QStringLiteral("&Berikutnya"), dlg);
    next->setObjectName(QStringLiteral("btnBerikutnya"));
    next->setDefault(true);
    auto *prev = new QPushButton(QStringLiteral("&Sebelumnya"), dlg);
    prev->setObjectName(QStringLiteral("btnSebelumnya"));
    auto *close = new QPushButton(QStringLiteral("&Tutup"), dlg);
    close->setObjectName(QStringLiteral("btnTutup"));

    auto *form = new QVBoxLayout(dlg);
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Teks :"), dlg));
    line->addWidget(edit, 1);
    form->addLayout(line);
    form->addWidget(matchCase);
    form->addWidget(status);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(prev);
    buttons->addWidget(next);
    buttons->addWidget(close);
    form->addLayout(buttons);

    // Each button's connection holds its own copy of this lambda, and so of the find function;
    // state that both directions share must sit behind a pointer or reference.
    auto search = [find = std::move(find), edit, matchCase, status](bool forward) {
        const bool found = find(edit->text(), forward, matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive);
        // A hit clears the message of an earlier miss.
        status->setText(found ? QString() : QStringLiteral("Teks tidak ditemukan"));
    };
    QObject::connect(next, &QPushButton::clicked, dlg, [search] { search(true); });
    QObject::connect(prev, &QPushButton::clicked, dlg, [search] { search(false); });
    QObject::connect(close, &QPushButton::clicked, dlg, &QDialog::hide);
    return dlg;
}

void OpenFindDialog(QDialog *dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // The object name is the only link to the field made in MakeFindDialog; renaming it in one
    // place would silently lose the focus and selection.
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtCari"))) {
        edit->setFocus();
        edit->selectAll();
    }
}

} // namespace plat
