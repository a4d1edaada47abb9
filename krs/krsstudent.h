#pragma once
// What the one-student KRS windows share (entry, bypass, view, restore): the programme, class
// list and period choices, the student by NIM with his photo and the fifteen-row summary, and
// the KRS rows of the period in the window's own grid. A window states its grid's columns and
// whether it asks the server's admission question; the load itself lives here once.

#include "core/forminstance.h"
#include "platform/stringgrid.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAbstractButton;
namespace plat {
class ColumnComboBox;
class Query;
}

// Rows of the summary (BoxKeterangan), counted from 1 like the window counts them.
namespace KrsSummary {
enum : int {
    Angkatan = 1, Konsentrasi, Nirm, DosenPa, Kurikulum, StatusAkademik, Ipk, SksProgram, SaldoAkhir, TagihanUkt,
    BayarUkt, TagihanUkv, BayarUkv, StatusReduksi, StatusCetakKrs, Count = StatusCetakKrs
};
}

// The statements of the student load: the student with his summary (bound: thakad, semester,
// perkuliahan, npm, progdi_id and, by class list, daftarkelas_id; the admission answer as
// fn_caninsertkrs when asked), and his KRS rows of the period (mahasiswa_id, thakad, semester,
// perkuliahan).
QString KrsStudentSql(bool asksAdmission, bool byClassList);
const QString &KrsRowsSql();

// One grid column of the KRS rows: its title, what fills it, left-aligned or centred.
struct KrsColumn {
    QString title;
    plat::GridField::Format fill;  // empty: the column stays blank (the number column)
    bool left = false;
};

class TKrsStudentWindow : public QWidget {
    Q_OBJECT
public:
    // The period's KRS grid: its UKV charge column, the same in every window built on this one.
    static constexpr int kUkvCol = 8;

    ~TKrsStudentWindow() override;

    virtual void FormCreate();
    virtual void cmbDaftarKelasClick();
    void cmbJurusanClick() { cmbDaftarKelasClick(); }
    virtual void InitGrid();
    virtual void ClearStudent();
    virtual void LoadStudent();
    virtual void LoadKrsRows();
    void edtNIMKeyPress(int key);
    void FormActivate();
    void btnKeluarClick() { close(); }
    void FormClose() { close(); }

    // The loaded student's id; empty while none is loaded.
    QString StudentId() const { return m_studentId; }
    // The loaded row's NIM (as stored), its name; empty while none is loaded.
    QString StudentNim() const { return m_nim; }
    QString SummaryValue(int row) const;

    // The current period and choices as every statement binds them.
    QString ProgdiId() const;
    QString DaftarKelasId() const;  // empty for a window without a class list
    QString SemesterSystem() const;
    QString Thakad() const;
    QString SemesterCode() const;
    int Perkuliahan() const;

    // Grid column of the KRS id (hidden).
    static constexpr int kIdCol = 1;

protected:
    struct Controls {
        QLabel *image;
        plat::ColumnComboBox *jurusan;
        plat::ColumnComboBox *daftarKelas;  // none: the student is found in the programme alone
        QComboBox *thakad;
        plat::ColumnComboBox *semester;
        QComboBox *perkuliahan;
        QLineEdit *nim;
        QLabel *nama;
        QLabel *foto;
        plat::StringGrid *box;
        QPushButton *browse;
        QPushButton *keluar;
        plat::StringGrid *grid;
    };

    // The controls of a layout that names them as the KRS windows do.
    template <class Form>
    static Controls ControlsOf(Form *f)
    {
        return {.image = f->Image1,
                .jurusan = f->cmbJurusan,
                .daftarKelas = f->cmbDaftarKelas,
                .thakad = f->cmbThakad,
                .semester = f->cmbSemester,
                .perkuliahan = f->cmbPerkuliahan,
                .nim = f->edtNIM,
                .nama = f->edtNama,
                .foto = f->fotoMhs,
                .box = f->BoxKeterangan,
                .browse = f->btnBrowse,
                .keluar = f->btnKeluar,
                .grid = f->Grid};
    }

    explicit TKrsStudentWindow(QWidget *parent = nullptr);
    // After the layout is set up: the controls, the grid's columns, and whether the student
    // statement carries the server's admission answer.
    void Bind(const Controls &controls, std::vector<KrsColumn> columns, bool asksAdmission);

    // A student was found: the server's admission answer (empty when not asked).
    virtual void StudentFound(const QString & /*admission*/) {}
    // After a found student's KRS rows were loaded.
    virtual void StudentLoaded() {}
    // Delete on the KRS rows: the current row through the server's delete, after the
    // confirmation; the row leaves the grid. False when nothing was asked or the operator declined.
    bool DeleteCurrentKrsRow();
    // Whether the KRS rows end with the empty entry row.
    virtual bool HasEntryRow() const { return false; }
    // Whether choosing a class list moves year, semester and lecture kind to its active period.
    virtual bool FollowsActivePeriod() const { return true; }
    // What clearing does to the photo: the default photo, or keep the last one.
    virtual bool ClearsPhoto() const { return true; }
    // Widths fixed after sizing (the UKV column).
    virtual void AfterSizing() {}

    // "&Browse" is disabled while it loads.
    void LoadWithBrowseDisabled();
    plat::StringGrid *grid() const { return m_c.grid; }
    const Controls &controls() const { return m_c; }

private:
    void showPhoto(const QByteArray &photo);
    void writeSummary(const plat::Query &q);

    Controls m_c{};
    std::vector<KrsColumn> m_columns;
    bool m_asksAdmission = false;
    QString m_studentId;
    QString m_nim;
};

// The columns every KRS rows grid begins with (number .. special tariff, 10) and ends with
// (letter grade, workstation, user, date of the last change, flag); the marks between are
// each window's.
std::vector<KrsColumn> KrsLeadingColumns();
std::vector<KrsColumn> KrsTrailingColumns();
// The leading columns, one per mark field with its title, then the trailing ones.
std::vector<KrsColumn> KrsColumnsWithMarks(const std::vector<std::pair<QString, QString>> &marks);

// Column fillers of the KRS rows' statement.
plat::GridField::Format KrsFieldText(const QString &field);
plat::GridField::Format KrsFieldTrimmed(const QString &field);
plat::GridField::Format KrsFieldBlankPrefixed(const QString &field);
plat::GridField::Format KrsFieldDateTime(const QString &field);
