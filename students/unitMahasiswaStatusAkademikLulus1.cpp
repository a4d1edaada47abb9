/*
 * Records a student's graduation in two writes: the status of the chosen period through
 * SaveAcademicStatus, then dates, numbers and titles in the student's own row. LoadGraduation
 * prepares the form from the stored graduation data and the latest regular period. A ticked box
 * beside a date means there is none, and BoundDate turns that into NULL on saving. The second
 * write runs only if the server accepted the first, and the caller's reload comes after both.
 */
#include "students/unitMahasiswaStatusAkademikLulus1.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "students/unitMahasiswaStatusAkademikBase.h"

#include <QDate>

TfrmMahasiswaStatusAkademikLulus1 *frmMahasiswaStatusAkademikLulus1 = nullptr;

namespace {
// Regular means f_perkuliahan = 1. Sorting year and then semester downwards with limit 1 leaves
// the newest such period.
const QString kLatestRegular = QStringLiteral(
    "select f_thakad, f_semester , f_registrasi from tbl_mahasiswahistori where f_mahasiswa_id = :id and "
    "f_perkuliahan = 1 order by f_thakad desc, f_semester desc limit 1");
const QString kGraduation = QStringLiteral(
    "select f_thakad_lulus, f_semester_lulus , f_tglyudisium, f_tglskdekan,f_noskdekan,  f_noseritranskrip_lulusan , "
    "f_judultugasakhir, f_judulpkl     from tbl_mahasiswa where f_mahasiswa_id  = :id");
// An absent date is bound as NULL here, never as the hidden picker's date.
const QString kGraduationUpdate = QStringLiteral(
    "update tbl_mahasiswa set  f_statusaktif = 3, f_tglyudisium = :tglyudisium ,   f_tglskdekan = :tglskdekan ,    "
    "f_noseritranskrip_lulusan = :noseritranskrip_lulusan,   f_judultugasakhir = :judultugasakhir ,   f_judulpkl = "
    ":judulpkl,   f_noskdekan = :noskdekan,   f_thakad_lulus = :thakad_lulus,   f_semester_lulus = :semester_lulus   "
    "where f_mahasiswa_id  = :id");
// Position in cmbStatusAkademik as well as the status sent to the server. kGraduationUpdate writes
// the same 3 as a literal into f_statusaktif, so the two must be changed together.
constexpr int kGraduated = 3;

// A stored date, or today's date with the "absent" box ticked (no date, or the empty date of year 1899).
void ShowDate(QDateEdit *picker, QCheckBox *absent, const plat::Field &field)
{
    // NULL and any day in 1899 give today's date, a ticked box and a hidden picker; 14 May 2020
    // gives that date, an unticked box and a visible picker.
    const QDate date = field.isNull() ? QDate() : field.asDate();
    const bool missing = !date.isValid() || date.year() == 1899;
    picker->setDate(missing ? ServerNow().date() : date);
    absent->setChecked(missing);
    // Set directly because setChecked sends toggled only when the state changes, so the slot may
    // not run here.
    picker->setVisible(!missing);
}

QVariant BoundDate(const QDateEdit *picker, const QCheckBox *absent)
{
    // The hidden picker still holds today's date, so the box decides and not the picker.
    return absent->isChecked() ? QVariant() : QVariant(picker->date());
}
} // namespace

TfrmMahasiswaStatusAkademikLulus1::TfrmMahasiswaStatusAkademikLulus1(EditorOpening opening, QString semesterSystem,
                                                                     QWidget *parent)
    : QDialog(parent),
      m_opening(std::move(opening)),
      m_semesterSystem(std::move(semesterSystem)),
      m_instance(frmMahasiswaStatusAkademikLulus1, this)
{
    setupUi(this);
    setWindowFlag(Qt::Dialog);
    btnKeluar->setAutoDefault(false);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmMahasiswaStatusAkademikLulus1::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMahasiswaStatusAkademikLulus1::btnKeluarClick);
    plat::connectGuarded(cekTglLulus, &QCheckBox::toggled, this, &TfrmMahasiswaStatusAkademikLulus1::cekTglLulusClick);
    plat::connectGuarded(cekTglSK, &QCheckBox::toggled, this, &TfrmMahasiswaStatusAkademikLulus1::cekTglSKClick);
    // textEdited is sent for typing only, so the setText here does not call this again, and a
    // number loaded from the database keeps its case until it is edited. The cursor is restored
    // because setText moves it to the end.
    plat::connectGuarded(edtNoSKDekan, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = edtNoSKDekan->cursorPosition();
        edtNoSKDekan->setText(text.toUpper());
        edtNoSKDekan->setCursorPosition(at);
    });
}

void TfrmMahasiswaStatusAkademikLulus1::FormCreate()
{
    // The combos have to be filled before LoadGraduation, which only selects among their items.
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillSemesterCombo(cmbSemester, m_semesterSystem);
    FillAcademicStatus(cmbStatusAkademik);
    LoadGraduation();
}

