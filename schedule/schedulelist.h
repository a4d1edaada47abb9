#pragma once
// The class-schedule list of one programme, class list, period and curriculum: the period
// combos and their cascade, the change window, the 22-column grid with its load, one-row
// refresh, colours and find. The schedule window and its twins (rooms, browse, tariffs) are
// built on it; dialogs opened from one read its choices and selected row through Selection().

#include "core/forminstance.h"
#include "platform/stringgrid.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QAbstractButton;
class QPushButton;
namespace plat {
class ColumnComboBox;
class Query;
}

// Grid columns other screens read by number.
namespace ScheduleCol {
enum : int {
    No = 0, JadwalId = 1, KodeMk = 2, Kelas = 3, NamaMk = 4, Sks = 5, Semester = 6, Peminatan = 7,
    Kapasitas = 8, Peserta = 9, Pertemuan = 10, Pengajar = 11, Gabungan = 12, StatusAktif = 13,
    Tarif = 14, Username = 15, Komputer = 16, Tanggal = 17, MatakuliahId = 18, ProgdiId = 19,
    GabunganId = 20, PesertaJurusan = 21, Count = 22
};
}

// What a dialog opened from the list works on: the window's choices and its selected row.
struct ScheduleSelection {
    QString progdiId;       // cmbJurusan key
    QString daftarkelasId;  // cmbDaftarKelas key
    QString thakad;         // cmbThakad text
    QString semester;       // cmbSemester key
    int perkuliahan = 0;    // cmbPerkuliahan index + 1
    QString kurikulum;      // cmbKurikulum text
    int row = -1;           // Grid row; the cells below are empty without a data row
    QString jadwalId;       // cell 1
    QString kodeMk;         // cell 2 (with its leading blank)
    QString kelas;          // cell 3
    QString matakuliahId;   // cell 18
    QString gabunganId;     // cell 20
};

class TScheduleList : public QWidget {
    Q_OBJECT
public:
    ~TScheduleList() override;

    virtual void FormCreate();
    void FormClose() { close(); }

    // The combos' cascade.
    void cmbDaftarKelasClick();
    void cmbJurusanClick();
    void cmbPeriodeClick() { CheckChangeWindow(); }  // year, semester, lecture kind
    void cmbKurikulumClick() { InitGrid(); }
    void cmbSortClick() { InitGrid(); }
    virtual void btnBrowseClick();
    void btnKeluarClick() { close(); }
    void SpeedButton1Click();

    void CheckChangeWindow();
    bool ChangeWindowOpen() const { return m_changeWindow == 1; }
    void InitGrid();
    void UpdateParticipantCounts();
    void LoadGrid();
    // Reads one row again; a schedule that has gone leaves the row as it was.
    void RefreshRow(int row);

    ScheduleSelection Selection() const;
    bool RowHasId(int row) const;

protected:
    // The controls of the window's layout, named as the window names them.
    struct Controls {
        QLabel *image;
        plat::ColumnComboBox *jurusan;
        plat::ColumnComboBox *daftarKelas;
        QComboBox *thakad;
        plat::ColumnComboBox *semester;
        QComboBox *perkuliahan;
        QComboBox *kurikulum;
        QComboBox *sort;
        QDateEdit *tanggal1;
        QDateEdit *tanggal2;
        QPushButton *browse;
        QPushButton *tambah;  // may be null: follows the change window
        QPushButton *keluar;
        QAbstractButton *find;
        plat::StringGrid *grid;
    };

    explicit TScheduleList(QWidget *parent = nullptr);
    // After the layout is set up: connects the controls and sets the grid's looks.
    void Bind(const Controls &controls);
    plat::StringGrid *grid() const { return m_c.grid; }

private:
    void bindListParams(plat::Query &q) const;
    bool hasProgramme() const;
    std::vector<plat::GridField> gridFields() const;
    void finishLayout();
    void cellStyle(int col, int row, plat::CellStyle &style) const;

    Controls m_c{};
    quint8 m_changeWindow = 0;
};
