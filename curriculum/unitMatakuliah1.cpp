/*
 * Edits one course: its fields, its lecturer and the specialisations it is linked to. The
 * constructor wires the widgets, and FormCreate then fills the choices and either proposes a code
 * for a new course or loads the stored one. The specialisation grid depends on the chosen year,
 * and the proposed code on year, type, kind and ticks, so a change of year refills the grid before
 * it asks for a code. Saving validates, writes the course through the shared query, tells the list
 * through the scope's callbacks and closes. A read-only variant shares the code but can't save.
 */
#include "curriculum/unitMatakuliah1.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refform.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpressionValidator>

TfrmMatakuliah1 *frmMatakuliah1 = nullptr;

namespace {

// The id has to stay the first column and the name the last: the combos are keyed by column 0 and
// display the last one.
const QString kTypes = QStringLiteral(
    "select  f_jenismatakuliah_id,f_kodejenismk, f_namajenismk from tbl_jenismatakuliah order by f_urutanjenismk");
const QString kCourseKinds = QStringLiteral(
    "select  f_matakuliahpilihan_id,f_nama from tbl_matakuliahpilihan order by f_matakuliahpilihan_id");
const QString kGroups = QStringLiteral(
    "select f_kelompokmatakuliah, f_namakelompokmatakuliah from tbl_kelompokmatakuliah order by f_kelompokmatakuliah "
    "asc");
// Offered for a new course; an existing one chooses among the years of kCourseProgrammeYears,
// which are read from the course table and so include its own.
const QString kCourseAllYears = QStringLiteral("select f_kurikulum from tbl_kurikulum order by f_kurikulum  ");
// The programme is bound.
const QString kCourseProgrammeYears = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = :progdi_id order by f_kurikulum");
const QString kSpecialisations = QStringLiteral(
    "select * from tbl_peminatan where f_progdi_id = :progdi_id and f_kurikulum = :kurikulum order by f_kodeminat");
const QString kCourseSpecialisations = QStringLiteral(
    "select * from tbl_matakuliahpeminatan where f_matakuliah_id = :matakuliah_id");
const QString kCourseLoad = QStringLiteral(
    "SELECT *,fn_namadosen(f_dosenpengampu)  FROM tbl_matakuliah WHERE  f_matakuliah_id =:matakuliah_id");
// The server works out the code. Its five parameters are bound in ProposeCourseCode, where an
// empty choice arrives as NULL.
const QString kCoursePropose = QStringLiteral(
    "select fn_kodemk_nourut(:progdi_id, cint2(:kurikulum), fn_jenismatakuliah_kopertis(:kelompok_mk), "
    ":kelompok_pilihan, :peminatan) ");
// Called once for each grid row, with value 1 for a ticked specialisation and 0 for an unticked
// one.
const QString kLink = QStringLiteral(
    "select fn_prosesmatakuliahpeminatan(:matakuliah_id, :peminatan_id, cint2(:value))");
// :username stands here twice, for f_userinput and f_username, and is bound once. Some parameters
// don't carry their column's name: :minimumipk fills f_syaratipk and :maxjumlahd fills
// f_maksnilaid.
const QString kCourseInsert = QStringLiteral(
    "INSERT INTO tbl_matakuliah (  f_kodemk ,  f_namamk ,  f_namamk_english ,  f_jenismatakuliah_id ,  f_kurikulum ,  "
    "f_progdi_id ,  f_sks ,  f_syaratskslulus ,  f_nilailulus ,  f_semester ,  f_trimester ,  f_kelompokmatakuliah ,  "
    "f_statusaktif ,  f_syaratipk    ,  f_maksnilaid   ,  f_userinput ,  f_komputer ,  f_username , "
    "f_tarifmatakuliah,  f_dosenpengampu , f_matakuliahpilihan_id , f_abaikanpresensi  ) VALUES (  :kodemk ,  "
    ":namamk , :namamk_english ,  :jenismatakuliah_id ,  :kurikulum ,  :progdi_id ,  :sks ,  :syaratskslulus ,  "
    ":nilailulus ,  :semester ,  :trimester ,  :kelompokmatakuliah ,  :statusaktif ,  :minimumipk ,  :maxjumlahd ,  "
    ":username ,  :komputer ,  :username ,  :tarifmatakuliah,   :dosenpengampu,   :matakuliahpilihan_id,  "
    ":abaikanpresensi  )");
// Takes the same parameters as the insert plus :matakuliah_id, so one list of binds serves both.
// It writes all these columns each time, including those whose controls are locked, which send
// back the value they show.
const QString kCourseUpdate = QStringLiteral(
    "UPDATE tbl_matakuliah SET  f_kodemk  =:kodemk   ,  f_namamk  =:namamk     ,  f_namamk_english =:namamk_english ,  "
    "f_jenismatakuliah_id  =:jenismatakuliah_id     ,  f_kurikulum  =:kurikulum     ,  f_progdi_id  =:progdi_id     ,  "
    "f_sks  =:sks     ,  f_syaratskslulus  =:syaratskslulus     ,  f_nilailulus  =:nilailulus     ,  f_semester  "
    "=:semester     ,  f_trimester  =:trimester     ,  f_kelompokmatakuliah =:kelompokmatakuliah,  f_statusaktif  "
    "=:statusaktif     ,  f_syaratipk  =:minimumipk     ,  f_maksnilaid  =:maxjumlahd     ,  f_userinput  =:username "
    "    ,  f_komputer  =:komputer     ,  f_username =:username , f_tanggalupdate = now(),  f_tarifmatakuliah = "
    ":tarifmatakuliah,   f_dosenpengampu = :dosenpengampu,  f_matakuliahpilihan_id = :matakuliahpilihan_id,  "
    "f_abaikanpresensi = :abaikanpresensi  WHERE f_matakuliah_id =:matakuliah_id");
const QString kMissing = QStringLiteral("Nomor ID Record  Tidak Ada Dalam Database");

// ColMinatId is shrunk to width 0 but is still read to match and save the links.
enum SpecialisationColumn { ColMinatId, ColTick, ColMinatKode, ColMinatNama };

// An empty choice or box goes to the server as NULL, never as an empty text for a number.
QVariant orNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

} // namespace

