#pragma once
// The group choice after login: fixes the authority group, greets the user, puts the menu codes
// in front of the captions, disables the items without a right and shows the main window.

#include <QDialog>
#include <QStringList>

class QLabel;
class QFrame;
class QPushButton;
class RadioGroup;

namespace Ui {
class TfrmLoginOtorisasi;
}

class TfrmLoginOtorisasi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLoginOtorisasi(QWidget *parent = nullptr);
    ~TfrmLoginOtorisasi() override;

    RadioGroup *rbOtoritas;
    QStringList rbOtoritas1;  // the group ids, in the order of rbOtoritas
    int rbOtoritas1Index = -1;
    QFrame *panelFoto;
    QLabel *imagePegawai;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    // True when the account has no group: the program is ending and the window is not shown.
    bool ended() const { return m_ended; }

    void FormCreate();
    void FormShow();
    void rbOtoritasClick();
    void btnOKClick();
    void btnCancelClick();

    void reject() override;

signals:
    // The group is chosen and the session open: the login window closes.
    void sessionOpened();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::TfrmLoginOtorisasi *ui;
    bool m_ended = false;
};
