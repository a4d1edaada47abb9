#pragma once
// Plain definitions of the server's main computations, written from the rules and not from the
// functions, for checking the functions' answers against over whole databases. Each statement
// answers (key, value) rows; a test compares them with the server's (key, value) rows through
// oracleDifferences. The letter's points everywhere: the student's programme's scale, else the
// default scale.

#include <QString>

namespace testsupport {

// The first differences (at most 5) between two statements of (key text, value text) rows, as
// "key: server <> plain"; empty when they agree on every key either of them has.
inline QString oracleDifferencesSql(const QString &server, const QString &plain)
{
    return QStringLiteral("select coalesce(string_agg(format('%s: %s <> %s', k, coalesce(sv, '(none)'), "
                          "coalesce(pv, '(none)')), '; '), '') from (select coalesce(s.k, p.k) as k, s.v as sv, "
                          "p.v as pv from (%1) s (k, v) full join (%2) p (k, v) on p.k = s.k "
                          "where s.v is distinct from p.v order by 1 limit 5) d")
        .arg(server, plain);
}

// Points of letter `huruf` (an SQL expression, already trimmed and upper-cased) for the students
// of programme `progdi`.
inline QString plainPointsSql(const QString &huruf, const QString &progdi)
{
    return QStringLiteral("coalesce((select f_nilaimutu from tbl_bobotnilai_progdi where f_progdi_id = %2 and "
                          "f_nilaihuruf = %1), (select f_nilaimutu from tbl_nilaimutu where f_kode = %1))")
        .arg(huruf, progdi);
}

// Which transcript rows count (key f_transkrip_id, value 0/1): a row counts when its course is
// common (no specialisation, or '0') or its specialisation codes contain the student's (a
// student without one passes every course), its curriculum is one of the student's (any when he
// has none recorded), it is not marked deleted, and no other such row of his that competes with
// it (same code in the same programme, or a course recorded as equivalent or identical, either
// way round) is better: more points (ungraded counts below E), then the newer curriculum, then
// the later row.
inline QString plainTranscriptRowsSql()
{
    return QStringLiteral(R"(
with baris as (
  select t.f_transkrip_id as id, t.f_mahasiswa_id as mhs, t.f_matakuliah_id as mk, c.f_kodemk as kode,
         c.f_progdi_id as mkprogdi, c.f_kurikulum as kur, upper(btrim(coalesce(t.f_nilaihuruf, ''))) as huruf,
         m.f_progdi_id as progdi, coalesce(p.f_kodeminat, '') as minat,
         coalesce((select string_agg(pm.f_kodeminat, ',') from tbl_matakuliahpeminatan x
                   join tbl_peminatan pm on pm.f_peminatan_id = x.f_peminatan_id
                   where x.f_matakuliah_id = t.f_matakuliah_id), '0') as minatmk
  from tbl_transkrip t
  join tbl_matakuliah c on c.f_matakuliah_id = t.f_matakuliah_id
  join tbl_mahasiswa m on m.f_mahasiswa_id = t.f_mahasiswa_id
  left join tbl_peminatan p on p.f_peminatan_id = m.f_peminatan_id),
sah as (
  select b.id, b.mhs, b.mk, b.kode, b.mkprogdi, b.kur,
         coalesce(case when b.huruf <> '' then %1 end, -1) as urut
  from baris b
  where (position(b.minat in b.minatmk) > 0 or position('0' in b.minatmk) > 0)
    and (not exists (select 1 from tbl_mahasiswakurikulum k where k.f_mahasiswa_id = b.mhs)
         or exists (select 1 from tbl_mahasiswakurikulum k where k.f_mahasiswa_id = b.mhs and k.f_kurikulum = b.kur))
    and not exists (select 1 from tbl_transkriphapus h where h.f_mahasiswa_id = b.mhs and h.f_matakuliah_id = b.mk))
select b.id::text, case when exists (
  select 1 from sah s where s.id = b.id and not exists (
    select 1 from sah o
    where o.mhs = s.mhs and o.id <> s.id
      and ((o.kode = s.kode and o.mkprogdi = s.mkprogdi)
           or exists (select 1 from tbl_matakuliahsetarakurikulum e
                      where (e.f_matakuliah_id, e.f_matakuliah_id_setara) in ((s.mk, o.mk), (o.mk, s.mk)))
           or exists (select 1 from tbl_matakuliahidentik i
                      where (i.f_matakuliah_id, i.f_matakuliah_id_identik) in ((s.mk, o.mk), (o.mk, s.mk))))
      and (o.urut, o.kur, o.id) > (s.urut, s.kur, s.id))) then '1' else '0' end
from baris b
)").arg(plainPointsSql(QStringLiteral("b.huruf"), QStringLiteral("b.progdi")));
}

// The transcript summary of every student (key f_mahasiswa_id), from the rows that count by
// plainTranscriptRowsSql and are graded: "IPK|passed credits|A|B|C|D|E|rows", the IPK rounded
// half up to 2 places ('-' without a graded row), a row passed when its letter is not E and has
// at least the points of the course's passing letter (D when it has none), the letters counted
// by their first character.
inline QString plainRecordSummarySql()
{
    return QStringLiteral(R"(
with valid as (
  select t.f_mahasiswa_id as mhs, c.f_sks as sks, x.huruf, x.mutu,
         x.huruf <> 'E' and coalesce(x.mutu >= x.lulus, false) as lulus
  from (%1) v (id, ok)
  join tbl_transkrip t on t.f_transkrip_id = v.id::bigint
  join tbl_matakuliah c on c.f_matakuliah_id = t.f_matakuliah_id
  join tbl_mahasiswa m on m.f_mahasiswa_id = t.f_mahasiswa_id
  cross join lateral (select upper(btrim(coalesce(t.f_nilaihuruf, ''))) as huruf,
                             coalesce(nullif(upper(btrim(c.f_nilailulus)), ''), 'D') as hlulus) h
  cross join lateral (select h.huruf, %2 as mutu, %3 as lulus) x
  where v.ok = '1' and x.huruf <> '')
select m.f_mahasiswa_id::text,
       concat_ws('|', coalesce(to_char(round(sum(v.mutu * v.sks) / nullif(sum(v.sks), 0), 2), 'FM0.00'), '-'),
                 coalesce(sum(v.sks) filter (where v.lulus), 0),
                 count(*) filter (where left(v.huruf, 1) = 'A'), count(*) filter (where left(v.huruf, 1) = 'B'),
                 count(*) filter (where left(v.huruf, 1) = 'C'), count(*) filter (where left(v.huruf, 1) = 'D'),
                 count(*) filter (where left(v.huruf, 1) = 'E'), count(v.mhs))
from tbl_mahasiswa m left join valid v on v.mhs = m.f_mahasiswa_id
group by m.f_mahasiswa_id
)").arg(plainTranscriptRowsSql(), plainPointsSql(QStringLiteral("h.huruf"), QStringLiteral("m.f_progdi_id")),
        plainPointsSql(QStringLiteral("h.hlulus"), QStringLiteral("m.f_progdi_id")));
}

