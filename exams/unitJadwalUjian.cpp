/*
 * Adds editing to the shared exam timetable list. A double-click opens the slot dialog modally for
 * the current row, and the dialog itself refreshes that row after saving. The Delete key removes
 * the slot directly and refreshes the row here.
 */
#include "exams/unitJadwalUjian.h"

#include "core/helpers.h"
#include "exams/unitJadwalUjian1.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

#include <memory>

TfrmJadwalUjian *frmJadwalUjian = nullptr;

namespace {
const QString kDeleteExamSlot = QStringLiteral("delete from tbl_jadwalujian  where f_jadwalujian_id= :id");
}

TfrmJadwalUjian::TfrmJadwalUjian(QWidget *parent)
    : TExamTimetableList(Mode::Edit, parent), m_instance(frmJadwalUjian, this)
{
    // The signal gives column before row and the handler takes row before column, so the lambda
    // swaps them.
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this,
                         [this](int col, int row) { GridDblClickCell(row, col); });
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

void TfrmJadwalUjian::GridDblClickCell(int row, int col)
{
    if (row < 1 || Grid->currentRow() < 1 || !RowHasId(row) || col != ExamListCol::JadwalUjian)
        return;
    // The dialog also has this window as its Qt parent, but the unique_ptr destroys it when the
    // method ends, so closed dialogs do not pile up until the list closes. FormCreate must run
    // before it is shown, as it reads the selection and fills the fields.
    std::unique_ptr<TfrmJadwalUjian1> dialog(new TfrmJadwalUjian1(this));
    dialog->FormCreate();
    CentreOnDesktop(dialog.get());
    plat::dialogs().showModal(dialog.get());
}

void TfrmJadwalUjian::GridKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    // The row is remembered before the question is asked, so the deletion and the refresh concern
    // the same row.
    const int row = Grid->currentRow();
    if (!RowHasId(row))
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Anda Yakin Ingin Menghapus Jadwal Ujian Ini? \r\n")))
        return;
    // A class without a slot has nothing to delete (an empty key would not bind as a number).
    const QString slotId = Grid->cell(ExamListCol::JadwalUjianId, row).trimmed();
    if (!slotId.isEmpty())
        ExecuteStatement(kDeleteExamSlot, {{QStringLiteral("id"), slotId}});
    Grid->setFocus();
    Grid->numberRows();
    RefreshRow(row);
}
