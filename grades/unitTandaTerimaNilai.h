#pragma once
// The grade hand-over window: the exam slots with the date the lecturer entered the grades
// and the date they were handed over, each corrected in its own dialog, and the hand-over
// receipt of one class.

#include "core/forminstance.h"
#include "grades/gradeslotlist.h"

namespace plat {
class Report;
}

namespace HandOverCol {
enum : int { Peserta = 9, JumlahNilai = 10, TglUjian = 11, Count = 12 };
}

class TfrmTandaTerimaNilai : public TGradeSlotList {
    Q_OBJECT
public:
    explicit TfrmTandaTerimaNilai(QWidget *parent = nullptr);

    // A double-click on a data row with a slot key: the entry-date dialog in column 7, the
    // hand-over dialog in column 8, the receipt anywhere else.
    void GridDblClick(int col, int row);
    void PrintReceipt();

    plat::Report *frReport1;

protected:
    QStringList Titles() const override;
    QString SlotSql(bool oneSlot) const override;
    std::vector<plat::GridField> Fields() const override;
    int RowPadding() const override { return 20; }

private:
    FormInstance<TfrmTandaTerimaNilai> m_instance;
};
extern TfrmTandaTerimaNilai *frmTandaTerimaNilai;