void TfrmMahasiswaStatusAkademikLulus1::LoadGraduation()
{
    const QString id = m_opening.filterKey;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // Copied out because the next OpenQuery reuses the same query object and drops this result.
    QString latestYear;
    QString latestSemester;
    OpenQuery(q, kLatestRegular, {{QStringLiteral("id"), id}});
    if (!q->isEmpty()) {
        latestYear = q->field(QStringLiteral("f_thakad")).asString();
        latestSemester = q->field(QStringLiteral("f_semester")).asString();
        // Presets the status of the latest regular period. Unless that is already 3, the user has
        // to choose the graduated status before btnSimpanClick goes on.
        SelectPosition(cmbStatusAkademik, int(q->field(QStringLiteral("f_registrasi")).asInteger()));
    }
    OpenQuery(q, kGraduation, {{QStringLiteral("id"), id}});
    if (q->isEmpty())
        return;
    const QString year = q->field(QStringLiteral("f_thakad_lulus")).asString().trimmed();
    // The period is taken from the first source that has one: the stored graduation period, the
    // latest regular period, then the active period of the semester system. A year of blanks
    // counts as not stored.
    if (!year.isEmpty()) {
        SelectComboByText(cmbThakad, year);
        SelectColumnComboByKey(cmbSemester, q->field(QStringLiteral("f_semester_lulus")).asString());
    } else if (!latestYear.isEmpty()) {
        // No graduation period yet: the latest regular period is the likely one.
        SelectComboByText(cmbThakad, latestYear);
        SelectColumnComboByKey(cmbSemester, latestSemester);
    } else {
        const QString system = m_semesterSystem;
        SelectActiveYear(cmbThakad, system);
        SelectActiveSemester(cmbSemester, system);
    }
    edtNoTranskrip->setText(q->field(QStringLiteral("f_noseritranskrip_lulusan")).asString());
    edtNoSKDekan->setText(q->field(QStringLiteral("f_noskdekan")).asString());
    edtJudulTA->setPlainText(q->field(QStringLiteral("f_judultugasakhir")).asString());
    edtJudulPKL->setPlainText(q->field(QStringLiteral("f_judulpkl")).asString());
    ShowDate(edtTglLulus, cekTglLulus, q->field(QStringLiteral("f_tglyudisium")));
    ShowDate(edtTglSK, cekTglSK, q->field(QStringLiteral("f_tglskdekan")));
}

void TfrmMahasiswaStatusAkademikLulus1::btnSimpanClick()
{
    // Checked before anything is written: with position 1 chosen, for example, the message appears
    // and the dialog stays open.
    if (cmbStatusAkademik->currentIndex() != kGraduated) {
        ShowMessageBox(QStringLiteral("Hanya Status Lulus Yang Dapat Diproses Lewat Menu ini"), 0);
        return;
    }
    const QString semester = cmbSemester->chosenKey();
    // Also stops before the first write, so a missing semester leaves both the history and the
    // student's row as they were.
    if (cmbSemester->itemIndex() < 0)
        throw plat::Error(QStringLiteral("Semester kelulusan belum dipilih"));
    const QString id = m_opening.filterKey;
    // Comes first because the server can refuse it; in that case the update of tbl_mahasiswa below
    // is not run and the input stays on screen.
    const QString refusal = SaveAcademicStatus(id, cmbThakad->currentText(), semester,
                                               cmbPerkuliahan->currentIndex() + 1, kGraduated);
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, 0);
        return;
    }
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(kGraduationUpdate);
    q->bind(QStringLiteral("id"), id);
    q->bind(QStringLiteral("tglyudisium"), BoundDate(edtTglLulus, cekTglLulus));
    q->bind(QStringLiteral("tglskdekan"), BoundDate(edtTglSK, cekTglSK));
    q->bind(QStringLiteral("noseritranskrip_lulusan"), edtNoTranskrip->text());
    q->bind(QStringLiteral("judultugasakhir"), edtJudulTA->toPlainText());
    q->bind(QStringLiteral("judulpkl"), edtJudulPKL->toPlainText());
    q->bind(QStringLiteral("noskdekan"), edtNoSKDekan->text());
    // The same year and semester that went into the status call. LoadGraduation finds them here
    // the next time and prefers them to the latest regular period.
    q->bind(QStringLiteral("thakad_lulus"), cmbThakad->currentText());
    q->bind(QStringLiteral("semester_lulus"), semester);
    q->execute();
    ShowMessageBox(QStringLiteral("Data kelulusan Mahasiswa Telah DiUpdate"), 0);
    // The callback runs LoadHistory, which opens ZQueryRs again, so q must not be needed after
    // this line.
    m_opening.Saved();
    accept();
}
