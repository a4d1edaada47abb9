#include "krs/unitKRSJadwalSyarat.h"

#include "krs/unitKRSBebasSyarat.h"

TfrmKRSJadwalSyarat *frmKRSJadwalSyarat = nullptr;

TfrmKRSJadwalSyarat::TfrmKRSJadwalSyarat(TfrmKRSBebasSyarat *owner)
    : TfrmKRSJadwal(Twin{}, owner), m_instance(frmKRSJadwalSyarat, this)
{
    setObjectName(QStringLiteral("frmKRSJadwalSyarat"));
}
