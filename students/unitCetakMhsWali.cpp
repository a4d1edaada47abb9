/*
 * Lists the lecturers of a NIP range with their advisee counts and prints a list of advisees for
 * each chosen one. LoadLecturers fills the grid, whose hidden id column identifies the lecturer in
 * all later steps. A list is made in two steps that share the file named in gCdsFile:
 * SaveAdviseeSnapshot writes the row's query result, and PrintAdvisees loads it into the report.
 * They must run in that order and for the same row. A double click previews one list, while
 * btnCetak hands the ticked rows to a batch.
 */
#include "students/unitCetakMhsWali.h"

#include "core/academicperiod.h"
#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/reportpreview.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCetakMhsWali *frmCetakMhsWali = nullptr;

namespace {
// Used both to register edtPA1 as the target and to open the lookup; the two must agree for a pick
// to reach the field.
constexpr quint8 kAdvisorPrintStaffCode = 13;
const QString kSnapshot = QStringLiteral("rptMhsWali.cds");
const QString kTemplate = QStringLiteral("rptMhsWali.frf");
// Both ends of the range are included. Programme, class list and status go only into the counting
// function, so they change the number shown and not which lecturers appear.
const QString kLecturers = QStringLiteral(
    "select f_pegawai_id, f_nip , f_nama ,  fn_jumlahmhswali(f_pegawai_id,:status, :progdi_id, cint2(:daftarkelas_id) ) "
    "as jumlahmhs  from tbl_pegawai where f_nip >= :dosen1 and f_nip <= :dosen2  order by f_nip ");
// Left open at the end: SaveAdviseeSnapshot appends the status condition and the order, each
// starting with a blank to keep the SQL words apart. The average is cut to four characters, not
// rounded, so 3.4567 prints as 3.45. There is no programme or class list condition, so a list can
// be longer than a count narrowed by those boxes.
const QString kAdvisees = QStringLiteral(
    "SELECT f_npm, f_nama, substr(f_ipk,1,4) as f_ipk,  fn_peminatan(f_peminatan_id) as f_peminatan,  "
    "fn_statusaktifmhs(f_statusaktif) as f_statusaktifmhs,  fn_jumlahcutimhs(:thakad, :semester,f_mahasiswa_id) as "
    "f_jumlahcutimhs,  fn_masastudimhs(:thakad, :semester,f_mahasiswa_id)  as f_masastudimhs,   "
    "fn_matakuliahsemester(f_mahasiswa_id, :thakad, :semester, :perkuliahan) as f_matakuliahsemester,  "
    "fn_skssemester(f_mahasiswa_id, :thakad, :semester, :perkuliahan) as f_skssemester         from tbl_mahasiswa "
    "where f_dosenpembimbing_id_1 = :dosen   ");
// "Aktif": those still studying (non-active, active, on leave).
const QString kActiveOnly = QStringLiteral(" and f_statusaktif < 3 ");
const QString kAdvisorPrintOrder = QStringLiteral(" order by f_npm");

QComboBox *listBox(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// QLineEdit applies the limit of 10 to text set by code as well, so a longer number from the
// lookup would be cut too.
QLineEdit *nipEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(10);
    edit->setMaximumWidth(110);
    UpperCaseInput(edit);
    return edit;
}
} // namespace

