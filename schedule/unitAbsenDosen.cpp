/*
 * Shows the twenty meetings of one class schedule and opens one of them for editing. The period
 * choices feed LoadSchedules, which fills cmbKelas; the key of the chosen schedule, read through
 * JadwalId, then drives ShowScheduleInfo for the memo and LoadMeetings for the grid. Grid row n is
 * meeting n throughout, so the current row can be passed straight to TfrmAbsenDosen1. The loading
 * methods share the one query DM->ZQuerySQL, so each must finish reading its rows before it calls
 * another that opens it.
 */
#include "schedule/unitAbsenDosen.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "schedule/unitAbsenDosen1.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmAbsenDosen *frmAbsenDosen = nullptr;

namespace absendosen {
// The field order is the column order of cmbKelas: field 0 becomes the key that JadwalId returns
// and field 2 the text shown. Schedules with a f_jadwalgabungan_id are left out.
const QString kSchedules = QStringLiteral(
    " select a.f_jadwal_id,a.f_kodemk , a.f_namamk, a.f_kelas , a.f_sks from v_jadwal a where  a.f_thakad = :thakad  "
    "and  a.f_semester = :semester  and a.f_perkuliahan = :perkuliahan and a.f_progdi_id = :progdi_id and  "
    "a.f_daftarkelas_id = :daftarkelas_id and  a.f_jadwalgabungan_id is null  order by a.f_kurikulum, a.f_kelas,a.f_namamk ");
const QString kInfo = QStringLiteral(
    "select fn_dosenjadwal(f_jadwal_id), fn_jadwalpertemuan(f_jadwal_id)  from v_jadwal where  f_jadwal_id = :jadwal_id  "
    "order by f_matakuliah_id, f_kelas ");
// Named by meeting number, unlike the dates and times, which LoadMeetings takes from numbered
// columns of tbl_jadwal.
const QString kLecturerRow = QStringLiteral(
    "select fn_namapegawai(f_pegawai_id), fn_absen(f_absen) from tbl_absendosen  where f_jadwal_id = :jadwal_id and "
    "f_pertemuanke = :pertemuanke");
// One server function is asked four times, with the codes 0 to 3, and the aliases name the results
// that LoadMeetingRow puts in columns 5 to 8.
const QString kCounts = QStringLiteral(
    "select fn_jumlahpresensi(:jadwal_id, :pertemuanke, 0) as hadir,        fn_jumlahpresensi(:jadwal_id, :pertemuanke, 1) "
    "as izin,        fn_jumlahpresensi(:jadwal_id, :pertemuanke, 2) as sakit,        fn_jumlahpresensi(:jadwal_id, "
    ":pertemuanke, 3) as mangkir ");
// Nine titles for the nine columns set in InitGrid; the loaders address these columns by number,
// so a change of order here must be made there too.
const QStringList kTitles{QStringLiteral("Pertemuan Ke"), QStringLiteral("Tanggal Pertemuan"),
                          QStringLiteral("Jam Pertemuan"), QStringLiteral("Dosen Pengajar"),
                          QStringLiteral("Status Presensi Dosen"), QStringLiteral("HADIR"), QStringLiteral("IZIN"),
                          QStringLiteral("SAKIT"), QStringLiteral("MANGKIR")};

// Cuts a time to hours and minutes: "08:30:00" gives "08:30". A null time gives "00:00", so a
// meeting without times reads "00:00 - 00:00".
QString TimeText(const plat::Field &f)
{
    return f.isNull() ? QStringLiteral("00:00") : f.asString().left(5);
}
} // namespace absendosen

