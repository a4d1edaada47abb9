#pragma once
#include "core/refform.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"

#include <QDialog>
#include <QPushButton>

class QComboBox;
class QGroupBox;

// The prerequisites of the course browse's current course, each with its minimum letter.
class TfrmMatakuliahSyarat : public QDialog {
    Q_OBJECT
public:
    enum Column { ColHapus, ColKode, ColNilai, ColId };

    explicit TfrmMatakuliahSyarat(QWidget *parent = nullptr);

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
    // The browse's current course, read at every statement, and its row.
    QString CourseId() const;
    void RefreshBrowseRow();

    FormInstance<TfrmMatakuliahSyarat> m_instance;
};

extern TfrmMatakuliahSyarat *frmMatakuliahSyarat;
