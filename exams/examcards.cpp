/*
 * Lists the students of one class whose semester balance fits the window's rules and prints or
 * previews an exam card for each. A choice in the window empties the grid, LoadStudents fills it
 * by one statement assembled from the constants below, and a print or double-click then works from
 * the grid's rows. Each card passes through m_printRow: it is set first, BuildCardSnapshot saves
 * that student's courses to a file, PrepareCard loads the file into the report, and RecordCard
 * notes the card as printed. The query object, the report and the snapshot file name are shared by
 * all cards, so one card has to be finished before the next begins.
 */
#include "exams/examcards.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/signatory.h"
#include "core/unitDM.h"
#include "exams/examlists.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>

namespace {

const QString kCardPeriodArgs = QStringLiteral(":thakad, cint2(:semester), cint2(:perkuliahan)");
// The students of the period; the student and cohort choices are appended as bound conditions.
// The period's figures come from the inlined row function, not a call per student and column;
// :jenis picks the KRS filter of fn_isikrssemesterkuliah (0 any, 1 face to face, 2 not), and
// only that one is looked up.
QString cardStudents(bool paidUp)
{
    // A balance of exactly 0 counts as paid up, since the two variants split at ">= 0" and "< 0".
    // The text ends inside the WHERE clause, so whatever is appended must begin with "and" or be
    // the ordering. A :jenis outside 0 to 2 makes the CASE null, and no student is listed.
    return QStringLiteral(
               " SELECT m.f_mahasiswa_id, m.f_npm, m.f_nama, m.f_nirm, fn_peminatan(m.f_peminatan_id), "
               "p.f_status5 as f_statuscetakkpu, fn_statusmahasiswa_teks(7, p.f_status7) as f_statusaktif, "
               "fn_namadosen(m.f_dosenpembimbing_id_1), p.f_saldo as fn_saldosemester, m.f_foto from tbl_mahasiswa m "
               "cross join lateral fn_periodemhs(m.f_mahasiswa_id, %1) p where m.f_progdi_id = cint8(:progdi_id) AND "
               "m.f_daftarkelas_id = cint8(:kelas) and p.f_isikrs = 1 and case cint4(:jenis) when 0 then "
               "p.f_krskuliah when 1 then p.f_krstatapmuka when 2 then p.f_krsnontatapmuka end = 1 and p.f_saldo %2")
        .arg(kCardPeriodArgs, paidUp ? QStringLiteral(">= 0 ") : QStringLiteral("< 0 "));
}
const QString kCardCohort = QStringLiteral(" and m.f_angkatan = cint4(:angkatan)");
const QString kCardOneStudent = QStringLiteral(" and m.f_npm = :npm1");
// Both ends are included, and a first number above the second simply finds nobody.
const QString kCardStudentRange = QStringLiteral(" and ( m.f_npm >= :npm1 AND  m.f_npm <= :npm2) ");
const QString kCardOrder = QStringLiteral(" order by m.f_npm ");

// Builds the course lines of one student's card. A column name cannot be a bound value, so the
// room and seat columns of the chosen exam are put into the text, while :ujian passes the same
// choice to the day and time functions. The two must agree, or a card would show the day of one
// exam with the room of the other.
QString cardCourses(bool uas)
{
    return QStringLiteral(
               " select f_kodemk, f_namamk, f_sks, f_kelas, f_tarifukv,  fn_hariujian(f_jadwal_id, cint2(:ujian))  as hari,  "
               "fn_jamujian(f_jadwal_id,cint2(:ujian))   as jam,  fn_namaruang(%1) as ruang,  %2 as noduduk  from "
               "v_krsmatakuliahkelas where  f_mahasiswa_id = :mahasiswa_id ")
        .arg(uas ? QStringLiteral("f_ruanguas") : QStringLiteral("f_ruanguts"),
             uas ? QStringLiteral("f_nodudukuas") : QStringLiteral("f_nodudukuts"));
}
const QString kCardFaceToFace = QStringLiteral(" and fn_statustatapmukamatakuliah(f_matakuliah_id) = '1'");
const QString kCardNotFaceToFace = QStringLiteral(" and fn_statustatapmukamatakuliah(f_matakuliah_id) = '0'");
const QString kCardPeriod = QStringLiteral(
    " and f_thakad =:thakad and f_semester = cint2(:semester) and f_perkuliahan = cint2(:perkuliahan) ");
// Exam day as a date text ("YYYY-MM-DD"), so the lines run in date order whatever the day names.
const QString kCardCourseOrder = QStringLiteral(
    " order by fn_jadwalujian_hari(f_jadwal_id,cint2(:ujian)) asc, fn_jadwalujian_jam(f_jadwal_id,cint2(:ujian)) asc ");
// A SELECT run for the effect of its function: RecordCard executes it for one student and period
// and uses no result.
const QString kCardRecord = QStringLiteral(
    " select fn_prosesstatusmahasiswa(f_mahasiswa_id,5, :thakad, cint2(:semester), cint2(:perkuliahan), cint2(1)) from "
    "tbl_mahasiswa   where f_mahasiswa_id = :mahasiswa_id ");
const QString kCardProgrammeHead = QStringLiteral("select fn_pejabatkrs(cint8(:progdi_id))");
const QString kCardBatchQuestion = QStringLiteral(
    "Anda Yakin Ingin Mencetak Semua Record   ? \r\nProgram Hanya Mencetak Record Terpilih & KPU Yg Belum DiCetak  ");

const QStringList kCardTitles{
    QStringLiteral("No"), QStringLiteral("ID MHS"), QStringLiteral("N I M"), QStringLiteral("N I R M"),
    QStringLiteral("N A M A"), QStringLiteral("Dosen PA"), QStringLiteral("Peminatan"),
    QStringLiteral("Saldo Semester"), QStringLiteral("Status Aktif"), QStringLiteral("Print"),
    QStringLiteral("Status Cetak")};
// Hidden from the operator but still needed in every row: the snapshot, the print record and the
// batch's test for a real row read the student's id from this column.
const QList<int> kCardHidden{KpuCol::MahasiswaId};

// Space on any cell of a row but its "Print" ticks or unticks that row's "Print", and goes no
// further (the grid would search for a text beginning with a blank and move the cursor).
class SpaceTicksPrint : public QObject {
public:
    // The grid is also the parent, so the filter lives exactly as long as the grid it watches.
    explicit SpaceTicksPrint(plat::StringGrid *grid) : QObject(grid), m_grid(grid) {}

protected:
    // Returning true ends the key press here, while false hands it on to the grid unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_grid || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const int row = m_grid->currentRow();
        // The "Print" column is left out because the grid toggles its own box there; handling it
        // here as well would compete with that. Header rows, rows without a tick box, cells that
        // may not be edited and Space with a modifier also go on to the grid.
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier || m_grid->currentCol() == KpuCol::Print
            || row < m_grid->fixedRows() || !m_grid->hasCheckBox(KpuCol::Print, row) || !m_grid->canEdit(KpuCol::Print, row))
            return false;
        m_grid->setChecked(KpuCol::Print, row, !m_grid->isChecked(KpuCol::Print, row));
        return true;
    }

