#pragma once
#include "core/editoropening.h"
#include "schedule/schedulelist.h"
#include "ui_unitJadwal.h"

// The schedules of one programme, class list, period and curriculum: adding through the course
// picker, the capacity edited in the grid, delete, and the detail dialogs by double-click, the
// latter only inside the programme's change window.
class TfrmJadwal : public TScheduleList, public Ui::TfrmJadwal {
    Q_OBJECT
public:
    explicit TfrmJadwal(QWidget *parent = nullptr);

    void btnTambahClick();
    void GridDblClickCell(int row, int col);
    void GridKeyDown(int key);
    bool GridCanEditCell(int row, int col) const;
    bool GridCellValidate(int col, int row, QString &value);
    void SaveCapacity(int row);
    void InitGrid() override;
    // What a detail dialog opened on the selected row is handed: the selection, the row's
    // lecturer names shown as the dialog changes them, and the row read again at its close.
    ScheduleDetailScope DetailScope();

private:
    void openPicker(FormMode mode);
    // A detail dialog on the selected row, made with DetailScope() and deleted after it closed.
    template <class Dialog>
    void openDetail();
    void showLecturerNames(const QString &names);

    FormInstance<TfrmJadwal> m_instance;
};

extern TfrmJadwal *frmJadwal;
