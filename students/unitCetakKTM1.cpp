/*
 * Looks up one student by NIM and holds the card as named text variables on ReportKTM, which
 * ShowCard lays out again for the view. Editing the NIM empties the student's texts and blocks
 * printing. LoadStudent fills the edits, copies them to the card, adds the period and finishes
 * through edtTglChange, which redraws. Nudging rebuilds the template at a new offset without
 * setting the texts again, so it relies on the report keeping its variables across a load.
 */
#include "students/unitCetakKTM1.h"

#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "students/ktmcard.h"

#include <QCoreApplication>

TfrmCetakKTM1 *frmCetakKTM1 = nullptr;

namespace {
// The last two columns have no alias, and LoadStudent reads them under the bare function names; an
// alias here would need the same change there. The status comes twice: as text for the screen and
// as the raw code that decides on printing.
const QString kStudent = QStringLiteral(
    " select f_mahasiswa_id, f_npm, f_nama, fn_statusaktifmhs(f_statusaktif) as status,f_statusaktif, f_nirm, f_alamat  , ")
    + KtmSecondAddressLine() + QStringLiteral(
    " as norumah ,   fn_namajenjangbyprogdi(f_progdi_id) as jenjang, fn_namafakultasbyprogdi(f_progdi_id) as "
    "fakultas,fn_namaprogdi(f_progdi_id) as jurusan , fn_daftarkelas (f_daftarkelas_id), "
    "fn_daftarkelasmhs(f_mahasiswa_id)  from tbl_mahasiswa where f_npm = :npm ");
// Runs second, because :jenis is the fn_daftarkelasmhs value of the student just read.
const QString kPeriod = QStringLiteral(
    "select *, fn_semester(f_semester, f_jenisperkuliahan) as semester from tbl_periodeaktif where "
    "f_jenisperkuliahan = :jenis ");
// The texts a change of NIM empties; the period and the validity date stay.
const char *const kStudentLabels[] = {"QNIM", "QNIRM", "QNAMA", "QJURUSAN", "QFAKULTAS", "QALAMAT1", "QALAMAT2",
                                      "QJENJANG"};
} // namespace

TfrmCetakKTM1::TfrmCetakKTM1(QWidget *parent) : QDialog(parent), m_instance(frmCetakKTM1, this)
{
    setupUi(this);
    ReportKTM = new plat::Report(this);
    ReportKTM->setObjectName(QStringLiteral("ReportKTM"));
    ReportKTM->loadFromData(KtmSingleCardTemplate(m_offset), {}, QStringLiteral("ReportKTM"));
    CardView->setZoom(plat::ReportZoom::Percent, 100);
    // Set before dateChanged is connected, so this first date does not reach the card by itself;
    // FormCreate puts it there.
    edtTgl->setDate(QDate::currentDate());
    // Digits only; Enter looks the NIM up.
    AllowOnly(edtNPM, kDigits, [this] { btnOkClick(); });
    plat::connectGuarded(edtNPM, &QLineEdit::textChanged, this, [this](const QString &) { edtNPMChange(); });
    plat::connectGuarded(btnOk, &QPushButton::clicked, this, &TfrmCetakKTM1::btnOkClick);
    plat::connectGuarded(edtTgl, &QDateEdit::dateChanged, this, [this](QDate) { edtTglChange(); });
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmCetakKTM1::SpeedButton1Click);
    plat::connectGuarded(SpeedButton2, &QToolButton::clicked, this, &TfrmCetakKTM1::SpeedButton2Click);
    plat::connectGuarded(SpeedButton3, &QToolButton::clicked, this, &TfrmCetakKTM1::SpeedButton3Click);
    plat::connectGuarded(SpeedButton4, &QToolButton::clicked, this, &TfrmCetakKTM1::SpeedButton4Click);
    plat::connectGuarded(btnPrint, &QPushButton::clicked, this, &TfrmCetakKTM1::btnPrintClick);
    // QDialog emits finished on accept and reject alike, so the connection is dropped however the
    // dialog ends.
    plat::connectGuarded(this, &QDialog::finished, this, [this] { FormClose(); });
}

TfrmCetakKTM1::~TfrmCetakKTM1() = default;

void TfrmCetakKTM1::FormCreate()
{
    // ClearCard leaves the validity date alone, so edtTglChange has to follow to give the new card
    // its first one.
    ClearCard();
    edtTglChange();
}

void TfrmCetakKTM1::FormClose()
{
    DM->ZDBConn->disconnectFromServer();
    QCoreApplication::processEvents();
}

QString TfrmCetakKTM1::CardText(const QString &label) const { return ReportKTM->variable(label).toString(); }

void TfrmCetakKTM1::SetCardText(const QString &label, const QString &text) { ReportKTM->setVariable(label, text); }

