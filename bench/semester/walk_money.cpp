// The first half of the walk: intake to the paid UKV bills, and the invariants of money and
// KRS. It calls the server functions the screens call, and stores what no function stores
// through the subsystems' own units; the courses and classes the cohort registers in are the
// walk's own, made as the curriculum office would.

#include "bench/semester/walk.h"
#include "scratchdb/ownrows.h"

#include "admissions/camarurecord.h"
#include "admissions/intakeoffice.h"
#include "finance/ledgerline.h"
#include "platform/query.h"

#include <QDate>

#include <stdexcept>

namespace semester {

namespace {

const QString kUser = QStringLiteral("walk");
const QString kComputer = QStringLiteral("WALK-PC");
// The cohort's NIMs count from here, clear of the demo's sequences.
constexpr int kNimSequenceStart = 900;
constexpr int kApplicantBill = 2500000;
constexpr int kCreditTariff = 150000;

// ---- the server functions the screens call, each one statement with :name parameters
const QString kNextFormNumber = QStringLiteral("select fn_nomorformulir(cast(:tahun as integer))");
const QString kSaveScore = QStringLiteral("select fn_prosesnilaiujiancamaru(cint8(:camaru_id), cint4(:materi_id), :nilai)");
const QString kPostApplicantBill = QStringLiteral("select fn_inputtagihancamaru(cint8(:id), :tarif)");
const QString kReRegistration = QStringLiteral("select fn_daftarulangcamaru(cint8(:camaru_id), :username, :computer)");
const QString kOpenKrsWindow = QStringLiteral(
    "select fn_prosespembukaankrs(:progdi_id, :jenisperkuliahan, :angkatan, :tglbuka, :tgltutup, :jambuka, :jamtutup, "
    "cint2(:daftarkelas_id))");
const QString kRegister = QStringLiteral(
    "select fn_inputkrsmhs(cint8(:mahasiswa_id), cint8(:jadwal_id), :thakad, cint2(:semester), cint2(:perkuliahan), "
    ":komputer, :username)");
const QString kDropKrsRow = QStringLiteral("select fn_deletekrs(cint8(:krs_id), cast(:username as text))");
const QString kRecomputeUkv = QStringLiteral(
    "select fn_verifikasiinputkrsmhs(cint8(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kPrepareUkvExport = QStringLiteral(
    "select fn_export_krs_keuangan_mhs(cint8(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kResyncBills = QStringLiteral("select fn_resync_h2h_mahasiswa(cint8(:mahasiswa_id))");

// ---- what the walk reads

const QString kApplicantId = QStringLiteral(
    "select f_camaru_id from tbl_camaru where f_nomorformulir = :noformulir and f_angkatan = cast(:angkatan as integer)");
const std::pair<const char *, const char *> kFirstKeys[] = {
    {"f_jalurmasuk", "select min(f_kodejalur) from tbl_jalurmasuk"},
    {"f_lokasidaftar_id", "select min(f_lokasidaftarpmb_id) from tbl_lokasidaftarpmb"},
    {"lokasikampus_id", "select min(f_lokasikampus_id) from tbl_lokasikampus"},
    {"relasiruvo", "SELECT min(f_kode) FROM k_statushubunganruvo"},
    {"pilihancarabayar", "SELECT min(f_kode) FROM k_pilihancarabayarcamaru"},
    {"reduksi_id", "select min(f_reduksi_id) from tbl_reduksi"},
};
const QString kSubjects = QStringLiteral("select f_materiujiancamaru_id from v_materiujiancamaru order by f_namamateriujian");
const QString kApplicantLines = QStringLiteral(
    "SELECT f_keuangan_id, f_nilaisaldo, f_kodereferensi FROM v_keuanganmaba WHERE f_camaru_id = :camaru_id and "
    "f_kodereferensi = :kode and f_statuslunas = 0 ORDER BY f_keuangan_id");
const QString kStudentOf = QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = :npm");
const QString kMaxCredits = QStringLiteral("select fn_maxsks(cint8(:mahasiswa_id), null)");
// The period's open UKV line, as the ledger's line dialog loads it.
const QString kOpenUkvLine = QStringLiteral(
    "select f_keuangan_id, f_tahap, f_keterangan, to_char(coalesce(f_tglbatasbayar, current_date + 14), 'DD/MM/YYYY') "
    "from tbl_keuangan where f_mahasiswa_id = :mahasiswa_id and f_jeniskeuangan_id = 2 and f_thakad = :thakad "
    "and f_semester = :semester and f_perkuliahan = :perkuliahan and f_statuslunas = 0");
const QString kOpenBills = QStringLiteral(
    "select id_record_tagihan, total_nilai_tagihan from tagihan where nomor_pembayaran = :nim and is_tagihan_aktif = 1 "
    "order by id_record_tagihan");
// One KRS row of the student in the period, as the KRS window lists them.
const QString kOneKrsRow = QStringLiteral(
    "select min(f_krs_id) from tbl_krs where f_mahasiswa_id = cast(:mahasiswa_id as integer) and f_thakad = :thakad "
    "and f_semester = cast(:semester as smallint) and f_perkuliahan = cast(:perkuliahan as smallint)");
// How the last bank event of a payment number was noted: booked|why.
const QString kLastNoted = QStringLiteral(
    "select f_dibukukan || '|' || f_keterangan from tbl_h2h_pembayarancek where nomor_pembayaran = :nim "
    "order by f_pembayarancek_id desc limit 1");

// ---- the bank's own rows: a paid payment and its detail line
const QString kBankPayment = QStringLiteral(
    "with b as (insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, "
    "waktu_transaksi_bank, kode_bank, kanal_bayar_bank, kode_terminal_bank, total_nilai_pembayaran, "
    "status_pembayaran, billref, metode_pembayaran, key_val_2) "
    "values (cast(nullif(:tagihan, '') as bigint), :nomor, :jurnal, to_char(now(), 'YYYYMMDDHH24MISS'), '009', "
    "'TELLER', 'T01', cast(:jumlah as numeric), 1, :tagihan, 'TUNAI', :kunci) returning id_record_pembayaran) "
    "insert into detil_pembayaran (id_record_pembayaran, deskripsi, nominal) "
    "select id_record_pembayaran, :deskripsi, cast(:jumlah as numeric) from b");

// ---- the NIM counter of the intake and programme (a fixture), the walk's courses and classes
const QString kNimCounter = QStringLiteral(
    "insert into tbl_nomorurut (f_jenis, f_kunci, f_nomor) values ('NIM', :kunci, cast(:nomor as integer)) "
    "on conflict (f_jenis, f_kunci) do update set f_nomor = greatest(tbl_nomorurut.f_nomor, excluded.f_nomor)");
const QString kNewCourse = QStringLiteral(
    "insert into tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_tarifmatakuliah) "
    "values (cast(:p as integer), cast(:kur as integer), cast(:kode as varchar), 'MATAKULIAH JALAN SEMESTER ' || cast(:kode as varchar), "
    "cast(:sks as integer), cast(:tarif as numeric))");
const QString kNewClass = QStringLiteral(
    "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
    "f_kelas, f_kapasitas) select f_matakuliah_id, f_progdi_id, cast(:d as integer), :thakad, "
    "cast(:semester as smallint), cast(:perkuliahan as smallint), :kelas, cast(:kapasitas as integer) "
    "from tbl_matakuliah where f_progdi_id = cast(:p as integer) and f_kurikulum = cast(:kur as integer) "
    "and f_kodemk = :kode returning f_jadwal_id");
const QString kNewSectionCode =
    QStringLiteral("insert into tbl_kelas (f_kode) values (:kelas) on conflict (f_kode) do nothing");
const QString kPrerequisite = QStringLiteral(
    "insert into tbl_matakuliahsyarat (f_matakuliah_id, f_matakuliah_id_syarat, f_nilaisyarat) "
    "select p.f_matakuliah_id, r.f_matakuliah_id, 'C' from tbl_matakuliah p, tbl_matakuliah r "
    "where p.f_kodemk = 'SMW202' and r.f_kodemk = 'SMW101' and p.f_progdi_id = cast(:p as integer) "
    "and r.f_progdi_id = p.f_progdi_id and p.f_kurikulum = cast(:kur as integer) and r.f_kurikulum = p.f_kurikulum");

void require(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

// A call the walk expects to go through: its answer must be empty.
void accepted(Walk &w, const QString &what, const QString &sql, const Walk::Params &params)
{
    const QString answer = w.value(sql, params);
    require(answer.trimmed().isEmpty(), what + ": " + answer);
}

// A refused call must be refused for the reason the step meant to meet.
void refusedFor(const QString &answer, const QString &reason)
{
    require(answer.contains(reason), "refused for another reason than " + reason + ": " + answer);
}

QString today() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The walk's courses (code prefix SMW) in the cohort's programme and curriculum.
struct Course {
    QString code;
    int credits;
    int sections;
};

} // namespace

// The intake of the active period's year, and its applicants entered as the entry dialog does.
void stepIntake(Walk &w)
{
    WalkState &s = w.s;
    // A programme with a curriculum and credit bands, a class list, and the active period a
    // student of theirs registers in (the programme's own, else the institution's).
    const auto found = w.rows(testsupport::kRegularProgramme);
    require(!found.isEmpty(), "no programme with credit bands and an active period");
    s.progdiId = found[0][0].toInt();
    s.daftarkelasId = found[0][1].toInt();
    s.thakad = found[0][2];
    s.semester = found[0][3].toInt();
    s.perkuliahan = found[0][4].toInt();
    const QString kurikulum = found[0][5];
    const QString angkatan = s.thakad.left(4);
    {
        plat::Query q(&w.conn);
        StoreIntakePeriod(q, angkatan, QString::number(s.semester));
    }
    w.fixture(kNimCounter, {{"kunci", angkatan.right(2) + QStringLiteral("%1").arg(s.progdiId, 3, 10, QLatin1Char('0'))},
                            {"nomor", kNimSequenceStart}});

    const QString insert = CamaruInsertSql();
    // The entry dialog's lists, each on its first entry.
    QList<std::pair<QString, QString>> firstKeys;
    for (const auto &[param, sql] : kFirstKeys)
        firstKeys.append({QString::fromLatin1(param), w.value(QString::fromLatin1(sql))});
    for (int i = 0; i < w.applicants; ++i) {
        const QString form = w.value(kNextFormNumber, {{"tahun", angkatan}});
        Walk::Params p;
        for (const BiodataColumn &c : CamaruColumns()) {
            if (!c.WrittenBy(true) || c.coding == BiodataCoding::Literal || c.coding == BiodataCoding::Server)
                continue;
            QString v = c.coding == BiodataCoding::Date ? QStringLiteral("01/07/2008") : QStringLiteral("0");
            if (c.coding == BiodataCoding::Login)
                v = c.column == QLatin1String("f_komputer") ? kComputer : kUser;
            p.append({c.paramName(), v});
        }
        const auto set = [&p](const QString &name, const QVariant &v) {
            for (auto &[n, value] : p)
                if (n == name)
                    value = v;
        };
        set("f_nomorformulir", form);
        set("f_nama", QStringLiteral("PESERTA JALAN SEMESTER %1").arg(i + 1, 4, 10, QLatin1Char('0')));
        set("f_progdi_id", s.progdiId);
        set("f_semestermasuk", s.semester);
        set("f_angkatan", angkatan);
        set("f_kurikulum", kurikulum);
        set("f_gelombang", 1);
        set("f_hargabeli", 300000);
        set("f_jeniskelamin", 1 + i % 2);
        set("daftarkelas_id", s.daftarkelasId);
        for (const auto &[param, key] : firstKeys)
            set(param, key);
        w.run(insert, p);
        const QString id = w.value(kApplicantId, {{"noformulir", form}, {"angkatan", angkatan}});
        require(!id.isEmpty(), "applicant " + form + " not found after its insert");
        s.camaruIds << id.toLongLong();
    }
}

// Scores in every test subject; all but the last applicant accepted. The rejected one gets no
// bill and no NIM.
void stepScores(Walk &w)
{
    WalkState &s = w.s;
    const auto subjects = w.rows(kSubjects);
    require(!subjects.isEmpty(), "no test subjects");
    for (int i = 0; i < s.camaruIds.size(); ++i) {
        for (int k = 0; k < subjects.size(); ++k)
            w.value(kSaveScore, {{"camaru_id", s.camaruIds[i]}, {"materi_id", subjects[k][0]},
                                 {"nilai", QString::number(55 + (i * 7 + k * 11) % 45)}});
        plat::Query q(&w.conn);
        StoreAcceptance(q, QString::number(s.camaruIds[i]), i != s.camaruIds.size() - 1, false);
    }
}

// The re-registration bill of each accepted applicant, paid at the bank under his test number
// and settled by the office with the bank's journal number. The rejected one is refused a bill.
void stepApplicantBills(Walk &w)
{
    WalkState &s = w.s;
    require(s.camaruIds.size() >= 5, "too few applicants to walk");
    const qint64 rejected = s.camaruIds.last();
    refusedFor(w.refusedCall("bill for a rejected applicant", kPostApplicantBill, {{"tarif", kApplicantBill}, {"id", rejected}}),
               "BELUM DITERIMA");
    // The account the bill dialog offers first.
    const QString account = w.value(kApplicantPaymentAccounts);
    for (qint64 id : s.camaruIds) {
        if (id == rejected)
            continue;
        accepted(w, "applicant bill", kPostApplicantBill, {{"tarif", kApplicantBill}, {"id", id}});
        const QString testNo = w.value("select f_nomorujian from tbl_camaru where f_camaru_id = :id", {{"id", id}});
        const auto lines = w.rows(kApplicantLines, {{"camaru_id", id}, {"kode", testNo}});
        require(lines.size() == 1, "applicant " + testNo + " has " + QString::number(lines.size()) + " open bills");
        const QString journal = QStringLiteral("JRN") + testNo;
        w.bank(kBankPayment, {{"tagihan", QString()}, {"nomor", testNo}, {"jurnal", journal},
                              {"jumlah", lines[0][1]}, {"kunci", testNo}, {"deskripsi", "DAFTAR ULANG " + testNo}});
        plat::Query q(&w.conn);
        StoreApplicantPayment(q, lines[0][0],
                              {.user = kUser, .date = today(), .receipt = journal, .accountId = account, .computer = kComputer});
    }
}

// Every paid applicant becomes a student with a NIM; the rejected one is refused.
void stepReRegistration(Walk &w)
{
    WalkState &s = w.s;
    require(!s.camaruIds.isEmpty(), "no applicants");
    const qint64 rejected = s.camaruIds.last();
    refusedFor(w.refusedCall("re-registration of a rejected applicant", kReRegistration,
                             {{"camaru_id", rejected}, {"username", kUser}, {"computer", kComputer}}),
               "BELUM DITERIMA");
    for (qint64 id : s.camaruIds) {
        if (id == rejected)
            continue;
        const QString nim = w.value(kReRegistration, {{"camaru_id", id}, {"username", kUser}, {"computer", kComputer}});
        require(!nim.isEmpty(), "no NIM for applicant " + QString::number(id));
        const QString student = w.value(kStudentOf, {{"npm", nim}});
        require(!student.isEmpty(), "no student row for NIM " + nim);
        s.nims << nim;
        s.mahasiswaIds << student.toLongLong();
    }
}

// The cohort's courses and classes, in sections of at most w.sectionSeats students (the last
// section of the sixth course one seat short of its students), a course past the credit limit
// and one with a prerequisite; and the cohort's KRS window, open today.
void stepKrsWindow(Walk &w)
{
    WalkState &s = w.s;
    require(s.mahasiswaIds.size() >= 4, "too few students to walk");
    const int students = s.mahasiswaIds.size();
    const int sections = (students + w.sectionSeats - 1) / w.sectionSeats;
    const int lastSection = students - (sections - 1) * w.sectionSeats;
    // New students' limit: the programme's largest band. The six regular courses fill it.
    const int limit = w.value(kMaxCredits, {{"mahasiswa_id", s.mahasiswaIds[0]}}).toInt();
    require(limit >= 6, "credit limit " + QString::number(limit) + " too small to walk");
    QList<Course> courses;
    for (int i = 0; i < 6; ++i)
        courses.append({QStringLiteral("SMW10%1").arg(i + 1), limit / 6 + (i < limit % 6 ? 1 : 0), sections});
    courses.append({QStringLiteral("SMW201"), 2, 1});  // past the limit
    courses.append({QStringLiteral("SMW202"), 2, 1});  // needs SMW101
    const QString kurikulum = w.value("select f_kurikulumaktif from tbl_progdi where f_progdi_id = :p",
                                      {{"p", s.progdiId}});
    const Walk::Params where = {{"p", s.progdiId}, {"kur", kurikulum}};
    for (int c = 0; c < courses.size(); ++c) {
        const Course &course = courses[c];
        Walk::Params p = where;
        p << Walk::Params{{"kode", course.code}, {"sks", course.credits}, {"tarif", course.credits * kCreditTariff}};
        w.run(kNewCourse, p);
        for (int g = 0; g < course.sections; ++g) {
            const QString section = QStringLiteral("W%1").arg(g + 1, 2, 10, QLatin1Char('0'));
            w.fixture(kNewSectionCode, {{"kelas", section}});
            const bool short1 = c == 5 && g == course.sections - 1;
            p = where;
            p << periodParams(s);
            p << Walk::Params{{"kode", course.code}, {"d", s.daftarkelasId}, {"kelas", section},
                              {"kapasitas", short1 ? lastSection - 1 : w.sectionSeats}};
            s.jadwalIds << w.value(kNewClass, p).toLongLong();
        }
    }
    w.run(kPrerequisite, where);
    const QString jenis = w.value("select f_jenisperkuliahan from tbl_daftarkelas where f_daftarkelas_id = :d",
                                  {{"d", s.daftarkelasId}});
    const QDate day = QDate::currentDate();
    accepted(w, "KRS window", kOpenKrsWindow,
             {{"progdi_id", s.progdiId}, {"jenisperkuliahan", jenis}, {"angkatan", s.thakad.left(4)},
              {"tglbuka", day.addDays(-1).toString("dd/MM/yyyy")}, {"tgltutup", day.addDays(1).toString("dd/MM/yyyy")},
              {"jambuka", "00:00"}, {"jamtutup", "23:59"}, {"daftarkelas_id", s.daftarkelasId}});
}

namespace {
// Where stepKrsWindow put the classes in s.jadwalIds: the six regular courses' sections in
// course order, then the course past the limit and the one with the prerequisite.
struct ClassLayout {
    int sections;
    int seats;
    explicit ClassLayout(const Walk &w) : sections((int(w.s.jadwalIds.size()) - 2) / 6), seats(w.sectionSeats)
    {
        const WalkState &s = w.s;
        require(sections >= 1 && s.jadwalIds.size() == 6 * sections + 2, "the walk's classes are not laid out");
    }
    // The section of a regular course that the i-th student attends.
    int regular(int course, int student) const { return course * sections + student / seats; }
    int pastLimit() const { return 6 * sections; }
    int withPrerequisite() const { return 6 * sections + 1; }
};
} // namespace

// Every student into his section of the six regular courses; the last one finds the sixth
// course's section full. Then the first student past the credit limit, and the last into a
// course whose prerequisite he has not passed.
void stepKrsEntry(Walk &w)
{
    WalkState &s = w.s;
    const auto call = [&](qint64 student, qint64 schedule) {
        Walk::Params p = periodParams(s);
        p << Walk::Params{{"mahasiswa_id", student}, {"jadwal_id", schedule}, {"komputer", kComputer}, {"username", kUser}};
        return p;
    };
    require(s.mahasiswaIds.size() >= 4, "no students to register");
    const ClassLayout classes(w);
    const int last = s.mahasiswaIds.size() - 1;
    for (int i = 0; i <= last; ++i)
        for (int c = 0; c < 6; ++c) {
            const qint64 klass = s.jadwalIds[classes.regular(c, i)];
            if (i == last && c == 5)
                refusedFor(w.refusedCall("registration in a full class", kRegister, call(s.mahasiswaIds[i], klass)),
                           "PENUH");
            else
                accepted(w, "registration of " + s.nims[i], kRegister, call(s.mahasiswaIds[i], klass));
        }
    refusedFor(w.refusedCall("registration past the credit limit", kRegister,
                             call(s.mahasiswaIds[0], s.jadwalIds[classes.pastLimit()])),
               "SKS MELEBIHI BATAS");
    refusedFor(w.refusedCall("registration without the prerequisite", kRegister,
                             call(s.mahasiswaIds[last], s.jadwalIds[classes.withPrerequisite()])),
               "PRASYARAT BELUM TERPENUHI: SMW101");
}

// The KRS billing update, the UKV line marked active for the bank and the gateway bill made;
// the bank is paid by every student but the two that stay owing.
void stepUkvBills(Walk &w)
{
    WalkState &s = w.s;
    require(s.mahasiswaIds.size() >= 4, "no students to bill");
    const ClassLayout classes(w);
    s.owingId = s.mahasiswaIds[1];
    s.dispensedId = s.mahasiswaIds[2];
    s.droppingId = s.mahasiswaIds[3];
    s.cashierId = s.mahasiswaIds[4];
    const QString account = w.value(kApplicantPaymentAccounts);
    for (int i = 0; i < s.mahasiswaIds.size(); ++i) {
        const qint64 id = s.mahasiswaIds[i];
        Walk::Params p = periodParams(s);
        p.append({"mahasiswa_id", id});
        accepted(w, "UKV update", kRecomputeUkv, p);
        accepted(w, "UKV export", kPrepareUkvExport, p);
        const auto line = w.rows(kOpenUkvLine, p);
        require(line.size() == 1, s.nims[i] + " has " + QString::number(line.size()) + " open UKV lines");
        // The line's terms as the ledger's line dialog shows them, made collectable by the bank.
        const LedgerLineTerms terms{.thakad = s.thakad,
                                    .semester = s.semester,
                                    .perkuliahan = s.perkuliahan,
                                    .tahap = line[0][1].toInt(),
                                    .keterangan = line[0][2],
                                    .tagihanAktif = 1,
                                    .tanggalAktif = line[0][3]};
        {
            plat::Query q(&w.conn);
            StoreLedgerLineTerms(q, line[0][0], terms);
        }
        accepted(w, "gateway bill", kResyncBills, {{"mahasiswa_id", id}});
        if (id == s.owingId || id == s.dispensedId)
            continue;
        // The last student, one class short, takes one more after his bill went to the bank:
        // the bank must then ask for the new total.
        if (i == s.mahasiswaIds.size() - 1) {
            Walk::Params r = periodParams(s);
            r << Walk::Params{{"mahasiswa_id", id}, {"jadwal_id", s.jadwalIds[classes.pastLimit()]}, {"komputer", kComputer},
                              {"username", kUser}};
            accepted(w, "registration after the bill of " + s.nims[i], kRegister, r);
        }
        // One drops a course after his bill went to the bank: the bill follows, the bank asks less.
        if (id == s.droppingId) {
            Walk::Params d = periodParams(s);
            d.append({"mahasiswa_id", id});
            const QString total = w.rows(kOpenBills, {{"nim", s.nims[i]}}).value(0).value(1);
            accepted(w, "drop of a course of " + s.nims[i], kDropKrsRow,
                     {{"krs_id", w.value(kOneKrsRow, d)}, {"username", "'" + kUser + "'"}});
            require(w.rows(kOpenBills, {{"nim", s.nims[i]}}).value(0).value(1).toLongLong() < total.toLongLong(),
                    "the gateway bill of " + s.nims[i] + " kept its total after a course was dropped");
        }
        // One pays his UKV line at the cashier while the bill is with the bank: the bill has no
        // line left, and the old total the bank collects all the same is noted, not booked.
        if (id == s.cashierId) {
            const auto shown = w.rows(kOpenBills, {{"nim", s.nims[i]}});
            require(shown.size() == 1, s.nims[i] + " has no gateway bill for the cashier to overtake");
            plat::Query q(&w.conn);
            require(StoreLedgerLinePayment(q, line[0][0], terms,
                                           {.receipt = "KAS" + s.nims[i],
                                            .accountId = account,
                                            .date = today(),
                                            .user = kUser,
                                            .computer = kComputer}),
                    "the cashier found the UKV line of " + s.nims[i] + " paid already");
            require(w.rows(kOpenBills, {{"nim", s.nims[i]}}).isEmpty(),
                    "the gateway bill of " + s.nims[i] + " is still offered after the cashier");
            w.bank(kBankPayment, {{"tagihan", shown[0][0]}, {"nomor", s.nims[i]}, {"jurnal", "JRN" + s.nims[i]},
                                  {"jumlah", shown[0][1]}, {"kunci", s.nims[i]}, {"deskripsi", "UKV " + s.nims[i]}});
            const QString noted = w.value(kLastNoted, {{"nim", s.nims[i]}});
            require(noted == "0|TAGIHAN TIDAK MEMPUNYAI RINCIAN TERBUKA",
                    "the bank's payment of " + s.nims[i] + " after the cashier is noted as " + noted);
            continue;
        }
        const auto bills = w.rows(kOpenBills, {{"nim", s.nims[i]}});
        require(bills.size() == 1, s.nims[i] + " has " + QString::number(bills.size()) + " open gateway bills");
        w.bank(kBankPayment, {{"tagihan", bills[0][0]}, {"nomor", s.nims[i]}, {"jurnal", "JRN" + s.nims[i]},
                              {"jumlah", bills[0][1]}, {"kunci", s.nims[i]}, {"deskripsi", "UKV " + s.nims[i]}});
    }
}

// What the bank received equals what it paid in the ledger and what was noted as not booked,
// for everyone of the intake: his applicant lines (paid by the office after the bank's payment)
// and, once a student, his lines the gateway booked, plus the unbooked part of every event of a
// payment under his NIM; against the bank's paid rows under his test number and his NIM. And
// every gateway bill of the cohort not yet settled holds exactly open, active lines of its
// period, with their total.
QStringList checkMoney(Walk &w)
{
    QStringList out;
    if (w.s.camaruIds.isEmpty())
        return out;
    const auto rows = w.rows(
        "with p as (select c.f_camaru_id, c.f_nomorujian, c.f_npm, m.f_mahasiswa_id from tbl_camaru c "
        "left join tbl_mahasiswa m on m.f_npm = c.f_npm where c.f_camaru_id = any (cast(:ids as bigint[]))), "
        "s as (select p.f_nomorujian, coalesce(p.f_npm, '') as nim, "
        "(select coalesce(sum(k.f_nilaisaldo), 0) from tbl_keuangan k where k.f_statuslunas = 1 "
        "and (k.f_camaru_id = p.f_camaru_id or (k.f_mahasiswa_id = p.f_mahasiswa_id and k.f_userlunas = 'H2H'))) "
        "+ (select coalesce(sum(c.f_nilaitakdibukukan), 0) from tbl_h2h_pembayarancek c "
        "where c.nomor_pembayaran = p.f_npm) as buku, "
        "(select coalesce(sum(b.total_nilai_pembayaran), 0) from pembayaran b where b.status_pembayaran = 1 "
        "and b.nomor_pembayaran in (p.f_nomorujian, p.f_npm)) as bank from p) "
        "select f_nomorujian, nim, buku, bank from s where buku <> bank order by 1",
        {{"ids", idArray(w.s.camaruIds)}});
    for (const QStringList &r : rows)
        out << QStringLiteral("%1 %2: ledger paid and noted %3, bank paid %4").arg(r[0], r[1], r[2], r[3]);
    if (w.s.mahasiswaIds.isEmpty())
        return out;
    for (const QStringList &r : w.rows(
             "with b as (select t.id_record_tagihan, t.kode_periode, t.total_nilai_tagihan, t.nomor_pembayaran "
             "from tagihan t join tbl_mahasiswa m on m.f_npm = t.nomor_pembayaran "
             "where m.f_mahasiswa_id = any (cast(:ids as bigint[])) and not fn_tagihanh2h_lunas(t.id_record_tagihan)) "
             "select b.nomor_pembayaran, b.id_record_tagihan, b.total_nilai_tagihan, coalesce(sum(k.f_nilaisaldo), 0), "
             "count(*) filter (where k.f_statuslunas <> 0 or k.f_tagihanaktif <> 1 "
             "or fn_kodeperiodeh2h(k.f_thakad, k.f_semester, k.f_perkuliahan) <> b.kode_periode) "
             "from b left join detil_tagihan d using (id_record_tagihan) left join tbl_keuangan k using (f_keuangan_id) "
             "group by 1, 2, 3 having b.total_nilai_tagihan <> coalesce(sum(k.f_nilaisaldo), 0) "
             "or count(*) filter (where k.f_statuslunas <> 0 or k.f_tagihanaktif <> 1 "
             "or fn_kodeperiodeh2h(k.f_thakad, k.f_semester, k.f_perkuliahan) <> b.kode_periode) > 0 order by 1, 2",
             {{"ids", idArray(w.s.mahasiswaIds)}}))
        out << QStringLiteral("%1: gateway bill %2 of %3 holds lines of %4, %5 of them paid, inactive or of another period")
                   .arg(r[0], r[1], r[2], r[3], r[4]);
    return out;
}

// Every KRS row of the cohort carries its UKV charge; the period's open UKV line equals the
// charges less the paid UKV lines; no class of the walk above its seats.
QStringList checkKrs(Walk &w)
{
    QStringList out;
    const WalkState &s = w.s;
    if (!s.mahasiswaIds.isEmpty()) {
        Walk::Params p = periodParams(s);
        p.append({"ids", idArray(s.mahasiswaIds)});
        for (const QStringList &r :
             w.rows("select m.f_npm, x.f_kodemk, k.f_tarifukv, fn_tarifukvkrs(k.f_mahasiswa_id, k.f_jadwal_id) "
                    "from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id) join tbl_matakuliah x using (f_matakuliah_id) "
                    "where k.f_mahasiswa_id = any (cast(:ids as bigint[])) and k.f_thakad = :thakad "
                    "and k.f_semester = cast(:semester as smallint) and k.f_perkuliahan = cast(:perkuliahan as smallint) "
                    "and k.f_tarifukv is distinct from fn_tarifukvkrs(k.f_mahasiswa_id, k.f_jadwal_id) order by 1, 2",
                    p))
            out << QStringLiteral("%1 %2: UKV charge %3, tariff %4").arg(r[0], r[1], r[2], r[3]);
        for (const QStringList &r : w.rows(
                 "with u as (select m.f_npm, "
                 "(select coalesce(sum(k.f_tarifukv), 0) from tbl_krs k where k.f_mahasiswa_id = m.f_mahasiswa_id "
                 "and k.f_thakad = :thakad and k.f_semester = cast(:semester as smallint) "
                 "and k.f_perkuliahan = cast(:perkuliahan as smallint)) as charges, "
                 "(select coalesce(sum(f_nilaisaldo), 0) from tbl_keuangan l where l.f_mahasiswa_id = m.f_mahasiswa_id "
                 "and l.f_jeniskeuangan_id = 2 and l.f_thakad = :thakad and l.f_semester = cast(:semester as smallint) "
                 "and l.f_perkuliahan = cast(:perkuliahan as smallint) and l.f_statuslunas = 1) as paid, "
                 "(select coalesce(sum(f_nilaisaldo), 0) from tbl_keuangan l where l.f_mahasiswa_id = m.f_mahasiswa_id "
                 "and l.f_jeniskeuangan_id = 2 and l.f_thakad = :thakad and l.f_semester = cast(:semester as smallint) "
                 "and l.f_perkuliahan = cast(:perkuliahan as smallint) and l.f_statuslunas = 0) as open, "
                 "(select count(*) from tbl_keuangan l where l.f_mahasiswa_id = m.f_mahasiswa_id "
                 "and l.f_jeniskeuangan_id = 2 and l.f_thakad = :thakad and l.f_semester = cast(:semester as smallint) "
                 "and l.f_perkuliahan = cast(:perkuliahan as smallint) and l.f_statuslunas = 0) as lines "
                 "from tbl_mahasiswa m where m.f_mahasiswa_id = any (cast(:ids as bigint[]))) "
                 "select f_npm, charges, paid, open, lines from u "
                 "where open <> greatest(charges - paid, 0) or lines > 1 order by 1",
                 p))
            out << QStringLiteral("%1: UKV charges %2 less paid %3, but open line(s) %4 (%5 lines)")
                       .arg(r[0], r[1], r[2], r[3], r[4]);
    }
    if (!s.jadwalIds.isEmpty())
        for (const QStringList &r :
             w.rows("select j.f_jadwal_id, j.f_kapasitas, fn_pesertajadwalreal(j.f_jadwal_id) from tbl_jadwal j "
                    "where j.f_jadwal_id = any (cast(:ids as bigint[])) and j.f_kapasitas > 0 "
                    "and fn_pesertajadwalreal(j.f_jadwal_id) > j.f_kapasitas order by 1",
                    {{"ids", idArray(s.jadwalIds)}}))
            out << QStringLiteral("class %1: %3 students in %2 seats").arg(r[0], r[1], r[2]);
    return out;
}

} // namespace semester
