/*
 * Grants or withdraws one dispensation flag for a student through the shared student-and-period
 * dialog. The base class calls back into ClearStudent, StudentLoaded and ShowFlags, and these fill
 * the balance and the status and decide which of the two action buttons is offered.
 */
#include "exams/unitDispensasiKPU.h"

#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/query.h"

TfrmDispensasiKPU *frmDispensasiKPU = nullptr;

namespace {
constexpr int kExamCardDispensationCode = 8;
// The constructor registers edtSearch for student lookups under the same number, 13; the two must
// stay equal.
constexpr quint8 kExamCardLookupCaller = 13;
}

TfrmDispensasiKPU::TfrmDispensasiKPU(QWidget *parent)
    : TStudentPeriodFlagsDialog(parent), m_instance(frmDispensasiKPU, this)
{
    setupUi(this);
    // The extra column text starts with a comma because it continues a column list. Its alias
    // saldo is the name StudentLoaded reads.
    Bind(ControlsOf(this),
         {.notice = QStringLiteral("FASILITAS INI  DIGUNAKAN UNTUK MEMBERIKAN / MENGHAPUS DISPENSASI PADA MAHASISWA YANG "
                                   "MEMBAYAR SECARA CICILAN AGAR DAPAT MENCETAK KPU "),
          .notFound = QStringLiteral("Tidak Mahasiswa dengan NPM : "),
          .extraColumns = QStringLiteral(", fn_saldoakhir(f_mahasiswa_id) as saldo")});
    using Self = TfrmDispensasiKPU;
    plat::connectGuarded(btnSearchMHS, &QToolButton::clicked, this, &Self::btnSearchMHSClick);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &Self::btnProsesClick);
    plat::connectGuarded(btnReset, &QPushButton::clicked, this, &Self::btnResetClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    m_lookups.field(Lookup::Student, 13, edtSearch, PickText::Number, PickId::None);
}

// Shows and enables the given button and hides the other. With nullptr neither matches, so both
// disappear.
void TfrmDispensasiKPU::offerButton(QPushButton *offered)
{
    for (QPushButton *b : {btnProses, btnReset}) {
        b->setVisible(b == offered);
        b->setEnabled(b == offered);
    }
}

void TfrmDispensasiKPU::ClearStudent()
{
    TStudentPeriodFlagsDialog::ClearStudent();
    edtSaldoAkhir->clear();
    edtDispensasi->clear();
    offerButton(nullptr);
}

void TfrmDispensasiKPU::StudentLoaded(const plat::Query &q)
{
    edtSaldoAkhir->setText(q.field(QStringLiteral("saldo")).asString());
}

// Any status other than AKTIF, in whatever letter case, offers the grant button, and so does an
// empty answer.
void TfrmDispensasiKPU::ShowFlags()
{
    edtDispensasi->setText(ReadFlags({kExamCardDispensationCode}).value(0));
    offerButton(edtDispensasi->text().toUpper() == QLatin1String("AKTIF") ? btnReset : btnProses);
}

void TfrmDispensasiKPU::btnSearchMHSClick() { OpenLookup(Lookup::Student, kExamCardLookupCaller); }

// The flag is written before ShowStatus runs; the other way round the window would show the state
// from before the change.
void TfrmDispensasiKPU::btnProsesClick()
{
    SetFlags({kExamCardDispensationCode}, 1);
    ShowStatus();
}

void TfrmDispensasiKPU::btnResetClick()
{
    SetFlags({kExamCardDispensationCode}, 0);
    ShowStatus();
}
