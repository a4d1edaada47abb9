/*
 * Provides the common window for posting bills to a list of students and deleting unpaid ones. The
 * Setup passed in gives captions, column titles and alignments, while AddChoice and WatchChoices
 * let a screen add its own lists and clear the grid when a choice changes. FillList loads the
 * students, the user ticks rows, and ForRows runs one statement for each accepted row. During such
 * a run m_running and setRunning lock the controls, so the choices cannot change under a
 * half-finished job.
 */
#include "finance/billposting.h"

#include "core/busybutton.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "finance/ledgergrid.h"
#include "finance/unitDetilKeuanganMhs.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/serverwait.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billposting {
const QString kConfirmDelete = QStringLiteral("ANDA YAKIN MENGHAPUS SEMUA TAGIHAN UNTUK JENIS INI ?");

// Focus events of the tariff field: plain digits while typing, separators once left.
class TariffFocus : public QObject {
public:
    // The form is also the QObject parent, so the watcher is deleted with it and m_form does not
    // outlive its target.
    explicit TariffFocus(TBillPosting *form) : QObject(form), m_form(form) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt does not support exceptions passing out of an event handler, so each call runs inside
        // the guard.
        if (event->type() == QEvent::FocusIn)
            plat::runGuarded([this] { m_form->edtTarifEnter(); });
        else if (event->type() == QEvent::FocusOut)
            plat::runGuarded([this] { m_form->edtTarifExit(); });
        // The base filter returns false, so the field still gets its focus event and behaves
        // normally.
        return QObject::eventFilter(watched, event);
    }

private:
    TBillPosting *m_form;
};
} // namespace billposting

// Builds the delete for one student and period; the caller binds id, thakad, semester and
// perkuliahan. The extra text replaces %1 as it stands, so it must be SQL with its own leading
// "and", or empty for no further condition. A bill is kept when it is not marked unpaid or when a
// detil_tagihan row refers to it.
QString UnpaidBillDelete(const QString &extra)
{
    return QStringLiteral(
               " delete from tbl_keuangan where f_mahasiswa_id = cint8(:id) and f_statuslunas = 0 and f_thakad = "
               ":thakad and f_semester = cint2(:semester) and f_perkuliahan = cint2(:perkuliahan) %1 and not exists "
               "(select 1 from detil_tagihan d where d.f_keuangan_id = tbl_keuangan.f_keuangan_id) ")
        .arg(extra);
}

TBillPosting::TBillPosting(const Setup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    QHBoxLayout *first = nullptr;
    Panel1 = MakeHeaderPanel(this, Image1, first);
    m_row = first;
    QWidget *front = Image1->parentWidget();
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, front);
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 160, front);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), front);
    cmbSemester = MakePanelColumnList(QStringLiteral("cmbSemester"), 90, front);
    cmbAngkatan = MakePanelList(QStringLiteral("cmbAngkatan"), front);
    m_row->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    m_row->addWidget(cmbJurusan);
    m_row->addWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), front));
    m_row->addWidget(cmbDaftarKelas);
    m_row->addWidget(MakePanelLabel(QStringLiteral("Tahun Akademik"), front));
    m_row->addWidget(cmbThakad);
    m_row->addWidget(cmbSemester);
    m_row->addWidget(MakePanelLabel(QStringLiteral("Angkatan"), front));
    m_row->addWidget(cmbAngkatan);
    // This stretch must stay the last item of the row, because AddChoice inserts in front of the
    // last item.
    m_row->addStretch(1);
    // The lists that setRunning locks during a run; AddChoice appends further ones.
    m_choices = {cmbJurusan, cmbDaftarKelas, cmbThakad, cmbSemester, cmbAngkatan};

    // The second row: the tariff and the actions.
    auto *second = new QHBoxLayout;
    second->setContentsMargins(8, 0, 8, 5);
    // The cast relies on MakeHeaderPanel having given the panel a vertical box layout.
    static_cast<QVBoxLayout *>(Panel1->layout())->addLayout(second);
    edtTarif = new QLineEdit(QStringLiteral("0"), front);
    edtTarif->setObjectName(QStringLiteral("edtTarif"));
    edtTarif->setAlignment(Qt::AlignRight);
    edtTarif->setMaximumWidth(160);
    AttachAmountFilter(edtTarif, new billposting::TariffFocus(this));
    cekAll = MakePanelCheckBox(QStringLiteral("cekAll"), QStringLiteral("Pilih Semua"), front);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnPosting = MakePanelButton(QStringLiteral("btnPosting"), setup.postCaption, front);
    btnHapus = MakePanelButton(QStringLiteral("btnHapus"), setup.deleteCaption, front);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    second->addWidget(MakePanelLabel(QStringLiteral("TARIF  (ubah bila perlu)"), front));
    second->addWidget(edtTarif);
    second->addWidget(cekAll);
    second->addStretch(1);
    for (QPushButton *b : {btnBrowse, btnPosting, btnHapus, btnKeluar})
        second->addWidget(b);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDefaultRowHeight(25);
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    StyleFinanceGrid(Grid, false);
    // Row 0 holds the titles and is centred, whatever the column lists say; a column in both lists
    // is aligned left.
    Grid->setAlignmentHook([this](int col, int row, Qt::Alignment &h) {
        if (row > 0 && m_setup.leftAligned.contains(col))
            h = Qt::AlignLeft;
        else if (row > 0 && m_setup.rightAligned.contains(col))
            h = Qt::AlignRight;
        else
            h = Qt::AlignHCenter;
    });
    // Only the tick column below the title row can be edited.
    Grid->setCanEditHook([](int col, int row) { return row > 0 && col == ColCheck; });
    StackPanelOverList(this, Panel1, Grid);

    // "Browse" leaves the focus on the list it filled: an arrow meant for it changes no choice.
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this,
                         [this] { RunWithButtonDisabled(btnBrowse, [this] { btnBrowseClick(); }, Grid); });
    plat::connectGuarded(btnPosting, &QPushButton::clicked, this, &TBillPosting::btnPostingClick);
    plat::connectGuarded(btnHapus, &QPushButton::clicked, this, &TBillPosting::btnHapusClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TBillPosting::btnKeluarClick);
    // Uses clicked, which only the user triggers, so unticking the box in ResetGrid does not run
    // cekAllClick.
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TBillPosting::cekAllClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TBillPosting::GridDblClick);
}

