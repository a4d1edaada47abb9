#pragma once
#include "students/studentlist.h"

// The students of a programme, class list and intake with their IPK, passed credits and
// status; Enter or a double-click on one opens the choice of his grades to view.
class TfrmMahasiswaNilai : public TStudentList {
    Q_OBJECT
public:
    explicit TfrmMahasiswaNilai(QWidget *parent = nullptr);

    // Grid columns the grade windows read.
    enum { ColId = 1, ColNIM = 2, ColNama = 3, ColIPK = 7, ColAngkatan = 10 };

protected:
    TRefEdit *NewDialog() override { return nullptr; }  // rows open the choice dialog instead
    void OpenRow() override;

private:
    FormInstance<TfrmMahasiswaNilai> m_instance;
};

extern TfrmMahasiswaNilai *frmMahasiswaNilai;

// The "I P K" cell: the stored IPK read as a number with at most two decimals ("#.##": 3.5,
// 4, 2.75, .5); empty without grades, "0" for an IPK of 0.
QString IpkCellText(const QString &stored);
