/*
 * Lists the bank accounts and opens the editor for them. The constructor hands TRefBrowse a
 * description of the key, columns and SQL, and the base class works from that. This class adds a
 * Browse button that reloads the list, hides one column after loading, and supplies the dialog.
 */
#include "finance/unitRekening.h"

#include "finance/unitRekening1.h"
#include "platform/rowsource.h"

TfrmRekening *frmRekening = nullptr;

namespace {
const QString kList = QStringLiteral(
    "select *, fn_default(f_default) as default from tbl_rekeningbank where f_rekeningbank_id <> 0 order by "
    "f_rekeningbank_id");
const QString kDelete = QStringLiteral("delete from tbl_rekeningbank  where f_rekeningbank_id= :id");
// Counted with the key as column 1, the bank name as 2 and the account number as 3. It has to move
// when the columns in Configure change.
constexpr int kDefaultColumn = 4;
} // namespace

TfrmRekening::TfrmRekening(QWidget *parent) : TRefBrowse(parent), m_instance(frmRekening, this)
{
    setObjectName(QStringLiteral("frmRekening"));
    setWindowTitle(QStringLiteral("Setup Rekening Bank"));
    Configure({.keyTitle = QStringLiteral("Kode Rekening"),
               .keyField = QStringLiteral("f_rekeningbank_id"),
               .keyColumn = KeyColumn::Shown,
               .columns = {{QStringLiteral("Nama Bank"),
                            [](const plat::RowSource &s, int r) {
                                // A function stands here in place of a field name because the text
                                // gets a leading blank.
                                return QLatin1Char(' ') + s.text(r, s.fieldIndex(QStringLiteral("f_namabank")));
                            }},
                           {QStringLiteral("No Rekening"), "f_nomorrekening"},
                           {QStringLiteral("Default"), "default"}},
               .audit = false,
               .leftAligned = {1, 2, 3},
               .listSql = kList,
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("id"),
               .oddRows = QColor(255, 255, 0)});
    AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmRekening::btnBrowseClick);
}

void TfrmRekening::LoadGrid()
{
    // The base class loads first; the column is hidden again after every load, so a reload cannot
    // bring it back.
    TRefBrowse::LoadGrid();
    Grid->hideColumn(kDefaultColumn);
}

TRefEdit *TfrmRekening::NewDialog() { return new TfrmRekening1(Opening()); }
