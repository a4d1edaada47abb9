/*
 * Looks up one applicant in the chosen intake and shows him in a group box of labels. The year box
 * needs its content from FillYears before Find, which queries through the shared DM->ZQueryRs,
 * copies the row into the labels and the caller's Found, and stores the id in the hint of
 * lblNoFormulir. HeldId and IsAlreadyStudent read back from those labels, so the labels are the
 * state, and Clear resets it. Kind decides whether the test number and money rows exist at all.
 */
#include "admissions/applicantheader.h"

#include "admissions/currentintake.h"
#include "core/fieldslots.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/unitDM.h"
#include "platform/query.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>

namespace applicantheader {
// The header declares these names extern; without that declaration in view, a const at namespace
// scope would be private to this file and code using the header would not link.
const QString kNotAccepted = QStringLiteral("CALON MAHASISWA BELUM DITERIMA");
const QString kAlreadyStudent = QStringLiteral("CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM ");
const QString kNotYetStudent = QStringLiteral("CALON MAHASISWA BELUM MENJADI MAHASISWA ");
const QString kCancelFirst = QStringLiteral("Camaru sudah menjadi mahasiswa, batalkan terlebih dahulu");
}  // namespace applicantheader

namespace {
// The last column has no alias, so Find reads it under the function's own name, "fn_statusterima".
// kHdrSums opens with a comma because it continues this select list.
const QString kHdrSelect =
    QStringLiteral("SELECT *,fn_namaprogdi(f_progdi_id) as jurusan, fn_statusterima(f_statusterima) ");
// The bill and paid sums over the applicant's lines under his test number (every type).
const QString kHdrSums = QStringLiteral(
    ",  (select sum(f_nilaisaldo)  FROM tbl_keuangan where f_camaru_id = tbl_camaru.f_camaru_id and  "
    "f_kodereferensi = tbl_camaru.f_nomorujian) as tagihan,  (select sum(f_nilaisaldo)  FROM tbl_keuangan where "
    "f_camaru_id = tbl_camaru.f_camaru_id and  f_kodereferensi = tbl_camaru.f_nomorujian and f_statuslunas = 1) as "
    "bayaran ");
const QString kHdrByForm = QStringLiteral(" FROM tbl_camaru  WHERE  f_nomorformulir = :noformulir  AND f_angkatan =:angkatan ");
// The brackets matter: AND binds tighter than OR, so without them a matching form number would be
// found in every intake, not just the chosen one.
const QString kHdrByFormOrTest = QStringLiteral(
    " FROM tbl_camaru  WHERE  (f_nomorformulir = :noformulir  or  f_nomorujian = :noformulir)  AND f_angkatan =:angkatan ");
const QString kHdrNotFound = QStringLiteral("Data Calon Mahasiswa Tidak Ditemukan Dengan No Formulir = ");
const QString kHdrInIntake = QStringLiteral(" Pada Tahun Penerimaan ");

QLabel *hdrValue(const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(220);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
}  // namespace

TApplicantHeader::TApplicantHeader(Kind kind, const QString &paidCaption, QWidget *parent)
    : QGroupBox(QStringLiteral("DATA CALON MAHASISWA BARU"), parent), m_kind(kind)
{
    auto *form = new QFormLayout(this);
    lblAngkatan = new QComboBox;
    lblAngkatan->setObjectName(QStringLiteral("lblAngkatan"));
    form->addRow(QStringLiteral("ANGKATAN"), lblAngkatan);
    lblNoFormulir = hdrValue("lblNoFormulir");
    form->addRow(QStringLiteral("NOMOR FORMULIR"), lblNoFormulir);
    // In the Plain kind the test number, bill and paid labels stay nullptr and paidCaption goes
    // unused. Code touching these labels must check the kind or the pointer, as Find and Clear do.
    if (kind == Kind::WithSums) {
        lblNomorUjian = hdrValue("lblNomorUjian");
        form->addRow(QStringLiteral("NOMOR UJIAN"), lblNomorUjian);
    }
    lblNama = hdrValue("lblNama");
    form->addRow(QStringLiteral("NAMA"), lblNama);
    lblGelombang = hdrValue("lblGelombang");
    form->addRow(QStringLiteral("GELOMBANG"), lblGelombang);
    lblJurusan = hdrValue("lblJurusan");
    form->addRow(QStringLiteral("JURUSAN"), lblJurusan);
    lblNIM = hdrValue("lblNIM");
    form->addRow(QStringLiteral("NIM"), lblNIM);
    lblDiterima = hdrValue("lblDiterima");
    form->addRow(QStringLiteral("STATUS DITERIMA"), lblDiterima);
    if (kind == Kind::WithSums) {
        lblTagihan = hdrValue("lblTagihan");
        form->addRow(QStringLiteral("TAGIHAN UKT"), lblTagihan);
        lblBayaran = hdrValue("lblBayaran");
        form->addRow(paidCaption, lblBayaran);
    }
}

void TApplicantHeader::FillYears() { FillIntakeYears(lblAngkatan); }

void TApplicantHeader::Clear()
{
    for (QLabel *label : {lblNoFormulir, lblNomorUjian, lblNama, lblGelombang, lblJurusan, lblNIM, lblDiterima,
                          lblTagihan, lblBayaran})
        if (label)
            label->clear();
    // The id lives in the hint, not in the text, so clearing the labels alone would leave HeldId
    // returning the old applicant.
    SetFieldHint(lblNoFormulir, QString());
}

QString TApplicantHeader::HeldId() const { return FieldHint(lblNoFormulir); }

// Goes by the NIM label as the last Find or Clear left it; a number made of blanks counts as no
// NIM.
bool TApplicantHeader::IsAlreadyStudent() const { return !lblNIM->text().trimmed().isEmpty(); }

bool TApplicantHeader::Find(const QString &number, bool byTestNumberToo, bool yearInMessage, Found &found)
{
    const QString year = lblAngkatan->currentText();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(kHdrSelect + (m_kind == Kind::WithSums ? kHdrSums : QString())
              + (byTestNumberToo ? kHdrByFormOrTest : kHdrByForm));
    q->param(QStringLiteral("noformulir")).setValue(number);
    q->param(QStringLiteral("angkatan")).setValue(year);
    q->open();
    // A failed search leaves the labels and held id of the previous applicant in place, so a
    // caller who wants them gone has to call Clear.
    if (q->isEmpty()) {
        q->close();
        ShowMessageBox(kHdrNotFound + number + (yearInMessage ? kHdrInIntake + year : QString()), 0);
        return false;
    }
    found.id = q->field(QStringLiteral("f_camaru_id")).asString();
    found.npm = q->field(QStringLiteral("f_npm")).asString();
    found.testNumber = q->field(QStringLiteral("f_nomorujian")).asString();
    found.accepted = q->field(QStringLiteral("f_statusterima")).asInteger() != 0;
    lblNoFormulir->setText(q->field(QStringLiteral("f_nomorformulir")).asString());
    SetFieldHint(lblNoFormulir, found.id);
    lblNama->setText(q->field(QStringLiteral("f_nama")).asString());
    lblGelombang->setText(q->field(QStringLiteral("f_gelombang")).asString());
    lblJurusan->setText(q->field(QStringLiteral("jurusan")).asString());
    lblNIM->setText(found.npm);
    lblDiterima->setText(q->field(QStringLiteral("fn_statusterima")).asString());
    // The sum columns are in the query only for this kind; for the other, found.paid stays as the
    // caller passed it.
    if (m_kind == Kind::WithSums) {
        lblNomorUjian->setText(found.testNumber);
        lblTagihan->setText(q->field(QStringLiteral("tagihan")).asString());
        lblBayaran->setText(q->field(QStringLiteral("bayaran")).asString());
        found.paid = q->field(QStringLiteral("bayaran")).asInteger();
    }
    return true;
}

// Connects nothing and sets no parent: the caller wires btnCari and places the returned box, which
// owns both widgets handed out by reference.
QGroupBox *MakeFormNumberSearch(QLineEdit *&edtCariFormulir, QPushButton *&btnCari)
{
    auto *searchBox = new QGroupBox(QStringLiteral(" NOMOR FORMULIR "));
    auto *search = new QHBoxLayout(searchBox);
    edtCariFormulir = new QLineEdit;
    edtCariFormulir->setObjectName(QStringLiteral("edtCariFormulir"));
    edtCariFormulir->setMaxLength(10);
    UpperCaseInput(edtCariFormulir);
    search->addWidget(edtCariFormulir);
    btnCari = new QPushButton(QStringLiteral("&OK"));
    btnCari->setObjectName(QStringLiteral("btnCari"));
    search->addWidget(btnCari);
    return searchBox;
}
