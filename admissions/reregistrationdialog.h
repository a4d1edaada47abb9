#pragma once
// The two small re-registration dialogs: find an applicant by form number and intake, show him,
// allow the server call only when the search passed its checks, then search again so the
// operator sees the result. The re-registration and its cancellation differ only in what they
// show, which applicant they accept and which call they make.

#include "admissions/applicantheader.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TReRegistrationDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit *edtCariFormulir;
    QPushButton *btnCari;
    TApplicantHeader *Header;
    QPushButton *btnProses;
    QPushButton *btnKeluar;

    void FormCreate();
    void edtCariFormulirChange();
    void btnCariClick();
    void btnProsesClick();
    void btnKeluarClick() { close(); }

protected:
    struct Setup {
        TApplicantHeader::Kind kind;
        QString processCaption;
        QString confirmation;
        QString call;  // the server call, one parameter :camaru_id (and :username, :computer)
        bool wantsStudent;  // offered to an applicant who already has a NIM
    };
    TReRegistrationDialog(const Setup &setup, QWidget *parent);

private:
    Setup m_setup;
};
