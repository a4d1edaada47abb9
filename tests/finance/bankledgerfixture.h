#pragma once
// What the tests of the bank and the ledger share: students, courses and classes of their own in
// a programme's active period; the three that write money (the office as the application role,
// the bank as its partner role, fixtures as the superuser); and the invariants that tie the
// ledger to the bank's bills and payments.

#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace bankledger {

// UKT instalments of every student of the fixture, and the tariff of each of its courses.
constexpr qint64 kInstalment = 1000000;
constexpr qint64 kCourseTariff = 450000;
constexpr int kCourses = 4;

struct Student {
    QString id, nim;
};

class Fixture {
public:
    Fixture()
        : db(std::make_unique<testsupport::TestDatabase>()),
          office(std::make_unique<testsupport::RawConnection>(db->name(), testsupport::TestDatabase::appUser(),
                                                               testsupport::TestDatabase::appPassword())),
          bank(std::make_unique<testsupport::RawConnection>(db->name()))
    {
        bank->run(QStringLiteral("set role ruvolinta_h2h"));
        // A programme with a curriculum, a class list and the active period of its system.
        const QStringList found =
            q(QStringLiteral(
                  "select p.f_progdi_id || '|' || d.f_daftarkelas_id || '|' || p.f_kurikulumaktif || '|' || a.f_thakad "
                  "|| '|' || a.f_semester || '|' || a.f_perkuliahan from tbl_progdi p cross join tbl_daftarkelas d "
                  "join tbl_periodeaktif a on a.f_jenisperkuliahan = d.f_jenisperkuliahan "
                  "where p.f_progdi_id between 1 and 999 and p.f_kurikulumaktif > 0 and a.f_perkuliahan = 1 "
                  "order by p.f_progdi_id, d.f_daftarkelas_id limit 1"))
                .split(QLatin1Char('|'));
        if (found.size() != 6)
            throw std::runtime_error("no programme with an active period");
        progdi = found[0];
        daftarkelas = found[1];
        kurikulum = found[2];
        thakad = found[3];
        semester = found[4];
        perkuliahan = found[5];
        for (int c = 1; c <= kCourses; ++c) {
            db->exec(QStringLiteral("insert into tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, "
                                    "f_tarifmatakuliah) values (%1, %2, 'BNK%3', 'MATAKULIAH BANK %3', 3, %4)")
                         .arg(progdi, kurikulum)
                         .arg(c)
                         .arg(kCourseTariff));
            classes << q(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, "
                                        "f_thakad, f_semester, f_perkuliahan, f_kelas, f_kapasitas) select "
                                        "f_matakuliah_id, %1, %2, '%3', %4, %5, 'A', 0 from tbl_matakuliah where "
                                        "f_progdi_id = %1 and f_kodemk = 'BNK%6' returning f_jadwal_id")
                             .arg(progdi, daftarkelas, thakad, semester, perkuliahan)
                             .arg(c));
        }
    }

    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<testsupport::RawConnection> office;  // the application role, as the program connects
    std::unique_ptr<testsupport::RawConnection> bank;    // the bank partner's role
    QString progdi, daftarkelas, kurikulum, thakad, semester, perkuliahan;
    QStringList classes;  // one class of each of the fixture's courses, in the period
    QStringList nims;     // of every student made

    QString q(const QString &sql) const { return db->scalar(sql); }
    QString period() const { return QStringLiteral("'%1', %2, %3").arg(thakad, semester, perkuliahan); }

    // A student of the programme with two open active UKT instalments of the period and, when
    // asked, `courses` of the fixture's classes in his KRS (so an open UKV line).
    Student addStudent(int courses = 0)
    {
        Student s;
        s.nim = QStringLiteral("7990%1").arg(nims.size() + 1, 5, 10, QLatin1Char('0'));
        s.id = q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, "
                                "f_kurikulum, f_daftarkelas_id, f_statusaktif) values ('%1', 'UJI BANK %1', %2, 1, %3, "
                                "%4, %5, 1) returning f_mahasiswa_id")
                     .arg(s.nim, progdi, thakad.left(4), kurikulum, daftarkelas));
        nims << s.nim;
        for (int tahap = 1; tahap <= 2; ++tahap)
            db->exec(QStringLiteral("select fn_postingtagihan(%1, 1, %2, %3, %4, 'uji', 'PC', 1::smallint)")
                         .arg(s.id, period())
                         .arg(tahap)
                         .arg(kInstalment));
        for (int c = 0; c < courses; ++c) {
            const QString refused = addCourse(s, c);
            if (!refused.isEmpty())
                throw std::runtime_error("KRS refused: " + refused.toStdString());
        }
        // His UKV line offered to the bank, as the ledger dialog sets it.
        office->run(QStringLiteral("update tbl_keuangan set f_tagihanaktif = 1 where f_mahasiswa_id = %1 and "
                                   "f_jeniskeuangan_id = 2").arg(s.id));
        return s;
    }
    QString addCourse(const Student &s, int course) const
    {
        return office->run(QStringLiteral("select fn_inputkrsmhs_bypass(%1, %2, %3, 'PC', 'UJI')")
                               .arg(s.id, classes[course], period()));
    }
    QString resync(const Student &s) const
    {
        return office->run(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(s.id));
    }
    // The student's gateway bill of the period that is still offered; '' when none.
    QString bill(const Student &s) const
    {
        return q(QStringLiteral("select max(id_record_tagihan) from tagihan where nomor_pembayaran = '%1' and "
                                "kode_periode = fn_kodeperiodeh2h(%2) and is_tagihan_aktif = 1")
                     .arg(s.nim, period()));
    }
    QString billTotal(const QString &bill) const
    {
        return q(QStringLiteral("select total_nilai_tagihan from tagihan where id_record_tagihan = ") + bill);
    }
    // The bank's insert of a payment of the bill (status 1 paid, 0 pending), answering its id.
    static QString paymentSql(const QString &bill, const QString &nim, const QString &amount, const QString &journal,
                              const QString &bankTime = QStringLiteral("20261201101500"), int status = 1)
    {
        return QStringLiteral("insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, "
                              "waktu_transaksi, waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) values "
                              "(%1, '%2', '%3', '2026-12-02 09:00', '%4', %5, %6) returning id_record_pembayaran")
            .arg(bill.isEmpty() ? QStringLiteral("null") : bill, nim, journal, bankTime, amount)
            .arg(status);
    }
    QString pay(const QString &bill, const QString &nim, const QString &amount, const QString &journal) const
    {
        return bank->run(paymentSql(bill, nim, amount, journal));
    }
    // From now on the bank's statement waits for its payer's keys until the office lets go. That
    // wait is cut at half the bank's deadlock check (the payment is then left for the scheduled
    // judgement), which this puts out of reach: a bank seen waiting is still waiting however long
    // the machine keeps the test or the office from going on. The office still finds any
    // deadlock within its own check.
    void bankWaitsForTheKeys() const
    {
        bank->run(QStringLiteral("reset role; set deadlock_timeout = '1h'; set role ruvolinta_h2h"));
    }
    // The ledger dialog's paid update of a line it loaded unpaid, at the cashier.
    static QString cashierSql(const QString &line, const QString &receipt)
    {
        return QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = %1, f_rekeningbank_id = 2, "
                              "f_userlunas = 'KASIR', f_tanggallunas = date '2026-12-01', f_komputer = 'WS-KAS', "
                              "f_tahunanggaran = fn_tahunanggaran_text('01/12/2026') where f_keuangan_id = %2 "
                              "and f_statuslunas = 0")
            .arg(receipt, line);
    }
    // The last event noted of a payment: event|booked|unbooked part|why.
    QString noted(const QString &payment) const
    {
        return q(QStringLiteral("select f_peristiwa || '|' || f_dibukukan || '|' || f_nilaitakdibukukan || '|' || "
                                "f_keterangan from tbl_h2h_pembayarancek where id_record_pembayaran = %1 "
                                "order by f_pembayarancek_id desc limit 1")
                     .arg(payment));
    }

    // What breaks the agreement of the ledger and the bank, one sentence each: for the fixture's
    // students an unsettled bill whose total is not its lines', or that holds a line that is
    // paid, inactive, paid by an award or of another period; a line in two unsettled bills; and
    // for every payment of the database (the demo's too) money received by the bank with no
    // record, or whose money is not the lines it booked plus what the record noted as not booked;
    // a payment booked by more than one event; a line in the bills of two booked payments, or
    // paid by the bank with no booking of its payment.
    QStringList broken() const
    {
        const QString found = q(QStringLiteral(R"(
with ours as (select f_mahasiswa_id, f_npm from tbl_mahasiswa where f_npm = any ('{%1}'::text[])),
open_bills as (select t.* from tagihan t join ours o on o.f_npm = t.nomor_pembayaran
               where not fn_tagihanh2h_lunas(t.id_record_tagihan)),
found as (
  select 'bill ' || b.id_record_tagihan || ': total ' || b.total_nilai_tagihan || ', its lines ' ||
         coalesce(sum(d.nilai_tagihan), 0) || ', the ledger ' || coalesce(sum(k.f_nilaisaldo), 0) as what
  from open_bills b left join detil_tagihan d using (id_record_tagihan) left join tbl_keuangan k using (f_keuangan_id)
  group by b.id_record_tagihan, b.total_nilai_tagihan
  having b.total_nilai_tagihan <> coalesce(sum(d.nilai_tagihan), 0)
      or b.total_nilai_tagihan <> coalesce(sum(k.f_nilaisaldo), 0)
  union all
  select 'bill ' || b.id_record_tagihan || ' holds line ' || k.f_keuangan_id || ' (paid ' || k.f_statuslunas ||
         ', active ' || k.f_tagihanaktif || ', award ' || coalesce(k.f_beasiswamhs_id::text, '-') || ', period ' ||
         fn_kodeperiodeh2h(k.f_thakad, k.f_semester, k.f_perkuliahan) || ' in bill of ' || b.kode_periode || ')'
  from open_bills b join detil_tagihan d using (id_record_tagihan) join tbl_keuangan k using (f_keuangan_id)
  where k.f_statuslunas <> 0 or k.f_tagihanaktif <> 1 or k.f_beasiswamhs_id is not null
     or fn_kodeperiodeh2h(k.f_thakad, k.f_semester, k.f_perkuliahan) <> b.kode_periode
  union all
  select 'line ' || d.f_keuangan_id || ' in ' || count(*) || ' unsettled bills'
  from open_bills b join detil_tagihan d using (id_record_tagihan) group by d.f_keuangan_id having count(*) > 1
  union all
  select 'payment ' || x.id_record_pembayaran || ': the bank received ' || x.received || ', lines booked ' ||
         x.booked || ', noted as not booked ' || x.unbooked || ', not judged yet ' || x.pending || ', records ' || x.records
  from (select p.id_record_pembayaran,
               case when p.status_pembayaran = 1 then p.total_nilai_pembayaran else 0 end as received,
               (select coalesce(sum(k.f_nilaisaldo), 0) from tbl_keuangan k
                where k.f_pembayaran_id = p.id_record_pembayaran) as booked,
               (select coalesce(sum(c.f_nilaitakdibukukan), 0) from tbl_h2h_pembayarancek c
                where c.id_record_pembayaran = p.id_record_pembayaran) as unbooked,
               (select coalesce(sum(e.f_baru - e.f_lama), 0) from tbl_h2h_masuk e
                where e.id_record_pembayaran = p.id_record_pembayaran) as pending,
               (select count(*) from tbl_h2h_pembayarancek c where c.id_record_pembayaran = p.id_record_pembayaran)
                 + (select count(*) from tbl_h2h_masuk e where e.id_record_pembayaran = p.id_record_pembayaran)
                   as records
        from pembayaran p) x
  where x.received - x.booked - x.unbooked - x.pending <> 0 or (x.received <> 0 and x.records = 0)
  union all
  select 'bill ' || t.id_record_tagihan || ' offered while payment ' || p.id_record_pembayaran || ' waits on it'
  from tbl_h2h_tagihan b join tagihan t using (id_record_tagihan)
  join pembayaran p on p.id_record_tagihan = t.id_record_tagihan and p.status_pembayaran = 1
  where t.is_tagihan_aktif = 1
    and (exists (select 1 from tbl_h2h_masuk e where e.id_record_pembayaran = p.id_record_pembayaran)
         or exists (select 1 from tbl_h2h_tunggu w where w.id_record_pembayaran = p.id_record_pembayaran
                    and w.f_sebab = 'BUKU'))

  union all
  select 'payment ' || c.id_record_pembayaran || ' booked by ' || count(*) || ' events'
  from tbl_h2h_pembayarancek c where c.f_dibukukan = 1 group by c.id_record_pembayaran having count(*) > 1
  union all
  select 'line ' || d.f_keuangan_id || ' in the bills of ' || count(distinct c.id_record_pembayaran) || ' booked payments'
  from tbl_h2h_pembayarancek c join detil_tagihan d on d.id_record_tagihan = c.id_record_tagihan
  where c.f_dibukukan = 1 group by d.f_keuangan_id having count(distinct c.id_record_pembayaran) > 1
  union all
  select 'line ' || k.f_keuangan_id || ' paid by payment ' || k.f_pembayaran_id || ', which no event booked'
  from tbl_keuangan k where k.f_pembayaran_id is not null
    and not exists (select 1 from tbl_h2h_pembayarancek c where c.id_record_pembayaran = k.f_pembayaran_id
                    and c.f_dibukukan = 1))
select coalesce(string_agg(what, E'\n' order by what), '') from found)")
                                    .arg(nims.join(QLatin1Char(','))));
        return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
    }

    // Waits until the connection with that backend waits on a lock (see testsupport::waitUntilWaiting).
    QString waitUntilWaiting(const QString &pid, const QString &after = QString()) const
    {
        return testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, pid, after);
    }
};

} // namespace bankledger
