#pragma once
// The lock screen: the session stays closed until the logged-in user types the login password
// again, or chooses to quit.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Ui {
class TPasswordDlg;
}

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);
    ~TPasswordDlg() override;

    QLineEdit *Password;
    QPushButton *OKBtn;
    QPushButton *Button1;

    void FormCreate();
    void OKBtnClick();
    void Button1Click();
    bool FormCloseQuery() const;

    // Every way out (buttons, Escape, the close button) passes here.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::TPasswordDlg *ui;
};
