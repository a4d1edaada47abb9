/*
 * Finds one applicant by form number and intake year, records either an exemption or a test room
 * and date in the applicant's row, and prints the matching sheet. btnCariClick copies the row into
 * the labels and keeps the id as the hint of lblNoFormulir; btnCetakClick works from these widgets
 * and does not read the row again. So a search has to come first, and editing the form number
 * throws its result away. The print button is enabled at one place only, at the end of a search
 * that finds neither an acceptance nor a NIM.
 */
#include "admissions/unitCamaruCetakKartuUjian.h"

#include "admissions/currentintake.h"
#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/reportparams.h"
#include "platform/waitcursor.h"

#include <QDate>

TfrmCamaruCetakKartuUjian *frmCamaruCetakKartuUjian = nullptr;

namespace {
// The alias jurusan is the name under which btnCariClick reads the programme's name.
const QString kCardFind = QStringLiteral(
    "SELECT *,fn_namaprogdi(f_progdi_id) as jurusan FROM tbl_camaru WHERE  f_nomorformulir = :noformulir  AND "
    "f_angkatan =:angkatan ");
// The column order matters: column 0, the id, is what btnCetakClick stores, and column 1, the
// code, is what it prints on the card.
const QString kCardRooms =
    QStringLiteral("select f_ruang_id, f_koderuang  from tbl_ruang where f_aktif =1 order by f_koderuang");
// f_jalurbebas becomes 1 for an exemption and 2 for a test. The exemption also sets
// f_statusterima, so a later search for the same applicant ends at kCardAccepted.
const QString kCardExempt = QStringLiteral("update tbl_camaru set f_jalurbebas = 1, f_statusterima = 1 where f_camaru_id = :id");
// The mask has to agree with the text btnCetakClick builds: 5 March 2024 is sent as 05/03/2024.
const QString kCardTest = QStringLiteral(
    "update tbl_camaru set f_jalurbebas = 2,  f_ruangujian = :ruang,  f_tgltest   = to_date(:tglujian ,'DD/MM/YYYY')  "
    "where f_camaru_id = :id");
// The institution's city closes the exemption letter.
const QString kCardCity = QStringLiteral("select f_kota from tbl_universitas order by f_universitas_id limit 1");
// One template serves both sheets; only the texts put into KETERANGAN_SATU and KETERANGAN_DUA
// differ.
const QString kCardTemplate = QStringLiteral("rptPMB.rep");

const QString kCardNotFound = QStringLiteral("Data Calon Mahasiswa Tidak Ditemukan Dengan No Formulir = ");
const QString kCardAccepted = QStringLiteral("CALON MAHASISWA TELAH DITERIMA");
const QString kCardStudent = QStringLiteral("CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM ");
const QString kCardExemptLine = QStringLiteral("Dinyatakan Bebas Mengikuti UMPTS-RUVO, Gel-");
const QString kCardExemptReason = QStringLiteral("karena telah memenuhi persyaratan Bebas Tes yang ditetapkan <RUVO>");
} // namespace

TfrmCamaruCetakKartuUjian::TfrmCamaruCetakKartuUjian(QWidget *parent)
    : QDialog(parent), m_instance(frmCamaruCetakKartuUjian, this)
{
    setupUi(this);
    UpperCaseInput(edtCariFormulir);
    btnCetak->setEnabled(false);
    // The test group starts hidden; the two radio handlers show it only while rbUjian is checked.
    GrpUjian->setVisible(false);
    btnKeluar->setShortcut(Qt::Key_Escape);
    plat::connectGuarded(edtCariFormulir, &QLineEdit::textChanged, this, &TfrmCamaruCetakKartuUjian::edtCariFormulirChange);
    plat::connectGuarded(edtCariFormulir, &QLineEdit::returnPressed, this, &TfrmCamaruCetakKartuUjian::btnCariClick);
    plat::connectGuarded(btnCari, &QPushButton::clicked, this, &TfrmCamaruCetakKartuUjian::btnCariClick);
    plat::connectGuarded(rbBebas, &QRadioButton::clicked, this, &TfrmCamaruCetakKartuUjian::rbBebasClick);
    plat::connectGuarded(rbUjian, &QRadioButton::clicked, this, &TfrmCamaruCetakKartuUjian::rbUjianClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmCamaruCetakKartuUjian::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmCamaruCetakKartuUjian::btnKeluarClick);
}

void TfrmCamaruCetakKartuUjian::FormCreate()
{
    edtTglUjian->setDate(QDate::currentDate());
    FillIntakeYears(lblAngkatan);
    FillColumnCombo2W(cmbRuang, kCardRooms, 0, 150);
}

// The label's hint doubles as the state of the window: an empty hint means that no applicant is
// loaded.
QString TfrmCamaruCetakKartuUjian::ApplicantId() const { return FieldHint(lblNoFormulir); }

