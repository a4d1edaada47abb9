/*
 * Builds the base picker through its Twin constructor, giving it its own instance pointer and
 * object name.
 */
#include "krs/unitKRSJadwalSyarat.h"

TfrmKRSJadwalSyarat *frmKRSJadwalSyarat = nullptr;

TfrmKRSJadwalSyarat::TfrmKRSJadwalSyarat(KrsPickerScope scope, QWidget *owner)
    : TfrmKRSJadwal(Twin{}, std::move(scope), owner), m_instance(frmKRSJadwalSyarat, this)
{
    setObjectName(QStringLiteral("frmKRSJadwalSyarat"));
}