TfrmMatakuliah1::TfrmMatakuliah1(CourseDialogScope scope) : TfrmMatakuliah1(std::move(scope), false) {}

// Sets up either the editor or the read-only view, without reading any data; FormCreate does that.
// setupUi has to come first, as everything after it uses the widgets it creates.
TfrmMatakuliah1::TfrmMatakuliah1(CourseDialogScope scope, bool readOnly)
    : QDialog(nullptr), m_scope(std::move(scope)), m_readOnly(readOnly)
{
    setupUi(this);
    // Second names for the same two spin boxes, so disabling edtSKS in FormCreate locks UPsks.
    edtSKS = UPsks;
    edtSyaratSKSLulus = upSksLulus;
    if (readOnly) {
        setObjectName(QStringLiteral("frmMatakuliah1Browse"));
        setWindowTitle(QStringLiteral("Matakuliah"));
        Panel1->setEnabled(false);
        btnSimpan->hide();
        SpeedButton1->hide();
    } else {
        setObjectName(QStringLiteral("frmMatakuliah1"));
        lblTrimester->hide();
        cmbTrimester->hide();
        // Set only by the editor, so opening a read-only view leaves the pointer to an open editor
        // alone.
        frmMatakuliah1 = this;
        // The lecturer in charge of the course: name into the field, staff id into its tag.
        m_lookups.field(Lookup::Staff, 14, edtDosen, PickText::Name, PickId::Tag);
    }
    // The numeric edits take digits and the point only.
    auto *numbers = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    // The pattern accepts an empty box as well, which is why btnSimpanClick puts "0" into empty
    // ones.
    for (QLineEdit *edit : {edtTarifUKV, edtMinIPK, edtMinDE})
        edit->setValidator(numbers);

    // Without a header row, grid row r is row r of the specialisation query.
    GridKonsentrasi->setFixedRows(0);
    GridKonsentrasi->setFixedCols(0);
    GridKonsentrasi->setColCount(4);
    GridKonsentrasi->setRowCount(0);
    GridKonsentrasi->setDefaultRowHeight(20);
    GridKonsentrasi->setRowSelect(true);
    GridKonsentrasi->setBanding(false);
    GridKonsentrasi->setAutoNumber(false);

    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmMatakuliah1::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMatakuliah1::btnKeluarClick);
    // QComboBox emits activated only for a choice by the user, so filling the boxes or loading a
    // course from code doesn't start these handlers.
    plat::connectGuarded(cmbKurikulum1, &QComboBox::activated, this, &TfrmMatakuliah1::cmbKurikulum1Click);
    plat::connectGuarded(cmbJenisMatakuliah, &QComboBox::activated, this, &TfrmMatakuliah1::cmbJenisMatakuliahClick);
    plat::connectGuarded(cmbKelompok, &QComboBox::activated, this, &TfrmMatakuliah1::cmbJenisMatakuliahClick);
    plat::connectGuarded(cmbPilihan, &QComboBox::activated, this, &TfrmMatakuliah1::cmbPilihanClick);
    plat::connectGuarded(GridKonsentrasi, &plat::StringGrid::checkBoxClicked, this,
                         [this](int, int, bool) { GridKonsentrasiCheckBoxClick(); });
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmMatakuliah1::SpeedButton1Click);
}

