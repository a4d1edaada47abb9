/*
 * Prints student identity cards for a programme, class list, intake year and period. FormCreate
 * fills the choices in order of dependence, LoadStudents lists the students registered for the
 * period, and the user ticks the cards wanted. btnCetakClick turns the ticked rows into a batch,
 * whose entries call PrintCard to load the card layout into the shared report VCLReport1 and hand
 * it the texts. The grid is the data source for printing: student texts come from its cells, while
 * period, official and validity date are read from the header when the card is made.
 */
#include "students/unitCetakKTM.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/reportbatch.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "students/ktmcard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCetakKTM *frmCetakKTM = nullptr;

namespace {
const QString kCardFaculties = QStringLiteral(
    "select f_fakultas_id , f_kodefakultas,  f_namafakultas from tbl_fakultas where f_fakultas_id <> 0 order by "
    "f_urutanfakultas");
// Depends on the faculty, so cmbFakultasClick runs it again after each choice there.
const QString kCardProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi, f_namaprogdi from tbl_progdi where f_fakultas_id = :fakultas_id order by "
    "f_urutanprogdi");
// Only students registered active (status code 7 = 1) for the chosen regular period.
const QString kCardStudents = QStringLiteral(
    " select f_mahasiswa_id, f_npm, f_nama, f_nirm, f_alamat  , ") + KtmSecondAddressLine() + QStringLiteral(
    " as norumah ,   fn_namajenjangbyprogdi(f_progdi_id) as jenjang, fn_namafakultasbyprogdi(f_progdi_id) as "
    "fakultas,fn_namaprogdi(f_progdi_id) as jurusan  from tbl_mahasiswa where f_progdi_id = :progdi_id and "
    "f_daftarkelas_id = :daftarkelas_id and f_angkatan = :angkatan  and fn_statusmahasiswa_kode(f_mahasiswa_id, 7, "
    ":thakad, cint2(:semester), cint2(1)) = 1 order by f_angkatan , f_npm");
} // namespace

TfrmCetakKTM::TfrmCetakKTM(QWidget *parent) : QWidget(parent), m_instance(frmCetakKTM, this)
{
    // Qt deletes the window when it closes, so it has to be created with new and not be used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmCetakKTM"));
    setWindowTitle(QStringLiteral("Cetak KTM"));

    QHBoxLayout *row = nullptr;
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    cmbFakultas = MakePanelColumnList(QStringLiteral("cmbFakultas"), 200, front);
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, front);
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 160, front);
    cmbAngkatan = MakePanelList(QStringLiteral("cmbAngkatan"), front);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), front);
    cmbSemester = MakePanelColumnList(QStringLiteral("cmbSemester"), 90, front);
    edtTglBerlaku = new QDateEdit(front);
    edtTglBerlaku->setObjectName(QStringLiteral("edtTglBerlaku"));
    edtTglBerlaku->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtTglBerlaku->setCalendarPopup(true);
    edtRektor = new QLineEdit(front);
    edtRektor->setObjectName(QStringLiteral("edtRektor"));
    edtRektor->setMinimumWidth(220);
    cekAll = MakePanelCheckBox(QStringLiteral("cekAll"), QStringLiteral("CetakSemua"), front);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnBrowse->setDefault(true);
    btnCetak = MakePanelButton(QStringLiteral("btnCetak"), QStringLiteral("Cetak"), front);
    // Stays off until LoadStudents has found at least one student.
    btnCetak->setEnabled(false);
    BitBtn2 = MakePanelButton(QStringLiteral("BitBtn2"), QStringLiteral("&Keluar"), front);

    auto *first = new QHBoxLayout;
    first->addWidget(MakePanelLabel(QStringLiteral("Fakultas"), front));
    first->addWidget(cmbFakultas);
    first->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    first->addWidget(cmbJurusan);
    first->addWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), front));
    first->addWidget(cmbDaftarKelas);
    first->addWidget(MakePanelLabel(QStringLiteral("Angkatan"), front));
    first->addWidget(cmbAngkatan);
    first->addStretch(1);
    // The row from MakeHeaderPanel has to sit directly in a QVBoxLayout, as the cast would
    // otherwise give null. Inserting at the row's own index puts the student filters above the
    // line with the period and the buttons.
    auto *outer = qobject_cast<QVBoxLayout *>(row->parent());
    outer->insertLayout(outer->indexOf(row), first);
    row->addWidget(MakePanelLabel(QStringLiteral("Periode"), front));
    row->addWidget(cmbThakad);
    row->addWidget(cmbSemester);
    row->addWidget(MakePanelLabel(QStringLiteral("Berlaku s/d"), front));
    row->addWidget(edtTglBerlaku);
    row->addWidget(MakePanelLabel(QStringLiteral("Rektor "), front));
    row->addWidget(edtRektor);
    row->addWidget(cekAll);
    row->addWidget(btnBrowse);
    row->addWidget(btnCetak);
    row->addStretch(1);
    row->addWidget(BitBtn2);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setBanding(true);
    Grid->setColumnEditable(ColPrint);  // the print tick only
    // The hook limits editing to the tick column; the other cells feed the cards and have to stay
    // as loaded.
    Grid->setCanEditHook([](int col, int /*row*/) { return col == ColPrint; });
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        // NIM, name, and the columns from the first address line to the programme are left-aligned
        // below the heading. NIRM, level, number and tick are centred, as is row 0. The range test
        // relies on those column constants being consecutive.
        const bool text = col == ColNIM || col == ColNama || (col >= ColAlamat1 && col <= ColJurusan);
        horizontal = (row > 0 && text) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    StackPanelOverList(this, panel, Grid);

    // The signal fires for choices by the user only, which is why FormCreate calls both list
    // handlers itself.
    plat::connectGuarded(cmbFakultas, &QComboBox::activated, this, [this] { cmbFakultasClick(); });
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, [this] { cmbDaftarKelasClick(); });
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmCetakKTM::cekAllClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmCetakKTM::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmCetakKTM::btnCetakClick);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmCetakKTM::BitBtn2Click);
}

