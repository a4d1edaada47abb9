#pragma once
#include "core/refbrowse.h"

class QLineEdit;

// Staff of the programme chosen in the panel, listed on "&Browse" (with the NIP or name
// searched for); every listed photo is cached in the photo folder, the selected one previewed.
class TfrmPegawai : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmPegawai(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    QLineEdit *edtSearch;
    QLabel *fotoMhs;
    QPushButton *btnBrowse;

    void FormCreate() override;
    void LoadGrid() override;
    void btnBrowseClick();
    void GridSelectCell(int col, int row);

protected:
    TRefEdit *NewDialog() override;
    void FillFilter() override;

private:
    FormInstance<TfrmPegawai> m_instance;
};

extern TfrmPegawai *frmPegawai;

// Where a staff member's photo is cached: the photo folder, the NIP made safe for a file name.
QString StaffPhotoFile(const QString &nip);
// What a cached photo shows: the file when larger than 500 bytes, else the default photo;
// a null pixmap when there is no cached file.
QPixmap CachedStaffPhoto(const QString &nip);