// The comparison keeps a read-only view, or an editor that has since been replaced, from clearing
// a pointer that isn't its own.
TfrmMatakuliah1::~TfrmMatakuliah1()
{
    if (frmMatakuliah1 == this)
        frmMatakuliah1 = nullptr;
}

// False for a read-only view whatever mode the scope carries, so such a view goes the way of an
// existing course.
bool TfrmMatakuliah1::isInsert() const { return !m_readOnly && m_scope.mode == FormMode::Add; }

// Prepares the dialog for display and returns false when the course to be shown is no longer
// stored, after telling the user. The order matters: the combos are filled first, because
// loadCourse can only select entries that exist.
bool TfrmMatakuliah1::FormCreate()
{
    if (!m_readOnly) {
        // Outside the input window an existing course keeps its code, credits and year.
        if (m_scope.lockExisting) {
            edtSKS->setEnabled(false);
            cmbKurikulum1->setEnabled(false);
            edtKodeMK->setEnabled(false);
        }
    }
    edtNamaJurusan->setText(m_scope.programmeName);
    FillColumnCombo3(cmbJenisMatakuliah, kTypes);
    FillColumnCombo2(cmbPilihan, kCourseKinds);
    FillColumnCombo2(cmbKelompok, kGroups);
    // Shows the name instead of the id: the three columns of kTypes give index 2, the two of
    // kCourseKinds give index 1.
    for (plat::ColumnComboBox *box : {cmbJenisMatakuliah, cmbPilihan, cmbKelompok})
        box->setDisplayColumn(box->columnCount() - 1);
    FillGradeLetters(cmbSyaratNilaiLulus);
    FillOneToEight(cmbSemester);
    FillOneToFourteen(cmbTrimester);
    if (isInsert())
        FillComboFromSql(cmbKurikulum1, kCourseAllYears);
    else
        FillComboFromSql(cmbKurikulum1, kCourseProgrammeYears, {{QStringLiteral("progdi_id"), m_scope.programmeId}});
    InitSpecialisationGrid();
    if (isInsert()) {
        // Comes last for a new course, since the proposal reads the year, the combos and the
        // ticks.
        ProposeCourseCode();
        return true;
    }
    // Only this path sets m_courseId, which loading, ticking and updating rely on; it stays unset
    // for a new course.
    m_courseId = m_scope.courseId;
    if (!loadCourse()) {
        ShowMessageBox(kMissing, 0);
        return false;
    }
    // The grid was first filled for whatever year the combo held; now it is the course's own. The
    // refill drops all ticks, so it must precede TickCourseSpecialisations.
    InitSpecialisationGrid();
    TickCourseSpecialisations();
    return true;
}

