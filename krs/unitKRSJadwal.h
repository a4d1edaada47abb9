#pragma once
#include "core/forminstance.h"
#include "ui_unitKRSJadwal.h"

#include <QDialog>

#include <functional>
#include <memory>

// What a KRS entry window hands its schedule picker: its loaded student, its programme, class
// list and period, the student's curriculum, whether prerequisites are bypassed, and what to
// run once a class is registered (the window reloads its rows).
struct KrsPickerScope {
    QString studentId, progdiId, daftarKelasId, thakad, semester, kurikulum;
    int perkuliahan = 0;
    bool bypass = false;
    std::function<void()> registered;
};

// The picker's class list, opened by every student who registers: one statement without a
// function per class. Bound: progdi_id, daftarkelas_Id, thakad, semester, perkuliahan, kurikulum.
const QString &KrsPickerSchedulesSql();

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
