#pragma once
// Picks one of the loaded student's scholarship awards and the amount to use, which may not
// exceed what the award has left.

#include "core/forminstance.h"
#include "ui_unitKeuanganMhs2.h"

#include <QDialog>

class TfrmKeuanganMhs1;

class TfrmKeuanganMhs2 : public QDialog, public Ui::TfrmKeuanganMhs2 {
    Q_OBJECT
public:
    explicit TfrmKeuanganMhs2(TfrmKeuanganMhs1 *line);
    ~TfrmKeuanganMhs2() override;

    void FormCreate();
    void cmbBeasiswaClick();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

private:
    TfrmKeuanganMhs1 *m_line;
    FormInstance<TfrmKeuanganMhs2> m_instance;
};

extern TfrmKeuanganMhs2 *frmKeuanganMhs2;
