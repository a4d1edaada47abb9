/*
 * Loads a student's finance lines into a grid and gives finance grids their bands, font colours
 * and alignment. LoadLedgerGrid resets the grid, runs the ledger statement on the shared query
 * DM->ZQueryRs, turns fields into cell texts and closes the query before the final sizing. The
 * style hook later works from the cell texts alone, so the values written to ColLock and ColLunas
 * decide a row's colour. MoneyField and DateField offer the same formatting to other lists.
 */
#include "finance/ledgergrid.h"

#include "core/formats.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"

#include <QColor>

namespace {
// The function columns have no alias and are read back below under the function names, such as
// fn_semester. The ordering keeps the lines of one period together, then those of one instalment.
const QString kLedger = QStringLiteral(
    " select * , cdate(f_tanggallunas) as tgllunas,  fn_semester(f_semester), fn_perkuliahan(f_perkuliahan) "
    ",fn_rekeningbank(f_rekeningbank_id)   from v_keuangan where  f_mahasiswa_id = :mahasiswa_id    order by "
    "f_thakad, f_semester, f_perkuliahan,  f_tahap, f_tanggallunas ,  f_nomorkuitansi, f_kodejeniskeuangan ");

// A field the statement doesn't return gives an empty text, so a misspelt name shows as a blank
// column and not as an error.
QString text(const plat::RowSource &src, int row, const char *name)
{
    const int col = src.fieldIndex(QString::fromLatin1(name));
    return col < 0 ? QString() : src.text(row, col);
}

QString dateText(const plat::RowSource &src, int row, const char *name, const QString &pattern)
{
    const int col = src.fieldIndex(QString::fromLatin1(name));
    // NULL must be caught before the conversion, so that a line without a date shows an empty
    // cell.
    if (col < 0 || src.isNull(row, col))
        return {};
    return fmt::FormatDateTime(pattern, plat::Field(&src, row, col).asDateTime());
}
} // namespace

QColor LedgerOpenColour() { return QColor(255, 0, 0); }
QColor LedgerLockedColour() { return QColor(128, 0, 128); }
QColor FinanceBandColour() { return QColor(255, 251, 240); }

void StyleFinanceGrid(plat::StringGrid *grid, bool ledgerFont)
{
    grid->setStyleHook([grid, ledgerFont](int col, int row, plat::CellStyle &style) {
        // The title row and the number column keep their default look.
        if (row < 1 || col < 1)
            return;
        style.background = row % 2 == 1 ? FinanceBandColour() : QColor(Qt::white);
        // An empty list has a blank ColLunas cell, which would otherwise count as an open line.
        if (!ledgerFont || grid->isEmptyList())
            return;
        // The lock is tested first: lock "1" with a blank paid cell gives purple, no lock with a
        // blank paid cell gives red, and no lock with "LUNAS" keeps the default colour.
        if (grid->cell(ledger::ColLock, row) == QLatin1String("1"))
            style.foreground = LedgerLockedColour();
        else if (grid->cell(ledger::ColLunas, row).isEmpty())
            style.foreground = LedgerOpenColour();
    });
    grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        if (row > 0 && col == ledger::ColDesc)
            horizontal = Qt::AlignLeft;
        else if (row > 0 && (col == ledger::ColAmount || col == ledger::ColLunas))
            horizontal = Qt::AlignRight;
        else
            horizontal = Qt::AlignHCenter;
    });
}

void ResetLedgerGrid(plat::StringGrid *grid, ledger::DateColumn dateColumn)
{
    plat::GridUpdate batch(grid);
    // The 17 titles stand in the order of ledger::Column; a new column must be added at the same
    // place in both, or titles and cells drift apart.
    grid->initList({QStringLiteral("No"), QStringLiteral("id"),
                    dateColumn == ledger::DateColumn::DueDate ? QStringLiteral("Tgl Aktif Tagihan")
                                                              : QStringLiteral("Tahun Anggaran"),
                    QStringLiteral("Tahun Akademik"), QStringLiteral("Tanggal Lunas"), QStringLiteral("No Bukti"),
                    QStringLiteral("Tahap"), QStringLiteral("Uraian"), QStringLiteral("Jumlah"), QStringLiteral("Lunas"),
                    QStringLiteral("Komputer"), QStringLiteral("Username"), QStringLiteral("Tanggal"),
                    QStringLiteral("Aktif"), QStringLiteral("Lokasi Bayar"), QStringLiteral("Lock"),
                    QStringLiteral("REF ID")});
    grid->setFixedCols(1);
    grid->setRowHeight(0, 30);
    grid->setDefaultRowHeight(25);
    grid->autoSizeColumns(20);
    grid->hideColumn(ledger::ColId);
}

