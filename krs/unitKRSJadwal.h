#pragma once
#include "core/academicperiod.h"
#include "core/forminstance.h"
#include "ui_unitKRSJadwal.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace plat {
class ClientDataset;
}

// The class lists a KRS entry window has read, one per programme, class list, period and
// curriculum, each with the version of its period's classes it was read at. A picker asks the
// server that version (one row) and reads the list again only when it moved, so a class the
// office opens or changes meanwhile shows at the next opening.
class KrsClassLists {
public:
    struct Key {
        QString progdiId, daftarKelasId;
        AcademicPeriod period;
        QString kurikulum;
        bool operator<(const Key &o) const
        {
            return std::tie(progdiId, daftarKelasId, period.thakad, period.semester, kurikulum, period.perkuliahan)
                   < std::tie(o.progdiId, o.daftarKelasId, o.period.thakad, o.period.semester, o.kurikulum,
                              o.period.perkuliahan);
        }
    };
    KrsClassLists();
    ~KrsClassLists();
    // The list of the key as the server has it now: the kept copy when its period's classes have
    // not changed since it was read, else read again (and kept).
    const plat::ClientDataset &current(const Key &key);

private:
    struct Kept {
        qint64 version = -1;
        std::unique_ptr<plat::ClientDataset> rows;
    };
    std::map<Key, Kept> m_kept;
};

// What a KRS entry window hands its schedule picker: its loaded student, its programme, class
// list and period, the student's curriculum, whether prerequisites are bypassed, and what to
// run once a class is registered (the window reloads its rows).
struct KrsPickerScope {
    QString studentId, progdiId, daftarKelasId;
    AcademicPeriod period;
    QString kurikulum;
    bool bypass = false;
    std::function<void()> registered;
    // The window's kept class lists; none: the list is read at every opening.
    std::shared_ptr<KrsClassLists> classLists;
};

// The picker's class list: one statement, each class's meetings and lecturers joined, not asked
// per class. Bound: progdi_id, daftarkelas_Id, thakad, semester, perkuliahan, kurikulum.
const QString &KrsPickerSchedulesSql();
// The version of a period's classes that the kept lists are checked against. Bound: thakad,
// semester, perkuliahan.
const QString &KrsClassListVersionSql();
// A registration, plain or bypassing the prerequisites. Bound: mahasiswa_id, jadwal_id, thakad,
// semester, perkuliahan, komputer, username.
const QString &KrsRegisterSql(bool bypass);

// The schedule picker of a KRS entry window: the classes offered to its loaded student (the
// window's programme, class list, period and the student's curriculum). A double-click or
// Enter registers him through the server; a refusal is shown and the picker stays open, an
// accepted class refreshes the window's rows and closes the picker. Every value comes from
// the window that opened it (its parent).
class TfrmKRSJadwal : public QDialog, public Ui::TfrmKRSJadwal {
    Q_OBJECT
public:
    TfrmKRSJadwal(KrsPickerScope scope, QWidget *owner);
    ~TfrmKRSJadwal() override;

    void FormCreate();
    void InitGrid();
    void LoadSchedules();
    void GridDblClick();
    void GridKeyDown(int key);

    QWidget *Owner() const { return parentWidget(); }

protected:
    struct Twin {};
    TfrmKRSJadwal(Twin, KrsPickerScope scope, QWidget *owner);

private:
    void setUp();
    KrsPickerScope m_scope;
    std::unique_ptr<FormInstance<TfrmKRSJadwal>> m_instance;
};

extern TfrmKRSJadwal *frmKRSJadwal;
