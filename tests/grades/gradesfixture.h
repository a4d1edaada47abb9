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

namespace gradetest {

// TIF4315 class E of 2026/2027 odd regular: seven students.
inline const QString kJadwal = QStringLiteral("239");
inline const QString kThakad = QStringLiteral("2026/2027");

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