// SetCardText alone changes nothing on screen; the pages must be prepared again after the last
// text is set.
void TfrmCetakKTM1::ShowCard() { CardView->setPages(ReportKTM->prepare()); }

void TfrmCetakKTM1::ClearCard()
{
    for (QLineEdit *edit : {txtNPM, txtNIRM, txtNama, txtJurusan, txtFakultas, txtStatusAktif, txtAlamat1, txtAlamat2,
                            edtDaftarKelas})
        edit->clear();
    edtDaftarKelas->setToolTip(QString());
    for (const char *label : kStudentLabels)
        SetCardText(QLatin1String(label), QString());
    // Stays off until LoadStudent finds an active student.
    btnPrint->setEnabled(false);
    ShowCard();
}

void TfrmCetakKTM1::edtNPMChange() { ClearCard(); }

void TfrmCetakKTM1::LoadStudent()
{
    const QString nim = edtNPM->text().trimmed();
    if (nim.isEmpty())
        return;
    DM->ZDBConn->disconnectFromServer();  // the next statement connects afresh
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kStudent, {{QStringLiteral("npm"), edtNPM->text()}});
    if (q->isEmpty()) {
        ShowMessageBox(QStringLiteral("Tidak Diketemukan NIM ") + edtNPM->text() + QStringLiteral(" Dalam Database"), 0);
        return;
    }
    const auto text = [q](const char *field) { return q->field(QString::fromLatin1(field)).asString(); };
    txtNPM->setText(text("f_npm"));
    txtNIRM->setText(text("f_nirm"));
    txtNama->setText(text("f_nama"));
    txtJurusan->setText(text("jurusan"));
    txtFakultas->setText(text("fakultas"));
    txtAlamat1->setText(text("f_alamat"));
    txtAlamat2->setText(text("norumah"));
    txtStatusAktif->setText(text("status"));
    edtDaftarKelas->setText(text("fn_daftarkelas"));
    // This code does two jobs: it is the tooltip of the class list and the key of the period query
    // below.
    const QString system = text("fn_daftarkelasmhs");
    edtDaftarKelas->setToolTip(system);
    SetCardText(QStringLiteral("QJENJANG"), text("jenjang"));
    // The card takes its texts from the edits just filled, so form and card agree. QJENJANG has no
    // edit and comes straight from the query.
    SetCardText(QStringLiteral("QNIM"), txtNPM->text());
    SetCardText(QStringLiteral("QNIRM"), txtNIRM->text());
    SetCardText(QStringLiteral("QNAMA"), txtNama->text());
    SetCardText(QStringLiteral("QJURUSAN"), txtJurusan->text());
    SetCardText(QStringLiteral("QFAKULTAS"), txtFakultas->text());
    SetCardText(QStringLiteral("QALAMAT1"), txtAlamat1->text());
    SetCardText(QStringLiteral("QALAMAT2"), txtAlamat2->text());
    // Only code 1 enables printing; a student with code 2, say, is still shown in full, but the
    // button stays off.
    btnPrint->setEnabled(text("f_statusaktif") == QLatin1String("1"));

    // Reuses the same query object, so the student's fields must all have been read by now; from
    // here the text lambda reads the period row.
    OpenQuery(q, kPeriod, {{QStringLiteral("jenis"), system}});
    if (!q->isEmpty()) {
        SetCardText(QStringLiteral("QTHAKAD"), text("f_thakad"));
        const QString semester = text("semester");
        // Only system A gets the word in front: a value of "X" prints as "Semester X" there and as
        // plain "X" elsewhere.
        SetCardText(QStringLiteral("QSEMESTER"),
                    system == QLatin1String("A") ? QStringLiteral("Semester ") + semester : semester);
    }
    q->close();
    // Redraws once, after all texts are in place.
    edtTglChange();
}

void TfrmCetakKTM1::edtTglChange()
{
    // A null QTime with a valid date gives midnight.
    SetCardText(QStringLiteral("QMASABERLAKU"), KtmDateText(QDateTime(edtTgl->date(), QTime())));
    ShowCard();
}

void TfrmCetakKTM1::Nudge(int dx, int dy)
{
    // The offset is a running total: three clicks on "up" pass dy = -1 each and leave y at -3 *
    // kKtmNudgeMm. The template is then rebuilt from that total rather than moved by the last
    // step.
    m_offset += QPointF(dx * kKtmNudgeMm, dy * kKtmNudgeMm);
    ReportKTM->loadFromData(KtmSingleCardTemplate(m_offset), {}, QStringLiteral("ReportKTM"));
    ShowCard();
}

void TfrmCetakKTM1::btnPrintClick()
{
    plat::ReportPreviewOptions options;
    options.zoom = plat::ReportZoom::WholePage;
    ReportKTM->showPreviewWindow(options);
}
