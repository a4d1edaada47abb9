#pragma once
// What the grade tests share: a class of the demo's active period with its students (Teknik
// Informatika, curriculum 2024, class list 1), and ways to set its weights, open or close its
// grade-entry window and read a KRS row's marks.

#include "platform/report.h"
#include "tests/refdata/refdatafixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace gradetest {

inline const QString kThakad = QStringLiteral("2026/2027");

// A class of the demo's active period (odd, regular), found by its course code, curriculum
// and class letter, never by its id.
inline QString classOf(RefdataFixture &fx, const QString &code, const QString &kelas, const QString &kurikulum = QStringLiteral("2024"))
{
    const QString id = fx.scalar(QStringLiteral("select j.f_jadwal_id from tbl_jadwal j join tbl_matakuliah m using "
                                                "(f_matakuliah_id) where m.f_kodemk = '%1' and m.f_kurikulum = %2 and "
                                                "j.f_kelas = '%3' and j.f_thakad = '%4' and j.f_semester = 1 and "
                                                "j.f_perkuliahan = 1 and j.f_daftarkelas_id = 1")
                                     .arg(code, kurikulum, kelas, kThakad));
    if (id.isEmpty())
        throw std::runtime_error(("no class " + code + " " + kelas).toStdString());
    return id;
}

// A member of staff of the demo, by NIP.
inline QString staffOf(RefdataFixture &fx, const QString &nip)
{
    const QString id = fx.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(nip));
    if (id.isEmpty())
        throw std::runtime_error(("no staff " + nip).toStdString());
    return id;
}

// Demo lecturers, by NIP.
inline const QString kBambang = QStringLiteral("197203151998031002");  // Dr. Ir. Bambang Sutrisno
inline const QString kSri = QStringLiteral("198005212006042001");      // Dr. Sri Wahyuni
inline const QString kAgus = QStringLiteral("198509102012121003");     // Agus Setiawan
inline const QString kRizky = QStringLiteral("198811042015041002");    // Rizky Pratama

// The fixture class: TIF4315 class E, seven students (set by findClasses).
inline QString kJadwal;
// TIF4314 E and TIF4313 E of the same class list, and UMU101 A of curriculum 2024, the
// institution-wide joint host with no participants of its own.
inline QString kJadwal4314, kJadwal4313, kJointHost;

// Finds the classes above in the test's database; each test's init calls it.
inline void findClasses(RefdataFixture &fx)
{
    kJadwal = classOf(fx, QStringLiteral("TIF4315"), QStringLiteral("E"));
    kJadwal4314 = classOf(fx, QStringLiteral("TIF4314"), QStringLiteral("E"));
    kJadwal4313 = classOf(fx, QStringLiteral("TIF4313"), QStringLiteral("E"));
    kJointHost = classOf(fx, QStringLiteral("UMU101"), QStringLiteral("A"));
}

// The KBK weights of a schedule, as the weights dialog would write them.
inline void setKbkWeights(RefdataFixture &fx, const QString &jadwal, const QList<int> &w)
{
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(jadwal));
    fx.db->exec(QStringLiteral("update tbl_bobotnilai set f_kbk_ujitulis_bobot = %1, f_kbk_makalah_bobot = %2, "
                               "f_kbk_model_bobot = %3, f_kbk_presentasi_bobot = %4, f_kbk_simulasi_bobot = %5, "
                               "f_kbk_lainnya_bobot = %6 where f_jadwal_id = %7")
                    .arg(w[0]).arg(w[1]).arg(w[2]).arg(w[3]).arg(w[4]).arg(w[5]).arg(jadwal));
}

// The final-exam window of the active period for class list 1 and a programme, opening and
// closing so many days from the server's date.
inline void setUasWindow(RefdataFixture &fx, int progdi, int fromDays, int toDays)
{
    fx.db->exec(QStringLiteral("delete from tbl_batasinputnilai where f_thakad = '%1' and f_jenisujian = 2")
                    .arg(kThakad));
    fx.db->exec(QStringLiteral("insert into tbl_batasinputnilai (f_thakad, f_semester, f_perkuliahan, "
                               "f_daftarkelas_id, f_jenisujian, f_progdi_id, f_batasawal, f_batasakhir) values "
                               "('%1', 1, 1, 1, 2, %2, current_date + %3, current_date + %4)")
                    .arg(kThakad)
                    .arg(progdi)
                    .arg(fromDays)
                    .arg(toDays));
}

// One KRS row's columns joined by "|" (a NULL as the empty text).
inline QString krsRow(RefdataFixture &fx, const QString &krsId, const QStringList &columns)
{
    QStringList texts;
    for (const QString &c : columns)
        texts << QStringLiteral("coalesce(%1::text, '')").arg(c);
    return fx.scalar(QStringLiteral("select concat_ws('|', %1) from v_krsmhs where f_krs_id = %2")
                         .arg(texts.join(QStringLiteral(", ")), krsId));
}

// The id of the first KRS row (by NIM) of a schedule.
inline QString firstKrs(RefdataFixture &fx, const QString &jadwal)
{
    return fx.scalar(QStringLiteral("select f_krs_id from v_krsmhs where f_jadwal_id = %1 order by f_npm limit 1")
                         .arg(jadwal));
}

// A report's pages as text against the reference file data/<name>, the print time matched by
// `stamp` replaced by `mark`; RUV_WRITE_REFERENCE writes the file anew.
inline void compareWithReference(plat::Report *report, const QRegularExpression &stamp, const QString &mark,
                                 const QString &name)
{
    const QString path = QDir::temp().filePath(QStringLiteral("%1-%2.txt").arg(name).arg(QCoreApplication::applicationPid()));
    report->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(out.readAll());
    out.remove();
    QVERIFY2(text.contains(stamp), qPrintable(text));
    text.replace(stamp, mark);
    const QString refPath = QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + name;
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile ref(refPath);
        QVERIFY(ref.open(QIODevice::WriteOnly));
        ref.write(text.toUtf8());
    }
    QFile ref(refPath);
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
}

} // namespace gradetest
