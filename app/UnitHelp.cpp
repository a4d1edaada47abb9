#include "app/UnitHelp.h"

#include "platform/guard.h"

#include "ui_UnitHelp.h"

TfrmHelp *frmHelp = nullptr;

TfrmHelp::TfrmHelp(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui(new Ui::TfrmHelp)
{
    ui->setupUi(this);
    memoHelp = ui->memoHelp;
    Button1 = ui->Button1;
    setFixedSize(411, 203);
    ui->Image1->setPixmap(QPixmap(QStringLiteral(":/bitmap/help.png")));
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmHelp::Button1Click);
    if (!frmHelp)
        frmHelp = this;
}

TfrmHelp::~TfrmHelp()
{
    if (frmHelp == this)
        frmHelp = nullptr;
    delete ui;
}

void TfrmHelp::Button1Click() { hide(); }