// Copies the stored course into the controls, or returns false and leaves them untouched if the id
// finds no row.
bool TfrmMatakuliah1::loadCourse()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kCourseLoad, {{QStringLiteral("matakuliah_id"), m_courseId}});
    if (q->isEmpty())
        return false;
    // Reads a field of the current row as text. Where a number is needed toInt follows, which
    // gives 0 for an empty text.
    auto text = [q](const char *field) { return q->field(QString::fromLatin1(field)).asString(); };
    edtKodeMK->setText(text("f_kodemk"));
    edtNamaMK->setText(text("f_namamk"));
    edtSubjectName->setText(text("f_namamk_english"));
    UPsks->setValue(text("f_sks").toInt());
    upSksLulus->setValue(text("f_syaratskslulus").toInt());
    SelectComboByText(cmbSyaratNilaiLulus, text("f_nilailulus"));
    SelectComboByText(cmbKurikulum1, text("f_kurikulum"));
    SelectComboByText(cmbSemester, text("f_semester"));
    SelectComboByText(cmbTrimester, text("f_trimester"));
    SelectColumnComboByKey(cmbJenisMatakuliah, text("f_jenismatakuliah_id"));
    SelectColumnComboByKey(cmbKelompok, text("f_kelompokmatakuliah"));
    SelectColumnComboByKey(cmbPilihan, text("f_matakuliahpilihan_id"));
    edtTarifUKV->setText(text("f_tarifmatakuliah"));
    edtMinIPK->setText(text("f_syaratipk"));
    edtMinDE->setText(text("f_maksnilaid"));
    edtDosen->setText(text("fn_namadosen"));
    // The box shows the lecturer's name while the tag holds the staff id. Saving binds the tag, so
    // both must be set together.
    SetFieldTag(edtDosen, text("f_dosenpengampu").toInt());
    cekAktif->setChecked(text("f_statusaktif") == QLatin1String("1"));
    cekPresensi->setChecked(text("f_abaikanpresensi") == QLatin1String("1"));
    return true;
}

// Rebuilds the grid from the specialisations of the programme and the chosen year, all unticked.
// Callers that need the course's stored ticks have to set them again afterwards.
void TfrmMatakuliah1::InitSpecialisationGrid()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // With no year chosen NULL is bound; a comparison with NULL matches nothing, so the grid ends
    // up empty.
    OpenQuery(q, kSpecialisations,
              {{QStringLiteral("progdi_id"), m_scope.programmeId},
               {QStringLiteral("kurikulum"), orNull(cmbKurikulum1->currentText())}});
    plat::GridUpdate update(GridKonsentrasi);
    // Going through zero rows discards the cells and ticks of the previous year before the new
    // rows are made.
    GridKonsentrasi->setRowCount(0);
    GridKonsentrasi->setRowCount(q->rowCount());
    for (int r = 0; r < q->rowCount(); ++r) {
        GridKonsentrasi->setCell(ColMinatId, r, q->fieldAt(r, QStringLiteral("f_peminatan_id")).asString());
        GridKonsentrasi->setCell(ColMinatKode, r, q->fieldAt(r, QStringLiteral("f_kodeminat")).asString());
        GridKonsentrasi->setCell(ColMinatNama, r, q->fieldAt(r, QStringLiteral("f_namaminat")).asString());
        GridKonsentrasi->addCheckBox(ColTick, r, false);
    }
    GridKonsentrasi->setColumnEditable(ColTick);
    GridKonsentrasi->autoSizeColumns(10);
    // Has to follow the auto-size, which would give the id column a width again.
    GridKonsentrasi->setColWidth(ColMinatId, 0);
}

// Ticks the rows whose id is among the course's links and unticks the others. With links 3 and 7
// and rows 3, 5 and 7, the first and third rows are ticked; a link without a row in the grid has
// no effect.
void TfrmMatakuliah1::TickCourseSpecialisations()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kCourseSpecialisations, {{QStringLiteral("matakuliah_id"), m_courseId}});
    QStringList linked;
    for (int r = 0; r < q->rowCount(); ++r)
        linked << q->fieldAt(r, QStringLiteral("f_peminatan_id")).asString();
    for (int r = 0; r < GridKonsentrasi->rowCount(); ++r)
        GridKonsentrasi->setChecked(ColTick, r, linked.contains(GridKonsentrasi->cell(ColMinatId, r)));
}

