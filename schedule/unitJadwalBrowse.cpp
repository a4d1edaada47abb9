/*
 * Builds a schedule list for viewing: SetupScheduleList() makes the widgets, then Bind() passes
 * them to the base with three options off.
 */
#include "schedule/unitJadwalBrowse.h"

TfrmJadwalBrowse *frmJadwalBrowse = nullptr;

TfrmJadwalBrowse::TfrmJadwalBrowse(QWidget *parent) : TScheduleList(parent), m_instance(frmJadwalBrowse, this)
{
    setObjectName(QStringLiteral("frmJadwalBrowse"));
    setWindowTitle(QStringLiteral("Browse Jadwal Perkuliahan"));
    SetupScheduleList(this, QString());
    Bind(*this, {.countsOnBrowse = false, .selectsListPeriod = false, .departmentCount = false});
}