TfrmCetakMhsWali::TfrmCetakMhsWali(QWidget *parent) : QWidget(parent), m_instance(frmCetakMhsWali, this)
{
    // Closing destroys the form, so nothing may use it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmCetakMhsWali"));
    setWindowTitle(QStringLiteral("Cetak Dosen PA Mahasiswa"));

    QHBoxLayout *row = nullptr;
    // Sets Image1 and row, which the next lines already use: the controls become children of the
    // widget that holds Image1.
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    cmbJurusan = new plat::ColumnComboBox(front);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(220);
    cmbDaftarKelas = new plat::ColumnComboBox(front);
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(160);
    cmbThakad = listBox(QStringLiteral("cmbThakad"), front);
    cmbSemester = new plat::ColumnComboBox(front);
    cmbSemester->setObjectName(QStringLiteral("cmbSemester"));
    cmbPerkuliahan = listBox(QStringLiteral("cmbPerkuliahan"), front);
    cmbStatusAkademik = listBox(QStringLiteral("cmbStatusAkademik"), front);
    edtPA1 = nipEdit(QStringLiteral("edtPA1"), front);
    edtPA2 = nipEdit(QStringLiteral("edtPA2"), front);
    SelectAllOnEntry(edtPA2);  // filled from the first NIP: typing replaces it
    SpeedButton1 = new QToolButton(front);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral(".."));
    cekAll = MakePanelCheckBox(QStringLiteral("cekAll"), QStringLiteral("CetakSemua"), front);
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), front);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setDefault(true);
    btnCetak = new QPushButton(QStringLiteral("Cetak"), front);
    btnCetak->setObjectName(QStringLiteral("btnCetak"));
    btnCetak->setEnabled(false);
    BitBtn2 = new QPushButton(QStringLiteral("&Keluar"), front);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *first = new QHBoxLayout;
    first->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    first->addWidget(cmbJurusan);
    first->addWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), front));
    first->addWidget(cmbDaftarKelas);
    first->addWidget(MakePanelLabel(QStringLiteral("Periode"), front));
    first->addWidget(cmbThakad);
    first->addWidget(cmbSemester);
    first->addWidget(cmbPerkuliahan);
    first->addStretch(1);
    auto *outer = qobject_cast<QVBoxLayout *>(row->parent());
    // The panel's own row sits in a vertical layout; inserting at that row's index puts the new
    // line of selectors above it.
    outer->insertLayout(outer->indexOf(row), first);
    row->addWidget(MakePanelLabel(QStringLiteral("Status Akademik"), front));
    row->addWidget(cmbStatusAkademik);
    row->addWidget(MakePanelLabel(QStringLiteral("Dosen PA"), front));
    row->addWidget(edtPA1);
    row->addWidget(MakePanelLabel(QStringLiteral("s/d"), front));
    row->addWidget(edtPA2);
    row->addWidget(SpeedButton1);
    row->addWidget(cekAll);
    row->addWidget(btnBrowse);
    row->addWidget(btnCetak);
    row->addStretch(1);
    row->addWidget(BitBtn2);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setBanding(true);
    Grid->setDefaultRowHeight(25);
    Grid->setCanEditHook([](int col, int /*row*/) { return col == ColPrint; });
    // Row 0 is the heading and stays centred throughout; below it only the NIP and the name are
    // aligned left.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && (col == ColNIP || col == ColNama)) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addWidget(Grid, 1);

    // Programme and class list empty the grid because its counts depend on them. Year, semester
    // and lecture kind have no such handler: the lecturer query does not use them, and they are
    // read when a list is made.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, [this] { ResetGrid(); });
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, [this] {
        cmbDaftarKelasClick();
        ResetGrid();
    });
    // textChanged also fires when code sets the text, so a lecturer picked in the lookup takes the
    // same path as a typed one.
    plat::connectGuarded(edtPA1, &QLineEdit::textChanged, this, [this](const QString &) { edtPA1Change(); });
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmCetakMhsWali::SpeedButton1Click);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmCetakMhsWali::cekAllClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmCetakMhsWali::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmCetakMhsWali::btnCetakClick);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmCetakMhsWali::BitBtn2Click);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmCetakMhsWali::GridDblClick);
    m_lookups.field(Lookup::Staff, kAdvisorPrintStaffCode, edtPA1, PickText::Number, PickId::None);
}

void TfrmCetakMhsWali::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboAll(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);  // the name
    FillClassComboAll2(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    // Comes after the year and lecture kind boxes are filled, since it selects entries in them. It
    // is called by hand because activated is emitted only for a user's choice.
    cmbDaftarKelasClick();
    cmbStatusAkademik->clear();
    // The order matters: LoadLecturers sends the index plus one, and SaveAdviseeSnapshot takes
    // index 0 as active only.
    cmbStatusAkademik->addItems({QStringLiteral("Aktif"), QStringLiteral("Semuanya")});
    cmbStatusAkademik->setCurrentIndex(0);
    ResetGrid();
}

// The class list's third column carries the semester system. The semester box is refilled for it
// before the active semester is selected, as the old entries may belong to another system.
void TfrmCetakMhsWali::cmbDaftarKelasClick()
{
    const QString system = cmbDaftarKelas->columnText(2);
    FillSemesterCombo(cmbSemester, system);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    SelectActiveYear(cmbThakad, system);
}

void TfrmCetakMhsWali::ResetGrid()
{
    plat::GridUpdate batch(Grid);
    // The headings must follow the order of the column enum, because cells are addressed by its
    // values.
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("NIP"), QStringLiteral("Nama Dosen"),
                    QStringLiteral("Jumlah Mahasiswa"), QStringLiteral("Print")});
    Grid->setColumnEditable(ColPrint);  // the print tick only
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(20);
    // The id is kept in the grid for the later queries but out of sight; it is hidden after the
    // sizing here and again in LoadLecturers.
    Grid->hideColumn(ColId);
}

// Copying the first NIP makes a range of one lecturer: with 0412 in both fields only that NIP
// matches. To widen the range, the second field is changed afterwards, since any edit of the first
// overwrites it. Printing waits for a new LoadLecturers.
void TfrmCetakMhsWali::edtPA1Change()
{
    btnCetak->setEnabled(false);
    edtPA2->setText(edtPA1->text());
    ResetGrid();
}

void TfrmCetakMhsWali::SpeedButton1Click() { OpenLookup(Lookup::Staff, kAdvisorPrintStaffCode); }

