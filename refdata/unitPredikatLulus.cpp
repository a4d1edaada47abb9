/*
 * Lists the graduation predicates of one study level and opens the editor for them. The
 * constructor only describes the list: the filter combo, the columns and the SQL go to TRefBrowse,
 * which runs them. FillFilter supplies the levels, and choosing one or pressing the browse button
 * reloads the grid for that level.
 */
#include "refdata/unitPredikatLulus.h"

#include "core/fillers.h"
#include "refdata/unitPredikatLulus1.h"

TfrmPredikatLulus *frmPredikatLulus = nullptr;

namespace {
// The row with id 0 is kept out of the filter, so no predicate can be listed or added under it
// from here.
const QString kHonoursLevels = QStringLiteral(
    "select f_jenjang_id, f_kodejenjang, f_namajenjang from tbl_jenjangstudi where f_jenjang_id <> 0 order by "
    "f_urutan");
const QString kHonoursList =
    QStringLiteral("select * from tbl_predikatlulusan where f_jenjang_id = :id order by f_batasipkbawah");
const QString kHonoursDelete = QStringLiteral("delete from tbl_predikatlulusan where f_predikat_id= :predikat_id");
} // namespace

TfrmPredikatLulus::TfrmPredikatLulus(QWidget *parent) : TRefBrowse(parent), m_instance(frmPredikatLulus, this)
{
    setObjectName(QStringLiteral("frmPredikatLulus"));
    setWindowTitle(QStringLiteral("Setup Predikat Kelulusan"));
    cmbJenjang = AddFilter(QStringLiteral("Jenjang Studi"), QStringLiteral("cmbJenjang"),
                           &TfrmPredikatLulus::cmbJenjangClick);
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmPredikatLulus::btnBrowseClick);
    // The parameter names given here must match the placeholders in the statements: id in
    // kHonoursList, predikat_id in kHonoursDelete.
    Configure({.keyTitle = QStringLiteral("ID PREDIKAT"),
               .keyField = QStringLiteral("f_predikat_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Predikat Lulus"), "f_predikat"},
                           {QStringLiteral("Graduate Classification"), "f_predikat_eng"},
                           {QStringLiteral("Batas IPK Bawah"), TwoDecimalsColumn(QStringLiteral("f_batasipkbawah"))},
                           {QStringLiteral("Batas IPK Atas"), TwoDecimalsColumn(QStringLiteral("f_batasipkatas"))}},
               .leftAligned = {2},
               .listSql = kHonoursList,
               .filterParam = QStringLiteral("id"),
               .deleteSql = kHonoursDelete,
               .deleteParam = QStringLiteral("predikat_id")});
}

void TfrmPredikatLulus::FillFilter() { FillColumnCombo3(cmbJenjang, kHonoursLevels); }

// The editor gets the text of the chosen level besides the opening data, because it displays the
// level but does not look it up.
TRefEdit *TfrmPredikatLulus::NewDialog() { return new TfrmPredikatLulus1(Opening(), FilterText(1)); }
