/*
 * Lists the tracer study's alumni accounts for one programme and class year, and lets the user
 * validate, inspect and delete them. The constructor lays out the form, FormCreate fills the
 * lists, and LoadParticipants does the query behind Browse. Accounts go either in bulk, by ticking
 * the HAPUS column and pressing Button3, or singly with the Delete key. The bulk path reloads the
 * list afterwards, while the single one just takes the row out of the grid. Enter or a double
 * click opens the profile dialog, which is given a callback that reloads the list.
 */
#include "surveys/unitPesertaTracerStudy.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "surveys/tracershared.h"
#include "surveys/unitTracerProfile.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TfrmPesertaTracerStudy *frmPesertaTracerStudy = nullptr;

namespace pesertatracer {
const QString kSettingYear = QStringLiteral("SELECT f_value from tbl_tracerstudy_setting where f_kode = 10");
// Both conditions are mandatory here: unlike a report filter they have no off switch, so a
// programme and a class year must be chosen to get rows.
const QString kParticipants = QStringLiteral(
    "select f_mahasiswa_id, f_npm, f_nama, decr(f_password) as f_password, f_accountaktif, f_angkatan, "
    "f_statuslengkap, f_email, cnulldate(date(f_tanggalentri)) as f_tanggalentri, cnulldate(f_tgllulus) as "
    "f_tgllulus, f_progdi_id from tbl_tracerstudy_responden where f_progdi_id = :progdi_id and f_angkatan = "
    ":angkatan order by f_npm");
const QString kSynchronise = QStringLiteral("select fn_tracerstudy_validasi(:angkatan)");
// Shared by the bulk and the single delete; it removes one account by its key.
const QString kDelete = QStringLiteral("delete from tbl_tracerstudy_responden where f_mahasiswa_id = :id");
} // namespace pesertatracer

TfrmPesertaTracerStudy::TfrmPesertaTracerStudy(QWidget *parent)
    : QWidget(parent), m_instance(frmPesertaTracerStudy, this)
{
    // The object is destroyed when the window closes, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmPesertaTracerStudy"));
    setWindowTitle(QStringLiteral("Manajemen Peserta Tracer Study"));

    QHBoxLayout *row = nullptr;
    // Sets Image1 and row, which the lines below depend on, so it has to stay first.
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 240, front);
    cmbAngkatan = MakePanelList(QStringLiteral("cmbAngkatan"), front);
    edtBatas = new QLineEdit(front);
    edtBatas->setObjectName(QStringLiteral("edtBatas"));
    edtBatas->setReadOnly(true);
    edtBatas->setMaximumWidth(60);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("Browse"), front);
    Button1 = MakePanelButton(QStringLiteral("Button1"), QStringLiteral("Validasi Ulang Peserta"), front);
    Button3 = MakePanelButton(QStringLiteral("Button3"), QStringLiteral("&Hapus"), front);
    // What it would print is not defined: the button is there and does nothing.
    btnCetak = MakePanelButton(QStringLiteral("btnCetak"), QStringLiteral("&Cetak"), front);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    row->addWidget(MakePanelLabel(QStringLiteral("Program Studi"), front));
    row->addWidget(cmbJurusan);
    row->addWidget(MakePanelLabel(QStringLiteral("Angkatan"), front));
    row->addWidget(cmbAngkatan);
    row->addWidget(MakePanelLabel(QStringLiteral("Batas Bawah Tahun Lulus"), front));
    row->addWidget(edtBatas);
    row->addWidget(btnBrowse);
    row->addWidget(Button1);
    row->addWidget(Button3);
    row->addWidget(btnCetak);
    row->addStretch(1);
    row->addWidget(btnKeluar);

    Label1 = new QLabel(QStringLiteral("Klik Ganda Untuk Melihat Profil Alumni / Tekan Del Untuk Menghapus Record"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Only data rows of the three named columns are left-aligned; headings in row 0 and the other
    // columns are centred.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && (col == ColNama || col == ColTglLulus || col == ColEmail)) ? Qt::AlignLeft
                                                                                             : Qt::AlignHCenter;
    });

    StackTracerList(this, panel, Label1, Grid);

    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmPesertaTracerStudy::btnBrowseClick);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmPesertaTracerStudy::Button1Click);
    plat::connectGuarded(Button3, &QPushButton::clicked, this, &TfrmPesertaTracerStudy::Button3Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmPesertaTracerStudy::btnKeluarClick);
    ConnectGridKeys(Grid, this);
}

void TfrmPesertaTracerStudy::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiFacultyComboForUser(cmbJurusan);
    FillYearCombo(cmbAngkatan);
    ResetGrid();
    // Starts from the field's present text, which is written back unchanged if the query sets
    // nothing. Button1Click later reads the year from this field.
    QString year = edtBatas->text();
    QueryScalar(pesertatracer::kSettingYear, year);
    edtBatas->setText(year);
}

void TfrmPesertaTracerStudy::ResetGrid()
{
    // Eleven headings matched by position to the columns that the Col constants address, so the
    // two must be changed together.
    ResetTracerGrid(Grid,
                    {QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("NPM"), QStringLiteral("NAMA"),
                     QStringLiteral("PASSWORD"), QStringLiteral("ANGKATAN"), QStringLiteral("TGL LULUS"),
                     QStringLiteral("EMAIL"), QStringLiteral("STATUS ISI TRACER"), QStringLiteral("TGL ISI TRACER"),
                     QStringLiteral("HAPUS")},
                    {ColId});
    // Set after the reset, so the column accepts ticks each time the list is rebuilt.
    Grid->setColumnEditable(ColHapus);
}

