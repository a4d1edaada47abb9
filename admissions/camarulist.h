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
class QSplitter;
class TCamaruScores;

// "Harga Formulir": the form price with thousands separators.
BrowseColumn FormPriceColumn();

class TCamaruList : public TRefBrowse {
    Q_OBJECT
public:
    QComboBox *cmbAngkatan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbFilter;
    QLineEdit *edtFilterNama;
    QDateEdit *edtTanggal;
    plat::ColumnComboBox *cmbJurusan;
    QLabel *fotoMhs = nullptr;  // none where the list shows no photos
    QPushButton *btnBrowse;
    // The applicant's test scores at the right edge, behind a splitter (where a list has them).
    QSplitter *Splitter1 = nullptr;
    TCamaruScores *GridNilai = nullptr;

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
    // selectList: the list statement's fields (before its FROM); withPhotos: the photo preview
    // and every listed photo cached in the photo folder.
    TCamaruList(QWidget *parent, const QList<BrowseColumn> &columns, QList<int> leftAligned, int tickColumn,
                int formNumberCol, int nimCol, const QString &selectList = {}, bool withPhotos = true);
    // The class lists and programmes offered; by default all of them.
    virtual void FillClassLists();
    virtual void FillProgrammes();
    QString ListSql() const override;
    void BindListParams(plat::Query &q) override;
    void RowsLoaded(const plat::Query &q) override;

    // Puts the score grid beside the applicant grid (Splitter1, GridNilai); a title row of 30.
    void AddScoreGrid();

    int FormNumberCol() const { return m_formNumberCol; }
    int NimCol() const { return m_nimCol; }

private:
    int m_formNumberCol;
    int m_nimCol;
    QString m_select;
    bool m_withPhotos;
};
