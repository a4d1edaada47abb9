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

protected:
    // The class whose weights are shown: the staff window's chosen schedule.
    virtual QString ScheduleToEdit() const;
    // After a save: the staff window shows the new weights.
    virtual void WeightsSaved();

private:
    QString m_jadwalId;
};
