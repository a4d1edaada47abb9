#pragma once
// The class-schedule list of one programme, class list, period and curriculum: the period
// combos and their cascade, the change window, the 22-column grid with its load, one-row
// refresh, colours and find. The schedule window and its twins (rooms, browse, tariffs) are
// built on it; a dialog opened from one is handed its choices and selected row (Selection()).

#include "core/academicperiod.h"
#include "core/forminstance.h"
#include "platform/stringgrid.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QAbstractButton;
class QPushButton;
namespace plat {
class ColumnComboBox;
class Query;
}

struct ScheduleListWidgets;

// Numbers the data rows 1..n in column 0 of a grid without a fixed column (the grid's own
// numbering keeps to fixed columns).
void NumberDataRows(plat::StringGrid *grid);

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
    AcademicPeriod period;
    QString kurikulum;      // cmbKurikulum text
    int row = -1;           // Grid row; the cells below are empty without a data row
    QString jadwalId;       // cell 1
    QString kodeMk;         // cell 2 (with its leading blank)
    QString kelas;          // cell 3
    QString matakuliahId;   // cell 18
    QString gabunganId;     // cell 20
};

// What the schedule window hands a detail dialog it opens (participants, weekly meetings,
// lecturers, joint members): its selection, and what to run on its selected row.
struct ScheduleDetailScope {
    ScheduleSelection selection;
    std::function<void(const QString &names)> lecturersChanged;  // the row shows these lecturers at once
    std::function<void()> closed;                                // every close: the row is read again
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
    void cmbPeriodeClick() { CheckChangeWindow(); }  // year, semester, lecture kind; no-op without a window
    void cmbKurikulumClick() { InitGrid(); }
    void cmbSortClick() { InitGrid(); }
    virtual void btnBrowseClick();
    void btnKeluarClick() { close(); }
    void SpeedButton1Click();

    void CheckChangeWindow();
    bool ChangeWindowOpen() const { return m_changeWindow == 1; }
    virtual void InitGrid();
    void UpdateParticipantCounts();
    virtual void LoadGrid();
    // Reads one row again; a schedule that has gone leaves the row as it was.
    void RefreshRow(int row);

    ScheduleSelection Selection() const;
    bool RowHasId(int row) const;
    // The Delete key on the current row: refused while the programme's own students are
    // registered, then confirmed, then removed by the server unless it says why not.
    void DeleteCurrentSchedule();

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
        // The twins differ from the schedule window only in these.
        bool countsOnBrowse = true;    // Browse asks the server to recount the participants first
        bool selectsListPeriod = true;  // a class-list click selects that list's active period
        bool departmentCount = true;   // the "Peserta Jurusan" column (22 columns, else 21)
    };

    explicit TScheduleList(QWidget *parent = nullptr);
    // After the layout is set up: connects the controls and sets the grid's looks.
    void Bind(const Controls &controls);
    // A twin on the shared layout: its widgets, and of `options` only the differences.
    void Bind(const ScheduleListWidgets &widgets, Controls options);
    plat::StringGrid *grid() const { return m_c.grid; }
    // The order clause the sort choice asks for.
    QString OrderClause() const;
    // Whether a programme and a curriculum are chosen, so a list can be read.
    bool HasListChoice() const;
    // The period, programme, class list and curriculum parameters of a list statement.
    void BindListChoice(plat::Query &q) const;

private:
    void bindListParams(plat::Query &q) const;
    int columnCount() const;
    bool hasProgramme() const;
    std::vector<plat::GridField> gridFields() const;
    void finishLayout();
    void cellStyle(int col, int row, plat::CellStyle &style) const;

    Controls m_c{};
    quint8 m_changeWindow = 0;
};

// The window layout the schedule window's twins share, built in code: the header picture, the
// choices, the hint with the find, "&Browse" and "&Keluar" buttons, and the list grid. A twin
// inherits it beside TScheduleList and binds its controls.
struct ScheduleListWidgets {
    QLabel *Image1 = nullptr;
    plat::ColumnComboBox *cmbJurusan = nullptr;
    plat::ColumnComboBox *cmbDaftarKelas = nullptr;
    QComboBox *cmbThakad = nullptr;
    plat::ColumnComboBox *cmbSemester = nullptr;
    QComboBox *cmbPerkuliahan = nullptr;
    QComboBox *cmbKurikulum = nullptr;
    QComboBox *cmbSort = nullptr;
    QLabel *lblKeterangan = nullptr;
    QAbstractButton *SpeedButton1 = nullptr;
    QPushButton *btnBrowse = nullptr;
    QPushButton *btnKeluar = nullptr;
    plat::StringGrid *Grid = nullptr;

    // Builds the layout on `window`; `extraButtons` go between "&Browse" and "&Keluar".
    void SetupScheduleList(QWidget *window, const QString &hint, const QList<QPushButton *> &extraButtons = {});
};