// A period's numbers of every student with KRS in it (key "student period"): "IPS|credits of
// every row|credits of passed rows", the IPS over the graded rows (E counts 0), 0.00 when none.
inline QString plainPeriodNumbersSql()
{
    return QStringLiteral(R"(
select concat_ws(' ', k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan),
       concat_ws('|', to_char(coalesce(round(sum(x.mutu * c.f_sks) filter (where x.huruf <> '')
                                             / nullif(sum(c.f_sks) filter (where x.huruf <> ''), 0), 2), 0), 'FM0.00'),
                 sum(c.f_sks),
                 coalesce(sum(c.f_sks) filter (where x.huruf not in ('', 'E') and x.mutu >= x.lulus), 0))
from tbl_krs k
join tbl_matakuliah c on c.f_matakuliah_id = k.f_matakuliah_id
join tbl_mahasiswa m on m.f_mahasiswa_id = k.f_mahasiswa_id
cross join lateral (select upper(btrim(coalesce(k.f_nilaihuruf, ''))) as huruf,
                           coalesce(nullif(upper(btrim(c.f_nilailulus)), ''), 'D') as hlulus) h
cross join lateral (select h.huruf, %1 as mutu, %2 as lulus) x
group by k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan
)").arg(plainPointsSql(QStringLiteral("h.huruf"), QStringLiteral("m.f_progdi_id")),
        plainPointsSql(QStringLiteral("h.hlulus"), QStringLiteral("m.f_progdi_id")));
}

// The letter of final mark `nilai` (numeric SQL) for programme `progdi`: on the programme's
// scale when it has one, else on the default scale, the row with the largest lower bound not
// above the mark rounded to 2 places, the more points on a tie; E below every row; '' for no
// mark.
inline QString plainLetterSql(const QString &nilai, const QString &progdi)
{
    return QStringLiteral(
               "(case when %1 is null then '' when exists (select 1 from tbl_bobotnilai_progdi where f_progdi_id = %2) "
               "then coalesce((select f_nilaihuruf from tbl_bobotnilai_progdi b where f_progdi_id = %2 and "
               "f_batasbawah <= round(%1, 2) and not exists (select 1 from tbl_bobotnilai_progdi o where "
               "o.f_progdi_id = %2 and o.f_batasbawah <= round(%1, 2) and (o.f_batasbawah, o.f_nilaimutu) > "
               "(b.f_batasbawah, b.f_nilaimutu))), 'E') "
               "else coalesce((select f_kode from tbl_nilaimutu b where f_batasbawah <= round(%1, 2) and not exists "
               "(select 1 from tbl_nilaimutu o where o.f_batasbawah <= round(%1, 2) and (o.f_batasbawah, "
               "o.f_nilaimutu) > (b.f_batasbawah, b.f_nilaimutu))), 'E') end)")
        .arg(nilai, progdi);
}