TfrmAbsenDosen::TfrmAbsenDosen(QWidget *parent) : QWidget(parent), m_instance(frmAbsenDosen, this)
{
    setObjectName(QStringLiteral("frmAbsenDosen"));
    setWindowTitle(QStringLiteral("Presensi Kehadiran Dosen & Mahasiswa"));
    // Closing destroys the window, so it must be created on the heap and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    QHBoxLayout *row = nullptr;
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    auto *choices = new QVBoxLayout;
    auto *line1 = new QHBoxLayout;
    auto *line2 = new QHBoxLayout;
    choices->addLayout(line1);
    choices->addLayout(line2);
    row->addLayout(choices, 1);
    // The period choices create their own controls and pass each one here to be placed on the
    // first line; a control with an empty caption gets no label. The members below are taken from
    // m_period afterwards, because they exist only once Make has run.
    m_period.Make(front, [&](const QString &caption, QWidget *w) {
        if (!caption.isEmpty())
            line1->addWidget(MakePanelLabel(caption, front));
        line1->addWidget(w);
    });
    line1->addStretch(1);
    cmbJurusan = m_period.cmbJurusan;
    cmbDaftarKelas = m_period.cmbDaftarKelas;
    cmbThakad = m_period.cmbThakad;
    cmbSemester = m_period.cmbSemester;
    cmbPerkuliahan = m_period.cmbPerkuliahan;
    cmbKelas = MakePanelColumnList(QStringLiteral("cmbKelas"), 300, front);
    SpeedButton2 = new QToolButton(front);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Browse Jadwal"));
    SpeedButton2->setToolTip(QStringLiteral("Refresh Jadwal Matakuliah"));
    SpeedButton1 = new QToolButton(front);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Cari"));
    SpeedButton1->setToolTip(QStringLiteral("Cari Jadwal Tertentu"));
    memoKelas = new QPlainTextEdit(front);
    memoKelas->setObjectName(QStringLiteral("memoKelas"));
    memoKelas->setReadOnly(true);
    memoKelas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoKelas->setFixedHeight(58);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    line2->addWidget(MakePanelLabel(QStringLiteral("Jadwal Perkuliahan"), front));
    line2->addWidget(cmbKelas);
    line2->addWidget(SpeedButton2);
    line2->addWidget(SpeedButton1);
    line2->addWidget(MakePanelLabel(QStringLiteral("Keterangan"), front));
    line2->addWidget(memoKelas, 1);
    line2->addWidget(btnBrowse);
    line2->addWidget(btnKeluar);
    choices->addWidget(MakePanelHint(QStringLiteral("Klik Ganda Pada Baris Pertemuan Untuk Merubah Data"), front));

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setSortOnTitleClick(false);
    Grid->setColumnAlignment(2, Qt::AlignLeft);
    // No cell is edited in place; changes go through the meeting dialog.
    Grid->setCanEditHook([](int, int) { return false; });
    // Bands the data rows: row 1 is grey, row 2 white, and so on. The title row and the number
    // column keep the grid's own look.
    Grid->setStyleHook([](int col, int row, plat::CellStyle &style) {
        if (row > 0 && col > 0)
            style.background = row % 2 ? QColor(233, 233, 233) : QColor(Qt::white);
    });
    StackPanelOverList(this, panel, Grid);

    // QComboBox::activated reports only a user's choice, not setCurrentIndex, so code that selects
    // an entry must call the handler itself, as LoadSchedules does.
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmAbsenDosen::cmbDaftarKelasClick);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmAbsenDosen::cmbJurusanClick);
    plat::connectGuarded(cmbKelas, &QComboBox::activated, this, &TfrmAbsenDosen::cmbKelasClick);
    plat::connectGuarded(SpeedButton2, &QToolButton::clicked, this, &TfrmAbsenDosen::SpeedButton2Click);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmAbsenDosen::SpeedButton1Click);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmAbsenDosen::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmAbsenDosen::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClickCell(); });
}

// The choices must be filled before the class list can select its period. No schedule is read yet,
// so the grid shows only titles and meeting numbers until "Browse Jadwal" is pressed.
void TfrmAbsenDosen::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    m_period.FillForUser();
    cmbDaftarKelasClick();
    InitGrid();
}

