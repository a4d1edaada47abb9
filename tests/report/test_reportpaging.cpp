// The paging rules of the report layout, checked on generated reports (page heights, band
// heights, rows, groups, with and without title, column header, footers and summary): every
// row printed once and in order; the page header on top of every page and the page footer at
// the bottom of every page, whose height the body never takes; bands one under the other;
// a band moved on to the next page only when it did not fit (a group asking for a new page
// aside); a group header never left without its first row; page numbers, the page footer's sum
// over its page's rows, the group footer's count and sum over its group, and the summary after
// everything. No database needed.

#include "platform/report.h"
#include "platform/reportpages.h"
#include "tests/grid/tablesource.h"

#include <QRandomGenerator>
#include <QtTest>

namespace paging_test {

using plat::BandType;

struct Shape {
    double pageHeight = 120, top = 10, bottom = 10;
    double title = 0, pageHeader = 6, columnHeader = 0, groupHeader = 0, data = 5, groupFooter = 0;
    double masterFooter = 0, pageFooter = 0, summary = 0;
    bool newPagePerGroup = false;
    QList<int> groupSizes;  // rows per group; one group when no group bands
};

// Every band holds one text that fills it, so an item's rectangle is its band's.
QByteArray templateOf(const Shape &s)
{
    QByteArray x = QStringLiteral("<report><page width=\"150\" height=\"%1\" top=\"%2\" bottom=\"%3\">")
                       .arg(s.pageHeight).arg(s.top).arg(s.bottom).toUtf8();
    auto band = [&](const char *type, double h, const char *text, const char *extra = "") {
        if (h <= 0)
            return;
        x += QStringLiteral("<band type=\"%1\" height=\"%2\"%3><text x=\"0\" y=\"0\" w=\"120\" h=\"%2\">%4</text></band>")
                 .arg(QLatin1String(type)).arg(h).arg(QLatin1String(extra), QLatin1String(text)).toUtf8();
    };
    band("reportTitle", s.title, "T");
    band("pageHeader", s.pageHeader, "P[PAGE#]/[TOTALPAGES]");
    band("columnHeader", s.columnHeader, "C");
    band("groupHeader", s.groupHeader, "G[g]", s.newPagePerGroup ? " field=\"g\" newPage=\"true\"" : " field=\"g\"");
    band("masterData", s.data, "D[nomor]");
    band("groupFooter", s.groupFooter, "F[g] [COUNT] [SUM(n)]", " field=\"g\"");
    band("masterFooter", s.masterFooter, "M");
    band("pageFooter", s.pageFooter, "S[SUM(n)]");
    band("summary", s.summary, "Z[COUNT] [SUM(n)]");
    return x + "</page></report>";
}

struct Placed {
    int page;
    BandType band;
    QRectF rect;
    QString text;
};


class TestReportPaging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesFollowThePagingRules();
};

