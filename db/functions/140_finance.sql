-- Student finance on the server: the money parser, the bill and balance functions the other
-- subsystems read, posting, registration by payment, the views, the gateway resync and the
-- integrity triggers of the ledger.
--
-- Lock order of every writer of money, one for every road, never back up: the advisory keys of
-- the payers whose lines or bills it may change (fn_kuncibayar: their groups, then the payers, in
-- key order), the bank's payments, the student rows, their ledger lines, their gateway bills, each
-- by id. A writer may skip a level. A road that knows its students takes their keys before their
-- rows (fn_kuncimahasiswa); a writer of lines before the lines (fn_kuncitagihanh2h); a window's
-- plain update of a line takes them in its condition, which runs before the update holds the
-- line (fn_kuncikeuangan); the ledger's triggers then find them held. Before it takes a payer's
-- keys, an office road waits for the bank transactions that marked his group, holding nothing of
-- his. The bank marks first (never waiting for an office), then waits for its payer's keys no
-- longer than half the deadlock check and judges only with them, so it is never in a cycle. The
-- scheduled judgement takes no key and waits for no lock. A road that names more than 64 payers in
-- its first call takes their groups instead, exclusive; payers reached one call at a time get
-- their own keys up to 256, so a transaction holds at most 256 payer keys and 1,024 group keys.
-- Every road of ours names its students in one call. A transaction that reaches further payers
-- in later calls (a script, say) never meets another such transaction in a cycle up to 256
-- payers, but it may meet a road of more than 64 payers in one, or anyone past 256.

-- ---- small readers

