/*
 * Browses the courses of a programme and curriculum year and starts the work on one of them.
 * ReadInputWindow asks the server whether today lies in the programme's input period and keeps the
 * answer in InputWindowOpen, which enables the add button and locks fields in the course dialog.
 * Keys and columns lead to the course dialog, the two relation dialogs or a deletion. The dialogs
 * get scopes made from the current row and report changes through callbacks.
 */
#include "curriculum/unitMatakuliah.h"

#include "core/unitDM.h"
#include "curriculum/unitMatakuliah1.h"
#include "curriculum/unitMatakuliahIdentik.h"
#include "curriculum/unitMatakuliahSyarat.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

TfrmMatakuliah *frmMatakuliah = nullptr;

namespace {
// BETWEEN includes both ends and uses the server's date. With a period from 1 to 31 March, status
// is '1' on 31 March and '0' on 1 April; a missing bound also gives '0'.
const QString kCourseWindow = QStringLiteral(
    " select *, case when current_date between  f_batasawal and f_batasakhir then '1'  else '0'  end as status "
    "from tbl_batasinputkurikulum where  f_progdi_id = :progdi_id ");
const QString kCourseDelete = QStringLiteral("delete from tbl_matakuliah where f_matakuliah_id= :id");
const QString kCourseConfirmDelete = QStringLiteral("Apakah Data Akan DiHapus ?");

// Makes a display-only date box showing today until ReadInputWindow puts a stored bound in it. It
// has no parent yet; the layout it is added to provides one.
QDateEdit *windowDay(const QString &name)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setReadOnly(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setDate(QDate::currentDate());
    return edit;
}

// A relation dialog on the current course, modally; deleted after it closed.
template <class Dialog>
void OpenLinkedCourseDialog(CourseRelationScope scope)
{
    // The unique_ptr also deletes the dialog if FormCreate or the modal call throws.
    std::unique_ptr<Dialog> dialog(new Dialog(std::move(scope)));
    dialog->FormCreate();
    plat::dialogs().showModal(dialog.get());
}
} // namespace

TfrmMatakuliah::TfrmMatakuliah(QWidget *parent)
    : TCourseBrowse(false, QStringLiteral("Tekan Enter / Double Klik Untuk Mengubah Data"), parent),
      m_instance(frmMatakuliah, this)
{
    setObjectName(QStringLiteral("frmMatakuliah"));
    setWindowTitle(QStringLiteral("Matakuliah"));
    btnTambah = new QPushButton(QStringLiteral("&Tambah"));
    btnTambah->setObjectName(QStringLiteral("btnTambah"));
    // Stays off until ReadInputWindow has found an open period.
    btnTambah->setEnabled(false);
    InsertPanelWidget(btnTambah);

    auto *window = new QWidget;
    auto *box = new QVBoxLayout(window);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    auto *caption = new QLabel(QStringLiteral("Batas Perubahan"));
    caption->setPalette(lblKeterangan->palette());
    box->addWidget(caption);
    auto *days = new QHBoxLayout;
    edtTanggal1 = windowDay(QStringLiteral("edtTanggal1"));
    edtTanggal2 = windowDay(QStringLiteral("edtTanggal2"));
    days->addWidget(edtTanggal1);
    days->addWidget(edtTanggal2);
    box->addLayout(days);
    InsertPanelWidget(window);

    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmMatakuliah::btnTambahClick);
}

void TfrmMatakuliah::ReadInputWindow()
{
    // Starts from closed, so no programme, no stored period or a failing query all leave adding
    // disabled.
    InputWindowOpen = 0;
    btnTambah->setEnabled(false);
    if (!header->HasProgramme())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(kCourseWindow);
    q->bind(QStringLiteral("progdi_id"), ProgrammeId());
    q->open();
    if (!q->isEmpty()) {
        edtTanggal1->setDate(q->field(QStringLiteral("f_batasawal")).asDate());
        edtTanggal2->setDate(q->field(QStringLiteral("f_batasakhir")).asDate());
        if (q->field(QStringLiteral("status")).asString() == QLatin1String("1"))
            InputWindowOpen = 1;
    }
    btnTambah->setEnabled(InputWindowOpen == 1);
}

// Builds the scope for adding and for editing alike. InputWindowOpen 0 gives lockExisting true, 1
// gives false.
CourseDialogScope TfrmMatakuliah::EditScope(FormMode mode)
{
    CourseDialogScope scope = CourseScope();
    scope.mode = mode;
    // Outside the input window an existing course keeps its code, credits and year.
    scope.lockExisting = InputWindowOpen == 0;
    return scope;
}

CourseRelationScope TfrmMatakuliah::RelationScope()
{
    CourseRelationScope scope;
    scope.courseId = CurrentCourseId();
    scope.programmeId = ProgrammeId();
    scope.curriculum = Curriculum();
    // Captures this screen, which must outlive the dialog; the modal call in
    // OpenLinkedCourseDialog sees to that. The row is looked up when the callback runs.
    scope.changed = [this] { RefreshCourseRow(CurrentRow()); };
    return scope;
}

void TfrmMatakuliah::btnTambahClick()
{
    if (!header->HasProgramme())
        return;
    OpenCourseDialog(new TfrmMatakuliah1(EditScope(FormMode::Add)));
}

// Handles Delete here and leaves the other keys to the base class. An empty id or a declined
// question ends it without touching the server.
void TfrmMatakuliah::GridKeyDown(int key)
{
    if (key != Qt::Key_Delete) {
        TCourseBrowse::GridKeyDown(key);
        return;
    }
    const QString id = CurrentCourseId();
    if (id.isEmpty() || !plat::dialogs().confirm(QStringLiteral("Confirm"), kCourseConfirmDelete))
        return;
    const int row = Grid->currentRow();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kCourseDelete);
        q->bind(QStringLiteral("id"), id);
        q->execute();
    }
    // Follows the server's delete, so an exception there leaves the row in the list. Renumbering
    // then closes the gap.
    Grid->removeRows(row);
    Grid->setFocus();
    Grid->numberRows();
}

// The column decides the dialog: ColId to ColKurikulum edit the course, ColIdentik works only for
// programme "0", ColSyarat opens the prerequisites, and other columns do nothing.
void TfrmMatakuliah::OpenForColumn(int col)
{
    if (col >= ColId && col <= ColKurikulum)
        OpenCourseDialog(new TfrmMatakuliah1(EditScope(FormMode::Edit)));
    else if (col == ColIdentik && ProgrammeId() == QLatin1String("0"))
        OpenLinkedCourseDialog<TfrmMatakuliahIdentik>(RelationScope());
    else if (col == ColSyarat)
        OpenLinkedCourseDialog<TfrmMatakuliahSyarat>(RelationScope());
}
