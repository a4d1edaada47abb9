#pragma once
#include "core/forminstance.h"
#include "schedule/schedulelist.h"
#include "ui_unitJadwalProgdi.h"

#include <QDialog>

// The joint members of the host schedule selected in the schedule window: the host course's
// identical courses, ticked ones added as members by the server, and the members so far.
class TfrmJadwalProgdi : public QDialog, public Ui::TfrmJadwalProgdi {
    Q_OBJECT
public:
    // scope: the schedule window's period and selected host, and what to run on its row.
    explicit TfrmJadwalProgdi(ScheduleDetailScope scope, QWidget *parent = nullptr);

    void FormCreate();
    void btnTambahClick();
    void btnKeluarClick() { reject(); }
    // Every close: the host's row in the schedule window read again.
    void FormCloseQuery();

    void InitIdenticalGrid();
    void InitJointGrid();
    void LoadIdenticalGrid();
    void LoadJointGrid();

    void done(int result) override;

    enum Col { ColNo, ColId, ColCek, ColKode, ColNama, ColSks, ColKurikulum, ColJurusan };

private:
    void initGrid(plat::StringGrid *grid, const QString &thirdTitle);
    ScheduleDetailScope m_scope;
    QString m_jadwalId, m_matakuliahId, m_kelas, m_thakad, m_semester;
    int m_perkuliahan = 0;
    FormInstance<TfrmJadwalProgdi> m_instance;
};

extern TfrmJadwalProgdi *frmJadwalProgdi;
