/*
 * Finds the signed-in lecturer's current class and records his attendance through a server
 * function. FormCreate fills the period lists and then calls FindCurrentClass. A hit keeps the
 * schedule key on the course field, opens the material box and enables the check-in button, and
 * btnAbsenClick later reads that key back. m_found stays set after a hit, so Button1Click searches
 * again only while nothing has been found. The search and the recording both take their time from
 * CheckInClock.
 */
#include "schedule/unitAbsensiDosenOnline.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "schedule/unitAbsensiDosenOnline1.h"

#include <QCloseEvent>
#include <QTimer>

namespace checkin {
// Times are compared as HH24:MI text, which sorts correctly because both parts always have two
// digits. A meeting from 08:00 to 09:40 matches from 07:45 up to and including 09:55. The widening
// can make two neighbouring meetings match at once, and limit 1 then keeps a single row.
const QString kFind = QStringLiteral(
    "select a.f_jadwal_id,(a.f_kodemk || ' - ' || a.f_namamk) as f_matakuliah, a.f_kelas from (v_jadwal a join "
    "v_jadwaldosen b  ON a.f_jadwal_id = b.f_jadwal_id)  JOIN v_jadwalpertemuan c ON a.f_jadwal_id = c.f_jadwal_id  and  "
    "b.f_dosen_id = :dosen_id and  a.f_thakad = :thakad  and  a.f_semester = :semester  and  a.f_perkuliahan = "
    ":perkuliahan and  c.f_hari = :hari  and to_char(c.f_jammulai - interval '15 minute','HH24:MI') <= :jam and   "
    "to_char(c.f_jamselesai + interval '15 minute','HH24:MI') >= :jam  limit 1");
// The function is called through a select so that its answer comes back as a result row, which
// btnAbsenClick reads as field 0.
const QString kCheckIn = QStringLiteral(
    "select fn_prosesabsendosen(cint8(:jadwal_id), :dosen_id, :tanggal, :jam, cint2(:absen), :materi, :username, "
    ":komputer)");
const QColor kOrange(255, 200, 120);

// Black text in the disabled state keeps a locked field readable on its coloured background
// instead of greyed out.
void Paint(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Disabled, QPalette::Base, color);
    pal.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    w->setPalette(pal);
}

} // namespace checkin

// Returns a reference to the one stored function, so assigning to the result replaces the clock
// for later calls. Callers write CheckInClock()(): the first pair of brackets fetches the
// function, the second asks it for the time.
std::function<QDateTime()> &CheckInClock()
{
    static std::function<QDateTime()> clock = [] { return ServerNow(); };
    return clock;
}

TfrmAbsensiDosenOnline::TfrmAbsensiDosenOnline(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    // The combo boxes exist only after setupUi, so m_period can take their pointers no earlier
    // than here.
    m_period.cmbDaftarKelas = cmbDaftarKelas;
    m_period.cmbThakad = cmbThakad;
    m_period.cmbSemester = cmbSemester;
    m_period.cmbPerkuliahan = cmbPerkuliahan;
    for (QWidget *w : {static_cast<QWidget *>(edtMatakuliah), static_cast<QWidget *>(edtKelas),
                       static_cast<QWidget *>(memoMateri)})
        checkin::Paint(w, checkin::kOrange);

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
    // activated fires only when the user picks an entry, not when code fills the list. That is why
    // FormCreate calls cmbDaftarKelasClick itself.
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmAbsensiDosenOnline::cmbDaftarKelasClick);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmAbsensiDosenOnline::Button1Click);
    plat::connectGuarded(btnJadwal, &QPushButton::clicked, this, &TfrmAbsensiDosenOnline::btnJadwalClick);
    plat::connectGuarded(btnAbsen, &QPushButton::clicked, this, &TfrmAbsensiDosenOnline::btnAbsenClick);
    plat::connectGuarded(btnClose, &QPushButton::clicked, this, &TfrmAbsensiDosenOnline::btnCloseClick);
}

TfrmAbsensiDosenOnline::~TfrmAbsensiDosenOnline() { Timer1->stop(); }

void TfrmAbsensiDosenOnline::FormCreate()
{
    // The order matters: the lists must be filled before the class list's period is selected, and
    // the period must stand before FindCurrentClass builds its parameters from it.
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
    // A class already found is kept, so a further click cannot swap the schedule while the
    // material is being typed.
    if (!m_found)
        FindCurrentClass();
}

void TfrmAbsensiDosenOnline::btnJadwalClick()
{
    // The modal timetable runs its own event loop, in which the timer would otherwise go on
    // ticking behind it.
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

// A tag that was never set reads as an empty string.
QString TfrmAbsensiDosenOnline::FoundSchedule() const { return edtMatakuliah->property("tag").toString(); }

void TfrmAbsensiDosenOnline::FindCurrentClass()
{
    if (gUserId.trimmed().isEmpty())
        return;  // nobody signed in as a lecturer: there is no class of his to find
    const QDateTime now = CheckInClock()();
    QString hari;
    // The server names the weekday, and the query compares that name with f_hari. The date travels
    // as text in the order to_date expects: 5 March 2024 goes out as 05/03/2024.
    QueryScalar(QStringLiteral("select fn_dayof(to_date(:tanggal, 'DD/MM/YYYY'))"), hari,
                {{QStringLiteral("tanggal"), now.toString(QStringLiteral("dd/MM/yyyy"))}});
    // kFind needs six values: year, semester and lecture kind come from the period choices, while
    // lecturer, weekday and time are added here.
    SqlParamList params = m_period.Params(false);
    params.emplace_back(QStringLiteral("dosen_id"), gUserId);
    params.emplace_back(QStringLiteral("hari"), hari);
    params.emplace_back(QStringLiteral("jam"), now.toString(QStringLiteral("HH:mm")));
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q, checkin::kFind, params);
    // Without a match the fields and m_found stay as they were, so Button1 can try again later.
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
    // Material made only of spaces or line breaks counts as missing, and the window stays open for
    // another try.
    if (memoMateri->toPlainText().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Materi Kuliah Wajib Dimasukkan "), 0);
        return;
    }
    // A lambda builds the parameters so that each run reads the clock afresh.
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
    // An empty answer means success; other text is the server's message and is shown unchanged.
    // The window closes in both cases.
    if (!answer.isEmpty()) {
        ShowMessageBox(answer, 0);
        btnAbsen->setEnabled(false);
    } else {
        ShowMessageBox(QStringLiteral("TERIMA KASIH, DATA ABSENSI ANDA BERHASIL DIMASUKKAN"), 1);
    }
    close();
}

// accept() and reject() both end here, Escape included. Stopping a timer that already stands still
// does nothing, so this, closeEvent and hideEvent may follow one another for a single closing.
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
