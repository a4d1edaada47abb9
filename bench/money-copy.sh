# Shared by the money benchmarks (sourced): a copy $db of the template, sql() on it, and the
# period of the first programme with an active period and a class ($progdi, $daftarkelas,
# $kurikulum, $thakad, $semester, $perkuliahan, and $period for a VALUES list).
# shellcheck shell=bash
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE $template" >/dev/null
sql() { psql -X -At -q -d "$db" -v ON_ERROR_STOP=1 "$@"; }
read -r progdi daftarkelas kurikulum thakad semester perkuliahan <<<"$(sql -F ' ' -c "
  select p.f_progdi_id, d.f_daftarkelas_id, p.f_kurikulumaktif, a.f_thakad, a.f_semester, a.f_perkuliahan
  from tbl_progdi p cross join tbl_daftarkelas d join tbl_periodeaktif a on a.f_jenisperkuliahan = d.f_jenisperkuliahan
  where p.f_progdi_id between 1 and 999 and p.f_kurikulumaktif > 0 and a.f_perkuliahan = 1
  order by p.f_progdi_id, d.f_daftarkelas_id limit 1")"
period="'$thakad', $semester, $perkuliahan"

# money_student NIM NAME CLASS: a student of that programme with two UKT instalments, the class
# CLASS in his KRS, his UKV line offered and his bill made; sets $student and $bill.
money_student() {
  student=$(sql -c "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum,
            f_daftarkelas_id, f_statusaktif) values ('$1', '$2', $progdi, 1, ${thakad:0:4}, $kurikulum,
            $daftarkelas, 1) returning f_mahasiswa_id")
  local tahap
  for tahap in 1 2; do
    sql -c "select fn_postingtagihan($student, 1, $period, $tahap, 1000000, 'uji', 'PC', 1::smallint)" >/dev/null
  done
  sql -c "select fn_inputkrsmhs_bypass($student, $3, $period, 'PC', 'UJI')" >/dev/null
  sql -c "update tbl_keuangan set f_tagihanaktif = 1 where f_mahasiswa_id = $student and f_jeniskeuangan_id = 2"
  sql -c "select fn_resync_h2h_mahasiswa($student)" >/dev/null
  bill=$(sql -c "select max(id_record_tagihan) from tagihan where nomor_pembayaran = '$1' and is_tagihan_aktif = 1")
}
