/*
 * Finds a programme to work in and inserts a test's own rows for it, each by one SQL statement
 * whose first value comes back through TestDatabase::scalar. FindProgramme comes first, since its
 * result supplies the ids and the period the inserts use. The student id from MakeStudent then
 * goes into MakeLine. Ids stay text throughout and are spliced into the SQL unquoted, while names
 * and codes pass through lit.
 */
#include "scratchdb/ownrows.h"

#include <QStringList>

#include <stdexcept>

namespace testsupport {

namespace {

// Quotes a text value for the statements below (the values are the tests' own, but a quote in
// one must not end the literal).
QString lit(const QString &v) { return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

// scalar gives an empty string for no row as well as for a null, so empty means the statement
// yielded nothing usable. A statement the server refuses has already thrown inside scalar.
QString need(const QString &value, const char *what)
{
    if (value.isEmpty())
        throw std::runtime_error(std::string("test rows: ") + what);
    return value;
}

} // namespace

// The lateral part ranks the programme's own period 1 and the institution's 2 and keeps the first.
// perkuliahan = 1 is tested after that choice, so an own period with another value rules the pair
// out instead of falling back to the institution's. FindProgramme wraps this text as a subquery,
// so it must not end in a semicolon.
const QString kRegularProgramme = QStringLiteral(
    "select p.f_progdi_id, d.f_daftarkelas_id, a.thakad, a.semester, a.perkuliahan, p.f_kurikulumaktif, "
    "d.f_jenisperkuliahan "
    "from tbl_progdi p cross join tbl_daftarkelas d cross join lateral ("
    "select j.f_thakad as thakad, j.f_semester as semester, j.f_perkuliahan as perkuliahan, 1 as r "
    "from tbl_periodeaktifjurusan j where j.f_progdi_id = p.f_progdi_id "
    "and j.f_jenisperkuliahan = d.f_jenisperkuliahan and j.f_daftarkelas_id = d.f_daftarkelas_id "
    "union all select a.f_thakad, a.f_semester, a.f_perkuliahan, 2 from tbl_periodeaktif a "
    "where a.f_jenisperkuliahan = d.f_jenisperkuliahan order by r limit 1) a "
    "where p.f_progdi_id between 1 and 999 and p.f_kurikulumaktif > 0 and a.perkuliahan = 1 "
    "and exists (select 1 from tbl_maksimumsks x where x.f_progdi_id = p.f_progdi_id) "
    "order by p.f_progdi_id, d.f_daftarkelas_id limit 1");

Programme FindProgramme(const TestDatabase &db)
{
    // scalar returns a single column, hence the joined text. The columns follow the member order
    // of Programme, not that of the inner query, and must not be null: concat_ws skips nulls,
    // which would shift the later fields.
    const QString row = db.scalar(QStringLiteral("select concat_ws('|', f_progdi_id, f_daftarkelas_id, f_jenisperkuliahan, "
                                                 "f_kurikulumaktif, thakad, semester, perkuliahan) from (%1) x")
                                      .arg(kRegularProgramme));
    const QStringList f = need(row, "no programme with credit bands, an active curriculum and a regular period")
                              .split(QLatin1Char('|'));
    return Programme{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
}

QString MakeStudent(const TestDatabase &db, const Programme &p, const QString &nim, const QString &cohort)
{
    return need(db.scalar(QStringLiteral(
                    "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_jenisperkuliahan, "
                    "f_angkatan, f_kurikulum, f_statusaktif, f_semestermasuk) values (%1, %2, %3, %4, %5, %6, %7, 1, 1) "
                    "returning f_mahasiswa_id")
                                .arg(lit(nim), lit(QStringLiteral("MAHASISWA ") + nim), p.id, p.classList, lit(p.studyType),
                                     cohort, p.curriculum)),
                "student not made");
}

QString MakeClass(const TestDatabase &db, const Programme &p, const QString &code, int credits, qint64 tariff,
                  const QString &kelas)
{
    // The first arg call fills %1 to %4 in one pass, then credits and tariff take the lowest
    // markers left, %5 and %6. A code must therefore not contain a percent sign followed by a
    // digit.
    const QString course = need(
        db.scalar(QStringLiteral("insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, "
                                 "f_tarifmatakuliah) values (%1, %2, %3, %4, %5, %6) returning f_matakuliah_id")
                      .arg(lit(code), lit(QStringLiteral("MATAKULIAH ") + code), p.curriculum, p.id)
                      .arg(credits)
                      .arg(tariff)),
        "course not made");
    // %4 fills four columns, f_thakad to f_kelas: for example '2026/2027', 1, 1, 'A'. The course
    // is a separate statement and stays if this one fails.
    return need(db.scalar(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, "
                                         "f_thakad, f_semester, f_perkuliahan, f_kelas, f_kapasitas) values (%1, %2, %3, "
                                         "%4, 40) returning f_jadwal_id")
                              .arg(course, p.id, p.classList, p.period() + QStringLiteral(", ") + lit(kelas))),
                "class not made");
}

QString MakeLine(const TestDatabase &db, const Programme &p, const QString &student, int billType, qint64 amount)
{
    // %3 is the whole period, three values; the 1 after it is f_tahap.
    return need(db.scalar(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                         "f_semester, f_perkuliahan, f_tahap, f_nilaisaldo) values (%1, %2, %3, 1, %4) "
                                         "returning f_keuangan_id")
                              .arg(QString::number(billType), student, p.period(), QString::number(amount))),
                "ledger line not made");
}

} // namespace testsupport
