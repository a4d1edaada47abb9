#pragma once
#include "core/refform.h"
#include "ui_unitKBK1.h"

#include <QDialog>

class TfrmKBK;

// Adds a competence or study material to the programme chosen in the competence screen
// (gCallerCode 0), or changes the description of its current row (gCallerCode 1). The number
// is the server's proposal for the kind; kind and number never change once stored.
class TfrmKBK1 : public QDialog, public Ui::TfrmKBK1 {
    Q_OBJECT
public:
    explicit TfrmKBK1(TfrmKBK *browse);

    void FormCreate();
    void cmbKelompokClick();
    void btnSimpanClick();
    void btnBatalClick() { reject(); }
    void ProposeNumber();

private:
    bool isInsert() const;
    TfrmKBK *m_browse;
    QString m_id;  // edit mode: the browse row's id
    FormInstance<TfrmKBK1> m_instance;
};

extern TfrmKBK1 *frmKBK1;
