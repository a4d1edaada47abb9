/*
 * Holds the form's widgets, handlers and grid work in one QWidget whose state is the group chosen
 * in cmbGrup. Choosing a group and pressing Browse share one path, LoadRights, so both give the
 * same grid for the same group. The private helpers take a grid row or a FormMode, which keeps the
 * click handlers thin.
 */
#pragma once
// The authority groups and each group's right to each menu code; the synchronisation of the
// menu table with the main menu, and the print of a group's rights.

#include "core/editoropening.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
namespace plat {
class ClientDataset;
class Report;
}

class TfrmOtoritas : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOtoritas(QWidget *parent = nullptr);
    ~TfrmOtoritas() override;

    QFrame *Panel1;
    QLabel *Image1;
    plat::ColumnComboBox *cmbGrup;
    QCheckBox *cekAll;
    QPushButton *btnBrowse;
    QPushButton *btnSimpan;
    QPushButton *btnReload;
    QPushButton *btnPrint;
    QPushButton *btnTambah;
    QPushButton *Button1;
    QToolButton *SpeedButton1;  // "+"
    QToolButton *SpeedButton2;  // "X"
    plat::StringGrid *Grid;
    plat::ClientDataset *cdsClient;
    plat::Report *frReport1;

    void FormCreate();
    void cmbGrupClick() { LoadRights(); }
    void btnBrowseClick() { LoadRights(); }
    void GridCheckBoxClick(int col, int row, bool checked);
    void btnSimpanClick();
    void cekAllClick();
    void GridKeyDown(int key);
    void GridDblClickCell(int col, int row);
    void btnTambahClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void btnReloadClick();
    void btnPrintClick();
    void Button1Click() { close(); }

    void LoadRights();
    void ResetGrid();
    void ReloadGroups();

    // Read from column 0 of the combo's chosen entry at each call and not cached, so a right
    // written after the group changes goes with the new key.
    QString GroupKey() const { return cmbGrup->columnText(0); }

private:
    void writeRight(int row, bool granted);
    void openMenuDialog(FormMode mode);
    void deleteMenuRow(int row);
};

extern TfrmOtoritas *frmOtoritas;