private:
    plat::StringGrid *m_grid;
};
} // namespace

// Joins the same pieces as LoadStudents does for its cohort choice and leaves the placeholders
// unbound. With oneCohort the caller has :angkatan to bind besides the period, programme, class
// and :jenis values.
QString ExamCardStudentsSql(bool paidUp, bool oneCohort)
{
    return cardStudents(paidUp) + (oneCohort ? kCardCohort : QString()) + kCardOrder;
}

TExamCardWindow::TExamCardWindow(const ExamCardRules &rules, QWidget *parent) : QWidget(parent), m_rules(rules)
{
    // Closing the window deletes it, so it must be created with new, and a pointer kept elsewhere
    // dangles after the close. The report and the dataset are its children and go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    setWindowTitle(rules.caption);
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);
    AllowOnly(edtNIM_1, kDigits);
    AllowOnly(edtNIM_2, kDigits);

    Grid->setBanding(false);
    Grid->setSortOnTitleClick(true);
    Grid->setRowSelect(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setStyleHook(&BandExamListRow);
    // Titles are centred, as are the data columns outside Nim to Saldo; the text columns between
    // those two are left-aligned.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && col >= KpuCol::Nim && col <= KpuCol::Saldo ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    // Row 0 holds the titles, so "Print" can be edited from row 1 down. SpaceTicksPrint asks this
    // same rule through canEdit.
    Grid->setCanEditHook([](int col, int row) { return row > 0 && col == KpuCol::Print; });

    using Self = TExamCardWindow;
    // The activated signal comes from the operator's choice and not from setCurrentIndex, which is
    // why FormCreate calls the click handlers itself after filling the boxes.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    // The braced list needs one common pointer type, hence the cast of cmbSemester to its base
    // class.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan, cmbAngkatan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbThakadClick);
    plat::connectGuarded(cmbRange, &QComboBox::activated, this, &Self::cmbRangeClick);
    plat::connectGuarded(edtNIM_1, &QLineEdit::textEdited, this, &Self::edtNIM_1Change);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &Self::SpeedButton1Click);
    // The cell's coordinates are dropped because GridDblClick reads the grid's current row.
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
    // A click on a title sorts the rows, so their running numbers are given out again to follow
    // the new order.
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { Grid->numberRows(); });
    // Space ticks the row's "Print" wherever in the row the cursor stands; on "Print" itself the
    // grid's own tick box takes it.
    Grid->installEventFilter(new SpaceTicksPrint(Grid));
}

