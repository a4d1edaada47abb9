#pragma once
#include "core/forminstance.h"
#include "ui_unitKRSJadwal.h"

#include <QDialog>

#include <memory>

class TfrmKRS;

// The schedule picker of a KRS entry window: the classes offered to its loaded student (the
// window's programme, class list, period and the student's curriculum). A double-click or
// Enter registers him through the server; a refusal is shown and the picker stays open, an
// accepted class refreshes the window's rows and closes the picker. Every value comes from
// the window that opened it.
class TfrmKRSJadwal : public QDialog, public Ui::TfrmKRSJadwal {
    Q_OBJECT
public:
    explicit TfrmKRSJadwal(TfrmKRS *owner);
    ~TfrmKRSJadwal() override;

    void FormCreate();
    void InitGrid();
    void LoadSchedules();
    void GridDblClick();
    void GridKeyDown(int key);

    TfrmKRS *Owner() const { return m_owner; }

protected:
    struct Twin {};
    TfrmKRSJadwal(Twin, TfrmKRS *owner);

private:
    void setUp();
    TfrmKRS *m_owner;
    std::unique_ptr<FormInstance<TfrmKRSJadwal>> m_instance;
};

extern TfrmKRSJadwal *frmKRSJadwal;
