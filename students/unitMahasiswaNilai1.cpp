/*
 * Asks which grades of one student to show and opens TfrmMahasiswaNilai2 with the answer.
 * FormCreate fills the period lists from the intake year and semester system carried in m_student.
 * The dialog stays open, so m_student is kept for the next choice.
 */
#include "students/unitMahasiswaNilai1.h"

#include "core/fillers.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "students/unitMahasiswaNilai2.h"

TfrmMahasiswaNilai1 *frmMahasiswaNilai1 = nullptr;

TfrmMahasiswaNilai1::TfrmMahasiswaNilai1(GradesStudent student, QWidget *parent)
    : QDialog(parent), m_student(std::move(student)), m_instance(frmMahasiswaNilai1, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmMahasiswaNilai1"));
    btnKeluar->setAutoDefault(false);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmMahasiswaNilai1::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMahasiswaNilai1::btnKeluarClick);
    // Picking a period implies the period view. activated ignores selections made by code, so the
    // preselection in FormCreate leaves the radio buttons alone. The cast gives the braced list
    // one element type.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, [this](int) { cmbPerkuliahanClick(); });
}

void TfrmMahasiswaNilai1::FormCreate()
{
    FillLectureKinds(cmbPerkuliahan);
    // The years from the student's intake; a row without a numeric intake year opens nothing.
    const QString intake = m_student.intake;
    bool ok = false;
    const int firstYear = intake.toInt(&ok);
    if (!ok)
        throw plat::ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(intake));
    FillAcademicYearsFrom(cmbThakad, firstYear);
    const QString system = m_student.semesterSystem;
    FillSemesterCombo(cmbSemester, system);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    SelectActiveYear(cmbThakad, system);
    // The active year can be missing from a list that starts at the intake year; the first year is
    // then taken.
    if (cmbThakad->currentIndex() < 0 && cmbThakad->count() > 0)
        cmbThakad->setCurrentIndex(0);
}

void TfrmMahasiswaNilai1::cmbPerkuliahanClick() { rbNilaiSemester->setChecked(true); }

// The period is read for the transcript too, where TfrmMahasiswaNilai2 does not use it.
void TfrmMahasiswaNilai1::btnSimpanClick()
{
    ShowRowWindow<TfrmMahasiswaNilai2>(rbNilaiSemester->isChecked() ? GradesView::Period : GradesView::Transcript, m_student,
                                       ShownPeriod::FromSelectors(cmbThakad, cmbSemester, cmbPerkuliahan),
                                       this);
}
