/*
 * Adds or edits one competence. When adding, the server proposes a number for the chosen kind, and
 * does so again whenever the kind is chosen anew. When editing, the stored row is shown with its
 * kind locked, and only the description is written. The constructor loads nothing, so FormCreate
 * has to run before the dialog is shown; a save ends with the caller's callback and then accept.
 */
#include "curriculum/unitKBK1.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refedit.h"  // kMissingRecordGeneric
#include "core/unitDM.h"
#include "platform/guard.h"

TfrmKBK1 *frmKBK1 = nullptr;

namespace {
const QString kCompetenceKinds = QStringLiteral("select kdkodtbkod,nmkodtbkod from v_jeniskbk order by kdkodtbkod");
const QString kCompetencePropose = QStringLiteral("select fn_nomorurutkbk(:progdi_id, :kodekbk)");
const QString kCompetenceLoad = QStringLiteral("select * from tbl_kbk where f_kbk_id = :id");
// Kind and number are left out on purpose of the edit path: they keep the values given when the
// row was added.
const QString kCompetenceUpdate = QStringLiteral("UPDATE tbl_kbk  SET       f_keterangan=:keterangan  WHERE f_kbk_id = :kbk_id ");
const QString kCompetenceInsert = QStringLiteral(
    "INSERT INTO tbl_kbk(  f_progdi_id, f_kodekbk, f_nomorurut, f_keterangan  ) VALUES (  :progdi_id, :kodekbk, "
    ":nomorurut, :keterangan) ");
} // namespace

TfrmKBK1::TfrmKBK1(EditorOpening opening)
    : QDialog(nullptr), m_opening(std::move(opening)), m_instance(frmKBK1, this)
{
    setupUi(this);
    plat::connectGuarded(cmbKelompok, &QComboBox::activated, this, &TfrmKBK1::cmbKelompokClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmKBK1::btnSimpanClick);
    plat::connectGuarded(btnBatal, &QPushButton::clicked, this, &TfrmKBK1::btnBatalClick);
}

bool TfrmKBK1::isInsert() const { return m_opening.IsInsert(); }

void TfrmKBK1::FormCreate()
{
    FillColumnCombo2W(cmbKelompok, kCompetenceKinds, 30, 300);
    cmbKelompok->setDisplayColumn(1);
    // Filling the list does not send activated, so the first proposal is asked for here. When
    // editing, the call does nothing.
    cmbKelompokClick();
    if (isInsert())
        return;  // the proposal came with the kind
    m_id = m_opening.key;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kCompetenceLoad, {{QStringLiteral("id"), m_id}});
    // A row that has gone leaves the boxes unfilled without a message; a later save then changes
    // no row and reports it.
    if (q->isEmpty())
        return;
    edtKeterangan->setPlainText(q->field(QStringLiteral("f_keterangan")).asString());
    edtNoUrut->setText(q->field(QStringLiteral("f_nomorurut")).asString());
    SelectColumnComboByKey(cmbKelompok, q->field(QStringLiteral("f_kodekbk")).asString());
    cmbKelompok->setEnabled(false);
}

void TfrmKBK1::ProposeNumber()
{
    // Starts with the text already in the box, so that text stays if the query sets no value.
    QString number = edtNoUrut->text();
    QueryScalar(kCompetencePropose, number,
                {{QStringLiteral("progdi_id"), m_opening.filterKey},
                 {QStringLiteral("kodekbk"), cmbKelompok->columnText(0)}});
    edtNoUrut->setText(number);
}

void TfrmKBK1::cmbKelompokClick()
{
    if (isInsert())
        ProposeNumber();
}

void TfrmKBK1::btnSimpanClick()
{
    // Inner line breaks stay; only the ends are trimmed.
    const QString description = edtKeterangan->toPlainText().trimmed();
    // Tested after trimming, so a text of blanks and line breaks counts as empty. The dialog stays
    // open for another try.
    if (description.isEmpty()) {
        ShowMessageBox(QStringLiteral("Deskripsi Kompetensi Masih Kosong"), 0);
        return;
    }
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        if (isInsert()) {
            q->setSql(kCompetenceInsert);
            q->bind(QStringLiteral("progdi_id"), m_opening.filterKey);
            q->bind(QStringLiteral("kodekbk"), cmbKelompok->columnText(0));
            // Stores the number shown in the box; it is not asked for again at this point.
            q->bind(QStringLiteral("nomorurut"), edtNoUrut->text());
        } else {
            q->setSql(kCompetenceUpdate);
            q->bind(QStringLiteral("kbk_id"), m_id);
        }
        // Both statements have this parameter, so it is bound once for either branch.
        q->bind(QStringLiteral("keterangan"), description);
        q->execute();
        // Another workstation deleted the row meanwhile: nothing was written.
        if (!isInsert() && q->rowsAffected() == 0)
            ShowMessageBox(kMissingRecordGeneric, 0);
    }
    // Called after the query's block has ended, because the reload passed in by the list screen
    // uses the same ZQueryRs. It also runs when the row was missing, so the list can drop it.
    m_opening.Saved();
    accept();
}
