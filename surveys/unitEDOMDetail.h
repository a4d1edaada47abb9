#pragma once
#include "platform/stringgrid.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
namespace plat {
class ClientDataset;
class Report;
struct PreparedReport;
}

// The class and lecturer a detail shows, with the browse's choices its prints name.
struct EdomClassChoice {
    QString programmeKey;
    QString programmeName;
    QString semester;
    QString year;
    QString scheduleId;
    QString lecturerId;
    QString lecturer;
    QString course;
    QString classGroup;
    QString curriculum;
};

// One class and lecturer of the browse: a row per answering student, a column per criterion of
// the programme's questionnaire. The browse hands over its choices and current row.
class TfrmEDOMDetail : public QWidget {
    Q_OBJECT
public:
    static constexpr int FirstDataRow = 2;

    TfrmEDOMDetail(EdomClassChoice choice, QWidget *parent);
    // Made from a browse's current row (the browse's ChosenClass), the browse its parent.
    template <class Browse>
    explicit TfrmEDOMDetail(Browse *browse) : TfrmEDOMDetail(browse->ChosenClass(), browse)
    {
    }
    ~TfrmEDOMDetail() override;

    QLabel *Image1;
    QLineEdit *edtMatakuliah;
    QLineEdit *edtKelas;
    QLineEdit *edtDosen;
    QPushButton *btnCetak;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;
    QMenu *PopupMenu1;
    QAction *FormatAngka1;
    QAction *Format1;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;   // Format I: the students' rows; Format II: the criteria means
    plat::ClientDataset *RsReport1;  // Format I: the programme's criteria

    int PreviewMode = 1;  // 1: prints open the preview; 0: straight to the printer
    // A print without preview goes to this batch's document instead of the printer, when set.
    std::function<void(std::shared_ptr<const plat::PreparedReport>)> TakePages;
    int AverageCol = 4;

    void FormCreate();
    void BuildLayout();
    void LoadStudents();
    void LoadScores();
    void GridKeyDown(int key);
    void btnCetakClick();
    void FormatAngka1Click();  // Format I
    void Format1Click();       // Format II
    void btnKeluarClick() { close(); }

    int DataRowCount() const;

private:
    void SetCommonVariables(const QString &wadek);
    void ShowOrPrint();
    // Column of each criterion by group (1..3) and question number.
    QHash<QPair<int, int>, int> m_criterionCol;
    EdomClassChoice m_choice;
};

// Criteria counts of groups A, B, C of the last layout (Format I reads them).
extern int CriteriaCountA;
extern int CriteriaCountB;
extern int CriteriaCountC;
