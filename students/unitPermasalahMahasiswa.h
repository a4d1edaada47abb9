#pragma once
// The problems students of one programme reported, newest first, with the department's
// answer. A double-click answers a report; the Delete key removes it.

#include "core/forminstance.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

class TfrmPermasalahMahasiswa : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPermasalahMahasiswa(QWidget *parent = nullptr);

    enum { ColNo, ColId, ColTanggal, ColNPM, ColNama, ColKelas, ColMasalah, ColJawaban, ColCount };

    QLabel *Image1;
    QLabel *lblKeterangan;
    plat::ColumnComboBox *cmbJurusan;
    QToolButton *SpeedButton1;  // find in the grid
    QPushButton *btnBrowse;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    void FormCreate();
    void btnBrowseClick();
    void btnKeluarClick() { close(); }
    void SpeedButton1Click();
    void GridDblClickCell(int col, int row);
    void GridKeyDown(int key);
    void GridClickSort();

    void ResetGrid();
    void LoadReports();
    // The report id of the grid's selected row; empty on the empty list.
    QString SelectedId() const;

private:
    FormInstance<TfrmPermasalahMahasiswa> m_instance;
};

extern TfrmPermasalahMahasiswa *frmPermasalahMahasiswa;
