#pragma once
// The student list of a programme and class list: the header with the programme, the class
// list, the intake year (or "Semua Angkatan") and the NIM / name search, the grid listed on
// "&Browse", every listed photo cached in the photo folder and the current row's photo
// previewed. The student browse and the lists that follow it build on this one.

#include "students/studentsearch.h"

class QComboBox;

class TStudentList : public TStudentSearch {
    Q_OBJECT
public:
    QComboBox *cmbAngkatan;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;

    void FormCreate() override;
    void LoadGrid() override;

    // "Semua Angkatan" is the first item of the year list.
    bool AllYears() const;

protected:
    // columns: the grid after "No" and "ID MHS"; selectList: what the statement reads (it must
    // name f_mahasiswa_id, f_npm and f_foto).
    TStudentList(QWidget *parent, const QList<BrowseColumn> &columns, QList<int> leftAligned,
                 const QString &selectList);
    QString ListSql() const override;
    void BindListParams(plat::Query &q) override;

private:
    QString m_select;
};
