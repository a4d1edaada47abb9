#include "schedule/unitAbsensiDosenOnline.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace checkin {
const QString kFind = QStringLiteral(
    "select a.f_jadwal_id,(a.f_kodemk || ' - ' || a.f_namamk) as f_matakuliah, a.f_kelas from (v_jadwal a join "
    "v_jadwaldosen b  ON a.f_jadwal_id = b.f_jadwal_id)  JOIN v_jadwalpertemuan c ON a.f_jadwal_id = c.f_jadwal_id  and  "
    "b.f_dosen_id = :dosen_id and  a.f_thakad = :thakad  and  a.f_semester = :semester  and  a.f_perkuliahan = "
    ":perkuliahan and  c.f_hari = :hari  and to_char(c.f_jammulai - interval '15 minute','HH24:MI') <= :jam and   "
    "to_char(c.f_jamselesai + interval '15 minute','HH24:MI') >= :jam  limit 1");
const QString kCheckIn = QStringLiteral(
    "select fn_prosesabsendosen(cint8(:jadwal_id), :dosen_id, :tanggal, :jam, cint2(:absen), :materi, :username, "
    ":komputer)");
const QString kTimetable = QStringLiteral(
    "select a.f_jadwal_id,(a.f_kodemk || ' - ' || a.f_namamk) as f_matakuliah, a.f_kelas , a.f_sks,  c.f_koderuang, "
    "c.hari, c.f_jammulai, c.f_jamselesai  from (v_jadwal a join v_jadwaldosen b  ON a.f_jadwal_id = b.f_jadwal_id and "
    "b.f_dosen_id = :dosen_id and  a.f_thakad = :thakad  and  a.f_semester = :semester  and  a.f_perkuliahan = "
    ":perkuliahan)  LEFT JOIN v_jadwalpertemuan c ON a.f_jadwal_id = c.f_jadwal_id  order by f_matakuliah_id, f_kelas ");
const QColor kOrange(255, 200, 120);

void Paint(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Disabled, QPalette::Base, color);
    pal.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    w->setPalette(pal);
}

// Adds a caption (none when empty) and its control to a row of the window.
auto RowAdder(QHBoxLayout *row, QWidget *parent)
{
    return [row, parent](const QString &caption, QWidget *w) {
        if (!caption.isEmpty())
            row->addWidget(new QLabel(caption, parent));
        w->setParent(parent);
        row->addWidget(w);
    };
}

QString ShortTime(const plat::Field &f) { return f.isNull() ? QStringLiteral("00:00") : f.asString().left(5); }
} // namespace checkin

std::function<QDateTime()> &CheckInClock()
{
    static std::function<QDateTime()> clock = [] { return ServerNow(); };
    return clock;
}

TLcdText::TLcdText(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(44);
}

void TLcdText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QSize TLcdText::sizeHint() const { return {260, 48}; }

void TLcdText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(16, 24, 16));
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    f.setBold(true);
    f.setPixelSize(qMax(12, height() * 11 / 20));
    p.setFont(f);
    // The unlit segments behind the lit text, as on a real display.
    p.setPen(QColor(40, 64, 40));
    QString unlit = m_text;
    for (QChar &c : unlit)
        if (c.isDigit())
            c = QLatin1Char('8');
    p.drawText(rect(), Qt::AlignCenter, unlit);
    p.setPen(QColor(96, 255, 96));
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

