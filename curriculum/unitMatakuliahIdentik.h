#pragma once
#include "core/refform.h"
#include "curriculum/courserelationscope.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"

#include <QDialog>
#include <QPushButton>

class QComboBox;
class QGroupBox;

// The programmes' courses recorded as identical to the joint course (programme 0) of the course
// browse's current row: a double-click on a candidate records it, ticked rows are removed.
class TfrmMatakuliahIdentik : public QDialog {
    Q_OBJECT
public:
    enum CandidateColumn { ColId, ColKode, ColNama, ColSks };
    enum IdenticalColumn { ColHapus, ColKodeIdentik, ColNamaIdentik, ColJurusan, ColKurikulum, ColIdIdentik };

    explicit TfrmMatakuliahIdentik(CourseRelationScope scope, QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbKurikulum;
    plat::StringGrid *Grid;
    plat::StringGrid *GridIdentik;
    QPushButton *BitBtn1;  // "Hapus Matakuliah Gabungan"

    void FormCreate();
    void cmbJurusanClick();
    void cmbKurikulumClick() { LoadCandidateCourses(); }
    void GridDblClick(int col, int row);
    void BitBtn1Click();

    void InitGrid();
    void InitGridIdentik();
    void LoadCandidateCourses();
    void LoadIdenticalCourses();

private:
    QString CourseId() const { return m_scope.courseId; }
    void RefreshBrowseRow();

    CourseRelationScope m_scope;
    FormInstance<TfrmMatakuliahIdentik> m_instance;
};

extern TfrmMatakuliahIdentik *frmMatakuliahIdentik;
