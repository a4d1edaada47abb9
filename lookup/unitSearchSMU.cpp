/*
 * Finds schools by code or name, or by a province and then one of its cities. The constructor
 * builds the extra combo boxes and calls FormCreate, which fills them and connects their handlers.
 * The filter handler decides which controls are visible, and loadGrid reads the same filter index
 * to choose the statement, so the two have to stay in step. Column 0 of the province and city
 * lists is the record id that the next statement binds.
 */
#include "lookup/unitSearchSMU.h"

#include "core/fillers.h"
#include "platform/guard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TfrmSearchSMU *frmSearchSMU = nullptr;

namespace {

const QString kSchoolProvinces = QStringLiteral(
    "select f_propinsi_id,f_kodepropinsi , f_namapropinsi   from tbl_propinsi order by f_urutanpropinsi");

const QString kCities = QStringLiteral(
    "select f_kabupaten_id,  f_kodekabupaten ,  f_namakabupaten  from tbl_kabupaten where f_propinsi_id = "
    ":propinsi_id order by f_kodekabupaten");

const QString kSchoolSearch = QStringLiteral(
    "select * from tbl_smu where f_kodesmu like :kode  or upper(f_namasmu) like upper(:nama) order by f_namasmu");

const QString kCity =
    QStringLiteral("select * from tbl_smu  where f_kabupaten_id = :kabupaten_id order by f_namasmu");

// The values are positions in cmbFilter and must follow the order of the texts added in
// FormCreate.
enum Filter { ByCodeOrName = 0, ByProvince = 1 };

} // namespace

TfrmSearchSMU::TfrmSearchSMU(QWidget *parent)
    : SearchDialog({.lookup = Lookup::School,
                    .formName = QStringLiteral("frmSearchSMU"),
                    .caption = QStringLiteral("Cari SMU ..."),
                    .searchEditName = QStringLiteral("edtSearch"),
                    .titles = {QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("Kode SMU"),
                               QStringLiteral("Nama SMU")},
                    .fields = {{1, "f_smu_id"}, {2, "f_kodesmu"}, {3, "f_namasmu"}},
                    .searchSql = kSchoolSearch,
                    .codeParam = QStringLiteral("kode"),
                    .nameParam = QStringLiteral("nama")},
                   parent),
      edtSearch(edtCari)
{
    // The boxes must exist before addFilter places them and before FormCreate fills them.
    cmbFilter = new QComboBox(Panel1);
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    cmbPropinsi = new plat::ColumnComboBox(Panel1);
    cmbPropinsi->setObjectName(QStringLiteral("cmbPropinsi"));
    cmbKota = new plat::ColumnComboBox(Panel1);
    cmbKota->setObjectName(QStringLiteral("cmbKota"));
    addFilter(QStringLiteral("Berdasarkan"), cmbFilter);
    m_lblPropinsi = addFilter(QStringLiteral("Propinsi"), cmbPropinsi);
    m_lblKota = addFilter(QStringLiteral("Kota"), cmbKota);
    FormCreate();
}

void TfrmSearchSMU::FormCreate()
{
    prepareGrid();
    cmbFilter->addItems({QStringLiteral("Kode / Nama SMU"), QStringLiteral("Propinsi Asal SMU")});
    cmbFilter->setCurrentIndex(ByCodeOrName);
    FillColumnCombo3(cmbPropinsi, kSchoolProvinces);
    // Both handlers run once by hand before the signals are connected, so filling the boxes above
    // does not set them off and the cities and visible controls still match the first selection.
    cmbPropinsiChange();
    cmbFilterChange();
    plat::connectGuarded(cmbFilter, &QComboBox::currentIndexChanged, this, &TfrmSearchSMU::cmbFilterChange);
    plat::connectGuarded(cmbPropinsi, &QComboBox::currentIndexChanged, this, &TfrmSearchSMU::cmbPropinsiChange);
}

void TfrmSearchSMU::cmbFilterChange()
{
    const bool byProvince = cmbFilter->currentIndex() == ByProvince;
    edtSearch->setVisible(!byProvince);
    for (QWidget *w : {static_cast<QWidget *>(cmbPropinsi), static_cast<QWidget *>(cmbKota),
                       static_cast<QWidget *>(m_lblPropinsi), static_cast<QWidget *>(m_lblKota)})
        w->setVisible(byProvince);
}

void TfrmSearchSMU::cmbPropinsiChange()
{
    // Without a chosen province there is no id to bind, so the cities of an earlier one are
    // removed.
    if (cmbPropinsi->itemIndex() < 0)
        cmbKota->clear();
    else
        FillColumnCombo3(cmbKota, kCities, {{QStringLiteral("propinsi_id"), cmbPropinsi->columnText(0)}});
}

void TfrmSearchSMU::loadGrid()
{
    // An incomplete request runs nothing: no chosen city in province mode, or only blanks in the
    // search edit otherwise. The province alone never lists schools.
    if (cmbFilter->currentIndex() == ByProvince) {
        if (cmbKota->itemIndex() >= 0)
            showRows(kCity, {{QStringLiteral("kabupaten_id"), cmbKota->columnText(0)}});
    } else if (!edtSearch->text().trimmed().isEmpty()) {
        showSearchRows();
    }
}
