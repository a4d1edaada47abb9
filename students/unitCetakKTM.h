#pragma once
// Identity cards of a cohort: the students of one programme, class list and cohort who are
// registered active for the chosen period; one card per ticked student goes straight to the
// printer.

#include "core/forminstance.h"
#include "platform/reportparams.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

class TfrmCetakKTM : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCetakKTM(QWidget *parent = nullptr);

    enum { ColNo, ColPrint, ColNIM, ColNama, ColNIRM, ColAlamat1, ColAlamat2, ColFakultas, ColJurusan, ColJenjang,
           ColId, ColCount };

    QLabel *Image1;
    plat::ColumnComboBox *cmbFakultas;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbAngkatan;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QDateEdit *edtTglBerlaku;
    QLineEdit *edtRektor;
    QCheckBox *cekAll;  // "CetakSemua"
    QPushButton *btnBrowse;
    QPushButton *btnCetak;
    QPushButton *BitBtn2;  // "&Keluar"
    plat::StringGrid *Grid;
    plat::ParamReport VCLReport1;

    void FormCreate();
    void cmbFakultasClick();
    void cmbDaftarKelasClick();
    void btnBrowseClick() { LoadStudents(); }
    void cekAllClick();
    void btnCetakClick();
    void BitBtn2Click() { close(); }

    void InitGrid();
    void LoadStudents();
    // A row's card: in the preview, or (false) left prepared for the batch that prints it.
    void PrintCard(int row, bool preview);

private:
    FormInstance<TfrmCetakKTM> m_instance;
};

extern TfrmCetakKTM *frmCetakKTM;
