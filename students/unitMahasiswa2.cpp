/*
 * Shows one student's record for reading, on the same four pages as the editor. The constructor
 * builds the editor's layout, removes the widgets not wanted here and disables the page area;
 * FormCreate then reads the record by the id passed in and loads the photo. The filling, clearing
 * and page switching come from the helpers in studentrecord.h that the editor uses too, so a
 * change to those affects both dialogs.
 */
#include "students/unitMahasiswa2.h"

#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/refedit.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "students/studentrecord.h"

#include <initializer_list>

TfrmMahasiswa2 *frmMahasiswa2 = nullptr;

TfrmMahasiswa2::TfrmMahasiswa2(const QString &studentId, QWidget *parent)
    : QDialog(parent), m_studentId(studentId), m_instance(frmMahasiswa2, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmMahasiswa2"));
    setWindowTitle(QStringLiteral("Edit Mahasiswa"));

    // The editor's layout without what writes or looks things up, the study load and limits,
    // and the former student number.
    for (QWidget *w : std::initializer_list<QWidget *>{
             btnSimpan, Button5, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6,
             SpeedButton7, SpeedButton8, edtNIMPT, Label84, edtBebanSKS, Label11, edtTahunBatas, lbl13,
             edtSemesterBatas, Label12})
        delete w;
    // The generated members would still hold the addresses of deleted widgets. The shared helpers
    // receive this dialog as well, so a removed widget must read as null and not as freed memory.
    btnSimpan = nullptr;
    Button5 = nullptr;
    SpeedButton1 = SpeedButton2 = SpeedButton3 = SpeedButton4 = SpeedButton5 = SpeedButton6 = SpeedButton7 =
        SpeedButton8 = nullptr;
    edtNIMPT = edtBebanSKS = edtTahunBatas = edtSemesterBatas = nullptr;
    Label84 = Label11 = Label12 = lbl13 = nullptr;
    // The transfer group holds the transfer status too.
    GroupBox1->setTitle(QStringLiteral("STATUS PINDAHAN"));
    // Rows and columns count from zero: label and combo take the fifth row, side by side.
    gridPindahan->addWidget(Label96, 4, 0);
    gridPindahan->addWidget(cmbPindahanPTAsal, 4, 1);

    // The editor takes scores of 4 characters; stored ones may be longer and are shown whole.
    for (QLineEdit *score : {edtNilaiNEMSMU, edtSTTBNilai})
        score->setMaxLength(32767);
    // Qt disables the children of a disabled widget, so this single call blocks input in
    // everything BookCamaru contains.
    BookCamaru->setEnabled(false);
    // Push buttons in a QDialog are auto-default, so Return could otherwise press this one.
    btnKeluar->setAutoDefault(false);

    photo = new RecordPhoto(QStringLiteral("tbl_mahasiswa"), QStringLiteral("f_mahasiswa_id"), this);
    // Unlike in the editor, no double-click handler is passed, so this dialog offers no way to
    // replace the photo.
    photo->Attach(FotoMhs, this);

    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmMahasiswa2::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmMahasiswa2::Button2Click);
    plat::connectGuarded(Button4, &QPushButton::clicked, this, &TfrmMahasiswa2::Button4Click);
    plat::connectGuarded(Button3, &QPushButton::clicked, this, &TfrmMahasiswa2::Button3Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMahasiswa2::btnKeluarClick);
}

TfrmMahasiswa2::~TfrmMahasiswa2() = default;

void TfrmMahasiswa2::FormCreate()
{
    // Same order as in the editor: lists before the record that selects from them, and clearing
    // before anything is shown.
    photo->Prepare();
    FillStudentLists(this);
    Button1Click();
    ClearFields();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kStudentRecordSql);
        q->param(QStringLiteral("mahasiswa_id")).setValue(m_studentId);
        q->open();
        if (q->isEmpty()) {
            ShowMessageBox(kMissingRecordGeneric, 0);
            // After the message the dialog stays cleared, and LoadPhoto is not reached.
            return;
        }
        // Scores whole: only the editor cuts them to their first characters.
        ShowStudentRecord(this, *q, {.cutScores = false});
    }
    // Must follow ShowStudentRecord, because LoadPhoto takes the id from the hint of edtNama, and
    // waits until the block has released the shared query.
    LoadPhoto();
}

void TfrmMahasiswa2::ClearFields() { ClearStudentFields(this); }

void TfrmMahasiswa2::LoadPhoto()
{
    const QString id = FieldHint(edtNama);
    // An empty hint means that no student is shown, so no photo is requested.
    if (!id.isEmpty())
        photo->ShowRecord(id);
}

void TfrmMahasiswa2::FormClose() { photo->Close(); }

void TfrmMahasiswa2::Button1Click() { ShowBiodataPage(this, BiodataPage::Akademik); }
void TfrmMahasiswa2::Button2Click() { ShowBiodataPage(this, BiodataPage::Pribadi); }
void TfrmMahasiswa2::Button4Click() { ShowBiodataPage(this, BiodataPage::Orangtua); }
void TfrmMahasiswa2::Button3Click() { ShowBiodataPage(this, BiodataPage::Histori); }

void TfrmMahasiswa2::cmbJurusanSMUEnter() { FillSchoolMajors(this); }