void LoadLedgerGrid(plat::StringGrid *grid, const QString &studentId, ledger::DateColumn dateColumn)
{
    // Done before the id is tested, so choosing no student also clears the lines of the previous
    // one.
    ResetLedgerGrid(grid, dateColumn);
    if (studentId.trimmed().isEmpty() || studentId.trimmed() == QLatin1String("0"))
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kLedger, {{QStringLiteral("mahasiswa_id"), studentId.trimmed()}});
    using plat::RowSource;
    const bool dueDate = dateColumn == ledger::DateColumn::DueDate;
    plat::GridUpdate batch(grid);
    // The field functions read from the open query, so it may be closed only after this call.
    // f_keuangan_id fills two columns, the hidden ColId and the visible ColRef; ColNo is missing
    // here because numberRows fills it at the end.
    grid->loadRows(
        *q,
        {{ledger::ColId, "f_keuangan_id"},
         {ledger::ColDate,
          [dueDate](const RowSource &s, int r) {
              return dueDate ? dateText(s, r, "f_tglbatasbayar", QStringLiteral("DD/MM/YYYY"))
                             : text(s, r, "f_tahunanggaran");
          }},
         {ledger::ColPeriod,
          [](const RowSource &s, int r) {
              return text(s, r, "f_thakad") + QLatin1Char(' ') + text(s, r, "fn_semester") + QLatin1Char(' ') +
                     text(s, r, "fn_perkuliahan");
          }},
         {ledger::ColPaidDate, "tgllunas"},
         {ledger::ColReceipt, "f_nomorkuitansi"},
         {ledger::ColTahap, "f_tahap"},
         {ledger::ColDesc,
          [](const RowSource &s, int r) {
              QString d = text(s, r, "f_kodejeniskeuangan") + QLatin1Char(' ') + text(s, r, "f_jeniskeuangan");
              const QString remark = text(s, r, "f_keterangan");
              // A remark goes on a second line of the cell, which is why the rows are autosized
              // after loading; a blank one adds no line.
              if (!remark.trimmed().isEmpty())
                  d += QLatin1Char('\n') + remark;
              return d;
          }},
         {ledger::ColAmount, [](const RowSource &s, int r) { return FormatThousands(text(s, r, "f_nilaisaldo")); }},
         {ledger::ColLunas,
          [](const RowSource &s, int r) {
              // Any value but "1", a missing field included, leaves the cell empty, and
              // StyleFinanceGrid paints such a row as open. Changing this text to something for
              // unpaid lines would lose the red.
              return text(s, r, "f_statuslunas") == QLatin1String("1") ? QStringLiteral("LUNAS") : QString();
          }},
         {ledger::ColKomputer, "f_komputer"},
         {ledger::ColUser, "f_userinput"},
         {ledger::ColTanggal,
          [](const RowSource &s, int r) { return dateText(s, r, "f_tanggaltransaksi", QStringLiteral("DD/MM/YYYY HH:mm")); }},
         {ledger::ColAktif,
          [](const RowSource &s, int r) {
              return text(s, r, "f_tagihanaktif") == QLatin1String("1") ? QStringLiteral("AKTIF") : QString();
          }},
         {ledger::ColLokasi, "fn_rekeningbank"},
         {ledger::ColLock, "f_islock"},
         {ledger::ColRef, "f_keuangan_id"}});
    q->close();
    grid->autoSizeColumns(20);
    grid->autoSizeRows(5);
    // Column sizing runs again after loading, so the id column is hidden again after it, in the
    // same order as in ResetLedgerGrid.
    grid->hideColumn(ledger::ColId);
    grid->numberRows();
}

void YellowBandGrid(plat::StringGrid *grid)
{
    grid->setStyleHook([](int col, int row, plat::CellStyle &style) {
        if (row >= 1 && col >= 1)
            style.background = row % 2 == 1 ? QColor(Qt::yellow) : QColor(Qt::white);
    });
}

// The lambda keeps the pointer, not a copy of the name, so `field` must outlive the returned
// GridField; a string literal does.
plat::GridField MoneyField(int col, const char *field)
{
    return {col, [field](const plat::RowSource &s, int r) { return FormatThousands(text(s, r, field)); }};
}

// `field` must stay valid here as well. A NULL date gives an empty cell.
plat::GridField DateField(int col, const char *field)
{
    return {col, [field](const plat::RowSource &s, int r) { return dateText(s, r, field, QStringLiteral("DD/MM/YYYY")); }};
}
