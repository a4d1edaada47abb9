#pragma once
// The short-help note: a stay-on-top window that screens fill with their help text and show.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class TfrmHelp;
}

class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget *parent = nullptr);
    ~TfrmHelp() override;

    QPlainTextEdit *memoHelp;
    QPushButton *Button1;

    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::TfrmHelp *ui;
    bool m_pictureSet = false;
};

extern TfrmHelp *frmHelp;
