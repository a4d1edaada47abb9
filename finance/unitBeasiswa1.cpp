/*
 * Edits one scholarship fund, reading it from v_beasiswa and writing it to tbl_beasiswa. Code,
 * name and date are registered with TRefEdit through Field; the other inputs are handled by
 * ShowRecord and BindValues, which mirror each other, so a new input needs either a registration
 * or a line in both. The grade limit is checked when its field loses focus, and SaveRecord
 * replaces blank numbers with 0 before the base class saves.
 */
#include "finance/unitBeasiswa1.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "finance/inputfields.h"
#include "finance/scholarshipgrids.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QDate>
#include <QEvent>

TfrmBeasiswa1 *frmBeasiswa1 = nullptr;

namespace beasiswa_edit {
const QString kLoad = QStringLiteral("SELECT * FROM v_beasiswa WHERE f_beasiswa_id = :id ");
// The date travels as text and is read day first: "07/03/2024" is 7 March. The update uses the
// same format.
const QString kInsert = QStringLiteral(
    "INSERT INTO tbl_beasiswa(  f_kodebeasiswa,   f_namabeasiswa,   f_donorbeasiswa_id,   f_tglterimabeasiswa,   "
    "f_thakad,   f_semester,   f_jumlahbeasiswa,   f_ipkminimal,   f_syarataktif,   f_komputer, f_username )  VALUES ( "
    ":kodebeasiswa,   :namabeasiswa,   :donorbeasiswa_id,   to_date(:tglterimabeasiswa ,'DD/MM/YYYY'),   :thakad,   "
    ":semester,   :jumlahbeasiswa,   :ipkminimal,   :syarataktif,   :komputer, :username  )");
// The time of the change is stamped with the change.
const QString kUpdate = QStringLiteral(
    "UPDATE  tbl_beasiswa SET  f_kodebeasiswa =:kodebeasiswa     ,   f_namabeasiswa =:namabeasiswa     ,   "
    "f_donorbeasiswa_id =:donorbeasiswa_id     ,   f_tglterimabeasiswa =to_date(:tglterimabeasiswa ,'DD/MM/YYYY')     ,   "
    "f_thakad =:thakad     ,   f_semester =:semester     ,   f_jumlahbeasiswa =:jumlahbeasiswa     ,   f_ipkminimal "
    "=:ipkminimal     ,   f_syarataktif =:syarataktif     ,   f_komputer =:komputer     , f_username =:username  ,   "
    "f_tanggalupdate = now()  WHERE f_beasiswa_id = :beasiswa_id ");
constexpr double kHighestIpk = 4.0;
} // namespace beasiswa_edit

TfrmBeasiswa1::TfrmBeasiswa1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmBeasiswa1, this)
{
    using namespace beasiswa_edit;
    // Creates the input widgets, so it must come before the calls below that use them.
    setupUi(this);
    ConnectButtons();
    // The load statement names its key :id and the update names it :beasiswa_id, hence the two key
    // parameters.
    Configure({.loadSql = kLoad,
               .insertSql = kInsert,
               .updateSql = kUpdate,
               .keyParam = QStringLiteral("id"),
               .updateKeyParam = QStringLiteral("beasiswa_id"),
               .table = QStringLiteral("tbl_beasiswa")});
    Require(edtKode, QStringLiteral("Kode Beasiswa Required"));
    Require(edtNama, QStringLiteral("Nama Beasiswa Required"));
    Field(edtKode, QStringLiteral("f_kodebeasiswa"), QStringLiteral("kodebeasiswa"));
    Field(edtNama, QStringLiteral("f_namabeasiswa"), QStringLiteral("namabeasiswa"));
    Field(edtTanggal, QStringLiteral("f_tglterimabeasiswa"), QStringLiteral("tglterimabeasiswa"));
    AttachDigitsOnly(edtJumlah);
    // This filters single characters, not the whole number: "3.2.1" can still be typed, and
    // edtIPKExit has to reject it.
    AllowOnly(edtIPK, kDigits + QLatin1Char('.'));
    edtIPK->installEventFilter(this);
}

