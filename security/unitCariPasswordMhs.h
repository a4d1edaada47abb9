/*
 * Declares a dialog that the constructor builds in code, without a form file. Its widgets and
 * handlers are public, so other code can fill the field and run the search directly.
 */
#pragma once
// One student's data and current account password, found by NIM.

#include "lookup/lookupregistry.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmCariPasswordMhs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariPasswordMhs(QWidget *parent = nullptr);
    ~TfrmCariPasswordMhs() override;

    QLineEdit *edtCari;
    QToolButton *SpeedButton1;  // ".."
    QPushButton *btnCari;       // "OK"
    QLabel *edtNIM;             // its hint holds the student id
    QLabel *edtNama;
    QLabel *edtAngkatan;
    QLabel *edtKurikulum;
    QLabel *edtIPK;
    QLineEdit *edtPassword;
    QPushButton *btnKeluar;

    void FormCreate() {}
    void edtCariChange();
    void btnCariClick();
    void SpeedButton1Click();
    void btnKeluarClick() { reject(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LookupTargets m_lookups;
};

// Points to the instance constructed last, and is null again once that one is destroyed.
extern TfrmCariPasswordMhs *frmCariPasswordMhs;
