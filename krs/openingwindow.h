#pragma once
// A cohort's KRS opening window: reading the stored one and the check both opening forms make.

#include <QDate>
#include <QString>
#include <QTime>

// One cohort's stored opening window.
struct PembukaanKRS {
    QDate tglMulai, tglSelesai;
    QTime jamMulai, jamSelesai;
};
// Reads the stored window of a cohort under the three choices; false when it has none.
bool ReadOpeningWindow(const QString &progdi, const QString &jenis, const QString &cohort, const QString &daftarkelas,
                       PembukaanKRS &window);

// The warning for an opening window the forms refuse: the dates first (equal days pass), then
// the hours as times of day whatever the dates (equal hours pass); empty when both are right.
QString OpeningWindowWarning(const QDate &buka, const QDate &tutup, const QTime &jamBuka, const QTime &jamTutup);
