#pragma once
#include "core/refbrowse.h"

class QComboBox;
class QLineEdit;

// The awards of one student (by NIM within a programme) or of one period (programme and class
// list), read only, with the photo of the selected row's student.
class TfrmMahasiswaBeasiswa : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmMahasiswaBeasiswa(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbKategori;
    QLineEdit *edtNPM;
    QComboBox *cmbPeriode;
    QPushButton *btnBrowse;
    QLabel *fotoMhs;

    void FormCreate() override;
    void cmbKategoriClick();
    void btnBrowseClick() { LoadWithButtonDisabled(btnBrowse); }
    void LoadAwards() { LoadGrid(); }
    void LoadGrid() override;
    void GridSelectCell(int col, int row);
    bool ByNim() const;

protected:
    TRefEdit *NewDialog() override { return nullptr; }
    QString ListSql() const override;
    void BindListParams(plat::Query &q) override;
    void RowsLoaded(const plat::Query &q) override;

private:
    FormInstance<TfrmMahasiswaBeasiswa> m_instance;
};

extern TfrmMahasiswaBeasiswa *frmMahasiswaBeasiswa;