void TfrmCetakKTM::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    QString official;
    // This is just the proposed name: the card takes whatever stands in the edit when it is made.
    QueryScalar(QStringLiteral("select fn_pejabat('purek1')"), official);
    edtRektor->setText(official);
    FillColumnCombo3(cmbFakultas, kCardFaculties);
    cmbFakultas->setDisplayColumn(2);
    // Fills the programmes of the faculty now selected, so the faculty list has to be filled
    // first.
    cmbFakultasClick();
    FillClassComboAll(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    FillYearCombo(cmbAngkatan);
    FillAcademicYearCombo(cmbThakad);
    // Has to follow the class list, whose column 2 it reads, and the year list, in which it
    // selects the active year.
    cmbDaftarKelasClick();
    edtTglBerlaku->setDate(QDate::currentDate());
    InitGrid();
}

void TfrmCetakKTM::cmbFakultasClick()
{
    // Column 0 is the faculty id, the first field of kCardFaculties; column 2, shown in the box,
    // is the programme's name.
    FillColumnCombo3(cmbJurusan, kCardProgrammes, {{QStringLiteral("fakultas_id"), cmbFakultas->columnText(0)}});
    cmbJurusan->setDisplayColumn(2);
}

void TfrmCetakKTM::cmbDaftarKelasClick()
{
    // The hidden third column of the class list, its semester system, decides which semesters are
    // offered and which period is preselected.
    const QString system = cmbDaftarKelas->columnText(2);
    FillSemesterCombo(cmbSemester, system);
    cmbSemester->setDisplayColumn(1);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveYear(cmbThakad, system);
}

