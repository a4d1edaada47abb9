/*
 * Drives a list window in which column 1 of the grid carries each row's key, and opening and
 * deleting act on the key of the current row. A derived browse hands its description to Configure
 * before FormCreate runs, since titles, fields and statements are all read from it. FormCreate
 * fills the parent filter and then calls LoadGrid, which lays out an empty grid, runs the list
 * statement and copies the rows in. Loading and deleting share the data module's ZQueryRs, so each
 * closes it before setting its own statement. Adding and editing go through OpenDialog, whose
 * dialog receives key, parent, mode and a reload callback from Opening.
 */
#include "core/refbrowse.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/waitcursor.h"
#include "core/recordphoto.h"
#include "core/refedit.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kHint = QStringLiteral("Tekan Delete untuk Hapus atau Enter / Double Klik Untuk Mengubah Data");
const QString kConfirmDelete = QStringLiteral("Apakah Data Akan DiHapus ?");
// Column 0 holds the row number, so the key is in 1 and the data columns start at 2.
constexpr int kKeyCol = 1;
const QString kProvinces = QStringLiteral(
    "select f_propinsi_id, f_kodepropinsi, f_namapropinsi from tbl_propinsi   order by f_urutanpropinsi");

// A field missing from the statement throws by name here, instead of a column of -1 reaching
// Field.
QDateTime fieldDateTime(const plat::RowSource &src, int row, const QString &field)
{
    const int col = src.fieldIndex(field);
    if (col < 0)
        throw plat::Error(QStringLiteral("Field '%1' not found").arg(field));
    return plat::Field(&src, row, col).asDateTime();
}

} // namespace

plat::GridField::Format DateColumn(const QString &field, const QString &pattern)
{
    // Field and pattern are captured by value, because the grid calls this after DateColumn has
    // returned; a null date gives an empty cell.
    return [field, pattern](const plat::RowSource &src, int row) {
        const QDateTime dt = fieldDateTime(src, row, field);
        return dt.isValid() ? fmt::FormatDateTime(pattern, dt) : QString();
    };
}

plat::GridField::Format AuditDateColumn(const QString &field)
{
    return DateColumn(field, QStringLiteral("DD/MM/YYYY HH:mm"));
}

QString TwoDecimalsText(const QString &number)
{
    if (number.trimmed().isEmpty())
        return {};
    bool ok = false;
    const double v = number.trimmed().toDouble(&ok);
    if (!ok)
        return number;
    QString s = QString::number(v, 'f', 2);
    // "#.00": no leading zero before the point.
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

plat::GridField::Format TwoDecimalsColumn(const QString &field)
{
    return [field](const plat::RowSource &src, int row) {
        const int col = src.fieldIndex(field);
        if (col < 0)
            throw plat::Error(QStringLiteral("Field '%1' not found").arg(field));
        return TwoDecimalsText(src.text(row, col));
    };
}

TRefBrowse::TRefBrowse(QWidget *parent) : QWidget(parent)
{
    // Closing deletes the widget, so a browse must be created with new and not be used after
    // FormClose or btnKeluarClick.
    setAttribute(Qt::WA_DeleteOnClose);

    Panel1 = MakeHeaderPanel(this, Image1, m_panelLayout);
    // The parent of the picture is the parent of the panel's controls too; later methods reach it
    // through lblKeterangan->parentWidget().
    QWidget *front = Image1->parentWidget();
    lblKeterangan = new QLabel(kHint, front);
    lblKeterangan->setObjectName(QStringLiteral("lblKeterangan"));
    QPalette light = lblKeterangan->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    lblKeterangan->setPalette(light);
    lblKeterangan->setWordWrap(true);  // on a narrow window the hint wraps, the buttons stay in view
    lblKeterangan->setMinimumWidth(160);
    m_panelLayout->addWidget(lblKeterangan, 1);
    btnTambah = new QPushButton(QStringLiteral("&Tambah"), front);
    btnTambah->setObjectName(QStringLiteral("btnTambah"));
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), front);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    m_panelLayout->addWidget(btnTambah);
    m_panelLayout->addWidget(btnKeluar);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setShowGrid(true);
    Grid->setBanding(false);  // data cells white
    Grid->setSortOnTitleClick(false);
    QPalette pal = Grid->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));  // silver behind the rows
    Grid->setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Grid, 1);

    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TRefBrowse::btnTambahClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TRefBrowse::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TRefBrowse::GridDblClick);
}

