#pragma once
#include "core/forminstance.h"
#include "transcripts/transcriptprint.h"
#include "ui_unitCetakTranskripSementara.h"

#include <memory>

// "Cetak Transkrip Sementara", the provisional transcript: the student's valid transcript
// rows so far (graded or not), signed for the faculty, with a serial number the operator
// types and stores. Printing needs no open balance and an account not in moderation; the
// serial number can be saved whenever the balance allows.
class TfrmCetakTranskripSementara : public TTranscriptPrintWindow, public Ui::TfrmCetakTranskripSementara {
    Q_OBJECT
public:
    explicit TfrmCetakTranskripSementara(QWidget *parent = nullptr);
    ~TfrmCetakTranskripSementara() override;

    void FormCreate() override;
    void ClearStudent() override;
    void LoadGrid() override;
    void SaveSnapshot() override;
    void PrintReport() override;
    void GridDblClickCell(int col, int row);
    void btnSimpanClick();

    // Rows of the hidden GridInformasi (what the print reads).
    enum Info : int {
        Nirm = 1, TempatLahir, TanggalLahir, NoSeri, Kosong, Rektor, Dekan, Fakultas, Jurusan, Peminatan,
        KodePeminatan, Ipk, SksTempuh, Predikat
    };
    enum Col : int {
        ColNo, ColId, ColIdMk, ColKodeMk, ColNamaMk, ColSks, ColHuruf, ColKomputer, ColUsername, ColTanggal,
        ColPeminatan
    };

protected:
    void GatesApplied(const TranscriptGateInput &in, const TranscriptGateResult &result) override;

private:
    std::unique_ptr<FormInstance<TfrmCetakTranskripSementara>> m_instance;
};

extern TfrmCetakTranskripSementara *frmCetakTranskripSementara;
