#pragma once
// The ticked-student list: the students of a programme and cohort (and what else the window
// filters on) listed on "&Browse" with a tick box per row, "Check all", and a run that writes
// one statement per ticked student, selecting each row as it goes so the operator sees the
// progress, then reloads the list to show what was stored. Each window states only its
// filters, its own columns, its statement and its checks.

#include "core/forminstance.h"
#include "core/helpers.h"  // SqlParams

#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
namespace plat {
class ColumnComboBox;
class Query;
class StringGrid;
}

class TStudentBulkEdit : public QWidget {
    Q_OBJECT
public:
    enum { ColNo, ColId, ColPilih, ColNIM, ColNama, ColOwn };
    // The own columns of the curriculum year and specialisation windows.
    enum { ColKurikulum = ColOwn, ColPeminatan, ColStatus };

    QLabel *Image1;
    QLabel *fotoMhs = nullptr;  // windows with photos only
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbAngkatan;
    QGroupBox *GroupBox1 = nullptr;  // the new value and the run button
    QPushButton *btnProses = nullptr;
    QCheckBox *cekAll;
    QPushButton *btnBrowse;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    virtual void FormCreate() = 0;
    void FormClose() { close(); }
    void ResetGrid();
    void LoadStudents();
    void btnBrowseClick();
    void btnKeluarClick() { close(); }
    void cekAllClick();
    void cmbThakadClick() { ResetGrid(); }
    void btnProsesClick();
    void GridSelectCell(int col, int row);

    // The list statement of the curriculum year and specialisation windows: the students of a
    // programme and cohort and of `filter`, by NIM.
    static QString CurriculumListSql(const QString &filter);

protected:
    struct Member {
        QString objectName;
        QString caption;
        QStringList titles;           // every column, "No" first
        QStringList ownFields;        // the fields of the columns after "NAMA"
        QList<int> leftAligned;       // data columns shown left-aligned
        bool photos = false;
        int titleHeight = 0;          // > 0: fixed row heights instead of fitting rows to text
        int rowHeight = 0;
        QString runCaption;           // the run button; no run group when empty
        QString changed;              // what the run changes, in the confirmation ("KURIKULUM")
    };

    TStudentBulkEdit(const Member &member, QWidget *parent = nullptr);

    // The columns of the curriculum year and specialisation windows (see ColKurikulum), with photos.
    static Member WithCurriculumColumns(Member member);

    // A filter in the first header row, after "Jurusan" and before "Angkatan" (order of calls).
    void AddFilter(const QString &caption, QWidget *control);
    // A control in the header's second row, before "Check" (a lecturer, a button ...).
    void AddAction(QWidget *control);
    // The new value inside the run group, before the run button.
    void AddValue(const QString &caption, QWidget *control);

    // The list statement (ordered by NIM) and its parameters.
    virtual QString ListSql() const = 0;
    virtual void BindListParams(plat::Query &q) const = 0;
    // What must hold before the run asks; false ends the run (the check has said why).
    virtual bool CheckRun() { return true; }
    // The statement for one ticked student.
    virtual void RunFor(const QString &studentId) = 0;

    // Visits the rows from the first down to the first row without an id: each ticked row is
    // selected, scrolled into view and shown before `run` writes for its student. An error
    // ends the visit at that student; the students before keep what was written.
    void VisitTicked(const std::function<void(const QString &studentId)> &run);
    // The confirmation, then the visit; the list is reloaded after it and after Cancel.
    void ConfirmAndRun(const QString &question, const std::function<void(const QString &studentId)> &run);
    // The programme's key.
    QString ProgrammeKey() const;

private:
    Member m_member;
    QHBoxLayout *m_filters;
    QHBoxLayout *m_actions;
    QHBoxLayout *m_values = nullptr;
};

// The standard question of a bulk run: the old value of `what` becomes the new one.
QString BulkRunQuestion(const QString &what);

// The curriculum years of a programme's courses, oldest first, the oldest chosen.
void FillCurriculumYears(QComboBox *box, const QString &progdiId);
// The specialisations of a programme's curriculum year (id, code, name), the first chosen.
void FillSpecialisations(plat::ColumnComboBox *box, const QString &progdiId, const QString &kurikulum);