TExamCardWindow::~TExamCardWindow() = default;

// The shared choices are filled first, because the handlers called afterwards read the chosen
// class list and programme. The entries of the other boxes are tested or bound by position further
// down, so changing their order changes what is queried.
void TExamCardWindow::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillExamWindowChoices(cmbJurusan, cmbDaftarKelas, cmbSemester, cmbThakad, cmbPerkuliahan);
    cmbDaftarKelasClick();
    cmbRange->clear();
    cmbRange->addItems({QStringLiteral("PER MAHASISWA"), QStringLiteral("PER RANGE MHS"), QStringLiteral("PER ANGKATAN")});
    // This box narrows the courses printed on a card, whereas cmbFilterMhs below narrows the
    // students listed; its position is bound as :jenis, 0 to 2.
    cmbFilter->clear();
    cmbFilter->addItems({QStringLiteral("SEMUA MATAKULIAH"), QStringLiteral("HANYA TATAP MUKA"),
                         QStringLiteral("HANYA TA/SEMINAR/KP")});
    cmbFilterMhs->clear();
    cmbFilterMhs->addItems({QStringLiteral("SEMUA MHS"), QStringLiteral("MHS KULIAH TATAP MUKA"),
                            QStringLiteral("MHS TA/PRAK/KP")});
    cmbLaporan->clear();
    cmbLaporan->addItems({QStringLiteral("UJIAN TENGAH SEMESTER"), QStringLiteral("UJIAN AKHIR SEMESTER")});
    FillYearCombo(cmbAngkatan);
    // Put in front of the years so that position 0 means no cohort condition; LoadStudents adds
    // the condition for positions above 0.
    cmbAngkatan->insertItem(0, QStringLiteral("Seluruh Angkatan"));
    for (QComboBox *box : {cmbRange, cmbFilter, cmbFilterMhs, cmbLaporan, cmbAngkatan})
        box->setCurrentIndex(0);
    cmbJurusanClick();
    ShowRangeControls();
}

// The signatory belongs to the programme, so it is read again, and the grid is emptied because its
// rows were loaded for the former programme while a card takes its heading from the current
// choice.
void TExamCardWindow::cmbJurusanClick()
{
    LoadSignatory();
    InitGrid();
}

// The semesters offered depend on the class list, so they are refilled before the old rows are
// dropped.
void TExamCardWindow::cmbDaftarKelasClick()
{
    FillClassListSemesters(cmbDaftarKelas, cmbSemester);
    InitGrid();
}