TRefBrowse::~TRefBrowse() = default;

// Only stores the description and sets the grid's look; the columns are built from it at the next
// InitGrid.
void TRefBrowse::Configure(const Setup &setup)
{
    m_setup = setup;
    Grid->setCellVerticalAlignment(setup.cellVertical);
    if (setup.oddRows.isValid())
        Grid->setBanding(true, setup.oddRows);
}

plat::ColumnComboBox *TRefBrowse::makeFilter(const QString &caption, const QString &name)
{
    auto *label = new QLabel(caption, lblKeterangan->parentWidget());
    label->setPalette(lblKeterangan->palette());
    auto *box = new plat::ColumnComboBox(lblKeterangan->parentWidget());
    box->setObjectName(name);
    box->setMinimumWidth(200);
    // Taken once, before either insertion moves the button: if btnTambah is item 2, the caption
    // goes to 2, the combo to 3 and the button ends at 4. FilterKey reads the filter made last.
    const int at = m_panelLayout->indexOf(btnTambah);
    m_panelLayout->insertWidget(at, label);
    m_panelLayout->insertWidget(at + 1, box);
    m_filter = box;
    // Nothing can be added before a parent is chosen.
    plat::connectGuarded(box, &QComboBox::currentIndexChanged, this, [this](int index) { btnTambah->setEnabled(index >= 0); });
    btnTambah->setEnabled(false);
    return box;
}

QPushButton *TRefBrowse::makeButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, lblKeterangan->parentWidget());
    button->setObjectName(name);
    m_panelLayout->insertWidget(m_panelLayout->indexOf(btnTambah), button);
    return button;
}

// Each control goes directly before btnTambah, so controls appear in the order they were added.
void TRefBrowse::AddPanelWidget(QWidget *widget)
{
    widget->setParent(lblKeterangan->parentWidget());
    m_panelLayout->insertWidget(m_panelLayout->indexOf(btnTambah), widget);
}

// Looks through the added rows first and then falls back to the buttons' row; there, a control
// that is not found gives index -1, which Qt takes as the end of the row.
void TRefBrowse::InsertPanelWidget(QWidget *widget, QWidget *before)
{
    widget->setParent(lblKeterangan->parentWidget());
    for (QHBoxLayout *row : m_panelRows)
        if (row->indexOf(before) >= 0) {
            row->insertWidget(row->indexOf(before), widget);
            return;
        }
    m_panelLayout->insertWidget(m_panelLayout->indexOf(before), widget);
}

QHBoxLayout *TRefBrowse::AddPanelRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 5, 8, 0);
    auto *stack = qobject_cast<QBoxLayout *>(m_panelLayout->parent());
    // Inserted before the last item, which must be the buttons' row: with that row alone the index
    // is 0, for the next row it is 1, so rows keep the order of the calls.
    stack->insertLayout(stack->count() - 1, row);
    m_panelRows << row;
    return row;
}

QWidget *TRefBrowse::PanelFront() const { return lblKeterangan->parentWidget(); }

QLabel *TRefBrowse::AddPhotoPreview(QFrame **frame)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("Bevel1"));
    box->setFrameShape(QFrame::Box);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(1, 1, 1, 1);
    auto *photo = new QLabel(box);
    photo->setObjectName(QStringLiteral("fotoMhs"));
    photo->setFixedSize(54, 72);  // the 3 x 4 of a passport photo, within the panel
    // Any picture is stretched to the fixed 54 x 72, whatever its own size.
    photo->setScaledContents(true);
    layout->addWidget(photo);
    AddPanelWidget(box);
    if (frame)
        *frame = box;
    m_photo = photo;
    return photo;
}

void TRefBrowse::PreviewCachedPhoto(int col, int row, QString (*pathOf)(const QString &))
{
    if (!m_photo || row < Grid->fixedRows())
        return;
    const QString name = Grid->cell(col, row);
    if (name.isEmpty())
        return;
    // CachedPhoto also returns null for a file it cannot decode, and the preview then keeps its
    // picture as well.
    const QPixmap picture = CachedPhoto(pathOf(name));
    if (!picture.isNull())
        m_photo->setPixmap(picture);
}

