/*
 * Prints the list of rooms with a fixed statement, so the window needs no choices and no
 * parameters.
 */
#include "schedule/unitReportRuang.h"

#include "platform/report.h"

TfrmReportRuang *frmReportRuang = nullptr;

namespace {
// Sorting by faculty first keeps the rooms of one faculty together in the printed list.
const QString kRooms = QStringLiteral("select * from v_ruang order by f_fakultas_id, f_koderuang");
}

TfrmReportRuang::TfrmReportRuang(QWidget *parent) : TReportWindow(parent), m_instance(frmReportRuang, this)
{
    setObjectName(QStringLiteral("frmReportRuang"));
    setWindowTitle(QStringLiteral("Cetak Daftar Ruang"));
}

void TfrmReportRuang::ShowRoomReport()
{
    PrepareReport(QStringLiteral("rptDaftarRuang.frf"), QStringLiteral("rptDaftarRuang.cds"), kRooms);
    frReport1->setVariable(QStringLiteral("tanggal"), PrintedAtText());
    ShowReport();
}
