/*
 * Shows three flags of one student for a period and sets them all to 0 on the reset button. The
 * base dialog supplies ReadFlags, SetFlags and ShowStatus; this class adds the texts, the three
 * fields and the one list of codes that reading and clearing share.
 */
#include "krs/unitKRSClearCetak.h"

#include "lookup/lookupregistry.h"
#include "platform/guard.h"

TfrmKRSClearCetak *frmKRSClearCetak = nullptr;

namespace {
const QList<int> kClearCetakCodes{1, 2, 3};
}

TfrmKRSClearCetak::TfrmKRSClearCetak(QWidget *parent)
    : TStudentPeriodFlagsDialog(parent), m_instance(frmKRSClearCetak, this)
{
    setupUi(this);
    Bind(ControlsOf(this),
         {.notice = QStringLiteral("FASILITAS INI  DIGUNAKAN UNTUK  MENGHAPUS STATUS CETAK / PENGESAHAN KRS MAHASISWA "
                                   "AGAR DAPAT MENGISI/MENGUBAH KRS"),
          .notFound = QStringLiteral("Tidak Mahasiswa dengan NIM : ")});
    using Self = TfrmKRSClearCetak;
    plat::connectGuarded(btnSearchMHS, &QToolButton::clicked, this, &Self::btnSearchMHSClick);
    plat::connectGuarded(btnReset, &QPushButton::clicked, this, &Self::btnResetClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    m_lookups.field(Lookup::Student, 11, edtSearch, PickText::Number, PickId::None);
}

void TfrmKRSClearCetak::ClearStudent()
{
    TStudentPeriodFlagsDialog::ClearStudent();
    edtCetakStaff->clear();
    edtSahStaff->clear();
    edtSahMhs->clear();
}

void TfrmKRSClearCetak::ShowFlags()
{
    // The answers are taken in the order of kClearCetakCodes: place 0 is flag 1, place 2 is flag
    // 3. QStringList::value() gives an empty text for a place that is not there, so a shorter
    // answer leaves its field blank.
    const QStringList flags = ReadFlags(kClearCetakCodes);
    edtCetakStaff->setText(flags.value(0));
    edtSahStaff->setText(flags.value(1));
    edtSahMhs->setText(flags.value(2));
}

void TfrmKRSClearCetak::btnSearchMHSClick() { OpenLookup(Lookup::Student, 11); }

// Every flag is cleared, set or not, without a question.
void TfrmKRSClearCetak::btnResetClick()
{
    SetFlags(kClearCetakCodes, 0);
    ShowStatus();
}
