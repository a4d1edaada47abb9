#pragma once
// The room list of one faculty, chosen in the header band: what the room setup and the room
// browse share.
#include "core/refbrowse.h"

class TRuangList : public TRefBrowse {
    Q_OBJECT
public:
    plat::ColumnComboBox *cmbFakultas;
    void cmbFakultasClick() { LoadRooms(); }
    void LoadRooms() { LoadGrid(); }

protected:
    explicit TRuangList(QWidget *parent = nullptr);
    void FillFilter() override;
};

// The faculties, by their order, as both the list and the room dialog offer them.
void FillFacultyChoice(plat::ColumnComboBox *box);
