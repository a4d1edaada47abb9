#pragma once
#include "core/forminstance.h"
#include "grades/gradeshared.h"
#include "ui_unitCetakNilaiUjianKBK.h"

#include <QWidget>

namespace plat {
class Report;
class ClientDataset;
}

// The grade lists of a programme's classes of a period: one class previewed by a double-click,
// the ticked ones printed in one go, the students filtered by payment. This window prints the
// KBK lists; the old-format window states its own statements, files and variables.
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
    void cmbJurusanClick() { InitGrid(); }  // also the filter and the exam kind
    void cmbDaftarKelasClick();
    void btnBrowseClick();
    void cekAllClick();
    void GridDblClick(int row);
    void btnCetakClick();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadScheduleList();
    void PrepareReportData();
    // The list of PrintRow, after PrepareReportData: in the preview, or (false) left prepared for
    // the batch that prints it.
    void PrintGradeList(bool preview);

    int PrintRow = 0;
    int ParticipantCount = 0;
    LetterCounts Letters;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

protected:
    struct Kind {
        bool kbk;  // KBK lists: curricula from 2007, the course id required to print
        QString cdsFile;
    };
    TfrmCetakNilaiUjianKBK(Kind kind, QWidget *parent);
    virtual QString ScheduleSql() const;
    virtual int ExamKind() const { return 2; }
    // The students of the print row's class before the payment filter and the order.
    virtual QString StudentSql(bool joint) const;
    virtual QString ReportFile() const { return QStringLiteral("rptDaftarNilaiKBK.frf"); }
    virtual bool CountsLetters() const { return true; }
    virtual void SetWeightVariables();

private:
    void setUp();
    Kind m_kind;
    TfrmCetakNilaiUjianKBK *m_ownSlot = nullptr;
    FormInstance<TfrmCetakNilaiUjianKBK> m_instance;
};
extern TfrmCetakNilaiUjianKBK *frmCetakNilaiUjianKBK;

// The old-format lists: the mid-term list with the UTS mark only, or the final list with the
// old-scheme marks, weights and letter counts, by the chosen exam kind.
class TfrmCetakNilaiUjian : public TfrmCetakNilaiUjianKBK {
    Q_OBJECT
public:
    explicit TfrmCetakNilaiUjian(QWidget *parent = nullptr);
    void FormCreate();

protected:
    QString ScheduleSql() const override;
    int ExamKind() const override { return cmbLaporan->currentIndex() + 1; }
    QString StudentSql(bool joint) const override;
    QString ReportFile() const override;
    bool CountsLetters() const override { return ExamKind() == 2; }
    void SetWeightVariables() override;

private:
    FormInstance<TfrmCetakNilaiUjian> m_oldInstance;
};
extern TfrmCetakNilaiUjian *frmCetakNilaiUjian;
