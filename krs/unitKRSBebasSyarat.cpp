/*
 * Turns the entry window into one whose student number is typed and whose picker is
 * TfrmKRSJadwalSyarat, opened with the same PickerScope().
 */
#include "krs/unitKRSBebasSyarat.h"

#include "krs/unitKRSJadwalSyarat.h"

TfrmKRSBebasSyarat *frmKRSBebasSyarat = nullptr;

TfrmKRSBebasSyarat::TfrmKRSBebasSyarat(QWidget *parent)
    : TfrmKRS(Bypass{}, parent), m_instance(frmKRSBebasSyarat, this)
{
    setObjectName(QStringLiteral("frmKRSBebasSyarat"));
    setWindowTitle(QStringLiteral("Edit KRS Mahasiswa Bebas Syarat"));
    // The NIM is typed: this window has no student lookup.
    btnSearchMHS->hide();
    btnSearchMHS->setEnabled(false);
    cmbSyarat->setCurrentIndex(1);
}

void TfrmKRSBebasSyarat::FormCreate()
{
    // The base fill goes first; index 1 is chosen again after it, whatever it left in cmbSyarat.
    TfrmKRS::FormCreate();
    cmbSyarat->setCurrentIndex(1);
}

TfrmKRSJadwal *TfrmKRSBebasSyarat::CreatePicker() { return new TfrmKRSJadwalSyarat(PickerScope(), this); }