void TRefBrowse::LoadWithButtonDisabled(QPushButton *button)
{
    button->setEnabled(false);
    // The destructor enables the button again even when LoadGrid throws.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{button};
    LoadGrid();
}

// Fills the filter before loading, because LoadGrid lists nothing while no parent is chosen. It
// calls virtual methods, so it has to run after construction, when the derived overrides are in
// effect.
void TRefBrowse::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillFilter();
    if (m_filter)
        ShowChosenName(m_filter);
    LoadGrid();
}

// The order must match gridFields: with two data columns and audit, number 0, key 1, data 2 and 3,
// audit 4 to 6.
QStringList TRefBrowse::titles() const
{
    QStringList t{m_setup.numberTitle, m_setup.keyTitle};
    for (const BrowseColumn &c : m_setup.columns)
        t << c.title;
    if (m_setup.audit)
        t << QStringLiteral("Komputer") << QStringLiteral("Nama User") << QStringLiteral("Tanggal");
    return t;
}

std::vector<plat::GridField> TRefBrowse::gridFields() const
{
    std::vector<plat::GridField> f;
    // Column 0 gets no field; numberRows fills it after the load.
    f.emplace_back(kKeyCol, m_setup.keyField);
    int col = kKeyCol + 1;
    for (const BrowseColumn &c : m_setup.columns) {
        // A format wins over a field name when the column has one.
        if (c.format)
            f.emplace_back(col++, c.format);
        else
            f.emplace_back(col++, c.field);
    }
    if (m_setup.audit) {
        f.emplace_back(col++, "f_komputer");
        f.emplace_back(col++, "f_username");
        f.emplace_back(col++, AuditDateColumn(QStringLiteral("f_tanggalupdate")));
    }
    return f;
}

// Called after each autoSizeColumns, which could otherwise give the key column a width again. With
// HiddenAfterLoad the key stays visible when LoadGrid stops for want of a parent, since only the
// call with loaded true hides it.
void TRefBrowse::hideKey(bool loaded)
{
    if (m_setup.keyColumn == KeyColumn::ZeroWidth)
        Grid->setColWidth(kKeyCol, 0);
    else if (m_setup.keyColumn == KeyColumn::HiddenAfterLoad && loaded)
        Grid->hideColumn(kKeyCol);
}

void TRefBrowse::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList(titles());  // every column shown again, one hidden empty row
    // leftAligned holds grid column numbers, not positions in the setup's list: 2 means its first
    // data column. tickColumn below counts the same way.
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, m_setup.leftAligned.contains(c) ? Qt::AlignLeft : Qt::AlignHCenter);
    if (m_setup.tickColumn >= 0) {
        Grid->setCheckBoxColumn(m_setup.tickColumn);
        Grid->setColumnEditable(m_setup.tickColumn);
    }
    Grid->autoSizeColumns(10);
    hideKey(false);
}

void TRefBrowse::LoadGrid()
{
    // Runs before the filter check, so the rows of an earlier parent disappear even when there is
    // nothing to list.
    InitGrid();
    if (m_filter && m_filter->itemIndex() < 0)
        return;  // no parent to list
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    {
        // Limits the use of the shared query to this block, so it is released before the layout
        // work and also when a statement throws.
        ClosingQuery closing{q};
        q->close();
        q->setSql(ListSql());
        if (!m_setup.filterParam.isEmpty())
            q->param(m_setup.filterParam).setValue(FilterKey());
        // Parameters are bound after setSql, because they belong to the statement just set.
        BindListParams(*q);
        q->open();
        {
            plat::GridUpdate update(Grid);
            Grid->loadRows(*q, gridFields());
        }
        RowsLoaded(*q);
    }
    plat::GridUpdate update(Grid);
    // Sized again now that the cells have text; InitGrid could only measure the titles.
    Grid->autoSizeColumns(20);
    if (m_setup.rowPadding >= 0) {
        Grid->autoSizeRow(0, m_setup.rowPadding);
        Grid->autoSizeRows(m_setup.rowPadding);
    }
    hideKey(true);
    Grid->numberRows();
}