void TestReportPaging::pagesFollowThePagingRules()
{
    QRandomGenerator rng(401);
    QStringList problems;
    for (int round = 0; round < 300 && problems.isEmpty(); ++round) {
        Shape s;
        s.pageHeight = 90 + rng.bounded(80);
        s.title = rng.bounded(2) ? 8 : 0;
        s.columnHeader = rng.bounded(2) ? 5 : 0;
        s.data = QList<double>{4, 5, 7, 13}.at(rng.bounded(4));
        const bool groups = rng.bounded(2);
        s.groupHeader = groups ? 6 : 0;
        s.groupFooter = groups && rng.bounded(2) ? 5 : 0;
        s.newPagePerGroup = groups && rng.bounded(4) == 0;
        s.masterFooter = rng.bounded(2) ? 6 : 0;
        s.pageFooter = rng.bounded(2) ? 8 : 0;
        s.summary = QList<double>{0, 10, 30}.at(rng.bounded(3));
        const int groupCount = groups ? 1 + int(rng.bounded(5)) : 1;
        for (int g = 0; g < groupCount; ++g)
            s.groupSizes << (round % 11 == 0 ? 0 : int(rng.bounded(round % 3 == 0 ? 40 : 8)) + (groups ? 1 : 0));
        // Rows exactly as many as fill a page now and then: a page height a whole number of rows.
        if (round % 5 == 0 && s.summary <= 10)
            s.pageHeight = s.top + s.bottom + s.title + s.pageHeader + s.columnHeader + s.pageFooter + s.data * (6 + round % 7);

        QList<QStringList> rows;
        QList<int> amounts, groupOf;
        for (int g = 0; g < s.groupSizes.size(); ++g)
            for (int i = 0; i < s.groupSizes[g]; ++i) {
                amounts << 1 + int(rng.bounded(9));
                groupOf << g;
                rows << QStringList{QString::number(rows.size() + 1), QStringLiteral("g%1").arg(g), QString::number(amounts.last())};
            }
        const TableSource source({QStringLiteral("nomor"), QStringLiteral("g"), QStringLiteral("n")}, rows);
        plat::Report report;
        report.loadFromData(templateOf(s));
        report.setDataset(&source);
        const auto doc = report.prepare();

        QList<Placed> placed;
        for (int p = 0; p < doc->pages.size(); ++p)
            for (const plat::ReportItem &item : doc->pages[p].items)
                if (item.kind == plat::ReportObject::Kind::Text)
                    placed << Placed{p, item.band, item.rect, item.text};
        const int pages = int(doc->pages.size());
        const double limit = s.pageHeight - s.bottom;
        const double bodyLimit = limit - s.pageFooter;
        auto fail = [&](const QString &what) {
            problems << QStringLiteral("round %1 (page %2 mm, data %3, groups %4%5, title %6, column header %7, page footer %8, "
                                       "summary %9): %10")
                            .arg(round).arg(s.pageHeight).arg(s.data).arg(QDebug::toString(s.groupSizes))
                            .arg(s.newPagePerGroup ? " new page each" : "").arg(s.title).arg(s.columnHeader).arg(s.pageFooter)
                            .arg(s.summary).arg(what);
        };

        // Every row once, in order; the page header on top of every page, the footer at its bottom.
        QStringList printed;
        for (const Placed &e : placed)
            if (e.band == BandType::MasterData)
                printed << e.text;
        QStringList wanted;
        for (int i = 1; i <= rows.size(); ++i)
            wanted << QStringLiteral("D%1").arg(i);
        if (printed != wanted) {
            fail(QStringLiteral("rows %1").arg(printed.join(QLatin1Char(','))));
            continue;
        }
        for (int p = 0; p < pages; ++p) {
            QList<Placed> on;
            for (const Placed &e : placed)
                if (e.page == p)
                    on << e;
            std::sort(on.begin(), on.end(), [](const Placed &a, const Placed &b) { return a.rect.top() < b.rect.top(); });
            const double headerTop = s.top + (p == 0 ? s.title : 0);
            bool header = false, footer = false;
            double bottomSoFar = s.top;
            for (const Placed &e : on) {
                if (e.band == BandType::PageHeader) {
                    header = qAbs(e.rect.top() - headerTop) < 0.01
                             && e.text == QStringLiteral("P%1/%2").arg(p + 1).arg(pages);
                    if (!header)
                        fail(QStringLiteral("page %1: header \"%2\" at %3").arg(p + 1).arg(e.text).arg(e.rect.top()));
                    bottomSoFar = e.rect.bottom();
                    continue;
                } else if (e.band == BandType::PageFooter) {
                    footer = qAbs(e.rect.top() - bodyLimit) < 0.01;
                    int sum = 0;
                    for (const Placed &d : on)
                        if (d.band == BandType::MasterData && d.text.size() > 1)
                            sum += amounts[d.text.mid(1).toInt() - 1];
                    if (!footer || e.text != QStringLiteral("S%1").arg(sum))
                        fail(QStringLiteral("page %1: footer \"%2\" at %3, its rows sum to %4").arg(p + 1).arg(e.text).arg(e.rect.top()).arg(sum));
                    continue;
                }
                if (e.rect.top() < bottomSoFar - 0.01)
                    fail(QStringLiteral("page %1: \"%2\" at %3 overlaps what ends at %4").arg(p + 1).arg(e.text).arg(e.rect.top()).arg(bottomSoFar));
                if (e.rect.bottom() > bodyLimit + 0.01)
                    fail(QStringLiteral("page %1: \"%2\" reaches %3 below %4").arg(p + 1).arg(e.text).arg(e.rect.bottom()).arg(bodyLimit));
                bottomSoFar = e.rect.bottom();
            }
            if (!header)
                fail(QStringLiteral("page %1 has no header").arg(p + 1));
            if (s.pageFooter > 0 && !footer)
                fail(QStringLiteral("page %1 has no footer").arg(p + 1));
        }

        // A band goes on to the next page only when it did not fit where the page ended.
        for (int p = 0; p + 1 < pages; ++p) {
            double end = s.top;
            for (const Placed &e : placed)
                if (e.page == p && e.band != BandType::PageFooter)
                    end = qMax(end, e.rect.bottom());
            QList<Placed> next;
            for (const Placed &e : placed)
                if (e.page == p + 1 && e.band != BandType::PageHeader && e.band != BandType::ColumnHeader
                    && e.band != BandType::PageFooter)
                    next << e;
            std::sort(next.begin(), next.end(), [](const Placed &a, const Placed &b) { return a.rect.top() < b.rect.top(); });
            if (next.isEmpty()) {
                fail(QStringLiteral("page %1 holds nothing of the body").arg(p + 2));
                continue;
            }
            double needed = next[0].rect.height();
            if (next[0].band == BandType::GroupHeader && next.size() > 1) {
                if (s.newPagePerGroup && next[0].text != QLatin1String("Gg0"))
                    continue;  // each group after the first starts a page of its own
                needed += next[1].rect.height();  // a group header goes with its first row
            }
            if (end + needed <= bodyLimit + 0.01)
                fail(QStringLiteral("page %1 ends at %2, yet \"%3\" (%4 mm) would have fitted above %5")
                         .arg(p + 1).arg(end).arg(next[0].text).arg(needed).arg(bodyLimit));
        }

        // A group header is followed on its page by its group's first row; the group footer counts
        // and sums its group; the summary comes last, over every row.
        for (int i = 0; i < placed.size(); ++i) {
            const Placed &e = placed[i];
            if (e.band == BandType::GroupHeader) {
                const bool firstRowFollows = i + 1 < placed.size() && placed[i + 1].page == e.page
                                             && placed[i + 1].band == BandType::MasterData;
                if (!firstRowFollows)
                    fail(QStringLiteral("group header \"%1\" on page %2 without its first row").arg(e.text).arg(e.page + 1));
            } else if (e.band == BandType::GroupFooter) {
                const int g = e.text.mid(2, e.text.indexOf(QLatin1Char(' ')) - 2).toInt();
                int count = 0, sum = 0;
                for (int r = 0; r < rows.size(); ++r)
                    if (groupOf[r] == g) {
                        ++count;
                        sum += amounts[r];
                    }
                if (e.text != QStringLiteral("Fg%1 %2 %3").arg(g).arg(count).arg(sum))
                    fail(QStringLiteral("group footer \"%1\", the group has %2 rows summing to %3").arg(e.text).arg(count).arg(sum));
            }
        }
        if (s.summary > 0) {
            int sum = 0;
            for (int a : amounts)
                sum += a;
            const Placed &last = [&]() -> const Placed & {
                int at = -1;
                for (int i = 0; i < placed.size(); ++i)
                    if (placed[i].band != BandType::PageFooter && placed[i].band != BandType::PageHeader
                        && placed[i].band != BandType::ColumnHeader
                        && (at < 0 || placed[i].page > placed[at].page
                            || (placed[i].page == placed[at].page && placed[i].rect.top() > placed[at].rect.top())))
                        at = i;
                return placed[at];
            }();
            if (last.band != BandType::Summary || last.text != QStringLiteral("Z%1 %2").arg(rows.size()).arg(sum))
                fail(QStringLiteral("the last band is \"%1\", not the summary of %2 rows summing to %3").arg(last.text).arg(rows.size()).arg(sum));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 6).join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestReportPaging)

} // namespace paging_test
#include "test_reportpaging.moc"
