#pragma once
#include "schedule/schedulelist.h"
#include "schedule/unitJadwalTarif1.h"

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
    // The current row's schedule for the tariff dialog; on its close the list reloads and keeps
    // its row.
    ScheduleTariffOpening TariffOpening();
    void InitGrid() override;
    void LoadGrid() override;
    void GridDblClickCell(int row, int col);
    void btnPreviewClick();

    enum Col { ColNo, ColId, ColKode, ColKelas, ColNama, ColSks, ColSemester, ColTarif };

private:
    FormInstance<TfrmJadwalTarif> m_instance;
};

extern TfrmJadwalTarif *frmJadwalTarif;
