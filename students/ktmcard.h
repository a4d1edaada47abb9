#pragma once
// What both ways of printing identity cards share: the second address line of the card
// statements, the twelve parameters of the card template, and the single card's own layout.

#include <QByteArray>
#include <QDateTime>
#include <QPointF>
#include <QString>

namespace plat {
class ParamReport;
}

// " No.<house> RT. <rt> RW. <rw> KODEPOS <post code>", or NULL (an empty line on the card)
// when any of the four is missing; the record keeps a missing part as ''.
QString KtmSecondAddressLine();

struct KtmCard {
    QString nim, nirm, nama, alamat1, alamat2;
    QString fakultas, jurusan, jenjang;
    QString semester;   // the semester's name; the card adds " Reguler"
    QString tahun;      // academic year as chosen ("2025/2026")
    QString pejabat;
    QDateTime masaBerlaku;
};

// The validity date as the cards print it, "DD MMMM YYYY".
QString KtmDateText(const QDateTime &date);
// NIM, NIRM, ALAMAT1, ALAMAT2, NAMA, FAKULTAS (five lines), JURUSAN, JENJANG, SEMESTER, TAHUN,
// PEJABAT and MASABERLAKU, in that order.
void SetKtmCardParams(plat::ParamReport &report, const KtmCard &card);

// The single card's page (120 x 62 mm): its eleven texts are the variables QNIM, QNIRM, QNAMA,
// QALAMAT1, QALAMAT2, QFAKULTAS, QJURUSAN, QJENJANG, QSEMESTER, QTHAKAD and QMASABERLAKU, all
// moved together by `offset` (mm) to fit pre-printed card stock.
QByteArray KtmSingleCardTemplate(QPointF offset);
// One nudge: one screen pixel at 96 dpi.
constexpr double kKtmNudgeMm = 25.4 / 96.0;
