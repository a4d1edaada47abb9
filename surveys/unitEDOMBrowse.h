#pragma once
#include "core/forminstance.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/stringgrid.h"

#include <QWidget>

struct EdomClassChoice;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
namespace plat {
class Report;
}

// Every class schedule and lecturer of one programme and period with the students who answered
// the evaluation and the lecturer's score: refresh the scores, open a class's detail, print the
// programme recap or the per-class evaluation of the ticked rows.
class TfrmEDOMBrowse : public QWidget {
    Q_OBJECT
public:
    enum Col {
        ColNo = 0, ColJadwalId = 1, ColCetak = 2, ColKodeMk = 3, ColKelas = 4, ColNamaMk = 5, ColSks = 6,
        ColKurikulum = 7, ColPeserta = 8, ColSudahIsi = 9, ColSkor = 10, ColDosen = 11, ColDosenId = 12,
        ColGabunganId = 13
    };

    explicit TfrmEDOMBrowse(QWidget *parent = nullptr);
    ~TfrmEDOMBrowse() override;

    QLabel *Image1;
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbThakad;
    QComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QCheckBox *cekAll;
    QToolButton *SpeedButton1;
    QPushButton *btnBrowse;
    QPushButton *btnRefresh;
    QPushButton *BitBtn2;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;
    QMenu *PopupMenu1;
    QAction *CetakRekapitulasi1;
    QAction *CetakHasilPenilaianDosen1;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    void FormCreate();
    void ResetGrid();
    void LoadSchedules();
    void ReloadScores();
    void btnBrowseClick();
    void btnRefreshClick();
    void GridDblClick();
    void BitBtn2Click();
    void CetakRekapitulasi1Click();
    void CetakHasilPenilaianDosen1Click();
    void cekAllClick();
    void btnKeluarClick() { close(); }

    bool RowHasKeys(int row) const;
    // The browse query's values from the four choices.
    std::vector<std::pair<QString, QVariant>> SchedulesParams() const;
    int DataRowCount() const;
    // What a detail of the current row shows.
    EdomClassChoice ChosenClass() const;

private:
    FormInstance<TfrmEDOMBrowse> m_instance;
};

extern TfrmEDOMBrowse *frmEDOMBrowse;
