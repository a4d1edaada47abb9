#pragma once
// The date the lecturer entered the grades of the hand-over list's current exam slot: set by
// hand or cleared.

#include "grades/gradeslotlist.h"
#include "ui_unitTanggalEntriNilai.h"

class TfrmTanggalEntriNilai : public TSlotDateDialog, public Ui::TfrmTanggalEntriNilai {
    Q_OBJECT
public:
    explicit TfrmTanggalEntriNilai(TGradeSlotList *list);
    void FormCreate();
    void btnSimpanClick() override;
};