// With documentSignatory both the post and the name are filled. Otherwise the name alone is looked
// up and the post field keeps its text, which PrepareCard still passes to the report.
void TExamCardWindow::LoadSignatory()
{
    const QString progdi = cmbJurusan->chosenKey();
    if (m_rules.documentSignatory) {
        const DocumentSignatory who = ReadDocumentSignatory(progdi);
        edtPejabatPangkat->setText(who.post);
        edtPejabat->setText(who.name);
    } else {
        QString name;
        QueryScalar(kCardProgrammeHead, name, {{QStringLiteral("progdi_id"), progdi}});
        edtPejabat->setText(name);
    }
}

// Printing is disabled along with the emptied grid, and LoadStudents enables it again once it has
// found rows.
void TExamCardWindow::InitGrid()
{
    btnCetak->setEnabled(false);
    ResetExamGrid(Grid, kCardTitles, 1, kCardHidden);
    Grid->setColumnEditable(KpuCol::Print);  // its columns are made afresh above
}

// Everything is hidden first and the chosen range then shows its own fields, so no case has to
// undo another. Clearing both numbers keeps an entry made for one range from being used in the
// next.
void TExamCardWindow::ShowRangeControls()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtNIM_1, edtNIM_2, lblSd, lblNIM, cmbAngkatan, lblAngkatan})
        w->hide();
    edtNIM_1->clear();
    edtNIM_2->clear();
    switch (cmbRange->currentIndex()) {
    case 0:
        lblNIM->show();
        edtNIM_1->show();
        break;
    case 1:
        lblNIM->show();
        edtNIM_1->show();
        lblSd->show();
        edtNIM_2->show();
        break;
    default:
        cmbAngkatan->show();
        lblAngkatan->show();
        break;
    }
}

void TExamCardWindow::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadStudents(); });
}

// The statement and its bound values follow the same range choice and must be changed together. A
// missing number returns before InitGrid, so the list already on screen survives the message.
void TExamCardWindow::LoadStudents()
{
    QString sql = cardStudents(m_rules.paidUp);
    const int range = cmbRange->currentIndex();
    auto needNim = [](QLineEdit *edit) {
        if (!edit->text().trimmed().isEmpty())
            return true;
        ShowMessageBox(QStringLiteral("NIM harus dimasukkan"), 0);
        edit->setFocus();
        return false;
    };
    if (range == 0) {
        if (!needNim(edtNIM_1))
            return;
        sql += kCardOneStudent;
    } else if (range == 1) {
        if (!needNim(edtNIM_1) || !needNim(edtNIM_2))
            return;
        sql += kCardStudentRange;
    } else if (cmbAngkatan->currentIndex() > 0) {
        sql += kCardCohort;
    }
    // The ordering goes last, since SQL accepts no further conditions after ORDER BY.
    sql += kCardOrder;
    InitGrid();
    plat::WaitCursor busy;
    {
        using namespace KpuCol;
        // BuildCardSnapshot uses this same query object, so everything needed later, photos
        // included, is taken out of the result before this block ends.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(sql);
        q->bind(QStringLiteral("kelas"), cmbDaftarKelas->chosenKey());
        q->bind(QStringLiteral("progdi_id"), cmbJurusan->chosenKey());
        q->bind(QStringLiteral("thakad"), cmbThakad->currentText());
        q->bind(QStringLiteral("semester"), cmbSemester->chosenKey());
        // Positions count from 0 and the stored value from 1, so the first entry is bound as 1.
        q->bind(QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1);
        q->bind(QStringLiteral("jenis"), cmbFilterMhs->currentIndex());
        // Bound under the same conditions that added the placeholders above, so each value has its
        // place in the text: one student binds npm1, a range binds npm1 and npm2, and a cohort
        // binds angkatan.
        if (range == 0 || range == 1)
            q->bind(QStringLiteral("npm1"), edtNIM_1->text());
        if (range == 1)
            q->bind(QStringLiteral("npm2"), edtNIM_2->text());
        if (range == 2 && cmbAngkatan->currentIndex() > 0)
            q->bind(QStringLiteral("angkatan"), cmbAngkatan->currentText());
        q->open();
        const bool thousands = m_rules.balanceInThousands;
        plat::GridUpdate update(Grid);
        // The student number is stored with a leading blank, so 123 becomes " 123". Code that
        // compares it, looks up a photo or names a document must trim the cell first.
        Grid->loadRows(*q, {{MahasiswaId, "f_mahasiswa_id"},
                            {Nim, [](const plat::RowSource &s, int r) { return QLatin1Char(' ') + ExamRoomCell::Text(s, r, "f_npm"); }},
                            {Nirm, "f_nirm"},
                            {Nama, "f_nama"},
                            {DosenPa, "fn_namadosen"},
                            {Peminatan, "fn_peminatan"},
                            {Saldo, [thousands](const plat::RowSource &s, int r) {
                                 const QString saldo = ExamRoomCell::Text(s, r, "fn_saldosemester");
                                 return thousands ? FormatThousands(saldo) : saldo;
                             }},
                            {StatusAktif, "f_statusaktif"},
                            {StatusCetak, "f_statuscetakkpu"}});
        // Each listed student's photo into the photo folder, for the card.
        const int foto = q->fieldIndex(QStringLiteral("f_foto"));
        const int npm = q->fieldIndex(QStringLiteral("f_npm"));
        for (int r = 0; r < q->rowCount(); ++r)
            CacheStudentPhoto(q->text(r, npm), q->bytes(r, foto));
        // An empty result gets no tick boxes and leaves the print button disabled, as InitGrid set
        // it.
        if (!Grid->isEmptyList()) {
            Grid->setCheckBoxColumn(Print);
            btnCetak->setEnabled(true);
        }
    }
    FinishExamGrid(Grid, kCardHidden);
    Grid->setFocus();
}

