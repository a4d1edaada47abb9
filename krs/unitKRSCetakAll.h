#pragma once
#include "core/forminstance.h"
#include "ui_unitKRSCetakAll.h"

#include <QWidget>

namespace plat {
class ClientDataset;
class Report;
}

// The students of a programme and class list who filled in their KRS for a period, with their
// balance, status, credits and the validation and print marks, filtered by validation and
// cohort; a double-click shows a student's KRS card, changing nothing.
// The students of the list: filter 0 only KRS made valid, 1 only not yet, else all; the
// cohort bound as :angkatan when oneCohort.
QString KrsCetakAllStudentsSql(int filter, bool oneCohort);

class TfrmKRSCetakAll : public QWidget, public Ui::TfrmKRSCetakAll {
    Q_OBJECT
public:
    enum {
        ColNo, ColPrint, ColIdMhs, ColNIM, ColNama, ColNIRM, ColDosen, ColPeminatan, ColSaldo, ColStatusAkademik,
        ColSksProgram, ColSksMaks, ColStatusSah, ColStatusCetak
    };

    explicit TfrmKRSCetakAll(QWidget *parent = nullptr);

    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void FormCreate();
    void cmbJurusanClick();
    void cmbDaftarKelasClick();
    void cmbThakadClick() { InitGrid(); }
    void btnBrowseClick();
    void cekAllClick();
    void GridDblClick(int col, int row);
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadStudents();
    // The card of the grid row's student: its snapshot, then the view-only preview.
    void WriteCardSnapshot(int row);
    void ShowCard(int row);

private:
    FormInstance<TfrmKRSCetakAll> m_instance;
};

extern TfrmKRSCetakAll *frmKRSCetakAll;
