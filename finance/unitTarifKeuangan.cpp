/*
 * Sets up the tariff browse for the older fee rules: the base class does the listing, deleting and
 * printing from the statements and columns given to it here. The overrides supply what depends on
 * the current choices, namely the list's parameters, the report's texts, the edit dialog and the
 * creation of default rows.
 */
#include "finance/unitTarifKeuangan.h"

#include "core/helpers.h"
#include "finance/unitTarifKeuangan1.h"
#include "platform/columncombo.h"

#include <QLabel>
#include <QPushButton>

TfrmSetupTarifKeuangan *frmSetupTarifKeuangan = nullptr;

namespace tariflama {
// The parameter names are those ListParams returns. All fields are selected because the columns
// pick theirs by name.
const QString kList = QStringLiteral(
    " SELECT * FROM tbl_tarifkeuanganlama where f_progdi_id = cint4(:progdi_id)  and f_daftarkelas_id = "
    "cint4(:daftarkelas_id) order by f_angkatan");
const QString kDefaults = QStringLiteral("select fn_prosesnilaiawaltarif(cint4(:progdi_id), cint2(:daftarkelas_id))");
const QString kDelete = QStringLiteral("delete from tbl_tarifkeuanganlama where f_tarifkeuanganlama_id = cint4(:id)");
} // namespace tariflama

// The key column comes first after the row number, followed by these columns in the order of the
// Column enum. The key stays in the grid but is hidden after a load. deleteParam names the
// placeholder in kDelete, so the two change together.
TfrmSetupTarifKeuangan::TfrmSetupTarifKeuangan(QWidget *parent)
    : TTariffBrowse({.keyTitle = QStringLiteral("ID"),
                     .keyField = QStringLiteral("f_tarifkeuanganlama_id"),
                     .keyColumn = KeyColumn::HiddenAfterLoad,
                     .columns = {{QStringLiteral("ANGKATAN"), "f_angkatan"},
                                 {QStringLiteral("UKT/BPP"), AmountColumn("f_ukt")},
                                 {QStringLiteral("REGISTRASI"), AmountColumn("f_registrasi")},
                                 {QStringLiteral("U K S M"), AmountColumn("f_uksm")},
                                 {QStringLiteral("C U T I"), AmountColumn("f_cuti")},
                                 {QStringLiteral("S K S"), AmountColumn("f_sks")},
                                 {QStringLiteral("S P P"), AmountColumn("f_spp")},
                                 {QStringLiteral("UJIAN NEGARA"), AmountColumn("f_un")},
                                 {QStringLiteral("SEMESTER PENDEK"), AmountColumn("f_tarifsemesterpendek")}},
                     .audit = false,
                     .listSql = tariflama::kList,
                     .deleteSql = tariflama::kDelete,
                     .deleteParam = QStringLiteral("id")},
                    {TariffSet::Lama, QStringLiteral("rptTarifKeuangan.cds"), QStringLiteral("&Refresh"),
                     QColor(Qt::yellow)},
                    parent),
      m_instance(frmSetupTarifKeuangan, this)
{
    setObjectName(QStringLiteral("frmSetupTarifKeuangan"));
    setWindowTitle(QStringLiteral("Setup Tarif Keuangan Mahasiswa"));
    btnTambah->hide();  // rows come from the server only
    lblKeterangan->setText(QStringLiteral("Klik Ganda Untuk Merubah Tarif / Tekan DEL untuk menghapus"));
}

// Opening() hands the dialog its opening details, which it passes on to its own base class.
TRefEdit *TfrmSetupTarifKeuangan::NewDialog() { return new TfrmSetupTarifKeuangan1(Opening()); }

SqlParamList TfrmSetupTarifKeuangan::ListParams() const
{
    return {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
            {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}};
}

// The report gets the readable texts of the class list and programme, whereas ListParams sends
// their keys.
SqlParamList TfrmSetupTarifKeuangan::PrintVariables() const
{
    return {{QStringLiteral("kelas"), cmbDaftarKelas->columnText(1)}, {QStringLiteral("jurusan"), cmbJurusan->columnText(2)}};
}

// The select is run for what the function does on the server; its result is not used. It covers
// only the chosen programme and class list, and the list is not reloaded here.
void TfrmSetupTarifKeuangan::CreateDefaultTariffs()
{
    ExecuteStatement(tariflama::kDefaults, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                                            {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}});
}
