#pragma once
#include "core/editoropening.h"
#include "core/refform.h"
#include "platform/stringgrid.h"

#include <QDialog>
#include <QFrame>
#include <QPushButton>

// The study materials of the programme with a tick for those that belong to the competence of
// the screen's current row; saving sends every material, ticked (1) or not (0).
class TfrmKBKMatriksKajian1 : public QDialog {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColBahanKajian, ColPilih };

    // opening: the screen's current row (key), its programme (filter key) and its reload.
    explicit TfrmKBKMatriksKajian1(EditorOpening opening);

    plat::StringGrid *Grid;
    QFrame *LMDSimplePanel1;
    QPushButton *LMDButton1;  // "&Simpan Perubahan"
    QPushButton *LMDButton2;  // "&Batal"

    void FormCreate();
    void LMDButton1Click();
    void LMDButton2Click() { reject(); }
    void InitGrid();
    void LoadGrid();

private:
    EditorOpening m_opening;
    QString m_competence;  // the screen's current row
    FormInstance<TfrmKBKMatriksKajian1> m_instance;
};

extern TfrmKBKMatriksKajian1 *frmKBKMatriksKajian1;