TfrmAbsensiDosenOnline::TfrmAbsensiDosenOnline(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbsensiDosenOnline"));
    setWindowTitle(QStringLiteral("Absensi Mengajar Dosen Online"));
    auto *clock = new QGroupBox(this);
    auto *clockRow = new QHBoxLayout(clock);
    edtJamServer = new TLcdText(clock);
    edtJamServer->setObjectName(QStringLiteral("edtJamServer"));
    edtTglServer = new TLcdText(clock);
    edtTglServer->setObjectName(QStringLiteral("edtTglServer"));
    clockRow->addWidget(edtJamServer, 2);
    clockRow->addWidget(edtTglServer, 3);

    auto *periodRow = new QHBoxLayout;
    m_period.Make(this, checkin::RowAdder(periodRow, this), false);
    cmbDaftarKelas = m_period.cmbDaftarKelas;
    cmbThakad = m_period.cmbThakad;
    cmbSemester = m_period.cmbSemester;
    cmbPerkuliahan = m_period.cmbPerkuliahan;

    edtMatakuliah = new QLineEdit(this);
    edtMatakuliah->setObjectName(QStringLiteral("edtMatakuliah"));
    edtKelas = new QLineEdit(this);
    edtKelas->setObjectName(QStringLiteral("edtKelas"));
    edtKelas->setMaximumWidth(80);
    memoMateri = new QPlainTextEdit(this);
    memoMateri->setObjectName(QStringLiteral("memoMateri"));
    for (QWidget *w : {static_cast<QWidget *>(edtMatakuliah), static_cast<QWidget *>(edtKelas),
                       static_cast<QWidget *>(memoMateri)}) {
        w->setEnabled(false);
        checkin::Paint(w, checkin::kOrange);
    }
    btnAbsen = new QPushButton(QStringLiteral("Absen Mengajar"), this);
    btnAbsen->setObjectName(QStringLiteral("btnAbsen"));
    btnAbsen->setEnabled(false);
    Button1 = new QPushButton(QStringLiteral("Refresh"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    btnJadwal = new QPushButton(QStringLiteral("Jadwal Mengajar Anda"), this);
    btnJadwal->setObjectName(QStringLiteral("btnJadwal"));
    btnClose = new QPushButton(QStringLiteral("&Keluar"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *classRow = new QGridLayout;
    classRow->addWidget(new QLabel(QStringLiteral("Matakuliah"), this), 0, 0);
    classRow->addWidget(edtMatakuliah, 0, 1);
    classRow->addWidget(new QLabel(QStringLiteral("Kelas"), this), 0, 2);
    classRow->addWidget(edtKelas, 0, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAbsen);
    buttons->addWidget(Button1);
    buttons->addWidget(btnJadwal);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(clock);
    layout->addLayout(periodRow);
    auto *title = new QLabel(QStringLiteral("JADWAL MENGAJAR ANDA SAAT INI"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addLayout(classRow);
    auto *materi = new QLabel(QStringLiteral("MASUKKAN MATERI MATAKULIAH HARI INI"), this);
    materi->setFont(bold);
    layout->addWidget(materi);
    layout->addWidget(memoMateri, 1);
    layout->addLayout(buttons);
    resize(640, 460);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A failing tick keeps the last date and shows nothing: one dialog a second would bury it.
    connect(Timer1, &QTimer::timeout, this, [this] {
        try {
            Timer1Timer();
        } catch (...) {
        }
    });
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmAbsensiDosenOnline::cmbDaftarKelasClick);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmAbsensiDosenOnline::Button1Click);
    plat::connectGuarded(btnJadwal, &QPushButton::clicked, this, &TfrmAbsensiDosenOnline::btnJadwalClick);
    plat::connectGuarded(btnAbsen, &QPushButton::clicked, this, &TfrmAbsensiDosenOnline::btnAbsenClick);
    plat::connectGuarded(btnClose, &QPushButton::clicked, this, &TfrmAbsensiDosenOnline::btnCloseClick);
}

TfrmAbsensiDosenOnline::~TfrmAbsensiDosenOnline() { Timer1->stop(); }

void TfrmAbsensiDosenOnline::FormCreate()
{
    m_period.FillForUser();
    cmbDaftarKelasClick();
    const QDateTime now = CheckInClock()();
    edtJamServer->setText(now.toString(QStringLiteral("HH:mm:ss")));
    edtTglServer->setText(fmt::FormatDateTime(QStringLiteral("DD MMM YYYY"), now));
    Timer1->start();
    m_found = false;
    FindCurrentClass();
}

void TfrmAbsensiDosenOnline::Timer1Timer()
{
    edtJamServer->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    edtTglServer->setText(fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), CheckInClock()()));
}

void TfrmAbsensiDosenOnline::Button1Click()
{
    if (!m_found)
        FindCurrentClass();
}

void TfrmAbsensiDosenOnline::btnJadwalClick()
{
    Timer1->stop();
    // The clock runs again however the timetable ends.
    struct Restart {
        QTimer *t;
        ~Restart() { t->start(); }
    } restart{Timer1};
    TfrmAbsensiDosenOnline1 timetable;
    timetable.FormCreate();
    CentreOnDesktop(&timetable);
    plat::dialogs().showModal(&timetable);
}

QString TfrmAbsensiDosenOnline::FoundSchedule() const { return edtMatakuliah->property("tag").toString(); }

void TfrmAbsensiDosenOnline::FindCurrentClass()
{
    const QDateTime now = CheckInClock()();
    QString hari;
    QueryScalar(QStringLiteral("select fn_dayof(to_date(:tanggal, 'DD/MM/YYYY'))"), hari,
                {{QStringLiteral("tanggal"), now.toString(QStringLiteral("dd/MM/yyyy"))}});
    SqlParamList params = m_period.Params(false);
    params.emplace_back(QStringLiteral("dosen_id"), gUserId);
    params.emplace_back(QStringLiteral("hari"), hari);
    params.emplace_back(QStringLiteral("jam"), now.toString(QStringLiteral("HH:mm")));
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q, checkin::kFind, params);
    if (q->eof())
        return;
    edtMatakuliah->setText(q->field(QStringLiteral("f_matakuliah")).asString());
    edtKelas->setText(q->field(QStringLiteral("f_kelas")).asString());
    edtMatakuliah->setProperty("tag", q->field(QStringLiteral("f_jadwal_id")).asString());
    m_found = true;
    memoMateri->setEnabled(true);
    checkin::Paint(memoMateri, Qt::white);
    btnAbsen->setEnabled(true);
}

void TfrmAbsensiDosenOnline::btnAbsenClick()
{
    if (memoMateri->toPlainText().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Materi Kuliah Wajib Dimasukkan "), 0);
        return;
    }
    auto params = [this] {
        const QDateTime now = CheckInClock()();
        return SqlParamList{{QStringLiteral("jadwal_id"), FoundSchedule()},
                            {QStringLiteral("dosen_id"), gUserId},
                            {QStringLiteral("tanggal"), now.toString(QStringLiteral("dd/MM/yyyy"))},
                            {QStringLiteral("jam"), now.toString(QStringLiteral("HH:mm"))},
                            {QStringLiteral("absen"), 0},
                            {QStringLiteral("materi"), memoMateri->toPlainText()},
                            {QStringLiteral("username"), gUserName},
                            {QStringLiteral("komputer"), gComputerName}};
    };
    plat::Query *q = DM->ZQueryRs;
    QString answer;
    {
        ClosingQuery closing{q};
        OpenQuery(q, checkin::kCheckIn, params());
        // The second run answers '' when the first recorded the meeting, whatever minute it is now.
        OpenQuery(q, checkin::kCheckIn, params());
        answer = q->eof() ? QString() : q->field(0).asString();
    }
    if (!answer.isEmpty()) {
        ShowMessageBox(answer, 0);
        btnAbsen->setEnabled(false);
    } else {
        ShowMessageBox(QStringLiteral("TERIMA KASIH, DATA ABSENSI ANDA BERHASIL DIMASUKKAN"), 1);
    }
    close();
}

void TfrmAbsensiDosenOnline::done(int result)
{
    Timer1->stop();
    QDialog::done(result);
}

void TfrmAbsensiDosenOnline::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    QDialog::closeEvent(event);
}