// Also false for a grid without rows, so the save checks the row count before it insists on a
// tick.
bool TfrmMatakuliah1::HasTickedSpecialisation() const
{
    for (int r = 0; r < GridKonsentrasi->rowCount(); ++r)
        if (GridKonsentrasi->isChecked(ColTick, r))
            return true;
    return false;
}

// Gives the code of the ticked specialisation if there is exactly one, otherwise "0". One tick on
// a row with code "02" returns "02"; no tick, or two ticks, return "0", as the course then belongs
// to no single specialisation.
QString TfrmMatakuliah1::SingleTickedSpecialisationCode() const
{
    QString code;
    int ticked = 0;
    for (int r = 0; r < GridKonsentrasi->rowCount(); ++r)
        if (GridKonsentrasi->isChecked(ColTick, r)) {
            ++ticked;
            code = GridKonsentrasi->cell(ColMinatKode, r);
        }
    return ticked == 1 ? code : QStringLiteral("0");
}

// Needs m_courseId and is therefore called only after an update. Rows without a tick are sent as
// well, so that a link can be taken away.
void TfrmMatakuliah1::SaveSpecialisationTicks()
{
    for (int r = 0; r < GridKonsentrasi->rowCount(); ++r)
        CallServerFunction(kLink, {{QStringLiteral("matakuliah_id"), m_courseId},
                                   {QStringLiteral("peminatan_id"), GridKonsentrasi->cell(ColMinatId, r)},
                                   {QStringLiteral("value"), GridKonsentrasi->isChecked(ColTick, r) ? 1 : 0}});
}

// Asks the server for a code that fits the current choices and puts it in the code box, replacing
// what stood there. An existing course keeps its code because of the first test.
void TfrmMatakuliah1::ProposeCourseCode()
{
    if (!isInsert())
        return;
    if (cmbKurikulum1->currentText().isEmpty()) {
        const QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));
        // The year is added only if the list lacks it, which avoids a duplicate; a box that isn't
        // editable can select only an entry it has.
        if (cmbKurikulum1->findText(year) < 0)
            cmbKurikulum1->addItem(year);
        cmbKurikulum1->setCurrentText(year);
    }
    edtKodeMK->setText(CallServerFunction(
        kCoursePropose, {{QStringLiteral("progdi_id"), m_scope.programmeId},
                   {QStringLiteral("kurikulum"), cmbKurikulum1->currentText()},
                   {QStringLiteral("kelompok_mk"), orNull(cmbJenisMatakuliah->columnText(0))},
                   {QStringLiteral("kelompok_pilihan"), orNull(cmbPilihan->columnText(0))},
                   {QStringLiteral("peminatan"), SingleTickedSpecialisationCode()}}));
}

void TfrmMatakuliah1::cmbKurikulum1Click()
{
    // The refill clears the ticks, and the proposal reads them, so the code must be asked for
    // second.
    InitSpecialisationGrid();
    ProposeCourseCode();
}

void TfrmMatakuliah1::cmbJenisMatakuliahClick() { ProposeCourseCode(); }
void TfrmMatakuliah1::cmbPilihanClick() { ProposeCourseCode(); }
void TfrmMatakuliah1::GridKonsentrasiCheckBoxClick() { ProposeCourseCode(); }

// The pair Lookup::Staff and 14 must match the field registered in the constructor, which is where
// the chosen lecturer is put.
void TfrmMatakuliah1::SpeedButton1Click() { OpenLookup(Lookup::Staff, 14); }

