#include "finance/unitTarifKeuangan.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/headerpanel.h"
#include "core/session.h"
#include "finance/tariffprint.h"
#include "finance/unitTarifKeuangan1.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/report.h"

#include <QLabel>
#include <QPushButton>

TfrmSetupTarifKeuangan *frmSetupTarifKeuangan = nullptr;

namespace tariflama {
const QString kList = QStringLiteral(
    " SELECT * FROM tbl_tarifkeuanganlama where f_progdi_id = cint4(:progdi_id)  and f_daftarkelas_id = "
    "cint4(:daftarkelas_id) order by f_angkatan");
const QString kDefaults = QStringLiteral("select fn_prosesnilaiawaltarif(cint4(:progdi_id), cint2(:daftarkelas_id))");
const QString kDelete = QStringLiteral("delete from tbl_tarifkeuanganlama where f_tarifkeuanganlama_id = cint4(:id)");
const QString kCds = QStringLiteral("rptTarifKeuangan.cds");
plat::GridField::Format amount(const char *field)
{
    return [field](const plat::RowSource &s, int r) { return FormatThousands(s.text(r, s.fieldIndex(QLatin1String(field)))); };
}
} // namespace tariflama

TfrmSetupTarifKeuangan::TfrmSetupTarifKeuangan(QWidget *parent)
    : TRefBrowse(parent), m_instance(frmSetupTarifKeuangan, this)
{
    using namespace tariflama;
    setObjectName(QStringLiteral("frmSetupTarifKeuangan"));
    setWindowTitle(QStringLiteral("Setup Tarif Keuangan Mahasiswa"));
    Configure({.keyTitle = QStringLiteral("ID"),
               .keyField = QStringLiteral("f_tarifkeuanganlama_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("ANGKATAN"), "f_angkatan"},
                           {QStringLiteral("UKT/BPP"), amount("f_ukt")},
                           {QStringLiteral("REGISTRASI"), amount("f_registrasi")},
                           {QStringLiteral("U K S M"), amount("f_uksm")},
                           {QStringLiteral("C U T I"), amount("f_cuti")},
                           {QStringLiteral("S K S"), amount("f_sks")},
                           {QStringLiteral("S P P"), amount("f_spp")},
                           {QStringLiteral("UJIAN NEGARA"), amount("f_un")},
                           {QStringLiteral("SEMESTER PENDEK"), amount("f_tarifsemesterpendek")}},
               .audit = false,
               .listSql = kList,
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("id")});
    // Rows come from the server only: no add.
    btnTambah->hide();
    lblKeterangan->setText(QStringLiteral("Klik Ganda Untuk Merubah Tarif / Tekan DEL untuk menghapus"));
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, nullptr);
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 160, nullptr);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Jurusan"), nullptr));
    AddPanelWidget(cmbJurusan);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), nullptr));
    AddPanelWidget(cmbDaftarKelas);
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmSetupTarifKeuangan::btnBrowseClick);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("&Refresh"), &TfrmSetupTarifKeuangan::BitBtn1Click);
    btnCetak = AddButton(QStringLiteral("btnCetak"), QStringLiteral("&Cetak"), &TfrmSetupTarifKeuangan::btnCetakClick);
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    Grid->setDefaultRowHeight(25);
    Grid->setStyleHook([](int col, int row, plat::CellStyle &style) {
        if (row > 0 && col > 0)
            style.background = row % 2 == 1 ? QColor(Qt::yellow) : QColor(Qt::white);
    });
}

void TfrmSetupTarifKeuangan::FormCreate()
{
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    InitGrid();
    Grid->setRowHeight(0, 30);
}

TRefEdit *TfrmSetupTarifKeuangan::NewDialog() { return new TfrmSetupTarifKeuangan1(this); }

void TfrmSetupTarifKeuangan::BindListParams(plat::Query &q)
{
    q.param(QStringLiteral("progdi_id")).setValue(cmbJurusan->columnText(0));
    q.param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->columnText(0));
}

void TfrmSetupTarifKeuangan::LoadGrid()
{
    SaveTariffSnapshot(tariflama::kCds, tariflama::kList,
                       {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                        {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)}});
    TRefBrowse::LoadGrid();
    Grid->setRowHeight(0, 30);
}

void TfrmSetupTarifKeuangan::CreateDefaultTariffs()
{
    ExecuteStatement(tariflama::kDefaults, {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                                            {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)}});
}

void TfrmSetupTarifKeuangan::BitBtn1Click()
{
    CreateDefaultTariffs();
    LoadGrid();
}

void TfrmSetupTarifKeuangan::btnCetakClick()
{
    PrintTariffSnapshot(frReport1, RsReport, btnCetak, tariflama::kCds, TariffSet::Lama,
                        {{QStringLiteral("kelas"), cmbDaftarKelas->columnText(1)},
                         {QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow())},
                         {QStringLiteral("jurusan"), cmbJurusan->columnText(2)}});
}
