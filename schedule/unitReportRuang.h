#pragma once
#include "core/reportwindow.h"

// The printed list of every room of every faculty.
class TfrmReportRuang : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRuang(QWidget *parent = nullptr);

    void btnBrowseClick() override { ShowRoomReport(); }
    void ShowRoomReport();

private:
    FormInstance<TfrmReportRuang> m_instance;
};

extern TfrmReportRuang *frmReportRuang;
