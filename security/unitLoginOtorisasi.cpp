/*
 * Lets a signed-in account pick one of its authority groups and opens the session under it.
 * Construction loads the groups, and an account without any is told so and the program asked to
 * end. Confirming fixes gAuthorityGroupId, labels and disables main menu items from two queries,
 * and signals the login window. gSessionOpen is 0 from FormCreate until that confirmation, which
 * is why dismissing the window ends the program.
 */
#include "security/unitLoginOtorisasi.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "security/menurights.h"
#include "security/radiogroup.h"

#include <QRadioButton>
#include "security/workstation.h"

#include "ui_unitLoginOtorisasi.h"

#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>

namespace {
const char kLoginRightGroups[] = "select *  from  v_otorisasiuser where f_password_id = :id";
const char kMenuCodes[] = "SELECT f_kodemenu FROM tbl_menu ORDER BY f_mainmenu, f_submenu";
// One row per menu code, with fn_menu judging the code for the chosen group; 0 means no right.
const char kMenuRights[] = "SELECT *, fn_menu(cint(:otoritas),f_kodemenu) as mnn FROM tbl_menu ORDER BY f_mainmenu, f_submenu";
} // namespace

TfrmLoginOtorisasi::TfrmLoginOtorisasi(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmLoginOtorisasi)
{
    ui->setupUi(this);
    rbOtoritas = ui->rbOtoritas;
    panelFoto = ui->panelFoto;
    imagePegawai = ui->imagePegawai;
    btnOK = ui->btnOK;
    btnCancel = ui->btnCancel;
    plat::connectGuarded(rbOtoritas, &RadioGroup::clicked, this, &TfrmLoginOtorisasi::rbOtoritasClick);
    plat::connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmLoginOtorisasi::btnOKClick);
    plat::connectGuarded(btnCancel, &QPushButton::clicked, this, &TfrmLoginOtorisasi::btnCancelClick);
    // An exception leaving a constructor would skip the destructor and with it the deletion of ui,
    // so loading runs under a guard.
    plat::runGuarded([this] { FormCreate(); });
}

TfrmLoginOtorisasi::~TfrmLoginOtorisasi() { delete ui; }

void TfrmLoginOtorisasi::FormCreate()
{
    const QString photo = StaffPhotoPath(gUserName);
    const QFileInfo info(photo);
    // A cached file of 500 bytes or less is treated like a missing one, and the panel is not
    // shown.
    if (info.exists() && info.size() > 500) {
        imagePegawai->setPixmap(QPixmap(photo));
        panelFoto->show();
    }
    // The login window has already set this to 1. Back at 0, Escape or the close button ends the
    // program as long as no group is confirmed.
    gSessionOpen = 0;

    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kLoginRightGroups));
    q->param(QStringLiteral("id")).setValue(gPasswordId);
    q->open();
    if (q->isEmpty()) {
        q->close();
        ShowMessageBox(QStringLiteral("ANDA TIDAK MEMILIKI HAK AKSES DALAM SISTEM INI \r\n SILAHKAN HUBUNGI LOKAVERI UNTUK OTORISASI"), 0);
        // The flag lets btnOKClick of the login window skip showing this dialog when control
        // returns to it.
        m_ended = true;
        workstation().terminate();
        return;
    }
    // Captions and ids grow in step, so one index fits both lists: the third row is item 2 in
    // each.
    for (q->first(); !q->eof(); q->next()) {
        rbOtoritas->addItem(q->field(QStringLiteral("f_otoritas")).asString());
        rbOtoritas1 << q->field(QStringLiteral("f_otoritas_id")).asString();
    }
    q->close();
    rbOtoritas->setItemIndex(0);
    rbOtoritas1Index = 0;
}

void TfrmLoginOtorisasi::FormShow()
{
    // Without a photo the window shrinks to a width of 344 and keeps its height.
    if (panelFoto->isHidden())
        resize(344, height());
}

void TfrmLoginOtorisasi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    plat::runGuarded([this] { FormShow(); });
    // The work starts at the choice: Up and Down pick the group, Return takes it (OK is the
    // default). Starting on the buttons, a Down reached "Cancel", whose Return ends the program.
    if (QRadioButton *chosen = rbOtoritas->button(qMax(0, rbOtoritas->itemIndex())))
        chosen->setFocus(Qt::OtherFocusReason);
}

void TfrmLoginOtorisasi::rbOtoritasClick()
{
    if (rbOtoritas->itemIndex() >= 0)
        rbOtoritas1Index = rbOtoritas->itemIndex();
}

void TfrmLoginOtorisasi::btnOKClick()
{
    // The one index selects both the caption and the group id. With nothing selected it is -1, and
    // value() then yields an empty text that converts to group id 0.
    const int index = rbOtoritas->itemIndex();
    const QString group = rbOtoritas->itemText(index);
    ShowMessageBox(QStringLiteral("Selamat Datang ") + gSalutation + QLatin1Char(' ') + gUserFullName + QStringLiteral("\r\n")
                       + QStringLiteral("Anda Login Dengan Otoritas ") + group + QStringLiteral("\r\n")
                       + QStringLiteral("Terakhir Login ") + gLastLoginText + QStringLiteral("\r\n")
                       + QStringLiteral("JANGAN LUPA UNTUK UPDATE PASSWORD ANDA SECARA PERIODIK"),
                   1);
    // Group ids are one byte.
    gAuthorityGroupId = quint8(rbOtoritas1.value(index).toInt());
    Shell().setStatusText(6, group);

    plat::Query *q = DM->ZQueryRs;
    QStringList codes;
    q->close();
    q->setSql(QString::fromLatin1(kMenuCodes));
    q->open();
    for (q->first(); !q->eof(); q->next())
        codes << q->field(QStringLiteral("f_kodemenu")).asString();
    q->close();
    PrefixMenuCodes(Shell().mainMenu(), codes);

    QStringList denied;
    q->setSql(QString::fromLatin1(kMenuRights));
    // The group id must already be set above, since the rights are asked for that group.
    q->param(QStringLiteral("otoritas")).setValue(gAuthorityGroupId);
    q->open();
    for (q->first(); !q->eof(); q->next())
        if (q->field(QStringLiteral("mnn")).asInteger() == 0)
            denied << q->field(QStringLiteral("f_kodemenu")).asString();
    q->close();
    DisableMenuCodes(Shell().mainMenu(), denied);

    Shell().reloadAnnouncements();
    // The flag goes up before the dialog closes and the signal is sent, because the login window's
    // closeEvent would end the program on a 0.
    gSessionOpen = 1;
    Shell().openSession();
    accept();
    emit sessionOpened();
}

// Calls done() directly, since reject() would ask for termination a second time while the session
// is not open.
void TfrmLoginOtorisasi::btnCancelClick() { workstation().terminate(); done(Rejected); }

void TfrmLoginOtorisasi::reject()
{
    // Escape and the close button: before the session is open they end the program.
    if (gSessionOpen == 0)
        workstation().terminate();
    QDialog::reject();
}
