#pragma once
#include "core/forminstance.h"
#include "ui_unitNilaiUASOtomatis.h"

#include <QWidget>

// The classes of a period whose final-exam marks never came (or that were graded automatically
// before), and the server's automatic grading of the ticked ones in grid order.
class TfrmNilaiUASOtomatis : public QWidget, public Ui::TfrmNilaiUASOtomatis {
    Q_OBJECT
public:
    enum Col {
        ColNo, ColJadwalId, ColKodeMk, ColKelas, ColMatakuliah, ColSks, ColPilih, ColProgdi, ColDaftarKelas, ColPeserta,
        ColDosen, ColStatus
    };
    static const QString kAskProcess;

    explicit TfrmNilaiUASOtomatis(QWidget *parent = nullptr);

    void FormCreate();
    void btnBrowseClick();
    void cekAllClick();
    void btnProsesClick();
    void btnKeluarClick() { close(); }

    void ResetGrid();
    void LoadClasses();

private:
    FormInstance<TfrmNilaiUASOtomatis> m_instance;
};
extern TfrmNilaiUASOtomatis *frmNilaiUASOtomatis;
