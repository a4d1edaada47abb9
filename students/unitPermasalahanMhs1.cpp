/*
 * Shows one problem report and stores the answer to it. FormCreate() has to be called after
 * construction: it takes the report id from the opening into m_id and fills the fields, and
 * btnKirimClick() writes under that id. Both buttons run the opening's saved() before they end the
 * dialog, so the caller refreshes its list while the dialog still exists.
 */
#include "students/unitPermasalahanMhs1.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QCoreApplication>

TfrmPermasalahanMhs1 *frmPermasalahanMhs1 = nullptr;

namespace {
const QString kReport = QStringLiteral(
    "select * from v_mahasiswakonsultasidikjar where f_mahasiswakonsultasidikjar_id =:id");
// Status 1 makes the report list add the answering person and the date below the answer. Sending
// again overwrites text, date and user.
const QString kAnswer = QStringLiteral(
    "update tbl_mahasiswakonsultasidikjar SET   f_jawaban= :jawaban ,    f_tanggalbaca= current_date,    "
    "f_status= 1,    f_replyby = :reply  where f_mahasiswakonsultasidikjar_id =:id");
} // namespace

TfrmPermasalahanMhs1::TfrmPermasalahanMhs1(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_instance(frmPermasalahanMhs1, this)
{
    setupUi(this);
    plat::connectGuarded(btnKirim, &QPushButton::clicked, this, &TfrmPermasalahanMhs1::btnKirimClick);
    plat::connectGuarded(btnTutup, &QPushButton::clicked, this, &TfrmPermasalahanMhs1::btnTutupClick);
}

void TfrmPermasalahanMhs1::FormCreate()
{
    m_id = m_opening.key;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kReport, {{QStringLiteral("id"), m_id}});
    // With no row there are no field values to show, so the fields stay as the form created them.
    if (q->isEmpty())
        return;
    edtNPM->setText(q->field(QStringLiteral("f_npm")).asString());
    edtNama->setText(q->field(QStringLiteral("f_nama")).asString());
    edtTanggal->setText(fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"),
                                            q->field(QStringLiteral("f_tanggal")).asDateTime()));
    edtMasalah->setPlainText(q->field(QStringLiteral("f_message")).asString());
    edtJawaban->setPlainText(q->field(QStringLiteral("f_jawaban")).asString());
}

void TfrmPermasalahanMhs1::btnKirimClick()
{
    // Trimming serves only the test for an empty answer; the text is stored with its spaces and
    // line breaks as typed.
    const QString answer = edtJawaban->toPlainText();
    if (answer.trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Jawaban Tidak Boleh Kosong"), 0);
        edtJawaban->setFocus();
        return;
    }
    // Supervisor accounts answer as 0: they have no staff row. A report deleted meanwhile
    // has no id left to write.
    if (!m_id.isEmpty())
        ExecuteStatement(kAnswer, {{QStringLiteral("jawaban"), answer},
                                   {QStringLiteral("reply"), StrToIntOrZero2(gUserId)},
                                   {QStringLiteral("id"), m_id}});
    m_opening.Saved();
    accept();
}

void TfrmPermasalahanMhs1::btnTutupClick()
{
    m_opening.Saved();
    QCoreApplication::processEvents();
    reject();
}