// Saves the courses of the student in m_printRow, which the caller must have set. The file name is
// the same for every card, so PrepareCard has to load the file before the next snapshot replaces
// it.
void TExamCardWindow::BuildCardSnapshot()
{
    const bool uas = cmbLaporan->currentIndex() == 1;
    QString sql = cardCourses(uas);
    if (cmbFilter->currentIndex() == 1)
        sql += kCardFaceToFace;
    else if (cmbFilter->currentIndex() == 2)
        sql += kCardNotFaceToFace;
    sql += kCardPeriod + kCardCourseOrder;
    // PrepareCard finds the snapshot through this global name, so it must not change between the
    // two calls.
    gCdsFile = QStringLiteral("rptCetakKPU.cds");
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    DM->ZRs->close();
    q->setSql(sql);
    q->bind(QStringLiteral("mahasiswa_id"), Grid->cell(KpuCol::MahasiswaId, m_printRow));
    q->bind(QStringLiteral("thakad"), cmbThakad->currentText());
    q->bind(QStringLiteral("semester"), cmbSemester->chosenKey());
    q->bind(QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1);
    // Position 0, the mid-semester exam, is bound as 1 and position 1, the final exam, as 2, in
    // step with the room and seat columns chosen through uas.
    q->bind(QStringLiteral("ujian"), cmbLaporan->currentIndex() + 1);
    DM->SaveSnapshot(gCdsFile);
}

// Puts the student's photo on the card when the operator asked for it. Without a tick, a row, a
// number or a usable file, it returns and leaves the picture object as the report file defines it.
void TExamCardWindow::frReport1BeforePrint()
{
    if (!cekFoto->isChecked() || m_printRow < 1)
        return;
    const QString nim = Grid->cell(KpuCol::Nim, m_printRow).trimmed();
    if (nim.isEmpty())
        return;
    const QString path = StudentPhotoPath(nim);
    const QFileInfo file(path);
    // A file of 500 bytes is passed over and one of 501 is shown, so a tiny or empty file does not
    // count as a photo.
    if (!file.exists() || file.size() <= 500)
        return;
    frReport1->setObjectVisible(QStringLiteral("PictureMhs"), true);
    frReport1->setPicture(QStringLiteral("PictureMhs"), QImage(path));
}

