#pragma once
// What the cohort conversion, the old-curriculum re-sync and the conversion recap share: the
// student grid with its tick column, the source grid of a student's counting rows, the call
// that converts one student on the server, the run's disabled controls and the conversion
// sheet (snapshot of the student's sheet lines, then the template with its 13 variables).

#include "core/helpers.h"  // SqlParams

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
namespace plat {
class ClientDataset;
class ColumnComboBox;
class Report;
class StringGrid;
struct GridField;
}

// Where a conversion takes a student's rows from (the server function's p_sumber).
enum class ConversionSource : int {
    None = 0,        // only clears the earlier conversion
    Counting = 1,    // his counting rows of his specialisation outside the target year
    Every = 2,       // every row outside the target year
    OldCurriculum = 3
};

// A GPA ('d.dd' or '') as "#,##0.00"; a student without grades shows and prints nothing.
QString GpaAsNumber(const QString &gpa);

class TConversionWindow : public QWidget {
    Q_OBJECT
public:
    ~TConversionWindow() override;

    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    // Student grid columns every such window has.
    enum StudentCol : int { ColNo, ColIdMhs, ColPilih, ColNim, ColNama };
    // Source and target grid columns.
    enum CourseCol : int { CColNo, CColIdTk, CColIdMk, CColKodeMk, CColNamaMk, CColSks, CColNilai, CColKurikulum };

    void cekAllClick();
    bool GridCanEditCell(int col, int row) const;
    void btnKeluarClick() { close(); }

    QString StudentIdAt(int row) const;
    bool IsTicked(int row) const;
    // The target curriculum year chosen; empty when the list is empty.
    QString TargetYear() const;

    // Converts one student on the server in one transaction; answers each converted row's text
    // by its transcript id (a refusal under the empty id).
    static QHash<QString, QString> ConvertStudent(const QString &studentId, const QString &year,
                                                  ConversionSource source);

    // The sheet of the student on `row`: his lines for `year` as the snapshot, then the template.
    void SaveSnapshot(int row, const QString &year);
    void PrintReport(int row, bool preview);
    // The sheets of the ticked students, each after `before` (its snapshot): each previewed, or
    // printed as one batch.
    void PrintSheets(bool preview, const std::function<void(int row)> &before);

protected:
    struct Controls {
        QLabel *image = nullptr;
        plat::ColumnComboBox *jurusan = nullptr;
        QComboBox *kurikulumBaru = nullptr;
        QCheckBox *cekAll = nullptr;
        plat::StringGrid *grid = nullptr;
        plat::StringGrid *gridSumber = nullptr;
        QList<QWidget *> busy;  // disabled while a run walks the students
    };
    // What the sheet reads of the student besides the grid: its statement (with
    // :mahasiswa_id and the statement's own parameter) and which GPA prints as a number.
    struct SheetFigures {
        QString sql;
        QString paramName;
        QString paramValue;
        bool oldGpaAsNumber = false;
    };

    explicit TConversionWindow(QWidget *parent = nullptr);
    void BindConversion(const Controls &c);

    // The student grid emptied with these titles; the tick column editable, name (and any
    // `leftCols`) left-aligned.
    void ResetStudentGrid(const QStringList &titles, const QList<int> &leftCols);
    // Fills the student grid from the statement (each student's photo cached when it carries
    // f_foto): ticks off, sizes, numbers. True when a student came back.
    bool LoadStudentGrid(const QString &sql, SqlParams params, const std::vector<plat::GridField> &fields);

    // Source and target grids: eight columns, code, name and curriculum left-aligned.
    static void ResetCourseGrid(plat::StringGrid *grid);
    static void LoadCourseGrid(plat::StringGrid *grid, const QString &sql, SqlParams params);
    // The student's counting rows of his specialisation after validation.
    void LoadSourceGrid(const QString &studentId, const QString &kodeminat);
    void ResetSourceGrid() { ResetCourseGrid(m_c.gridSumber); }

    // Controls off (and back on) around a run.
    void SetBusy(bool busy);
    // Makes the row current and lets the window repaint.
    void ShowWorkingRow(int row);
    // The first row without a student id ends every run over the students; the student grid's data row count.
    int StudentRows() const;
    // How many students a run will take: the ticked rows up to the first row without a student
    // id that also pass `also` (when given).
    int RunSteps(const std::function<bool(int row)> &also = {}) const;

    virtual SheetFigures SheetFiguresFor(int row) const = 0;
    // The grid's programme name (third column of the programme list).
    QString ProgrammeName() const;

    Controls m_c;
    int m_reportRow = -1;

private:
    void printSheet(int row, bool preview);
};
