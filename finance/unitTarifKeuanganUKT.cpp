/*
 * Shows the instalment rows of one programme, cohort and class list in a grid and lets their four
 * amounts be typed in place. The boxes on the panel supply the three keys: ListParams hands them
 * to the list statement, and CreateDefaultTariffs reads the same boxes for the server function
 * that makes the starting rows. LoadGrid lets the base fill the grid and then opens the amount
 * columns for editing. Each finished edit passes through GridCellValidate, which writes that
 * single amount to its row at once, so there is no separate save step.
 */
#include "finance/unitTarifKeuanganUKT.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "finance/ledgergrid.h"
#include "platform/columncombo.h"
#include "platform/guard.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>

TfrmSetupTarifKeuanganUKT *frmSetupTarifKeuanganUKT = nullptr;

namespace tarifukt {
const QString kList = QStringLiteral(
    " SELECT * FROM tbl_tarifkeuangan where f_progdi_id = cint4(:progdi_id)  and f_angkatan = cint4(:angkatan)    and "
    "f_daftarkelas_id = cint4(:daftarkelas_id) order by f_cicilanke");
const QString kDefaults = QStringLiteral(
    "select fn_prosesnilaiawaltarifukt(cint4(:progdi_id), cint2(:daftarkelas_id), cint4(:angkatan))");
// The plan column each amount column writes.
QString updateOf(int col)
{
    // The order must follow ColTarif1 to ColTarif10 in the Column enum, since the position is the
    // column number less ColTarif1. ColTarif6 is 6 and ColTarif1 is 4, so it picks entry 2,
    // f_tarif_6. Nothing here checks the range; the caller has to.
    static const char *const plans[] = {"f_tarif_1", "f_tarif_3", "f_tarif_6", "f_tarif_10"};
    // A column name cannot be a bound parameter, so it is put into the text from the fixed list
    // above, while the amount and the key stay bound.
    return QStringLiteral("UPDATE tbl_tarifkeuangan SET %1 = cast(:tarif as numeric)  WHERE f_tarifkeuangan_id = cint4(:id) ")
        .arg(QLatin1String(plans[col - TfrmSetupTarifKeuanganUKT::ColTarif1]));
}
} // namespace tarifukt

TfrmSetupTarifKeuanganUKT::TfrmSetupTarifKeuanganUKT(QWidget *parent)
    : TTariffBrowse({.keyTitle = QStringLiteral("ID"),
                     .keyField = QStringLiteral("f_tarifkeuangan_id"),
                     .keyColumn = KeyColumn::HiddenAfterLoad,
                     .columns = {{QStringLiteral("ANGKATAN"), "f_angkatan"},
                                 {QStringLiteral("CICILAN KE"), "f_cicilanke"},
                                 {QStringLiteral("CICIL SPP 1x"), AmountColumn("f_tarif_1")},
                                 {QStringLiteral("CICIL SPP 3x"), AmountColumn("f_tarif_3")},
                                 {QStringLiteral("CICIL SPP 6x"), AmountColumn("f_tarif_6")},
                                 {QStringLiteral("CICIL SPP 10x"), AmountColumn("f_tarif_10")}},
                     .audit = false,
                     .listSql = tarifukt::kList},
                    {TariffSet::Ukt, QStringLiteral("rptTarifKeuanganUKT.cds"), QStringLiteral("&Default Value"),
                     FinanceBandColour()},
                    parent),
      m_instance(frmSetupTarifKeuanganUKT, this)
{
    setObjectName(QStringLiteral("frmSetupTarifKeuanganUKT"));
    setWindowTitle(QStringLiteral("Setup Tarif Keuangan Mahasiswa UKT"));
    MakeReadOnly();  // no add, no delete: the rows come from the server
    lblKeterangan->setText(QStringLiteral("Sorot pada kolom Tarif, dan ketik Nilai Tagihan Untuk merubah"));
    lblKeterangan2 = MakePanelHint(QStringLiteral("Cicilan ke 0 diisi dengan Nilai UKT yang membayar LUNAS sekaligus"), nullptr);
    lblKeterangan2->setObjectName(QStringLiteral("lblKeterangan2"));
    QFont bold = lblKeterangan2->font();
    bold.setBold(true);
    lblKeterangan2->setFont(bold);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), nullptr);
    QLabel *first = MakePanelLabel(QStringLiteral("Angkatan"), nullptr);
    InsertPanelWidget(lblKeterangan2, lblJurusan);
    InsertPanelWidget(first, lblJurusan);
    InsertPanelWidget(cmbThakad, lblJurusan);

    // Row 0 holds the titles, and an empty list has no record to save an amount to, so both refuse
    // the editor, as do the columns outside the four plans.
    Grid->setCanEditHook([this](int col, int row) {
        return row > 0 && col >= ColTarif1 && col <= ColTarif10 && !Grid->isEmptyList();
    });
    Grid->setValidateHook([this](int col, int row, QString &value) { return GridCellValidate(col, row, value); });
}