// A period's ledger of every student (key "student period type", type 0 = all): "bill|paid|
// open", each the sum of the lines of that type (every line, the paid ones, the open ones).
inline QString plainLedgerSql()
{
    return QStringLiteral(R"(
select concat_ws(' ', l.f_mahasiswa_id, l.f_thakad, l.f_semester, l.f_perkuliahan, j.jenis),
       concat_ws('|', sum(l.f_nilaisaldo), coalesce(sum(l.f_nilaisaldo) filter (where l.f_statuslunas = 1), 0),
                 coalesce(sum(l.f_nilaisaldo) filter (where l.f_statuslunas = 0), 0))
from tbl_keuangan l
join (select 0 as jenis union select f_jeniskeuangan_id from tbl_jeniskeuangan) j
  on j.jenis in (0, l.f_jeniskeuangan_id)
where l.f_mahasiswa_id is not null
group by l.f_mahasiswa_id, l.f_thakad, l.f_semester, l.f_perkuliahan, j.jenis
)");
}


// Every student's sums of one period (the SQL texts `thakad`, `semester`, `perkuliahan`), one
// row per student and type (type 0 = every type): npm, progdi, kelas (class list), angkatan,
// status, jenis, tagihan (every line), bayar (the paid lines); 0 for a type without lines.
inline QString plainPeriodSumsSql(const QString &thakad, const QString &semester, const QString &perkuliahan)
{
    return QStringLiteral(R"(
select m.f_mahasiswa_id as mhs, m.f_npm as npm, m.f_progdi_id as progdi, m.f_daftarkelas_id as kelas,
       m.f_angkatan as angkatan, m.f_statusaktif as status, j.jenis,
       coalesce(sum(l.f_nilaisaldo), 0) as tagihan,
       coalesce(sum(l.f_nilaisaldo) filter (where l.f_statuslunas = 1), 0) as bayar
from tbl_mahasiswa m
cross join (select 0 union select f_jeniskeuangan_id from tbl_jeniskeuangan) j (jenis)
left join tbl_keuangan l on l.f_mahasiswa_id = m.f_mahasiswa_id and j.jenis in (0, l.f_jeniskeuangan_id)
                        and (l.f_thakad, l.f_semester, l.f_perkuliahan) = (%1, %2, %3)
group by m.f_mahasiswa_id, j.jenis
)").arg(thakad, semester, perkuliahan);
}


// The exam seat of every KRS row of a class that is neither joint host nor member (key "krs
// kind", kind 1 UTS, 2 UAS): "room@seat" from the stored ranges of its class's slot of that
// kind, '' when no range holds it. A participant's attendance number is his place among the
// class's rows by NIM, then name; a room row whose range runs from `awal` (at least 1) to
// `akhir` (not below awal) seats numbers awal..akhir from seat `mulai` on; where two ranges of a
// slot hold the same number, the room row put in last.
inline QString plainExamSeatsSql()
{
    return QStringLiteral(R"(
with peserta as (
  select k.f_krs_id, k.f_jadwal_id,
         row_number() over (partition by k.f_jadwal_id order by s.f_npm, s.f_nama) as nomor
  from tbl_krs k
  join tbl_mahasiswa s on s.f_mahasiswa_id = k.f_mahasiswa_id
  join tbl_jadwal j on j.f_jadwal_id = k.f_jadwal_id
  where j.f_jadwalgabungan_id is null
    and not exists (select 1 from tbl_jadwal g where g.f_jadwalgabungan_id = j.f_jadwal_id))
select p.f_krs_id || ' ' || u.f_jenisujian_id,
       coalesce((select r.f_ruang_id || '@' || (r.f_nomulaiduduk + p.nomor - r.f_nodudukawal)
                 from tbl_jadwalujianruang r
                 where r.f_jadwalujian_id = u.f_jadwalujian_id and r.f_nodudukawal >= 1
                   and r.f_nodudukakhir >= r.f_nodudukawal and p.nomor between r.f_nodudukawal and r.f_nodudukakhir
                 order by r.f_jadwalujianruang_id desc limit 1), '')
from peserta p
join tbl_jadwalujian u on u.f_jadwal_id = p.f_jadwal_id
)");
}

// The participants each room row seats (key f_jadwalujianruang_id): how many attendance
// numbers of its class its range holds; rows without a valid range are left out.
inline QString plainExamRoomCountsSql()
{
    return QStringLiteral(R"(
select r.f_jadwalujianruang_id::text,
       greatest(0, least(r.f_nodudukakhir, (select count(*) from tbl_krs k where k.f_jadwal_id = u.f_jadwal_id))
                   - r.f_nodudukawal + 1)::text
from tbl_jadwalujianruang r
join tbl_jadwalujian u on u.f_jadwalujian_id = r.f_jadwalujian_id
where r.f_nodudukawal >= 1 and r.f_nodudukakhir >= r.f_nodudukawal
)");
}

} // namespace testsupport