// Loads the layout and the snapshot, then fills in the headings from the row and the window's
// fields. It relies on m_printRow and on BuildCardSnapshot having just run for that row.
void TExamCardWindow::PrepareCard()
{
    using namespace KpuCol;
    gReportFile = QStringLiteral("rptCetakKPULunas.frf");
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // One report object serves every card of a batch, so the previous student's values are cleared
    // before new ones are set.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->setVariable(QStringLiteral("thakad"), (cmbSemester->columnText(1) + QStringLiteral(" - ")
                                                      + cmbPerkuliahan->currentText() + QStringLiteral(" - TAHUN ")
                                                      + cmbThakad->currentText()).toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("fakultas"), cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("nama"), Grid->cell(Nama, m_printRow));
    frReport1->setVariable(QStringLiteral("nim"), Grid->cell(Nim, m_printRow));
    frReport1->setVariable(QStringLiteral("nirm"), Grid->cell(Nirm, m_printRow));
    frReport1->setVariable(QStringLiteral("dosen"), Grid->cell(DosenPa, m_printRow));
    frReport1->setVariable(QStringLiteral("peminatan"), Grid->cell(Peminatan, m_printRow));
    // Taken from the field and not from the database, so the card bears the name that stands in
    // the window at that moment.
    frReport1->setVariable(QStringLiteral("namapejabat"), edtPejabat->text());
    frReport1->setVariable(QStringLiteral("kpu"), cmbLaporan->currentText().toUpper());
    frReport1->setVariable(QStringLiteral("koordinator"), edtPejabatPangkat->text());
    frReport1->setVariable(QStringLiteral("keterangan"), QString());
    // Called last because the picture object belongs to the layout loaded above; loading the
    // layout afterwards would discard the photo.
    frReport1BeforePrint();
}

void TExamCardWindow::RecordCard(int row)
{
    ExecuteStatement(kCardRecord, {{QStringLiteral("mahasiswa_id"), Grid->cell(KpuCol::MahasiswaId, row)},
                                   {QStringLiteral("thakad"), cmbThakad->currentText()},
                                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
    // The grid is brought into line without a reload, so a second batch run skips this row.
    Grid->setCell(KpuCol::StatusCetak, row, QStringLiteral("1"));
}

// Collects one document for each row that has a student, is ticked and has print status "0". Three
// ticked rows with status 0, 1 and 0 therefore give two cards. Nothing is built while collecting;
// each document carries the steps that prepare and record it.
void TExamCardWindow::btnCetakClick()
{
    using namespace KpuCol;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kCardBatchQuestion))
        return;
    // A card counts as printed once printed or saved: not one whose save, without a printer, the
    // person declined.
    QList<plat::BatchDocument> cards;
    for (int row = 1; row < Grid->rowCount(); ++row) {
        if (Grid->cell(MahasiswaId, row).isEmpty() || !Grid->isChecked(Print, row)
            || Grid->cell(StatusCetak, row) != QLatin1String("0"))
            continue;
        cards.append({(cmbLaporan->currentIndex() == 1 ? QStringLiteral("KPU UAS ") : QStringLiteral("KPU UTS "))
                          + Grid->cell(Nim, row).trimmed(),
                      [this, row] {
                          // The row is set when the card's turn comes, not when it is queued,
                          // because all cards share m_printRow. The row number is captured by
                          // value and the cells are read at that time, so the rows must keep their
                          // places until the batch is done.
                          m_printRow = row;
                          BuildCardSnapshot();
                          PrepareCard();
                          return frReport1->prepare();
                      },
                      [this, row] { RecordCard(row); }});
    }
    plat::printBatch(cards);
}

// Previews the current row whether or not it is ticked or already printed. The title row and a row
// without a student number are ignored.
void TExamCardWindow::GridDblClick()
{
    const int row = Grid->currentRow();
    if (row < 1 || Grid->cell(KpuCol::Nim, row).trimmed().isEmpty())
        return;
    m_printRow = row;
    BuildCardSnapshot();
    PrepareCard();
    // A previewed card counts as printed: it is recorded before the preview opens.
    RecordCard(row);
    frReport1->showPreviewWindow();
}

// Sets the print status back to "0" in the grid alone, so ticked cards already printed can go into
// the next batch. The database is not touched, and loading the list again brings back the recorded
// status. A blank row also gets "0", but the batch passes over it for want of a student id.
void TExamCardWindow::SpeedButton1Click()
{
    for (int row = 1; row < Grid->rowCount(); ++row)
        Grid->setCell(KpuCol::StatusCetak, row, QStringLiteral("0"));
}
