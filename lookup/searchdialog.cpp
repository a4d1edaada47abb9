/*
 * Builds the shared lookup dialog from a Setup and runs it. The search button, or Enter in the
 * edit, empties the grid, and loadGrid then chooses between the search statement and the list.
 * showRows runs the choice on the shared query DM->ZQueryRs and copies the rows into the grid. A
 * double-click on a row delivers its cells to the registered target and closes the dialog. The
 * base constructor only makes the widgets, so a derived constructor has to call FormCreate to lay
 * out the grid.
 */
#include "lookup/searchdialog.h"

#include "core/fillers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

// Works in one pass, so the backslashes it adds are not escaped again: 50%_a becomes 50\%\_a. This
// relies on the database taking the backslash as LIKE's escape character, since the statements
// carry no ESCAPE clause.
QString EscapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Empty text gives "%%", which matches any value that is not null.
QString ContainsPattern(const QString &text)
{
    return QLatin1Char('%') + EscapeLike(text) + QLatin1Char('%');
}

QString EndsWithPattern(const QString &text) { return QLatin1Char('%') + EscapeLike(text); }

// Returns the shared query itself, not a new object. The next call closes it and replaces its
// statement, so read the rows before anything else here runs.
plat::Query *PrepareMainQuery(const QString &sql, SqlParams params)
{
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(sql);
    for (const auto &p : params)
        q->param(p.first).setValue(p.second);
    return q;
}

namespace {

QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter must never click a button of a lookup by itself.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

// FormCreate is left to the derived constructors: called from here it would be the base version,
// and members such as cmbJurusan would not be set yet.
SearchDialog::SearchDialog(const Setup &setup, QWidget *parent) : QDialog(parent), m_setup(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    resize(760, 480);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    edtCari = new QLineEdit(Panel1);
    edtCari->setObjectName(setup.searchEditName);
    btnSearch = makeButton(QStringLiteral("btnSearch"), setup.searchButtonText, Panel1);
    // Without findButton the pointer stays null, so later uses have to test it.
    if (setup.findButton)
        btnCariList = makeButton(QStringLiteral("btnCariList"), QStringLiteral("&Cari Dalam List"), Panel1);
    btnBatal = makeButton(QStringLiteral("btnBatal"), QStringLiteral("&Batal"), Panel1);
    lblKeterangan = new QLabel(QStringLiteral("  Klik Ganda / Enter untuk Memilih Record "), Panel1);
    lblKeterangan->setObjectName(QStringLiteral("lblKeterangan"));

    m_top = new QHBoxLayout;
    auto *searchBox = new QVBoxLayout;
    if (!setup.searchLabel.isEmpty()) {
        auto *label = new QLabel(setup.searchLabel, Panel1);
        label->setBuddy(edtCari);
        searchBox->addWidget(label);
    }
    searchBox->addWidget(edtCari);
    m_top->addLayout(searchBox, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setAlignment(Qt::AlignBottom);
    buttons->addWidget(btnSearch);
    if (btnCariList)
        buttons->addWidget(btnCariList);
    buttons->addWidget(btnBatal);
    m_top->addLayout(buttons);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addLayout(m_top);
    panelLayout->addWidget(lblKeterangan);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Grid, 1);

    // Needs m_top, which addFilter inserts into. Without a label m_filter stays null, and loadGrid
    // takes that to mean that the list needs no parameter.
    if (!setup.filterLabel.isEmpty()) {
        m_filter = new plat::ColumnComboBox(Panel1);
        m_filter->setObjectName(setup.filterName);
        addFilter(setup.filterLabel, m_filter);
    }

    plat::connectGuarded(btnSearch, &QPushButton::clicked, this, &SearchDialog::btnSearchClick);
    plat::connectGuarded(btnBatal, &QPushButton::clicked, this, &SearchDialog::btnBatalClick);
    if (btnCariList)
        plat::connectGuarded(btnCariList, &QPushButton::clicked, this, &SearchDialog::btnCariListClick);
    plat::connectGuarded(edtCari, &QLineEdit::returnPressed, this, [this] { edtCariKeyPress(Qt::Key_Return); });
    plat::connectGuarded(edtCari, &QLineEdit::textChanged, this, &SearchDialog::edtCariChange);
    // A double-click on the title row is no pick.
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int row) {
        if (row > 0)
            GridDblClick();
    });
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

// The counter is the insert position: the first filter goes to index 0, the second to 1, so
// filters stand in call order and the search box moves right.
QLabel *SearchDialog::addFilter(const QString &label, QWidget *control)
{
    auto *box = new QVBoxLayout;
    auto *l = new QLabel(label, Panel1);
    l->setBuddy(control);
    box->addWidget(l);
    box->addWidget(control);
    m_top->insertLayout(m_filterCount++, box);
    return l;
}

void SearchDialog::FormCreate() { prepareGrid(); }

