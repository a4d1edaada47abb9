#pragma once
#include "schedule/schedulelist.h"

class QPushButton;
namespace plat {
class ClientDataset;
class Report;
}

// The schedules of a programme, class list, period and curriculum (joint members left out)
// with their special cohort tariffs; a double-click on a tariff edits it, "&Cetak" prints the
// courses that have one.
class TfrmJadwalTarif : public TScheduleList, public ScheduleListWidgets {
    Q_OBJECT
public:
    explicit TfrmJadwalTarif(QWidget *parent = nullptr);

    QPushButton *btnPreview;
    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void FormCreate() override;
    void btnBrowseClick() override;
    void InitGrid() override;
    void LoadGrid() override;
    void GridDblClickCell(int row, int col);
    void btnPreviewClick();

    enum Col { ColNo, ColId, ColKode, ColKelas, ColNama, ColSks, ColSemester, ColTarif };

private:
    FormInstance<TfrmJadwalTarif> m_instance;
};

extern TfrmJadwalTarif *frmJadwalTarif;
