#pragma once
// The hand-over of the grades of the hand-over list's current exam slot: its date (or none)
// and the supplementary duties the lecturer fulfilled.

#include "grades/gradeslotlist.h"
#include "ui_unitSerahTerimaNilai.h"

class TfrmSerahTerimaNilai : public TSlotDateDialog, public Ui::TfrmSerahTerimaNilai {
    Q_OBJECT
public:
    explicit TfrmSerahTerimaNilai(TGradeSlotList *list);
    void FormCreate();
    void btnSimpanClick() override;
};
