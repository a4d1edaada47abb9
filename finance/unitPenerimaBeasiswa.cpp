/*
 * Shows the awards given out of one scholarship fund, with the amount used and the amount left of
 * each. Control runs down a chain: year and semester select the funds offered in the combo, and
 * the chosen fund is the filter of the award list. A change at either level reloads the grid.
 * Awards are added through the dialog made by NewDialog and removed by the delete statement given
 * to Configure; the base class drives both.
 */
#include "finance/unitPenerimaBeasiswa.h"

#include "core/fillers.h"
#include "finance/scholarshipgrids.h"
#include "core/shell.h"
#include "finance/unitPenerimaBeasiswa1.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QComboBox>

TfrmPenerimaBeasiswa *frmPenerimaBeasiswa = nullptr;

namespace penerima_browse {
// Selects id, code and name in that order for the three-column combo; the id is what the list
// later filters on.
const QString kFunds = QStringLiteral(
    "select f_beasiswa_id, f_kodebeasiswa , f_namabeasiswa  from tbl_beasiswa where f_thakad = :thakad and  f_semester "
    "= :semester  order by f_kodebeasiswa");
// The function result has no alias, so the grid columns read it under the function's own name.
// Giving it one here means changing "Sudah dipakai" and "Sisa" as well.
const QString kList = QStringLiteral(
    "SELECT *,fn_beasiswaterpakai(f_beasiswamhs_id) FROM v_beasiswamhs  where f_beasiswa_id =:beasiswa_id order by f_npm");
const QString kDelete = QStringLiteral("delete from tbl_beasiswamhs  where f_beasiswamhs_id= :id");

// Reads a field as a 64-bit whole number. Empty text, or text that is not a plain integer, counts
// as 0, so an award with no usage value shows its full amount as left.
qint64 amountOf(const plat::RowSource &src, int row, const char *field)
{
    return src.text(row, src.fieldIndex(QString::fromLatin1(field))).toLongLong();
}
} // namespace penerima_browse

TfrmPenerimaBeasiswa::TfrmPenerimaBeasiswa(QWidget *parent) : TRefBrowse(parent), m_instance(frmPenerimaBeasiswa, this)
{
    using namespace penerima_browse;
    setObjectName(QStringLiteral("frmPenerimaBeasiswa"));
    setWindowTitle(QStringLiteral("Entri / Edit Penerima Beasiswa"));
    Configure({.keyTitle = QStringLiteral("ID BEASISWAMHS"),
               .keyField = QStringLiteral("f_beasiswamhs_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("NIM - NAMA"),
                            [](const plat::RowSource &src, int row) -> QString {
                                return src.text(row, src.fieldIndex(QStringLiteral("f_npm"))) + QStringLiteral(" - ") +
                                       src.text(row, src.fieldIndex(QStringLiteral("namamhs")));
                            }},
                           {QStringLiteral("Jurusan"), "jurusanmhs"},
                           {QStringLiteral("Beasiswa"), ThousandsColumn(QStringLiteral("f_saldoawal"))},
                           {QStringLiteral("Sudah dipakai"), ThousandsColumn(QStringLiteral("fn_beasiswaterpakai"))},
                           // what is left of the award, as a plain number
                           {QStringLiteral("Sisa"),
                            [](const plat::RowSource &src, int row) -> QString {
                                // For an award of 5000000 with 1500000 used this gives 3500000,
                                // without the thousands separators of the two columns before it.
                                return QString::number(amountOf(src, row, "f_saldoawal") -
                                                       amountOf(src, row, "fn_beasiswaterpakai"));
                            }},
                           {QStringLiteral("User"), "f_username"},
                           {QStringLiteral("Komputer"), "f_komputer"},
                           {QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))}},
               .audit = false,
               .leftAligned = {1, 2, 3},
               .listSql = kList,
               .filterParam = QStringLiteral("beasiswa_id"),
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("id")});
    Grid->setBanding(true, QColor(255, 255, 0));
    Grid->setDefaultRowHeight(25);

    cmbThakad = new QComboBox;
    cmbThakad->setObjectName(QStringLiteral("cmbThakad"));
    cmbSemester = new QComboBox;
    cmbSemester->setObjectName(QStringLiteral("cmbSemester"));
    AddPanelWidget(PanelCaption(this, QStringLiteral("Periode")));
    AddPanelWidget(cmbThakad);
    AddPanelWidget(cmbSemester);
    cmbBeasiswa = AddFilter(QStringLiteral("Beasiswa"), QStringLiteral("cmbBeasiswa"),
                            &TfrmPenerimaBeasiswa::cmbBeasiswaClick);
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmPenerimaBeasiswa::btnBrowseClick);
    // Year and semester share one handler because the fund query needs both values.
    plat::connectGuarded(cmbThakad, &QComboBox::activated, this, &TfrmPenerimaBeasiswa::cmbThakadClick);
    plat::connectGuarded(cmbSemester, &QComboBox::activated, this, &TfrmPenerimaBeasiswa::cmbThakadClick);
}

void TfrmPenerimaBeasiswa::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillAcademicYearCombo(cmbThakad);
    FillOddEvenCombo(cmbSemester);
    // Needs both combos filled, since it reads the current year and semester to fetch the funds.
    cmbThakadClick();
    InitGrid();  // the list waits for the operator's choice
}

void TfrmPenerimaBeasiswa::cmbThakadClick()
{
    // The semester goes to the query as a number counted from 1: the first item, index 0, is sent
    // as 1 and the second as 2. The order of the items therefore matters.
    FillColumnCombo3(cmbBeasiswa, penerima_browse::kFunds,
                     {{QStringLiteral("thakad"), cmbThakad->currentText()},
                      {QStringLiteral("semester"), cmbSemester->currentIndex() + 1}});
    cmbBeasiswa->setColumnWidth(1, 100);
    ShowChosenName(cmbBeasiswa);
    // The fund list has just been replaced, so the grid is reloaded to keep it from showing awards
    // of a fund of the former period.
    LoadGrid();
}

// Opening() carries the chosen fund's id as its filterKey, which the dialog uses to load the fund.
TRefEdit *TfrmPenerimaBeasiswa::NewDialog() { return new TfrmPenerimaBeasiswa1(Opening()); }
