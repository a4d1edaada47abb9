/*
 * Lets the user choose a source programme and has a server function copy its criteria to the
 * programme whose key came with the opening.
 */
#include "surveys/unitEDOMKriteria2.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "platform/columncombo.h"
#include "platform/guard.h"

TfrmEDOMKriteria2 *frmEDOMKriteria2 = nullptr;

namespace edomkriteria2 {
// Argument order matters: progdi_1 is the programme copied from, taken from the combo, and
// progdi_2 the one written to, taken from the opening.
const QString kCopy = QStringLiteral("select fn_edom_salin_kriteria(cint4(:progdi_1), cint4(:progdi_2))");
}

TfrmEDOMKriteria2::TfrmEDOMKriteria2(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_instance(frmEDOMKriteria2, this)
{
    setupUi(this);
    plat::connectGuarded(btnSalin, &QPushButton::clicked, this, &TfrmEDOMKriteria2::btnSalinClick);
    plat::connectGuarded(LMDButton2, &QPushButton::clicked, this, &TfrmEDOMKriteria2::LMDButton2Click);
}

void TfrmEDOMKriteria2::FormCreate()
{
    FillProgdiFacultyComboForUser(cmbJurusanSource);
    cmbJurusanSource->setDisplayColumn(2);
}

void TfrmEDOMKriteria2::btnSalinClick()
{
    // The server's refusal (same programme, answered questionnaire) is shown, not dropped.
    const QString refusal = CallServerFunction(edomkriteria2::kCopy,
                                               {{QStringLiteral("progdi_1"), cmbJurusanSource->chosenKey()},
                                                {QStringLiteral("progdi_2"), m_opening.filterKey}});
    // The function's text result doubles as its error report: empty means there is nothing to tell
    // the user.
    if (!refusal.isEmpty())
        ShowMessageBox(refusal, 0);
    m_opening.Saved();
    accept();
}
