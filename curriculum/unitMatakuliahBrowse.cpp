/*
 * Opens the read-only course dialog, with the scope CourseScope supplies, for the browse's current
 * course.
 */
#include "curriculum/unitMatakuliahBrowse.h"

#include "curriculum/unitMatakuliah1Browse.h"

TfrmMatakuliahBrowse *frmMatakuliahBrowse = nullptr;

TfrmMatakuliahBrowse::TfrmMatakuliahBrowse(QWidget *parent)
    : TCourseBrowse(true, QStringLiteral("Tekan Enter / Double Klik Untuk Detil Data"), parent),
      m_instance(frmMatakuliahBrowse, this)
{
    setObjectName(QStringLiteral("frmMatakuliahBrowse"));
    setWindowTitle(QStringLiteral("Kurikulum"));
}

void TfrmMatakuliahBrowse::OpenForColumn(int col)
{
    // Columns outside ColId to ColKurikulum, both ends included, open nothing.
    if (col >= ColId && col <= ColKurikulum)
        OpenCourseDialog(new TfrmMatakuliah1Browse(CourseScope()));
}
