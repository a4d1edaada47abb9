#pragma once
// The exam attendance list windows (DPMK UTS / UAS): one design written once. The operator
// loads the exam rooms of a programme, class list, period and exam kind, then prints the list
// of every ticked room, previews one room's list by double-click, or prints a blank list. The
// windows differ only in which students a list keeps by payment status, and in their caption.

#include "core/forminstance.h"
#include "platform/dataset.h"
#include "platform/stringgrid.h"
#include "ui_examattendance.h"

#include <QWidget>

class QMenu;
namespace plat {
class Report;
}

namespace DpmkCol {
enum : int {
    No = 0, JadwalId = 1, JadwalUjianRuangId = 2, KodeMk = 3, Kelas = 4, NamaMk = 5, Sks = 6, Print = 7, Mhs = 8,
    AbsenAwal = 9, AbsenAkhir = 10, Ruang = 11, KapUjian = 12, Peserta = 13, DudukAwal = 14, Jam = 15, Hari = 16,
    Dosen = 17, GabunganId = 18, Count = 19
};
}

// Which students an attendance list keeps.
enum class ExamPaymentFilter {
    Paid,    // paid up, and owing students with the KRS dispensation
    Unpaid,  // owing students only
    All
};

// The filter over one snapshot row: its payment status ('' paid, '*' owing) and its KRS
// dispensation value ("1" granted).
bool ExamListKeeps(ExamPaymentFilter filter, const QString &statusLunas, const QString &dispensasi);
// The rows of `rows` the filter keeps, in their order, into `kept` (same fields).
void FilterExamListRows(ExamPaymentFilter filter, const plat::ClientDataset &rows, plat::ClientDataset &kept);

class TExamAttendanceWindow : public QWidget, public Ui::TExamAttendanceWindow {
    Q_OBJECT
public:
    ~TExamAttendanceWindow() override;

    plat::Report *frReport1;
    plat::ClientDataset *RsReport;
    QMenu *PopupMenu1;
    QAction *CetakDPMKUjian1;
    QAction *CetakDPMKUjianKosong1;

    void FormCreate();
    void cmbDaftarKelasClick();
    void btnBrowseClick();
    void btnCetakClick();
    void CetakDPMKUjian1Click();       // the ticked rooms, straight to the printer
    void CetakDPMKUjianKosong1Click() { PrintBlankList(); }
    void GridDblClick();              // the current room's list, previewed
    void cekAllClick() { Grid->setAllChecked(DpmkCol::Print, cekAll->isChecked()); }
    void SpeedButton1Click() { Grid->showFindDialog(); }
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadExamRooms();
    // The students of the room in the row being printed, filtered, as the snapshot.
    void BuildStudentSnapshot();
    void PrepareList();   // the list of the row being printed
    void PrintBlankList();

    ExamPaymentFilter PaymentFilter() const { return m_filter; }
    int PrintingRow() const { return m_printRow; }
    int StudentCount() const { return m_studentCount; }

protected:
    TExamAttendanceWindow(ExamPaymentFilter filter, const QString &caption, QWidget *parent);

private:
    void setReportPeriodVariables();
    QString periodTitle() const;

    ExamPaymentFilter m_filter;
    int m_printRow = -1;
    int m_studentCount = 0;
    // The period the rooms were loaded with: the student statement keeps it.
    QString m_thakad, m_semester;
    int m_perkuliahan = 0;
};
