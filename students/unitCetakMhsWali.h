#pragma once
// The advisee print: the lecturers of a NIP range with their number of advisees in the chosen
// programme and class list, and for each chosen lecturer the list of all his advisees with
// their period figures.

#include "core/forminstance.h"
#include "lookup/lookupregistry.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace plat {
class ClientDataset;
class ColumnComboBox;
class Report;
class StringGrid;
}

class TfrmCetakMhsWali : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCetakMhsWali(QWidget *parent = nullptr);

    enum { ColNo, ColId, ColNIP, ColNama, ColJumlah, ColPrint, ColCount };

    QLabel *Image1;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QComboBox *cmbStatusAkademik;
    QLineEdit *edtPA1;
    QLineEdit *edtPA2;
    QToolButton *SpeedButton1;
    QCheckBox *cekAll;  // "CetakSemua"
    QPushButton *btnBrowse;
    QPushButton *btnCetak;
    QPushButton *BitBtn2;  // "&Keluar"
    plat::StringGrid *Grid;
    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void FormCreate();
    void FormClose() { close(); }
    void btnBrowseClick() { LoadLecturers(); }
    void btnCetakClick();
    void BitBtn2Click() { close(); }
    void cekAllClick();
    void edtPA1Change();
    void SpeedButton1Click();
    void cmbDaftarKelasClick();
    void GridDblClick(int col, int row);

    void ResetGrid();
    void LoadLecturers();
    void SaveAdviseeSnapshot(int row);
    // A row's list: in the preview, or (false) left prepared for the batch that prints it.
    void PrintAdvisees(int row, bool preview);

private:
    FormInstance<TfrmCetakMhsWali> m_instance;
    LookupTargets m_lookups;
};

extern TfrmCetakMhsWali *frmCetakMhsWali;