// The listed schedules belong to the programme chosen before, so they go together with their memo
// and meetings. The new list is read only when the user asks for it.
void TfrmAbsenDosen::cmbJurusanClick()
{
    cmbKelas->clear();
    cmbKelas->setCurrentIndex(-1);
    memoKelas->clear();
    InitGrid();
}

void TfrmAbsenDosen::SpeedButton2Click()
{
    LoadSchedules();
    ShowScheduleInfo();
}

void TfrmAbsenDosen::cmbKelasClick()
{
    ShowScheduleInfo();
    LoadMeetings();
}

void TfrmAbsenDosen::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadMeetings(); });
}

void TfrmAbsenDosen::SpeedButton1Click() { Grid->showFindDialog(); }

void TfrmAbsenDosen::GridKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        OpenMeeting();
}

void TfrmAbsenDosen::GridDblClickCell() { OpenMeeting(); }

QString TfrmAbsenDosen::JadwalId() const { return cmbKelas->columnText(0); }

// Needs a chosen schedule and a data row; row 0 holds the titles. The dialog gets two ways back to
// this window: LoadMeetings after a save, and LoadMeetingRow for the meeting whose deletion was
// requested.
void TfrmAbsenDosen::OpenMeeting()
{
    if (JadwalId().isEmpty() || Grid->currentRow() < 1)
        return;
    std::unique_ptr<TfrmAbsenDosen1> dialog(new TfrmAbsenDosen1({JadwalId(), QString(), [this] { LoadMeetings(); }},
                                                                Grid->currentRow(),
                                                                [this](int meeting) { LoadMeetingRow(meeting); }));
    // The constructor only builds the dialog; FormCreate reads the meeting into it and so must run
    // before it is shown.
    dialog->FormCreate();
    if (QWidget *main = Shell().mainWindow())
        dialog->move(main->frameGeometry().center() - dialog->rect().center());
    plat::dialogs().showModal(dialog.get());
}

// Empties the grid to 21 rows, one for the titles and twenty for the meetings, and writes the
// meeting numbers in column 0. LoadMeetings starts from this state, so nothing of the previous
// schedule remains.
void TfrmAbsenDosen::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->clearRows();
    Grid->setColCount(9);
    Grid->setRowCount(21);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setTitles(absendosen::kTitles);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(10);
    for (int n = 1; n <= 20; ++n) {
        Grid->setRowHeight(n, Grid->defaultRowHeight());  // the cleared list hides row 1
        Grid->setCell(0, n, QString::number(n));
    }
}

// Rebuilds the columns as well as the entries, then reads the schedules for the period choices as
// they stand now. With a result the first schedule is selected and loaded; without one the combo
// and the memo stay empty.
void TfrmAbsenDosen::LoadSchedules()
{
    cmbKelas->clearColumns();
    cmbKelas->setCurrentIndex(-1);
    memoKelas->clear();
    cmbKelas->addColumn(ComboKeyColumn(0));
    cmbKelas->addColumn(ComboKeyColumn(100, Qt::AlignLeft));
    cmbKelas->addColumn(ComboTextColumn(200));
    cmbKelas->addColumn(ComboTextColumn(75, Qt::AlignRight));
    cmbKelas->addColumn(ComboTextColumn(75, Qt::AlignHCenter));
    cmbKelas->setDropDownWidth(600);
    cmbKelas->setDisplayColumn(2);
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    SqlParamList params = m_period.Params();
    OpenQuery(q, absendosen::kSchedules, params);
    for (; !q->eof(); q->next())
        cmbKelas->addItem({q->field(0).asString(), q->field(1).asString(), q->field(2).asString(),
                           q->field(3).asString(), q->field(4).asString()});
    // All rows are in the combo by now, and the shared query has to be free because cmbKelasClick
    // opens it again for the schedule information.
    q->close();
    if (cmbKelas->count() > 0) {
        cmbKelas->setCurrentIndex(0);
        cmbKelasClick();
    }
}

