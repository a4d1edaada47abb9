#pragma once
#include "core/forminstance.h"
#include "transcripts/transcriptprint.h"
#include "ui_unitCetakHSK.h"

#include <memory>

// "Cetak HSK", the cumulative result sheet: every course of the student's curriculum in his
// programme and specialisation with the grade his transcript holds (graded or not), printed
// with the count and credits per letter. Printing needs half of the period's tuition paid and
// an account not in moderation.
class TfrmCetakHSK : public TTranscriptPrintWindow, public Ui::TfrmCetakHSK {
    Q_OBJECT
public:
    explicit TfrmCetakHSK(QWidget *parent = nullptr);
    ~TfrmCetakHSK() override;

    void FormCreate() override;
    void ClearStudent() override;
    void btnCetakClick() override;
    void LoadGrid() override;
    void SaveSnapshot() override;
    void PrintReport() override;
    void GridDblClickCell(int col, int row);

    enum Info : int {
        Nirm = 1, Fakultas, Jurusan, Peminatan, KodePeminatan, Angkatan, Ipk, BebanStudi, Jenjang, IpSemester,
        MaksSks, FakultasSingkat, SaldoAkhir, Dekan, Kurikulum, Tagihan, Pembayaran
    };
    enum Col : int {
        ColNo, ColId, ColIdMk, ColKodeMk, ColNamaMk, ColSks, ColHuruf, ColSemester, ColThakad, ColPeminatan,
        ColJenisMk, ColKurikulum, ColKomputer, ColUsername, ColTanggal
    };

    // The period the student was loaded with (its gate, IP SEMESTER and printed period).
    QString LoadedThakad() const { return m_loadedThakad; }

protected:
    void AddStudentParams(SqlParamList &params) const override;
    void StudentFound(const plat::Query &q) override;

private:
    bool byYear() const;
    std::unique_ptr<FormInstance<TfrmCetakHSK>> m_instance;
    QString m_loadedThakad;
    QString m_loadedSemesterName;
};

extern TfrmCetakHSK *frmCetakHSK;
