/*
 * Loads a student by NIM and reads or sets numbered flags of the chosen period through two server
 * functions, called once per flag code in a single select. Bind comes first, then FormCreate.
 * LoadStudent keeps the student's id and semester system, moves the combos to that system's active
 * period and ends in ShowStatus, which hands over to the subclass's ShowFlags; a user's choice in
 * a period combo goes there directly. A change of the search text clears the student, so SetFlags
 * has no id to write with until the next load.
 */
#include "core/studentperiodflags.h"

#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// %1 takes the window's extra columns, which must begin with a comma. They follow the class-list
// column because LoadStudent reads that one by position, as field(4).
const QString kStudentFlagsStudent = QStringLiteral(
    "select f_mahasiswa_id, f_npm, f_nama, f_progdi_id, fn_daftarkelasmhs(f_mahasiswa_id)%1  FROM tbl_mahasiswa where "
    "f_npm = :npm ");
const QString kStudentFlagsRead = QStringLiteral(" select %1   FROM tbl_mahasiswa where f_npm = :npm ");
const QString kStudentFlagsReadOne =
    QStringLiteral("fn_statusmahasiswa(f_mahasiswa_id, %1,:thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kStudentFlagsWrite =
    QStringLiteral(" select %1   from tbl_mahasiswa   where f_mahasiswa_id = :mahasiswa_id ");
const QString kStudentFlagsWriteOne = QStringLiteral(
    "fn_prosesstatusmahasiswa(f_mahasiswa_id,%1, :thakad, cint2(:semester), cint2(:perkuliahan), cint2(%2))");

// Codes 3 and 7 give two fn_statusmahasiswa columns in that order; ReadFlags relies on column i
// belonging to codes[i].
QString StudentFlagsReadSql(const QList<int> &codes)
{
    QStringList reads;
    for (int code : codes)
        reads << kStudentFlagsReadOne.arg(code);
    return kStudentFlagsRead.arg(reads.join(QStringLiteral(",   ")));
}

// A select does the writing, because the change is made by the server function it calls; each code
// adds one call.
QString StudentFlagsWriteSql(const QList<int> &codes, int value)
{
    QStringList writes;
    for (int code : codes)
        writes << kStudentFlagsWriteOne.arg(code).arg(value);
    return kStudentFlagsWrite.arg(writes.join(QStringLiteral(" ,  ")));
}
} // namespace

TStudentPeriodFlagsDialog::TStudentPeriodFlagsDialog(QWidget *parent) : QDialog(parent) {}

void TStudentPeriodFlagsDialog::Bind(const Controls &controls, const Member &member)
{
    m_c = controls;
    m_member = member;
    m_c.memoInfo->setReadOnly(true);
    m_c.memoInfo->setFocusPolicy(Qt::NoFocus);  // a notice to read: typing starts in the NIM box
    m_c.edtSearch->setMaxLength(10);
    m_c.edtSearch->setFocus();
    // Enter in the NIM box loads the student and nothing more: no button of the dialog is
    // pressed by it.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    m_c.cmbSemester->setDisplayColumn(1);
    using Self = TStudentPeriodFlagsDialog;
    plat::connectGuarded(m_c.edtSearch, &QLineEdit::textChanged, this, &Self::edtSearchChange);
    plat::connectGuarded(m_c.edtSearch, &QLineEdit::returnPressed, this, [this] { edtSearchKeyPress(Qt::Key_Return); });
    // activated fires for a user's choice and not for selections made by code, so LoadStudent can
    // set the combos without a status read for each. The cast gives the list one pointer type.
    for (QComboBox *box : {m_c.cmbThakad, static_cast<QComboBox *>(m_c.cmbSemester), m_c.cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbThakadClick);
}

void TStudentPeriodFlagsDialog::FormCreate()
{
    m_c.memoInfo->setPlainText(QStringLiteral("PERHATIAN : \n") + m_member.notice);
    FillAcademicYearCombo(m_c.cmbThakad);
    FillLectureKinds(m_c.cmbPerkuliahan);
    FillSemesterCombo(m_c.cmbSemester, QStringLiteral("A"));
    ClearStudent();
}

// Leaves edtSearch alone: this runs on each change of that box and must not wipe what is being
// typed.
void TStudentPeriodFlagsDialog::ClearStudent()
{
    m_c.edtNIM->clear();
    m_c.edtNama->clear();
    m_studentId.clear();
    m_system = QStringLiteral("A");
    FillSemesterCombo(m_c.cmbSemester, m_system);
}

void TStudentPeriodFlagsDialog::edtSearchKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadStudent();
}

void TStudentPeriodFlagsDialog::LoadStudent()
{
    const QString typed = m_c.edtSearch->text();
    if (typed.trimmed().isEmpty())
        return;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kStudentFlagsStudent.arg(m_member.extraColumns), {{QStringLiteral("npm"), typed}});
        if (q->isEmpty()) {
            ShowMessageBox(m_member.notFound + typed, 0);
            return;
        }
        m_c.edtNIM->setText(q->field(QStringLiteral("f_npm")).asString());
        m_studentId = q->field(QStringLiteral("f_mahasiswa_id")).asString();
        m_system = q->field(4).asString();
        m_c.edtNama->setText(q->field(QStringLiteral("f_nama")).asString());
        StudentLoaded(*q);
    }
    // The block above has to end first, as ShowStatus can lead to ReadFlags, which opens the same
    // shared query. The semester list is refilled before one of its entries is selected.
    FillSemesterCombo(m_c.cmbSemester, m_system);
    SelectActiveSemester(m_c.cmbSemester, m_system);
    SelectActiveLectureKind(m_c.cmbPerkuliahan, m_system);
    SelectActiveYear(m_c.cmbThakad, m_system);
    ShowStatus();
}

void TStudentPeriodFlagsDialog::ShowStatus()
{
    if (!m_c.edtNIM->text().isEmpty())
        ShowFlags();
}

QStringList TStudentPeriodFlagsDialog::ReadFlags(const QList<int> &codes) const
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, StudentFlagsReadSql(codes),
              {{QStringLiteral("thakad"), m_c.cmbThakad->currentText()},
               {QStringLiteral("semester"), m_c.cmbSemester->chosenKey()},
               {QStringLiteral("perkuliahan"), m_c.cmbPerkuliahan->currentIndex() + 1},
               {QStringLiteral("npm"), m_c.edtSearch->text()}});
    QStringList texts;
    // The result has one entry per code even without a row, so callers can index it: two codes
    // then give two empty texts.
    for (int i = 0; i < codes.size(); ++i)
        texts << (q->isEmpty() ? QString() : q->field(i).asString());
    return texts;
}

// The window is not refreshed here; ShowStatus has to be called to show the new state.
void TStudentPeriodFlagsDialog::SetFlags(const QList<int> &codes, int value)
{
    if (m_studentId.isEmpty())
        return;
    ExecuteStatement(StudentFlagsWriteSql(codes, value),
                     {{QStringLiteral("thakad"), m_c.cmbThakad->currentText()},
                      {QStringLiteral("semester"), m_c.cmbSemester->chosenKey()},
                      {QStringLiteral("perkuliahan"), m_c.cmbPerkuliahan->currentIndex() + 1},
                      {QStringLiteral("mahasiswa_id"), StrToIntOrZero2(m_studentId)}});
}
