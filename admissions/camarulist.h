#pragma once
// The applicants of one intake and class list: the header with the intake year (the current
// intake first), the class list and the three filters (name or form number, test date,
// programme), the grid listed on "&Browse", every listed photo cached in the photo folder by
// form number and the current row's photo previewed. The applicant browse and the acceptance
// screen build on this one.

#include "core/refbrowse.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class TCamaruList : public TRefBrowse {
    Q_OBJECT
public:
    QComboBox *cmbAngkatan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbFilter;
    QLineEdit *edtFilterNama;
    QDateEdit *edtTanggal;
    plat::ColumnComboBox *cmbJurusan;
    QLabel *fotoMhs;
    QPushButton *btnBrowse;

    void FormCreate() override;
    void btnBrowseClick();
    void cmbFilterClick() { ShowFilterInput(); }
    void cmbAngkatanClick() { ResetGrid(); }
    void cmbDaftarKelasClick();
    void ShowFilterInput();
    void ResetGrid() { InitGrid(); }
    void LoadApplicants() { LoadGrid(); }
    void LoadGrid() override;
    void GridSelectCell(int col, int row);

    // After an add: the new applicant listed alone, by its form number, under the dialog's
    // programme and class list (positions in the same lists).
    void ShowApplicant(const QString &formNumber, int programmeIndex, int classListIndex);

protected:
    // columns: the grid after "No" and "ID Camaru"; formNumberCol and nimCol: where those stand.
    TCamaruList(QWidget *parent, const QList<BrowseColumn> &columns, QList<int> leftAligned, int tickColumn,
                int formNumberCol, int nimCol);
    QString ListSql() const override;
    void BindListParams(plat::Query &q) override;
    void RowsLoaded(const plat::Query &q) override;

    int FormNumberCol() const { return m_formNumberCol; }
    int NimCol() const { return m_nimCol; }

private:
    int m_formNumberCol;
    int m_nimCol;
};
