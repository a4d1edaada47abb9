/*
 * Finds one student by number, programme and class list, shows him, and stores another
 * specialisation for him. A search starts from the button or the Return key; the lookup only
 * supplies a number for edtCari. A change of that number clears the shown student and disables
 * btnProses, and a successful btnCariClick fills the fields and enables it again. btnProsesClick
 * writes the choice and then repeats the search to show what is stored.
 */
#include "students/unitGantiKonsentrasi.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "students/studentbulkedit.h"

#include <QRegularExpressionValidator>

TfrmGantiKonsentrasi *frmGantiKonsentrasi = nullptr;

namespace {
// The constructor registers edtCari under this code and SpeedButton1Click opens the lookup with
// it. Both must use the same value, or the pick would not reach edtCari.
constexpr quint8 kConcentrationStudentCode = 16;
// All three conditions must hold, so a correct number under the wrong class list finds nothing.
// fn_updatetranskripmhs runs as part of the select, hence on a search that finds the student, and
// its result is shown in edtIPK.
const QString kConcentrationFind = QStringLiteral(
    "select f_mahasiswa_id, f_peminatan_id, fn_peminatan(f_peminatan_id), fn_updatetranskripmhs(f_mahasiswa_id), "
    "f_npm, f_nama, f_angkatan, f_kurikulum from tbl_mahasiswa where f_npm = :npm and f_progdi_id = :progdi_id and "
    "f_daftarkelas_id = :daftarkelas_id");
// The NIM is unique: it keys the one student shown.
const QString kConcentrationUpdate = QStringLiteral("update tbl_mahasiswa set f_peminatan_id = :peminatan_id where f_npm = :npm");
} // namespace

TfrmGantiKonsentrasi::TfrmGantiKonsentrasi(QWidget *parent) : QDialog(parent), m_instance(frmGantiKonsentrasi, this)
{
    setupUi(this);
    AllowOnly(edtCari, kDigits, [this] { edtCariKeyPress(Qt::Key_Return); });
    // At most 10 typed digits; a longer NIM arrives only through the lookup.
    edtCari->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edtCari));
    // textChanged fires for typed text and for text set by code, so a number delivered by the
    // lookup clears the previous student too.
    plat::connectGuarded(edtCari, &QLineEdit::textChanged, this, [this](const QString &) { edtCariChange(); });
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmGantiKonsentrasi::SpeedButton1Click);
    plat::connectGuarded(btnCari, &QPushButton::clicked, this, &TfrmGantiKonsentrasi::btnCariClick);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &TfrmGantiKonsentrasi::btnProsesClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmGantiKonsentrasi::btnKeluarClick);
    m_lookups.field(Lookup::Student, kConcentrationStudentCode, edtCari, PickText::Number, PickId::None);
}

void TfrmGantiKonsentrasi::FormCreate()
{
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);  // the name
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
}

void TfrmGantiKonsentrasi::edtCariChange()
{
    // Emptying edtNIM matters most: btnProsesClick keys its update on it, so a half-typed new
    // number can't be paired with the student found before.
    for (QLineEdit *e : {edtNIM, edtNama, edtAngkatan, edtKurikulum, edtIPK, edtPeminatan})
        e->clear();
    cmbPeminatan->clear();
    btnProses->setEnabled(false);
}

void TfrmGantiKonsentrasi::edtCariKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        btnCariClick();
}

void TfrmGantiKonsentrasi::SpeedButton1Click() { OpenLookup(Lookup::Student, kConcentrationStudentCode); }

void TfrmGantiKonsentrasi::btnCariClick()
{
    // Kept outside the block because the key is needed after ClosingQuery has finished with the
    // shared DM->ZQueryRs.
    QString peminatan;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kConcentrationFind,
                  {{QStringLiteral("npm"), edtCari->text()},
                   {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}});
        if (q->isEmpty())
            return;  // not a student of this programme and class list
        edtNIM->setText(q->field(QStringLiteral("f_npm")).asString());
        edtIPK->setText(q->field(QStringLiteral("fn_updatetranskripmhs")).asString());
        edtNama->setText(q->field(QStringLiteral("f_nama")).asString());
        edtAngkatan->setText(q->field(QStringLiteral("f_angkatan")).asString());
        edtKurikulum->setText(q->field(QStringLiteral("f_kurikulum")).asString());
        edtPeminatan->setText(q->field(QStringLiteral("fn_peminatan")).asString());
        peminatan = q->field(QStringLiteral("f_peminatan_id")).asString();
    }
    // The choices depend on the curriculum year just written to edtKurikulum, and the current
    // specialisation can be selected only once the list is filled.
    FillSpecialisations(cmbPeminatan, cmbJurusan->chosenKey(), edtKurikulum->text());
    SelectColumnComboByKey(cmbPeminatan, peminatan);
    btnProses->setEnabled(true);
}

void TfrmGantiKonsentrasi::btnProsesClick()
{
    if (cmbPeminatan->currentIndex() < 0)
        throw plat::Error(QStringLiteral("Peminatan Belum Dipilih"));
    // The key is the number read from the record, not the search text. The new search afterwards
    // refreshes edtPeminatan from the database.
    ExecuteStatement(kConcentrationUpdate, {{QStringLiteral("peminatan_id"), cmbPeminatan->columnText(0)},
                           {QStringLiteral("npm"), edtNIM->text()}});
    btnCariClick();
}
