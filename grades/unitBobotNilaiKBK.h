#pragma once
#include "ui_unitBobotNilaiKBK.h"

#include <QDialog>

// The six KBK weights of the class chosen in the KBK entry window; saved only when they total
// exactly 100.
class TfrmBobotNilaiKBK : public QDialog, public Ui::TfrmBobotNilaiKBK {
    Q_OBJECT
public:
    static const QString kTotalMustBeHundred;

    explicit TfrmBobotNilaiKBK(QWidget *parent = nullptr);

    void FormCreate();
    void btnSimpanClick();
    void btnBatalClick() { reject(); }

private:
    QString m_jadwalId;
};
