#pragma once
// The grading honorarium of each exam slot: the server's rate for the days from the exam to
// the grade entry times the grades entered, plus the supplements for the duties fulfilled;
// a class's sheet previewed or printed (printing stamps the slot's print date).

#include "core/forminstance.h"
#include "grades/gradeslotlist.h"

class QMenu;
class QAction;
namespace plat {
class Report;
}

namespace VakasiCol {
enum : int {
    TglCetak = 9, Peserta = 10, JumlahNilai = 11, Selisih = 12, Vakasi = 13, Naskah = 14, Hadir = 15, Pengawas = 16,
    Total = 17, TglUjian = 18, Count = 19
};
}

class TfrmTandaTerimaNilaiCetak : public TGradeSlotList {
    Q_OBJECT
public:
    static const QString kAskPrint;

    explicit TfrmTandaTerimaNilaiCetak(QWidget *parent = nullptr);

    // On a data row with a slot key: the pop-up menu at the mouse.
    void GridDblClick(int row);
    void mnuCetakLayarClick() { PrintSheet(true); }
    void mnuCetakPrinterClick();

    void RefreshRow(int row);
    void PrintSheet(bool preview);

    // The total honorarium of a row's four amounts, in whole rupiah (an empty amount is 0).
    static qint64 TotalHonorarium(const QStringList &amounts);

    QMenu *PopupMenu1;
    QAction *mnuCetakLayar;
    QAction *mnuCetakPrinter;
    plat::Report *frReport1;

protected:
    QStringList Titles() const override;
    QString SlotSql(bool oneSlot) const override;
    std::vector<plat::GridField> Fields() const override;
    int RowPadding() const override { return 5; }

private:
    FormInstance<TfrmTandaTerimaNilaiCetak> m_instance;
};
extern TfrmTandaTerimaNilaiCetak *frmTandaTerimaNilaiCetak;
