/*
 * Makes the first note built reachable through the global pointer until it is destroyed; the
 * button only hides the window, so the same one can be shown again.
 */
#include "app/UnitHelp.h"

#include "platform/guard.h"

#include "ui_UnitHelp.h"

#include <QPixmap>

TfrmHelp *frmHelp = nullptr;

TfrmHelp::TfrmHelp(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui(new Ui::TfrmHelp)
{
    ui->setupUi(this);
    // These public pointers alias widgets that setupUi has just made, so they can't be taken
    // earlier.
    memoHelp = ui->memoHelp;
    Button1 = ui->Button1;
    setFixedSize(411, 203);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmHelp::Button1Click);
    if (!frmHelp)
        frmHelp = this;
}

TfrmHelp::~TfrmHelp()
{
    // A further instance going away leaves the pointer to the first alone.
    if (frmHelp == this)
        frmHelp = nullptr;
    delete ui;
}

void TfrmHelp::showEvent(QShowEvent *event)
{
    // Made at start-up but seldom shown: its picture is decoded when it first is.
    if (!m_pictureSet) {
        m_pictureSet = true;
        ui->Image1->setPixmap(QPixmap(QStringLiteral(":/bitmap/help.png")));
    }
    QWidget::showEvent(event);
}

void TfrmHelp::Button1Click() { hide(); }
