/*
 * Finds a student by NIM within the chosen programme and class list and replaces the photo on a
 * double click. The search stores the student's id as the hint of edtNIM, and LoadPhoto takes it
 * from there. Any edit of the search text removes the id, closes the photo and disables GroupFoto,
 * whose enabled state tells FotoMhsDblClick whether a student is loaded.
 */
#include "students/unitEditFotoMhs.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/recordphoto.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QRegularExpressionValidator>

TfrmEditFotoMhs *frmEditFotoMhs = nullptr;

namespace {
constexpr quint8 kPhotoStudentCode = 27;
// All three conditions must hold, so a NIM that exists in another programme or class list counts
// as not found.
const QString kPhotoFind = QStringLiteral(
    " select f_mahasiswa_id ,f_npm,  f_nama, f_progdi_id, f_angkatan,  fn_namaprogdi(f_progdi_id)  from tbl_mahasiswa "
    "where f_npm = :npm and f_progdi_id = :progdi_id and f_daftarkelas_id = :daftarkelas_id ");
} // namespace

TfrmEditFotoMhs::TfrmEditFotoMhs(QWidget *parent) : QDialog(parent), m_instance(frmEditFotoMhs, this)
{
    setupUi(this);
    photo = new RecordPhoto(QStringLiteral("tbl_mahasiswa"), QStringLiteral("f_mahasiswa_id"), this);
    AllowOnly(edtCari, kDigits, [this] { btnCariClick(); });
    // At most 10 typed digits; a longer NIM arrives only through the lookup.
    edtCari->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edtCari));
    photo->Attach(FotoMhs, this, [this] { FotoMhsDblClick(); });
    plat::connectGuarded(edtCari, &QLineEdit::textChanged, this, [this](const QString &) { edtCariChange(); });
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmEditFotoMhs::SpeedButton1Click);
    plat::connectGuarded(btnCari, &QPushButton::clicked, this, &TfrmEditFotoMhs::btnCariClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmEditFotoMhs::btnKeluarClick);
    // The picked number lands in edtCari and only clears the old student; the search itself still
    // has to be started.
    m_lookups.field(Lookup::Student, kPhotoStudentCode, edtCari, PickText::Number, PickId::None);
}

TfrmEditFotoMhs::~TfrmEditFotoMhs() = default;

void TfrmEditFotoMhs::FormCreate()
{
    photo->Prepare();
    FillProgdiComboForUser(cmbJurusan);
    FillClassComboForUser(cmbDaftarKelas);
}

void TfrmEditFotoMhs::edtCariChange()
{
    edtNIM->clear();
    // Without this, LoadPhoto could still open the previous student's record.
    SetFieldHint(edtNIM, QString());
    edtNama->clear();
    FotoMhs->clear();
    photo->Close();
    GroupFoto->setEnabled(false);
}

void TfrmEditFotoMhs::SpeedButton1Click() { OpenLookup(Lookup::Student, kPhotoStudentCode); }

void TfrmEditFotoMhs::btnCariClick()
{
    {
        // The inner block ends the life of closing before LoadPhoto starts, so the shared query is
        // finished with by then.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kPhotoFind,
                  {{QStringLiteral("npm"), edtCari->text()},
                   {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}});
        // Leaves the whole method, so LoadPhoto is skipped and GroupFoto is not enabled.
        if (q->isEmpty())
            return;  // not a student of this programme and class list
        edtNIM->setText(q->field(QStringLiteral("f_npm")).asString());
        SetFieldHint(edtNIM, q->field(QStringLiteral("f_mahasiswa_id")).asString());
        edtNama->setText(q->field(QStringLiteral("f_nama")).asString());
    }
    LoadPhoto();
}

void TfrmEditFotoMhs::LoadPhoto()
{
    const QString id = FieldHint(edtNIM);
    if (id.isEmpty())
        return;
    photo->ShowRecord(id);
    GroupFoto->setEnabled(true);
}

void TfrmEditFotoMhs::FotoMhsDblClick()
{
    // The order matters: with the group disabled, ReplaceShown is not called at all. When it
    // returns false, no message of success appears.
    if (!GroupFoto->isEnabled() || !photo->ReplaceShown())
        return;
    ShowMessageBox(QStringLiteral("Foto Sudah Di Simpan"), 1);
}

void TfrmEditFotoMhs::FormClose() { photo->Close(); }
