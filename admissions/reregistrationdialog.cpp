/*
 * Finds an applicant by form number, checks that his state suits the action and then runs the
 * server call given in the setup. One dialog thus serves opposite actions: wantsStudent decides
 * whether the applicant must or must not have an npm already. FormCreate has to fill the years
 * before a search, which does nothing while the year is empty. The process button is enabled only
 * by a successful search and disabled again when the form number changes.
 */
#include "admissions/reregistrationdialog.h"

#include "core/helpers.h"
#include "core/session.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TReRegistrationDialog::TReRegistrationDialog(const Setup &setup, QWidget *parent)
    : QDialog(parent), m_setup(setup)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeFormNumberSearch(edtCariFormulir, btnCari));

    Header = new TApplicantHeader(setup.kind, QStringLiteral("BAYARAN"), this);
    layout->addWidget(Header);

    auto *buttons = new QHBoxLayout;
    btnProses = new QPushButton(setup.processCaption);
    btnProses->setObjectName(QStringLiteral("btnProses"));
    btnProses->setEnabled(false);
    buttons->addWidget(btnProses);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"));
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    buttons->addWidget(btnKeluar);
    layout->addLayout(buttons);

    plat::connectGuarded(edtCariFormulir, &QLineEdit::textChanged, this, [this] { edtCariFormulirChange(); });
    plat::connectGuarded(edtCariFormulir, &QLineEdit::returnPressed, this, &TReRegistrationDialog::btnCariClick);
    plat::connectGuarded(btnCari, &QPushButton::clicked, this, &TReRegistrationDialog::btnCariClick);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &TReRegistrationDialog::btnProsesClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TReRegistrationDialog::btnKeluarClick);
}

void TReRegistrationDialog::FormCreate() { Header->FillYears(); }

void TReRegistrationDialog::edtCariFormulirChange()
{
    btnProses->setEnabled(false);
    Header->Clear();
}

void TReRegistrationDialog::btnCariClick()
{
    if (Header->lblAngkatan->currentText().trimmed().isEmpty() || edtCariFormulir->text().trimmed().isEmpty())
        return;
    // Repeated here because searching again for the same number does not trigger the text change
    // that clears the header.
    btnProses->setEnabled(false);
    Header->Clear();
    TApplicantHeader::Found found;
    const bool withYear = m_setup.kind == TApplicantHeader::Kind::WithSums;
    if (!Header->Find(edtCariFormulir->text(), false, withYear, found))
        return;
    if (!found.accepted) {
        ShowMessageBox(applicantheader::kNotAccepted, 0);
        return;
    }
    const bool student = !found.npm.isEmpty();
    // With wantsStudent set, an empty npm brings the kNotYetStudent message and the button stays
    // disabled; without it, the same applicant enables the button.
    if (m_setup.wantsStudent) {
        if (student)
            btnProses->setEnabled(true);
        else
            ShowMessageBox(applicantheader::kNotYetStudent, 0);
    } else {
        if (student)
            ShowMessageBox(applicantheader::kAlreadyStudent + found.npm, 0);
        else
            btnProses->setEnabled(true);
    }
}

void TReRegistrationDialog::btnProsesClick()
{
    // Acts on the applicant held by the header, not on the text in the search field.
    const QString id = Header->HeldId();
    if (id.isEmpty())
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), m_setup.confirmation))
        return;
    // The next search shows what the call did, also after a refusal.
    btnProses->setEnabled(false);
    try {
        // The call's text decides its parameters: without :username only camaru_id is passed, so a
        // call using :computer has to name :username too.
        if (m_setup.call.contains(QLatin1String(":username")))
            CallServerFunction(m_setup.call, {{QStringLiteral("camaru_id"), id},
                                              {QStringLiteral("username"), gUserName},
                                              {QStringLiteral("computer"), gComputerName}});
        else
            CallServerFunction(m_setup.call, {{QStringLiteral("camaru_id"), id}});
    } catch (...) {
        Header->Clear();
        throw;
    }
    Header->Clear();
    // Searches the same number again to show the new state. If the call gave the applicant an npm
    // and wantsStudent is false, the kAlreadyStudent message shows it.
    btnCariClick();
}