void TfrmBeasiswa1::FormCreate()
{
    // The lists are filled before a record is shown, because ShowRecord can only select entries
    // that exist.
    FillScholarshipDonors(cmbDonor1);
    FillAcademicYearCombo(cmbThakad1);
    FillOddEvenCombo(cmbSemester1);
    edtTanggal->setDate(QDate::currentDate());
    TRefEdit::FormCreate();
}

bool TfrmBeasiswa1::eventFilter(QObject *watched, QEvent *event)
{
    // edtIPKExit can throw, and an exception must not leave a Qt event handler, so it runs
    // guarded. The event still goes on to the base class, so the field loses focus normally.
    if (watched == edtIPK && event->type() == QEvent::FocusOut)
        plat::runGuarded([this] { edtIPKExit(); });
    return TRefEdit::eventFilter(watched, event);
}

// "3.75" and "4" stay as typed, "4.01" brings the message and becomes 0, and "3.2.1" throws. Blank
// text is accepted here and becomes 0 in SaveRecord.
void TfrmBeasiswa1::edtIPKExit()
{
    const QString text = edtIPK->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const double ipk = text.toDouble(&ok);
    if (!ok)
        throw plat::ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    if (ipk > beasiswa_edit::kHighestIpk) {
        ShowMessageBox(QStringLiteral("Tidak Boleh Lebih dari 4 "), 0);
        edtIPK->setText(QStringLiteral("0"));
    }
}

void TfrmBeasiswa1::ShowRecord(const plat::Query &q)
{
    TRefEdit::ShowRecord(q);
    edtJumlah->setText(q.field(QStringLiteral("f_jumlahbeasiswa")).asString());
    edtIPK->setText(UpToTwoDecimalsText(q.field(QStringLiteral("f_ipkminimal")).asString()));
    // A year missing from the list gives index -1, which leaves the box without a selection.
    cmbThakad1->setCurrentIndex(cmbThakad1->findText(q.field(QStringLiteral("f_thakad")).asString()));
    SelectColumnComboByKey(cmbDonor1, q.field(QStringLiteral("f_donorbeasiswa_id")).asString());
    // Semester 1 selects index 0 and semester 2 index 1; a stored 0 gives -1, no selection.
    // BindValues adds the 1 back.
    cmbSemester1->setCurrentIndex(int(q.field(QStringLiteral("f_semester")).asInteger()) - 1);
    cekFilter->setChecked(q.field(QStringLiteral("f_syarataktif")).asInteger() == 1);
}

void TfrmBeasiswa1::BindValues(plat::Query &q)
{
    TRefEdit::BindValues(q);
    // Without a donor the fund has none (the key may be empty, never a wrong donor).
    const QString donor = cmbDonor1->columnText(0);
    // The empty QVariant stands for no value, which differs from binding an empty text as the key.
    q.bind(QStringLiteral("donorbeasiswa_id"), donor.isEmpty() ? QVariant() : QVariant(donor));
    q.bind(QStringLiteral("thakad"), cmbThakad1->currentText());
    q.bind(QStringLiteral("semester"), cmbSemester1->currentIndex() + 1);
    q.bind(QStringLiteral("jumlahbeasiswa"), edtJumlah->text());
    q.bind(QStringLiteral("ipkminimal"), edtIPK->text());
    q.bind(QStringLiteral("syarataktif"), cekFilter->isChecked() ? 1 : 0);
}

void TfrmBeasiswa1::SaveRecord()
{
    // Text of spaces counts as blank too. Both zeros must be set before the base class saves,
    // because BindValues sends the text of these fields as it stands.
    if (edtIPK->text().trimmed().isEmpty())
        edtIPK->setText(QStringLiteral("0"));
    if (edtJumlah->text().trimmed().isEmpty())
        edtJumlah->setText(QStringLiteral("0"));
    TRefEdit::SaveRecord();
}
