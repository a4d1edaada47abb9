/*
 * Lets the user add, change and delete the status periods of the student found by the base window.
 * The button opens the dialog for a new period, Enter or a double click opens it for the current
 * grid row, and Delete removes that row after a confirmation. A delete and a successful save both
 * end in LoadHistory, so the grid shows what the database holds.
 */
#include "students/unitMahasiswaStatusAkademik.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "students/unitMahasiswaStatusAkademik1.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

TfrmMahasiswaStatusAkademik *frmMahasiswaStatusAkademik = nullptr;

namespace {
const QString kDelete = QStringLiteral("delete from   tbl_mahasiswahistori    where f_mahasiswahistori_id = :id");
const QString kConfirmDelete = QStringLiteral("Anda Yakin Ingin Menghapus Status Pada Semester ini ? ");
} // namespace

TfrmMahasiswaStatusAkademik::TfrmMahasiswaStatusAkademik(QWidget *parent)
    : TMahasiswaStatusAkademikBase(17, QStringLiteral("frmMahasiswaStatusAkademik"),
                                   QStringLiteral("Edit Status Akademik Mahasiswa"), parent),
      m_instance(frmMahasiswaStatusAkademik, this)
{
    btnTagihan = AddButton(QStringLiteral("btnTagihan"), QStringLiteral("&Tambah"));
    lblKeterangan = AddHint(QStringLiteral("lblKeterangan"),
                            QStringLiteral("Klik ganda untuk merubah status akademik pada periode tertentu"));
    plat::connectGuarded(btnTagihan, &QPushButton::clicked, this, &TfrmMahasiswaStatusAkademik::btnTagihanClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmMahasiswaStatusAkademik::GridDblClick);
}

void TfrmMahasiswaStatusAkademik::btnTagihanClick()
{
    if (StudentId().isEmpty())
        return;
    openDialog(FormMode::Add);
}

void TfrmMahasiswaStatusAkademik::GridKeyDown(int key)
{
    // Read before the key is examined: with no history row current, both Enter and Delete do
    // nothing.
    const QString id = CurrentHistoryId();
    if (id.isEmpty())
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        openDialog(FormMode::Edit);
    } else if (key == Qt::Key_Delete) {
        if (!plat::dialogs().confirm(QStringLiteral("Warning"), kConfirmDelete))
            return;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kDelete);
        q->bind(QStringLiteral("id"), id);
        q->execute();
        // LoadHistory runs its own select on the same DM->ZQueryRs, so it has to stay after
        // execute().
        LoadHistory();
    }
}

void TfrmMahasiswaStatusAkademik::GridDblClick(int /*col*/, int row)
{
    // Row 0 holds the column titles; a double click there must not open the editor for whichever
    // row is current.
    if (row >= 1)
        GridKeyDown(Qt::Key_Return);
}

void TfrmMahasiswaStatusAkademik::openDialog(FormMode mode)
{
    std::unique_ptr<TfrmMahasiswaStatusAkademik1> dialog;
    {
        plat::WaitCursor wait(mode == FormMode::Edit);
        // The key is passed in Add mode too, but the dialog reads it only when IsInsert() is
        // false. The unique_ptr destroys the dialog on return, which also takes it off this
        // window's child list, so the parent does not delete it again.
        dialog = std::make_unique<TfrmMahasiswaStatusAkademik1>(
            EditorOpening{CurrentHistoryId(), StudentId(), [this] { LoadHistory(); }, mode}, SemesterSystem(), this);
        dialog->FormCreate();
    }
    ShowModalCentred(dialog.get());
}
