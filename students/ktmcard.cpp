/*
 * Supplies the content and layout of student identity cards. One part is a piece of SQL for the
 * address and a function that hands a card's values to a report as parameters; the other builds a
 * page template for a single card, whose texts are variables filled in by name.
 */
#include "students/ktmcard.h"

#include "core/formats.h"
#include "platform/reportparams.h"

#include <QStringList>

QString KtmSecondAddressLine()
{
    // In SQL, joining with NULL gives NULL, and nullif turns '' into NULL. House 12, RT 03 and an
    // empty RW therefore give NULL, not a line with a gap.
    return QStringLiteral(
        "(' No.' || nullif(f_norumah, '') || ' RT. ' || nullif(f_kodert, '') || ' RW. ' || nullif(f_koderw, '') "
        " || ' KODEPOS ' || nullif(f_kodepos, ''))");
}

QString KtmDateText(const QDateTime &date) { return fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), date); }

void SetKtmCardParams(plat::ParamReport &report, const KtmCard &card)
{
    const QString semester = card.semester + QStringLiteral(" Reguler");
    report.setParam(QStringLiteral("NIM"), card.nim.trimmed());
    report.setParam(QStringLiteral("NIRM"), card.nirm.trimmed());
    report.setParam(QStringLiteral("ALAMAT1"), card.alamat1.trimmed());
    report.setParam(QStringLiteral("ALAMAT2"), card.alamat2.trimmed());
    report.setParam(QStringLiteral("NAMA"), card.nama.trimmed());
    // FAKULTAS carries the whole block of five lines, although four of its values are also set
    // singly below.
    report.setParam(QStringLiteral("FAKULTAS"),
                    QStringList{card.fakultas, card.jurusan, card.jenjang, semester, card.tahun}.join(
                        QStringLiteral("\r\n")));
    report.setParam(QStringLiteral("JURUSAN"), card.jurusan);
    report.setParam(QStringLiteral("JENJANG"), card.jenjang);
    report.setParam(QStringLiteral("SEMESTER"), semester);
    report.setParam(QStringLiteral("TAHUN"), card.tahun);
    report.setParam(QStringLiteral("PEJABAT"), card.pejabat);
    report.setParam(QStringLiteral("MASABERLAKU"), KtmDateText(card.masaBerlaku));
}

QByteArray KtmSingleCardTemplate(QPointF offset)
{
    struct Label {
        const char *name;
        double left, top;  // mm from the band's top-left corner
    };
    static const Label labels[] = {
        {"QNIM", 15.1, 0.8},      {"QNIRM", 15.1, 4.8},     {"QNAMA", 15.1, 9.0},      {"QALAMAT1", 15.1, 13.2},
        {"QALAMAT2", 15.1, 18.0}, {"QFAKULTAS", 15.1, 25.9}, {"QJURUSAN", 15.1, 30.7}, {"QJENJANG", 15.1, 35.2},
        {"QSEMESTER", 15.1, 39.7}, {"QTHAKAD", 15.1, 43.7},  {"QMASABERLAKU", 16.9, 51.6}};
    // The detail band: 94.7 x 56.6 mm, 12.7 mm from the left edge and 5 mm from the top.
    constexpr double bandWidth = 94.7;
    // The band fits the page: 5 + 56.6 = 61.6 of 62 mm high, and 12.7 + 94.7 = 107.4 of 120 mm
    // wide.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n"
                     "  <page width=\"120\" height=\"62\" left=\"12.7\" top=\"5\" right=\"0\" bottom=\"0\">\n"
                     "    <band type=\"masterData\" name=\"DetailKTM\" height=\"56.6\">\n";
    for (const Label &l : labels) {
        const double x = l.left + offset.x();
        const double y = l.top + offset.y();
        // The name fills both %1 places, as the element's name and as its variable. Four decimals
        // keep a nudge of 25.4/96 mm: x 15.1 becomes 15.3646. The width ignores the offset, so
        // QNIM stays 94.7 - 15.1 = 79.60 mm wide wherever it is moved.
        xml += QStringLiteral("      <text name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4.4\" size=\"10\" "
                              "wrap=\"true\">[%1]</text>\n")
                   .arg(QLatin1String(l.name))
                   .arg(x, 0, 'f', 4)
                   .arg(y, 0, 'f', 4)
                   .arg(bandWidth - l.left, 0, 'f', 2)
                   .toUtf8();
    }
    xml += "    </band>\n  </page>\n</report>\n";
    return xml;
}
