/*
 * Hands its controls and four extra mark columns to the shared student window; the handlers here
 * only clear, load or open the lookup. A change of the NIM text empties the grid and the student
 * at once, so that one student's rows do not stay beside another's number.
 */
#include "krs/unitKRSCetak.h"

#include "core/keyfilters.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"

TfrmKRSCetak *frmKRSCetak = nullptr;

TfrmKRSCetak::TfrmKRSCetak(QWidget *parent) : TKrsStudentWindow(parent), m_instance(frmKRSCetak, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmKRSCetak"));
    Bind(ControlsOf(this),
         KrsColumnsWithMarks({{QStringLiteral("ABSEN "), QStringLiteral("f_nilaiabsen")},
                              {QStringLiteral("TUGAS "), QStringLiteral("f_nilaitugas")},
                              {QStringLiteral("UTS "), QStringLiteral("f_nilaiuts")},
                              {QStringLiteral("UAS "), QStringLiteral("f_nilaiuas")}}),
         false);
    // NIMs are stored in capitals; the field types them so.
    UpperCaseInput(edtNIM);
    using Self = TfrmKRSCetak;
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, &Self::edtNIMChange);
    plat::connectGuarded(btnSearchMHS, &QToolButton::clicked, this, &Self::btnSearchMHSClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    // The same 9 is passed to OpenLookup in btnSearchMHSClick; change both together.
    m_lookups.field(Lookup::Student, 9, edtNIM, PickText::Number, PickId::None);
}

void TfrmKRSCetak::edtNIMChange()
{
    InitGrid();
    ClearStudent();
}

void TfrmKRSCetak::btnBrowseClick() { LoadWithBrowseDisabled(); }

void TfrmKRSCetak::btnSearchMHSClick() { OpenLookup(Lookup::Student, 9); }
