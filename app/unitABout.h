#pragma once
// The about box: the program's name, version and edition.

#include <QDialog>

class QLabel;

namespace Ui {
class TAboutBox;
}

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

    QLabel *ProductName;
    QLabel *Version;
    QLabel *lblEdisi;

    void FormCreate();
    void OKButtonClick();

private:
    Ui::TAboutBox *ui;
};