TBillPosting::~TBillPosting() = default;

void TBillPosting::AddChoice(const QString &caption, QWidget *control)
{
    QWidget *front = Image1->parentWidget();
    control->setParent(front);
    // With ten items in the row the stretch sits at 9: the label goes in at 9, the control at 10,
    // and the stretch moves to 11.
    const int at = m_row->count() - 1;  // before the stretch
    m_row->insertWidget(at, MakePanelLabel(caption, front));
    m_row->insertWidget(at + 1, control);
    // Only combo boxes join the locked lists; any other kind of control stays enabled during a
    // run.
    if (auto *box = qobject_cast<QComboBox *>(control))
        m_choices << box;
}

// Listens to currentIndexChanged, which also fires when code refills a list, so the grid is
// cleared then too. Clearing comes before onChange, and an empty onChange is allowed.
void TBillPosting::WatchChoices(const QList<QComboBox *> &boxes, std::function<void()> onChange)
{
    for (QComboBox *box : boxes)
        plat::connectGuarded(box, &QComboBox::currentIndexChanged, this, [this, onChange] {
            ResetGrid();
            if (onChange)
                onChange();
        });
}

// Brings the grid back to its titles with no students, so ticks made under the old choices cannot
// be used with the new ones.
void TBillPosting::ResetGrid()
{
    cekAll->setChecked(false);
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList(m_setup.titles);
    Grid->setRowHeight(0, 30);
    Grid->setCheckBoxColumn(ColCheck);
    Grid->setColumnEditable(ColCheck);
    Grid->autoSizeColumns(10);
    // The id column stays in the grid for GridKeyDown and ForRows but is hidden by zero width.
    // This must follow autoSizeColumns, which would set a width again; FillList keeps the same
    // order.
    Grid->setColWidth(ColId, 0);
}

void TBillPosting::FillList(plat::Query &q, const std::vector<plat::GridField> &fields)
{
    plat::GridUpdate update(Grid);
    Grid->loadRows(q, fields);
    Grid->setCheckBoxColumn(ColCheck);
    // Each fresh list starts with no row ticked, so nothing is posted without a deliberate choice.
    Grid->setAllChecked(ColCheck, false);
    Grid->autoSizeColumns(20);
    Grid->setColWidth(ColId, 0);
    Grid->numberRows();
}

