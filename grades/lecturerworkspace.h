#pragma once
// What the three lecturer grade workspaces share: the list of the lecturer's classes of a period
// with one tick, the grade-entry window, the payment popup that opens a score window, the
// hand-over that closes entry for good and the class's grade list; and the score window base
// those workspaces open. Each workspace states only its exam kind, print and score window.

#include "grades/gradeshared.h"
#include "ui_lecturerscores.h"
#include "ui_lecturerworkspace.h"

#include <QDialog>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <vector>

class QMenu;
class ScoreGridRules;
namespace plat {
class Report;
class ClientDataset;
class Query;
struct GridField;
}

class TLecturerScoreWindow;

class TLecturerWorkspace : public QWidget, public Ui::LecturerWorkspace {
    Q_OBJECT
public:
    enum Col {
        ColNo, ColJadwalId, ColEntri, ColMatakuliah, ColKelas, ColSks, ColJurusan, ColTglInput, ColTglSerah,
        ColJadwalUjian, ColDosen, ColMatakuliahId
    };
    enum Filter { PaidOnly = 0, UnpaidOnly = 1, Everyone = 2 };

    static const QString kHandedOver;
    static const QString kNoExam;
    static const QString kOutsideWindow;
    static const QString kHandOverPrompt;

    ~TLecturerWorkspace() override;

    void FormCreate();
    void cmbDaftarKelasClick();
    void cmbMPKClick();  // a period or list-kind choice, and "Refresh"
    void ResetTeachingGrid();
    void LoadTeachingList();
    void CheckEntryWindow();
    void GridMengajarCheckBoxClick(int row);
    void btnInputNilaiClick();
    // A choice of the "&INPUT NILAI" popup: opens the score window for that payment filter.
    void PaymentFilterClick(int filter);
    void btnSerahTerimaClick();
    void btnCetakClick();
    virtual void btnUbahBobotClick() {}
    void btnKeluarClick() { close(); }

    void PrepareReportData();
    void PrintGradeList();

    // The ticked class lists a joint host's members.
    bool IsJoint() const;
    QString TickedCell(int col) const;

    bool EntryAllowed = false;
    QString SelectedScheduleId;
    int SelectedRow = 0;
    int PaymentFilter = Everyone;
    int ParticipantCount = 0;
    LetterCounts Letters;

    QMenu *PopupMenu1;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

protected:
    struct Kind {
        int examKind;           // 1 UTS, 2 UAS
        int firstCurriculum;    // classes of curricula from this year on (0: every one)
        bool withCourseId;      // the hidden "ID MK" column
        bool weightsButton;
        bool refreshButton;
        QString reportFile;
        QString cdsFile;
        QString printSql;       // the class's students, for the print
        QString printSqlJoint;  // the same over a joint host's members
        bool countsLetters;
    };
    TLecturerWorkspace(Kind kind, QWidget *parent);

    virtual void OpenScoreWindow() = 0;
    // Opens a new score window of the ticked class, modal and maximised.
    void ShowScoreWindow(std::unique_ptr<TLecturerScoreWindow> window);
    // The class's weights as report variables (none without a weights row).
    virtual void SetWeightVariables() {}
    void setTickButtons(bool input, bool print, bool handOver);

private:
    Kind m_kind;
};

// A score window of a lecturer workspace: the ticked class's students under the payment filter,
// editable only while the workspace's entry window is open and the shared byte is 1; "SIMPAN
// NILAI" sends the marked rows and reloads; closing with changes pending asks first.
class TLecturerScoreWindow : public QDialog, public Ui::LecturerScores {
    Q_OBJECT
public:
    ~TLecturerScoreWindow() override;

    void FormCreate();
    void btnSimpanClick();
    void btnTutupClick() { close(); }

    virtual void ResetGrid() = 0;
    virtual void LoadScores() = 0;
    virtual void LoadWeights() {}
    virtual void SaveEditedRows() = 0;

    QString ScheduleId() const { return m_jadwalId; }
    bool GradesChanged() const;
    ScoreGridRules *Rules() const { return m_rules; }
    TLecturerWorkspace *Workspace() const { return m_workspace; }

protected:
    TLecturerScoreWindow(TLecturerWorkspace *workspace, QWidget *parent);
    // The score cells may be edited now.
    bool MayEdit() const;
    // The ticked class's students as the score window lists them: the filter by the workspace's
    // PaymentFilter, a joint host's member rows.
    void OpenScores(plat::Query *q);
    // The grid's header (titles, the rules' columns), rows 30 high, hiddenCols hidden.
    void SetUpScoreGrid(const QStringList &titles, std::initializer_list<int> hiddenCols);
    // The class's students into the grid (nothing without a class): the grid reset, the rows
    // loaded and numbered, hiddenCols hidden, the cursor on firstScoreCol of the first row.
    void LoadScoreRows(const std::vector<plat::GridField> &fields, std::initializer_list<int> hiddenCols,
                       int firstScoreCol);
    // The grid's look: rows light green and white, a row marked "edited" lime.
    void PaintRows(int markCol);
    void closeEvent(QCloseEvent *event) override;
    // Escape reaching the window leaves it as the close box does: asking about pending scores.
    void reject() override { close(); }

    TLecturerWorkspace *m_workspace;
    QString m_jadwalId;
    ScoreGridRules *m_rules = nullptr;
};
