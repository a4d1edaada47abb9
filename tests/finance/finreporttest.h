#pragma once
// What the finance report tests share: the report globals of the admission report tests and a
// small ledger of their own in a period no demo line uses: four students of a class list
// of its own (TI: F01 paid up, F02 with an open UKV, F03 with only a paid line of 0; MN: F04
// with an open UKT), and a scholarship fund of 1,250,000,000 paying one of F01's lines.

#include "tests/admissions/admissionreporttest.h"

namespace finreport {
inline const QString kYear = QStringLiteral("2027/2028");
inline const QString kPrintedAt = QStringLiteral("Tgl Cetak 01 Jan 2030 10:00");
} // namespace finreport

class FinReportTest : public AdmissionReportTest {
protected:
    void setUpLedger()
    {
        setUpReports();
        // A class list of its own keeps the demo's students out of the lists.
        m_classList = q(QStringLiteral("insert into tbl_daftarkelas (f_namakelas, f_jenisperkuliahan) values "
                                       "('Uji Keuangan', 'A') returning f_daftarkelas_id"));
        q(QStringLiteral(
            "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_jeniskelamin) "
            "select v.npm, v.nama, p.f_progdi_id, %1, 2027, 1 from (values ('27F01', 'ANI LUNAS', 'TI'), "
            "('27F02', 'BUDI UKV', 'TI'), ('27F03', 'CICI NOL', 'TI'), ('27F04', 'DODI MN', 'MN')) as v(npm, nama, kode) "
            "join tbl_progdi p on p.f_kodeprogdi = v.kode").arg(m_classList));
        line(QStringLiteral("27F01"), 1, 1, 3000000, true, QStringLiteral("2027-09-03"));
        line(QStringLiteral("27F01"), 2, 1, 600000, true, QStringLiteral("2027-09-04"));
        line(QStringLiteral("27F02"), 1, 1, 3000000, true, QStringLiteral("2027-09-03"));
        line(QStringLiteral("27F02"), 2, 1, 600000, false, {});
        line(QStringLiteral("27F03"), 4, 1, 0, true, QStringLiteral("2027-09-05"));
        line(QStringLiteral("27F04"), 1, 1, 2000000, false, {});
        q(QStringLiteral("insert into tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, f_thakad, f_semester, "
                         "f_jumlahbeasiswa) values ('BF-01', 'BEASISWA UJI BESAR', '2027/2028', 2, 1250000000)"));
        q(QStringLiteral("insert into tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal) select "
                         "b.f_beasiswa_id, m.f_mahasiswa_id, 5000000 from tbl_beasiswa b, tbl_mahasiswa m "
                         "where b.f_kodebeasiswa = 'BF-01' and m.f_npm = '27F01'"));
        const QString award = q(QStringLiteral("select max(f_beasiswamhs_id) from tbl_beasiswamhs"));
        line(QStringLiteral("27F01"), 1, 2, 2500000, true, QStringLiteral("2028-02-10"), award);
    }

    // One line of the student in the fixture's year; paid lines into account 2.
    void line(const QString &nim, int type, int semester, qint64 amount, bool paid, const QString &paidOn,
              const QString &award = QStringLiteral("null"))
    {
        q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                         "f_perkuliahan, f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_tanggallunas, f_rekeningbank_id, "
                         "f_beasiswamhs_id, f_keterangan) select %1, f_mahasiswa_id, '%2', %3, 1, %4, %5, %6, %7, %8, %9, "
                         "'uji' from tbl_mahasiswa where f_npm = '%10'")
              .arg(type)
              .arg(finreport::kYear)
              .arg(semester)
              .arg(amount)
              .arg(paid ? 1 : 0)
              .arg(paid ? QStringLiteral("'KW-") + nim + QLatin1Char('\'') : QStringLiteral("''"),
                   paid ? QStringLiteral("date '") + paidOn + QLatin1Char('\'') : QStringLiteral("null"),
                   paid ? QStringLiteral("2") : QStringLiteral("0"), award, nim));
    }

    static QStringList values(plat::ClientDataset *rows, const char *field)
    {
        QStringList out;
        for (rows->first(); !rows->eof(); rows->next())
            out << rows->field(QLatin1String(field)).asString();
        return out;
    }

    QString m_classList;
};
