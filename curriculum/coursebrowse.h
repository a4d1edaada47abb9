#pragma once
// What the course browse and its read-only twin share: the programme and curriculum-year
// header, the 18-column course list with its loading and row refresh, the keys and the two
// printouts of the curriculum.

#include "curriculum/curriculumheader.h"
#include "platform/stringgrid.h"

#include <QPushButton>
#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QMenu;
class TfrmMatakuliah1;
struct CourseDialogScope;
namespace plat {
class ClientDataset;
class Report;
}

class TCourseBrowse : public QWidget {
    Q_OBJECT
public:
    ~TCourseBrowse() override;

    enum Column {
        ColNo, ColId, ColKode, ColNama, ColSemester, ColEnglish, ColSks, ColMinat, ColMinSks, ColNilai,
        ColKategori, ColKurikulum, ColIdentik, ColSyarat, ColAktif, ColUser, ColKomputer, ColTanggal, ColCount
    };

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *lblKeterangan;
    std::unique_ptr<TCurriculumHeader> header;
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbKurikulum;
    QPushButton *btnBrowse;
    QPushButton *btnPreview;  // "&Cetak"
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;
    QMenu *PopupMenu1;
    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    virtual void FormCreate();
    void FormClose() { close(); }
    void cmbJurusanClick();
    void cmbKurikulumClick() { LoadCourseList(); }
    void btnBrowseClick();
    void btnPreviewClick();
    void btnKeluarClick() { close(); }
    virtual void GridKeyDown(int key);
    void GridDblClick(int col, int row);
    void GridClickSort() { Grid->numberRows(); }
    void DaftarKurikulum1Click();
    void CetakTarifMatakuliah1Click();

    void InitGrid();
    void LoadCourseList();
    // Re-reads the course of that grid row into it; nothing when the course has gone.
    void RefreshCourseRow(int row);

    // What the course dialogs read of the browse.
    QString ProgrammeId() const { return header->ProgrammeId(); }
    QString ProgrammeName() const { return header->ProgrammeName(); }
    QString Curriculum() const { return header->Year(); }
    QString CurrentCourseId() const;
    int CurrentRow() const { return Grid->currentRow(); }
    // What the course dialog opened on this list is handed (nothing locked).
    CourseDialogScope CourseScope();

protected:
    // The twin shows the trimester where the course browse shows the English name.
    TCourseBrowse(bool trimesterColumn, const QString &hint, QWidget *parent);
    // The course browse reads the programme's input window on a programme choice and on
    // "&Browse"; the read-only twin has none.
    virtual void ReadInputWindow() {}
    // Enter or double-click on a course row, by column: what the row opens edits it.
    virtual void OpenForColumn(int col) = 0;
    // Opens the course dialog; it does not show when the course has gone.
    void OpenCourseDialog(TfrmMatakuliah1 *dialog);
    // Where the browse's own buttons go in the header row (before "&Cetak").
    void InsertPanelWidget(QWidget *widget);

private:
    void print(const QString &cdsFile, const QString &sql, const QString &reportFile, bool tariffs);
    QHBoxLayout *m_row;
    bool m_trimester;
};
