#pragma once
// The credit limit of fn_maxsks worked out in plain SQL from the rows, for checking the server
// function against: the band of the IPS of the latest earlier graded regular period (points on
// the student's own programme scale), else the programme's largest band, else 24; the
// programme is the one given, the student's own when none is.

#include <QString>

namespace testsupport {

// Both statements answer (f_mahasiswa_id, limit) for the students of tbl_mahasiswa m that
// `where` selects, in NIM order; `programme` is the SQL of the programme argument ("null",
// "m.f_progdi_id", a number).
inline QString creditLimitsSql(const QString &programme, const QString &where)
{
    return QStringLiteral("select m.f_mahasiswa_id, fn_maxsks(m.f_mahasiswa_id, %1) from tbl_mahasiswa m "
                          "where %2 order by m.f_npm").arg(programme, where);
}

inline QString plainCreditLimitsSql(const QString &programme, const QString &where)
{
    return QStringLiteral(R"(
select m.f_mahasiswa_id,
       coalesce(CASE WHEN l.f_thakad IS NULL
                     THEN (SELECT max(f_maksimumsks)::integer FROM tbl_maksimumsks WHERE f_progdi_id = g.id)
                     ELSE coalesce((SELECT f_maksimumsks FROM tbl_maksimumsks
                                    WHERE f_progdi_id = g.id AND f_ipkmin <= coalesce(l.ips, 0)
                                    ORDER BY f_ipkmin DESC, f_maksimumsks DESC LIMIT 1),
                                   (SELECT f_maksimumsks FROM tbl_maksimumsks
                                    WHERE f_progdi_id = g.id ORDER BY f_ipkmin, f_maksimumsks LIMIT 1)) END,
                24)
from tbl_mahasiswa m
cross join lateral (select coalesce((%1)::bigint, m.f_progdi_id) as id) g
left join lateral (select * from fn_periodeaktifmhs(m.f_mahasiswa_id) limit 1) p on true
left join lateral (
    select k.f_thakad, coalesce(round(sum(fn_nilaimutu_baru(k.f_nilaihuruf, m.f_progdi_id) * c.f_sks)
                                      / nullif(sum(c.f_sks), 0), 2), 0.00)::numeric(4,2) as ips
    from tbl_krs k join tbl_matakuliah c on c.f_matakuliah_id = k.f_matakuliah_id
    where k.f_mahasiswa_id = m.f_mahasiswa_id and k.f_perkuliahan = 1 and k.f_nilaihuruf <> ''
      and (k.f_thakad, k.f_semester) = (select k2.f_thakad, k2.f_semester from tbl_krs k2
                                        where k2.f_mahasiswa_id = m.f_mahasiswa_id and k2.f_perkuliahan = 1
                                          and k2.f_nilaihuruf <> ''
                                          and (k2.f_thakad, k2.f_semester)
                                              < (coalesce(p.f_thakad, '9999/9999')::varchar,
                                                 coalesce(p.f_semester, 9)::smallint)
                                        order by k2.f_thakad desc, k2.f_semester desc limit 1)
    group by k.f_thakad) l on true
where %2 order by m.f_npm
)").arg(programme, where);
}

} // namespace testsupport
