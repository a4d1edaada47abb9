/*
 * Asks for a name and adds it to tbl_otoritas as a new group. OK inserts the row, reports it
 * through m_opening and closes the dialog, in that order.
 */
#include "security/unitGroupOtoritas.h"

#include "core/unitDM.h"
#include "platform/guard.h"
#include "core/forminstance.h"
#include "security/unitSetupUserShared.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
// New rows get f_predefined 0; only the name comes from the user, as a bound parameter.
const QString kGroupRightInsert = QStringLiteral("insert into tbl_otoritas (f_otoritas, f_predefined) values (:otoritas, 0)");
}

// opening is moved into m_opening, so the constructor body must use the member and not the
// parameter.
TfrmGroupOtoritas::TfrmGroupOtoritas(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening))
{
    setObjectName(QStringLiteral("frmGroupOtoritas"));
    setWindowTitle(QStringLiteral("Tambah Group"));
    auto *form = new QFormLayout(this);
    edtGroup = new QLineEdit(this);
    edtGroup->setObjectName(QStringLiteral("edtGroup"));
    edtGroup->setMaxLength(100);
    form->addRow(QStringLiteral("Nama  Group"), edtGroup);
    btnOK = MakeButton(QStringLiteral("btnOK"), QStringLiteral("OK"), this);
    btnCancel = MakeButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    form->addRow(buttons);
    plat::connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmGroupOtoritas::btnOKClick);
    QObject::connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmGroupOtoritas::btnOKClick()
{
    // Trimming serves this test only: a name of blanks is ignored, any other is stored as typed.
    if (edtGroup->text().trimmed().isEmpty())
        return;
    // An exception thrown here skips Saved() and accept(), so the dialog stays open with the name
    // in it.
    ExecuteStatement(kGroupRightInsert, {{QStringLiteral("otoritas"), edtGroup->text()}});
    m_opening.Saved();
    accept();
}
