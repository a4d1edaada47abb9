/*
 * Shows each competence of a programme with its study materials gathered into one text column, and
 * opens the tick dialog for the current one. Enter and a double-click meet in GridKeyDown, so both
 * obey the same checks.
 */
#include "curriculum/unitKBKMatriksKajian.h"

#include "curriculum/unitKBKMatriksKajian1.h"


TfrmKBKMatriksKajian *frmKBKMatriksKajian = nullptr;

namespace {
const QString kMatrixStudyList = QStringLiteral(
    "SELECT *,fn_datakbkbahankajian(f_kbk_id) FROM v_kbkmatrikskajian WHERE f_progdi_id = :progdi_id  ORDER BY "
    "f_kodekbk, f_nomorurut ");
} // namespace

TfrmKBKMatriksKajian::TfrmKBKMatriksKajian(QWidget *parent)
    : TKbkScreen(QStringLiteral("Klik ganda untuk merubah data matriks"), kMatrixStudyList, parent),
      m_instance(frmKBKMatriksKajian, this)
{
    setObjectName(QStringLiteral("frmKBKMatriksKajian"));
    setWindowTitle(QStringLiteral("Matriks Kompetensi vs Bahan Kajian"));
    // The function result has no alias in the query, so the column is read under the function's
    // own name.
    AddTextColumn(QStringLiteral("Bahan Kajian"), QStringLiteral("fn_datakbkbahankajian"), true);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmKBKMatriksKajian::GridDblClick);
}

void TfrmKBKMatriksKajian::GridKeyDown(int key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || CurrentKey().isEmpty())
        return;
    // FormCreate loads the grid, so it has to run before the dialog is shown.
    TfrmKBKMatriksKajian1 dialog(Opening(FormMode::Edit));
    dialog.FormCreate();
    ShowCentredModal(&dialog);
}

void TfrmKBKMatriksKajian::GridDblClick(int /*col*/, int row)
{
    // A double-click on the header is ignored. The row serves only for this test; the dialog opens
    // on the grid's current key.
    if (row >= Grid->fixedRows())
        GridKeyDown(Qt::Key_Return);
}
