#pragma once
#include "core/refform.h"
#include "curriculum/courserelationscope.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"

#include <QDialog>
#include <QPushButton>

class QComboBox;
class QGroupBox;

// The prerequisites of the course browse's current course, each with its minimum letter; the
// browse's row of the course is read again after every change.
class TfrmMatakuliahSyarat : public QDialog {
    Q_OBJECT
public:
    enum Column { ColHapus, ColKode, ColNilai, ColId };

    explicit TfrmMatakuliahSyarat(CourseRelationScope scope, QWidget *parent = nullptr);

    QGroupBox *GroupBox1;  // "PILIH MATAKULIAH SYARAT "
    plat::ColumnComboBox *cmbMatakuliahSyarat;
    QComboBox *cmbNilai;
    QPushButton *SpeedButton1;  // "<-- refresh list matakuliah"
    QPushButton *btnSimpan;
    plat::StringGrid *Grid;
    QPushButton *BitBtn1;  // "Hapus Matakuliah Syarat"
    QPushButton *btnKeluar;

    void FormCreate();
    void SpeedButton1Click() { FillCourseChoices(); }
    void btnSimpanClick();
    void BitBtn1Click();
    void btnKeluarClick() { reject(); }

    void InitGrid();
    void LoadPrerequisites();
    void FillCourseChoices();

private:
    QString CourseId() const { return m_scope.courseId; }
    void RefreshBrowseRow();

    CourseRelationScope m_scope;
    FormInstance<TfrmMatakuliahSyarat> m_instance;
};

extern TfrmMatakuliahSyarat *frmMatakuliahSyarat;
