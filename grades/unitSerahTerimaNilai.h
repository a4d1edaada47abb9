#pragma once
// The hand-over of the grades of the hand-over list's current exam slot: its date (or none)
// and the supplementary duties the lecturer fulfilled.

#include "ui_unitSerahTerimaNilai.h"

#include <QDialog>

class TGradeSlotList;

class TfrmSerahTerimaNilai : public QDialog, public Ui::TfrmSerahTerimaNilai {
    Q_OBJECT
public:
    explicit TfrmSerahTerimaNilai(TGradeSlotList *list);

    void FormCreate();
    void cekKosongkanClick() { dtpTanggal->setEnabled(!cekKosongkan->isChecked()); }
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

private:
    TGradeSlotList *m_list;
    QString m_slotId;
};
