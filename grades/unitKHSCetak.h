#pragma once
// The semester result card (KHS): the students of a programme and class list with a KRS in
// the period, their cards printed in a batch or previewed one by one. A student who still owes
// for the semester gets no card; a printed or previewed card records the KHS status (code 4).

#include "core/forminstance.h"
#include "ui_unitKHSCetak.h"

#include <QWidget>

namespace plat {
class Report;
class ClientDataset;
}

// The students of the list, the cohort bound as :angkatan when oneCohort.
QString KhsStudentsSql(bool oneCohort);

namespace KhsCol {
enum : int {
    No = 0, Print = 1, MahasiswaId = 2, Nim = 3, Nama = 4, Nirm = 5, DosenPa = 6, Peminatan = 7, Saldo = 8,
    StatusAkademik = 9, SksProgram = 10, SksMaks = 11, StatusCetak = 12, Count = 13
};
}

class TfrmKHSCetak : public QWidget, public Ui::TfrmKHSCetak {
    Q_OBJECT
public:
    static const QString kAskPrint;
    static const QString kOwes;

    explicit TfrmKHSCetak(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJurusanClick();
    void cmbDaftarKelasClick();
    void cmbThakadClick() { InitGrid(); }  // year, semester, lecture kind, cohort
    void btnBrowseClick();
    void btnCetakClick();
    void GridDblClick();
    void cekAllClick() { Grid->setAllChecked(KhsCol::Print, cekAll->isChecked()); }
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadStudents();
    void BuildKHSSnapshot();
    // The card of the row being printed, recorded as printed: it counts as printed once it is
    // prepared, previewed or not.
    void PrepareKHS();
    void LoadSignatory();

    // Whether a "Saldo Semester" cell lets the card print: its amount is 0 or more.
    static bool BalanceAllowsCard(const QString &saldoCell);

    int PrintingRow() const { return m_printRow; }
    // The figures of the card being prepared.
    int CreditsPassed = 0;
    double Ips = 0;
    int CreditLimit = 0;

    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

private:
    int m_printRow = -1;
    FormInstance<TfrmKHSCetak> m_instance;
};
extern TfrmKHSCetak *frmKHSCetak;