// Checks the input, writes the course and closes the dialog. A failed check shows its message,
// moves the focus to the control concerned and returns before anything is written.
void TfrmMatakuliah1::btnSimpanClick()
{
    if (m_readOnly)
        return;
    // The trim makes a code of blanks count as missing, though the text is stored as typed.
    if (edtKodeMK->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Kode Matakuliah Required"), 0);
        edtKodeMK->setFocus();
        return;
    }
    if (edtNamaMK->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Nama  Matakuliah Required"), 0);
        edtNamaMK->setFocus();
        return;
    }
    const bool insert = isInsert();
    // A course whose programme and year have no specialisation stays common to all.
    if (!insert && GridKonsentrasi->rowCount() > 0 && !HasTickedSpecialisation()) {
        ShowMessageBox(QStringLiteral("Minimal Satu Konsentrasi Harus Dipilih"), 0);
        GridKonsentrasi->setFocus();
        return;
    }
    // These three are bound as text for numeric values, so an empty box is turned into "0" first.
    for (QLineEdit *edit : {edtTarifUKV, edtMinIPK, edtMinDE})
        if (edit->text().trimmed().isEmpty())
            edit->setText(QStringLiteral("0"));

    // Declared outside the block because the count is needed after the query has been closed.
    int written = 0;
    {
        // The block ends the use of the shared query before the callbacks and server calls below,
        // which may need it.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(insert ? kCourseInsert : kCourseUpdate);
        q->bind(QStringLiteral("kodemk"), edtKodeMK->text());
        q->bind(QStringLiteral("namamk"), edtNamaMK->text());
        q->bind(QStringLiteral("namamk_english"), edtSubjectName->text());
        // Column 0 is the key of the chosen entry, not the name on display; no choice becomes
        // NULL.
        q->bind(QStringLiteral("jenismatakuliah_id"), orNull(cmbJenisMatakuliah->columnText(0)));
        q->bind(QStringLiteral("kurikulum"), orNull(cmbKurikulum1->currentText()));
        q->bind(QStringLiteral("progdi_id"), m_scope.programmeId);
        q->bind(QStringLiteral("sks"), UPsks->value());
        q->bind(QStringLiteral("syaratskslulus"), upSksLulus->value());
        q->bind(QStringLiteral("nilailulus"), cmbSyaratNilaiLulus->currentText());
        q->bind(QStringLiteral("semester"), orNull(cmbSemester->currentText()));
        q->bind(QStringLiteral("trimester"), orNull(cmbTrimester->currentText()));
        q->bind(QStringLiteral("kelompokmatakuliah"), orNull(cmbKelompok->columnText(0)));
        q->bind(QStringLiteral("statusaktif"), cekAktif->isChecked() ? 1 : 0);
        q->bind(QStringLiteral("minimumipk"), edtMinIPK->text().trimmed());
        q->bind(QStringLiteral("maxjumlahd"), edtMinDE->text().trimmed());
        q->bind(QStringLiteral("username"), gUserName);
        q->bind(QStringLiteral("komputer"), gComputerName);
        q->bind(QStringLiteral("tarifmatakuliah"), edtTarifUKV->text().trimmed());
        q->bind(QStringLiteral("dosenpengampu"), FieldTag(edtDosen));
        q->bind(QStringLiteral("matakuliahpilihan_id"), orNull(cmbPilihan->columnText(0)));
        q->bind(QStringLiteral("abaikanpresensi"), cekPresensi->isChecked() ? 1 : 0);
        // The insert has no such parameter.
        if (!insert)
            q->bind(QStringLiteral("matakuliah_id"), m_courseId);
        q->execute();
        written = q->rowsAffected();
    }
    if (insert) {
        // A new course has no row in the list yet, so the whole list is read again; after an
        // update refreshing the one row is enough.
        m_scope.reloadList();
    } else if (written == 0) {
        // Another workstation removed the course meanwhile.
        ShowMessageBox(kMissing, 0);
        m_scope.reloadList();
    } else {
        // The links follow the stored course, so a refused update leaves them as they were.
        SaveSpecialisationTicks();
        m_scope.refreshRow();
    }
    // Lets pending events, such as repaints of the list, run before the dialog closes. It also
    // closes when the course was found missing, as there is nothing left to edit.
    QCoreApplication::processEvents();
    accept();
}
