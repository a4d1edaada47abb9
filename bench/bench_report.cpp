// Renders a 1,000-page list (40,000 generated rows) and prints pages per second: the layout
// pass alone, and the layout pass with the PDF. Pinned to one core: CPU 0, or the one that
// RUV_BENCH_CPU names (on a shared machine, a core the neighbours leave alone).
//   bench_report [runs] [copy.pdf]   the second argument keeps a copy of the PDF, to compare
//                                    its pages (pdftotext, pdftoppm) between two builds.

#include "platform/application.h"
#include "platform/dataset.h"
#include "platform/report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <sched.h>

namespace {

// The bands are sized to fill the page exactly: A4 is 297 mm high, less margins of 10 and 10, page
// header 10, column header 7 and footer 10 leaves 250, which holds 40 rows of 6.25. 40,000 rows
// then make 1,000 pages, the count main checks at the end, so a changed height, margin or row
// count needs that check changed too. The six columns add up to 185, the 210 mm width less 15 and
// 10.
const char *kTemplate = R"(<report>
  <page size="A4" left="15" top="10" right="10" bottom="10">
    <band type="pageHeader" name="PageHeader1" height="10">
      <text x="0" y="0" w="185" h="6" size="12" bold="true" align="center">[institusi]</text>
      <text x="0" y="6" w="120" h="4" size="8">DAFTAR MAHASISWA [thakad]</text>
      <text x="135" y="6" w="50" h="4" size="8" align="right">Dicetak [DATE]</text>
    </band>
    <band type="columnHeader" name="ColumnHeader1" height="7">
      <text x="0" y="0" w="12" h="7" bold="true" frame="all" align="center" valign="middle">No</text>
      <text x="12" y="0" w="28" h="7" bold="true" frame="all" align="center" valign="middle">NIM</text>
      <text x="40" y="0" w="70" h="7" bold="true" frame="all" align="center" valign="middle">Nama</text>
      <text x="110" y="0" w="45" h="7" bold="true" frame="all" align="center" valign="middle">Program Studi</text>
      <text x="155" y="0" w="12" h="7" bold="true" frame="all" align="center" valign="middle">SKS</text>
      <text x="167" y="0" w="18" h="7" bold="true" frame="all" align="center" valign="middle">IPK</text>
    </band>
    <band type="masterData" name="MasterData1" height="6.25">
      <text x="0" y="0" w="12" h="6.25" size="9" frame="all" align="right" valign="middle">[LINE#]</text>
      <text x="12" y="0" w="28" h="6.25" size="9" frame="all" valign="middle">[f_npm]</text>
      <text x="40" y="0" w="70" h="6.25" size="9" frame="all" valign="middle">[f_nama]</text>
      <text x="110" y="0" w="45" h="6.25" size="9" frame="all" valign="middle">[f_prodi]</text>
      <text x="155" y="0" w="12" h="6.25" size="9" frame="all" align="right" valign="middle">[f_sks]</text>
      <text x="167" y="0" w="18" h="6.25" size="9" frame="all" align="right" valign="middle">[f_ipk]</text>
    </band>
    <band type="pageFooter" name="PageFooter1" height="10">
      <line x1="0" y1="2" x2="185" y2="2"/>
      <text x="0" y="4" w="100" h="5" size="8">Jumlah SKS halaman ini [SUM(f_sks)]</text>
      <text x="125" y="4" w="60" h="5" size="8" align="right">Halaman [PAGE#] dari [TOTALPAGES]</text>
    </band>
  </page>
</report>)";

// The row loop in main takes its indexes modulo 10, 8 and 5 for these three arrays, so adding or
// removing an entry means changing the matching modulus.
const char *kFirst[] = {"ADI", "BUDI", "CITRA", "DEDI", "EKA", "FAJAR", "GITA", "HENDRA", "INDAH", "JOKO"};
const char *kLast[] = {"SAPUTRA", "SANTOSO", "LESTARI", "KURNIAWAN", "PRATIWI", "NUGROHO", "WIJAYA", "SUSILO"};
const char *kProdi[] = {"S1 Teknik Informatika", "S1 Sistem Informasi", "D3 Manajemen Informatika",
                        "S1 Akuntansi", "S1 Manajemen"};

} // namespace

int main(int argc, char **argv)
{
    plat::SetAllocatorPolicy();  // the program's own, so the figures are the program's
    int cpu = 0;
    // Unset or empty keeps CPU 0. Text that is not a number, or a number with no bit in cpu_set_t,
    // ends the run with 2 before anything is measured.
    if (!qEnvironmentVariableIsEmpty("RUV_BENCH_CPU")) {
        bool ok = false;
        cpu = qEnvironmentVariableIntValue("RUV_BENCH_CPU", &ok);
        if (!ok || cpu < 0 || cpu >= CPU_SETSIZE) {
            fprintf(stderr, "bench_report: RUV_BENCH_CPU is no CPU number: %s\n", qgetenv("RUV_BENCH_CPU").constData());
            return 2;
        }
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    // Pid 0 means the calling thread. Threads started later inherit its mask, so this comes before
    // QApplication is built. The call fails for a CPU the process may not use.
    if (sched_setaffinity(0, sizeof(one), &one) != 0) {
        fprintf(stderr, "bench_report: cannot run on CPU %d\n", cpu);
        return 2;
    }
    // QApplication picks its platform plugin while it is constructed, so the default must be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    plat::ClientDataset rows;
    // appendRow below gives its values by position, in this field order.
    rows.setFields({{"f_npm", plat::FieldType::String}, {"f_nama", plat::FieldType::String},
                    {"f_prodi", plat::FieldType::String}, {"f_sks", plat::FieldType::Integer},
                    {"f_ipk", plat::FieldType::Float}});
    // The rows depend only on i, so every run and build lays out the same text. Row 85, for
    // example, gets 2020000085, FAJAR SAPUTRA BUDI, S1 Teknik Informatika, 19 and 3.45. Names
    // repeat after 800 rows, and the third array moves on every 8,000.
    for (int i = 0; i < 40000; ++i)
        rows.appendRow({QString::number(2020000000 + i),
                        QStringLiteral("%1 %2 %3").arg(kFirst[i % 10], kLast[(i / 10) % 8], kFirst[(i / 80) % 10]),
                        kProdi[(i / 8000) % 5], QString::number(18 + i % 7),
                        QString::number(2.0 + (i * 37 % 200) / 100.0, 'f', 2)});
    // Through the snapshot file, as every print form gets its rows.
    QTemporaryDir dir;
    rows.saveToFile(dir.filePath("bench.cds"));
    plat::ClientDataset rs;
    rs.loadFromFile(dir.filePath("bench.cds"));

    plat::Report rpt;
    rpt.loadFromData(kTemplate, {}, QStringLiteral("rptBench.frf"));
    // The report is given a pointer, so rs is declared before rpt and outlives it.
    rpt.setDataset(&rs);
    rpt.setVariable("institusi", "UNIVERSITAS NUSANTARA");
    rpt.setVariable("thakad", "2024/2025");

    // atoi gives 0 for text that is no number, which max turns into one run. At least one run
    // replaces the 1e9 starting values.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    double bestLayout = 1e9, bestPdf = 1e9;
    int pages = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        rpt.setVariable("thakad", QStringLiteral("2024/2025"));   // forces a new layout pass
        t.start();
        pages = rpt.pageCount();
        bestLayout = std::min(bestLayout, t.nsecsElapsed() / 1e9);

        // Set again so that the export cannot reuse the layout pageCount just made; its time would
        // otherwise cover the PDF alone.
        rpt.setVariable("thakad", QStringLiteral("2024/2025"));
        t.restart();
        rpt.exportPdf(dir.filePath("bench.pdf"));
        bestPdf = std::min(bestPdf, t.nsecsElapsed() / 1e9);
    }
    const qint64 size = QFileInfo(dir.filePath("bench.pdf")).size();
    if (argc > 2) {
        // QFile::copy does not overwrite an existing file, so an earlier copy goes first. The copy
        // is made here because the temporary directory is deleted when main returns.
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        QFile::copy(dir.filePath("bench.pdf"), QString::fromLocal8Bit(argv[2]));
    }
    out << "rows: " << rs.recordCount() << ", pages: " << pages << ", CPU " << cpu << ", best of " << runs << "\n";
    // Times are in seconds, so 1,000 pages in 0.500 s print as 2000 pages/s.
    out << QStringLiteral("layout pass alone:     %1 s  %2 pages/s\n").arg(bestLayout, 0, 'f', 3).arg(pages / bestLayout, 0, 'f', 0);
    out << QStringLiteral("layout pass + PDF:     %1 s  %2 pages/s  (%3 MB)\n")
               .arg(bestPdf, 0, 'f', 3).arg(pages / bestPdf, 0, 'f', 0).arg(size / 1e6, 0, 'f', 1);
    // Speed does not affect the exit code: 1 means the page count was not 1,000, and 2 is kept for
    // the CPU errors above.
    return pages == 1000 ? 0 : 1;
}
