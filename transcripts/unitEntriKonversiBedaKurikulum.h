#pragma once
#include "core/forminstance.h"
#include "transcripts/transcriptheader.h"
#include "ui_unitEntriKonversiBedaKurikulum.h"

// One student's conversion between curricula ("Konversi Beda Kurikulum"): his rows of every
// other curriculum are converted into his own curriculum, each row answered by the server;
// below, his rows of his own curriculum.
class TfrmEntriKonversiBedaKurikulum : public TTranscriptStudentWindow, public Ui::TfrmEntriKonversiBedaKurikulum {
    Q_OBJECT
public:
    explicit TfrmEntriKonversiBedaKurikulum(QWidget *parent = nullptr);
    ~TfrmEntriKonversiBedaKurikulum() override;

    // Information rows.
    enum Info : int { Angkatan = 1, Konsentrasi, Nirm, DosenPa, Kurikulum, StatusAkademik, Ipk, JalurMasuk, SaldoAkhir };
    enum Col : int {
        ColNo, ColIdTk, ColIdMk, ColKodeMk, ColNamaMk, ColSks, ColNilai, ColThakad, ColSemester, ColPerkuliahan, ColPesan
    };

    void btnProsesClick();
    void ResetGrids();
    void LoadGrid();
    void LoadResultGrid();

protected:
    void LoadLists() override;
    void ResetLists() override { ResetGrids(); }

private:
    FormInstance<TfrmEntriKonversiBedaKurikulum> m_instance;
};

extern TfrmEntriKonversiBedaKurikulum *frmEntriKonversiBedaKurikulum;
