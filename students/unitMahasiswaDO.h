#pragma once
// Drop-out candidates of one programme and class list for one period, by GPA or by study
// length; the ticked ones get the status 5 for the period the list was loaded for.

#include "core/academicperiod.h"
#include "core/forminstance.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

class TfrmMahasiswaDO : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMahasiswaDO(QWidget *parent = nullptr);

    enum { ColNo, ColPilih, ColId, ColNIM, ColNama, ColCuti, ColStatus, ColParam1, ColParam2, ColCount };

    QLabel *Image1;
    QLabel *fotoMhs;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbKategori;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QPushButton *btnBrowse;
    QPushButton *BitBtn1;  // "&Proses DO"
    QCheckBox *cekAll;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    void FormCreate();
    void FormClose() { close(); }
    void LoadCandidates();
    void ResetGridByGpa();
    void ResetGridByStudyLength();

    void cmbDaftarKelasClick();
    void cmbKategoriClick();
    void btnBrowseClick();
    void BitBtn1Click();
    void cekAllClick();
    void btnKeluarClick() { close(); }
    void GridSelectCell(int col, int row);

private:
    void resetGrid(const QStringList &titles);
    // The period the list was loaded for; empty while nothing is loaded.
    ShownPeriod m_loaded;
    FormInstance<TfrmMahasiswaDO> m_instance;
};

extern TfrmMahasiswaDO *frmMahasiswaDO;
