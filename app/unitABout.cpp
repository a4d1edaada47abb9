/*
 * Shows a fixed-size dialog whose labels come from the form; the constructor copies their pointers
 * into public members before FormCreate writes through them.
 */
#include "app/unitABout.h"

#include "core/session.h"
#include "platform/guard.h"
#include "security/unitLogin.h"

#include "ui_unitABout.h"

#include <QLabel>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent), ui(new Ui::TAboutBox)
{
    ui->setupUi(this);
    ProductName = ui->ProductName;
    Version = ui->Version;
    lblEdisi = ui->lblEdisi;
    setFixedSize(374, 258);
    ui->ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/bitmap/program.png")));
    plat::connectGuarded(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    FormCreate();
}

TAboutBox::~TAboutBox() { delete ui; }

void TAboutBox::FormCreate()
{
    ProductName->setText(ProductName->text() + QChar(0x2122));
    Version->setText(QStringLiteral("Versi ") + gAppVersion);
    // The edition is copied from the login window's label; while frmLogin is null the form's own
    // text stays.
    if (frmLogin)
        lblEdisi->setText(frmLogin->lblEdisi->text());
}

void TAboutBox::OKButtonClick() { accept(); }
