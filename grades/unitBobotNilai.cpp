/*
 * Edits the meeting count and the four old-scheme weights of one class schedule. FormCreate loads
 * the stored row into the spin boxes, or leaves the server's default meeting count when there is
 * none. A change of attendance, assignment or UTS runs edtAbsenChange, which gives UAS the rest of
 * 100. btnSimpanClick stores only a total of exactly 100, and m_weightsChanged then decides
 * whether the final marks are recomputed as well.
 */
#include "grades/unitBobotNilai.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QCloseEvent>
#include <QMouseEvent>

const QString TfrmBobotNilai::kAboveHundred = QStringLiteral("Total Bobot Lebih dari 100 Persen");
const QString TfrmBobotNilai::kMustBeHundred = QStringLiteral("Total Bobot Nilai Harus Sama Dengan 100 ");
const QString TfrmBobotNilai::kHint =
    QStringLiteral("Gunakan Mouse untuk memudahkan Anda Mengisi Bobot Nilai ini");

namespace {
const QString kOldWeightsRow = QStringLiteral("select * from tbl_bobotnilai where f_jadwal_id = :jadwal_id");
const QString kOldWeightsSave = QStringLiteral(
    "select fn_prosesbobotnilai(:jadwal_id, :kehadiran , :absen, :tugas, :uts, :uas, :username, :komputer)");
const QString kOldWeightsRecompute = QStringLiteral("select fn_updatenilaiakhir(:jadwal_id)");
} // namespace

TfrmBobotNilai::TfrmBobotNilai(const QString &jadwalId, QWidget *parent) : QDialog(parent), m_jadwalId(jadwalId)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmBobotNilai"));
    setMouseTracking(true);
    // edtUAS is left out because edtAbsenChange computes it. With keyboard tracking off,
    // valueChanged waits until typing is finished; typing 25 would otherwise first report 2 and
    // recompute UAS for it.
    for (QSpinBox *spin : {edtKehadiran, edtAbsen, edtTugas, edtUTS}) {
        EnterMovesOn(spin);
        spin->setKeyboardTracking(false);
    }
    for (QSpinBox *spin : {edtAbsen, edtTugas, edtUTS})
        plat::connectGuarded(spin, &QSpinBox::valueChanged, this, &TfrmBobotNilai::edtAbsenChange);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmBobotNilai::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmBobotNilai::btnKeluarClick);
}

void TfrmBobotNilai::FormCreate()
{
    m_weightsChanged = false;
    QString meetings;
    QueryScalar(QStringLiteral("select default_tatapmuka()"), meetings);
    // Set before the row is read, so a schedule without stored weights keeps this default. Text
    // that is no number gives 0.
    edtKehadiran->setValue(meetings.toInt());

    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kOldWeightsRow, {{QStringLiteral("jadwal_id"), m_jadwalId}});
    if (q->isEmpty())
        return;
    edtKehadiran->setValue(int(q->field(QStringLiteral("f_jumlahkehadiran")).asInteger()));
    edtAbsen->setValue(int(q->field(QStringLiteral("f_bobotabsen")).asInteger()));
    edtTugas->setValue(int(q->field(QStringLiteral("f_bobottugas")).asInteger()));
    edtUTS->setValue(int(q->field(QStringLiteral("f_bobotuts")).asInteger()));
    // Set last: the three values above can run edtAbsenChange, which overwrites UAS with the rest
    // of 100, and the stored figure has to win.
    edtUAS->setValue(int(q->field(QStringLiteral("f_bobotuas")).asInteger()));
    if (sum() <= 100) {
        edtTotal->setValue(sum());
    } else {
        ShowMessageBox(kAboveHundred, 0);
        // Clearing a non-zero attendance makes edtAbsenChange work out UAS anew: stored 20, 20, 30
        // and 40 make 110, and after this line UAS is 100 - 30 - 20 - 0 = 50.
        edtAbsen->setValue(0);
    }
}

int TfrmBobotNilai::sum() const
{
    return edtAbsen->value() + edtTugas->value() + edtUTS->value() + edtUAS->value();
}

void TfrmBobotNilai::edtAbsenChange()
{
    // 10, 20 and 30 leave 40 for UAS. 50, 40 and 30 would leave -20, which is held at 0; the sum
    // is then 120 and btnSimpanClick refuses it.
    edtUAS->setValue(std::max(0, 100 - edtUTS->value() - edtTugas->value() - edtAbsen->value()));
    m_weightsChanged = true;
}

void TfrmBobotNilai::btnSimpanClick()
{
    if (sum() != 100) {
        ShowMessageBox(kMustBeHundred, 0);
        return;
    }
    ExecuteStatement(kOldWeightsSave, {{QStringLiteral("jadwal_id"), m_jadwalId},
                                       {QStringLiteral("kehadiran"), edtKehadiran->value()},
                                       {QStringLiteral("absen"), edtAbsen->value()},
                                       {QStringLiteral("tugas"), edtTugas->value()},
                                       {QStringLiteral("uts"), edtUTS->value()},
                                       {QStringLiteral("uas"), edtUAS->value()},
                                       {QStringLiteral("username"), gUserName},
                                       {QStringLiteral("komputer"), gComputerName}});
    if (m_weightsChanged) {
        // The recompute blocks the event loop, so repaint() draws the panel at once; a queued
        // update would be drawn only after the work is over.
        pnlMessage->show();
        pnlMessage->repaint();
        ExecuteStatement(kOldWeightsRecompute, {{QStringLiteral("jadwal_id"), m_jadwalId.toLongLong()}});
        pnlMessage->hide();
    }
    accept();
}

void TfrmBobotNilai::mouseMoveEvent(QMouseEvent *event)
{
    if (!Shell().balloonShowing())
        Shell().showBalloon(this, kHint);
    QDialog::mouseMoveEvent(event);
}

void TfrmBobotNilai::closeEvent(QCloseEvent *event)
{
    Shell().hideBalloon();
    QDialog::closeEvent(event);
}

void TfrmBobotNilai::done(int result)
{
    // accept() and reject() both come through here, so the balloon also goes away with the save
    // and close buttons.
    Shell().hideBalloon();
    QDialog::done(result);
}
