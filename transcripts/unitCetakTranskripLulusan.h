#pragma once
#include "core/forminstance.h"
#include "transcripts/transcriptprint.h"
#include "ui_unitCetakTranskripLulusan.h"

#include <memory>

// "Cetak Transkrip Lulusan", a graduate's final transcript in one of three layouts: his graded
// valid courses of his specialisation, his graduation data, GPA and predicate, the rector and
// the dean. Printing needs no open balance and an account not in moderation; the footer height
// follows the number of printed rows unless "Otomatis" is off.
class TfrmCetakTranskripLulusan : public TTranscriptPrintWindow, public Ui::TfrmCetakTranskripLulusan {
    Q_OBJECT
public:
    explicit TfrmCetakTranskripLulusan(QWidget *parent = nullptr);
    ~TfrmCetakTranskripLulusan() override;

    void FormCreate() override;
    void ClearStudent() override;
    void cekOtomatisClick();
    void LoadGrid() override;
    void SaveSnapshot() override;
    void PrintReport() override;
    // The GPA refreshed into the box and the print data, with the predicate of the new GPA.
    void RefreshGpa();
    // The footer height the next print uses for a snapshot of this many rows.
    int FooterHeight(int rows) const;

    // Information box rows.
    enum Info : int {
        Angkatan = 1, Konsentrasi, Nirm, Dekan, Kurikulum, StatusAkademik, Ipk, JalurMasuk, SaldoAkhir,
        KodeKonsentrasi, Jenjang, Nik
    };
    // Rows of the hidden print data (GridInformasi, column 1).
    enum Data : int {
        DNirm = 1, DTempatLahir, DTanggalLahir, DNoSeriSementara, DKosong, DRektor, DDekan, DFakultas, DJurusan,
        DPeminatan, DKodeMinat, DIpk, DBebanStudi, DPredikat, DNoSeri, DJudulTa, DTanggalLulus
    };
    enum Col : int {
        ColNo, ColId, ColIdMk, ColKodeMk, ColNamaMk, ColSks, ColHuruf, ColKomputer, ColUsername, ColTanggal, ColPeminatan
    };
    QString DataValue(int row) const;

protected:
    void StudentFound(const plat::Query &q) override;
    void LoadLists() override;

private:
    std::unique_ptr<FormInstance<TfrmCetakTranskripLulusan>> m_instance;
};

extern TfrmCetakTranskripLulusan *frmCetakTranskripLulusan;