// Writes the lecturers on the line after the caption and the meeting text of the schedule below
// them. Without a chosen schedule, or without a row for it, the memo keeps its text.
void TfrmAbsenDosen::ShowScheduleInfo()
{
    if (JadwalId().isEmpty())
        return;
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q, absendosen::kInfo, {{QStringLiteral("jadwal_id"), JadwalId()}});
    if (!q->eof())
        memoKelas->setPlainText(QStringLiteral("Pengajar : \n") + q->field(0).asString() + QLatin1Char('\n')
                                + q->field(1).asString());
}

// Fills the grid in two passes. Dates and times of all twenty meetings come from a single
// tbl_jadwal row; lecturers and counts follow meeting by meeting, two statements each, so a full
// load runs 1 + 20 x 2 = 41 statements.
void TfrmAbsenDosen::LoadMeetings()
{
    if (JadwalId().isEmpty())
        return;
    InitGrid();
    {
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQuerySQL;
        ClosingQuery closing{q};
        OpenQuery(q, QStringLiteral(" SELECT * from tbl_jadwal where f_jadwal_id = :jadwal_id"),
                  {{QStringLiteral("jadwal_id"), JadwalId()}});
        plat::GridUpdate update(Grid);
        if (!q->eof()) {
            for (int n = 1; n <= 20; ++n) {
                // The number is part of the column names: meeting 3 reads f_tanggalpertemuan_3,
                // f_jammulai_pertemuan_3 and f_jamakhir_pertemuan_3. The two times are joined as
                // "08:00 - 09:40".
                const QString s = QString::number(n);
                Grid->setCell(1, n, DateTextOrEmpty(q->field(QStringLiteral("f_tanggalpertemuan_") + s).asDateTime()));
                Grid->setCell(2, n, absendosen::TimeText(q->field(QStringLiteral("f_jammulai_pertemuan_") + s))
                                        + QStringLiteral(" - ")
                                        + absendosen::TimeText(q->field(QStringLiteral("f_jamakhir_pertemuan_") + s)));
            }
        }
        q->close();
        Grid->autoSizeRows(10);
        Grid->autoSizeColumns(10);
        // Sizing the rows to their content can change the title row, so its height is set again
        // last.
        Grid->setRowHeight(0, 30);
    }
    // Runs outside the block above, after the shared query is closed and the grid update has
    // ended, since LoadMeetingRow opens that query itself.
    for (int n = 1; n <= 20; ++n)
        LoadMeetingRow(n);
}

// Reads lecturer, lecturer's attendance and student counts of meeting n into grid row n. Besides
// LoadMeetings, the meeting dialog calls it through the callback given in OpenMeeting.
void TfrmAbsenDosen::LoadMeetingRow(int n)
{
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q, absendosen::kLecturerRow, {{QStringLiteral("jadwal_id"), JadwalId()}, {QStringLiteral("pertemuanke"), n}});
    if (!q->eof()) {
        Grid->setCell(3, n, q->field(0).asString());
        Grid->setCell(4, n, q->field(1).asString());
    }
    // A select without a from clause yields one row, so the counts are read without an eof test.
    OpenQuery(q, absendosen::kCounts, {{QStringLiteral("jadwal_id"), JadwalId()}, {QStringLiteral("pertemuanke"), n}});
    Grid->setCell(5, n, q->field(QStringLiteral("hadir")).asString());
    Grid->setCell(6, n, q->field(QStringLiteral("izin")).asString());
    Grid->setCell(7, n, q->field(QStringLiteral("sakit")).asString());
    Grid->setCell(8, n, q->field(QStringLiteral("mangkir")).asString());
    q->close();
    // Lets the window handle waiting events, so that the rows appear one after another during a
    // full load.
    QApplication::processEvents();
}
