/*
 * Sets up the exam timetable list in its read-only mode under its own window name and title.
 */
#include "exams/unitJadwalUjianBrowse.h"

TfrmJadwalUjianBrowse *frmJadwalUjianBrowse = nullptr;

TfrmJadwalUjianBrowse::TfrmJadwalUjianBrowse(QWidget *parent)
    : TExamTimetableList(Mode::ReadOnly, parent), m_instance(frmJadwalUjianBrowse, this)
{
    setObjectName(QStringLiteral("frmJadwalUjianBrowse"));
    setWindowTitle(QStringLiteral("Browse Jadwal Ujian"));
}
