/*
 * Edits the date, times and lecturer of one meeting of a schedule, or deletes that meeting. The
 * caller constructs the dialog, calls FormCreate and then shows it; FormCreate sets the schedule
 * key and meeting number that the later statements use. Saving and deleting both go through a
 * server function whose empty answer means success and whose text is otherwise shown to the user.
 * The opening and the cleared callback let the caller refresh its list before the dialog closes.
 */
#include "schedule/unitAbsenDosen1.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace absendosen1 {
// Shares its function name with kDelete; the argument count tells them apart, nine here and four
// there.
const QString kRecord = QStringLiteral(
    "select fn_prosesabsendosen(cint8(:jadwal_id), :dosen_id, :tanggal, :jam1, :jam2, cint2(:absen),:username, "
    ":komputer, :pertemuanke)");
const QString kDelete = QStringLiteral("select fn_prosesabsendosen(cint8(:jadwal_id), :dosen_id, :pertemuanke,:absen )");
const QString kNotFound = QStringLiteral("Data Tidak Diketemukan");

// The text is cut to five characters because the format must match all of it: "08:30:00" becomes
// "08:30" and parses to 08:30. A null time gives 00:00.
QTime TimeOrMidnight(const plat::Field &f)
{
    return f.isNull() ? QTime(0, 0) : QTime::fromString(f.asString().left(5), QStringLiteral("HH:mm"));
}
} // namespace absendosen1

// The cleared callback must be callable, as BitBtn1Click runs it without a test.
TfrmAbsenDosen1::TfrmAbsenDosen1(EditorOpening opening, int meeting, std::function<void(int)> cleared,
                                 QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_cleared(std::move(cleared)), m_meeting(meeting)
{
    setupUi(this);
    plat::connectGuarded(LMDSpeedButton1, &QToolButton::clicked, this, &TfrmAbsenDosen1::LMDSpeedButton1Click);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmAbsenDosen1::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmAbsenDosen1::btnKeluarClick);
    // A cancel-kind button: the dialog closes whatever the deletion did.
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] {
        // The destructor closes the dialog on every way out of BitBtn1Click: after a deletion,
        // after a declined question, and when an exception passes through.
        struct Close {
            QDialog *d;
            ~Close() { d->reject(); }
        } close{this};
        BitBtn1Click();
    });
}

void TfrmAbsenDosen1::FormCreate()
{
    m_jadwalId = m_opening.key;
    m_n = m_meeting;
    edtPertemuanKe->setText(QString::number(m_n));
    // The server's clock gives the starting values. They stay in the fields when the meeting
    // number is out of range or the schedule has no row.
    const QDateTime now = ServerNow();
    edtTanggal->setDate(now.date());
    edtJamMulai->setTime(now.time());
    edtJamAkhir->setTime(now.time());
    // The schedule id is a key of the list, bound like any value.
    FillColumnCombo3(cmbDosen, QStringLiteral("select f_dosen_id, f_nip, f_nama from v_jadwaldosen where f_jadwal_id = "
                                              "cint8(:jadwal_id) order by f_urutandosen"),
                     {{QStringLiteral("jadwal_id"), m_jadwalId}});
    // The user sees f_nama, while columnText(0) still gives the f_dosen_id that is saved.
    cmbDosen->setDisplayColumn(2);
    // The number becomes part of column names, which cannot be bound as a parameter, so only 1 to
    // 20 may pass. For meeting 3 each %1 in the statement turns into 3.
    if (m_n < 1 || m_n > 20)
        return;
    const QString s = QString::number(m_n);
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q,
              QStringLiteral("select f_tanggalpertemuan_%1,f_jammulai_pertemuan_%1,f_jamakhir_pertemuan_%1 from tbl_jadwal "
                             "where f_jadwal_id = :jadwal_id")
                  .arg(s),
              {{QStringLiteral("jadwal_id"), m_jadwalId}});
    if (q->eof()) {
        ShowMessageBox(absendosen1::kNotFound, 0);
        return;
    }
    edtTanggal->setDate(DateOrNow(q->field(0).asDateTime()).date());
    edtJamMulai->setTime(absendosen1::TimeOrMidnight(q->field(1)));
    edtJamAkhir->setTime(absendosen1::TimeOrMidnight(q->field(2)));
}

// Copies the start and end time of the schedule's first tbl_jadwalpertemuan row into the fields.
// The date stays as it is, and nothing is stored until the user saves.
void TfrmAbsenDosen1::LMDSpeedButton1Click()
{
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q, QStringLiteral("select f_jammulai, f_jamselesai from tbl_jadwalpertemuan where f_jadwal_id = :jadwal_id"),
              {{QStringLiteral("jadwal_id"), m_jadwalId}});
    if (q->eof()) {
        ShowMessageBox(absendosen1::kNotFound, 0);
        return;
    }
    edtJamMulai->setTime(absendosen1::TimeOrMidnight(q->field(0)));
    edtJamAkhir->setTime(absendosen1::TimeOrMidnight(q->field(1)));
}

// Requires a chosen lecturer. Date and times travel as text in fixed formats, with leading zeros:
// five past seven is sent as "07:05".
void TfrmAbsenDosen1::btnSimpanClick()
{
    if (cmbDosen->columnText(0).isEmpty()) {
        ShowMessageBox(QStringLiteral("Dosen Belum Dipilih"), 0);
        return;
    }
    // Slot and lecturer record are written by the server in one transaction.
    const QString answer = CallServerFunction(
        absendosen1::kRecord,
        {{QStringLiteral("jadwal_id"), m_jadwalId},
         {QStringLiteral("dosen_id"), cmbDosen->columnText(0)},
         {QStringLiteral("tanggal"), edtTanggal->date().toString(QStringLiteral("dd/MM/yyyy"))},
         {QStringLiteral("jam1"), edtJamMulai->time().toString(QStringLiteral("HH:mm"))},
         {QStringLiteral("jam2"), edtJamAkhir->time().toString(QStringLiteral("HH:mm"))},
         {QStringLiteral("absen"), 0},
         {QStringLiteral("username"), gUserName},
         {QStringLiteral("komputer"), gComputerName},
         {QStringLiteral("pertemuanke"), m_n}});
    // A refusal leaves the dialog open with its entries, so the user can correct them and save
    // again.
    if (!answer.isEmpty()) {
        ShowMessageBox(answer, 0);
        return;
    }
    // The caller is told while the dialog is still open; accept() closes it afterwards.
    m_opening.Saved();
    accept();
}

// Asks first, because attendance is deleted along with the meeting. Declining returns before the
// server or the caller is called.
void TfrmAbsenDosen1::BitBtn1Click()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Dengan Menghapus Jadwal Pertemuan ini, anda ikut menghapus kehadiran "
                                                "dosen dan mahasiswa\nAnda Yakin ingin melanjutkan ? ")))
        return;
    // Slot, lecturer record and the students' presence (a host's: its members') go together.
    const QString answer = CallServerFunction(absendosen1::kDelete, {{QStringLiteral("jadwal_id"), m_jadwalId},
                                                                      {QStringLiteral("dosen_id"), 0},
                                                                      {QStringLiteral("pertemuanke"), m_n},
                                                                      {QStringLiteral("absen"), 9}});
    if (!answer.isEmpty())
        ShowMessageBox(answer, 0);
    // Runs after a refusal too, so the caller reads the row from the server again whatever the
    // answer was.
    m_cleared(m_n);
}