void TfrmCetakMhsWali::LoadLecturers()
{
    ResetGrid();
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The status goes over as 1 for "Aktif" and 2 for "Semuanya".
    OpenQuery(q, kLecturers,
              {{QStringLiteral("status"), cmbStatusAkademik->currentIndex() + 1},
               {QStringLiteral("dosen1"), edtPA1->text()},
               {QStringLiteral("dosen2"), edtPA2->text()},
               {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}});
    // Builds a cell reader that puts a blank before the value, as a small left margin. The field
    // name is captured by value because the reader is used after this call has returned. Code that
    // reads these cells back gets the blank too.
    const auto blankFirst = [](const char *field) {
        const QString name = QString::fromLatin1(field);
        return [name](const plat::RowSource &src, int r) { return QLatin1Char(' ') + src.text(r, src.fieldIndex(name)); };
    };
    plat::GridUpdate batch(Grid);
    Grid->loadRows(*q, {{ColId, "f_pegawai_id"},
                        {ColNIP, blankFirst("f_nip")},
                        {ColNama, blankFirst("f_nama")},
                        {ColJumlah, "jumlahmhs"}});
    q->close();
    // An empty list gets no tick boxes, in line with cekAllClick, which leaves such a list alone.
    if (!Grid->isEmptyList())
        Grid->setCheckBoxColumn(ColPrint);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(20);
    Grid->hideColumn(ColId);
    Grid->numberRows();
    btnCetak->setEnabled(true);
}

void TfrmCetakMhsWali::cekAllClick()
{
    if (!Grid->isEmptyList())
        Grid->setAllChecked(ColPrint, cekAll->isChecked());
}

// Prepares the shared query for one lecturer and has the result written to the snapshot file.
// SaveSnapshot is passed only the file name, so the SQL and all parameters must be set beforehand.
void TfrmCetakMhsWali::SaveAdviseeSnapshot(int row)
{
    gCdsFile = kSnapshot;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    DM->ZRs->close();
    const bool activeOnly = cmbStatusAkademik->currentIndex() == 0;
    // With "Aktif" the SQL ends in "= :dosen and f_statusaktif < 3 order by f_npm"; with
    // "Semuanya" the middle condition drops out.
    q->setSql(kAdvisees + (activeOnly ? kActiveOnly : QString()) + kAdvisorPrintOrder);
    q->param(QStringLiteral("dosen")).setValue(Grid->cell(ColId, row));
    // The semester by its code: a class list's semester system need not number from 1.
    for (const auto &[name, value] : AcademicPeriod::FromSelectors(cmbThakad, cmbSemester, cmbPerkuliahan).Params())
        q->param(name).setValue(value);
    DM->SaveSnapshot(gCdsFile);
}

// Reads whatever snapshot was written last. The file name is the same for every lecturer, so a
// call without a fresh SaveAdviseeSnapshot for this row would print another lecturer's advisees
// under this one's name.
void TfrmCetakMhsWali::PrintAdvisees(int row, bool preview)
{
    gReportFile = kTemplate;
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // The report object is reused from list to list, so the variables of the previous lecturer are
    // removed before the new ones are set.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText());
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1).toUpper());
    // Both cells begin with the blank added on loading, so " 0412" and " Nama" give " 0412  Nama",
    // with two blanks in between.
    frReport1->setVariable(QStringLiteral("pa"), Grid->cell(ColNIP, row) + QLatin1Char(' ') + Grid->cell(ColNama, row));
    frReport1->setVariable(QStringLiteral("semester"),
                           (cmbSemester->columnText(1) + QStringLiteral(" - ") + cmbPerkuliahan->currentText()).toUpper());
    frReport1->setVariable(QStringLiteral("jurusan"), cmbJurusan->columnText(2).toUpper());
    frReport1->prepare();
    if (preview) {
        plat::ReportPreviewOptions options;
        options.zoom = plat::ReportZoom::PageWidth;
        frReport1->showPreviewWindow(options);
    }
}

void TfrmCetakMhsWali::GridDblClick(int /*col*/, int row)
{
    // Row 0 is the heading, and a row without an id holds no lecturer to query.
    if (row < 1 || Grid->cell(ColId, row).isEmpty())
        return;
    SaveAdviseeSnapshot(row);
    PrintAdvisees(row, true);
}

void TfrmCetakMhsWali::btnCetakClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Anda Yakin Ingin Mencetak Semua Record Yang Dipilih  ?")))
        return;
    QList<plat::BatchDocument> lists;
    for (int r = 1; r < Grid->rowCount(); ++r) {
        if (!Grid->isChecked(ColPrint, r) || Grid->cell(ColId, r).isEmpty())
            continue;
        // Only the title and a function are stored here; no list is made yet. Each function
        // rewrites the same snapshot file and refills the same report, so the lists have to be
        // produced one after another. The row number is captured by value because the loop
        // variable moves on.
        lists.append({QStringLiteral("Mahasiswa Wali ") + Grid->cell(ColNIP, r).trimmed(), [this, r] {
                          SaveAdviseeSnapshot(r);
                          PrintAdvisees(r, false);
                          // PrintAdvisees returns nothing, so the report is prepared once more to
                          // hand its pages to the batch.
                          return frReport1->prepare();
                      }});
    }
    plat::printBatch(lists);
}
