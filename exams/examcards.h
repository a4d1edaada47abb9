#pragma once
// The exam card windows (KPU): one design written once. The operator lists the students of one
// programme and class list with a KRS in the period (one NIM, a range of NIMs or a cohort), then
// prints the cards of the ticked students not yet printed, or previews one student's card by
// double-click. Printing or previewing a card records the student's exam-card status (code 5).
// The paid and the owing window differ only in the rules below.

#include "core/forminstance.h"
#include "platform/dataset.h"
#include "platform/stringgrid.h"
#include "ui_examcards.h"

#include <QWidget>

namespace plat {
class Report;
}

// The students of the period's cards of one cohort (:angkatan) or all, paid up or not.
QString ExamCardStudentsSql(bool paidUp, bool oneCohort);

namespace KpuCol {
enum : int {
    No = 0, MahasiswaId = 1, Nim = 2, Nirm = 3, Nama = 4, DosenPa = 5, Peminatan = 6, Saldo = 7, StatusAktif = 8,
    Print = 9, StatusCetak = 10, Count = 11
};
}

struct ExamCardRules {
    QString caption;
    bool paidUp = true;            // students whose semester balance is >= 0; else < 0
    bool balanceInThousands = false;  // "Saldo Semester" through FormatThousands
    // The signatory: the document's official and post; else the programme head and no post.
    bool documentSignatory = true;
};

class TExamCardWindow : public QWidget, public Ui::TExamCardWindow {
    Q_OBJECT
public:
    ~TExamCardWindow() override;

    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    void FormCreate();
    void cmbJurusanClick();
    void cmbDaftarKelasClick();
    void cmbThakadClick() { InitGrid(); }   // year, semester, lecture kind, cohort
    void cmbRangeClick() { ShowRangeControls(); }
    void edtNIM_1Change() { edtNIM_2->setText(edtNIM_1->text()); }
    void btnBrowseClick();
    void btnCetakClick();              // the ticked, unprinted students, straight to the printer
    void GridDblClick();               // the current student's card, previewed
    void cekAllClick() { Grid->setAllChecked(KpuCol::Print, cekAll->isChecked()); }
    void SpeedButton1Click();          // "Clear Status Cetak KPU": the grid only
    void btnKeluarClick() { close(); }

    void InitGrid();
    void ShowRangeControls();
    void LoadSignatory();
    void LoadStudents();
    void BuildCardSnapshot();
    // The card of the row being printed; RecordCard marks a row's card printed.
    void PrepareCard();
    void RecordCard(int row);
    // The student photo on the card (run before the card is laid out).
    void frReport1BeforePrint();

    const ExamCardRules &Rules() const { return m_rules; }
    int PrintingRow() const { return m_printRow; }

protected:
    TExamCardWindow(const ExamCardRules &rules, QWidget *parent);

private:
    QString periodParamsSemester() const;
    ExamCardRules m_rules;
    int m_printRow = -1;
};
