/*
 * Shows the one stored intake row in a year list and a semester list and writes the user's choice
 * back. FormCreate fills both lists first, because LoadIntake can only select an entry that is
 * already there. LoadIntake and SaveIntake share the query DM->ZQueryRs, each under its own
 * ClosingQuery.
 */
#include "admissions/unitPeriodePMB.h"

#include "admissions/intakeoffice.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refedit.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"

TfrmPeriodePMB *frmPeriodePMB = nullptr;

namespace {
const QString kLoad = QStringLiteral("select * from tbl_angkatanpmb limit 1");
const QString kUpdated = QStringLiteral("Data Telah DiUpdate");
const QString kNoYear = QStringLiteral("Periode PMB Belum Dipilih");
} // namespace

TfrmPeriodePMB::TfrmPeriodePMB(QWidget *parent) : QDialog(parent), m_instance(frmPeriodePMB, this)
{
    setupUi(this);
    btnKeluar->setShortcut(Qt::Key_Escape);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmPeriodePMB::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmPeriodePMB::btnKeluarClick);
}

void TfrmPeriodePMB::FormCreate()
{
    // Emptied first so that a repeated FormCreate does not start from the old years.
    cmbAngkatan->clear();
    FillYearCombo(cmbAngkatan);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    LoadIntake();
}

void TfrmPeriodePMB::LoadIntake()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(kLoad);
    q->open();
    // With no intake row, both lists stay as FormCreate left them.
    if (q->isEmpty())
        return;
    // A stored year outside the list shows no year.
    cmbAngkatan->setCurrentIndex(cmbAngkatan->findText(q->field(QStringLiteral("f_angkatan")).asString()));
    SelectColumnComboByKey(cmbSemester, q->field(QStringLiteral("f_semester")).asString());
}

void TfrmPeriodePMB::SaveIntake()
{
    // Without a chosen year the intake would be stored empty.
    if (cmbAngkatan->currentIndex() < 0 || cmbAngkatan->currentText().trimmed().isEmpty()) {
        ShowMessageBox(kNoYear, 0);
        cmbAngkatan->setFocus();
        return;
    }
    // Declared outside the block so that the ClosingQuery is gone before a message box opens and
    // waits for the user.
    int written = 0;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        written = StoreIntakePeriod(*q, cmbAngkatan->currentText(), cmbSemester->chosenKey());
    }
    // Success only when the intake row was there to change.
    if (written > 0)
        ShowMessageBox(kUpdated, 1);
    else
        ShowMessageBox(kMissingRecordGeneric, 0);
}
