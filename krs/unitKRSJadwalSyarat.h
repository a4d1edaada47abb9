#pragma once
#include "krs/unitKRSJadwal.h"

class TfrmKRSBebasSyarat;

// The schedule picker of the bypass window: reads and refreshes that window.
class TfrmKRSJadwalSyarat : public TfrmKRSJadwal {
    Q_OBJECT
public:
    explicit TfrmKRSJadwalSyarat(TfrmKRSBebasSyarat *owner);

private:
    FormInstance<TfrmKRSJadwalSyarat> m_instance;
};

extern TfrmKRSJadwalSyarat *frmKRSJadwalSyarat;
