#pragma once
// The date the lecturer entered the grades of the hand-over list's current exam slot: set by
// hand or cleared.

#include "ui_unitTanggalEntriNilai.h"

#include <QDialog>

class TGradeSlotList;

class TfrmTanggalEntriNilai : public QDialog, public Ui::TfrmTanggalEntriNilai {
    Q_OBJECT
public:
    explicit TfrmTanggalEntriNilai(TGradeSlotList *list);

    void FormCreate();
    void cekKosongkanClick() { dtpTanggal->setEnabled(!cekKosongkan->isChecked()); }
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

private:
    TGradeSlotList *m_list;
    QString m_slotId;
};
