/*
 * Adds creating, editing and deleting to the competence list of TKbkScreen. Enter and double-click
 * share one path through GridKeyDown to openDialog, and a confirmed delete calls a server function
 * and reloads. After an edit no reload is made here, because the dialog gets it as a callback in
 * its opening.
 */
#include "curriculum/unitKBK.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "curriculum/unitKBK1.h"
#include "platform/dialogs.h"
#include "platform/waitcursor.h"

#include <QCoreApplication>

TfrmKBK *frmKBK = nullptr;

namespace {
const QString kCompetenceList = QStringLiteral(
    "SELECT * FROM v_kbklulusan WHERE f_progdi_id = :progdi_id ORDER BY f_kodekbk, f_nomorurut ");
const QString kCompetenceDelete = QStringLiteral("select fn_hapuskbk(:id)");
const QString kCompetenceConfirmDelete = QStringLiteral("Apakah Data Akan DiHapus ?");
} // namespace

TfrmKBK::TfrmKBK(QWidget *parent)
    : TKbkScreen(QStringLiteral("  Klik ganda pada baris untuk merubah data  - Tekan Del Untuk Menghapus"), kCompetenceList,
                 parent),
      m_instance(frmKBK, this)
{
    setObjectName(QStringLiteral("frmKBK"));
    setWindowTitle(QStringLiteral("Pendataan Kompetensi Lulusan"));
    Grid->setRowSelect(true);
    btnTambah = AddButton(QStringLiteral("btnTambah"), QStringLiteral("&Tambah"), &TfrmKBK::btnTambahClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmKBK::GridDblClick);
}

void TfrmKBK::btnTambahClick()
{
    if (cmbJurusan->itemIndex() < 0)
        return;  // no programme to add to
    openDialog(FormMode::Add);
}

void TfrmKBK::openDialog(FormMode mode)
{
    // The dialog lives on the stack, so it is gone when this method returns; it is filled by
    // FormCreate before it is shown.
    TfrmKBK1 dialog(Opening(mode));
    {
        // The hour-glass while the row is read, not over the open dialog.
        plat::WaitCursor busy(mode == FormMode::Edit);
        QCoreApplication::processEvents();
        dialog.FormCreate();
    }
    ShowCentredModal(&dialog);
}

void TfrmKBK::GridKeyDown(int key)
{
    // Read before the question is asked, so the delete applies to the row that was current when
    // the key was pressed.
    const QString id = CurrentKey();
    if (id.isEmpty())
        return;
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        openDialog(FormMode::Edit);
    } else if (key == Qt::Key_Delete) {
        if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kCompetenceConfirmDelete))
            return;
        CallServerFunction(kCompetenceDelete, {{QStringLiteral("id"), id}});
        LoadGrid();
    }
}

void TfrmKBK::GridDblClick(int /*col*/, int row)
{
    // Ignores a double-click on the titles; on an empty list GridKeyDown stops at the empty key.
    if (row >= Grid->fixedRows())
        GridKeyDown(Qt::Key_Return);
}
