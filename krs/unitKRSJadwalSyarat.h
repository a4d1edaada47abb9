#pragma once
#include "krs/unitKRSJadwal.h"

// The schedule picker of the bypass window: reads and refreshes that window.
class TfrmKRSJadwalSyarat : public TfrmKRSJadwal {
    Q_OBJECT
public:
    TfrmKRSJadwalSyarat(KrsPickerScope scope, QWidget *owner);

private:
    FormInstance<TfrmKRSJadwalSyarat> m_instance;
};

extern TfrmKRSJadwalSyarat *frmKRSJadwalSyarat;