// Gives the tariff as plain digits whether or not the field shows separators: one and a half
// million gives "1500000", and an empty field gives "0".
QString TBillPosting::TariffDigits() const
{
    const QString digits = StripSeparators(edtTarif->text().trimmed());
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// Leaves out the title row: 21 grid rows mean 20 students. An empty list is asked for separately,
// so loops from 1 to DataRows() then do nothing.
int TBillPosting::DataRows() const { return Grid->isEmptyList() ? 0 : Grid->rowCount() - 1; }

bool TBillPosting::IsTicked(int row) const { return Grid->isChecked(ColCheck, row); }

QString TBillPosting::Thakad() const { return cmbThakad->currentText(); }

QString TBillPosting::SemesterCode() const { return cmbSemester->chosenKey(); }

void TBillPosting::cekAllClick()
{
    for (int r = 1; r <= DataRows(); ++r)
        Grid->setChecked(ColCheck, r, cekAll->isChecked());
}

void TBillPosting::edtTarifEnter() { edtTarif->setText(StripSeparators(edtTarif->text())); }

// Leaving the field empty puts "0" back; otherwise the digits get their separators again, which
// edtTarifEnter removes on the next entry.
void TBillPosting::edtTarifExit()
{
    const QString digits = StripSeparators(edtTarif->text().trimmed());
    edtTarif->setText(digits.isEmpty() ? QStringLiteral("0") : FormatThousands(digits));
}

void TBillPosting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown many times, but this setup is done only on the first.
    if (!m_tabRoadSet) {
        m_tabRoadSet = true;
        TabRoadReturnsToList(this, Grid);
    }
}

// Declining the question changes nothing. After the delete the list is browsed again, so it shows
// the state on the server and all ticks are gone.
void TBillPosting::btnHapusClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirmation"), billposting::kConfirmDelete))
        return;
    DeleteUnpaidBills();
    btnBrowseClick();
}

void TBillPosting::GridKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int row = Grid->currentRow();
    // Skips the title row, a missing current row and rows without an id, such as the blank row of
    // an empty list.
    if (row < 1 || Grid->cell(ColId, row).trimmed().isEmpty())
        return;
    ShowDetailLedger(m_setup.detailCallerCode, Grid->cell(ColId, row));
}

void TBillPosting::GridDblClick(int /*col*/, int row)
{
    if (row < 1)
        return;
    // GridKeyDown works on the current row, so the clicked row is made current first.
    Grid->setCurrentCell(3, row);
    GridKeyDown(Qt::Key_Return);
}

// Switching off enables every listed control without restoring its earlier state, so one disabled
// before the run comes out enabled. The grid itself is not locked.
void TBillPosting::setRunning(bool on)
{
    m_running = on;
    for (QWidget *w : m_choices)
        w->setEnabled(!on);
    for (QWidget *w : std::initializer_list<QWidget *>{edtTarif, cekAll, btnBrowse, btnPosting, btnHapus, btnKeluar})
        w->setEnabled(!on);
}

// Runs the statement once for each row that has an id and that take accepts, in grid order. The
// bind callback sets the values for its row.
void TBillPosting::ForRows(const std::function<bool(int row)> &take, const QString &statement,
                           const std::function<void(plat::Query &q, int row)> &bind)
{
    if (m_running)
        return;  // a click that waited in the queue while a run repainted the window
    setRunning(true);
    // Unlocks the controls on every way out, also when a statement throws in the middle of the
    // run.
    struct Unlock {
        TBillPosting *f;
        ~Unlock() { f->setRunning(false); }
    } unlock{this};
    TDM::Hold oneConnection;
    // Asked once while counting and again before each run, so take should have no side effects and
    // give the same answer both times. With rows 1, 3 and 4 ticked and no id in row 3, two steps
    // are counted and run.
    auto takes = [&](int r) { return !Grid->cell(ColId, r).trimmed().isEmpty() && take(r); };
    int steps = 0;
    for (int r = 1; r <= DataRows(); ++r)
        steps += takes(r) ? 1 : 0;
    plat::LongJob job(steps, QStringLiteral("mahasiswa"), QStringLiteral("sudah diproses dan tetap tersimpan"));
    for (int r = 1; r <= DataRows(); ++r) {
        if (!takes(r))
            continue;
        // A stop takes effect between rows, never inside a statement; rows already done are not
        // undone.
        if (!job.next())
            break;
        Grid->setCurrentCell(3, r);  // the row in work shows
        plat::Query *q = DM->ZQueryRs;
        // Created anew for each row, so the guard ends before the next row uses the same query.
        ClosingQuery closing{q};
        const plat::Connection::BatchCalls longCall(DM->ZDBConn);
        q->close();
        // The statement is set before bind is called, because the values belong to its parameters.
        q->setSql(statement);
        bind(*q, r);
        q->execute();
    }
    job.sayIfStopped();
}