// Runs on each change of the number, so the labels and the id never belong to another number than
// the one in the box. btnCariClick calls it too, to drop the earlier result before a new search.
void TfrmCamaruCetakKartuUjian::edtCariFormulirChange()
{
    btnCetak->setEnabled(false);
    for (QLabel *shown : {lblNoFormulir, lblNama, lblGelombang, lblJurusan})
        shown->clear();
    SetFieldHint(lblNoFormulir, QString());
}

void TfrmCamaruCetakKartuUjian::btnCariClick()
{
    const QString number = edtCariFormulir->text().trimmed();
    if (lblAngkatan->currentText().trimmed().isEmpty() || number.isEmpty())
        return;
    // A card goes only to the applicant this search finds and lets through.
    edtCariFormulirChange();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(kCardFind);
    q->param(QStringLiteral("noformulir")).setValue(number);
    q->param(QStringLiteral("angkatan")).setValue(lblAngkatan->currentText());
    q->open();
    if (q->isEmpty()) {
        q->close();
        ShowMessageBox(kCardNotFound + edtCariFormulir->text(), 0);
        return;
    }
    lblNoFormulir->setText(q->field(QStringLiteral("f_nomorformulir")).asString());
    lblNama->setText(q->field(QStringLiteral("f_nama")).asString());
    lblGelombang->setText(q->field(QStringLiteral("f_gelombang")).asString());
    lblJurusan->setText(q->field(QStringLiteral("jurusan")).asString());
    SetFieldHint(lblNoFormulir, q->field(QStringLiteral("f_camaru_id")).asString());
    // Read while the query is still open, because the first branch closes it before showing its
    // message.
    const QString nim = q->field(QStringLiteral("f_npm")).asString().trimmed();
    // Acceptance is tested before the NIM, so an applicant with both gets the acceptance message.
    // In both refusals the labels and the id stay filled in and only the button remains disabled.
    if (q->field(QStringLiteral("f_statusterima")).asInteger() == 1) {
        q->close();
        ShowMessageBox(kCardAccepted, 0);
    } else if (!nim.isEmpty()) {
        ShowMessageBox(kCardStudent + nim, 0);
    } else {
        btnCetak->setEnabled(true);
    }
}

void TfrmCamaruCetakKartuUjian::btnCetakClick()
{
    // Only after a search that found an applicant who may still get a card.
    const QString id = ApplicantId();
    // The id alone is not enough: a refused applicant has one as well, and only the disabled
    // button tells the two cases apart.
    if (id.isEmpty() || !btnCetak->isEnabled())
        return;
    // The choice and the date are read once, so the stored row and the printed sheet agree.
    const bool exempt = rbBebas->isChecked();
    const QDate testDate = edtTglUjian->date();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(exempt ? kCardExempt : kCardTest);
        q->param(QStringLiteral("id")).setValue(id);
        // kCardExempt has no placeholder but :id, so room and date are bound for the test
        // statement only.
        if (!exempt) {
            q->param(QStringLiteral("ruang")).setValue(cmbRuang->columnText(0));
            q->param(QStringLiteral("tglujian")).setValue(testDate.toString(QStringLiteral("dd/MM/yyyy")));
        }
        q->execute();
    }

    const int year = lblAngkatan->currentText().trimmed().toInt();
    const QString wave = lblGelombang->text();
    plat::ParamReport card;
    if (!card.setFileName(gReportDir + kCardTemplate))
        throw plat::Error(QStringLiteral("Cannot load report \"%1\"").arg(gReportDir + kCardTemplate));
    card.setParam(QStringLiteral("NAMA"), lblNama->text().toUpper());
    card.setParam(QStringLiteral("NOFORMULIR"), lblNoFormulir->text());
    // Intake year 2024 prints as 2024/2025.
    card.setParam(QStringLiteral("PERIODE"), QStringLiteral("%1/%2").arg(year).arg(year + 1));
    card.setParam(QStringLiteral("TANGGAL"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow()));
    // The exemption letter takes the wave in its first line and the city in its second; wave 2
    // ends the first line with "Gel-2".
    if (exempt) {
        QString city;
        QueryScalar(kCardCity, city);
        card.setParam(QStringLiteral("KETERANGAN_SATU"), kCardExemptLine + wave);
        card.setParam(QStringLiteral("KETERANGAN_DUA"), kCardExemptReason + QLatin1Char(' ') + city);
    } else {
        // The null QTime counts as midnight, which does not show because the mask holds only parts
        // of the date.
        card.setParam(QStringLiteral("KETERANGAN_SATU"),
                      QStringLiteral("JADWAL UMPTS : ") +
                          fmt::FormatDateTime(QStringLiteral("DDDD DD MMMM YYYY"), QDateTime(testDate, QTime())) +
                          QStringLiteral(" RUANG : ") + cmbRuang->columnText(1));
        card.setParam(QStringLiteral("KETERANGAN_DUA"), QStringLiteral("GELOMBANG KE - ") + wave);
    }
    plat::WaitCursor busy;
    card.execute(false, true);
}
