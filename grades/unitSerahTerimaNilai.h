#pragma once
// The hand-over of the grades of the hand-over list's current exam slot: its date (or none)
// and the supplementary duties the lecturer fulfilled.

#include "grades/gradeslotlist.h"
#include "ui_unitSerahTerimaNilai.h"

// The office's receipt of handed-over marks (the semester walk sends the same).
namespace serahterimanilai {
extern const QString kSet;
} // namespace serahterimanilai

class TfrmSerahTerimaNilai : public TSlotDateDialog, public Ui::TfrmSerahTerimaNilai {
    Q_OBJECT
public:
    explicit TfrmSerahTerimaNilai(TGradeSlotList *list);
    void FormCreate();
    void btnSimpanClick() override;
};
