#pragma once
#include "curriculum/kbkscreen.h"

// The graduate competences and study materials of a programme: each a numbered description
// of one kind. Enter or a double-click edits a row, Delete removes it.
class TfrmKBK : public TKbkScreen {
    Q_OBJECT
public:
    explicit TfrmKBK(QWidget *parent = nullptr);

    QPushButton *btnTambah;

    void btnTambahClick();
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);

private:
    void openDialog(FormMode mode);
    FormInstance<TfrmKBK> m_instance;
};

extern TfrmKBK *frmKBK;