void TfrmSetupTarifKeuanganUKT::FormCreate()
{
    // The years are filled ahead of the base's FormCreate so that a cohort is already chosen
    // should a load read it through ListParams.
    FillYearsFrom2015(cmbThakad);
    TTariffBrowse::FormCreate();
    // The cohort and the programme reload; a class list waits for Browse.
    plat::connectGuarded(cmbThakad, &QComboBox::activated, this, &TfrmSetupTarifKeuanganUKT::cmbThakadClick);
    // The activated signal fires on a user's choice only, so filling a box or setting its index
    // from code does not reload the grid.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmSetupTarifKeuanganUKT::cmbThakadClick);
}

SqlParamList TfrmSetupTarifKeuanganUKT::ListParams() const
{
    return {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
            {QStringLiteral("angkatan"), cmbThakad->currentText()},
            {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}};
}

SqlParamList TfrmSetupTarifKeuanganUKT::PrintVariables() const
{
    return {{QStringLiteral("kelas"), cmbDaftarKelas->columnText(1)},
            {QStringLiteral("thakad"), cmbThakad->currentText()},
            {QStringLiteral("jurusan"), cmbJurusan->columnText(2)}};
}

void TfrmSetupTarifKeuanganUKT::LoadGrid()
{
    TTariffBrowse::LoadGrid();
    for (int c = ColTarif1; c <= ColTarif10; ++c) {
        Grid->setColumnEditable(c);
        Grid->setColumnEditor(c, plat::CellEditor::Digits);
    }
    Grid->setColWidth(ColTarif1, 200);
}

void TfrmSetupTarifKeuanganUKT::CreateDefaultTariffs()
{
    // Only the statement runs here; rows it creates appear in the grid with the next LoadGrid.
    ExecuteStatement(tarifukt::kDefaults, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                                           {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                                           {QStringLiteral("angkatan"), cmbThakad->currentText()}});
}

bool TfrmSetupTarifKeuanganUKT::GridCellValidate(int col, int row, QString &value)
{
    // The value is a reference to the cell's text, so the stripped form is both what the grid
    // keeps and what is saved.
    value = StripSeparators(value).trimmed();
    const QString key = Grid->cell(ColId, row).trimmed();
    // The range test on the column also guards updateOf, which uses the column as an array index.
    if (row < 1 || key.isEmpty() || value.isEmpty() || col < ColTarif1 || col > ColTarif10)
        return true;  // shown as typed, saved nowhere
    // With 1500000 typed under ColTarif3 in the row whose ColId cell holds 42, this sets f_tarif_3
    // to 1500000 where f_tarifkeuangan_id is 42.
    ExecuteStatement(tarifukt::updateOf(col), {{QStringLiteral("tarif"), value}, {QStringLiteral("id"), key}});
    return true;
}