void TfrmAbsensiDosenOnline::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    QDialog::hideEvent(event);
}

TfrmAbsensiDosenOnline1::TfrmAbsensiDosenOnline1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbsensiDosenOnline1"));
    setWindowTitle(QStringLiteral("Absensi Mengajar Dosen Online"));
    auto *periodRow = new QHBoxLayout;
    m_period.Make(this, checkin::RowAdder(periodRow, this), false);
    periodRow->addStretch(1);
    cmbDaftarKelas = m_period.cmbDaftarKelas;
    cmbThakad = m_period.cmbThakad;
    cmbSemester = m_period.cmbSemester;
    cmbPerkuliahan = m_period.cmbPerkuliahan;
    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnAlignment(2, Qt::AlignLeft);
    Grid->setSortOnTitleClick(true);
    Grid->setCanEditHook([](int, int) { return false; });
    Grid->setDefaultRowHeight(25);
    Grid->setStyleHook([](int, int row, plat::CellStyle &style) {
        if (row > 0)
            style.background = row % 2 ? QColor(245, 255, 216) : QColor(Qt::white);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(periodRow);
    layout->addWidget(Grid, 1);
    resize(760, 420);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmAbsensiDosenOnline1::cmbDaftarKelasClick);
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &TfrmAbsensiDosenOnline1::cmbThakadClick);
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { Grid->numberRows(); });
}

void TfrmAbsensiDosenOnline1::FormCreate()
{
    m_period.FillForUser();
    cmbDaftarKelasClick();
}

void TfrmAbsensiDosenOnline1::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    LoadTimetable();
}

void TfrmAbsensiDosenOnline1::LoadTimetable()
{
    plat::WaitCursor wait;
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Matakuliah"),
                    QStringLiteral("Jadwal Mengajar"), QStringLiteral("Ruangan")});
    Grid->setRowHeight(0, 25);
    if (m_period.semester().isEmpty())
        return;  // no period chosen: nothing to list
    SqlParamList params = m_period.Params(false);
    params.emplace_back(QStringLiteral("dosen_id"), gUserId);
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q, checkin::kTimetable, params);
    for (; !q->eof(); q->next()) {
        const int r = Grid->addRow();
        Grid->setCell(1, r, q->field(QStringLiteral("f_jadwal_id")).asString());
        Grid->setCell(2, r, q->field(QStringLiteral("f_matakuliah")).asString() + QStringLiteral(" - Kelas ")
                                + q->field(QStringLiteral("f_kelas")).asString() + QStringLiteral(" - (")
                                + q->field(QStringLiteral("f_sks")).asString() + QLatin1Char(')'));
        Grid->setCell(3, r, q->field(QStringLiteral("hari")).asString() + QStringLiteral(" / ")
                                + checkin::ShortTime(q->field(QStringLiteral("f_jammulai"))) + QLatin1Char('-')
                                + checkin::ShortTime(q->field(QStringLiteral("f_jamselesai"))));
        Grid->setCell(4, r, q->field(QStringLiteral("f_koderuang")).asString());
    }
    Grid->autoSizeColumns(10);
    Grid->hideColumn(1);
    Grid->numberRows();
}
