#pragma once
#include "core/forminstance.h"
#include "platform/dataset.h"
#include "ui_unitJadwalUjianMonitor.h"

#include <QWidget>

namespace plat {
class Report;
}

// Every exam room of one class list, period and exam kind across all programmes, in date and
// time order with its seat range; shown in the data-aware grid and printed as loaded.
class TfrmJadwalUjianMonitor : public QWidget, public Ui::TfrmJadwalUjianMonitor {
    Q_OBJECT
public:
    explicit TfrmJadwalUjianMonitor(QWidget *parent = nullptr);
    ~TfrmJadwalUjianMonitor() override;

    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void FormCreate();
    void cmbDaftarKelasClick();
    void btnBrowseClick();
    void btnCetakClick();
    void btnKeluarClick() { close(); }
    void SpeedButton1Click();
    void RsReportScrolled(int recNo, int count);

    void LoadMonitor();

private:
    FormInstance<TfrmJadwalUjianMonitor> m_instance;
};

extern TfrmJadwalUjianMonitor *frmJadwalUjianMonitor;