-- Whole rupiah from a value: NULL stays NULL, a fraction is refused. Every amount that reaches
-- a function as text passes here.
CREATE OR REPLACE FUNCTION fn_rupiah(p numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p IS NOT NULL AND p <> trunc(p) THEN
        RAISE EXCEPTION 'NILAI RUPIAH % TIDAK BOLEH PECAHAN', p USING ERRCODE = '22023', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN p::numeric(15,0);
END $$;

CREATE OR REPLACE FUNCTION fn_rupiah(p text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := btrim(coalesce(p, ''));
BEGIN
    IF t = '' THEN
        RETURN NULL;
    END IF;
    IF t !~ '^-?[0-9]{1,15}$' THEN
        RAISE EXCEPTION 'NILAI RUPIAH "%" TIDAK SAH (HANYA ANGKA BULAT)', left(t, 40) USING ERRCODE = '22023',
            HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN t::numeric(15,0);
END $$;

-- Budget year of a date: August-December 'Y/Y+1', January-July 'Y-1/Y'.
CREATE OR REPLACE FUNCTION fn_tahunanggaran_text(p date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p IS NULL THEN ''
                WHEN extract(month FROM p) >= 8
                    THEN extract(year FROM p)::integer::text || '/' || (extract(year FROM p)::integer + 1)::text
                ELSE (extract(year FROM p)::integer - 1)::text || '/' || extract(year FROM p)::integer::text END
$$;

-- The same for the screens' 'DD/MM/YYYY'; '' for an empty text.
CREATE OR REPLACE FUNCTION fn_tahunanggaran_text(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(p, '')) = '' THEN ''
                ELSE fn_tahunanggaran_text(to_date(btrim(p), 'DD/MM/YYYY')) END
$$;

-- A date as the ledgers show it, '' when not set.
CREATE OR REPLACE FUNCTION cdate(p date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(to_char(p, 'DD/MM/YYYY'), '') $$;

-- fn_default (the yes/no text of a flag) is made with the curriculum functions.

-- Name of a bank account; '' for none (0).
CREATE OR REPLACE FUNCTION fn_rekeningbank(p bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namabank FROM tbl_rekeningbank WHERE f_rekeningbank_id = p AND p <> 0), '')
$$;

-- ---- bill and balance functions (read only; every line counts, open or paid, active or not)

CREATE OR REPLACE FUNCTION fn_tagihansemester(p_mahasiswa_id bigint, p_jenis integer, p_thakad text,
                                              p_semester integer, p_perkuliahan integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
      AND f_perkuliahan = p_perkuliahan AND (p_jenis = 0 OR f_jeniskeuangan_id = p_jenis)
$$;

CREATE OR REPLACE FUNCTION fn_pembayaransemester(p_mahasiswa_id bigint, p_jenis integer, p_thakad text,
                                                 p_semester integer, p_perkuliahan integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
      AND f_perkuliahan = p_perkuliahan AND (p_jenis = 0 OR f_jeniskeuangan_id = p_jenis)
      AND f_statuslunas = 1
$$;

-- Paid minus billed in one period, all types: minus the open lines, so >= 0 is paid up.
CREATE OR REPLACE FUNCTION fn_saldosemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                            p_perkuliahan integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT (-coalesce(sum(f_nilaisaldo), 0))::numeric FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
      AND f_perkuliahan = p_perkuliahan AND f_statuslunas = 0
$$;

CREATE OR REPLACE FUNCTION fn_statuslunasmhs(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                             p_perkuliahan integer)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN fn_saldosemester(p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan) >= 0 THEN '' ELSE '*' END
$$;

-- Paid minus billed over every period.
CREATE OR REPLACE FUNCTION fn_saldoakhir(p_mahasiswa_id bigint)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT (-coalesce(sum(f_nilaisaldo), 0))::numeric FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_statuslunas = 0
$$;

-- The tuition lines of one instalment in the period; 0 when it has none yet.
CREATE OR REPLACE FUNCTION fn_tagihansemester_cicilan(p_mahasiswa_id bigint, p_cicilanke integer, p_thakad text,
                                                      p_semester integer, p_perkuliahan integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
      AND f_perkuliahan = p_perkuliahan AND f_jeniskeuangan_id = 1 AND f_tahap = p_cicilanke
$$;

-- What the student still owes in the period before he may register: open lines but the
-- credit-based fee, which his KRS itself creates.
CREATE OR REPLACE FUNCTION fn_sisatagihanregistrasi(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                    p_perkuliahan integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
      AND f_perkuliahan = p_perkuliahan AND f_statuslunas = 0 AND f_jeniskeuangan_id <> 2
$$;

-- The older and newer names all read the one ledger.
DO $$
DECLARE
    alias record;
BEGIN
    FOR alias IN
        SELECT * FROM (VALUES
            ('fn_tagihansemester_2017', 'fn_tagihansemester'), ('fn_tagihansemester_2017_all', 'fn_tagihansemester'),
            ('fn_tagihanmhs', 'fn_tagihansemester'), ('fn_tagihanmhs_2017', 'fn_tagihansemester'),
            ('fn_pembayaransemester_2017', 'fn_pembayaransemester'),
            ('fn_pembayaransemester_2017_all', 'fn_pembayaransemester'),
            ('fn_pembayaranmhs', 'fn_pembayaransemester'), ('fn_pembayaranmhs_2017', 'fn_pembayaransemester'))
            AS a(name, target)
    LOOP
        EXECUTE format(
            'CREATE OR REPLACE FUNCTION %I(p_mahasiswa_id bigint, p_jenis integer, p_thakad text, p_semester integer, '
            'p_perkuliahan integer) RETURNS numeric LANGUAGE sql STABLE AS '
            '$f$ SELECT %I(p_mahasiswa_id, p_jenis, p_thakad, p_semester, p_perkuliahan) $f$',
            alias.name, alias.target);
    END LOOP;
END $$;

CREATE OR REPLACE FUNCTION fn_saldosemester_2017(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                 p_perkuliahan integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT fn_saldosemester(p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan)
$$;

CREATE OR REPLACE FUNCTION fn_saldoakhir_2017(p_mahasiswa_id bigint)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT fn_saldoakhir(p_mahasiswa_id) $$;

-- ---- posting

-- The one insert of posted bills: an open line of the budget year of today, inactive unless
-- p_aktif says otherwise. Answers 1 when posted, 0 when the amount is not above 0, the student
-- is unknown or the line exists already (a repeated or concurrent run posts once).
DROP FUNCTION IF EXISTS fn_postingtagihan(bigint, integer, text, integer, integer, integer, numeric, text, text);
CREATE OR REPLACE FUNCTION fn_postingtagihan(p_mahasiswa_id bigint, p_jenis integer, p_thakad text,
                                             p_semester integer, p_perkuliahan integer, p_tahap integer,
                                             p_jumlah numeric, p_username text, p_komputer text,
                                             p_aktif smallint DEFAULT 0)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    posted integer;
BEGIN
    IF p_jumlah IS NULL OR p_jumlah <= 0 THEN
        RETURN 0;
    END IF;
    -- What the ledger's constraints would refuse, refused first in words the operator can act on.
    IF p_jumlah >= 1e15 THEN
        RAISE EXCEPTION 'NILAI TAGIHAN % MELEBIHI BATAS 15 DIGIT, TAGIHAN TIDAK DIPOSTING', p_jumlah USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_jeniskeuangan WHERE f_jeniskeuangan_id = p_jenis) THEN
        RAISE EXCEPTION 'JENIS KEUANGAN % TIDAK DIKENAL, TAGIHAN TIDAK DIPOSTING', coalesce(p_jenis::text, 'KOSONG')
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF NOT fn_thakadsah(p_thakad) THEN
        RAISE EXCEPTION 'TAHUN AKADEMIK "%" TIDAK SAH, TAGIHAN TIDAK DIPOSTING', left(coalesce(p_thakad, ''), 20)
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF coalesce(p_semester, 0) NOT BETWEEN 1 AND 3 OR coalesce(p_perkuliahan, 0) NOT BETWEEN 1 AND 3 THEN
        RAISE EXCEPTION 'SEMESTER ATAU PERKULIAHAN TIDAK SAH, TAGIHAN TIDAK DIPOSTING' USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    IF coalesce(p_tahap, -1) NOT BETWEEN 0 AND 99 THEN
        RAISE EXCEPTION 'CICILAN KE-% TIDAK SAH (0 SAMPAI 99), TAGIHAN TIDAK DIPOSTING', coalesce(p_tahap::text, 'KOSONG')
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF p_jumlah <> trunc(p_jumlah) THEN  -- fn_rupiah's rule, inline: this runs once per student
        RAISE EXCEPTION 'NILAI RUPIAH % TIDAK BOLEH PECAHAN', p_jumlah USING ERRCODE = '22023',
            HINT = 'ruvolinta:penolakan';
    END IF;
    -- His payer keys before him (one money order): a bank paying him meanwhile waits for them
    -- only briefly, then leaves its payment for a later judgement. Postings of one student wait
    -- for each other, so a second one sees the first one's line instead of meeting it in the
    -- ledger's duplicate check halfway through its insert.
    PERFORM fn_kuncimahasiswa(ARRAY[p_mahasiswa_id]);
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR NO KEY UPDATE;
    -- The transaction date is the server's date without the time of day, as every other bill.
    INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tanggaltransaksi, f_tahunanggaran, f_thakad,
                              f_semester, f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_tagihanaktif,
                              f_userinput, f_komputer)
    SELECT p_jenis, m.f_mahasiswa_id, current_date, fn_tahunanggaran_text(current_date), p_thakad, p_semester,
           p_perkuliahan, p_tahap, p_jumlah, 0, p_aktif,
           fn_penggunaaktif(p_username),
           fn_komputeraktif(p_komputer)
    FROM tbl_mahasiswa m
    WHERE m.f_mahasiswa_id = p_mahasiswa_id
      AND NOT EXISTS (SELECT 1 FROM tbl_keuangan k
                      WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_jeniskeuangan_id = p_jenis
                        AND k.f_thakad = p_thakad AND k.f_semester = p_semester
                        AND k.f_perkuliahan = p_perkuliahan AND k.f_tahap = p_tahap)
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS posted = ROW_COUNT;
    RETURN posted;
END $$;

-- ---- registration

-- Registers the student (status code 7 = 1) for his active period when he may: not graduated,
-- withdrawn, dropped out or deceased, not on leave there, and nothing but the credit-based fee
-- open there unless he has a dispensation. Never lowers a status. Answers '' or why not.
CREATE OR REPLACE FUNCTION fn_registrasi_2017(p_mahasiswa_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    status smallint;
    p record;
    sekarang integer;
    sisa numeric;
    periode text;
BEGIN
    SELECT f_statusaktif INTO status FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF status IN (3, 4, 5, 7) THEN
        RETURN 'MAHASISWA BERSTATUS ' || upper(substr(fn_statusaktifmhs(status::integer), 3))
               || ', TIDAK DAPAT REGISTRASI';
    END IF;
    SELECT * INTO p FROM fn_periodeaktifmhs(p_mahasiswa_id);
    IF NOT FOUND THEN
        RETURN 'PERIODE AKTIF MAHASISWA BELUM DITENTUKAN';
    END IF;
    periode := p.f_thakad || ' ' || fn_semester(p.f_semester) || ' ' || fn_perkuliahan(p.f_perkuliahan);
    sekarang := fn_statusmahasiswa_kode(p_mahasiswa_id, 7, p.f_thakad, p.f_semester, p.f_perkuliahan);
    IF sekarang = 1 THEN
        RETURN '';
    END IF;
    IF sekarang = 2 THEN
        RETURN 'MAHASISWA CUTI PADA PERIODE ' || periode;
    END IF;
    IF sekarang NOT IN (0, 6) THEN
        RETURN 'MAHASISWA BERSTATUS ' || upper(substr(fn_statusaktifmhs(sekarang), 3)) || ' PADA PERIODE ' || periode;
    END IF;
    sisa := fn_sisatagihanregistrasi(p_mahasiswa_id, p.f_thakad, p.f_semester, p.f_perkuliahan);
    IF sisa > 0 AND fn_statusmahasiswa_kode(p_mahasiswa_id, 6, p.f_thakad, p.f_semester, p.f_perkuliahan) <> 1 THEN
        RETURN 'MAHASISWA BELUM MELUNASI TAGIHAN PERIODE INI (SISA RP ' || to_char(sisa, 'FM999,999,999,999,990') || ')';
    END IF;
    RETURN fn_prosesstatusmahasiswa(p_mahasiswa_id, 7, p.f_thakad, p.f_semester, p.f_perkuliahan, 1,
                                    'REGISTRASI', NULL::text);
END $$;

-- ---- scholarships

-- What of an award has paid bills.
CREATE OR REPLACE FUNCTION fn_beasiswaterpakai(p_beasiswamhs_id bigint) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
    WHERE f_beasiswamhs_id = p_beasiswamhs_id AND f_statuslunas = 1
$$;

-- What of an award is left; 0 for an unknown award.
CREATE OR REPLACE FUNCTION fn_sisabeasiswamhs(p_beasiswamhs_id bigint) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_saldoawal FROM tbl_beasiswamhs WHERE f_beasiswamhs_id = p_beasiswamhs_id), 0)
           - fn_beasiswaterpakai(p_beasiswamhs_id)
$$;

CREATE OR REPLACE VIEW v_beasiswa AS
SELECT b.*, coalesce(d.f_namadonor, '') AS f_namadonor
FROM tbl_beasiswa b LEFT JOIN tbl_donorbeasiswa d USING (f_donorbeasiswa_id);

CREATE OR REPLACE VIEW v_beasiswamhs AS
SELECT a.f_beasiswamhs_id, a.f_beasiswa_id, a.f_mahasiswa_id, m.f_npm, m.f_nama AS namamhs,
       fn_namaprogdi_jenjang(m.f_progdi_id) AS jurusanmhs, m.f_progdi_id, m.f_daftarkelas_id,
       b.f_thakad, b.f_semester, b.f_kodebeasiswa, b.f_namabeasiswa, a.f_saldoawal,
       a.f_komputer, a.f_username, a.f_tanggalupdate, m.f_foto
FROM tbl_beasiswamhs a
JOIN tbl_beasiswa b USING (f_beasiswa_id)
JOIN tbl_mahasiswa m USING (f_mahasiswa_id);

-- ---- views of the ledger

-- The line's columns as the screens know them (the paying bank payment's id is ours alone).
CREATE OR REPLACE VIEW v_keuangan AS
SELECT k.f_keuangan_id, k.f_jeniskeuangan_id, k.f_mahasiswa_id, k.f_camaru_id, k.f_kodereferensi,
       k.f_tanggaltransaksi, k.f_tanggalinput, k.f_tahunanggaran, k.f_thakad, k.f_semester, k.f_perkuliahan,
       k.f_nilaisaldo, k.f_statuslunas, k.f_nomorkuitansi, k.f_rekeningbank_id, k.f_keterangan, k.f_harga,
       k.f_tahap, k.f_totalsks, k.f_beasiswamhs_id, k.f_userinput, k.f_komputer, k.f_userlunas, k.f_tanggallunas,
       k.f_tagihanaktif, k.f_userpengembalian, k.f_tanggalkembali, k.f_tglbatasbayar, j.f_kodejeniskeuangan, j.f_jeniskeuangan,
       CASE WHEN EXISTS (SELECT 1 FROM detil_tagihan d WHERE d.f_keuangan_id = k.f_keuangan_id)
            THEN '1' ELSE '0' END AS f_islock,
       m.f_npm, m.f_nama, m.f_progdi_id, m.f_daftarkelas_id
FROM tbl_keuangan k
JOIN tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
JOIN tbl_mahasiswa m USING (f_mahasiswa_id);

-- The debit/credit form: each line a 'D' row, each paid line also a 'K' row (their keys are
-- negative: -2 id and -2 id - 1), beside the imported rows of the older table.
CREATE OR REPLACE VIEW v_keuanganmhs AS
SELECT o.f_keuanganmhs_id::bigint AS f_keuanganmhs_id, o.f_mahasiswa_id, o.f_thakad, o.f_semester,
       o.f_perkuliahan, o.f_debetkredit::text AS f_debetkredit, o.f_jeniskeuangan_id, j.f_jeniskeuangan,
       o.f_krs_id, o.f_tanggalinput, o.f_nilaisaldo::numeric AS f_nilaisaldo, o.f_nomorkuitansi::text AS f_nomorkuitansi,
       o.f_keterangan::text AS f_keterangan
FROM tbl_keuanganmhs o JOIN tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
UNION ALL
SELECT -2 * k.f_keuangan_id::bigint - d.n, k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan,
       CASE d.n WHEN 0 THEN 'D' ELSE 'K' END, k.f_jeniskeuangan_id, j.f_jeniskeuangan, NULL::integer,
       CASE d.n WHEN 0 THEN k.f_tanggaltransaksi::date ELSE coalesce(k.f_tanggallunas, k.f_tanggaltransaksi::date) END,
       k.f_nilaisaldo, CASE d.n WHEN 0 THEN '' ELSE k.f_nomorkuitansi END, k.f_keterangan
FROM tbl_keuangan k
JOIN tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
CROSS JOIN (VALUES (0), (1)) AS d(n)
WHERE k.f_mahasiswa_id IS NOT NULL AND (d.n = 0 OR k.f_statuslunas = 1);

-- ---- host-to-host gateway

-- The bill period code of a line's period, as the bank's bills carry it.
CREATE OR REPLACE FUNCTION fn_kodeperiodeh2h(p_thakad text, p_semester integer, p_perkuliahan integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT substr(p_thakad, 1, 4) || p_semester || p_perkuliahan $$;

-- The long label of a bill line: the type, its instalment, its remark, cut to the 300 characters
-- of its column (detil_tagihan.label_jenis_biaya_panjang): a long type name and remark together
-- may exceed it, and must not stop the student's bills from following his lines.
CREATE OR REPLACE FUNCTION fn_labeltagihanh2h(p_jenis text, p_tahap integer, p_keterangan text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT left(p_jenis || CASE WHEN p_tahap > 0 THEN ' CICILAN KE ' || p_tahap ELSE '' END
                        || CASE WHEN btrim(p_keterangan) <> '' THEN ' - ' || p_keterangan ELSE '' END, 300)
$$;

-- A gateway bill is settled once a bank payment has marked its lines paid; it then keeps its
-- lines and total for good. Until then it follows the ledger.
CREATE OR REPLACE FUNCTION fn_tagihanh2h_lunas(p_tagihan_id bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM tbl_h2h_pembayarancek c WHERE c.id_record_tagihan = p_tagihan_id AND c.f_dibukukan = 1)
$$;

-- Brings the student's unsettled gateway bills to his open active lines, in place: one bill per
-- period holds exactly that period's open, active lines that no award pays, with their amounts;
-- a bill keeps its id (the bank may hold it, or a payment may name it), a bill left without lines
-- is deactivated, none is deleted. His bills are those made for him under his present number: a
-- bill made for whoever held that number before is never his, and nothing of his goes into it
-- (the view "tagihan" stopped offering it when the number passed to him). A new bill is made only for a
-- period that has none of his. Settled bills stay as they are, and so does a bill that a
-- received payment still waits on (the bank paid it as it stood; its period's new lines join once
-- the payment is judged). A line is offered by one unsettled bill at most: an open line of his
-- still in an unsettled bill not his (one of a number he had before, an applicant's) leaves that
-- bill first, or, while a received payment waits on that bill, stays there alone, and the answer
-- says so. Answers '' or why not.
-- Locks: his payer keys (of every number of a bill holding his lines), his waiting payments, the
-- student, his lines, his bills and the other bills holding his open lines.
CREATE OR REPLACE FUNCTION fn_resync_h2h_mahasiswa(p_mahasiswa_id bigint) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    m record;
    per record;
    tagihan_id bigint;
    bayar bigint;
    menunggu bigint[];
    lain bigint[];
    satu bigint;
    tertahan text;
BEGIN
    -- His payer keys before anything else (one payer per bill), his number's and the other
    -- numbers of bills holding his lines: a bank's uncommitted statement on one of those bills is
    -- waited for, and its payment is then seen waiting.
    PERFORM public.fn_kuncimahasiswa(ARRAY[p_mahasiswa_id]);
    -- His waiting payments first (a payment's row comes before its students), by key; each is
    -- read again under its lock when it is judged, a payment of a bill of another number that
    -- holds his open lines too.
    -- Index lookups (his number, his bills, his open lines' bills), never a walk of every payment.
    menunggu := ARRAY(
        SELECT p.id_record_pembayaran FROM public.pembayaran p
        WHERE p.id_record_pembayaran = ANY (
                  ARRAY(SELECT q.id_record_pembayaran FROM public.tbl_mahasiswa s
                        JOIN public.pembayaran q ON q.nomor_pembayaran = s.f_npm
                        WHERE s.f_mahasiswa_id = p_mahasiswa_id)
                  || ARRAY(SELECT q.id_record_pembayaran FROM public.tbl_mahasiswa s
                           JOIN public.tbl_h2h_tagihan t ON t.nomor_pembayaran = s.f_npm
                           JOIN public.pembayaran q ON q.id_record_tagihan = t.id_record_tagihan
                           WHERE s.f_mahasiswa_id = p_mahasiswa_id)
                  || ARRAY(SELECT q.id_record_pembayaran FROM public.tbl_keuangan k
                           JOIN public.detil_tagihan d ON d.f_keuangan_id = k.f_keuangan_id
                           JOIN public.pembayaran q ON q.id_record_tagihan = d.id_record_tagihan
                           WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_statuslunas = 0)
                  -- a payment of a bill of another number that decided to pay his open lines
                  || ARRAY(SELECT r.id_record_pembayaran FROM public.tbl_keuangan k
                           JOIN public.tbl_h2h_putusanrincian r ON r.f_keuangan_id = k.f_keuangan_id
                           WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_statuslunas = 0))
          AND public.fn_pembayaranh2h_sementara(p.id_record_pembayaran)
        ORDER BY p.id_record_pembayaran
        FOR NO KEY UPDATE OF p);
    SELECT s.f_mahasiswa_id, s.f_npm, s.f_nama, s.f_angkatan, p.f_kodeprogdi, w.f_batasawal, w.f_batasakhir,
           public.fn_namaprogdi_jenjang(s.f_progdi_id) AS namaprodi,
           coalesce(f.f_kodefakultas, '') AS kodefak, coalesce(f.f_namafakultas, '') AS namafak,
           coalesce(j.f_namajenjang, '') AS strata
    INTO m
    FROM public.tbl_mahasiswa s
    JOIN public.tbl_progdi p ON p.f_progdi_id = s.f_progdi_id
    LEFT JOIN public.tbl_fakultas f ON f.f_fakultas_id = p.f_fakultas_id
    LEFT JOIN public.tbl_jenjangstudi j ON j.f_jenjang_id = p.f_jenjang_id
    LEFT JOIN public.tbl_h2h_batasbayarprogdi w ON w.f_progdi_id = s.f_progdi_id  -- the programme's window
    WHERE s.f_mahasiswa_id = p_mahasiswa_id
    FOR UPDATE OF s;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    PERFORM 1 FROM public.tbl_keuangan WHERE f_mahasiswa_id = p_mahasiswa_id ORDER BY f_keuangan_id FOR NO KEY UPDATE;
    PERFORM 1 FROM public.tbl_h2h_tagihan t
    WHERE t.id_record_tagihan = ANY (
              ARRAY(SELECT b.id_record_tagihan FROM public.tbl_h2h_tagihan b WHERE b.nomor_pembayaran = m.f_npm)
              || ARRAY(SELECT d.id_record_tagihan FROM public.tbl_keuangan k
                       JOIN public.detil_tagihan d ON d.f_keuangan_id = k.f_keuangan_id
                       WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_statuslunas = 0))
    ORDER BY t.id_record_tagihan FOR NO KEY UPDATE;

    -- His payments that wait are judged first, against the bill they name as it stands.
    FOREACH bayar IN ARRAY menunggu LOOP
        PERFORM public.fn_pembayaranh2h_coba(bayar, false);
    END LOOP;

    -- His open lines leave the unsettled bills not his that no received payment waits on; a bill
    -- so emptied is no longer offered, as one of his own below.
    WITH keluar AS (
        DELETE FROM public.detil_tagihan d
        USING public.tbl_keuangan k, public.tbl_h2h_tagihan t
        WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_statuslunas = 0 AND d.f_keuangan_id = k.f_keuangan_id
          AND t.id_record_tagihan = d.id_record_tagihan
          AND (t.nomor_pembayaran <> m.f_npm OR t.f_mahasiswa_id IS DISTINCT FROM p_mahasiswa_id)
          AND NOT public.fn_tagihanh2h_lunas(t.id_record_tagihan) AND NOT public.fn_tagihanh2h_ditunggu(t.id_record_tagihan)
        RETURNING d.id_record_tagihan)
    SELECT coalesce(array_agg(DISTINCT id_record_tagihan ORDER BY id_record_tagihan), '{}') INTO lain FROM keluar;
    FOREACH satu IN ARRAY lain LOOP
        PERFORM public.fn_totaltagihanh2h(satu, false);
    END LOOP;

    -- Out of his unsettled bills: lines paid, inactive, paid by an award, of another period or
    -- student since, held by another bill a received payment waits on, and detail rows that name
    -- no line.
    DELETE FROM public.detil_tagihan d
    USING public.tbl_h2h_tagihan t
    WHERE t.nomor_pembayaran = m.f_npm AND t.f_mahasiswa_id = p_mahasiswa_id AND d.id_record_tagihan = t.id_record_tagihan
      AND NOT public.fn_tagihanh2h_lunas(t.id_record_tagihan) AND NOT public.fn_tagihanh2h_ditunggu(t.id_record_tagihan)
      AND NOT EXISTS (SELECT 1 FROM public.tbl_keuangan k
                      WHERE k.f_keuangan_id = d.f_keuangan_id AND k.f_mahasiswa_id = p_mahasiswa_id
                        AND k.f_statuslunas = 0 AND k.f_tagihanaktif = 1 AND k.f_beasiswamhs_id IS NULL
                        AND public.fn_kodeperiodeh2h(k.f_thakad, k.f_semester, k.f_perkuliahan) = t.kode_periode
                        AND NOT EXISTS (SELECT 1 FROM public.detil_tagihan o
                                        WHERE o.f_keuangan_id = k.f_keuangan_id
                                          AND o.id_record_tagihan <> t.id_record_tagihan
                                          AND NOT public.fn_tagihanh2h_lunas(o.id_record_tagihan)
                                          AND public.fn_tagihanh2h_ditunggu(o.id_record_tagihan)));

    FOR per IN
        SELECT k.f_thakad, k.f_semester, k.f_perkuliahan,
               public.fn_kodeperiodeh2h(k.f_thakad, k.f_semester, k.f_perkuliahan) AS kode,
               max(k.f_tglbatasbayar) AS batas
        FROM public.tbl_keuangan k
        WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_statuslunas = 0 AND k.f_tagihanaktif = 1
          AND k.f_beasiswamhs_id IS NULL
        GROUP BY k.f_thakad, k.f_semester, k.f_perkuliahan
        ORDER BY k.f_thakad, k.f_semester, k.f_perkuliahan
    LOOP
        -- His unsettled bill of the period: one a waiting payment names, else the newest when an
        -- older round left more than one.
        SELECT t.id_record_tagihan INTO tagihan_id FROM public.tbl_h2h_tagihan t
        WHERE t.nomor_pembayaran = m.f_npm AND t.f_mahasiswa_id = p_mahasiswa_id AND t.kode_periode = per.kode
          AND NOT public.fn_tagihanh2h_lunas(t.id_record_tagihan)
        ORDER BY public.fn_tagihanh2h_ditunggu(t.id_record_tagihan) DESC, t.id_record_tagihan DESC LIMIT 1;
        -- Chosen first when one is waited on: then the period stays as the bank paid it, and no
        -- other bill of it loses its lines either.
        CONTINUE WHEN public.fn_tagihanh2h_ditunggu(tagihan_id);
        IF tagihan_id IS NULL THEN
            INSERT INTO public.tbl_h2h_tagihan (nomor_pembayaran, f_mahasiswa_id, nama, kode_fakultas, nama_fakultas,
                                        kode_prodi, nama_prodi, kode_periode, nama_periode, is_tagihan_aktif,
                                        waktu_berlaku, waktu_berakhir, strata, angkatan, total_nilai_tagihan, nomor_induk)
            VALUES (m.f_npm, p_mahasiswa_id, m.f_nama, m.kodefak, m.namafak, m.f_kodeprogdi, m.namaprodi, per.kode,
                    per.f_thakad || ' ' || public.fn_semester(per.f_semester) || ' ' || public.fn_perkuliahan(per.f_perkuliahan),
                    1, coalesce(m.f_batasawal, now()),
                    public.fn_akhirmenit(coalesce(m.f_batasakhir, per.batas + time '23:59')),  -- to its minute's last second
                    m.strata, m.f_angkatan::text, 0, m.f_npm)
            RETURNING id_record_tagihan INTO tagihan_id;
        ELSE
            UPDATE public.tbl_h2h_tagihan
            SET nama = m.f_nama, kode_fakultas = m.kodefak, nama_fakultas = m.namafak, kode_prodi = m.f_kodeprogdi,
                nama_prodi = m.namaprodi,
                is_tagihan_aktif = 1,
                strata = m.strata, angkatan = m.f_angkatan::text,
                waktu_berlaku = coalesce(m.f_batasawal, waktu_berlaku, now()),
                waktu_berakhir = public.fn_akhirmenit(coalesce(m.f_batasakhir, per.batas + time '23:59'))
            WHERE id_record_tagihan = tagihan_id;
        END IF;
        -- The period's lines sit in this bill alone.
        DELETE FROM public.detil_tagihan d
        USING public.tbl_h2h_tagihan t
        WHERE t.nomor_pembayaran = m.f_npm AND t.f_mahasiswa_id = p_mahasiswa_id AND t.kode_periode = per.kode
          AND t.id_record_tagihan <> tagihan_id
          AND d.id_record_tagihan = t.id_record_tagihan AND NOT public.fn_tagihanh2h_lunas(t.id_record_tagihan);
        UPDATE public.detil_tagihan d
        SET nilai_tagihan = k.f_nilaisaldo,
            label_jenis_biaya_panjang = public.fn_labeltagihanh2h(j.f_jeniskeuangan, k.f_tahap, k.f_keterangan)
        FROM public.tbl_keuangan k JOIN public.tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
        WHERE d.id_record_tagihan = tagihan_id AND k.f_keuangan_id = d.f_keuangan_id;
        INSERT INTO public.detil_tagihan (id_record_tagihan, kode_jenis_biaya, label_jenis_biaya,
                                          label_jenis_biaya_panjang, nilai_tagihan, f_keuangan_id)
        SELECT tagihan_id, j.f_kodejeniskeuangan, j.f_jeniskeuangan,
               public.fn_labeltagihanh2h(j.f_jeniskeuangan, k.f_tahap, k.f_keterangan), k.f_nilaisaldo, k.f_keuangan_id
        FROM public.tbl_keuangan k JOIN public.tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
        WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_statuslunas = 0 AND k.f_tagihanaktif = 1
          AND k.f_beasiswamhs_id IS NULL
          AND k.f_thakad = per.f_thakad AND k.f_semester = per.f_semester AND k.f_perkuliahan = per.f_perkuliahan
          -- in no unsettled bill yet (by now only one a received payment waits on may hold it)
          AND NOT EXISTS (SELECT 1 FROM public.detil_tagihan d
                          WHERE d.f_keuangan_id = k.f_keuangan_id
                            AND (d.id_record_tagihan = tagihan_id OR NOT public.fn_tagihanh2h_lunas(d.id_record_tagihan)))
        ORDER BY j.f_kodejeniskeuangan, k.f_tahap;
    END LOOP;

    -- Every unsettled bill of his has its lines' total; one without lines is no longer offered.
    UPDATE public.tbl_h2h_tagihan t
    SET total_nilai_tagihan = x.total,
        is_tagihan_aktif = CASE WHEN x.lines = 0 THEN 0 ELSE t.is_tagihan_aktif END
    FROM (SELECT b.id_record_tagihan, coalesce(sum(d.nilai_tagihan), 0) AS total, count(d.id_record_detil_tagihan) AS lines
          FROM public.tbl_h2h_tagihan b LEFT JOIN public.detil_tagihan d ON d.id_record_tagihan = b.id_record_tagihan
          WHERE b.nomor_pembayaran = m.f_npm AND b.f_mahasiswa_id = p_mahasiswa_id
            AND NOT public.fn_tagihanh2h_lunas(b.id_record_tagihan)
            AND NOT public.fn_tagihanh2h_ditunggu(b.id_record_tagihan)
          GROUP BY b.id_record_tagihan) x
    WHERE t.id_record_tagihan = x.id_record_tagihan
      AND (t.total_nilai_tagihan, t.is_tagihan_aktif)
          IS DISTINCT FROM (x.total, CASE WHEN x.lines = 0 THEN 0 ELSE t.is_tagihan_aktif END);

    -- His lines a payment waits on in a bill not his: the ledger lists the waiting payments of his
    -- present number only, so the answer names it.
    SELECT 'TRANSAKSI (REF ID ' || string_agg(DISTINCT k.f_keuangan_id::text, ', ' ORDER BY k.f_keuangan_id::text)
           || ') DI TAGIHAN NOMOR ' || min(t.nomor_pembayaran)
           || ' MENUNGGU ' || min(public.fn_keuangan_pembayaranmenunggu(k.f_keuangan_id))
           || ' YANG BELUM SELESAI DIPROSES: TIDAK DITAGIHKAN LAGI SAMPAI PEMBAYARAN ITU DIBUKUKAN'
    INTO tertahan
    FROM public.tbl_keuangan k
    JOIN public.detil_tagihan d ON d.f_keuangan_id = k.f_keuangan_id
    JOIN public.tbl_h2h_tagihan t ON t.id_record_tagihan = d.id_record_tagihan
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_statuslunas = 0
      AND (t.nomor_pembayaran <> m.f_npm OR t.f_mahasiswa_id IS DISTINCT FROM p_mahasiswa_id)
      AND NOT public.fn_tagihanh2h_lunas(t.id_record_tagihan) AND public.fn_tagihanh2h_ditunggu(t.id_record_tagihan);
    RETURN coalesce(tertahan, '');
END $$;

DROP FUNCTION IF EXISTS fn_pembayaranh2h_nilai(pembayaran, text, numeric, numeric);

-- Whether something of a payment waits to be judged: an event of the bank's not judged yet, a
-- booking that met a passing cause, or the registration that followed its booking.
CREATE OR REPLACE FUNCTION fn_pembayaranh2h_sementara(p_pembayaran_id bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM tbl_h2h_masuk e WHERE e.id_record_pembayaran = p_pembayaran_id)
        OR EXISTS (SELECT 1 FROM tbl_h2h_tunggu w WHERE w.id_record_pembayaran = p_pembayaran_id)
$$;

-- Whether a payment waits to be booked: an event of it not judged yet, or a booking that met a
-- passing cause (the view "tagihan" reads the same rows). Its bill is then not offered.
CREATE OR REPLACE FUNCTION fn_pembayaranh2h_menunggubuku(p_pembayaran_id bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM tbl_h2h_masuk e WHERE e.id_record_pembayaran = p_pembayaran_id)
        OR EXISTS (SELECT 1 FROM tbl_h2h_tunggu w WHERE w.id_record_pembayaran = p_pembayaran_id AND w.f_sebab = 'BUKU')
$$;

-- The received payment waiting to be booked that decided to pay the line (as its bill held it
-- when the bank made it a payment of that bill, wherever the line sits now); NULL when none.
-- PL/pgSQL keeps its plan: the ledger's trigger asks it at every change of an open line.
CREATE OR REPLACE FUNCTION fn_keuangan_ditunggu(p_keuangan_id bigint) RETURNS bigint
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN (SELECT min(p.id_record_pembayaran) FROM public.tbl_h2h_putusanrincian r
            JOIN public.tbl_h2h_putusan u ON u.id_record_pembayaran = r.id_record_pembayaran
            JOIN public.pembayaran p ON p.id_record_pembayaran = u.id_record_pembayaran
                                    AND p.id_record_tagihan = u.id_record_tagihan AND p.status_pembayaran = 1
            WHERE r.f_keuangan_id = p_keuangan_id AND public.fn_pembayaranh2h_menunggubuku(p.id_record_pembayaran));
END $$;

-- Whether a received payment waits to be booked that names the bill, or that decided to pay a
-- line the bill holds which has left the bill it names (the resync moved it here): the bill then
-- stays as it is, not offered, so the bank does not collect those lines a second time meanwhile,
-- and the office cannot change what the bank paid for. A copy of a line that still sits in the
-- bill the payment names is that bill's to keep, and leaves this one as the resync says.
CREATE OR REPLACE FUNCTION fn_tagihanh2h_ditunggu(p_tagihan_id bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM pembayaran p
                   WHERE p.id_record_tagihan = p_tagihan_id AND p.status_pembayaran = 1
                     AND fn_pembayaranh2h_menunggubuku(p.id_record_pembayaran))
        OR EXISTS (SELECT 1 FROM detil_tagihan d
                   JOIN tbl_h2h_putusanrincian r ON r.f_keuangan_id = d.f_keuangan_id
                   JOIN tbl_h2h_putusan u ON u.id_record_pembayaran = r.id_record_pembayaran
                   JOIN pembayaran p ON p.id_record_pembayaran = u.id_record_pembayaran
                                    AND p.id_record_tagihan = u.id_record_tagihan AND p.status_pembayaran = 1
                   WHERE d.id_record_tagihan = p_tagihan_id AND u.id_record_tagihan <> p_tagihan_id
                     AND NOT EXISTS (SELECT 1 FROM detil_tagihan o
                                     WHERE o.f_keuangan_id = d.f_keuangan_id AND o.id_record_tagihan = u.id_record_tagihan)
                     AND fn_pembayaranh2h_menunggubuku(p.id_record_pembayaran))
$$;

DROP FUNCTION IF EXISTS fn_tagihanh2h_kunci(bigint);

-- One payer per bill, also before the bank commits. The office and the bank meet on advisory
-- keys of the payer: the payment number of a bill (a student's bills carry his NPM), in two-int
-- form, class first:
--   7101  the payer's group (1,024 groups): held shared by a road of a few payers, exclusive by
--         a road of many, instead of their own keys; so a transaction holds at most 1,024 + 256;
--   7102  the payer, exclusive, by a road of a few payers;
--   7103  a bank's mark on a group: shared, by each bank statement that names a bill of it. No
--         office road holds it (one only tries it, for an instant, in a subtransaction it undoes),
--         so the bank always gets it at once;
--   7104  the bank's transaction (its id), exclusive, taken with its mark: an office that finds a
--         bank's mark on its group waits on it until that transaction ends.
-- The bank judges a payment at once only when it gets both keys of the bill's payer, shared,
-- waiting for them briefly (fn_kuncibayar_bank); otherwise an office change of his lines is under
-- way (it came first) and the event waits for a later judgement. An office change first waits for
-- every bank transaction that has marked its payers' groups, holding nothing of theirs yet, then
-- takes their keys before any row of theirs, then reads: whatever such a bank did is committed
-- and seen, and a change of a bill a payment waits on is refused.
CREATE OR REPLACE FUNCTION fn_kuncibayar_nomor(p_nomor text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT hashtext('ruvolinta.bayar:' || p_nomor) $$;

CREATE OR REPLACE FUNCTION fn_kuncibayar_kelompok(p_nomor text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT hashtext('ruvolinta.bayar:' || p_nomor) & 1023 $$;

-- The running transaction's own key (its id, as the int4 an advisory key takes).
CREATE OR REPLACE FUNCTION fn_kuncibayar_transaksi() RETURNS integer
LANGUAGE sql VOLATILE AS $$
    SELECT ((pg_current_xact_id()::text::numeric % 4294967296) - 2147483648)::integer
$$;

-- The office's wait for the bank: each bank transaction that holds a mark on one of these groups
-- is waited for until it ends. The marks are only tried, in a subtransaction that is undone at
-- once, so the office never holds one; pg_locks is read only when a try failed.
CREATE OR REPLACE FUNCTION fn_kuncibayar_tunggubank(p_kelompok integer[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    sibuk bigint[];
    satu integer;
    bank bigint;
    ditunggu boolean;
    putaran integer := 0;
BEGIN
    LOOP
        sibuk := '{}';
        BEGIN
            FOREACH satu IN ARRAY p_kelompok LOOP
                IF NOT pg_try_advisory_xact_lock(7103, satu) THEN
                    sibuk := sibuk || satu::bigint;
                END IF;
            END LOOP;
            RAISE SQLSTATE 'RVB01';
        EXCEPTION WHEN SQLSTATE 'RVB01' THEN
            NULL;  -- the tries' locks go with the subtransaction
        END;
        EXIT WHEN cardinality(sibuk) = 0;
        ditunggu := false;
        FOR bank IN
            SELECT DISTINCT t.objid::bigint
            FROM pg_locks m JOIN pg_locks t ON t.pid = m.pid AND t.database = m.database
            WHERE m.locktype = 'advisory' AND m.database = (SELECT oid FROM pg_database WHERE datname = current_database())
              AND m.classid = 7103 AND m.objsubid = 2 AND m.objid::bigint = ANY (sibuk) AND m.mode = 'ShareLock'
              AND m.granted AND m.pid <> pg_backend_pid()
              AND t.locktype = 'advisory' AND t.classid = 7104 AND t.objsubid = 2 AND t.mode = 'ExclusiveLock' AND t.granted
        LOOP
            PERFORM pg_advisory_xact_lock_shared(7104, (bank - CASE WHEN bank >= 2147483648 THEN 4294967296 ELSE 0 END)::integer);
            ditunggu := true;
        END LOOP;
        -- No bank found: the try met another office's try, or a bank that has just ended.
        EXIT WHEN ditunggu;
        putaran := putaran + 1;
        IF putaran > 1000 THEN  -- a mark held past a second with no bank to wait for: not guessed at
            RAISE EXCEPTION 'TAGIHAN SEDANG DIPROSES OLEH BANK, SILAKAN COBA LAGI' USING ERRCODE = '55P03',
                HINT = 'ruvolinta:penolakan';
        END IF;
        PERFORM pg_sleep(0.001);
    END LOOP;
END $$;

-- The office's wait for the banks that marked these payers' groups, then its keys of them, before
-- any row of theirs. The keys the transaction holds already are noted in two settings of its
-- own, under its mark (fn_aturtransaksi), so a later call (the ledger's trigger after the road
-- took the keys) neither takes them again nor waits for a bank that came after the road began,
-- and nothing another client left on a pooled server session counts. A road that names more
-- than 64 payers in the transaction's first call takes their groups, exclusive, in key order;
-- every other call takes each new payer's own key with his group's shared, so a transaction that
-- reaches its payers one call at a time never asks for a group it could be holding shared while
-- another waits for it. Past 256 payers reached that way its new groups are taken exclusive (a
-- bound on the keys it holds; such a transaction may then meet a deadlock, no road of ours is one).
CREATE OR REPLACE FUNCTION fn_kuncibayar(p_nomor text[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    dipegang integer[] := coalesce(public.fn_settingtransaksi('ruvolinta.kuncibayar_nomor'), '{}')::integer[];
    semua integer[] := coalesce(public.fn_settingtransaksi('ruvolinta.kuncibayar_kelompok'), '{}')::integer[];
    baru integer[];
    kelompok integer[];
    satu integer;
    batas integer := 64;
BEGIN
    baru := ARRAY(SELECT DISTINCT public.fn_kuncibayar_nomor(n) AS x FROM unnest(p_nomor) n
                  WHERE n IS NOT NULL ORDER BY 1);
    baru := ARRAY(SELECT x FROM unnest(baru) x WHERE NOT (x = ANY (dipegang)) AND NOT ((x & 1023) = ANY (semua)) ORDER BY 1);
    IF cardinality(baru) = 0 THEN
        RETURN;
    END IF;
    kelompok := ARRAY(SELECT DISTINCT x & 1023 FROM unnest(baru) x ORDER BY 1);
    -- The banks first, holding nothing of these payers yet: so no bank that waits for one of
    -- their keys is ever waited for by the key's holder.
    PERFORM public.fn_kuncibayar_tunggubank(kelompok);
    -- A first call of many payers: their groups; payers reached later, one by one up to 256.
    IF cardinality(dipegang) + cardinality(semua) > 0 THEN
        batas := 256;
    END IF;
    IF cardinality(dipegang) + cardinality(baru) <= batas THEN
        FOREACH satu IN ARRAY kelompok LOOP
            PERFORM pg_advisory_xact_lock_shared(7101, satu);
        END LOOP;
        FOREACH satu IN ARRAY baru LOOP
            PERFORM pg_advisory_xact_lock(7102, satu);
        END LOOP;
        PERFORM public.fn_aturtransaksi('ruvolinta.kuncibayar_nomor', (dipegang || baru)::text);
    ELSE
        FOREACH satu IN ARRAY kelompok LOOP
            PERFORM pg_advisory_xact_lock(7101, satu);
        END LOOP;
        PERFORM public.fn_aturtransaksi('ruvolinta.kuncibayar_kelompok', (semua || kelompok)::text);
    END IF;
END $$;

-- The bank's side: the keys of these payers (fn_kuncibayar_nomor), shared, waited for no longer
-- than its own lock limit and half the server's deadlock check, so a bank that waits for an
-- office road is never part of a deadlock. Answers whether it got them (none kept otherwise).
CREATE OR REPLACE FUNCTION fn_kuncibayar_bank(p_nomor integer[]) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    asal text := current_setting('lock_timeout');
    satu integer;
BEGIN
    BEGIN
        PERFORM set_config('lock_timeout',
                           greatest(1, round(least(coalesce(public.fn_bataskunci_ms(false, asal), 1e9),
                                                   extract(epoch FROM current_setting('deadlock_timeout')::interval) * 500)))
                               ::bigint::text || 'ms', true);
        FOR satu IN SELECT DISTINCT x & 1023 FROM unnest(p_nomor) x ORDER BY 1 LOOP
            PERFORM pg_advisory_xact_lock_shared(7101, satu);
        END LOOP;
        FOR satu IN SELECT DISTINCT x FROM unnest(p_nomor) x ORDER BY 1 LOOP
            PERFORM pg_advisory_xact_lock_shared(7102, satu);
        END LOOP;
        PERFORM set_config('lock_timeout', asal, true);
        RETURN true;
    EXCEPTION WHEN lock_not_available OR deadlock_detected THEN
        RETURN false;  -- the setting and the keys taken go with the subtransaction
    END;
END $$;

-- The office's side for ledger lines and students: the keys of the payers of the bills that hold
-- these lines and of these students; answers those bills and the students' bills (of the period
-- p_kode only, when given), by id.
CREATE OR REPLACE FUNCTION fn_keuangan_tunggubank(p_keuangan bigint[], p_mahasiswa bigint[], p_kode text)
RETURNS bigint[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    tagihan bigint[] := '{}';
    nomor text[] := '{}';
    satu bigint;
BEGIN
    -- An id at a time, as in fn_kuncimahasiswa.
    FOREACH satu IN ARRAY coalesce(p_keuangan, '{}') LOOP
        tagihan := tagihan || ARRAY(SELECT d.id_record_tagihan FROM public.detil_tagihan d WHERE d.f_keuangan_id = satu);
    END LOOP;
    FOREACH satu IN ARRAY coalesce(p_mahasiswa, '{}') LOOP
        nomor := nomor || ARRAY(SELECT s.f_npm FROM public.tbl_mahasiswa s WHERE s.f_mahasiswa_id = satu);
        tagihan := tagihan || ARRAY(
            SELECT t.id_record_tagihan FROM public.tbl_mahasiswa s
            JOIN public.tbl_h2h_tagihan t ON t.nomor_pembayaran = s.f_npm
            WHERE s.f_mahasiswa_id = satu AND (p_kode IS NULL OR t.kode_periode = p_kode));
    END LOOP;
    tagihan := ARRAY(SELECT DISTINCT x FROM unnest(tagihan) x ORDER BY 1);
    FOREACH satu IN ARRAY tagihan LOOP
        nomor := nomor || ARRAY(SELECT t.nomor_pembayaran FROM public.tbl_h2h_tagihan t WHERE t.id_record_tagihan = satu);
    END LOOP;
    PERFORM public.fn_kuncibayar(nomor);
    RETURN tagihan;
END $$;

-- A road that knows its students takes their keys before it takes them (or anything of theirs):
-- their own numbers and the other numbers of the bills that hold their lines (an applicant's
-- bill, one of a former number), kept in tbl_h2h_nomorlain: two index lookups a student, where a
-- walk of his lines and bills grew with every period he studied. Read before the keys, as that
-- walk was: a pair not committed yet belongs to a writer that holds his own number's key (a bill
-- or line of his) or his row (a change of his number), so this road waits for it before it
-- touches him, and a bill that did not exist when it looked is none it came to change.
CREATE OR REPLACE FUNCTION fn_kuncimahasiswa(p_mahasiswa bigint[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    nomor text[] := '{}';
    m bigint;
BEGIN
    -- A student at a time: the cached plan of "= ANY (array)" may walk a small ledger whole on
    -- every call, that of one student's id looks him up.
    FOREACH m IN ARRAY coalesce(p_mahasiswa, '{}') LOOP
        nomor := nomor || ARRAY(
            SELECT s.f_npm FROM public.tbl_mahasiswa s WHERE s.f_mahasiswa_id = m
            UNION ALL
            SELECT l.nomor_pembayaran FROM public.tbl_h2h_nomorlain l WHERE l.f_mahasiswa_id = m);
    END LOOP;
    PERFORM public.fn_kuncibayar(nomor);
END $$;

-- The same for ledger lines: the keys of their payers and of their students'; answers the bills
-- fn_keuangan_tunggubank answers for them.
CREATE OR REPLACE FUNCTION fn_keuangan_tunggubaris(p_keuangan bigint[]) RETURNS bigint[]
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    mahasiswa bigint[] := '{}';
    satu bigint;
BEGIN
    -- An id at a time, as in fn_kuncimahasiswa.
    FOREACH satu IN ARRAY coalesce(p_keuangan, '{}') LOOP
        mahasiswa := mahasiswa || ARRAY(SELECT k.f_mahasiswa_id::bigint FROM public.tbl_keuangan k WHERE k.f_keuangan_id = satu);
    END LOOP;
    RETURN public.fn_keuangan_tunggubank(p_keuangan, mahasiswa, NULL);
END $$;

-- As a condition of a window's update on the line's own id: the update holds its line only once
-- its conditions passed, so the keys come first. Always true.
CREATE OR REPLACE FUNCTION fn_kuncikeuangan(p_keuangan bigint[]) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.fn_keuangan_tunggubaris(p_keuangan);
    RETURN true;
END $$;

-- Milliseconds the running statement has left before its own time limit, less a reserve for
-- noting what happened; NULL when it has no limit. A trigger of the bank's statement spends the
-- bank's time: its waits and its pauses stay inside this.
CREATE OR REPLACE FUNCTION fn_sisawaktu_ms() RETURNS numeric
LANGUAGE sql VOLATILE AS $$
    SELECT CASE WHEN b.batas <= 0 THEN NULL
                ELSE b.batas - least(200, b.batas / 5)
                     - extract(epoch FROM clock_timestamp() - statement_timestamp()) * 1000 END
    FROM (SELECT extract(epoch FROM current_setting('statement_timeout')::interval) * 1000 AS batas) b
$$;

-- The lock limit for one wait of a judgement: the session's own, cut to the time the statement
-- has left (at least 1 ms); NULL when neither limits it. A sweep waits for nothing.
CREATE OR REPLACE FUNCTION fn_bataskunci_ms(p_sapu boolean, p_asal text) RETURNS numeric
LANGUAGE sql VOLATILE AS $$
    SELECT CASE WHEN p_sapu THEN 1 WHEN y.x IS NULL THEN NULL ELSE greatest(1, round(y.x)) END
    FROM (SELECT least(nullif(extract(epoch FROM p_asal::interval) * 1000, 0), fn_sisawaktu_ms()) AS x) y
$$;

-- Registers the students whose lines a booked payment paid. A failure (a lock, a conflict, an
-- error of the registration) leaves the payment waiting for this step, noted once, and a later
-- judgement of it tries again; the bank's row and the booking stay whatever happens. Answers why
-- the registration still waits, or NULL once it is done.
DROP FUNCTION IF EXISTS fn_pembayaranh2h_registrasi(bigint, boolean);
CREATE FUNCTION fn_pembayaranh2h_registrasi(p_pembayaran_id bigint, p_sapu boolean) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    mahasiswa bigint;
    coba integer;
    gagal text;
    asal text := current_setting('lock_timeout');
    menunggu boolean := EXISTS (SELECT 1 FROM public.tbl_h2h_tunggu
                                WHERE id_record_pembayaran = p_pembayaran_id AND f_sebab = 'REGISTRASI');
BEGIN
    FOR mahasiswa IN
        SELECT DISTINCT k.f_mahasiswa_id FROM public.tbl_keuangan k
        WHERE k.f_pembayaran_id = p_pembayaran_id AND k.f_mahasiswa_id IS NOT NULL ORDER BY 1
    LOOP
        coba := 0;
        LOOP
            coba := coba + 1;
            gagal := NULL;
            BEGIN
                PERFORM set_config('lock_timeout', coalesce(fn_bataskunci_ms(p_sapu, asal)::bigint::text || 'ms', asal),
                                   true);
                PERFORM public.fn_registrasi_2017(mahasiswa);
                EXIT;
            EXCEPTION WHEN OTHERS OR query_canceled THEN
                gagal := SQLERRM;
                -- 40P01 deadlock, 55P03 lock timeout: tried again while the statement has time
                IF SQLSTATE IN ('40P01', '55P03') AND coba < 3 AND NOT p_sapu
                   AND coalesce(fn_sisawaktu_ms(), 1e9) > 50 * coba + 10 THEN
                    PERFORM pg_sleep(0.05 * coba);
                    CONTINUE;
                END IF;
            END;
            EXIT;
        END LOOP;
        EXIT WHEN gagal IS NOT NULL;
    END LOOP;
    PERFORM set_config('lock_timeout', asal, true);
    IF gagal IS NULL THEN
        IF menunggu THEN
            DELETE FROM public.tbl_h2h_tunggu WHERE id_record_pembayaran = p_pembayaran_id;
            UPDATE public.tbl_h2h_pembayarancek SET f_keterangan = f_keterangan || '; REGISTRASI BERHASIL DICOBA LAGI'
            WHERE id_record_pembayaran = p_pembayaran_id AND f_dibukukan = 1;
        END IF;
        RETURN NULL;
    ELSIF NOT menunggu THEN
        INSERT INTO public.tbl_h2h_tunggu (id_record_pembayaran, f_sebab, f_alasan)
        VALUES (p_pembayaran_id, 'REGISTRASI', 'REGISTRASI GAGAL: ' || gagal);
        UPDATE public.tbl_h2h_pembayarancek
        SET f_keterangan = concat_ws('; ', nullif(f_keterangan, ''), 'REGISTRASI GAGAL, DICOBA LAGI: ' || gagal)
        WHERE id_record_pembayaran = p_pembayaran_id AND f_dibukukan = 1;
    END IF;
    RETURN 'REGISTRASI GAGAL: ' || gagal;
END $$;

-- Judges one event of a bank payment (see the payment trigger below) and notes it: a paid event
-- settles the bill it names only when it pays exactly the total of a bill of its own number that
-- is not settled yet: the bill's open lines are marked paid by this payment (into the default
-- account, user 'H2H'), the bill leaves the bank's list and the student is registered. A repeat,
-- a part, another total, no bill named, another number's bill, a bill without lines, a bank time
-- stamp that is no date in 1900-2099 or a correction is noted with the reason.
-- The payment's row is taken first and read as it stands, so judgements of one payment come one
-- after the other, and each sees what the one before did. A deadlock, a lock waited for too long
-- or a cancellation is tried again while the bank's statement has time; what still fails for
-- such a passing cause (or a serialization failure) is noted as passing and the payment waits
-- (its bill not offered meanwhile) for a later judgement ('ULANG'). A sweep (p_sapu) waits for no
-- lock and, when the cause has not passed yet, notes nothing and answers why. Anything else that
-- goes wrong on our side is noted too. Answers NULL once the event is judged and noted.
-- Locks (the one money order): the payment, the bill's students, its lines, the bill, by key.
DROP FUNCTION IF EXISTS fn_pembayaranh2h_nilai(bigint, text, numeric, numeric, boolean);
CREATE FUNCTION fn_pembayaranh2h_nilai(p_pembayaran_id bigint, p_peristiwa text, p_lama numeric,
                                                  p_baru numeric, p_sapu boolean DEFAULT false) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    p public.pembayaran;
    tunggu text;
    tagihan_id bigint;
    total numeric;
    hari text;
    tanggal date;
    rekening integer;
    harapan numeric;
    dibukukan numeric;
    dasar text[] := '{}';
    alasan text[];
    bukukan boolean;
    sementara boolean;
    coba integer := 0;
    gagal text;
    antri boolean;
    asal text := current_setting('lock_timeout');
    putusan public.tbl_h2h_putusan;
    baris bigint[];
    pindah bigint;
BEGIN
    SELECT * INTO p FROM public.pembayaran WHERE id_record_pembayaran = p_pembayaran_id FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    -- What the event that made it a payment of the bill it names decided it pays.
    SELECT * INTO putusan FROM public.tbl_h2h_putusan u
    WHERE u.id_record_pembayaran = p.id_record_pembayaran AND u.id_record_tagihan = p.id_record_tagihan;
    SELECT w.f_sebab INTO tunggu FROM public.tbl_h2h_tunggu w WHERE w.id_record_pembayaran = p_pembayaran_id;
    IF p_peristiwa = 'ULANG' THEN
        -- Judged again only while it still waits for that (a touch, a resync and a sweep book once).
        IF tunggu IS NULL OR (tunggu = 'BUKU' AND p.status_pembayaran IS DISTINCT FROM 1) THEN
            RETURN NULL;
        END IF;
        IF tunggu = 'REGISTRASI' THEN
            RETURN public.fn_pembayaranh2h_registrasi(p_pembayaran_id, p_sapu);
        END IF;
    END IF;

    hari := substr(coalesce(p.waktu_transaksi_bank, ''), 1, 8);
    IF hari ~ '^[0-9]{8}$' THEN
        BEGIN
            tanggal := to_date(hari, 'YYYYMMDD');
        EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
            tanggal := NULL;
        END;
        IF to_char(tanggal, 'YYYYMMDD') IS DISTINCT FROM hari OR NOT public.fn_tanggalwajar(tanggal) THEN
            tanggal := NULL;
        END IF;
    END IF;
    IF p_peristiwa = 'KOREKSI' THEN
        dasar := dasar || ('KOREKSI BANK: RP ' || to_char(p_lama, 'FM999,999,999,999,990') || ' MENJADI RP '
                           || to_char(p_baru, 'FM999,999,999,999,990'));
    END IF;
    IF tanggal IS NULL THEN
        tanggal := p.waktu_transaksi::date;
        dasar := dasar || ('WAKTU TRANSAKSI BANK TIDAK SAH: "' || left(coalesce(p.waktu_transaksi_bank, ''), 30) || '"');
    END IF;

    LOOP
        coba := coba + 1;
        alasan := dasar;
        harapan := 0;
        dibukukan := 0;
        bukukan := false;
        sementara := false;
        tagihan_id := NULL;
        gagal := NULL;
        antri := false;
        BEGIN
            PERFORM set_config('lock_timeout', coalesce(fn_bataskunci_ms(p_sapu, asal)::bigint::text || 'ms', asal), true);
            -- The lines it pays: those its bill held when the bank made it a payment of that bill
            -- (its decision), else, for a payment decided before decisions were kept, those the
            -- bill holds now.
            IF putusan.id_record_pembayaran IS NOT NULL THEN
                baris := ARRAY(SELECT r.f_keuangan_id FROM public.tbl_h2h_putusanrincian r
                               WHERE r.id_record_pembayaran = p.id_record_pembayaran ORDER BY 1);
            ELSE
                baris := ARRAY(SELECT d.f_keuangan_id FROM public.detil_tagihan d
                               WHERE d.id_record_tagihan = p.id_record_tagihan AND d.f_keuangan_id IS NOT NULL ORDER BY 1);
            END IF;
            IF EXISTS (SELECT 1 FROM public.pembayaran b
                       WHERE b.id_record_tagihan = p.id_record_tagihan AND b.id_record_pembayaran < p.id_record_pembayaran
                         AND b.status_pembayaran = 1
                         AND public.fn_pembayaranh2h_menunggubuku(b.id_record_pembayaran))
               OR EXISTS (SELECT 1 FROM public.tbl_h2h_putusanrincian r
                          JOIN public.tbl_h2h_putusan u ON u.id_record_pembayaran = r.id_record_pembayaran
                          JOIN public.pembayaran b ON b.id_record_pembayaran = u.id_record_pembayaran
                                                  AND b.id_record_tagihan = u.id_record_tagihan AND b.status_pembayaran = 1
                          WHERE r.f_keuangan_id = ANY (baris) AND r.id_record_pembayaran < p.id_record_pembayaran
                            AND public.fn_pembayaranh2h_menunggubuku(b.id_record_pembayaran)) THEN
                -- An earlier payment of the bill, or of its lines, waits to be judged: it goes
                -- first, this one waits its turn (and the bill stays off the bank's list).
                antri := true;
                RAISE EXCEPTION 'TAGIHAN MENUNGGU PEMBAYARAN SEBELUMNYA' USING ERRCODE = '55P03';
            END IF;
            IF p.id_record_tagihan IS NOT NULL THEN
                -- Each found by its key (the bill's owner, its lines' owners), then locked in
                -- key order: no walk of every student.
                PERFORM 1 FROM public.tbl_mahasiswa s
                WHERE s.f_mahasiswa_id = ANY (
                          ARRAY(SELECT m.f_mahasiswa_id::bigint FROM public.tbl_h2h_tagihan t
                                JOIN public.tbl_mahasiswa m ON m.f_npm = t.nomor_pembayaran
                                WHERE t.id_record_tagihan = p.id_record_tagihan)
                          || ARRAY(SELECT k.f_mahasiswa_id::bigint FROM public.tbl_keuangan k
                                   WHERE k.f_keuangan_id = ANY (baris)))
                ORDER BY s.f_mahasiswa_id FOR UPDATE;
                PERFORM 1 FROM public.tbl_keuangan k WHERE k.f_keuangan_id = ANY (baris)
                ORDER BY k.f_keuangan_id FOR NO KEY UPDATE;
                -- The bill, and every bill holding those lines now (the resync may have moved
                -- them), by key: the booking takes them out of those.
                PERFORM 1 FROM public.tbl_h2h_tagihan t
                WHERE t.id_record_tagihan = ANY (
                          p.id_record_tagihan || ARRAY(SELECT d.id_record_tagihan FROM public.detil_tagihan d
                                                       WHERE d.f_keuangan_id = ANY (baris)))
                ORDER BY t.id_record_tagihan FOR NO KEY UPDATE;
                SELECT t.id_record_tagihan, coalesce(putusan.f_total, t.total_nilai_tagihan) INTO tagihan_id, total
                FROM public.tbl_h2h_tagihan t WHERE t.id_record_tagihan = p.id_record_tagihan;
            END IF;
            IF p.status_pembayaran IS DISTINCT FROM 1 THEN
                -- Judged after the bank reversed the payment (the reversal is its next event).
                alasan := alasan || 'PEMBAYARAN SUDAH DIBATALKAN OLEH BANK'::text;
            ELSIF tagihan_id IS NULL THEN
                harapan := coalesce(public.fn_cekjumlahh2hmitra(p.nomor_pembayaran, to_char(p.waktu_transaksi, 'DD/MM/YYYY'),
                                                                p.billref, p.key_val_5), 0);
                alasan := alasan || 'PEMBAYARAN TIDAK MENYEBUT TAGIHAN'::text;
            ELSIF public.fn_tagihanh2h_lunas(tagihan_id)
                  OR (cardinality(baris) > 0
                      AND NOT EXISTS (SELECT 1 FROM public.tbl_keuangan k
                                      WHERE k.f_keuangan_id = ANY (baris) AND k.f_statuslunas = 0)) THEN
                alasan := alasan || 'TAGIHAN SUDAH LUNAS'::text;
            ELSIF EXISTS (SELECT 1 FROM public.tbl_h2h_pembayarancek c
                          WHERE c.id_record_pembayaran = p.id_record_pembayaran AND c.f_dibukukan = 1) THEN
                alasan := alasan || 'PEMBAYARAN SUDAH DIBUKUKAN'::text;
            ELSIF (SELECT t.nomor_pembayaran FROM public.tbl_h2h_tagihan t WHERE t.id_record_tagihan = tagihan_id)
                  IS DISTINCT FROM p.nomor_pembayaran THEN
                -- The money is someone's; whose, the office decides, never this bill's owner by default.
                alasan := alasan || ('NOMOR PEMBAYARAN ' || p.nomor_pembayaran || ' BUKAN NOMOR TAGIHAN '
                                     || (SELECT t.nomor_pembayaran FROM public.tbl_h2h_tagihan t WHERE t.id_record_tagihan = tagihan_id));
            ELSIF EXISTS (SELECT 1 FROM public.tbl_h2h_ditarik x
                          WHERE x.id_record_pembayaran = p.id_record_pembayaran AND x.id_record_tagihan = tagihan_id) THEN
                -- Paid after its number passed to another student: the money is someone's, never
                -- the bill's lines' nor the number's new holder's by default.
                alasan := alasan || ('TAGIHAN SUDAH DITARIK SEBELUM DIBAYAR: NOMOR ' || p.nomor_pembayaran
                                     || ' SUDAH MILIK MAHASISWA LAIN');
            ELSIF cardinality(baris) = 0 THEN
                alasan := alasan || 'TAGIHAN TIDAK MEMPUNYAI RINCIAN TERBUKA'::text;
            ELSE
                harapan := total;
                IF p.total_nilai_pembayaran <> harapan THEN
                    alasan := alasan || CASE WHEN p.total_nilai_pembayaran < harapan THEN 'PEMBAYARAN KURANG DARI TAGIHAN'
                                             ELSE 'PEMBAYARAN MELEBIHI TAGIHAN' END;
                ELSIF putusan.id_record_pembayaran IS NOT NULL
                   AND EXISTS (SELECT 1 FROM public.tbl_h2h_putusanrincian r
                               LEFT JOIN public.tbl_keuangan k ON k.f_keuangan_id = r.f_keuangan_id
                               WHERE r.id_record_pembayaran = p.id_record_pembayaran
                                 AND (k.f_keuangan_id IS NULL OR k.f_mahasiswa_id IS DISTINCT FROM r.f_mahasiswa_id
                                      OR k.f_statuslunas <> 0 OR k.f_tagihanaktif <> 1 OR k.f_beasiswamhs_id IS NOT NULL
                                      OR k.f_nilaisaldo <> r.f_nilai)) THEN
                    -- A line it was to pay was paid, cancelled, re-priced or moved since: judged
                    -- as a payment of a bill changed under it, against what of them is still his
                    -- to pay, and never booked.
                    harapan := coalesce((SELECT sum(k.f_nilaisaldo) FROM public.tbl_h2h_putusanrincian r
                                         JOIN public.tbl_keuangan k ON k.f_keuangan_id = r.f_keuangan_id
                                         WHERE r.id_record_pembayaran = p.id_record_pembayaran
                                           AND k.f_mahasiswa_id IS NOT DISTINCT FROM r.f_mahasiswa_id
                                           AND k.f_statuslunas = 0 AND k.f_tagihanaktif = 1
                                           AND k.f_beasiswamhs_id IS NULL), 0);
                    alasan := alasan || CASE WHEN p.total_nilai_pembayaran < harapan THEN 'PEMBAYARAN KURANG DARI TAGIHAN'
                                             WHEN p.total_nilai_pembayaran > harapan THEN 'PEMBAYARAN MELEBIHI TAGIHAN'
                                             ELSE 'TAGIHAN BERUBAH SETELAH DIBAYAR' END;
                ELSE
                    bukukan := true;
                END IF;
            END IF;
            -- Noted before the lines change, so the ledger's trigger sees the bill settled. A
            -- second booking of the payment meets the record's key here.
            INSERT INTO public.tbl_h2h_pembayarancek (id_record_pembayaran, id_record_tagihan, nomor_pembayaran,
                                                      f_peristiwa, f_nilaibayar, f_nilaiharapan, f_dibukukan,
                                                      f_nilaitakdibukukan, f_keterangan, f_tanggalbayar)
            VALUES (p.id_record_pembayaran, p.id_record_tagihan, p.nomor_pembayaran, p_peristiwa,
                    p.total_nilai_pembayaran, harapan, CASE WHEN bukukan THEN 1 ELSE 0 END, p_baru - p_lama,
                    array_to_string(alasan, '; '), tanggal);
            -- Judged: no longer waits to be booked. A registration that waits after an earlier
            -- booking goes on waiting: only a booking ends it.
            DELETE FROM public.tbl_h2h_tunggu WHERE id_record_pembayaran = p.id_record_pembayaran AND f_sebab = 'BUKU';
            IF NOT bukukan AND EXISTS (SELECT 1 FROM public.tbl_h2h_tunggu w
                                       WHERE w.id_record_pembayaran = p.id_record_pembayaran AND w.f_sebab = 'REGISTRASI') THEN
                UPDATE public.tbl_h2h_pembayarancek
                SET f_keterangan = concat_ws('; ', nullif(f_keterangan, ''), 'REGISTRASI MAHASISWA TETAP DICOBA LAGI')
                WHERE f_pembayarancek_id = (SELECT max(c.f_pembayarancek_id) FROM public.tbl_h2h_pembayarancek c
                                            WHERE c.id_record_pembayaran = p.id_record_pembayaran);
            END IF;
            IF bukukan THEN
                rekening := coalesce((SELECT f_rekeningbank_id FROM public.tbl_rekeningbank WHERE f_default = 1), 0);
                WITH paid AS (
                    UPDATE public.tbl_keuangan k
                    SET f_statuslunas = 1, f_tanggallunas = tanggal, f_rekeningbank_id = rekening,
                        f_nomorkuitansi = left(coalesce(nullif(p.kode_unik_transaksi_bank, ''),
                                                        'H2H-' || p.id_record_pembayaran), 50),
                        f_userlunas = 'H2H', f_komputer = 'H2H', f_tahunanggaran = public.fn_tahunanggaran_text(tanggal),
                        f_pembayaran_id = p.id_record_pembayaran
                    WHERE k.f_keuangan_id = ANY (baris) AND k.f_statuslunas = 0
                    RETURNING k.f_nilaisaldo)
                SELECT coalesce(sum(f_nilaisaldo), 0) INTO dibukukan FROM paid;
                -- The ledger's trigger took them out of the unsettled bills the resync had moved
                -- them to (their totals recomputed, an emptied one no longer offered); the bill
                -- the bank paid holds what it paid for good, and a line that joined it after the
                -- bank's statement began leaves it, open, for the student's next bill.
                DELETE FROM public.detil_tagihan d
                WHERE d.id_record_tagihan = tagihan_id AND d.f_keuangan_id <> ALL (baris);
                GET DIAGNOSTICS pindah = ROW_COUNT;
                INSERT INTO public.detil_tagihan (id_record_tagihan, kode_jenis_biaya, label_jenis_biaya,
                                                  label_jenis_biaya_panjang, nilai_tagihan, f_keuangan_id)
                SELECT tagihan_id, j.f_kodejeniskeuangan, j.f_jeniskeuangan,
                       public.fn_labeltagihanh2h(j.f_jeniskeuangan, k.f_tahap, k.f_keterangan), k.f_nilaisaldo, k.f_keuangan_id
                FROM public.tbl_keuangan k JOIN public.tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
                WHERE k.f_keuangan_id = ANY (baris)
                  AND NOT EXISTS (SELECT 1 FROM public.detil_tagihan d
                                  WHERE d.id_record_tagihan = tagihan_id AND d.f_keuangan_id = k.f_keuangan_id)
                ORDER BY j.f_kodejeniskeuangan, k.f_tahap;
                IF FOUND OR pindah > 0 THEN
                    PERFORM public.fn_totaltagihanh2h(tagihan_id, false);
                END IF;
                UPDATE public.tbl_h2h_pembayarancek SET f_nilaitakdibukukan = p_baru - p_lama - dibukukan
                WHERE id_record_pembayaran = p.id_record_pembayaran AND f_dibukukan = 1;
                UPDATE public.tbl_h2h_tagihan SET is_tagihan_aktif = 0 WHERE id_record_tagihan = tagihan_id;
                -- The booking writes the payment's own row (changing nothing): a bank update of the
                -- payment from a snapshot older than the booking then fails as a serialization
                -- failure, and one at READ COMMITTED reads the booking and meets the payment guard.
                -- The payment trigger leaves this write alone.
                UPDATE public.pembayaran SET status_pembayaran = status_pembayaran
                WHERE id_record_pembayaran = p.id_record_pembayaran;
            END IF;
            EXIT;
        EXCEPTION
            WHEN deadlock_detected OR lock_not_available OR unique_violation OR query_canceled THEN
                -- Everything of this try is undone and its locks let go: the other side goes on.
                -- A second booking met the key: the next try reads what the first one did.
                gagal := SQLERRM;
                IF coba < 3 AND NOT p_sapu AND NOT antri AND SQLSTATE <> '57014'
                   AND coalesce(fn_sisawaktu_ms(), 1e9) > 50 * coba + 10 THEN
                    PERFORM pg_sleep(0.05 * coba);
                    CONTINUE;
                END IF;
                sementara := true;
            WHEN serialization_failure THEN
                sementara := true;
                gagal := SQLERRM;
            WHEN OTHERS THEN
                gagal := SQLERRM;
        END;
        EXIT;
    END LOOP;
    PERFORM set_config('lock_timeout', asal, true);
    IF gagal IS NOT NULL THEN
        -- Everything of this event above is undone; the payment stays, noted with why.
        bukukan := false;
        IF sementara AND p_sapu THEN
            RETURN 'PEMBAYARAN BELUM DAPAT DIBUKUKAN: ' || gagal;  -- still waiting; noted by whoever judges it
        END IF;
        INSERT INTO public.tbl_h2h_pembayarancek (id_record_pembayaran, id_record_tagihan, nomor_pembayaran, f_peristiwa,
                                                  f_nilaibayar, f_nilaiharapan, f_dibukukan, f_nilaitakdibukukan,
                                                  f_keterangan, f_sementara, f_tanggalbayar)
        VALUES (p.id_record_pembayaran, p.id_record_tagihan, p.nomor_pembayaran, p_peristiwa,
                p.total_nilai_pembayaran, harapan, 0, p_baru - p_lama,
                array_to_string(dasar || (CASE WHEN sementara THEN 'PEMBAYARAN BELUM DAPAT DIBUKUKAN, DICOBA LAGI: '
                                               ELSE 'PEMBAYARAN TIDAK DAPAT DIBUKUKAN: ' END || gagal), '; '),
                CASE WHEN sementara THEN 1 ELSE 0 END, tanggal);
        IF sementara THEN
            INSERT INTO public.tbl_h2h_tunggu (id_record_pembayaran, f_sebab, f_alasan)
            VALUES (p.id_record_pembayaran, 'BUKU', 'PEMBAYARAN BELUM DAPAT DIBUKUKAN: ' || gagal)
            ON CONFLICT (id_record_pembayaran) DO UPDATE SET f_alasan = EXCLUDED.f_alasan
                WHERE tbl_h2h_tunggu.f_sebab = 'BUKU';  -- a booked payment's registration keeps waiting
        ELSE
            DELETE FROM public.tbl_h2h_tunggu WHERE id_record_pembayaran = p.id_record_pembayaran AND f_sebab = 'BUKU';
        END IF;
        RETURN NULL;
    END IF;
    IF bukukan THEN
        PERFORM public.fn_pembayaranh2h_registrasi(p.id_record_pembayaran, p_sapu);
    END IF;
    RETURN NULL;
END $$;

-- A reversal by the bank ('BATAL'): the payment no longer waits to be booked, and is noted when
-- an earlier event of it was. The lines it booked stay paid, and a registration that waits after
-- that booking goes on waiting.
CREATE OR REPLACE FUNCTION fn_pembayaranh2h_batal(p_pembayaran_id bigint, p_lama numeric, p_baru numeric) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    p public.pembayaran;
BEGIN
    SELECT * INTO p FROM public.pembayaran WHERE id_record_pembayaran = p_pembayaran_id FOR NO KEY UPDATE;
    DELETE FROM public.tbl_h2h_tunggu WHERE id_record_pembayaran = p_pembayaran_id AND f_sebab = 'BUKU';
    IF EXISTS (SELECT 1 FROM public.tbl_h2h_pembayarancek WHERE id_record_pembayaran = p_pembayaran_id) THEN
        INSERT INTO public.tbl_h2h_pembayarancek (id_record_pembayaran, id_record_tagihan, nomor_pembayaran,
                                                  f_peristiwa, f_nilaibayar, f_nilaiharapan, f_dibukukan,
                                                  f_nilaitakdibukukan, f_keterangan, f_tanggalbayar)
        VALUES (p.id_record_pembayaran, p.id_record_tagihan, p.nomor_pembayaran, 'BATAL',
                p.total_nilai_pembayaran, 0, 0, p_baru - p_lama,
                'PEMBAYARAN DIBATALKAN OLEH BANK'
                    || CASE WHEN EXISTS (SELECT 1 FROM public.tbl_h2h_pembayarancek c
                                         WHERE c.id_record_pembayaran = p_pembayaran_id AND c.f_dibukukan = 1)
                            THEN '; TAGIHAN YANG SUDAH DIBUKUKAN TETAP LUNAS' ELSE '' END
                    || CASE WHEN EXISTS (SELECT 1 FROM public.tbl_h2h_tunggu w
                                         WHERE w.id_record_pembayaran = p_pembayaran_id AND w.f_sebab = 'REGISTRASI')
                            THEN '; REGISTRASI MAHASISWA TETAP DICOBA LAGI' ELSE '' END,
                p.waktu_transaksi::date);
    END IF;
END $$;

-- Judges one received event of the waiting list (the caller holds its payment, and no earlier
-- event of that payment waits): takes it off the list and judges it. When it cannot be judged
-- yet (a sweep meeting a cause that has not passed), raises, so the caller's undo puts it back.
CREATE OR REPLACE FUNCTION fn_pembayaranh2h_masuk(p_masuk_id bigint, p_sapu boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e public.tbl_h2h_masuk;
    belum text;
BEGIN
    DELETE FROM public.tbl_h2h_masuk WHERE f_masuk_id = p_masuk_id RETURNING * INTO e;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF e.f_peristiwa = 'BATAL' THEN
        PERFORM public.fn_pembayaranh2h_batal(e.id_record_pembayaran, e.f_lama, e.f_baru);
    ELSE
        belum := public.fn_pembayaranh2h_nilai(e.id_record_pembayaran, e.f_peristiwa, e.f_lama, e.f_baru, p_sapu);
        IF belum IS NOT NULL THEN
            RAISE EXCEPTION '%', belum USING ERRCODE = '55P03';
        END IF;
    END IF;
END $$;

-- Judges what of one payment waits: its received events in their order, then a booking or a
-- registration that met a passing cause. The caller holds the payment. Each try that leaves
-- something waiting is noted on what waits (when, how often, why), so the office sees it and the
-- sweep takes the least recently tried first. Answers why it still waits, or NULL.
CREATE OR REPLACE FUNCTION fn_pembayaranh2h_coba(p_pembayaran_id bigint, p_sapu boolean) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    masuk bigint;
    alasan text;
BEGIN
    FOR masuk IN
        SELECT f_masuk_id FROM public.tbl_h2h_masuk WHERE id_record_pembayaran = p_pembayaran_id ORDER BY f_masuk_id
    LOOP
        BEGIN
            PERFORM public.fn_pembayaranh2h_masuk(masuk, p_sapu);
        EXCEPTION WHEN OTHERS OR query_canceled THEN
            alasan := SQLERRM;
            UPDATE public.tbl_h2h_masuk SET f_dicoba = clock_timestamp(), f_kali = f_kali + 1, f_alasan = alasan
            WHERE f_masuk_id = masuk;
            RETURN alasan;  -- its later events wait behind it
        END;
    END LOOP;
    BEGIN
        alasan := public.fn_pembayaranh2h_nilai(p_pembayaran_id, 'ULANG', 0, 0, p_sapu);
    EXCEPTION WHEN OTHERS OR query_canceled THEN
        alasan := SQLERRM;
    END;
    IF alasan IS NULL AND EXISTS (SELECT 1 FROM public.tbl_h2h_tunggu WHERE id_record_pembayaran = p_pembayaran_id) THEN
        alasan := coalesce((SELECT nullif(f_alasan, '') FROM public.tbl_h2h_tunggu
                            WHERE id_record_pembayaran = p_pembayaran_id), 'MASIH MENUNGGU');
    END IF;
    IF alasan IS NOT NULL THEN
        UPDATE public.tbl_h2h_tunggu SET f_dicoba = clock_timestamp(), f_kali = f_kali + 1, f_alasan = alasan
        WHERE id_record_pembayaran = p_pembayaran_id;
    END IF;
    RETURN alasan;
END $$;

-- One step of the scheduled judgement: of the payments that wait and were not tried since
-- p_sejak, the least recently tried one that nobody holds is judged (waiting for no lock).
-- Answers its id, or NULL when none is left to try.
DROP FUNCTION IF EXISTS fn_pembayaranh2h_sapu(timestamp);
CREATE OR REPLACE FUNCTION fn_pembayaranh2h_sapu(p_sejak timestamptz) RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    calon bigint;
BEGIN
    FOR calon IN
        SELECT w.id FROM (
            SELECT e.id_record_pembayaran AS id, e.f_dicoba FROM public.tbl_h2h_masuk e
            WHERE e.f_dicoba IS NULL OR e.f_dicoba < p_sejak
            UNION ALL
            SELECT t.id_record_pembayaran, t.f_dicoba FROM public.tbl_h2h_tunggu t
            WHERE t.f_dicoba IS NULL OR t.f_dicoba < p_sejak) w
        GROUP BY w.id
        ORDER BY min(w.f_dicoba) NULLS FIRST, w.id
        LIMIT 50
    LOOP
        PERFORM 1 FROM public.pembayaran WHERE id_record_pembayaran = calon FOR NO KEY UPDATE SKIP LOCKED;
        CONTINUE WHEN NOT FOUND;  -- being judged by someone else now
        PERFORM public.fn_pembayaranh2h_coba(calon, true);
        -- Tried in this run, whatever the answer.
        UPDATE public.tbl_h2h_masuk SET f_dicoba = greatest(f_dicoba, p_sejak)
        WHERE id_record_pembayaran = calon AND (f_dicoba IS NULL OR f_dicoba < p_sejak);
        UPDATE public.tbl_h2h_tunggu SET f_dicoba = greatest(f_dicoba, p_sejak)
        WHERE id_record_pembayaran = calon AND (f_dicoba IS NULL OR f_dicoba < p_sejak);
        RETURN calon;
    END LOOP;
    RETURN NULL;
END $$;

-- The scheduled judgement (pg_cron runs it every minute in each database an administrator named,
-- as the role ruvolinta_jadwal, db/scheduler.sql): every
-- waiting payment gets one try per run, each in a transaction of its own, so a payment whose
-- cause has passed is booked without anyone's next event, and one that keeps failing holds
-- nothing of the others. No SET clause and no definer rights: a procedure with them could not
-- commit between payments (the steps it calls have them); the job's role pins its search_path.
CREATE OR REPLACE PROCEDURE ruv_jadwal.pr_pembayaranh2h_sapu()
LANGUAGE plpgsql AS $$
DECLARE
    mulai timestamptz := clock_timestamp();  -- an instant: tries noted from sessions of any zone compare with it
BEGIN
    LOOP
        EXIT WHEN public.fn_pembayaranh2h_sapu(mulai) IS NULL;
        COMMIT;
        EXIT WHEN clock_timestamp() - mulai > interval '50 seconds';  -- the next run goes on
    END LOOP;
END $$;

-- What the bank does to a payment row: a row made as paid ('BAYAR'), a pending row confirmed
-- ('KONFIRMASI'), a paid row's amount corrected ('KOREKSI'), a bill named on a paid row after
-- the fact ('TAGIHAN'), a paid row reversed ('BATAL'). Each event is written to the waiting
-- list first, then judged at once when nothing of the payment waits before it and the bank got
-- its payer's keys (an office change of his lines under way goes first); whatever stops
-- that judgement (a lock, a limit, a serialization failure, an error of ours) undoes only the
-- judgement: the bank's row and the event stay, and the event is judged later. Every event of a
-- received payment becomes one row of tbl_h2h_pembayarancek, so for every payment: received =
-- lines booked + noted as not booked. A reversal leaves the lines it booked paid. The ledger's
-- touch (an update that changes nothing) is no event, but judges what of the payment waits.
-- Nothing of other payments is judged here: the bank's statement costs the same whatever waits.
CREATE OR REPLACE FUNCTION fn_pembayaran_h2h_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    lama numeric := 0;  -- what the bank had received on this payment before the event
    baru numeric := 0;  -- and after it
    peristiwa text;
    masuk bigint;
    bebas boolean;
BEGIN
    IF TG_OP = 'UPDATE' AND OLD.status_pembayaran = 1 THEN
        lama := OLD.total_nilai_pembayaran;
    END IF;
    IF NEW.status_pembayaran = 1 THEN
        baru := NEW.total_nilai_pembayaran;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.status_pembayaran = 1 THEN
            peristiwa := 'BAYAR';
        END IF;  -- pending: nothing received yet
    ELSIF OLD.status_pembayaran IS DISTINCT FROM 1 AND NEW.status_pembayaran = 1 THEN
        peristiwa := 'KONFIRMASI';
    ELSIF OLD.status_pembayaran = 1 AND NEW.status_pembayaran IS DISTINCT FROM 1 THEN
        peristiwa := 'BATAL';
    ELSIF NEW.status_pembayaran = 1 AND NEW.total_nilai_pembayaran <> OLD.total_nilai_pembayaran THEN
        peristiwa := 'KOREKSI';
    ELSIF NEW.status_pembayaran = 1 AND (NEW.id_record_tagihan, NEW.billref) IS DISTINCT FROM (OLD.id_record_tagihan, OLD.billref) THEN
        peristiwa := 'TAGIHAN';
    ELSIF public.fn_pembayaranh2h_sementara(NEW.id_record_pembayaran) THEN
        -- The ledger's touch (or another update that is no event): what waits of this payment
        -- is judged now, never at the cost of the update.
        BEGIN
            PERFORM public.fn_pembayaranh2h_coba(NEW.id_record_pembayaran, false);
        EXCEPTION WHEN OTHERS OR query_canceled THEN
            NULL;
        END;
        RETURN NULL;
    END IF;
    IF peristiwa IS NULL THEN
        RETURN NULL;
    END IF;

    -- The keys of the payers of the bills it names (see fn_kuncibayar), shared, waited for
    -- briefly: when an office change of their lines holds one past that, the change came first,
    -- and the event is judged later. The bank's mark (fn_pembayaran_tanda_trigger) makes every
    -- office change that begins later wait for this transaction.
    -- With them, those of the bills now holding the lines it decided to pay.
    bebas := public.fn_kuncibayar_bank(ARRAY(
        SELECT public.fn_kuncibayar_nomor(t.nomor_pembayaran) FROM public.tbl_h2h_tagihan t
        WHERE t.id_record_tagihan IN (NEW.id_record_tagihan, CASE WHEN TG_OP = 'UPDATE' THEN OLD.id_record_tagihan END)
        UNION
        SELECT public.fn_kuncibayar_nomor(t.nomor_pembayaran) FROM public.tbl_h2h_putusanrincian r
        JOIN public.detil_tagihan d ON d.f_keuangan_id = r.f_keuangan_id
        JOIN public.tbl_h2h_tagihan t ON t.id_record_tagihan = d.id_record_tagihan
        WHERE r.id_record_pembayaran = NEW.id_record_pembayaran AND t.id_record_tagihan <> NEW.id_record_tagihan));
    INSERT INTO public.tbl_h2h_masuk (id_record_pembayaran, f_peristiwa, f_lama, f_baru)
    VALUES (NEW.id_record_pembayaran, peristiwa, lama, baru)
    RETURNING f_masuk_id INTO masuk;
    IF NOT bebas THEN
        UPDATE public.tbl_h2h_masuk SET f_alasan = 'TAGIHAN SEDANG DIUBAH OLEH KANTOR, DIPROSES KEMUDIAN'
        WHERE f_masuk_id = masuk;
    ELSIF NOT EXISTS (SELECT 1 FROM public.tbl_h2h_masuk
                      WHERE id_record_pembayaran = NEW.id_record_pembayaran AND f_masuk_id < masuk) THEN
        BEGIN
            PERFORM public.fn_pembayaranh2h_masuk(masuk, false);
        EXCEPTION WHEN OTHERS OR query_canceled THEN
            -- Only this judgement is undone; the event waits, and says why.
            UPDATE public.tbl_h2h_masuk SET f_dicoba = clock_timestamp(), f_kali = f_kali + 1, f_alasan = SQLERRM
            WHERE f_masuk_id = masuk;
        END;
    END IF;
    RETURN NULL;
END $$;

-- What of the bank's payments waits, as the ledger shows it: one row for each event not judged
-- yet and for each booking or registration that met a passing cause, with the payment's bill,
-- number, amount and time, since when it waits, its tries and why it still waits.
CREATE OR REPLACE VIEW v_h2h_tunggu AS
SELECT w.id_record_pembayaran, p.id_record_tagihan, coalesce(t.nomor_pembayaran, p.nomor_pembayaran) AS nomor_pembayaran,
       p.total_nilai_pembayaran, p.waktu_transaksi, w.f_sebab, w.f_sejak, w.f_dicoba, w.f_kali, w.f_alasan
FROM (SELECT e.id_record_pembayaran, 'BELUM DIPROSES'::text AS f_sebab, e.f_sejak, e.f_dicoba, e.f_kali, e.f_alasan
      FROM tbl_h2h_masuk e
      UNION ALL
      SELECT u.id_record_pembayaran, CASE u.f_sebab WHEN 'BUKU' THEN 'BELUM DIBUKUKAN' ELSE 'REGISTRASI BELUM BERHASIL' END,
             u.f_sejak, u.f_dicoba, u.f_kali, u.f_alasan
      FROM tbl_h2h_tunggu u) w
JOIN pembayaran p USING (id_record_pembayaran)
LEFT JOIN tbl_h2h_tagihan t ON t.id_record_tagihan = p.id_record_tagihan;

-- The bank's mark, before its row is written: its transaction's key, then a shared mark on the
-- group of each payer whose bill the row names (see fn_kuncibayar). Neither ever waits for an
-- office (the mark at most for an office's instant try of it).
CREATE OR REPLACE FUNCTION fn_pembayaran_tanda_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    kelompok integer[];
    satu integer;
BEGIN
    -- Only what is an event of the bank's (see below): not a pending row, not the ledger's touch.
    IF (NEW.status_pembayaran IS DISTINCT FROM 1 AND (TG_OP = 'INSERT' OR OLD.status_pembayaran IS DISTINCT FROM 1))
       OR (TG_OP = 'UPDATE' AND (NEW.status_pembayaran, NEW.total_nilai_pembayaran, NEW.id_record_tagihan, NEW.billref)
                                IS NOT DISTINCT FROM
                                (OLD.status_pembayaran, OLD.total_nilai_pembayaran, OLD.id_record_tagihan, OLD.billref)) THEN
        RETURN NEW;
    END IF;
    kelompok := ARRAY(
        SELECT DISTINCT public.fn_kuncibayar_kelompok(t.nomor_pembayaran) FROM public.tbl_h2h_tagihan t
        WHERE t.id_record_tagihan IN (NEW.id_record_tagihan, CASE WHEN TG_OP = 'UPDATE' THEN OLD.id_record_tagihan END)
        ORDER BY 1);
    IF cardinality(kelompok) > 0 THEN
        PERFORM pg_advisory_xact_lock(7104, public.fn_kuncibayar_transaksi());
        FOREACH satu IN ARRAY kelompok LOOP
            PERFORM pg_advisory_xact_lock_shared(7103, satu);
        END LOOP;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS pembayaran_tanda ON pembayaran;
CREATE TRIGGER pembayaran_tanda BEFORE INSERT OR UPDATE ON pembayaran
    FOR EACH ROW WHEN (current_user::text <> 'ruvolinta_owner') EXECUTE FUNCTION fn_pembayaran_tanda_trigger();

-- Whether a payment is one of a withdrawn bill (its number held by another student than the one
-- it was made for), and which lines it pays with what total, is decided by each event that makes
-- it a payment of a bill: made as paid, a pending or reversed one confirmed, another bill named.
-- An event that only adds a reference, corrects the amount or reverses it leaves the decision as
-- it was. Decided as the bill stood when the bank's statement began, before any wait of ours (the
-- payers' keys, the payment's own row): being STABLE, this trigger reads with that statement's
-- snapshot, whatever commits while the statement waits, so the verdict and the lines it acts on
-- are read at one moment. It fires before the judgement's trigger (pembayaran_h2h), by name.
CREATE OR REPLACE FUNCTION fn_pembayaran_ditarik_trigger() RETURNS trigger
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    t record;
BEGIN
    IF NEW.status_pembayaran IS DISTINCT FROM 1
       OR (TG_OP = 'UPDATE' AND OLD.status_pembayaran = 1
           AND NEW.id_record_tagihan IS NOT DISTINCT FROM OLD.id_record_tagihan) THEN
        RETURN NULL;
    END IF;
    -- The bill, whether another student holds its number, its total and its lines, each with
    -- its student and amount: one snapshot, so they agree.
    SELECT b.id_record_tagihan, b.total_nilai_tagihan,
           EXISTS (SELECT 1 FROM public.tbl_mahasiswa s
                   WHERE s.f_npm = b.nomor_pembayaran AND s.f_mahasiswa_id <> b.f_mahasiswa_id) AS ditarik,
           x.keuangan, x.mahasiswa, x.nilai
    INTO t
    FROM public.tbl_h2h_tagihan b
    CROSS JOIN LATERAL (SELECT coalesce(array_agg(k.f_keuangan_id ORDER BY k.f_keuangan_id), '{}') AS keuangan,
                               coalesce(array_agg(k.f_mahasiswa_id::bigint ORDER BY k.f_keuangan_id), '{}') AS mahasiswa,
                               coalesce(array_agg(k.f_nilaisaldo ORDER BY k.f_keuangan_id), '{}') AS nilai
                        FROM public.detil_tagihan d JOIN public.tbl_keuangan k ON k.f_keuangan_id = d.f_keuangan_id
                        WHERE d.id_record_tagihan = b.id_record_tagihan) x
    WHERE b.id_record_tagihan = NEW.id_record_tagihan;
    PERFORM public.fn_pembayaranh2h_putusan_catat(NEW.id_record_pembayaran, t.id_record_tagihan,
                                                  CASE WHEN t.ditarik THEN t.id_record_tagihan END,
                                                  t.total_nilai_tagihan, t.keuangan, t.mahasiswa, t.nilai);
    RETURN NULL;
END $$;

-- The decision's one writer (a STABLE function may not write): the payment's decision replaced by
-- this one, as the trigger above read it: the bill it names (none: nothing is decided), the
-- withdrawn bill or none, the bill's total and its lines with their students and amounts. Run
-- only by that trigger (grants.sql).
DROP FUNCTION IF EXISTS fn_pembayaranh2h_ditarik_catat(bigint, bigint);
CREATE OR REPLACE FUNCTION fn_pembayaranh2h_putusan_catat(p_pembayaran_id bigint, p_tagihan bigint, p_ditarik bigint,
                                                          p_total numeric, p_keuangan bigint[], p_mahasiswa bigint[],
                                                          p_nilai numeric[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    DELETE FROM public.tbl_h2h_ditarik WHERE id_record_pembayaran = p_pembayaran_id;
    DELETE FROM public.tbl_h2h_putusanrincian WHERE id_record_pembayaran = p_pembayaran_id;
    DELETE FROM public.tbl_h2h_putusan WHERE id_record_pembayaran = p_pembayaran_id;
    IF p_ditarik IS NOT NULL THEN
        INSERT INTO public.tbl_h2h_ditarik (id_record_pembayaran, id_record_tagihan) VALUES (p_pembayaran_id, p_ditarik);
    END IF;
    IF p_tagihan IS NOT NULL THEN
        INSERT INTO public.tbl_h2h_putusan (id_record_pembayaran, id_record_tagihan, f_total)
        VALUES (p_pembayaran_id, p_tagihan, coalesce(p_total, 0));
        INSERT INTO public.tbl_h2h_putusanrincian (id_record_pembayaran, f_keuangan_id, f_mahasiswa_id, f_nilai)
        SELECT p_pembayaran_id, x.k, x.m, x.n FROM unnest(p_keuangan, p_mahasiswa, p_nilai) x (k, m, n);
    END IF;
END $$;

DROP TRIGGER IF EXISTS pembayaran_ditarik ON pembayaran;
CREATE TRIGGER pembayaran_ditarik AFTER INSERT OR UPDATE ON pembayaran
    FOR EACH ROW WHEN (current_user::text <> 'ruvolinta_owner') EXECUTE FUNCTION fn_pembayaran_ditarik_trigger();

DROP TRIGGER IF EXISTS pembayaran_h2h ON pembayaran;
-- Not for the booking's own write of the payment's row (the definer role's, in fn_pembayaranh2h_nilai).
CREATE TRIGGER pembayaran_h2h AFTER INSERT OR UPDATE ON pembayaran
    FOR EACH ROW WHEN (current_user::text <> 'ruvolinta_owner') EXECUTE FUNCTION fn_pembayaran_h2h_trigger();

-- Whether an event of the payment booked its bill's lines (read for the bank's role, which does
-- not read our record).
CREATE OR REPLACE FUNCTION fn_pembayaranh2h_dibukukan(p_pembayaran_id bigint) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM public.tbl_h2h_pembayarancek c
                   WHERE c.id_record_pembayaran = p_pembayaran_id AND c.f_dibukukan = 1)
$$;

-- Only the bank changes a value of its payments; everyone else's update (the ledger's touch)
-- must leave the row as it is. A booked payment keeps what names it: its bill, its bill
-- reference, its number, journal code and times. Runs as the one who updates.
CREATE OR REPLACE FUNCTION fn_pembayaran_ubah_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF fn_penggunasuper() THEN
        RETURN NEW;
    END IF;
    IF NOT (to_regrole('ruvolinta_h2h') IS NOT NULL AND pg_has_role(current_user, 'ruvolinta_h2h', 'USAGE')) THEN
        RAISE EXCEPTION 'PEMBAYARAN H2H (ID %) HANYA DAPAT DIUBAH OLEH BANK', OLD.id_record_pembayaran
            USING ERRCODE = '42501', HINT = 'ruvolinta:penolakan';
    END IF;
    IF (NEW.id_record_pembayaran, NEW.id_record_tagihan, NEW.billref, NEW.nomor_pembayaran, NEW.kode_unik_transaksi_bank,
        NEW.waktu_transaksi, NEW.waktu_transaksi_bank)
       IS DISTINCT FROM
       (OLD.id_record_pembayaran, OLD.id_record_tagihan, OLD.billref, OLD.nomor_pembayaran, OLD.kode_unik_transaksi_bank,
        OLD.waktu_transaksi, OLD.waktu_transaksi_bank)
       AND fn_pembayaranh2h_dibukukan(OLD.id_record_pembayaran) THEN
        RAISE EXCEPTION 'PEMBAYARAN H2H (ID %) SUDAH DIBUKUKAN, TAGIHAN DAN IDENTITASNYA TIDAK DAPAT DIUBAH',
            OLD.id_record_pembayaran USING ERRCODE = '42501', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS pembayaran_ubah ON pembayaran;
CREATE TRIGGER pembayaran_ubah BEFORE UPDATE ON pembayaran
    FOR EACH ROW WHEN (OLD.* IS DISTINCT FROM NEW.*) EXECUTE FUNCTION fn_pembayaran_ubah_trigger();

-- ---- integrity of the ledger

CREATE OR REPLACE FUNCTION fn_keuangan_hapus_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.f_statuslunas = 1 THEN
        RAISE EXCEPTION 'TRANSAKSI SUDAH LUNAS, TIDAK DAPAT DIHAPUS (REF ID %)', OLD.f_keuangan_id
            USING ERRCODE = '23001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF EXISTS (SELECT 1 FROM detil_tagihan d WHERE d.f_keuangan_id = OLD.f_keuangan_id) THEN
        RAISE EXCEPTION 'TAGIHAN SUDAH DIKIRIM KE BANK (H2H), TIDAK DAPAT DIHAPUS (REF ID %)', OLD.f_keuangan_id
            USING ERRCODE = '23001', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;

DROP TRIGGER IF EXISTS keuangan_hapus ON tbl_keuangan;
CREATE TRIGGER keuangan_hapus BEFORE DELETE ON tbl_keuangan
    FOR EACH ROW EXECUTE FUNCTION fn_keuangan_hapus_trigger();

-- The waiting bank payment that names the bill holding a ledger line, or that decided to pay the
-- line, as the refusal and the ledger name it; NULL when none waits.
-- PL/pgSQL keeps its plan: the ledger's trigger asks it at every change of an open line (each
-- registration's UKV line among them).
CREATE OR REPLACE FUNCTION fn_keuangan_pembayaranmenunggu(p_keuangan_id bigint) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN (
        SELECT 'PEMBAYARAN BANK (H2H) ID ' || p.id_record_pembayaran || ' SEBESAR RP '
               || to_char(p.total_nilai_pembayaran, 'FM999,999,999,999,990') || ' PADA '
               || to_char(p.waktu_transaksi, 'DD/MM/YYYY HH24:MI')
        FROM public.pembayaran p
        WHERE p.id_record_pembayaran = ANY (
                  ARRAY(SELECT q.id_record_pembayaran FROM public.detil_tagihan d
                        JOIN public.pembayaran q ON q.id_record_tagihan = d.id_record_tagihan AND q.status_pembayaran = 1
                        WHERE d.f_keuangan_id = p_keuangan_id
                          AND public.fn_pembayaranh2h_menunggubuku(q.id_record_pembayaran))
                  || public.fn_keuangan_ditunggu(p_keuangan_id))
        ORDER BY p.id_record_pembayaran LIMIT 1);
END $$;

-- Whether the statement runs as our own booking code (a definer function, owned by the definer
-- role) or as a superuser: only they may change what the bank paid.
CREATE OR REPLACE FUNCTION fn_penggunapembukuan() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT fn_penggunasuper()
           OR (to_regrole('ruvolinta_owner') IS NOT NULL AND pg_has_role(current_user, 'ruvolinta_owner', 'MEMBER'))
$$;

-- A line entered or moved onto a key that exists is refused by name (postings skip such keys
-- before inserting); a line paid from an award may not take more than the award has left.
CREATE OR REPLACE FUNCTION fn_keuangan_simpan_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    sisa numeric;
    menunggu text;
BEGIN
    IF NEW.f_beasiswamhs_id = 0 THEN
        NEW.f_beasiswamhs_id := NULL;
    END IF;
    IF NEW.f_mahasiswa_id IS NOT NULL
       AND (TG_OP = 'INSERT'
            OR (NEW.f_mahasiswa_id, NEW.f_jeniskeuangan_id, NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan, NEW.f_tahap)
               IS DISTINCT FROM
               (OLD.f_mahasiswa_id, OLD.f_jeniskeuangan_id, OLD.f_thakad, OLD.f_semester, OLD.f_perkuliahan, OLD.f_tahap))
       AND EXISTS (SELECT 1 FROM tbl_keuangan k
                   WHERE k.f_mahasiswa_id = NEW.f_mahasiswa_id AND k.f_jeniskeuangan_id = NEW.f_jeniskeuangan_id
                     AND k.f_thakad = NEW.f_thakad AND k.f_semester = NEW.f_semester
                     AND k.f_perkuliahan = NEW.f_perkuliahan AND k.f_tahap = NEW.f_tahap
                     AND k.f_keuangan_id IS DISTINCT FROM NEW.f_keuangan_id) THEN
        RAISE EXCEPTION 'TRANSAKSI % PERIODE % % % CICILAN KE % SUDAH ADA',
            (SELECT upper(f_jeniskeuangan) FROM tbl_jeniskeuangan WHERE f_jeniskeuangan_id = NEW.f_jeniskeuangan_id),
            NEW.f_thakad, fn_semester(NEW.f_semester), fn_perkuliahan(NEW.f_perkuliahan), NEW.f_tahap
            USING ERRCODE = '23505', HINT = 'ruvolinta:penolakan';
    END IF;
    -- A line of a bill that a received bank payment waits on stays as the bank paid it until
    -- that payment is judged: not paid another way, re-priced, split, given an award, switched
    -- off or moved. Only the payment's own booking (which names it) changes it.
    IF TG_OP = 'UPDATE' AND OLD.f_pembayaran_id IS NULL AND NEW.f_pembayaran_id IS NULL
       AND (NEW.f_statuslunas, NEW.f_nilaisaldo, NEW.f_tagihanaktif, NEW.f_beasiswamhs_id, NEW.f_mahasiswa_id,
            NEW.f_jeniskeuangan_id, NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan)
           IS DISTINCT FROM
           (OLD.f_statuslunas, OLD.f_nilaisaldo, OLD.f_tagihanaktif, OLD.f_beasiswamhs_id, OLD.f_mahasiswa_id,
            OLD.f_jeniskeuangan_id, OLD.f_thakad, OLD.f_semester, OLD.f_perkuliahan) THEN
        -- A bank's uncommitted statement on the line's bill, or on the bill it may join, is
        -- waited for first, so that its payment is seen here.
        PERFORM fn_keuangan_tunggubank(ARRAY[OLD.f_keuangan_id::bigint], ARRAY[NEW.f_mahasiswa_id::bigint],
                                       fn_kodeperiodeh2h(NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan));
        menunggu := fn_keuangan_pembayaranmenunggu(OLD.f_keuangan_id);
        IF menunggu IS NOT NULL THEN
            RAISE EXCEPTION 'TAGIHAN INI MENUNGGU % YANG BELUM SELESAI DIPROSES: TRANSAKSI (REF ID %) TIDAK DAPAT DIBAYAR, DIUBAH, DIPECAH, DIBERI BEASISWA ATAU DINONAKTIFKAN SAMPAI PEMBAYARAN ITU DIBUKUKAN',
                menunggu, OLD.f_keuangan_id USING ERRCODE = '55006', HINT = 'ruvolinta:penolakan';
        END IF;
    END IF;
    -- The bank payment that paid a line is written by our own booking code alone (the booking,
    -- the split's parts), and a line never passes from one payment to another.
    IF NEW.f_pembayaran_id IS DISTINCT FROM (CASE WHEN TG_OP = 'UPDATE' THEN OLD.f_pembayaran_id END)
       AND ((TG_OP = 'UPDATE' AND OLD.f_pembayaran_id IS NOT NULL AND NOT fn_penggunasuper())
            OR NOT fn_penggunapembukuan()) THEN
        RAISE EXCEPTION 'TRANSAKSI (REF ID %): PEMBAYARAN BANK YANG MELUNASINYA HANYA DICATAT OLEH PEMBUKUAN H2H',
            coalesce(NEW.f_keuangan_id::text, 'BARU') USING ERRCODE = '42501', HINT = 'ruvolinta:penolakan';
    END IF;
    -- What the bank paid stays as the bank paid it: its paid flag, receipt, account, date, paying
    -- user, award and budget year, and what was paid for whom (amount, owner, type, period,
    -- instalment) change only by our own booking code (the definer role: the booking, the split)
    -- or a superuser. Un-paying it would have the bank collect it again; rewriting or moving it
    -- would put bank money on the cashier or another bill. The re-registration hands an
    -- applicant's line to the student he became, and its cancellation hands it back.
    IF TG_OP = 'UPDATE' AND OLD.f_statuslunas = 1 AND (OLD.f_pembayaran_id IS NOT NULL OR OLD.f_userlunas = 'H2H')
       AND (NEW.f_statuslunas, NEW.f_nomorkuitansi, NEW.f_rekeningbank_id, NEW.f_tanggallunas, NEW.f_userlunas,
            NEW.f_beasiswamhs_id, NEW.f_tahunanggaran, NEW.f_nilaisaldo, NEW.f_camaru_id, NEW.f_jeniskeuangan_id,
            NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan, NEW.f_tahap, NEW.f_kodereferensi)
           IS DISTINCT FROM
           (OLD.f_statuslunas, OLD.f_nomorkuitansi, OLD.f_rekeningbank_id, OLD.f_tanggallunas, OLD.f_userlunas,
            OLD.f_beasiswamhs_id, OLD.f_tahunanggaran, OLD.f_nilaisaldo, OLD.f_camaru_id, OLD.f_jeniskeuangan_id,
            OLD.f_thakad, OLD.f_semester, OLD.f_perkuliahan, OLD.f_tahap, OLD.f_kodereferensi)
       AND NOT fn_penggunapembukuan() THEN
        RAISE EXCEPTION 'TRANSAKSI (REF ID %) DIBAYAR MELALUI BANK (H2H), DATA PEMBAYARANNYA TIDAK DAPAT DIUBAH',
            OLD.f_keuangan_id USING ERRCODE = '42501', HINT = 'ruvolinta:penolakan';
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.f_statuslunas = 1 AND (OLD.f_pembayaran_id IS NOT NULL OR OLD.f_userlunas = 'H2H')
       AND NEW.f_mahasiswa_id IS DISTINCT FROM OLD.f_mahasiswa_id AND NOT fn_penggunapembukuan()
       AND NOT (OLD.f_camaru_id IS NOT NULL
                AND (NEW.f_mahasiswa_id IS NULL
                     OR EXISTS (SELECT 1 FROM tbl_camaru c JOIN tbl_mahasiswa s ON s.f_npm = c.f_npm
                                WHERE c.f_camaru_id = OLD.f_camaru_id AND s.f_mahasiswa_id = NEW.f_mahasiswa_id))) THEN
        RAISE EXCEPTION 'TRANSAKSI (REF ID %) DIBAYAR MELALUI BANK (H2H), TIDAK DAPAT DIPINDAH KE MAHASISWA LAIN',
            OLD.f_keuangan_id USING ERRCODE = '42501', HINT = 'ruvolinta:penolakan';
    END IF;
    -- A paid line keeps its amount: only the payment split (our own code, running as the definer
    -- role) rewrites it; no setting of the caller's and no superuser's plain update does.
    IF TG_OP = 'UPDATE' AND OLD.f_statuslunas = 1 AND NEW.f_nilaisaldo IS DISTINCT FROM OLD.f_nilaisaldo
       AND current_user::text <> 'ruvolinta_owner' THEN
        RAISE EXCEPTION 'TRANSAKSI SUDAH LUNAS, JUMLAHNYA HANYA DAPAT DIUBAH DENGAN SPLIT PEMBAYARAN (REF ID %)',
            OLD.f_keuangan_id USING ERRCODE = '23001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF NEW.f_beasiswamhs_id IS NOT NULL AND NEW.f_statuslunas = 1
       AND (TG_OP = 'INSERT' OR OLD.f_statuslunas <> 1 OR OLD.f_beasiswamhs_id IS DISTINCT FROM NEW.f_beasiswamhs_id
            OR OLD.f_nilaisaldo <> NEW.f_nilaisaldo) THEN
        SELECT a.f_saldoawal INTO sisa FROM tbl_beasiswamhs a WHERE a.f_beasiswamhs_id = NEW.f_beasiswamhs_id FOR UPDATE;
        sisa := coalesce(sisa, 0) - coalesce((SELECT sum(k.f_nilaisaldo) FROM tbl_keuangan k
                                              WHERE k.f_beasiswamhs_id = NEW.f_beasiswamhs_id AND k.f_statuslunas = 1
                                                AND k.f_keuangan_id IS DISTINCT FROM NEW.f_keuangan_id), 0);
        IF NEW.f_nilaisaldo > sisa THEN
            RAISE EXCEPTION 'PEMBAYARAN RP % MELEBIHI SISA BEASISWA RP %',
                to_char(NEW.f_nilaisaldo, 'FM999,999,999,999,990'), to_char(sisa, 'FM999,999,999,999,990')
                USING ERRCODE = '23514', HINT = 'ruvolinta:penolakan';
        END IF;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS keuangan_simpan ON tbl_keuangan;
CREATE TRIGGER keuangan_simpan BEFORE INSERT OR UPDATE ON tbl_keuangan
    FOR EACH ROW EXECUTE FUNCTION fn_keuangan_simpan_trigger();

-- For a writer of several ledger lines in one statement or loop: the keys of their payers (see
-- fn_kuncibayar), then those lines by id, then every gateway bill the ledger's trigger may touch
-- for them (the bills that hold them, and the bills of their students), by id, so the trigger's
-- per-row bill locks come in the one order whatever order the writer updates its lines in. The
-- caller takes its students' keys before their rows (fn_kuncimahasiswa); then none is new here.
CREATE OR REPLACE FUNCTION fn_kuncitagihanh2h(p_keuangan bigint[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    tagihan bigint[];
BEGIN
    PERFORM public.fn_keuangan_tunggubaris(p_keuangan);
    PERFORM 1 FROM public.tbl_keuangan k WHERE k.f_keuangan_id = ANY (p_keuangan)
    ORDER BY k.f_keuangan_id FOR NO KEY UPDATE;
    -- Read again under the lines' locks (index lookups, no walk of every bill); the keys are held.
    tagihan := public.fn_keuangan_tunggubaris(p_keuangan);
    PERFORM 1 FROM public.tbl_h2h_tagihan t WHERE t.id_record_tagihan = ANY (tagihan)
    ORDER BY t.id_record_tagihan FOR NO KEY UPDATE;
END $$;

-- An unsettled gateway bill follows its lines at once, in place (the same bill key, so a payment
-- the bank makes for it still finds it): a line's new amount goes into the bill; a line paid
-- another way (the cashier, the split), set inactive, given an award to pay it, or moved to
-- another period or student leaves the bill; a bill left without lines is no longer offered.
-- A line that is open, active and paid by no award again, and sits in no unsettled bill, joins
-- its student's unsettled bill of its period when he has one (which is offered again).
-- The bank asks for what the ledger says, and a payment of the old total no longer matches.
-- Locks: the line (the updating statement holds it), then the bills, by key; never the student,
-- which the plain update of one line does not hold.
CREATE OR REPLACE FUNCTION fn_keuangan_tagihanh2h_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    bill record;
    terbuka boolean := NEW.f_statuslunas = 0 AND NEW.f_tagihanaktif = 1 AND NEW.f_beasiswamhs_id IS NULL
                       AND NEW.f_mahasiswa_id IS NOT NULL;
    tetap boolean := terbuka AND NEW.f_mahasiswa_id IS NOT DISTINCT FROM OLD.f_mahasiswa_id;
    kembali bigint;  -- the bill the line goes back into
BEGIN
    IF terbuka AND NOT (tetap AND EXISTS (SELECT 1 FROM public.detil_tagihan d
                                          JOIN public.tbl_h2h_tagihan t ON t.id_record_tagihan = d.id_record_tagihan
                                          WHERE d.f_keuangan_id = NEW.f_keuangan_id
                                            AND t.kode_periode = public.fn_kodeperiodeh2h(NEW.f_thakad, NEW.f_semester,
                                                                                          NEW.f_perkuliahan)
                                            AND NOT public.fn_tagihanh2h_lunas(d.id_record_tagihan))) THEN
        -- Taken by the guard already, unless a superuser un-pays a bank-paid line.
        PERFORM public.fn_keuangan_tunggubank(ARRAY[NEW.f_keuangan_id::bigint], ARRAY[NEW.f_mahasiswa_id::bigint],
                                              public.fn_kodeperiodeh2h(NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan));
        -- His own bill under his present number, never one made for its former holder.
        SELECT t.id_record_tagihan INTO kembali
        FROM public.tbl_h2h_tagihan t JOIN public.tbl_mahasiswa s ON s.f_npm = t.nomor_pembayaran
        WHERE s.f_mahasiswa_id = NEW.f_mahasiswa_id AND t.f_mahasiswa_id = NEW.f_mahasiswa_id
          AND t.kode_periode = public.fn_kodeperiodeh2h(NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan)
          AND NOT public.fn_tagihanh2h_lunas(t.id_record_tagihan)
          AND NOT public.fn_tagihanh2h_ditunggu(t.id_record_tagihan)  -- the bank paid it as it stands
        ORDER BY t.id_record_tagihan DESC LIMIT 1;
    END IF;
    -- Under the bills' locks: a concurrent change of another of their lines sees this one's.
    -- The bills holding the line (by index) and the one it goes back into, by key: no walk.
    PERFORM 1 FROM public.tbl_h2h_tagihan t
    WHERE t.id_record_tagihan = ANY (array_append(ARRAY(SELECT d.id_record_tagihan FROM public.detil_tagihan d
                                                        WHERE d.f_keuangan_id = NEW.f_keuangan_id), kembali))
    ORDER BY t.id_record_tagihan FOR NO KEY UPDATE;
    FOR bill IN
        SELECT DISTINCT d.id_record_tagihan FROM public.detil_tagihan d
        WHERE d.f_keuangan_id = NEW.f_keuangan_id ORDER BY 1
    LOOP
        CONTINUE WHEN public.fn_tagihanh2h_lunas(bill.id_record_tagihan);
        IF tetap AND (SELECT t.kode_periode FROM public.tbl_h2h_tagihan t WHERE t.id_record_tagihan = bill.id_record_tagihan)
                     = public.fn_kodeperiodeh2h(NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan) THEN
            UPDATE public.detil_tagihan SET nilai_tagihan = NEW.f_nilaisaldo
            WHERE id_record_tagihan = bill.id_record_tagihan AND f_keuangan_id = NEW.f_keuangan_id
              AND nilai_tagihan IS DISTINCT FROM NEW.f_nilaisaldo;
        ELSE
            DELETE FROM public.detil_tagihan
            WHERE id_record_tagihan = bill.id_record_tagihan AND f_keuangan_id = NEW.f_keuangan_id;
        END IF;
        PERFORM public.fn_totaltagihanh2h(bill.id_record_tagihan, false);
    END LOOP;
    IF kembali IS NOT NULL AND NOT public.fn_tagihanh2h_lunas(kembali)
       AND NOT EXISTS (SELECT 1 FROM public.detil_tagihan d
                       WHERE d.f_keuangan_id = NEW.f_keuangan_id AND NOT public.fn_tagihanh2h_lunas(d.id_record_tagihan)) THEN
        INSERT INTO public.detil_tagihan (id_record_tagihan, kode_jenis_biaya, label_jenis_biaya,
                                          label_jenis_biaya_panjang, nilai_tagihan, f_keuangan_id)
        SELECT kembali, j.f_kodejeniskeuangan, j.f_jeniskeuangan,
               public.fn_labeltagihanh2h(j.f_jeniskeuangan, NEW.f_tahap, NEW.f_keterangan), NEW.f_nilaisaldo,
               NEW.f_keuangan_id
        FROM public.tbl_jeniskeuangan j WHERE j.f_jeniskeuangan_id = NEW.f_jeniskeuangan_id;
        PERFORM public.fn_totaltagihanh2h(kembali, true);
    END IF;
    RETURN NULL;
END $$;

-- An unsettled bill's total is its lines'; one without lines is not offered; one that gained a
-- line is offered again (unless a received payment waits on it: the view "tagihan" says so).
CREATE OR REPLACE FUNCTION fn_totaltagihanh2h(p_tagihan_id bigint, p_tawarkan boolean) RETURNS void
LANGUAGE sql AS $$
    UPDATE public.tbl_h2h_tagihan t
    SET total_nilai_tagihan = x.total,
        is_tagihan_aktif = CASE WHEN x.lines = 0 THEN 0 WHEN p_tawarkan THEN 1 ELSE t.is_tagihan_aktif END
    FROM (SELECT coalesce(sum(d.nilai_tagihan), 0) AS total, count(*) AS lines FROM public.detil_tagihan d
          WHERE d.id_record_tagihan = p_tagihan_id) x
    WHERE t.id_record_tagihan = p_tagihan_id
$$;

-- A bill made for a student holds his lines alone, whatever road writes it: the bank's payment of
-- it can then book no other student's.
CREATE OR REPLACE FUNCTION fn_detiltagihan_mahasiswa_trigger() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    untuk integer;
    milik integer;
BEGIN
    SELECT t.f_mahasiswa_id INTO untuk FROM public.tbl_h2h_tagihan t WHERE t.id_record_tagihan = NEW.id_record_tagihan;
    IF untuk IS NOT NULL THEN
        SELECT k.f_mahasiswa_id INTO milik FROM public.tbl_keuangan k WHERE k.f_keuangan_id = NEW.f_keuangan_id;
        IF milik IS DISTINCT FROM untuk THEN
            RAISE EXCEPTION 'TRANSAKSI (REF ID %) BUKAN MILIK MAHASISWA TAGIHAN %', NEW.f_keuangan_id, NEW.id_record_tagihan
                USING ERRCODE = '23514';
        END IF;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS detiltagihan_mahasiswa ON detil_tagihan;
CREATE TRIGGER detiltagihan_mahasiswa BEFORE INSERT OR UPDATE OF id_record_tagihan, f_keuangan_id ON detil_tagihan
    FOR EACH ROW EXECUTE FUNCTION fn_detiltagihan_mahasiswa_trigger();

DROP TRIGGER IF EXISTS keuangan_tagihanh2h ON tbl_keuangan;
CREATE TRIGGER keuangan_tagihanh2h AFTER UPDATE ON tbl_keuangan
    FOR EACH ROW
    WHEN ((NEW.f_nilaisaldo, NEW.f_statuslunas, NEW.f_tagihanaktif, NEW.f_beasiswamhs_id, NEW.f_mahasiswa_id,
           NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan)
          IS DISTINCT FROM
          (OLD.f_nilaisaldo, OLD.f_statuslunas, OLD.f_tagihanaktif, OLD.f_beasiswamhs_id, OLD.f_mahasiswa_id,
           OLD.f_thakad, OLD.f_semester, OLD.f_perkuliahan))
    EXECUTE FUNCTION fn_keuangan_tagihanh2h_trigger();

-- ---- master data

-- The types the programs use by id stay.
CREATE OR REPLACE FUNCTION fn_jeniskeuangan_hapus_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.f_jeniskeuangan_id IN (1, 2, 4) THEN
        RAISE EXCEPTION 'JENIS TRANSAKSI % DIPAKAI OLEH SISTEM, TIDAK DAPAT DIHAPUS', upper(OLD.f_jeniskeuangan)
            USING ERRCODE = '23001', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;

DROP TRIGGER IF EXISTS jeniskeuangan_hapus ON tbl_jeniskeuangan;
CREATE TRIGGER jeniskeuangan_hapus BEFORE DELETE ON tbl_jeniskeuangan
    FOR EACH ROW EXECUTE FUNCTION fn_jeniskeuangan_hapus_trigger();

CREATE OR REPLACE FUNCTION fn_jeniskeuangan_ubah_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.f_tanggalupdate := now();
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS jeniskeuangan_ubah ON tbl_jeniskeuangan;
CREATE TRIGGER jeniskeuangan_ubah BEFORE UPDATE ON tbl_jeniskeuangan
    FOR EACH ROW EXECUTE FUNCTION fn_jeniskeuangan_ubah_trigger();

-- One default account: marking one clears the others first.
CREATE OR REPLACE FUNCTION fn_rekeningbank_default_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.f_default = 1 THEN
        UPDATE tbl_rekeningbank SET f_default = 0
        WHERE f_default = 1 AND f_rekeningbank_id <> NEW.f_rekeningbank_id;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS rekeningbank_default ON tbl_rekeningbank;
CREATE TRIGGER rekeningbank_default BEFORE INSERT OR UPDATE OF f_default ON tbl_rekeningbank
    FOR EACH ROW WHEN (NEW.f_default = 1) EXECUTE FUNCTION fn_rekeningbank_default_trigger();
