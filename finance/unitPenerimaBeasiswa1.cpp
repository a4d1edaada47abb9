/*
 * Gives one student an award from the fund chosen in the browse. LoadRecord shows the fund and
 * keeps its remaining balance, the lookup supplies the student, and SaveRecord checks the input
 * and lets a single server function do the award. Ids travel in field hints: the fund's in
 * edtKode, the student's in edtMahasiswa.
 */
#include "finance/unitPenerimaBeasiswa1.h"

#include "core/fieldslots.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QToolButton>

TfrmPenerimaBeasiswa1 *frmPenerimaBeasiswa1 = nullptr;

namespace penerima_edit {
// The remaining balance is worked out by the server and read under the alias sisa.
const QString kFund = QStringLiteral(
    "select *, fn_sisabeasiswa(f_beasiswa_id) as sisa from v_beasiswa where f_beasiswa_id =:beasiswa_id");
// Although a select, this carries out the award; its single result is the message shown to the
// operator.
const QString kAward = QStringLiteral(
    "select fn_inputpenerimabeasiswa (  :mahasiswa_id ,  :beasiswa_id ,  :saldoawal ,  :komputer ,  :username   ) ");
} // namespace penerima_edit

TfrmPenerimaBeasiswa1::TfrmPenerimaBeasiswa1(EditorOpening opening)
    : TRefEdit(std::move(opening)), m_instance(frmPenerimaBeasiswa1, this)
{
    setupUi(this);
    ConnectButtons();
    // Grey marks the fields filled by code or by the lookup, leaving edtJumlah as the one to type
    // in.
    for (QLineEdit *shown : {edtKode, edtNama, edtTotal, edtSisa, edtMahasiswa}) {
        QPalette grey = shown->palette();
        grey.setColor(QPalette::Base, QColor(192, 192, 192));
        shown->setPalette(grey);
    }
    AttachDigitsOnly(edtJumlah);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmPenerimaBeasiswa1::SpeedButton1Click);
    // The pick's name shows in "Mahasiswa Penerima", its id goes into the field's hint.
    m_lookups.field(Lookup::Student, 5, edtMahasiswa, PickText::Name, PickId::Hint);
}

// The dialog always works on the fund chosen in the browse.
void TfrmPenerimaBeasiswa1::FormCreate() { LoadRecord(); }

void TfrmPenerimaBeasiswa1::LoadRecord()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, penerima_edit::kFund, {{QStringLiteral("beasiswa_id"), Opening().filterKey}});
    if (q->isEmpty())
        return;
    edtKode->setText(q->field(QStringLiteral("f_kodebeasiswa")).asString());
    // SaveRecord takes the fund id from this hint, not from the visible code.
    SetFieldHint(edtKode, q->field(QStringLiteral("f_beasiswa_id")).asString());
    edtNama->setText(q->field(QStringLiteral("f_namabeasiswa")).asString());
    edtTotal->setText(FormatThousands(q->field(QStringLiteral("f_jumlahbeasiswa")).asString()));
    const QString remaining = q->field(QStringLiteral("sisa")).asString();
    edtSisa->setText(FormatThousands(remaining));
    // Kept as a number because edtSisa holds formatted text, which toLongLong would not parse once
    // it has separators.
    m_remaining = remaining.toLongLong();
}

// The lookup and the number 5 must match the registration in the constructor, which names the
// field that receives the pick.
void TfrmPenerimaBeasiswa1::SpeedButton1Click() { OpenLookup(Lookup::Student, 5); }

QString TfrmPenerimaBeasiswa1::StudentId() const { return FieldHint(edtMahasiswa); }

void TfrmPenerimaBeasiswa1::SaveRecord()
{
    const QString amount = edtJumlah->text().trimmed();
    // The whole balance may be awarded: with 500000 left, 500000 passes and 500001 is refused. An
    // empty amount skips this test and gets its own message further down.
    if (!amount.isEmpty() && amount.toLongLong() > m_remaining) {
        ShowMessageBox(QStringLiteral("Beasiswa Tidak Boleh Melebihi Dana Sisa Beasiswa"), 0);
        edtJumlah->clear();
        edtJumlah->setFocus();
        return;
    }
    // The hint is tested, not the visible name, because the id is what the server needs.
    if (StudentId().isEmpty()) {
        ShowMessageBox(QStringLiteral("Mahasiswa Required"), 0);
        return;
    }
    if (amount.isEmpty()) {
        ShowMessageBox(QStringLiteral("Jumlah Beasiswa Required"), 0);
        edtJumlah->setFocus();
        return;
    }
    // One call: the function awards and answers what it did.
    const QString answer = CallServerFunction(penerima_edit::kAward,
                                              {{QStringLiteral("mahasiswa_id"), StudentId()},
                                               {QStringLiteral("beasiswa_id"), FieldHint(edtKode)},
                                               {QStringLiteral("saldoawal"), amount},
                                               {QStringLiteral("komputer"), gComputerName},
                                               {QStringLiteral("username"), gUserName}});
    ShowMessageBox(answer, 1);
    Opening().Saved();
    accept();
}
