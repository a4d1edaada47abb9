#pragma once
// The parents' passwords of the students of one programme, class list, intake and status:
// a new generated password per student, and one password sheet per chosen student.

#include "platform/columncombo.h"
#include "platform/stringgrid.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
namespace plat {
class Report;
struct PreparedReport;
}

class TfrmPasswordOrtu : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPasswordOrtu(QWidget *parent = nullptr);
    ~TfrmPasswordOrtu() override;

    QFrame *Panel1;
    QLabel *Image1;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbAngkatan;
    QComboBox *cmbStatus;
    QPushButton *btnTambah;  // "&Browse"
    QPushButton *btnCetak;
    QPushButton *btnKeluar;
    QCheckBox *cekAll;
    plat::StringGrid *Grid;
    plat::Report *frReport1;

    // Grid columns.
    enum { ColNo, ColId, ColNim, ColNama, ColStatus, ColPrint, ColJurusan, ColPwd };

    void FormCreate();
    void btnTambahClick() { LoadStudents(); }
    void cekAllClick();
    void GridKeyDown(int key);
    void GridDblClick();
    void btnCetakClick();
    void btnKeluarClick() { close(); }

    void ResetGrid();
    void LoadStudents();
    // A row's slip, the password laid out and then dropped from the report's variables.
    std::shared_ptr<const plat::PreparedReport> PrepareRow(int row);

private:
    void openDialog();
};

extern TfrmPasswordOrtu *frmPasswordOrtu;
