/*
 * Lists the staff of one programme from the view v_dosen, optionally narrowed by NIP or name, and
 * previews the photo of the selected person. Browse starts LoadGrid, which runs the query, fills
 * the grid and writes each row's photo to the cache; GridSelectCell later reads the photo from
 * that cache by the NIP in the grid. It therefore relies on the load having gone first. Deletes go
 * to the table tbl_pegawai, not to the view.
 */
#include "refdata/unitPegawai.h"

#include "core/fillers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/waitcursor.h"
#include "refdata/unitPegawai1.h"
#include "core/helpers.h"
#include "core/recordphoto.h"

#include <QFrame>
#include <QLineEdit>

TfrmPegawai *frmPegawai = nullptr;

namespace {
const QString kStaffList = QStringLiteral(
    "SELECT * FROM v_dosen WHERE  f_progdi_id = :progdi_id  ORDER BY f_nama, f_progdi_id");
// The name is upper-cased here because LoadGrid binds an upper-cased pattern. :nip and :nama
// receive the same pattern, so one search box serves both columns.
const QString kSearch = QStringLiteral(
    "SELECT * FROM v_dosen WHERE  f_progdi_id = :progdi_id  and (f_nip LIKE :nip or upper(f_nama) LIKE :nama)  "
    "ORDER BY f_nama, f_progdi_id");
const QString kStaffDelete = QStringLiteral("delete from tbl_pegawai  where f_pegawai_id= :id");
// Must stay the grid column of the first entry of columns(): LoadGrid numbers from it and
// GridSelectCell reads the NIP there.
constexpr int kNipCol = 2;

// Used both for the titles in Configure and for the fields in LoadGrid, so titles and contents
// cannot drift apart. The date is the one entry made by a formatter and not by a plain column
// name.
QList<BrowseColumn> columns()
{
    return {{QStringLiteral("N I P"), "f_nip"},
            {QStringLiteral("N I D N"), "f_nidn"},
            {QStringLiteral("N a m a"), "f_nama"},
            {QStringLiteral("Program Studi"), "f_namaprogdi"},
            {QStringLiteral("Status"), "statusaktif"},
            {QStringLiteral("Group"), "f_kelompokpegawai"},
            {QStringLiteral("User"), "f_username"},
            {QStringLiteral("Komputer"), "f_komputer"},
            {QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))}};
}

} // namespace

QString StaffPhotoFile(const QString &nip) { return StaffPhotoPath(nip); }

QPixmap CachedStaffPhoto(const QString &nip) { return CachedPhoto(StaffPhotoFile(nip)); }

TfrmPegawai::TfrmPegawai(QWidget *parent) : TRefBrowse(parent), m_instance(frmPegawai, this)
{
    setObjectName(QStringLiteral("frmPegawai"));
    setWindowTitle(QStringLiteral("Data Pegawai"));
    // The audit columns are switched off because columns() lists user, computer and date itself.
    Configure({.keyTitle = QStringLiteral("ID"),
               .keyField = QStringLiteral("f_pegawai_id"),
               .columns = columns(),
               .audit = false,
               .leftAligned = {2, 3, 4, 6, 7},
               .listSql = kStaffList,
               .filterParam = QStringLiteral("progdi_id"),
               .deleteSql = kStaffDelete,
               .deleteParam = QStringLiteral("id")});
    lblKeterangan->setText(QStringLiteral("Tekan Enter / Double Klik Untuk Mengubah Data"));
    // No handler is given, so choosing another programme does not reload the grid by itself.
    cmbJurusan = AddFilter(QStringLiteral("Jurusan"), QStringLiteral("cmbJurusan"));

    auto *searchLabel = new QLabel(QStringLiteral("N I P /  N A M A "));
    searchLabel->setPalette(lblKeterangan->palette());
    AddPanelWidget(searchLabel);
    edtSearch = new QLineEdit;
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setMaxLength(30);
    AddPanelWidget(edtSearch);

    fotoMhs = AddPhotoPreview();

    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmPegawai::btnBrowseClick);

    Grid->setBanding(true);
    Grid->setSortOnTitleClick(true);  // the grid renumbers column 0 after each sort
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, &TfrmPegawai::GridSelectCell);
}

