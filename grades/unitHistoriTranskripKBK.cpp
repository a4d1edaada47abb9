/*
 * Shows one transcript entry of a student for a course and lets the user delete it. The caller
 * constructs the dialog, calls FormCreate to load the entry, and then shows it. The entry's id
 * travels in the tooltip of the grade box, from FormCreate to btnHapusClick.
 */
#include "grades/unitHistoriTranskripKBK.h"

#include "core/formats.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"

const QString TfrmHistoriTranskripKBK::kAskDelete = QStringLiteral("Yakin Ingin Menghapus Nilai ini ?");

namespace historitranskrip {
// Ordered by id because FormCreate shows only the first row: of entries 12 and 40, the user sees
// and can delete 12.
const QString kRead = QStringLiteral(
    "select f_transkrip_id, f_nilaihuruf, f_thakad, semester as f_semester, f_perkuliahan, f_username, f_komputer, "
    "f_tanggalupdate from v_transkripmatakuliah where f_mahasiswa_id = cint8(:mahasiswa_id) and f_matakuliah_id = "
    "cint8(:matakuliah_id) order by f_transkrip_id");
const QString kDelete = QStringLiteral("delete from tbl_transkrip where f_transkrip_id = cint8(:id)");
} // namespace historitranskrip

TfrmHistoriTranskripKBK::TfrmHistoriTranskripKBK(const QString &mahasiswaId, const QString &matakuliahId,
                                                 bool mayDelete, QWidget *parent)
    : QDialog(parent), m_mahasiswaId(mahasiswaId), m_matakuliahId(matakuliahId), m_mayDelete(mayDelete)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmHistoriTranskripKBK"));
    plat::connectGuarded(btnHapus, &QPushButton::clicked, this, &TfrmHistoriTranskripKBK::btnHapusClick);
    plat::connectGuarded(btnTutup, &QPushButton::clicked, this, &TfrmHistoriTranskripKBK::btnTutupClick);
}

void TfrmHistoriTranskripKBK::FormCreate()
{
    // Disabled before the query runs, so that a student without an entry, or a failed read, leaves
    // nothing to delete.
    btnHapus->setEnabled(false);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, historitranskrip::kRead,
              {{QStringLiteral("mahasiswa_id"), m_mahasiswaId}, {QStringLiteral("matakuliah_id"), m_matakuliahId}});
    if (q->isEmpty())
        return;
    txtNilai->setText(q->field(QStringLiteral("f_nilaihuruf")).asString());
    // This tooltip is the key of the later delete; putting any other text here would change what
    // btnHapusClick removes.
    txtNilai->setToolTip(q->field(QStringLiteral("f_transkrip_id")).asString());
    txtThakad->setText(q->field(QStringLiteral("f_thakad")).asString());
    txtSemester->setText(q->field(QStringLiteral("f_semester")).asString());
    txtPerkuliahan->setText(q->field(QStringLiteral("f_perkuliahan")).asString());
    txtUsername->setText(q->field(QStringLiteral("f_username")).asString());
    txtKomputer->setText(q->field(QStringLiteral("f_komputer")).asString());
    txtLastUpdate->setText(q->field(QStringLiteral("f_tanggalupdate")).asString());
    // A class handed over or outside the entry window stays closed: no delete from here either.
    btnHapus->setEnabled(m_mayDelete);
}

void TfrmHistoriTranskripKBK::btnHapusClick()
{
    // An empty id means that FormCreate found no entry. The permission is tested again here, so
    // the method does not rely on the button's state.
    const QString id = txtNilai->toolTip();
    if (!m_mayDelete || id.isEmpty())
        return;
    if (!plat::dialogs().question(QStringLiteral("Konfirmasi"), kAskDelete))
        return;
    ExecuteStatement(historitranskrip::kDelete, {{QStringLiteral("id"), id}});
    // Reached only after the statement has run; an exception from it leaves the dialog unaccepted.
    accept();
}
