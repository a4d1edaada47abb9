// The walk's second half: exam slots and seats, exam cards, the grade-entry window, grades,
// the hand-over, the result card, the transcript and a provisional transcript's snapshot. Each
// step does the work of a screen (named after it below) through the server functions that
// screen calls and the subsystem's units for what no function stores; what a screen only shows
// the operator, the step reads and checks, and a mismatch between subsystems goes into w.broken
// under the step's name.

#include "bench/semester/walk_grades.h"

#include "exams/examseating.h"
#include "grades/classgrading.h"
#include "platform/dataset.h"
#include "platform/query.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace semester {

namespace {

// ---- the server functions the screens call, each one statement with :name parameters
const QString kClashCheck = QStringLiteral(
    "select fn_cekjadwalujianbentrok(cint8(:jadwal_id), cint2(:jenisujian), :jammulai, :jamselesai, :tanggal, cint4(:ruang))");
const QString kSaveSlot = QStringLiteral(
    "select fn_prosesjadwalujian(cint8(:jadwal_id), cint2(:jenisujian), :jammulai, :jamselesai, :tanggalujian, :username, "
    ":komputer)");
const QString kSlotKey = QStringLiteral("select fn_prosesjadwalujian_id(cint8(:jadwal_id), cint2(:jenisujian))");
// A student's period flag (fn_statusmahasiswa's codes: 4 result card, 5 exam card, 8 exam-card
// dispensation) set to :nilai, and read back as the windows show it.
const QString kSetPeriodFlag = QStringLiteral(
    "select fn_prosesstatusmahasiswa(cint8(:mahasiswa_id), cint4(:kode), :thakad, cint2(:semester), cint2(:perkuliahan), "
    "cint2(:nilai))");
const QString kPeriodFlagText = QStringLiteral(
    "select fn_statusmahasiswa(cint8(:mahasiswa_id), cint4(:kode), :thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kSaveEntryWindow = QStringLiteral(
    "select fn_prosesbatasinputnilai(:thakad, cint2(:semester), cint2(:perkuliahan), :batasawal, :batasakhir, "
    "cint2(:jenisujian), cint2(:daftarkelas), :progdi_id, :username, :komputer)");
// The window's text and the refusal of grade entry now ('' while it is open).
const QString kEntryWindowCheck = QStringLiteral(
    "select fn_batasinputnilai(:thakad, cint2(:semester), cint2(:perkuliahan), cint2(:jenisujian), "
    "cint2(:daftarkelas_id), :progdi_id), fn_cekbatasinputnilai(:thakad, cint2(:semester), cint2(:perkuliahan), "
    "cint2(:jenisujian), cint2(:daftarkelas_id), :progdi_id)");
const QString kEnsureWeights = QStringLiteral("select fn_cekbobotnilai(cint8(:jadwal_id))");
const QString kSaveKbkRow = QStringLiteral(
    "select fn_prosesinputnilai_kbk(cint8(:krs_id), :ujitulis, :makalah, :model, :presentasi, :simulasi, :lain, "
    ":username, :komputer)");
const QString kSemesterGpa = QStringLiteral(
    "select fn_ipsemester(cint8(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kValidateTranscript = QStringLiteral("select fn_validasitranskripmhs(cint8(:id))");

// ---- what the walk reads: the rows the screens show, as far as the steps check them
const QString kKbkWeights = QStringLiteral(
    "select f_kbk_ujitulis_bobot, f_kbk_makalah_bobot, f_kbk_model_bobot, f_kbk_presentasi_bobot, f_kbk_simulasi_bobot, "
    "f_kbk_lainnya_bobot from tbl_bobotnilai where f_jadwal_id = cint8(:jadwal_id)");
// The students of a class in NIM order, with their KRS rows' letters.
const QString kClassStudents = QStringLiteral(
    "select f_krs_id, f_mahasiswa_id, f_nilaihuruf from v_krsmhs where f_jadwal_id = cint8(:jadwal_id) order by f_npm");
// The exam-card windows' students of a class list, paid up (semester balance >= 0) or not,
// with KRS rows in the period.
const QString kCardStudents = QStringLiteral(
    "select f_mahasiswa_id, f_npm, fn_saldosemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)) >= 0 "
    "as paid from tbl_mahasiswa where f_progdi_id = cint8(:progdi_id) and f_daftarkelas_id = cint8(:kelas) "
    "and fn_isikrssemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)) = 1 "
    "and fn_isikrssemesterkuliah(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan), 0) = 1 "
    "and f_npm between :npm1 and :npm2 order by f_npm");
// A UAS card's lines: each course's exam day, time, room and seat.
const QString kCardLines = QStringLiteral(
    "select f_kodemk, fn_hariujian(f_jadwal_id, 2) as hari, fn_jamujian(f_jadwal_id, 2) as jam, "
    "fn_namaruang(f_ruanguas) as ruang, f_nodudukuas as noduduk from v_krsmatakuliahkelas "
    "where f_mahasiswa_id = cint8(:mahasiswa_id) and f_thakad = :thakad and f_semester = cint2(:semester) "
    "and f_perkuliahan = cint2(:perkuliahan)");
// The result-card window's students of a cohort and class list with KRS rows in the period.
const QString kKhsStudents = QStringLiteral(
    "select f_mahasiswa_id, f_npm, fn_saldosemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)) "
    "as fn_saldosemester from tbl_mahasiswa where f_progdi_id = cint4(:progdi_id) and f_angkatan = cint4(:angkatan) "
    "and fn_isikrssemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)) = 1 "
    "and f_daftarkelas_id = cint4(:daftarkelas_id) order by f_npm");
// A result card's lines: each course's letter, credits and points (letter's points x credits).
const QString kKhsLines = QStringLiteral(
    "select f_sks, f_nilaihuruf, fn_nilaimutu_baru(f_nilaihuruf, cint8(:progdi_id)) * f_sks as f_nilaimutu "
    "from v_krsmatakuliahkelas where f_mahasiswa_id = cint8(:mahasiswa_id) and f_thakad = :thakad "
    "and f_semester = cint2(:semester) and f_perkuliahan = cint2(:perkuliahan)");
const QString kKhsKept = QStringLiteral(
    "select f_ips from tbl_mahasiswahistori where (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) = "
    "(cint8(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kNextCreditLimit = QStringLiteral("select fn_bebansks_nextsemester(cint8(:mahasiswa_id), :ips)");
// The handed-over dates the main lecturer's class list shows for one of his classes.
const QString kLecturerClass = QStringLiteral(
    "select fn_tanggalinputnilai(a.f_jadwal_id, cint2(:jenisujian)), fn_tanggalserahnilai(a.f_jadwal_id, "
    "cint2(:jenisujian)) from v_jadwal a join tbl_jadwaldosen d on d.f_jadwal_id = a.f_jadwal_id "
    "and d.f_urutandosen = 1 where a.f_jadwal_id = cint8(:jadwal_id) and fn_pesertajadwalreal(a.f_jadwal_id) > 0");
// A student's transcript rows as the transcript editor lists them.
const QString kTranscriptRows = QStringLiteral(
    "select f_matakuliah_id, f_nilaihuruf, f_nilaimutu from v_transkripmatakuliah where f_mahasiswa_id = cint8(:mahasiswa_id)");
const QString kKeptGpa = QStringLiteral("select substr(f_ipk, 1, 4) from tbl_mahasiswa where f_mahasiswa_id = cint8(:id)");
// The provisional transcript's student: the columns of its window that the walk checks.
const QString kProvisionalStudent = QStringLiteral(
    " select f_npm, f_skstempuh, fn_kodeminatmhs(f_mahasiswa_id), cstr(fn_ipkmhs(f_mahasiswa_id)) as fn_ipkmhs, "
    "fn_saldoakhir(f_mahasiswa_id) as f_saldoakhir from tbl_mahasiswa where f_mahasiswa_id = cint8(:id) ");
// The rows the provisional transcript prints: the valid rows of the student's specialisation and
// of the common courses (specialisation '0'), graded or not.
const QString kProvisionalRows = QStringLiteral(
    "select f_matakuliah_id, f_nilaihuruf, f_sks, f_nilaimutu from v_transkripmatakuliah "
    "where f_mahasiswa_id = cint8(:mahasiswa_id) and (strpos(fn_kodeminatmk(f_matakuliah_id), :kodeminatmhs) <> 0 "
    "or strpos(fn_kodeminatmk(f_matakuliah_id), '0') <> 0) and f_statusvalid = 1 order by f_namamk");
// An exam hall the office adds in the room dialog.
const QString kExamHall = QStringLiteral(
    "insert into tbl_ruang (f_koderuang, f_fakultas_id, f_kapasitas, f_kapasitasuts, f_kapasitasuas, f_aktif, f_komputer, "
    "f_username, f_tanggalupdate) values (:koderuang, cint4(:fakultas_id), cint4(:kapasitas), cint4(:kapasitas), "
    "cint4(:kapasitas), 1, :komputer, :username, now())");

// A student's KRS rows graded in the walk's period, with the letter's points.
const QString kGradedThisPeriod = QStringLiteral(
    "select k.f_matakuliah_id, k.f_nilaihuruf, fn_nilaimutu_baru(k.f_nilaihuruf, s.f_progdi_id) from tbl_krs k "
    "join tbl_mahasiswa s on s.f_mahasiswa_id = k.f_mahasiswa_id where k.f_mahasiswa_id = cint8(:id) "
    "and k.f_thakad = :thakad and k.f_semester = cint2(:semester) and k.f_perkuliahan = cint2(:perkuliahan) "
    "and k.f_nilaihuruf <> ''");

const QString kUser = QStringLiteral("walk");
const QString kComputer = QStringLiteral("WALK");
constexpr int kUas = 2;
// fn_statusmahasiswa's codes of a student's period flags.
constexpr int kResultCardFlag = 4;
constexpr int kExamCardFlag = 5;
constexpr int kExamCardDispensationFlag = 8;
constexpr int kHallSeats = 500;
// The lecturer's KBK weights when the class has none that total 100.
constexpr std::array<int, 6> kWeights{40, 30, 0, 10, 10, 10};

[[noreturn]] void fail(const QString &what) { throw std::runtime_error(what.toStdString()); }

// A statement's rows, read by field name.
struct Rows {
    Rows(Walk &w, const QString &sql, const Walk::Params &params = {}) : q(&w.conn)
    {
        q.setSql(sql);
        for (const auto &[name, v] : params)
            q.bind(name, v);
        q.open();
    }
    int size() const { return q.rowCount(); }
    QString at(int row, const char *field) const { return q.fieldAt(row, QString::fromLatin1(field)).asString(); }
    plat::Query q;
};

Walk::Params withPeriod(const WalkState &s, Walk::Params more)
{
    more.append(periodParams(s));
    return more;
}

// The server's date so many days on, as the screens type dates.
QString serverDate(Walk &w, int days)
{
    return w.value(QStringLiteral("select to_char(current_date + cast(:days as integer), 'DD/MM/YYYY')"),
                   {{QStringLiteral("days"), days}});
}

// The cohort's students that have KRS rows in the walk's period.
QList<qint64> cohortWithKrs(Walk &w)
{
    QList<qint64> out;
    for (const QStringList &r :
         w.rows(QStringLiteral("select distinct f_mahasiswa_id from tbl_krs where f_mahasiswa_id = any(cast(:ids as bigint[])) "
                               "and f_thakad = :thakad and f_semester = cint2(:semester) and f_perkuliahan = cint2(:perkuliahan) "
                               "order by 1"),
                withPeriod(w.s, {{QStringLiteral("ids"), idArray(w.s.mahasiswaIds)}})))
        out << r.value(0).toLongLong();
    return out;
}

// The cohort's (programme, class list, entry year) groups, as the card and KHS windows choose
// them, with the first and last NIM of each.
struct CohortGroup {
    QString progdi, daftarKelas, angkatan, firstNim, lastNim;
};
QList<CohortGroup> cohortGroups(Walk &w)
{
    QList<CohortGroup> out;
    for (const QStringList &r : w.rows(
             QStringLiteral("select f_progdi_id, f_daftarkelas_id, f_angkatan, min(f_npm), max(f_npm) from tbl_mahasiswa "
                            "where f_mahasiswa_id = any(cast(:ids as bigint[])) group by 1, 2, 3 order by 1, 2, 3"),
             {{QStringLiteral("ids"), idArray(w.s.mahasiswaIds)}}))
        out << CohortGroup{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)};
    return out;
}

// The exam slots' classes: each walk class's host (a joint member sits its host's exam).
struct ExamClass {
    qint64 jadwalId = 0;
    bool joint = false;  // a host of programme 0: its members' students sit it
    int sks = 0;
    int participants = 0;
    QString daftarKelas;
};
QList<ExamClass> examClasses(Walk &w)
{
    QList<ExamClass> out;
    for (const QStringList &r : w.rows(
             QStringLiteral("select j.f_jadwal_id, j.f_progdi_id = 0, m.f_sks, j.f_daftarkelas_id, "
                            "(select count(*) from tbl_krs k where k.f_jadwal_id = j.f_jadwal_id "
                            "   or k.f_jadwal_id in (select g.f_jadwal_id from tbl_jadwal g where g.f_jadwalgabungan_id = j.f_jadwal_id "
                            "                        and j.f_progdi_id = 0)) "
                            "from tbl_jadwal j join tbl_matakuliah m on m.f_matakuliah_id = j.f_matakuliah_id "
                            "where j.f_jadwal_id in (select distinct fn_jadwalinduk(x) from unnest(cast(:ids as bigint[])) x) "
                            "order by j.f_jadwal_id"),
             {{QStringLiteral("ids"), idArray(w.s.jadwalIds)}}))
        out << ExamClass{r.value(0).toLongLong(), r.value(1) == QLatin1String("t"), r.value(2).toInt(), r.value(4).toInt(),
                         r.value(3)};
    return out;
}

struct Room {
    QString id, code;
    int capacity = 0;
};

// One slot of an exam kind for a class, in the rooms that hold its participants and are free
// then, as the slot dialog stores it; answers the rooms with the capacity each seats.
QList<Room> storeSlot(Walk &w, const ExamClass &c, int kind, const QString &date, const QString &start,
                      const QString &end, QList<Room> &pool)
{
    const QString jadwal = QString::number(c.jadwalId);
    QList<Room> chosen;
    int seats = 0;
    for (auto it = pool.begin(); it != pool.end() && seats < c.participants;) {
        const QString free = w.value(kClashCheck, {{QStringLiteral("jadwal_id"), jadwal},
                                                             {QStringLiteral("jenisujian"), kind},
                                                             {QStringLiteral("jammulai"), start},
                                                             {QStringLiteral("jamselesai"), end},
                                                             {QStringLiteral("tanggal"), date},
                                                             {QStringLiteral("ruang"), it->id}});
        if (free.trimmed() == QLatin1String("1")) {
            chosen << *it;
            seats += it->capacity;
        }
        it = pool.erase(it);  // taken now, or taken by another class at this time
    }
    if (seats < c.participants)
        return {};
    const QString refusal = w.value(kSaveSlot, {{QStringLiteral("jadwal_id"), jadwal},
                                                          {QStringLiteral("jenisujian"), kind},
                                                          {QStringLiteral("jammulai"), start},
                                                          {QStringLiteral("jamselesai"), end},
                                                          {QStringLiteral("tanggalujian"), date},
                                                          {QStringLiteral("username"), kUser},
                                                          {QStringLiteral("komputer"), kComputer}});
    if (!refusal.isEmpty())
        fail(QStringLiteral("the exam slot of class %1 was refused: %2").arg(jadwal, refusal));
    const QString slot = w.value(kSlotKey, {{QStringLiteral("jadwal_id"), jadwal}, {QStringLiteral("jenisujian"), kind}});
    QStringList roomIds;
    for (const Room &r : std::as_const(chosen))
        roomIds << r.id;
    plat::Query q(&w.conn);
    ReplaceSlotRooms(q, slot, roomIds);
    return chosen;
}

// A class larger than every active room together (the benchmark's cohort) sits in exam halls
// the office adds with the room dialog, enough for it.
void addExamHalls(Walk &w, const QList<ExamClass> &classes)
{
    int largest = 0;
    for (const ExamClass &c : classes)
        largest = std::max(largest, c.participants);
    const int seats = w.value(QStringLiteral("select coalesce(sum(least(f_kapasitasuts, f_kapasitasuas)), 0) from tbl_ruang "
                                             "where f_aktif = 1")).toInt();
    const QString faculty = w.value(QStringLiteral("select f_fakultas_id from tbl_progdi where f_progdi_id = cint4(:p)"),
                                    {{QStringLiteral("p"), w.s.progdiId}});
    for (int hall = 1; hall <= (largest - seats + kHallSeats - 1) / kHallSeats; ++hall)
        w.run(kExamHall, {{QStringLiteral("koderuang"), QStringLiteral("AULA-UJIAN-%1").arg(hall)},
                          {QStringLiteral("fakultas_id"), faculty},
                          {QStringLiteral("kapasitas"), kHallSeats},
                          {QStringLiteral("komputer"), kComputer},
                          {QStringLiteral("username"), kUser}});
}

// The seat screen over one slot: each room seats the next participants in NIM order, from
// seat 1 up to its capacity.
void seatSlot(Walk &w, const ExamClass &c, int kind)
{
    const QString jadwal = QString::number(c.jadwalId);
    Rows rooms(w, QStringLiteral("select r.f_jadwalujianruang_id, r.f_ruang_id, fn_kapasitaskelas(r.f_ruang_id, cint2(:kelas)) as kap "
                                 "from tbl_jadwalujianruang r join tbl_jadwalujian u on u.f_jadwalujian_id = r.f_jadwalujian_id "
                                 "where u.f_jadwal_id = :jadwal_id and u.f_jenisujian_id = cint2(:jenisujian) "
                                 "order by r.f_jadwalujianruang_id"),
               {{QStringLiteral("kelas"), kind + 1}, {QStringLiteral("jadwal_id"), jadwal}, {QStringLiteral("jenisujian"), kind}});
    int done = 0;
    for (int r = 0; r < rooms.size() && done < c.participants; ++r) {
        const int awal = done + 1;
        const int akhir = std::min(c.participants, done + rooms.at(r, "kap").toInt());
        const SeatRange range{.roomRowId = rooms.at(r, "f_jadwalujianruang_id"), .awal = awal, .akhir = akhir, .firstSeat = 1};
        plat::Query list(&w.conn), seats(&w.conn);
        StoreSeatRange(list, range);
        OpenSeatParticipants(list, jadwal, c.joint, awal, akhir);
        const int seated = list.rowCount();
        SeatListedParticipants(list, seats, kind == 1, 1, rooms.at(r, "f_ruang_id"));
        StoreSeatedRoom(list, range, seated);
        done = akhir;
    }
    if (done < c.participants)
        fail(QStringLiteral("class %1 has %2 participants but seats for %3").arg(jadwal).arg(c.participants).arg(done));
}

// Whether a student's period flag `code` (kExamCardFlag, kResultCardFlag) is set in the walk's
// period.
bool periodFlag(Walk &w, qint64 mahasiswa, int code)
{
    return w.value(QStringLiteral("select fn_statusmahasiswa_kode(cint8(:id), cint4(:kode), :thakad, cint2(:semester), "
                                  "cint2(:perkuliahan))"),
                   withPeriod(w.s, {{QStringLiteral("id"), mahasiswa}, {QStringLiteral("kode"), code}}))
           == QLatin1String("1");
}

QString nimOf(Walk &w, qint64 mahasiswa)
{
    return w.value(QStringLiteral("select f_npm from tbl_mahasiswa where f_mahasiswa_id = cint8(:id)"),
                   {{QStringLiteral("id"), mahasiswa}});
}

// Six KBK scores of a student in a class, spread so that the cohort's letters run from A to E.
QList<int> scoresFor(int student, int klass)
{
    const int base = 35 + (student * 29 + klass * 17) % 66;
    QList<int> out;
    for (int d : {0, -3, 2, -1, 1, 0})
        out << std::clamp(base + d, 0, 100);
    return out;
}

Walk::Params kbkParams(const QString &krsId, const QList<int> &scores)
{
    static const char *const names[6] = {"ujitulis", "makalah", "model", "presentasi", "simulasi", "lain"};
    Walk::Params p{{QStringLiteral("krs_id"), krsId},
                   {QStringLiteral("username"), kUser},
                   {QStringLiteral("komputer"), kComputer}};
    for (int i = 0; i < 6; ++i)
        p.append({QString::fromLatin1(names[i]), QString::number(scores.value(i))});
    return p;
}

// A number of two decimals as hundredths, so that sums stay exact as the server's numeric ones.
qint64 hundredths(const QString &number) { return qRound64(number.toDouble() * 100); }
// sum/credits rounded half up to hundredths, as hundredths.
qint64 averageHundredths(qint64 sumHundredths, qint64 credits)
{
    return credits == 0 ? 0 : (2 * sumHundredths + credits) / (2 * credits);
}

} // namespace

// ---- steps

void stepExamTimetable(Walk &w)
{
    const QList<ExamClass> classes = examClasses(w);
    if (classes.isEmpty())
        fail(QStringLiteral("the cohort has no classes"));
    addExamHalls(w, classes);
    for (int kind : {1, kUas}) {
        // The rooms as the slot dialog lists them, with what each seats for this exam.
        QList<Room> rooms;
        for (const QStringList &r : w.rows(QStringLiteral("select f_ruang_id, f_koderuang, fn_kapasitaskelas(f_ruang_id, cint2(:kelas)) "
                                                          "from tbl_ruang where f_aktif = 1 order by f_koderuang"),
                                           {{QStringLiteral("kelas"), kind + 1}}))
            if (r.value(2).toInt() > 0)
                rooms << Room{r.value(0), r.value(1), r.value(2).toInt()};
        // Half-day sessions from two weeks (UTS) or three months (UAS) on; classes share a
        // session while free rooms last. A class's time is 50 (UTS) or 60 (UAS) minutes a
        // credit, as the dialog proposes, at most four hours.
        int session = 0;
        QList<Room> pool = rooms;
        for (const ExamClass &c : classes) {
            if (c.participants == 0)
                continue;
            const int minutes = std::min((kind == kUas ? 60 : 50) * std::max(c.sks, 1), 240);
            QList<Room> chosen;
            for (int tries = 0; chosen.isEmpty(); ++tries) {
                if (tries == 2)
                    fail(QStringLiteral("no free rooms seat the %1 participants of class %2").arg(c.participants).arg(c.jadwalId));
                const QString date = serverDate(w, (kind == kUas ? 90 : 14) + session / 2);
                const QTime start = session % 2 ? QTime(13, 0) : QTime(8, 0);
                chosen = storeSlot(w, c, kind, date, start.toString(QStringLiteral("HH:mm:ss")),
                                   start.addSecs(60 * minutes).toString(QStringLiteral("HH:mm:ss")), pool);
                if (chosen.isEmpty()) {
                    ++session;
                    pool = rooms;
                }
            }
            seatSlot(w, c, kind);
        }
    }
}

void stepExamCards(Walk &w)
{
    WalkState &s = w.s;
    // The dispensed student's exam-card dispensation, as its window grants it.
    if (s.dispensedId)
        w.run(kSetPeriodFlag, withPeriod(s, {{QStringLiteral("mahasiswa_id"), s.dispensedId},
                                             {QStringLiteral("kode"), kExamCardDispensationFlag},
                                             {QStringLiteral("nilai"), 1}}));
    const QList<qint64> withKrs = cohortWithKrs(w);
    QSet<qint64> paid, unpaid;
    for (const CohortGroup &g : cohortGroups(w)) {
        Rows listed(w, kCardStudents,
                    withPeriod(s, {{QStringLiteral("kelas"), g.daftarKelas},
                                   {QStringLiteral("progdi_id"), g.progdi},
                                   {QStringLiteral("npm1"), g.firstNim},
                                   {QStringLiteral("npm2"), g.lastNim}}));
        // The paid window first, then the unpaid one.
        for (bool paidUp : {true, false}) {
            for (int r = 0; r < listed.size(); ++r) {
                const qint64 id = listed.at(r, "f_mahasiswa_id").toLongLong();
                if (!s.mahasiswaIds.contains(id) || (listed.at(r, "paid") == QLatin1String("t")) != paidUp)
                    continue;
                (paidUp ? paid : unpaid) << id;
                const QString nim = listed.at(r, "f_npm");
                if (!paidUp) {
                    // The unpaid window prints only for a student the office gave the dispensation.
                    const QString dispensation = w.value(kPeriodFlagText, withPeriod(s, {{QStringLiteral("mahasiswa_id"), id},
                                                                                        {QStringLiteral("kode"), kExamCardDispensationFlag}}));
                    if (dispensation.toUpper() != QLatin1String("AKTIF")) {
                        s.refused << w.currentStep + QStringLiteral(": exam card of %1, owing without dispensation").arg(nim);
                        continue;
                    }
                }
                Rows card(w, kCardLines, withPeriod(s, {{QStringLiteral("mahasiswa_id"), id}}));
                if (card.size() == 0)
                    w.broken << w.currentStep + QStringLiteral(": the exam card of %1 lists no course").arg(nim);
                for (int c = 0; c < card.size(); ++c)
                    if (card.at(c, "hari").isEmpty() || card.at(c, "jam").isEmpty() || card.at(c, "ruang").isEmpty()
                        || card.at(c, "noduduk").isEmpty())
                        w.broken << w.currentStep + QStringLiteral(": the exam card of %1 has no day, time, room or seat for %2")
                                                         .arg(nim, card.at(c, "f_kodemk"));
                w.run(kSetPeriodFlag, withPeriod(s, {{QStringLiteral("mahasiswa_id"), id},
                                                     {QStringLiteral("kode"), kExamCardFlag},
                                                     {QStringLiteral("nilai"), 1}}));
            }
        }
    }
    // Each student in the window his balance puts him in.
    for (qint64 id : withKrs) {
        const bool owes = id == s.owingId || id == s.dispensedId;
        if (owes ? !unpaid.contains(id) : !paid.contains(id))
            w.broken << w.currentStep + QStringLiteral(": %1 is missing from the %2 exam-card window")
                                            .arg(nimOf(w, id), owes ? QStringLiteral("unpaid") : QStringLiteral("paid"));
        const bool admitted = id != s.owingId;
        if (periodFlag(w, id, kExamCardFlag) != admitted)
            w.broken << w.currentStep + QStringLiteral(": %1 %2").arg(nimOf(w, id), admitted ? QStringLiteral("got no exam card")
                                                                                              : QStringLiteral("got an exam card while owing"));
    }
}

void stepGradeWindow(Walk &w)
{
    WalkState &s = w.s;
    const QString from = serverDate(w, -1), to = serverDate(w, 30);
    QSet<QString> lists;
    for (const ExamClass &c : examClasses(w))
        lists << c.daftarKelas;
    for (const QString &list : std::as_const(lists)) {
        const Walk::Params key = withPeriod(s, {{QStringLiteral("jenisujian"), kUas},
                                                {QStringLiteral("daftarkelas"), list},
                                                {QStringLiteral("progdi_id"), 0},
                                                {QStringLiteral("username"), kUser},
                                                {QStringLiteral("komputer"), kComputer}});
        Walk::Params backwards = key;
        backwards << std::pair<QString, QVariant>{QStringLiteral("batasawal"), to}
                  << std::pair<QString, QVariant>{QStringLiteral("batasakhir"), from};
        w.refusedCall(QStringLiteral("a grade window that closes before it opens"), kSaveEntryWindow, backwards,
                      {QStringLiteral("tbl_batasinputnilai")});
        Walk::Params open = key;
        open << std::pair<QString, QVariant>{QStringLiteral("batasawal"), from}
             << std::pair<QString, QVariant>{QStringLiteral("batasakhir"), to};
        const QString refusal = w.value(kSaveEntryWindow, open);
        if (!refusal.isEmpty())
            fail(QStringLiteral("the grade window of class list %1 was refused: %2").arg(list, refusal));
        // Lecturers ask with programme 11: the faculty-wide window must answer them.
        Rows check(w, kEntryWindowCheck, withPeriod(s, {{QStringLiteral("jenisujian"), kUas},
                                                             {QStringLiteral("daftarkelas_id"), list},
                                                             {QStringLiteral("progdi_id"), 11}}));
        if (check.size() != 1 || !check.q.text(0, 1).isEmpty())
            w.broken << w.currentStep + QStringLiteral(": lecturers of class list %1 are outside the window (%2)")
                                            .arg(list, check.size() ? check.q.text(0, 1) : QString());
    }
}

void stepGrades(Walk &w)
{
    WalkState &s = w.s;
    QHash<qint64, int> position;
    for (int i = 0; i < s.mahasiswaIds.size(); ++i)
        position.insert(s.mahasiswaIds[i], i);
    // Who sat the exam: the students whose card was printed.
    QSet<qint64> sat;
    for (const QStringList &r : w.rows(QStringLiteral("select x from unnest(cast(:ids as bigint[])) x where fn_statusmahasiswa_kode(x, 5, "
                                                      ":thakad, cint2(:semester), cint2(:perkuliahan)) = 1"),
                                       withPeriod(s, {{QStringLiteral("ids"), idArray(s.mahasiswaIds)}})))
        sat << r.value(0).toLongLong();
    int klass = 0;
    bool refusedOnce = false;
    for (qint64 jadwal : std::as_const(s.jadwalIds)) {
        ++klass;
        const QString jadwalId = QString::number(jadwal);
        if (!w.value(QStringLiteral("select fn_tanggalinputnilai(cint8(:j), cint2(:k))"),
                     {{QStringLiteral("j"), jadwalId}, {QStringLiteral("k"), kUas}})
                 .isEmpty())
            fail(QStringLiteral("class %1 was handed over before it was graded").arg(jadwalId));
        // The workspace makes the weights row; the lecturer sets weights that total 100.
        w.value(kEnsureWeights, {{QStringLiteral("jadwal_id"), jadwalId}});
        const QList<QStringList> weights = w.rows(kKbkWeights, {{QStringLiteral("jadwal_id"), jadwalId}});
        int total = 0;
        for (const QString &v : weights.value(0))
            total += v.toInt();
        if (total != 100) {
            plat::Query q(&w.conn);
            StoreKbkWeights(q, jadwalId, kWeights);
        }
        // Every student of the class ("SEMUA MAHASISWA"); those of the cohort who sat the
        // exam get marks, the others none.
        Rows students(w, kClassStudents, {{QStringLiteral("jadwal_id"), jadwalId}});
        for (int r = 0; r < students.size(); ++r) {
            const qint64 id = students.at(r, "f_mahasiswa_id").toLongLong();
            if (!sat.contains(id))
                continue;
            const QString krs = students.at(r, "f_krs_id");
            if (!refusedOnce) {
                QList<int> wrong = scoresFor(position[id], klass);
                wrong[0] = 101;
                w.refusedCall(QStringLiteral("a mark above 100"), kSaveKbkRow, kbkParams(krs, wrong),
                              {QStringLiteral("tbl_krs"), QStringLiteral("tbl_transkrip"), QStringLiteral("tbl_mahasiswa")});
                refusedOnce = true;
            }
            const QString answer = w.value(kSaveKbkRow, kbkParams(krs, scoresFor(position[id], klass)));
            if (!answer.isEmpty())
                fail(QStringLiteral("the marks of KRS %1 were refused: %2").arg(krs, answer));
        }
    }
}

void stepGradeCorrection(Walk &w)
{
    WalkState &s = w.s;
    // The lecturer saves a graded row below A of the first class again, all marks 95: the row
    // becomes an A, and its transcript row and the student's kept IPK and credits follow (the
    // invariants after the step).
    const QString jadwalId = QString::number(s.jadwalIds.value(0));
    Rows students(w, kClassStudents, {{QStringLiteral("jadwal_id"), jadwalId}});
    QString krs;
    for (int r = 0; r < students.size() && krs.isEmpty(); ++r)
        if (!students.at(r, "f_nilaihuruf").isEmpty() && students.at(r, "f_nilaihuruf") != QLatin1String("A")
            && s.mahasiswaIds.contains(students.at(r, "f_mahasiswa_id").toLongLong()))
            krs = students.at(r, "f_krs_id");
    if (krs.isEmpty())
        fail(QStringLiteral("class %1 has no graded row below A to correct").arg(jadwalId));
    const QString answer = w.value(kSaveKbkRow, kbkParams(krs, QList<int>(6, 95)));
    if (!answer.isEmpty())
        fail(QStringLiteral("the corrected marks of KRS %1 were refused: %2").arg(krs, answer));
    const QString after = w.value(QStringLiteral("select f_nilaihuruf from tbl_krs where f_krs_id = cint8(:k)"),
                                  {{QStringLiteral("k"), krs}});
    if (after != QLatin1String("A"))
        w.broken << w.currentStep + QStringLiteral(": KRS %1 has %2 after its marks were corrected to 95").arg(krs, after);
    // The credits kept on the student record: those of his passed valid rows.
    const QList<QStringList> kept = w.rows(
        QStringLiteral("select s.f_npm, s.f_skstempuh, (select coalesce(sum(f_sks) filter (where f_lulus), 0) from "
                       "fn_transkripvalidmhs(s.f_mahasiswa_id)) from tbl_mahasiswa s join tbl_krs k on k.f_mahasiswa_id = "
                       "s.f_mahasiswa_id where k.f_krs_id = cint8(:k)"),
        {{QStringLiteral("k"), krs}});
    if (kept.value(0).value(1) != kept.value(0).value(2))
        w.broken << w.currentStep + QStringLiteral(": %1 keeps %2 credits, his rows make %3")
                                        .arg(kept.value(0).value(0), kept.value(0).value(1), kept.value(0).value(2));
}

void stepHandOver(Walk &w)
{
    const QString today = serverDate(w, 0);
    for (const ExamClass &c : examClasses(w)) {
        const QString jadwal = QString::number(c.jadwalId);
        const Walk::Params exam{{QStringLiteral("jadwal_id"), jadwal}, {QStringLiteral("jenisujian"), kUas}};
        {
            plat::Query q(&w.conn);
            HandOverMarks(q, jadwal, kUas);
        }
        const QString slot = w.value(kSlotKey, exam);
        // Received today with the scripts, the supervision and the attendance list ticked.
        {
            plat::Query q(&w.conn);
            StoreMarksReceipt(q, slot, {.date = today, .naskah = 1, .pengawas = 1, .hadir = 1});
        }
        // The main lecturer's own list now shows the class as handed over: his marks are closed.
        const int lecturers = w.value(QStringLiteral("select count(*) from tbl_jadwaldosen where f_jadwal_id = cint8(:jadwal_id) "
                                                     "and f_urutandosen = 1"),
                                      {{QStringLiteral("jadwal_id"), jadwal}})
                                  .toInt();
        const QList<QStringList> listed = w.rows(kLecturerClass, exam);
        if (listed.size() < lecturers)
            w.broken << w.currentStep + QStringLiteral(": class %1 is missing from its lecturer's list").arg(jadwal);
        for (const QStringList &r : listed)
            if (r.value(0).isEmpty() || r.value(1) != today)
                w.broken << w.currentStep + QStringLiteral(": the lecturer's list shows class %1 not handed over").arg(jadwal);
    }
}

void stepKhs(Walk &w)
{
    WalkState &s = w.s;
    const QList<qint64> withKrs = cohortWithKrs(w);
    const QSet<qint64> expected(withKrs.cbegin(), withKrs.cend());
    QSet<qint64> listed;
    for (const CohortGroup &g : cohortGroups(w)) {
        Rows students(w, kKhsStudents, withPeriod(s, {{QStringLiteral("progdi_id"), g.progdi},
                                                       {QStringLiteral("angkatan"), g.angkatan},
                                                       {QStringLiteral("daftarkelas_id"), g.daftarKelas}}));
        for (int r = 0; r < students.size(); ++r) {
            const qint64 id = students.at(r, "f_mahasiswa_id").toLongLong();
            if (!expected.contains(id))
                continue;
            listed << id;
            const QString nim = students.at(r, "f_npm");
            // The card is printed for a student whose semester balance is clear.
            if (students.at(r, "fn_saldosemester").toDouble() < 0) {
                s.refused << w.currentStep + QStringLiteral(": result card of %1, owing").arg(nim);
                continue;
            }
            const Walk::Params student = withPeriod(s, {{QStringLiteral("mahasiswa_id"), id}});
            Walk::Params courses = student;
            courses.append({QStringLiteral("progdi_id"), g.progdi});
            Rows lines(w, kKhsLines, courses);
            qint64 points = 0, credits = 0;
            for (int c = 0; c < lines.size(); ++c)
                if (!lines.at(c, "f_nilaihuruf").isEmpty()) {
                    points += hundredths(lines.at(c, "f_nilaimutu"));
                    credits += lines.at(c, "f_sks").toLongLong();
                }
            w.value(kSemesterGpa, student);
            const QList<QStringList> history = w.rows(kKhsKept, student);
            const QString ips = history.value(0).value(0);
            if (history.isEmpty() || hundredths(ips) != averageHundredths(points, credits))
                w.broken << w.currentStep + QStringLiteral(": the result card of %1 shows IPS %2, its lines make %3")
                                                .arg(nim, ips, QString::number(averageHundredths(points, credits) / 100.0, 'f', 2));
            if (w.value(kNextCreditLimit, {{QStringLiteral("mahasiswa_id"), id}, {QStringLiteral("ips"), ips}}).toInt() <= 0)
                w.broken << w.currentStep + QStringLiteral(": the result card of %1 gives no credit limit").arg(nim);
            Walk::Params printed = student;
            printed << std::pair<QString, QVariant>{QStringLiteral("kode"), kResultCardFlag}
                    << std::pair<QString, QVariant>{QStringLiteral("nilai"), 1};
            w.run(kSetPeriodFlag, printed);
        }
    }
    for (qint64 id : expected)
        if (!listed.contains(id))
            w.broken << w.currentStep + QStringLiteral(": %1 is missing from the result-card window").arg(nimOf(w, id));
    for (qint64 id : {s.owingId, s.dispensedId})
        if (id && periodFlag(w, id, kResultCardFlag))
            w.broken << w.currentStep + QStringLiteral(": %1 got a result card while owing").arg(nimOf(w, id));
}

void stepTranscript(Walk &w)
{
    WalkState &s = w.s;
    for (qint64 id : cohortWithKrs(w)) {
        w.value(kValidateTranscript, {{QStringLiteral("id"), id}});
        Rows rows(w, kTranscriptRows, {{QStringLiteral("mahasiswa_id"), id}});
        // Course -> letter and points, as the editor lists them.
        QHash<QString, std::pair<QString, qint64>> shown;
        for (int r = 0; r < rows.size(); ++r)
            shown.insert(rows.at(r, "f_matakuliah_id"), {rows.at(r, "f_nilaihuruf"), hundredths(rows.at(r, "f_nilaimutu"))});
        // Each course graded this period shows its letter, or a better one of another attempt.
        for (const QStringList &k : w.rows(kGradedThisPeriod, withPeriod(s, {{QStringLiteral("id"), id}})))
            if (!shown.contains(k.value(0))
                || (shown[k.value(0)].first != k.value(1) && shown[k.value(0)].second <= hundredths(k.value(2))))
                w.broken << w.currentStep + QStringLiteral(": the transcript of %1 shows %2 for course %3 graded %4")
                                                .arg(nimOf(w, id), shown.value(k.value(0), {QStringLiteral("nothing"), 0}).first, k.value(0), k.value(1));
        const QString gpa = w.value(kKeptGpa, {{QStringLiteral("id"), id}});
        const QString ipk = w.value(QStringLiteral("select fn_ipkmhs(cint8(:id))"), {{QStringLiteral("id"), id}});
        if (gpa != ipk.left(4))
            w.broken << w.currentStep + QStringLiteral(": the transcript of %1 shows IPK %2, the prints %3").arg(nimOf(w, id), gpa, ipk);
    }
}

void stepProvisionalTranscript(Walk &w)
{
    WalkState &s = w.s;
    // A paid student with grades.
    qint64 id = 0;
    for (qint64 candidate : cohortWithKrs(w))
        if (candidate != s.owingId && candidate != s.dispensedId && periodFlag(w, candidate, kResultCardFlag)) {
            id = candidate;
            break;
        }
    if (!id)
        fail(QStringLiteral("no student of the cohort has a result card"));
    w.value(kValidateTranscript, {{QStringLiteral("id"), id}});
    Rows student(w, kProvisionalStudent, {{QStringLiteral("id"), id}});
    const QString nim = student.at(0, "f_npm");
    if (student.at(0, "f_saldoakhir").toDouble() < 0)
        w.broken << w.currentStep + QStringLiteral(": %1 may not have a provisional transcript: he owes").arg(nim);

    // The snapshot the print reads, written and read back as the report does.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rptCetakTK.cds"));
    {
        plat::Query q(&w.conn);
        q.setSql(kProvisionalRows);
        q.bind(QStringLiteral("mahasiswa_id"), id);
        q.bind(QStringLiteral("kodeminatmhs"), student.at(0, "fn_kodeminatmhs"));
        plat::ClientDataset rows;
        rows.setProvider(&q);
        rows.open();
        rows.saveToFile(file);
    }
    plat::ClientDataset printed;
    printed.loadFromFile(file);
    const int course = printed.fieldIndex(QStringLiteral("f_matakuliah_id"));
    const int letter = printed.fieldIndex(QStringLiteral("f_nilaihuruf"));
    const int sks = printed.fieldIndex(QStringLiteral("f_sks"));
    const int mutu = printed.fieldIndex(QStringLiteral("f_nilaimutu"));
    QHash<QString, std::pair<QString, qint64>> onPaper;
    qint64 points = 0, credits = 0;
    for (int r = 0; r < printed.rowCount(); ++r) {
        onPaper.insert(printed.text(r, course), {printed.text(r, letter), hundredths(printed.text(r, mutu))});
        if (!printed.text(r, letter).isEmpty()) {
            points += hundredths(printed.text(r, mutu)) * printed.text(r, sks).toLongLong();
            credits += printed.text(r, sks).toLongLong();
        }
    }
    for (const QStringList &k : w.rows(kGradedThisPeriod, withPeriod(s, {{QStringLiteral("id"), id}})))
        if (!onPaper.contains(k.value(0))
            || (onPaper[k.value(0)].first != k.value(1) && onPaper[k.value(0)].second <= hundredths(k.value(2))))
            w.broken << w.currentStep + QStringLiteral(": the provisional transcript of %1 prints %2 for course %3 graded %4")
                                            .arg(nim, onPaper.value(k.value(0), {QStringLiteral("nothing"), 0}).first, k.value(0), k.value(1));
    const QString ipk = student.at(0, "fn_ipkmhs");
    if (hundredths(ipk) != averageHundredths(points, credits))
        w.broken << w.currentStep + QStringLiteral(": the provisional transcript of %1 prints IPK %2, its rows make %3")
                                        .arg(nim, ipk, QString::number(averageHundredths(points, credits) / 100.0, 'f', 2));
}

QList<std::pair<const char *, Step>> gradeSteps()
{
    return {{"exam timetable and seats", stepExamTimetable},
            {"exam cards", stepExamCards},
            {"grade window", stepGradeWindow},
            {"grades", stepGrades},
            {"grade correction", stepGradeCorrection},
            {"hand-over", stepHandOver},
            {"KHS", stepKhs},
            {"transcript", stepTranscript},
            {"provisional transcript", stepProvisionalTranscript}};
}

// ---- invariants

QStringList checkGrades(Walk &w)
{
    QStringList out;
    const Walk::Params cohort = withPeriod(w.s, {{QStringLiteral("ids"), idArray(w.s.mahasiswaIds)}});
    // Every graded KRS row on the transcript with its letter (or a better attempt's).
    for (const QStringList &r : w.rows(
             QStringLiteral("select s.f_npm, m.f_kodemk, k.f_nilaihuruf, coalesce(t.f_nilaihuruf, '-') "
                            "from tbl_krs k join tbl_mahasiswa s on s.f_mahasiswa_id = k.f_mahasiswa_id "
                            "join tbl_matakuliah m on m.f_matakuliah_id = k.f_matakuliah_id "
                            "left join tbl_transkrip t on t.f_mahasiswa_id = k.f_mahasiswa_id and t.f_matakuliah_id = k.f_matakuliah_id "
                            "where k.f_mahasiswa_id = any(cast(:ids as bigint[])) and k.f_nilaihuruf <> '' "
                            "  and k.f_thakad = :thakad and k.f_semester = cint2(:semester) and k.f_perkuliahan = cint2(:perkuliahan) "
                            "  and not exists (select 1 from tbl_transkriphapus h where h.f_mahasiswa_id = k.f_mahasiswa_id "
                            "                  and h.f_matakuliah_id = k.f_matakuliah_id) "
                            "  and (t.f_transkrip_id is null or (t.f_nilaihuruf is distinct from k.f_nilaihuruf "
                            "       and coalesce(fn_nilaimutu_baru(t.f_nilaihuruf, s.f_progdi_id), -1) "
                            "           <= fn_nilaimutu_baru(k.f_nilaihuruf, s.f_progdi_id))) "
                            "order by 1, 2"),
             cohort))
        out << QStringLiteral("%1's %2 is graded %3 but the transcript has %4").arg(r.value(0), r.value(1), r.value(2), r.value(3));
    // IPK: the stored one and the prints' one equal the sum over the valid graded rows.
    for (const QStringList &r : w.rows(
             QStringLiteral("select s.f_npm, coalesce(s.f_ipk, ''), fn_ipkmhs(s.f_mahasiswa_id), coalesce(to_char(round("
                            "  (select sum(fn_nilaimutu_baru(t.f_nilaihuruf, s.f_progdi_id) * c.f_sks) / nullif(sum(c.f_sks), 0) "
                            "   from tbl_transkrip t join tbl_matakuliah c on c.f_matakuliah_id = t.f_matakuliah_id "
                            "   where t.f_mahasiswa_id = s.f_mahasiswa_id and t.f_statusvalid = 1 and coalesce(t.f_nilaihuruf, '') <> ''), 2), "
                            "  'FM0.00'), '') as ipk "
                            "from tbl_mahasiswa s where s.f_mahasiswa_id = any(cast(:ids as bigint[])) order by 1"),
             {{QStringLiteral("ids"), idArray(w.s.mahasiswaIds)}}))
        if (r.value(1) != r.value(3) || r.value(2) != r.value(3))
            out << QStringLiteral("%1's IPK is %2 (prints %3) but the transcript's rows make %4")
                       .arg(r.value(0), r.value(1), r.value(2), r.value(3));
    // IPS of every printed result card: the sum over the period's graded KRS rows.
    for (const QStringList &r : w.rows(
             QStringLiteral("select s.f_npm, h.f_ips, h.f_skssemester, x.ips, x.sks from tbl_mahasiswahistori h "
                            "join tbl_mahasiswa s on s.f_mahasiswa_id = h.f_mahasiswa_id "
                            "cross join lateral (select coalesce(round(sum(fn_nilaimutu_baru(k.f_nilaihuruf, s.f_progdi_id) * c.f_sks) "
                            "      filter (where k.f_nilaihuruf <> '') / nullif(sum(c.f_sks) filter (where k.f_nilaihuruf <> ''), 0), 2), 0) as ips, "
                            "    coalesce(sum(c.f_sks), 0) as sks "
                            "  from tbl_krs k join tbl_matakuliah c on c.f_matakuliah_id = k.f_matakuliah_id "
                            "  where k.f_mahasiswa_id = h.f_mahasiswa_id and k.f_thakad = h.f_thakad "
                            "    and k.f_semester = h.f_semester and k.f_perkuliahan = h.f_perkuliahan) x "
                            "where h.f_mahasiswa_id = any(cast(:ids as bigint[])) and h.f_thakad = :thakad "
                            "  and h.f_semester = cint2(:semester) and h.f_perkuliahan = cint2(:perkuliahan) "
                            "  and fn_statusmahasiswa_kode(h.f_mahasiswa_id, 4, h.f_thakad, h.f_semester, h.f_perkuliahan) = 1 "
                            "  and (h.f_ips is distinct from x.ips or h.f_skssemester is distinct from x.sks) order by 1"),
             cohort))
        out << QStringLiteral("%1's result card has IPS %2 over %3 credits but the KRS rows make %4 over %5")
                   .arg(r.value(0), r.value(1), r.value(2), r.value(3), r.value(4));
    return out;
}

QStringList checkExamRooms(Walk &w)
{
    QStringList out;
    // Each room of each slot of the walk's classes: the students seated there, their highest
    // seat and any seat given twice, against what the room seats for that exam; and no other
    // slot in the same room at an overlapping time.
    for (const QStringList &r : w.rows(
             QStringLiteral("with slot as ( "
                            "  select u.*, r.f_ruang_id, g.f_koderuang, "
                            "         case u.f_jenisujian_id when 1 then g.f_kapasitasuts else g.f_kapasitasuas end as kap "
                            "  from tbl_jadwalujian u join tbl_jadwalujianruang r on r.f_jadwalujian_id = u.f_jadwalujian_id "
                            "  join tbl_ruang g on g.f_ruang_id = r.f_ruang_id "
                            "  where u.f_jadwal_id in (select distinct fn_jadwalinduk(x) from unnest(cast(:ids as bigint[])) x)), "
                            "seated as ( "
                            "  select s.f_jadwalujian_id, s.f_ruang_id, s.f_koderuang, s.kap, s.f_jenisujian_id, s.f_jadwal_id, "
                            "         count(k.f_krs_id) as n, coalesce(max(k.seat), 0) as top, count(distinct k.seat) as distinct_seats "
                            "  from slot s left join lateral (select f_krs_id, case s.f_jenisujian_id when 1 then f_nodudukuts "
                            "         else f_nodudukuas end as seat from tbl_krs k where (k.f_jadwal_id = s.f_jadwal_id or k.f_jadwal_id in "
                            "           (select g.f_jadwal_id from tbl_jadwal g where g.f_jadwalgabungan_id = s.f_jadwal_id)) "
                            "         and case s.f_jenisujian_id when 1 then k.f_ruanguts else k.f_ruanguas end = s.f_ruang_id) k on true "
                            "  group by 1, 2, 3, 4, 5, 6) "
                            "select f_jadwal_id, f_jenisujian_id, f_koderuang, n, kap, top, distinct_seats from seated "
                            "where n > kap or top > kap or distinct_seats < n "
                            "union all "
                            "select a.f_jadwal_id, a.f_jenisujian_id, a.f_koderuang, -1, b.f_jadwal_id, 0, 0 from slot a "
                            "join tbl_jadwalujian b on b.f_jadwalujian_id <> a.f_jadwalujian_id and b.f_tglujian = a.f_tglujian "
                            "  and b.f_jammulai < a.f_jamselesai and a.f_jammulai < b.f_jamselesai "
                            "join tbl_jadwalujianruang br on br.f_jadwalujian_id = b.f_jadwalujian_id and br.f_ruang_id = a.f_ruang_id "
                            "order by 1, 2, 3"),
             {{QStringLiteral("ids"), idArray(w.s.jadwalIds)}})) {
        const QString exam = r.value(1) == QLatin1String("1") ? QStringLiteral("UTS") : QStringLiteral("UAS");
        if (r.value(3) == QLatin1String("-1"))
            out << QStringLiteral("the %1 of class %2 shares room %3 with class %4 at the same time")
                       .arg(exam, r.value(0), r.value(2), r.value(4));
        else
            out << QStringLiteral("room %1 seats %2 at the %3 of class %4 but holds %5 (highest seat %6, %7 different seats)")
                       .arg(r.value(2), r.value(4), exam, r.value(0), r.value(3), r.value(5), r.value(6));
    }
    return out;
}

void addGradeInvariants(Walk &w)
{
    w.addInvariant(QStringLiteral("grades"), checkGrades);
    w.addInvariant(QStringLiteral("exam rooms"), checkExamRooms);
}

} // namespace semester
