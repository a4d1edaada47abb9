/*
 * Finds a cohort's stored KRS opening window by its four keys and, as a separate step on its
 * arguments alone, checks a pair of dates and times and hands back the warning text.
 */
#include "krs/openingwindow.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/query.h"

namespace {
const QString kOpeningWindow = QStringLiteral(
    " SELECT * from tbl_pembukaankrs where (f_progdi_id, f_jenisperkuliahan, f_angkatan, f_daftarkelas_id) =  "
    "(:progdi_id, :jenisperkuliahan, :angkatan, :daftarkelas_id) order by f_angkatan ");
} // namespace

bool ReadOpeningWindow(const QString &progdi, const QString &jenis, const QString &cohort, const QString &daftarkelas,
                       PembukaanKRS &window)
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kOpeningWindow,
              {{QStringLiteral("progdi_id"), progdi},
               {QStringLiteral("jenisperkuliahan"), jenis},
               {QStringLiteral("angkatan"), cohort},
               {QStringLiteral("daftarkelas_id"), daftarkelas}});
    // Without a stored row the caller's struct stays exactly as it was passed in, so its fields
    // must not be read as a result after false.
    if (q->isEmpty())
        return false;
    // Text that does not match the pattern gives an invalid QTime, not an error: "08:30:00" reads
    // as half past eight, "08:30" as no time.
    const auto time = [q](const char *field) {
        return QTime::fromString(q->field(QString::fromLatin1(field)).asString(), QStringLiteral("HH:mm:ss"));
    };
    window.tglMulai = q->field(QStringLiteral("f_tglmulai")).asDate();
    window.tglSelesai = q->field(QStringLiteral("f_tglselesai")).asDate();
    window.jamMulai = time("f_jammulai");
    window.jamSelesai = time("f_jamselesai");
    return true;
}

QString OpeningWindowWarning(const QDate &buka, const QDate &tutup, const QTime &jamBuka, const QTime &jamTutup)
{
    // Dates and hours are judged apart, so 1 to 5 March with hours 14:00 to 09:00 still draws the
    // hours warning.
    if (buka > tutup)
        return QStringLiteral("Tanggal Pembukaan KRS Salah");
    // The pickers show hours and minutes; seconds they may carry do not count.
    if (QTime(jamTutup.hour(), jamTutup.minute()) < QTime(jamBuka.hour(), jamBuka.minute()))
        return QStringLiteral("Jam Pembukaan KRS Salah");
    return {};
}
