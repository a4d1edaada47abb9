#pragma once
// Picks one of the loaded student's scholarship awards and the amount to use, which may not
// exceed what the award has left. The choice is told by awardChosen; the line dialog that opens
// the picker takes it.

#include "core/forminstance.h"
#include "ui_unitKeuanganMhs2.h"

#include <QDialog>

class TfrmKeuanganMhs2 : public QDialog, public Ui::TfrmKeuanganMhs2 {
    Q_OBJECT
public:
    TfrmKeuanganMhs2(QString studentId, QWidget *parent);
    ~TfrmKeuanganMhs2() override;

    void FormCreate();
    void cmbBeasiswaClick();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

Q_SIGNALS:
    // The award (its id and name) and the amount to use, with thousands separators.
    void awardChosen(int awardId, const QString &name, const QString &amount);

private:
    QString m_studentId;
    FormInstance<TfrmKeuanganMhs2> m_instance;
};

extern TfrmKeuanganMhs2 *frmKeuanganMhs2;