void TfrmPesertaTracerStudy::LoadParticipants()
{
    // Clears the ticks along with the rows, so a mark made in an earlier list cannot carry over to
    // another alumnus.
    ResetGrid();
    plat::WaitCursor wait;
    // The passwords are shown, never written to the snapshot file.
    LoadThroughSnapshot(
        pesertatracer::kParticipants,
        {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}, {QStringLiteral("angkatan"), cmbAngkatan->currentText()}},
        QStringLiteral("rptTracerAlumni.cds"),
        [this](const plat::RowSource &src) {
            plat::GridUpdate batch(Grid);
            // HAPUS gets no field: it is not data from the table but the user's mark for
            // Button3Click.
            Grid->loadRows(src, {{ColId, "f_mahasiswa_id"},
                                 {ColNpm, "f_npm"},
                                 {ColNama, "f_nama"},
                                 {ColPassword, "f_password"},
                                 {ColAngkatan, "f_angkatan"},
                                 {ColTglLulus, "f_tgllulus"},
                                 {ColEmail, "f_email"},
                                 {ColStatus,
                                  [](const plat::RowSource &s, int r) {
                                      // The status is turned into display text here, while the
                                      // other cells take their field directly.
                                      return BooleanText(s, r, QStringLiteral("f_statuslengkap"));
                                  }},
                                 {ColTglIsi, "f_tanggalentri"}});
            // Without data there is no row to tick, so the boxes are left out.
            if (!Grid->isEmptyList())
                Grid->setCheckBoxColumn(ColHapus);
        },
        {QStringLiteral("f_password")});
    FitTracerGrid(Grid, {ColId});
}

// An empty result means that there is no account to act on; openProfile and deleteOne both stop on
// it.
QString TfrmPesertaTracerStudy::SelectedId() const { return CurrentKey(Grid, ColId); }

void TfrmPesertaTracerStudy::Button1Click()
{
    // The user must agree first, as the server function works on the participant table and not
    // only on the rows in the grid.
    if (!plat::dialogs().confirm(QApplication::applicationName(),
                                 QStringLiteral("Fungsi ini untuk melakukan sinkronisasi alumni untuk dimasukan kedalam "
                                                "daftar peserta tracerstudy, Ingin Melanjutkan ?")))
        return;
    // The parameter is named angkatan but carries the lower graduation year from edtBatas, not the
    // class year picked in cmbAngkatan.
    CallServerFunction(pesertatracer::kSynchronise, {{QStringLiteral("angkatan"), edtBatas->text()}});
}

void TfrmPesertaTracerStudy::Button3Click()
{
    // Asked once for the whole batch, before any row is looked at.
    if (!plat::dialogs().confirm(QApplication::applicationName(),
                                 QStringLiteral("Fungsi ini untuk menghapus account alumni dari peserta tracerstudy, "
                                                "Ingin Melanjutkan ?")))
        return;
    // Data starts at row 1, below the heading. Rows stay in the grid while the loop runs, so the
    // row numbers remain valid; with rows 2 and 5 ticked, both are still found at 2 and 5.
    if (!Grid->isEmptyList())
        for (int r = 1; r < Grid->rowCount(); ++r) {
            // A row without a key cannot name an account and is passed over even when ticked.
            if (!Grid->isChecked(ColHapus, r) || Grid->cell(ColId, r).isEmpty())
                continue;
            // Moves the selection along with the deletion, so the current row is the one being
            // worked on.
            Grid->setCurrentCell(ColNpm, r);
            ExecuteStatement(pesertatracer::kDelete, {{QStringLiteral("id"), Grid->cell(ColId, r)}});
        }
    ShowMessageBox(QStringLiteral("Data Telah di Update"), 1);
    // Fetches the list again, which drops the deleted accounts and the ticks together.
    LoadParticipants();
}

void TfrmPesertaTracerStudy::GridKeyDown(int key)
{
    // Covers the main Return key and the one on the number pad.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        openProfile();
    else if (key == Qt::Key_Delete)
        deleteOne();
}

void TfrmPesertaTracerStudy::GridDblClick() { openProfile(); }

void TfrmPesertaTracerStudy::openProfile()
{
    if (SelectedId().isEmpty())
        return;
    // Declared outside the inner block, so the dialog outlives the wait cursor, which covers only
    // its creation and is gone before the user works in it.
    std::unique_ptr<TfrmTracerProfile> dialog;
    {
        plat::WaitCursor wait;
        // The result is cast back to the concrete type, and the pointer takes ownership, so the
        // dialog is destroyed when this method ends. The key selects the alumnus, the middle value
        // stays empty, and the callback captures this form, which must therefore outlive the
        // dialog.
        dialog.reset(static_cast<TfrmTracerProfile *>(
            CreateRefForm<TfrmTracerProfile>(EditorOpening{SelectedId(), QString(), [this] { LoadParticipants(); }})));
    }
    ShowTracerModal(dialog.get());
}

void TfrmPesertaTracerStudy::deleteOne()
{
    // The key is taken before the question is asked, so the account deleted is the one that was
    // selected when the key was pressed.
    const QString id = SelectedId();
    if (id.isEmpty())
        return;
    if (!plat::dialogs().confirm(QApplication::applicationName(), QStringLiteral("Apakah Data Alumni Akan DiHapus ?")))
        return;
    ExecuteStatement(pesertatracer::kDelete, {{QStringLiteral("id"), id}});
    // Done after the statement has returned, so an exception leaves the row in view. Taking out
    // just this row spares a new query and keeps ticks on the others.
    Grid->removeRows(Grid->currentRow());
    Grid->setFocus();
    // Closes the gap in the numbering: after deleting row 2 of four, the rest read 1, 2, 3.
    Grid->numberRows();
}
