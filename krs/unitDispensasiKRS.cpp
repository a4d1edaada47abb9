/*
 * Switches one flag, code 6, on or off for a student in a period. The base dialog finds the
 * student, and this class adds his balance and the two buttons. Each button writes its value and
 * asks for the status again, and ShowFlags then offers the button for the opposite change.
 */
#include "krs/unitDispensasiKRS.h"

#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/query.h"

TfrmDispensasiKRS *frmDispensasiKRS = nullptr;

namespace {
constexpr int kDispensasiCode = 6;
}

TfrmDispensasiKRS::TfrmDispensasiKRS(QWidget *parent)
    : TStudentPeriodFlagsDialog(parent), m_instance(frmDispensasiKRS, this)
{
    setupUi(this);
    // Has to follow setupUi, which creates the widgets ControlsOf picks up. The alias saldo in the
    // extra column is the name StudentLoaded reads.
    Bind(ControlsOf(this),
         {.notice = QStringLiteral("FASILITAS INI  DIGUNAKAN UNTUK MEMBERIKAN / MENGHAPUS DISPENSASI PADA MAHASISWA YANG "
                                   "MEMBAYAR SECARA CICILAN AGAR DAPAT MENGISI KRS "),
          .notFound = QStringLiteral("Tidak Mahasiswa dengan NPM : "),
          .extraColumns = QStringLiteral(", fn_saldoakhir(f_mahasiswa_id) as saldo")});
    using Self = TfrmDispensasiKRS;
    plat::connectGuarded(btnSearchMHS, &QToolButton::clicked, this, &Self::btnSearchMHSClick);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &Self::btnProsesClick);
    plat::connectGuarded(btnReset, &QPushButton::clicked, this, &Self::btnResetClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    m_lookups.field(Lookup::Student, 10, edtSearch, PickText::Number, PickId::None);
}

void TfrmDispensasiKRS::ClearStudent()
{
    TStudentPeriodFlagsDialog::ClearStudent();
    edtSaldoAkhir->clear();
    edtDispensasi->clear();
    for (QPushButton *b : {btnProses, btnReset}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
}

void TfrmDispensasiKRS::StudentLoaded(const plat::Query &q)
{
    // As the server gives it: the window shows no thousands separators here.
    edtSaldoAkhir->setText(q.field(QStringLiteral("saldo")).asString());
}

void TfrmDispensasiKRS::ShowFlags()
{
    // Both buttons go first, so a failed read leaves neither on offer.
    for (QPushButton *b : {btnProses, btnReset}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    // "Aktif" in any letter case offers btnReset; other text, or an empty answer, offers
    // btnProses.
    edtDispensasi->setText(ReadFlags({kDispensasiCode}).value(0));
    QPushButton *offered = edtDispensasi->text().toUpper() == QLatin1String("AKTIF") ? btnReset : btnProses;
    offered->setVisible(true);
    offered->setEnabled(true);
}

void TfrmDispensasiKRS::btnSearchMHSClick() { OpenLookup(Lookup::Student, 10); }

void TfrmDispensasiKRS::btnProsesClick()
{
    SetFlags({kDispensasiCode}, 1);
    ShowStatus();
}

void TfrmDispensasiKRS::btnResetClick()
{
    SetFlags({kDispensasiCode}, 0);
    ShowStatus();
}
