/*
 * Lists specialisations under two nested choices, a programme and then one of its curriculum
 * years. Choosing a programme refills the years through fillYears and then reloads the grid;
 * choosing a year only reloads it. The programme is named as the filter parameter in Configure,
 * and BindListParams adds the year. Without a year the grid is reset and the list query is not
 * run, and neither the add button nor its handler starts a new record.
 */
#include "refdata/unitPeminatan.h"

#include "core/fillers.h"
#include "refdata/unitPeminatan1.h"

#include <QComboBox>

TfrmPeminatan *frmPeminatan = nullptr;

namespace {
// The programme's key is bound, with a blank before "order by" where it once was pasted in.
const QString kYears = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = :progdi_id order by f_kurikulum  ");
const QString kSpecialisationList = QStringLiteral(
    "select *  from tbl_peminatan where f_progdi_id =:progdi_id and f_kurikulum = :kurikulum order by  "
    "f_kodeminat");
const QString kSpecialisationDelete = QStringLiteral("delete from tbl_peminatan where f_peminatan_id= :peminatan_id");
} // namespace

TfrmPeminatan::TfrmPeminatan(QWidget *parent) : TRefBrowse(parent), m_instance(frmPeminatan, this)
{
    setObjectName(QStringLiteral("frmPeminatan"));
    setWindowTitle(QStringLiteral("Setup Peminatan"));
    cmbJurusan = AddFilter(QStringLiteral("Jurusan"), QStringLiteral("cmbJurusan"), &TfrmPeminatan::cmbJurusanClick);
    auto *label = new QLabel(QStringLiteral("Kurikulum"));
    label->setPalette(lblKeterangan->palette());
    AddPanelWidget(label);
    cmbKurikulum = new QComboBox;
    cmbKurikulum->setObjectName(QStringLiteral("cmbKurikulum"));
    cmbKurikulum->setMinimumWidth(80);
    AddPanelWidget(cmbKurikulum);
    plat::connectGuarded(cmbKurikulum, &QComboBox::activated, this, &TfrmPeminatan::cmbKurikulumClick);
    // "&Tambah" asks for a curriculum year as well as a programme.
    QObject::disconnect(btnTambah, &QPushButton::clicked, nullptr, nullptr);
    // Must come after the disconnect, which drops every receiver of the button's clicked signal;
    // connected earlier, this handler would be lost with the rest.
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmPeminatan::btnTambahClick);
    Configure({.keyTitle = QStringLiteral("ID Peminatan"),
               .keyField = QStringLiteral("f_peminatan_id"),
               .columns = {{QStringLiteral("Kode Minat"), "f_kodeminat"},
                           {QStringLiteral("Konsentrasi"), "f_namaminat"},
                           {QStringLiteral("Minor Name"), "f_namaminat_eng"}},
               .leftAligned = {2, 3, 4, 5},
               .listSql = kSpecialisationList,
               .filterParam = QStringLiteral("progdi_id"),
               .deleteSql = kSpecialisationDelete,
               .deleteParam = QStringLiteral("peminatan_id")});
}

void TfrmPeminatan::FillFilter()
{
    FillProgdiComboAll(cmbJurusan);
    fillYears();
}

void TfrmPeminatan::fillYears()
{
    if (cmbJurusan->itemIndex() < 0)
        cmbKurikulum->clear();
    else  // newest first, the newest chosen
        FillComboFromSql(cmbKurikulum, kYears, {{QStringLiteral("progdi_id"), FilterKey()}});
    // With no programme the year box was just cleared, so its index is -1 and adding is disabled:
    // a new record needs a year to be stored under.
    btnTambah->setEnabled(cmbKurikulum->currentIndex() >= 0);
}

void TfrmPeminatan::cmbJurusanClick()
{
    // The years come first: LoadGrid reads the chosen year, and the one still in the box belongs
    // to the previous programme.
    fillYears();
    LoadGrid();
}

void TfrmPeminatan::LoadGrid()
{
    if (cmbKurikulum->currentIndex() < 0) {
        InitGrid();  // no year: nothing to list
        return;
    }
    TRefBrowse::LoadGrid();
}

void TfrmPeminatan::BindListParams(plat::Query &q)
{
    q.bind(QStringLiteral("kurikulum"), cmbKurikulum->currentText());
}

void TfrmPeminatan::btnTambahClick()
{
    if (cmbJurusan->itemIndex() < 0 || cmbKurikulum->currentIndex() < 0)
        return;
    OpenDialog(FormMode::Add);
}

// The year is passed whatever the mode, but the dialog uses it only when inserting.
TRefEdit *TfrmPeminatan::NewDialog() { return new TfrmPeminatan1(Opening(), cmbKurikulum->currentText()); }