// Title row and blank key both give an empty string, which callers take as "no record"; trimming
// makes a key of spaces count as blank.
QString TRefBrowse::CurrentKey() const
{
    const int row = Grid->currentRow();
    if (row < Grid->fixedRows())
        return {};
    return Grid->cell(kKeyCol, row).trimmed();
}

QString TRefBrowse::FilterKey() const { return FilterText(0); }

QString TRefBrowse::FilterText(int col) const { return m_filter ? m_filter->columnText(col) : QString(); }

// Asks nothing and leaves the grid alone; GridKeyDown confirms first and removes the row
// afterwards.
void TRefBrowse::DeleteKey(const QString &key)
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(m_setup.deleteSql);
    q->param(m_setup.deleteParam).setValue(key);
    q->execute();
}

void TRefBrowse::MakeReadOnly()
{
    m_readOnly = true;
    btnTambah->hide();
    lblKeterangan->clear();
}

// Sets both flags. With neither, rows open and delete; with m_readOnly alone, neither works; with
// both, rows only open. Adding is refused whenever m_readOnly is set.
void TRefBrowse::MakeViewOnly()
{
    MakeReadOnly();
    m_viewOnly = true;
}

void TRefBrowse::GridKeyDown(int key)
{
    if (m_readOnly && !m_viewOnly)
        return;
    if (key == Qt::Key_Delete && !m_viewOnly) {
        const QString id = CurrentKey();
        if (id.isEmpty() || !plat::dialogs().confirm(QStringLiteral("Confirm"), kConfirmDelete))
            return;
        const int row = Grid->currentRow();
        // The database comes first: if the delete throws, the row stays in the grid. Afterwards
        // the row is taken out without a reload and the rest renumbered, so after deleting row 3
        // of 5 the old 4 and 5 become 3 and 4.
        DeleteKey(id);
        Grid->removeRows(row);
        Grid->setFocus();
        Grid->numberRows();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!CurrentKey().isEmpty())
            OpenRow();
    }
}

// The clicked row is checked as well as the key, since a double-click on the title would otherwise
// open the row that is current.
void TRefBrowse::GridDblClick(int /*col*/, int row)
{
    if ((!m_readOnly || m_viewOnly) && row >= Grid->fixedRows() && !CurrentKey().isEmpty())
        OpenRow();
}

// Checks again what the hidden or disabled button already prevents, because the method is public
// and can be called directly.
void TRefBrowse::btnTambahClick()
{
    if (m_readOnly)
        return;
    if (m_filter && m_filter->itemIndex() < 0)
        return;  // no parent to add under
    OpenDialog(FormMode::Add);
}

// Key and parent are taken at the moment of the call. The callback holds this, so the browse must
// outlive the dialog; OpenDialog sees to that by running it modally and freeing it on return.
EditorOpening TRefBrowse::Opening()
{
    return {CurrentKey(), FilterKey(), [this] { LoadGrid(); }, m_openingMode};
}

void TRefBrowse::OpenDialog(FormMode mode)
{
    // Stored before NewDialog, so that a dialog calling Opening while it is being created already
    // gets the right mode.
    m_openingMode = mode;
    // Owned here, so the dialog is freed after showModal returns and also if its FormCreate
    // throws.
    std::unique_ptr<TRefEdit> dialog(NewDialog());
    CentreOnDesktop(dialog.get());
    dialog->FormCreate();
    plat::dialogs().showModal(dialog.get());
}

TRefProvinceBrowse::TRefProvinceBrowse(QWidget *parent) : TRefBrowse(parent)
{
    // The handler hangs on QComboBox's activated signal, which fires for the operator's choice but
    // not for a change made by the program; filling the list therefore does not load the grid, and
    // FormCreate makes the first load.
    cmbPropinsi = AddFilter(QStringLiteral("Propinsi"), QStringLiteral("cmbPropinsi"), &TRefProvinceBrowse::cmbPropinsiClick);
}

void TRefProvinceBrowse::FillFilter() { FillColumnCombo3(cmbPropinsi, kProvinces); }
