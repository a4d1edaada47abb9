/*
 * Opens the base window under its own caller code and title and adds no buttons or key handling,
 * so the history can only be viewed.
 */
#include "students/unitMahasiswaStatusAkademikBrowse.h"

TfrmMahasiswaStatusAkademikBrowse *frmMahasiswaStatusAkademikBrowse = nullptr;

TfrmMahasiswaStatusAkademikBrowse::TfrmMahasiswaStatusAkademikBrowse(QWidget *parent)
    : TMahasiswaStatusAkademikBase(18, QStringLiteral("frmMahasiswaStatusAkademikBrowse"),
                                   QStringLiteral("Browse Status Akademik Mahasiswa"), parent),
      m_instance(frmMahasiswaStatusAkademikBrowse, this)
{
}
