/*
 * Runs the small dialog that inserts or updates one tbl_menu row. The constructor builds the
 * fields and stores mode, row and callback; FormCreate then fills the fields in edit mode, and
 * btnTambahClick checks them, runs the statement and closes the dialog. The code the row had at
 * opening travels in the hint of edtKodeMenu, because the user may change the visible code and the
 * update must still find the old row. FormCreate therefore has to run before an edit is saved.
 */
#include "security/unitOtoritas1.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "platform/guard.h"
#include "core/forminstance.h"
#include "security/unitSetupUserShared.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
const QString kRightEditInsert = QStringLiteral(
    "insert into tbl_menu (   f_kodemenu,   f_namamenu,   f_mainmenu,   f_submenu ) VALUES (  :kodemenu , :namamenu , "
    "cint(:mainmenu) , cint(:submenu)   )");
// Two parameters carry a code: :kodemenu is the new value and :kode the one to look for. Changing
// N101 to N105 sets f_kodemenu to N105 where it was N101.
const QString kUpdate = QStringLiteral(
    "update tbl_menu set   f_kodemenu=:kodemenu,  f_namamenu=:namamenu,  f_mainmenu=:mainmenu,  f_submenu=:submenu "
    "where f_kodemenu = :kode");
} // namespace

TfrmOtoritas1::TfrmOtoritas1(FormMode mode, MenuRow row, RowSaved saved, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_row(std::move(row)), m_saved(std::move(saved))
{
    setObjectName(QStringLiteral("frmOtoritas1"));
    setWindowTitle(QStringLiteral("Edit Menu"));
    auto *form = new QFormLayout(this);
    // A new row starts with the letter that the Nxxx format asks for; in edit mode FormCreate
    // replaces it.
    edtKodeMenu = new QLineEdit(QStringLiteral("N"), this);
    edtKodeMenu->setObjectName(QStringLiteral("edtKodeMenu"));
    edtKodeMenu->setMaxLength(10);
    edtNamaMenu = new QLineEdit(this);
    edtNamaMenu->setObjectName(QStringLiteral("edtNamaMenu"));
    edtNamaMenu->setMaxLength(100);
    edtMainMenu = new QSpinBox(this);
    edtMainMenu->setObjectName(QStringLiteral("edtMainMenu"));
    edtMainMenu->setRange(0, 20);
    edtSubMenu = new QSpinBox(this);
    edtSubMenu->setObjectName(QStringLiteral("edtSubMenu"));
    edtSubMenu->setRange(0, 100);
    form->addRow(QStringLiteral("Kode Menu "), edtKodeMenu);
    form->addRow(QStringLiteral("Nama Menu "), edtNamaMenu);
    form->addRow(QStringLiteral("Main Menu"), edtMainMenu);
    form->addRow(QStringLiteral("Sub Menu"), edtSubMenu);
    btnTambah = MakeButton(QStringLiteral("btnTambah"), QStringLiteral("&Simpan"), this);
    btnTutup = MakeButton(QStringLiteral("btnTutup"), QStringLiteral("Tutu&p"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnTambah);
    buttons->addWidget(btnTutup);
    form->addRow(buttons);
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmOtoritas1::btnTambahClick);
    plat::connectGuarded(btnTutup, &QPushButton::clicked, this, &TfrmOtoritas1::btnTutupClick);
}

void TfrmOtoritas1::FormCreate()
{
    // Any mode but Edit keeps the constructor's defaults, and no hint is set because the insert
    // has no use for an old code.
    if (m_mode != FormMode::Edit)
        return;
    edtKodeMenu->setText(m_row.code);
    SetFieldHint(edtKodeMenu, m_row.code);
    edtNamaMenu->setText(m_row.name.trimmed());
    // toInt gives 0 for text that is not a number, and the spin boxes keep values inside their
    // ranges of 0 to 20 and 0 to 100.
    edtMainMenu->setValue(m_row.mainMenu.toInt());
    edtSubMenu->setValue(m_row.subMenu.toInt());
}

void TfrmOtoritas1::btnTambahClick()
{
    // Trimming serves the test alone: a field of blanks is refused, but an accepted text is sent
    // as typed.
    if (edtKodeMenu->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Kode Menu Masih Kosong , Format Nxxx"), 0);
        edtKodeMenu->setFocus();
        return;
    }
    if (edtNamaMenu->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Nama Menu Masih Kosong "), 0);
        edtNamaMenu->setFocus();
        return;
    }
    const bool edit = m_mode == FormMode::Edit;
    const std::pair<QString, QVariant> code{QStringLiteral("kodemenu"), edtKodeMenu->text()};
    const std::pair<QString, QVariant> name{QStringLiteral("namamenu"), edtNamaMenu->text()};
    const std::pair<QString, QVariant> main{QStringLiteral("mainmenu"), edtMainMenu->text()};
    const std::pair<QString, QVariant> sub{QStringLiteral("submenu"), edtSubMenu->text()};
    if (edit)
        ExecuteStatement(kUpdate, {code, name, main, sub, {QStringLiteral("kode"), FieldHint(edtKodeMenu)}});
    else
        ExecuteStatement(kRightEditInsert, {code, name, main, sub});
    // Only an edit hands the row back, since it has a list row to refresh; an insert leaves that
    // to the caller. The test also matters because calling an empty std::function throws.
    if (edit && m_saved)
        m_saved({edtKodeMenu->text(), edtNamaMenu->text(), edtMainMenu->text(), edtSubMenu->text()});
    accept();
}