void TfrmCetakKTM::InitGrid()
{
    plat::GridUpdate batch(Grid);
    // The headings have to follow the order of the Col constants used for loading and printing.
    // The empty one stands over the second address line, which continues "Alamat Rumah".
    Grid->initList({QStringLiteral("NO"), QStringLiteral("PRINT"), QStringLiteral("NIM"), QStringLiteral("NAMA "),
                    QStringLiteral("NIRM "), QStringLiteral("Alamat Rumah"), QString(), QStringLiteral("Fakultas "),
                    QStringLiteral("Jurusan "), QStringLiteral("Jenjang "), QStringLiteral("ID")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(10);
    // A load that finds nobody leaves the column like this, since LoadStudents starts with
    // InitGrid and brings the column back only for a list with rows.
    Grid->setColWidth(ColPrint, 0);  // until a load lists students
}

void TfrmCetakKTM::LoadStudents()
{
    InitGrid();
    plat::WaitCursor wait;
    // This query belongs to the data module and not to the window, so it is closed as soon as the
    // rows are in the grid.
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The names have to match the parameters of kCardStudents. Year and academic year go in as the
    // text shown, the programme as the id in column 0, and class list and semester as the chosen
    // key.
    OpenQuery(q, kCardStudents,
              {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
               {QStringLiteral("angkatan"), cmbAngkatan->currentText()},
               {QStringLiteral("thakad"), cmbThakad->currentText()},
               {QStringLiteral("semester"), cmbSemester->chosenKey()}});
    // Puts a blank before the text to keep it off the cell border: "ANI" is stored as " ANI". Code
    // that reads these cells has to trim them, as PrintCard does. The inner function holds its own
    // copy of the field name, because it runs after blankFirst has returned.
    const auto blankFirst = [](const char *field) {
        const QString name = QString::fromLatin1(field);
        return [name](const plat::RowSource &src, int r) { return QLatin1Char(' ') + src.text(r, src.fieldIndex(name)); };
    };
    plat::GridUpdate batch(Grid);
    // The id is loaded without the blank, so that an empty id cell can be recognised by isEmpty()
    // in btnCetakClick.
    Grid->loadRows(*q, {{ColId, "f_mahasiswa_id"},
                        {ColNIM, blankFirst("f_npm")},
                        {ColNama, blankFirst("f_nama")},
                        {ColNIRM, blankFirst("f_nirm")},
                        {ColAlamat1, blankFirst("f_alamat")},
                        {ColAlamat2, blankFirst("norumah")},
                        {ColFakultas, blankFirst("fakultas")},
                        {ColJurusan, blankFirst("jurusan")},
                        {ColJenjang, blankFirst("jenjang")}});
    q->close();
    if (!Grid->isEmptyList()) {
        btnCetak->setEnabled(true);  // stays enabled after a later load that finds none
        Grid->unhideColumn(ColPrint);
        Grid->setCheckBoxColumn(ColPrint);
    }
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(20);
    // Hidden from view, but still read when printing to tell rows with a student from blank ones.
    Grid->hideColumn(ColId);
    Grid->numberRows();
}

void TfrmCetakKTM::cekAllClick()
{
    // An empty list is left alone, so that its blank row gets no tick.
    if (!Grid->isEmptyList())
        Grid->setAllChecked(ColPrint, cekAll->isChecked());
}

void TfrmCetakKTM::btnCetakClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Anda Yakin Ingin Mencetak Semua Record Yang Dipilih  ?")))
        return;
    QList<plat::BatchDocument> cards;
    // Row 0 holds the headings. The id test skips a ticked row that has no student behind it.
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (Grid->isChecked(ColPrint, r) && !Grid->cell(ColId, r).isEmpty())
            cards.append({QStringLiteral("KTM ") + Grid->cell(ColNIM, r).trimmed(), [this, r] {
                              // Runs when the batch reaches this card, not in this loop, so r is
                              // captured by value. All cards share VCLReport1: each entry fills it
                              // and prepares its own pages before the next one fills it again.
                              PrintCard(r, false);
                              return VCLReport1.report().prepare();
                          }});
    plat::printBatch(cards);
}

// Reads the row from the grid, so the list must not be reloaded between ticking and printing.
// Without preview it only sets up the report, and the caller prepares the pages.
void TfrmCetakKTM::PrintCard(int row, bool preview)
{
    // The layout is the same for all cards, so without this step the second card would set the
    // file name the report already has.
    VCLReport1.setFileName(QString());
    VCLReport1.setFileName(gReportDir + QStringLiteral("rptCetakKTM.rep"));
    VCLReport1.setTopMargin(0);
    KtmCard card;
    // Trimming removes the blank that LoadStudents put in front.
    card.nim = Grid->cell(ColNIM, row).trimmed();
    card.nirm = Grid->cell(ColNIRM, row).trimmed();
    card.alamat1 = Grid->cell(ColAlamat1, row).trimmed();
    card.alamat2 = Grid->cell(ColAlamat2, row).trimmed();
    card.nama = Grid->cell(ColNama, row).trimmed();
    card.fakultas = Grid->cell(ColFakultas, row).trimmed();
    card.jurusan = Grid->cell(ColJurusan, row).trimmed();
    card.jenjang = Grid->cell(ColJenjang, row).trimmed();
    card.semester = cmbSemester->columnText(1);
    card.tahun = cmbThakad->currentText();
    card.pejabat = edtRektor->text();
    // An empty QTime with a valid date gives midnight, so 31/08 becomes 31/08 00:00.
    card.masaBerlaku = QDateTime(edtTglBerlaku->date(), QTime());
    SetKtmCardParams(VCLReport1, card);
    if (preview) {
        plat::WaitCursor wait;
        VCLReport1.execute(true, false);
    }
}
