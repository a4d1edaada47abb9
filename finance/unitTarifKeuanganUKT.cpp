#include "finance/unitTarifKeuanganUKT.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "finance/ledgergrid.h"
#include "finance/tariffprint.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"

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
const QString kCds = QStringLiteral("rptTarifKeuanganUKT.cds");
// The plan column each amount column writes.
QString updateOf(int col)
{
    static const char *const plans[] = {"f_tarif_1", "f_tarif_3", "f_tarif_6", "f_tarif_10"};
    return QStringLiteral("UPDATE tbl_tarifkeuangan SET %1 = cast(:tarif as numeric)  WHERE f_tarifkeuangan_id = cint4(:id) ")
        .arg(QLatin1String(plans[col - TfrmSetupTarifKeuanganUKT::ColTarif1]));
}
plat::GridField::Format amount(const char *field)
{
    return [field](const plat::RowSource &s, int r) { return FormatThousands(s.text(r, s.fieldIndex(QLatin1String(field)))); };
}
} // namespace tarifukt

TfrmSetupTarifKeuanganUKT::TfrmSetupTarifKeuanganUKT(QWidget *parent)
    : TRefBrowse(parent), m_instance(frmSetupTarifKeuanganUKT, this)
{
    using namespace tarifukt;
    setObjectName(QStringLiteral("frmSetupTarifKeuanganUKT"));
    setWindowTitle(QStringLiteral("Setup Tarif Keuangan Mahasiswa UKT"));
    Configure({.keyTitle = QStringLiteral("ID"),
               .keyField = QStringLiteral("f_tarifkeuangan_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("ANGKATAN"), "f_angkatan"},
                           {QStringLiteral("CICILAN KE"), "f_cicilanke"},
                           {QStringLiteral("CICIL SPP 1x"), amount("f_tarif_1")},
                           {QStringLiteral("CICIL SPP 3x"), amount("f_tarif_3")},
                           {QStringLiteral("CICIL SPP 6x"), amount("f_tarif_6")},
                           {QStringLiteral("CICIL SPP 10x"), amount("f_tarif_10")}},
               .audit = false,
               .listSql = kList});
    MakeReadOnly();  // no add, no delete: the rows come from the server
    lblKeterangan->setText(QStringLiteral("Sorot pada kolom Tarif, dan ketik Nilai Tagihan Untuk merubah"));
    lblKeterangan2 = MakePanelHint(QStringLiteral("Cicilan ke 0 diisi dengan Nilai UKT yang membayar LUNAS sekaligus"),
                                   lblKeterangan->parentWidget());
    lblKeterangan2->setObjectName(QStringLiteral("lblKeterangan2"));
    QFont bold = lblKeterangan2->font();
    bold.setBold(true);
    lblKeterangan2->setFont(bold);
    AddPanelWidget(lblKeterangan2);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), nullptr);
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, nullptr);
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 160, nullptr);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Angkatan"), nullptr));
    AddPanelWidget(cmbThakad);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Jurusan"), nullptr));
    AddPanelWidget(cmbJurusan);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), nullptr));
    AddPanelWidget(cmbDaftarKelas);
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmSetupTarifKeuanganUKT::btnBrowseClick);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("&Default Value"), &TfrmSetupTarifKeuanganUKT::BitBtn1Click);
    btnCetak = AddButton(QStringLiteral("btnCetak"), QStringLiteral("&Cetak"), &TfrmSetupTarifKeuanganUKT::btnCetakClick);
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);

    Grid->setDefaultRowHeight(25);
    Grid->setBanding(false);
    Grid->setStyleHook([](int col, int row, plat::CellStyle &style) {
        if (row > 0 && col > 0)
            style.background = row % 2 == 1 ? FinanceBandColour() : QColor(Qt::white);
    });
    for (int c = ColTarif1; c <= ColTarif10; ++c)
        Grid->setColumnEditor(c, plat::CellEditor::Digits);
    Grid->setCanEditHook([this](int col, int row) {
        return row > 0 && col >= ColTarif1 && col <= ColTarif10 && !Grid->isEmptyList();
    });
    Grid->setValidateHook([this](int col, int row, QString &value) { return GridCellValidate(col, row, value); });
}

void TfrmSetupTarifKeuanganUKT::FormCreate()
{
    FillYearCombo(cmbThakad);
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    InitGrid();
    Grid->setRowHeight(0, 30);
    // The cohort and the programme reload; a class list waits for Browse.
    plat::connectGuarded(cmbThakad, &QComboBox::activated, this, &TfrmSetupTarifKeuanganUKT::cmbThakadClick);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmSetupTarifKeuanganUKT::cmbThakadClick);
}

void TfrmSetupTarifKeuanganUKT::BindListParams(plat::Query &q)
{
    q.param(QStringLiteral("progdi_id")).setValue(cmbJurusan->columnText(0));
    q.param(QStringLiteral("angkatan")).setValue(cmbThakad->currentText());
    q.param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->columnText(0));
}

void TfrmSetupTarifKeuanganUKT::LoadGrid()
{
    SaveTariffSnapshot(tarifukt::kCds, tarifukt::kList,
                       {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                        {QStringLiteral("angkatan"), cmbThakad->currentText()},
                        {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)}});
    TRefBrowse::LoadGrid();
    Grid->setRowHeight(0, 30);
    for (int c = ColTarif1; c <= ColTarif10; ++c)
        Grid->setColumnEditable(c);
    Grid->setColWidth(ColTarif1, 200);
}

void TfrmSetupTarifKeuanganUKT::CreateDefaultTariffs()
{
    ExecuteStatement(tarifukt::kDefaults, {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                                           {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)},
                                           {QStringLiteral("angkatan"), cmbThakad->currentText()}});
}

void TfrmSetupTarifKeuanganUKT::BitBtn1Click()
{
    CreateDefaultTariffs();
    LoadGrid();
}

bool TfrmSetupTarifKeuanganUKT::GridCellValidate(int col, int row, QString &value)
{
    value = StripSeparators(value).trimmed();
    const QString key = Grid->cell(ColId, row).trimmed();
    if (row < 1 || key.isEmpty() || value.isEmpty() || col < ColTarif1 || col > ColTarif10)
        return true;  // shown as typed, saved nowhere
    ExecuteStatement(tarifukt::updateOf(col), {{QStringLiteral("tarif"), value}, {QStringLiteral("id"), key}});
    return true;
}

void TfrmSetupTarifKeuanganUKT::btnCetakClick()
{
    PrintTariffSnapshot(frReport1, RsReport, btnCetak, tarifukt::kCds, TariffSet::Ukt,
                        {{QStringLiteral("kelas"), cmbDaftarKelas->columnText(1)},
                         {QStringLiteral("thakad"), cmbThakad->currentText()},
                         {QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow())},
                         {QStringLiteral("jurusan"), cmbJurusan->columnText(2)}});
}
