#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitBobotNilaiProgdi.h"

#include <QWidget>

class QMenu;

// The letter scale of one programme: each letter with its points and range of final marks,
// added and edited in its dialog, deleted by ticks, or filled with the default scale's letters
// the programme lacks.
class TfrmBobotNilaiProgdi : public QWidget, public Ui::TfrmBobotNilaiProgdi {
    Q_OBJECT
public:
    enum Col { ColNo, ColId, ColHapus, ColHuruf, ColMutu, ColBawah, ColAtas };
    static const QString kDeleteWarning;

    explicit TfrmBobotNilaiProgdi(QWidget *parent = nullptr);

    void FormCreate();
    void cmbProgdiClick();
    void btnBrowseClick() { LoadScale(); }
    void btnTambahClick();
    void Manual1Click();
    void IsiNilaiDefault1Click();
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);
    void btnHapusClick();
    void btnCariClick();
    void cekAllClick();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadScale();
    void DeleteTicked();
    // The "ID" cell of the current row; empty on the empty list.
    QString CurrentId() const;

    QMenu *PopupMenu1;

private:
    void openDialog(FormMode mode);
    FormInstance<TfrmBobotNilaiProgdi> m_instance;
};

extern TfrmBobotNilaiProgdi *frmBobotNilaiProgdi;