void SearchDialog::prepareGrid()
{
    Grid->setRowSelect(true);
    Grid->setBanding(m_setup.banding);
    Grid->setDefaultRowHeight(20);
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    resetGrid();
}

void SearchDialog::resetGrid()
{
    Grid->initList(m_setup.titles);
    Grid->setRowHeight(0, 25);
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, Qt::AlignLeft);  // the titles stay centred
    // Hidden but still filled: GridDblClick reads the id from this column.
    Grid->hideColumn(1);
    Grid->autoSizeColumns(20);  // the titles readable before any search
}

void SearchDialog::showRows(const QString &sql, SqlParams params)
{
    plat::WaitCursor wait;  // the whole load, the grid fill included
    plat::Query *q = PrepareMainQuery(sql, params);
    q->open();
    Grid->loadRows(*q, m_setup.fields);
    // Closed only after loadRows has read the rows; the columns are then sized again because data
    // can be wider than the titles.
    q->close();
    Grid->autoSizeColumns(20);
}

void SearchDialog::showSearchRows()
{
    const QString text = edtCari->text();  // as typed, blanks included
    // With the text 12 the code parameter is "%12" when codeEndsWith is set and "%12%" otherwise;
    // the name parameter is "%12%" either way.
    showRows(m_setup.searchSql,
             {{m_setup.codeParam, m_setup.codeEndsWith ? EndsWithPattern(text) : ContainsPattern(text)},
              {m_setup.nameParam, ContainsPattern(text)}});
}

// Blanks alone count as no text. A filter without a choice has index -1, so no statement runs and
// the grid stays as resetGrid left it. Otherwise column 0 of the chosen item is bound as the key.
void SearchDialog::loadGrid()
{
    if (!edtCari->text().trimmed().isEmpty())
        showSearchRows();
    else if (!m_filter)
        showRows(m_setup.listSql);
    else if (m_filter->itemIndex() >= 0)
        showRows(m_setup.listSql, {{m_setup.listParam, m_filter->columnText(0)}});
}

void SearchDialog::btnSearchClick()
{
    // Comes first so that old rows do not remain when loadGrid runs no statement.
    resetGrid();
    loadGrid();
}

void SearchDialog::edtCariKeyPress(int key)
{
    // Goes through the button's click, so Enter and the mouse take the same guarded path.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        btnSearch->click();
}

void SearchDialog::edtCariChange()
{
    if (m_filter)
        m_filter->setEnabled(edtCari->text().isEmpty());
}

void SearchDialog::btnCariListClick() { Grid->showFindDialog(); }

void SearchDialog::GridDblClick()
{
    const int row = Grid->currentRow();
    // Row 0 holds the titles and a negative row means no current one; an empty id marks a row
    // without a record.
    if (row < 1 || Grid->cell(1, row).isEmpty())
        return;
    // Delivered before accept(), so the opener's field is filled when OpenLookup returns. The
    // result is ignored: without a target the dialog still closes as accepted.
    DeliverLookupPick(m_setup.lookup, m_callerCode, {Grid->cell(1, row), Grid->cell(2, row), Grid->cell(3, row)});
    accept();
}

void SearchDialog::GridKeyDown(int) {}

void SearchDialog::btnBatalClick() { reject(); }

// Enter in the search edit has already emitted returnPressed when the event arrives here, so
// swallowing it does not stop the search.
void SearchDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would click a default button on Enter and close on Esc.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

namespace {

// The id comes first because loadGrid binds the combo's column 0 as progdi_id.
const QString kProgrammes =
    QStringLiteral("select f_progdi_id,f_kodeprogdi,  f_namaprogdi from tbl_progdi  order by f_urutanprogdi");

// Has to run before the SearchDialog constructor, which creates the combo only if filterLabel is
// set. It overwrites these five values whatever the caller gave, and leaves codeEndsWith alone.
SearchDialog::Setup withProgrammeFilter(SearchDialog::Setup setup)
{
    setup.codeParam = QStringLiteral("f_nip");
    setup.nameParam = QStringLiteral("f_nama");
    setup.listParam = QStringLiteral("progdi_id");
    setup.filterLabel = QStringLiteral("JURUSAN");
    setup.filterName = QStringLiteral("cmbJurusan");
    return setup;
}

} // namespace

// The base is constructed before cmbJurusan, so filterCombo() already returns the combo that the
// label above made it create.
PersonSearchDialog::PersonSearchDialog(Setup setup, QWidget *parent)
    : SearchDialog(withProgrammeFilter(std::move(setup)), parent), cmbJurusan(filterCombo())
{
}

// Hides the base FormCreate, which is not virtual; a subclass constructor calling FormCreate()
// gets this one and so the filled combo.
void PersonSearchDialog::FormCreate()
{
    prepareGrid();
    FillColumnCombo3(cmbJurusan, kProgrammes);
}

} // namespace lookup
