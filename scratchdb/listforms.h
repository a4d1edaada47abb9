/*
 * Supplies pairs of list statements and the helpers that turn them into comparable text; it builds
 * SQL and reads JSON but runs nothing itself. listForms gives the pairs, and listChoicesSql makes
 * the query whose JSON answer parseListChoices splits into name and value lists. bindLiterals
 * writes one such choice into both statements of a pair, and listRowsSql wraps each so that its
 * whole answer comes back as a single string. The caller must run kFunctionsBefore on the database
 * first, because the old grade recap calls a function in the ruv_sebelum schema.
 */
#pragma once
// Lists rewritten for a large university, each beside the per-row form it replaced (a function
// per class or student, or the whole ledger summed first), for tests that compare their answers
// and the bench that times both. Header only: it reads the windows' statements from their
// modules, which the test and bench programs link.

#include "exams/examcards.h"
#include "finance/financereports.h"
#include "finance/studentstatements.h"
#include "finance/unitKRSUpdateKeuangan.h"
#include "grades/unitEntriNilaiRekap.h"
#include "grades/unitKHSCetak.h"
#include "krs/unitKRSCetakAll.h"
#include "krs/unitKRSJadwal.h"
#include "schedule/unitCetakDPMK.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>

namespace testsupport {

// The functions as they stood, in a schema of their own, for the forms that call them.
inline const char *const kFunctionsBefore = R"(
CREATE SCHEMA IF NOT EXISTS ruv_sebelum;
CREATE OR REPLACE FUNCTION ruv_sebelum.fn_krsjadwal(p_jadwal_id bigint) RETURNS SETOF tbl_krs
LANGUAGE sql STABLE AS $$
    SELECT k.* FROM tbl_krs k
    WHERE k.f_jadwal_id = p_jadwal_id
       OR k.f_jadwal_id IN (SELECT f_jadwal_id FROM tbl_jadwal WHERE f_jadwalgabungan_id = p_jadwal_id)
$$;
CREATE OR REPLACE FUNCTION ruv_sebelum.fn_jumlahisinilai(p_jadwal_id bigint, p_jenisujian integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM ruv_sebelum.fn_krsjadwal(p_jadwal_id) k
    WHERE CASE p_jenisujian
              WHEN 1 THEN CASE WHEN fn_krskbk(k) THEN k.f_ujitulis ELSE k.f_nilaiuts END
              WHEN 2 THEN k.f_totalnilai
          END > 0
$$;
)";

// One list in its two forms. Both statements take the same named values and must yield the same
// column names, since one choice is bound into both and one column list is read from both. The
// char pointers are not owned: listForms fills them with string literals, which last as long as
// the program.
struct ListForm {
    const char *name;
    // The current statement comes from the window's own module, so a change there is picked up
    // here; the old one is spelled out in listForms or derived from the current one.
    QString now, before;
    const char *columns;  // what the window reads of each row ("*": all)
    const char *choices;  // every choice of the window the database can answer, a row of named values each
    const char *sample;   // the bench's choice: a condition on those rows
};

// Builds the pairs anew on each call, from static pieces set up on the first. The old statements
// are templates: an early arg fills the markers shared by all variants, and the entries in the
// returned list fill what is left, such as a cohort condition or nothing.
inline QList<ListForm> listForms()
{
    // The aliases matter: each becomes a JSON key and then a placeholder, so progdi_id here fills
    // :progdi_id in the statement. An alias that differs from its placeholder, even in case, would
    // leave the placeholder unbound.
    static const char *const periods = "select distinct f_progdi_id as progdi_id, f_daftarkelas_id as daftarkelas_id, "
                                       "f_thakad as thakad, f_semester as semester, f_perkuliahan as perkuliahan "
                                       "from tbl_jadwal";
    // The series 1 to 2 doubles every period, once for each exam kind that
    // ruv_sebelum.fn_jumlahisinilai has a branch for: kind 1 looks at the written test or midterm
    // mark, kind 2 at the total mark.
    static const char *const recapChoices =
        "select distinct f_progdi_id as progdi_id, f_daftarkelas_id as daftarkelas_id, f_thakad as thakad, f_semester "
        "as semester, f_perkuliahan as perkuliahan, e as jenisujian from tbl_jadwal cross join generate_series(1, 2) e";
    // Shared by both DPMK entries. The variant for own participants counts with
    // fn_pesertajadwalreal but aliases the result as fn_pesertajadwal, so the same column list
    // reads either one.
    static const char *const dpmkColumns = "f_jadwal_id, f_kodemk, f_kelas, f_namamk, f_sks, f_kapasitas, fn_pesertajadwal, "
                                           "fn_jadwalpertemuan, fn_dosenjadwal, f_mksemester, f_jadwalgabungan_id";
    // The condition names the aliases of the choices query, not table columns. That works because
    // listChoicesSql puts the query in a subselect and filters outside it.
    static const char *const current =
        "progdi_id = 1 and daftarkelas_id = 1 and thakad = '2026/2027' and semester = 1 and perkuliahan = 1";
    // A programme's class list in each period with KRS, every cohort or one.
    static const char *const studentPeriods =
        "select distinct m.f_progdi_id as progdi_id, m.f_daftarkelas_id as daftarkelas_id, k.f_thakad as thakad, "
        "k.f_semester as semester, k.f_perkuliahan as perkuliahan from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id)";
    // Adds the cohort to the period, for the variants whose statements contain :angkatan; without
    // this column that placeholder would stay in the SQL.
    static const char *const cohortPeriods =
        "select distinct m.f_progdi_id as progdi_id, m.f_daftarkelas_id as daftarkelas_id, m.f_angkatan as angkatan, "
        "k.f_thakad as thakad, k.f_semester as semester, k.f_perkuliahan as perkuliahan "
        "from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id)";
    // The class list is called kelas here, since the card statements use :kelas and not
    // :daftarkelas_id. Each period appears four times, with jenis 0, 1, 2 and 3.
    static const char *const cardPeriods =
        "select distinct m.f_progdi_id as progdi_id, m.f_daftarkelas_id as kelas, k.f_thakad as thakad, "
        "k.f_semester as semester, k.f_perkuliahan as perkuliahan, j as jenis "
        "from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id) cross join generate_series(0, 3) j";
    // Starts from the ledger and not from tbl_krs, so a period with bills but no KRS is also
    // tried. The status is the one on the student's row, the same column that the old statement
    // filters by.
    static const char *const unpaidPeriods =
        "select distinct m.f_progdi_id as progdi_id, m.f_daftarkelas_id as daftarkelas_id, m.f_statusaktif as "
        "statusaktif, u.f_thakad as thakad, u.f_semester as semester, u.f_perkuliahan as perkuliahan "
        "from tbl_keuangan u join tbl_mahasiswa m using (f_mahasiswa_id)";
    // The same condition as current, but applied to the students' periods and not to the classes'
    // periods.
    static const char *const allCohortsNow =
        "progdi_id = 1 and daftarkelas_id = 1 and thakad = '2026/2027' and semester = 1 and perkuliahan = 1";
    // A function call without an alias gets the function's name as its column name, which is why
    // fn_peminatan and the others can be listed here. The mixed-case names are unquoted, so
    // PostgreSQL folds them to lower case on both sides.
    static const char *const cetakAllColumns =
        "f_mahasiswa_id, f_npm, f_nama, f_nirm, fn_peminatan, fn_namadosen, fn_saldosemester, fn_skssemester, fn_maxsks, "
        "StatusAkademik, SahKRS, CetakKRS";
    // The arg at the end replaces every %1 with the period arguments and leaves %2 and %3. A later
    // arg with two texts fills those in order: first the condition on valid KRS, then the cohort
    // condition. Two empty strings give the list of every student.
    static const QString cetakAllBefore = QStringLiteral(
        " SELECT f_mahasiswa_id, f_npm,f_nama, f_nirm, fn_peminatan(f_peminatan_id),    "
        "fn_namadosen(f_dosenpembimbing_id_1),  fn_saldosemester(f_mahasiswa_id, %1),  fn_skssemester(f_mahasiswa_id, %1) "
        ",  fn_maxsks(f_mahasiswa_id, f_progdi_id),  fn_statusmahasiswa(f_mahasiswa_id, 7,%1) as StatusAkademik,  "
        "fn_statusmahasiswa(f_mahasiswa_id, 2,%1) as SahKRS,  fn_statusmahasiswa(f_mahasiswa_id, 1,%1) as CetakKRS  from "
        "tbl_mahasiswa where  f_progdi_id   = cint8(:progdi_id)  %2%3 and fn_isikrssemester(f_mahasiswa_id, %1) = 1  and "
        "f_daftarkelas_id   = cint8(:daftarkelas_id)   order by f_npm ")
        .arg(QStringLiteral(":thakad, cint2(:semester), cint2(:perkuliahan)"));
    // The period arguments are written out in full, so %1 is the only marker: empty for all
    // cohorts, or the condition on f_angkatan for one.
    static const QString khsBefore = QStringLiteral(
        " SELECT f_mahasiswa_id, f_npm,f_nama, f_nirm, fn_peminatan(f_peminatan_id),    "
        "fn_namadosen(f_dosenpembimbing_id_1),  fn_saldosemester(f_mahasiswa_id, :thakad, cint2(:semester), "
        "cint2(:perkuliahan)),  fn_skssemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)) ,  "
        "fn_maxsks(f_mahasiswa_id, f_progdi_id),  fn_statusmahasiswa(f_mahasiswa_id, 7,:thakad, cint2(:semester), "
        "cint2(:perkuliahan)) as StatusAkademik,  fn_statusmahasiswa(f_mahasiswa_id, 4,:thakad, cint2(:semester), "
        "cint2(:perkuliahan)) as CetakKHS  from tbl_mahasiswa where  f_progdi_id   = cint4(:progdi_id)  %1"
        " and fn_isikrssemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)) = 1 "
        " and f_daftarkelas_id   = cint4(:daftarkelas_id)  order by f_npm ");
    static const char *const khsColumns = "f_mahasiswa_id, f_npm, f_nama, f_nirm, fn_peminatan, fn_namadosen, "
                                          "fn_saldosemester, fn_skssemester, fn_maxsks, StatusAkademik, CetakKHS";
    // After the period arguments are in, %2 is left for the comparison with the balance: "< 0 "
    // lists students who still owe, ">= 0 " those who do not, so a balance of exactly 0 counts as
    // paid. There is no marker for the cohort; the entry for one cohort inserts its condition in
    // front of " order by", which must therefore occur just once and keep its spelling.
    static const QString cardBefore =
        QStringLiteral(
            " SELECT f_mahasiswa_id, f_npm,f_nama, f_nirm,  fn_peminatan(f_peminatan_id),     "
            "fn_statusmahasiswa_kode(f_mahasiswa_id, 5,%1) as f_statuscetakkpu,   fn_statusmahasiswa(f_mahasiswa_id, "
            "7,%1) as f_statusaktif,  fn_namadosen(f_dosenpembimbing_id_1),  fn_saldosemester(f_mahasiswa_id, %1), "
            "f_foto  from tbl_mahasiswa where  f_progdi_id   = cint8(:progdi_id) AND f_daftarkelas_id = cint8(:kelas)  and "
            "fn_isikrssemester(f_mahasiswa_id, %1) = 1  and fn_isikrssemesterkuliah(f_mahasiswa_id, %1,cint4(:jenis)) = "
            "1  and fn_saldosemester(f_mahasiswa_id, %1) %2 order by f_npm ")
            .arg(QStringLiteral(":thakad, cint2(:semester), cint2(:perkuliahan)"));
    static const char *const cardColumns = "f_mahasiswa_id, f_npm, f_nama, f_nirm, fn_peminatan, f_statuscetakkpu, "
                                           "f_statusaktif, fn_namadosen, fn_saldosemester, f_foto";
    // A bill and payment pair for one type: %1 is the type number and %2 the suffix of the two
    // column names. Type 1 with ukt gives f_tagihanukt and f_pembayaranukt; type 0 with an empty
    // suffix gives plain f_tagihan and f_pembayaran.
    static const QString unpaidSums = QStringLiteral(
        "fn_tagihanmhs_2017(f_mahasiswa_id, cint(%1), :thakad, cint2(:semester), cint2(:perkuliahan)) as f_tagihan%2, "
        "fn_pembayaranmhs_2017(f_mahasiswa_id, cint(%1), :thakad, cint2(:semester), cint2(:perkuliahan)) as "
        "f_pembayaran%2");
    // The sums sit in a subselect because a WHERE clause cannot use the aliases of its own select
    // list. The filter looks at the type 0 pair only: a bill of 500 with 300 paid is listed, one
    // with 500 paid is not, and neither is a bill of 0. Three of the markers are filled here, and
    // %4 stays open for a further condition.
    static const QString unpaidBefore =
        QStringLiteral("select f_npm, f_nama, f_tagihanukt, f_pembayaranukt, f_tagihanukv, f_pembayaranukv from (select "
                       "f_npm, f_nama, %1, %2, %3 from tbl_mahasiswa where f_progdi_id = cint(:progdi_id) and "
                       "f_daftarkelas_id = cint(:daftarkelas_id) and f_statusaktif = cint(:statusaktif)%4) m where "
                       "f_tagihan <> 0 and f_pembayaran < f_tagihan order by f_npm, f_nama")
            .arg(unpaidSums.arg(QStringLiteral("1"), QStringLiteral("ukt")),
                 unpaidSums.arg(QStringLiteral("2"), QStringLiteral("ukv")), unpaidSums.arg(QStringLiteral("0"), QString()));
    // Values go in field order: name, now, before, columns, choices, sample. The old recap is the
    // current statement with only the schema of fn_jumlahisinilai changed, so the replaced text
    // must match the call in EntriNilaiRecapSql; otherwise both forms would be the same and the
    // comparison would prove nothing. The KRS picker quotes "daftarkelas_Id" in its choices and
    // sample because its placeholder has a capital I, which PostgreSQL would fold to lower case
    // without the quotes.
    return {
        {"grade filling recap (Rekap entri nilai), one programme's period", EntriNilaiRecapSql(),
         QString(EntriNilaiRecapSql()).replace(QStringLiteral("fn_jumlahisinilai("),
                                               QStringLiteral("ruv_sebelum.fn_jumlahisinilai(")),
         "*", recapChoices,
         "progdi_id = 1 and daftarkelas_id = 1 and thakad = '2025/2026' and semester = 2 and perkuliahan = 1 "
         "and jenisujian = 2"},
        {"Laporan keuangan per angkatan, all time, one cohort", CohortLedgerAllTimeSql(),
         QStringLiteral(
             "select m.f_mahasiswa_id, m.f_npm, m.f_nama, m.f_angkatan, fn_daftarkelas(m.f_daftarkelas_id) as "
             "fn_daftarkelas, fn_statusaktifmhs(m.f_statusaktif) as fn_statusaktifmhs, "
             "fn_carabayarcamaru(m.f_pilihancarabayar) as fn_carabayarcamaru, s.tagihan, s.bayaran from tbl_mahasiswa m "
             "left join (select f_mahasiswa_id, sum(f_nilaisaldo) as tagihan, sum(f_nilaisaldo) filter (where "
             "f_statuslunas = 1) as bayaran from tbl_keuangan where f_mahasiswa_id is not null group by f_mahasiswa_id) s "
             "on s.f_mahasiswa_id = m.f_mahasiswa_id where m.f_angkatan = cint(:angkatan) and m.f_progdi_id = "
             "cint(:progdi_id) order by m.f_npm"),
         "*", "select distinct f_progdi_id as progdi_id, f_angkatan as angkatan from tbl_mahasiswa",
         "progdi_id = 1 and angkatan = 2022"},
        {"KRS picker's class list", KrsPickerSchedulesSql(),
         QStringLiteral(
             "SELECT * ,   fn_jadwalpertemuan(f_jadwal_id),  fn_dosenjadwal(f_jadwal_id)  FROM v_jadwal where  "
             "f_progdi_id   = :progdi_id and  f_daftarkelas_Id   = :daftarkelas_Id and  f_thakad      = :thakad and  "
             "f_semester    = :semester and  f_perkuliahan = :perkuliahan and  f_kurikulum   = :kurikulum  ORDER BY "
             "f_namamk,  f_kelas "),
         "f_jadwal_id, f_kodemk, f_kelas, f_namamk, f_sks, fn_jadwalpertemuan, fn_dosenjadwal",
         "select distinct j.f_progdi_id as progdi_id, j.f_daftarkelas_id as \"daftarkelas_Id\", j.f_thakad as thakad, "
         "j.f_semester as semester, j.f_perkuliahan as perkuliahan, m.f_kurikulum as kurikulum "
         "from tbl_jadwal j join tbl_matakuliah m using (f_matakuliah_id)",
         "progdi_id = 1 and \"daftarkelas_Id\" = 1 and thakad = '2026/2027' and semester = 1 and perkuliahan = 1 "
         "and kurikulum = 2019"},
        {"DPMK class list of a period, own participants", cetakdpmk::SchedulesSql(false),
         QStringLiteral(
             "SELECT a.*,   fn_pesertajadwalreal(a.f_jadwal_id) as fn_pesertajadwal,  fn_jadwalpertemuan(a.f_jadwal_id),  "
             "fn_dosenjadwal(a.f_jadwal_id)  FROM v_jadwal a  WHERE  fn_pesertajadwalreal(a.f_jadwal_id) > 0 and  "
             "a.f_progdi_id   = :progdi_id and  a.f_daftarkelas_id   = :daftarkelas_id and  a.f_thakad      = :thakad "
             "and  a.f_semester    = :semester and  a.f_perkuliahan = :perkuliahan  ORDER BY a.f_namamk, "
             "a.f_mksemester,  a.f_kelas "),
         dpmkColumns, periods, current},
        {"DPMK class list of a period, with joint members", cetakdpmk::SchedulesSql(true),
         QStringLiteral(
             "SELECT a.*,   fn_pesertajadwal(a.f_jadwal_id),  fn_jadwalpertemuan(a.f_jadwal_id),  "
             "fn_dosenjadwal(a.f_jadwal_id)  FROM v_jadwal a  WHERE  fn_pesertajadwal(a.f_jadwal_id) > 0 and  "
             "a.f_progdi_id   = :progdi_id and  a.f_daftarkelas_id   = :daftarkelas_id and  a.f_thakad      = :thakad "
             "and  a.f_semester    = :semester and  a.f_perkuliahan = :perkuliahan  ORDER BY a.f_namamk, "
             "a.f_mksemester,  a.f_kelas "),
         dpmkColumns, periods, current},
        {"KRS billing update (Semua Angkatan)", krs_update::listSql(false),
         QStringLiteral(
             "select f_mahasiswa_id, f_npm, f_nama, fn_saldosemester(f_mahasiswa_id, %1), "
             "fn_tagihansemester(f_mahasiswa_id, 0, %1), fn_pembayaransemester(f_mahasiswa_id, 0, %1), "
             "fn_tagihanskssemester(f_mahasiswa_id, %1), fn_skssemester(f_mahasiswa_id, %1), "
             "fn_maxsks(f_mahasiswa_id, f_progdi_id), fn_statusmahasiswa(f_mahasiswa_id, 6, %1) as StatusAkademik "
             "from tbl_mahasiswa where f_progdi_id = :progdi_id and fn_isikrssemester(f_mahasiswa_id, %1) > 0 "
             "order by f_npm")
             .arg(QStringLiteral(":thakad, cint2(:semester), cint2(:perkuliahan)")),
         "*", studentPeriods, allCohortsNow},
        {"KRS per cohort (Semua Angkatan), every student", KrsCetakAllStudentsSql(2, false),
         cetakAllBefore.arg(QString(), QString()), cetakAllColumns, studentPeriods, allCohortsNow},
        {"KRS per cohort, one cohort, KRS made valid", KrsCetakAllStudentsSql(0, true),
         cetakAllBefore.arg(QStringLiteral(" and fn_statusmahasiswa_kode(f_mahasiswa_id,2, :thakad, cint2(:semester), "
                                           "cint2(:perkuliahan)) = 1 "),
                            QStringLiteral(" and f_angkatan = cint2(:angkatan) ")),
         cetakAllColumns, cohortPeriods,
         "progdi_id = 1 and daftarkelas_id = 1 and angkatan = 2022 and thakad = '2026/2027' and semester = 1 "
         "and perkuliahan = 1"},
        {"exam cards not paid (Seluruh Angkatan)", ExamCardStudentsSql(false, false),
         cardBefore.arg(QStringLiteral("< 0 ")), cardColumns, cardPeriods,
         "progdi_id = 1 and kelas = 1 and thakad = '2026/2027' and semester = 1 and perkuliahan = 1 and jenis = 0"},
        {"exam cards paid, one cohort", ExamCardStudentsSql(true, true),
         QString(cardBefore.arg(QStringLiteral(">= 0 "))).replace(QStringLiteral(" order by"),
                                                                  QStringLiteral(" and f_angkatan = cint4(:angkatan) order by")),
         cardColumns,
         "select distinct m.f_progdi_id as progdi_id, m.f_daftarkelas_id as kelas, m.f_angkatan as angkatan, "
         "k.f_thakad as thakad, k.f_semester as semester, k.f_perkuliahan as perkuliahan, 0 as jenis "
         "from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id)",
         "progdi_id = 1 and kelas = 1 and angkatan = 2022 and thakad = '2026/2027' and semester = 1 and perkuliahan = 1"},
        {"KHS (Semua Angkatan)", KhsStudentsSql(false), khsBefore.arg(QString()), khsColumns, studentPeriods,
         allCohortsNow},
        {"KHS, one cohort", KhsStudentsSql(true), khsBefore.arg(QStringLiteral(" and f_angkatan = cint4(:angkatan) ")),
         khsColumns, cohortPeriods,
         "progdi_id = 1 and daftarkelas_id = 1 and angkatan = 2022 and thakad = '2026/2027' and semester = 1 "
         "and perkuliahan = 1"},
        {"unpaid report (Semua Angkatan)", financereports::UnpaidStudentsSql(false), unpaidBefore.arg(QString()), "*",
         unpaidPeriods, "progdi_id = 1 and daftarkelas_id = 1 and statusaktif = 1 and thakad = '2026/2027' "
         "and semester = 1 and perkuliahan = 1"},
    };
}

// The statement's rows, the columns the window reads, as one text: the count, then a line per row.
inline QString listRowsSql(const QString &sql, const char *columns)
{
    // With "*" the whole row x is turned into text, so both statements must then give the same
    // columns in the same order. Otherwise row(...) picks the named columns, and extra ones or a
    // different order do not matter.
    const QString row = qstrcmp(columns, "*") == 0 ? QStringLiteral("x") : QStringLiteral("row(%1)").arg(QLatin1String(columns));
    // Rows are joined in the order the statement delivers them, so a difference in sorting shows
    // up as well as one in content. Without rows string_agg gives null, and the coalesce keeps the
    // answer at "0" and a line break instead of null. Both texts go in with one arg call, so a
    // percent marker inside the statement is not filled by mistake.
    return QStringLiteral("select count(*) || E'\\n' || coalesce(string_agg(%1::text, E'\\n'), '') from (%2) x").arg(row, sql);
}

// sql with each :name bound to its value as a literal (longest names first, so that no name
// takes the start of a longer one).
inline QString bindLiterals(QString sql, QList<QPair<QString, QString>> values)
{
    std::sort(values.begin(), values.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    // Every value is written as a quoted literal, numbers too: semester 1 becomes '1', and
    // PostgreSQL takes the type from the context. A single quote inside a value is doubled so that
    // it does not end the literal. A name that the statement does not contain replaces nothing, so
    // a choice may carry more values than one form needs.
    for (const auto &[name, value] : values)
        sql.replace(QLatin1Char(':') + name, QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
    return sql;
}

using ListChoice = QList<QPair<QString, QString>>;

// The statement that lists a form's choices as one JSON array (`where`, when given, picks some).
inline QString listChoicesSql(const ListForm &form, const QString &where = QString())
{
    // json_agg(c) makes one object per row with the column aliases as keys. It gives null for no
    // rows, so the coalesce answers '[]', which parses to an empty list.
    return QStringLiteral("select coalesce(json_agg(c), '[]') from (%1) c %2")
        .arg(QLatin1String(form.choices), where.isEmpty() ? QString() : QStringLiteral("where ") + where);
}

// Takes the text that the statement of listChoicesSql answers and returns one list of names and
// values per row, ready for bindLiterals.
inline QList<ListChoice> parseListChoices(const QString &json)
{
    QList<ListChoice> out;
    // Text that is not valid JSON, or not an array, gives an empty array here, so the result is an
    // empty list and no error is raised.
    for (const QJsonValue &v : QJsonDocument::fromJson(json.toUtf8()).array()) {
        ListChoice values;
        const QJsonObject o = v.toObject();
        // Strings are taken as they are and numbers are printed from a double. QString::number
        // keeps six significant digits by default, so whole numbers up to 999999 stay plain: 2022
        // becomes "2022". The pairs come out in key order, which does not matter because
        // bindLiterals sorts them by length.
        for (auto it = o.begin(); it != o.end(); ++it)
            values.append({it.key(), it.value().isString() ? it.value().toString() : QString::number(it.value().toDouble())});
        out.append(values);
    }
    return out;
}

} // namespace testsupport
