#pragma once
// The student ledger grid both ledgers show: one row per finance line with its period, payment,
// instalment, description and amount; open lines in red, lines offered to the bank (locked) in
// purple, cream bands on odd rows.

#include "platform/stringgrid.h"

#include <QColor>
#include <QString>

namespace ledger {
enum Column {
    ColNo, ColId, ColDate, ColPeriod, ColPaidDate, ColReceipt, ColTahap, ColDesc, ColAmount, ColLunas,
    ColKomputer, ColUser, ColTanggal, ColAktif, ColLokasi, ColLock, ColRef, ColCount
};
// Column 2 shows the due date, or in the detail ledger the budget year.
enum class DateColumn { DueDate, BudgetYear };
} // namespace ledger

// Font colours of a ledger row: red while open, purple while locked (purple wins).
QColor LedgerOpenColour();
QColor LedgerLockedColour();
// The cream band of the finance lists' odd rows.
QColor FinanceBandColour();

// Cream bands outside column 0; the ledger rule for the font when `ledgerFont`; the ledger's
// alignment (description left, amount and paid flag right, the rest centred).
void StyleFinanceGrid(plat::StringGrid *grid, bool ledgerFont);
// Titles and hooks of an empty ledger.
void ResetLedgerGrid(plat::StringGrid *grid, ledger::DateColumn dateColumn);
// The student's lines in ledger order; an empty or "0" id leaves the empty ledger.
void LoadLedgerGrid(plat::StringGrid *grid, const QString &studentId, ledger::DateColumn dateColumn);

// Yellow bands on odd rows outside column 0 (the reductions and KRS lists).
void YellowBandGrid(plat::StringGrid *grid);
// A grid column showing a field as a thousands-separated amount, or a date as DD/MM/YYYY.
plat::GridField MoneyField(int col, const char *field);
plat::GridField DateField(int col, const char *field);