void TfrmPegawai::FillFilter() { FillProgdiComboForUser(cmbJurusan); }

// Carries out the opening steps itself and does not call the base FormCreate. The combo has to be
// filled before its chosen name can be shown.
void TfrmPegawai::FormCreate()
{
    // Nothing is listed until "&Browse".
    Image1->setPixmap(Shell().headerPicture());
    FillFilter();
    ShowChosenName(cmbJurusan);
    InitGrid();
}

void TfrmPegawai::btnBrowseClick()
{
    // The button stays disabled while the list loads. The destructor of the local struct enables
    // it again on every way out, including an exception from LoadGrid.
    btnBrowse->setEnabled(false);
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    LoadGrid();
}

// Replaces the base's loading because the SQL depends on the search box and the photos have to be
// cached as well.
void TfrmPegawai::LoadGrid()
{
    InitGrid();
    if (cmbJurusan->itemIndex() < 0)
        return;  // no programme of the user's to list
    // The query object belongs to DM and not to this window, so it is closed before it gets new
    // SQL.
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    const QString search = edtSearch->text().trimmed();
    // The choice of SQL and the binding below test the same condition, since :nip and :nama exist
    // only in kSearch.
    q->setSql(search.isEmpty() ? kStaffList : kSearch);
    q->param(QStringLiteral("progdi_id")).setValue(FilterKey());
    if (!search.isEmpty()) {
        // Typing " budi " gives "%BUDI%", which matches the text anywhere in the name.
        const QString pattern = QLatin1Char('%') + search.toUpper() + QLatin1Char('%');
        q->param(QStringLiteral("nip")).setValue(pattern);
        q->param(QStringLiteral("nama")).setValue(pattern);
    }
    q->open();
    plat::WaitCursor busy;
    std::vector<plat::GridField> fields;
    fields.emplace_back(1, "f_pegawai_id");
    // The key sits in column 1, so the entries of columns() run from 2 (N I P) to 10 (Tanggal).
    int col = kNipCol;
    for (const BrowseColumn &c : columns())
        c.format ? fields.emplace_back(col++, c.format) : fields.emplace_back(col++, c.field);
    {
        // The inner block ends this update before the photos are cached.
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, fields);
    }
    const int nip = q->fieldIndex(QStringLiteral("f_nip"));
    const int foto = q->fieldIndex(QStringLiteral("f_foto"));
    // r counts the rows of the query from 0, not those of the grid. The query must still be open
    // here, as the photo bytes are read from it and never enter the grid.
    for (int r = 0; r < q->rowCount(); ++r)
        CacheStaffPhoto(q->text(r, nip), q->bytes(r, foto));
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    // Width 0 hides the key. It has to follow autoSizeColumns, which could widen the column again.
    Grid->setColWidth(1, 0);
    Grid->numberRows();
}

void TfrmPegawai::GridSelectCell(int /*col*/, int row)
{
    // Title rows have no staff member, and a row without a NIP has no photo to look up.
    if (row < Grid->fixedRows())
        return;
    const QString nip = Grid->cell(kNipCol, row);
    if (nip.isEmpty())
        return;
    const QPixmap photo = CachedStaffPhoto(nip);
    if (!photo.isNull())
        fotoMhs->setPixmap(photo);
}

// The dialog calls this function with the NIP of a new staff member, so that the next load
// searches for it. It captures this window, which must still exist when the dialog saves.
TRefEdit *TfrmPegawai::NewDialog() { return new TfrmPegawai1(Opening(), [this](const QString &nip) { edtSearch->setText(nip); }); }
