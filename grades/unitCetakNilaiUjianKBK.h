#pragma once
#include "core/forminstance.h"
#include "grades/gradeshared.h"
#include "ui_unitCetakNilaiUjianKBK.h"

#include <QWidget>

namespace plat {
class Report;
class ClientDataset;
}

// The KBK grade lists of a programme's classes of a period: one class previewed by a
// double-click, the ticked ones printed in one go, the students filtered by payment.
class TfrmCetakNilaiUjianKBK : public QWidget, public Ui::TfrmCetakNilaiUjianKBK {
    Q_OBJECT
public:
    enum Col {
        ColNo, ColJadwalId, ColKodeMk, ColKelas, ColMatakuliah, ColSks, ColPeserta, ColPrint, ColJadwalUjian,
        ColRuang, ColDosen, ColMatakuliahId
    };
    static const QString kAskPrint;

    explicit TfrmCetakNilaiUjianKBK(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJurusanClick() { InitGrid(); }
    void cmbDaftarKelasClick();
    void btnBrowseClick();
    void cekAllClick();
    void GridDblClick(int row);
    void btnCetakClick();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadScheduleList();
    void PrepareReportData();
    void PrintGradeList(bool preview);

    int PrintRow = 0;
    int ParticipantCount = 0;
    LetterCounts Letters;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

private:
    FormInstance<TfrmCetakNilaiUjianKBK> m_instance;
};
extern TfrmCetakNilaiUjianKBK *frmCetakNilaiUjianKBK;
