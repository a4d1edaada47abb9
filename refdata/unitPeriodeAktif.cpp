/*
 * Shows and changes the active period stored for each semester system. The constructor only
 * connects the controls, so FormCreate must run before the form is of use: it fills the choices
 * and then calls cmbJenisClick, as does each later choice of a system, to refill the semesters and
 * load that system's row. LoadPeriod and SavePeriod take turns on one query of the data module,
 * each setting its own statement and parameters.
 */
#include "refdata/unitPeriodeAktif.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "core/refedit.h"

TfrmPeriodeAktif *frmPeriodeAktif = nullptr;

namespace {
const QString kSystems = QStringLiteral("select * from tbl_jenisperkuliahan order by f_kode");
const QString kActivePeriodLoad = QStringLiteral("select * from tbl_periodeaktif WHERE f_jenisperkuliahan = :jenis");
const QString kActivePeriodUpdate = QStringLiteral(
    "update tbl_periodeaktif set f_thakad = :angkatan , f_semester = :semester , f_perkuliahan = :perkuliahan  "
    "where f_jenisperkuliahan = :jenis");
const QString kUpdated = QStringLiteral("Data Telah DiUpdate");
} // namespace

void FillPeriodChoices(plat::ColumnComboBox *jenis, QComboBox *angkatan, QComboBox *perkuliahan)
{
    angkatan->clear();
    FillAcademicYearCombo(angkatan);
    perkuliahan->clear();
    FillLectureKinds(perkuliahan);
    FillColumnCombo2W(jenis, kSystems, 50, 200);
}

void ShowStoredPeriod(const plat::Query &q, QComboBox *angkatan, QComboBox *perkuliahan, plat::ColumnComboBox *semester)
{
    // findText gives -1 for a year that is not listed, which leaves the box without a choice.
    angkatan->setCurrentIndex(angkatan->findText(q.field(QStringLiteral("f_thakad")).asString()));
    // Lecture kinds are stored from 1 and listed from 0: a stored 2 selects index 1. SavePeriod
    // adds the 1 back.
    SelectPosition(perkuliahan, int(q.field(QStringLiteral("f_perkuliahan")).asInteger()) - 1);
    SelectColumnComboByKey(semester, q.field(QStringLiteral("f_semester")).asString());
}

TfrmPeriodeAktif::TfrmPeriodeAktif(QWidget *parent) : QDialog(parent), m_instance(frmPeriodeAktif, this)
{
    setupUi(this);
    plat::connectGuarded(cmbJenis, &QComboBox::activated, this, &TfrmPeriodeAktif::cmbJenisClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmPeriodeAktif::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmPeriodeAktif::btnKeluarClick);
}

void TfrmPeriodeAktif::FormCreate()
{
    FillPeriodChoices(cmbJenis, cmbAngkatan, cmbPerkuliahan);
    cmbJenisClick();
}

void TfrmPeriodeAktif::cmbJenisClick()
{
    // The semesters depend on the system and must be in place before LoadPeriod selects one of
    // them.
    FillSemesterCombo(cmbSemester, cmbJenis->columnText(0));
    LoadPeriod();
}

void TfrmPeriodeAktif::LoadPeriod()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(kActivePeriodLoad);
    q->param(QStringLiteral("jenis")).setValue(cmbJenis->columnText(0));
    q->open();
    // With no row, the year and lecture kind keep what they showed before.
    if (!q->isEmpty())
        ShowStoredPeriod(*q, cmbAngkatan, cmbPerkuliahan, cmbSemester);
}

void TfrmPeriodeAktif::SavePeriod()
{
    // Declared outside the block so that the count outlives it: work on the shared query ends
    // before a message box opens and waits for the user.
    int written = 0;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kActivePeriodUpdate);
        q->param(QStringLiteral("jenis")).setValue(cmbJenis->columnText(0));
        q->param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText());
        q->param(QStringLiteral("perkuliahan")).setValue(cmbPerkuliahan->currentIndex() + 1);
        q->param(QStringLiteral("semester")).setValue(cmbSemester->chosenKey());
        q->execute();
        written = q->rowsAffected();
    }
    // A system without its period row: nothing was stored, so nothing is reported as stored.
    if (written > 0)
        ShowMessageBox(kUpdated, 1);
    else
        ShowMessageBox(kMissingRecordGeneric, 0);
}
