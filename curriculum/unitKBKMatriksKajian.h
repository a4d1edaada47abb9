#pragma once
#include "curriculum/kbkscreen.h"

// The study materials of each competence of a programme; Enter or a double-click ticks them
// in a dialog.
class TfrmKBKMatriksKajian : public TKbkScreen {
    Q_OBJECT
public:
    enum { ColBahanKajian = ColExtra };

    explicit TfrmKBKMatriksKajian(QWidget *parent = nullptr);

    void GridKeyDown(int key);
    void GridDblClick(int col, int row);

private:
    FormInstance<TfrmKBKMatriksKajian> m_instance;
};

extern TfrmKBKMatriksKajian *frmKBKMatriksKajian;
