/*
 * Shows two kinds of rate for one exam kind, programme and class list: a grid of day bands and,
 * below it, three supporting amounts. ExamKind, ProgrammeKey and ClassListKey read the panel
 * boxes, and the list, the supporting rates' load and save and the band dialog all take their
 * scope from them. LoadGrid empties the three amounts, loads the bands and then the supporting
 * rates, so both halves follow the same choices. Bands are changed in the dialog that NewDialog
 * makes, while the supporting amounts are saved from this form by SaveSupportRates.
 */
#include "finance/unitTarifVakasi.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "finance/unitTarifVakasi1.h"
#include "platform/columncombo.h"
#include "platform/guard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTarifVakasi *frmTarifVakasi = nullptr;

namespace tarifvakasi {
// Sorting by the first day lists the bands in the order in which the days run.
const QString kBands = QStringLiteral(
    "select *  from tbl_tarifvakasi  where f_jenisujian = cint2(:jenisujian) and f_progdi_id = cint4(:progdi_id) and "
    "f_daftarkelas_id = cint4(:daftarkelas_id) order by f_batasawal");
const QString kSupport = QStringLiteral(
    "select * from tbl_tarifvakasipenunjang where f_progdi_id = cint4(:progdi_id) and f_jenisujian = cint2(:jenisujian) "
    "and f_daftarkelas_id = cint4(:daftarkelas_id) ");
// No row id is passed: the exam kind, programme and class list alone tell the server which
// supporting rates are meant.
const QString kSaveSupport = QStringLiteral(
    "select fn_prosestarifvakasipenunjang(cint2(:jenisujian), cint4(:progdi_id), cint2(:daftarkelas_id),  :naskah, "
    ":mengawas , :hadir)");
const QString kDelete = QStringLiteral("delete from tbl_tarifvakasi where f_tarifvakasi_id= cint4(:id)");
} // namespace tarifvakasi

TfrmTarifVakasi::TfrmTarifVakasi(QWidget *parent) : TRefBrowse(parent), m_instance(frmTarifVakasi, this)
{
    using namespace tarifvakasi;
    setObjectName(QStringLiteral("frmTarifVakasi"));
    setWindowTitle(QStringLiteral("Setup Tarif Vakasi Nilai"));
    // The three columns follow ColNo and ColId in the Column enum, so a column added or moved here
    // needs the same change there; leftAligned relies on those numbers. The deleteParam has to
    // match the :id placeholder in kDelete.
    Configure({.keyTitle = QStringLiteral("ID VAKASI SKS"),
               .keyField = QStringLiteral("f_tarifvakasi_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("HARI KE "), "f_batasawal"},
                           {QStringLiteral("S/D HARI"), "f_batasakhir"},
                           {QStringLiteral("TARIF VAKASI"), "f_tarifvakasi"}},
               .audit = false,
               .leftAligned = {ColId, ColAwal, ColAkhir},
               .listSql = kBands,
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("id")});
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, nullptr);
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 160, nullptr);
    cmbJenisUjian = MakePanelList(QStringLiteral("cmbJenisUjian"), nullptr);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Jurusan"), nullptr));
    AddPanelWidget(cmbJurusan);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), nullptr));
    AddPanelWidget(cmbDaftarKelas);
    AddPanelWidget(MakePanelLabel(QStringLiteral("Ujian"), nullptr));
    AddPanelWidget(cmbJenisUjian);
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmTarifVakasi::btnBrowseClick);
    Grid->setDefaultRowHeight(25);
    // Leaves the title row and column 0 with their own look and stripes the rest: row 1 is yellow,
    // row 2 white, row 3 yellow.
    Grid->setStyleHook([](int col, int row, plat::CellStyle &style) {
        if (row > 0 && col > 0)
            style.background = row % 2 == 1 ? QColor(Qt::yellow) : QColor(Qt::white);
    });

    // The day bands in their group, the supporting rates under it.
    grpHari = new QGroupBox(QStringLiteral("Tarif Vakasi Nilai Berdasarkan Hari"), this);
    grpHari->setObjectName(QStringLiteral("grpHari"));
    auto *bands = new QVBoxLayout(grpHari);
    // The swap comes before the grid joins the group's layout, because replaceWidget must still
    // find it in the form's layout. It returns the old layout item, which the caller owns;
    // deleting that item leaves the grid itself alive.
    delete layout()->replaceWidget(Grid, grpHari);
    bands->addWidget(Grid);

    grpPenunjang = new QGroupBox(QStringLiteral("Tarif Penunjang Vakasi"), this);
    grpPenunjang->setObjectName(QStringLiteral("grpPenunjang"));
    auto *row = new QHBoxLayout(grpPenunjang);
    // Takes the member pointer by reference, so each call creates the edit and stores it in the
    // form's own field. The row order on screen is the order of the calls.
    auto field = [&](QLineEdit *&edit, const char *name, const QString &caption) {
        edit = new QLineEdit(grpPenunjang);
        edit->setObjectName(QLatin1String(name));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(140);
        AttachAmountFilter(edit);
        row->addWidget(new QLabel(caption, grpPenunjang));
        row->addWidget(edit);
    };
    field(edtNaskah, "edtNaskah", QStringLiteral("Honor Naskah "));
    field(edtMengawas, "edtMengawas", QStringLiteral("Honor Mengawas"));
    field(edtHadir, "edtHadir", QStringLiteral("Honor Kehadiran"));
    row->addStretch(1);
    btnSimpan = new QPushButton(QStringLiteral("&Simpan"), grpPenunjang);
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    row->addWidget(btnSimpan);
    layout()->addWidget(grpPenunjang);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmTarifVakasi::btnSimpanClick);
}

void TfrmTarifVakasi::FormCreate()
{
    // The three boxes are filled and an exam kind is chosen before LoadGrid, since the load reads
    // its keys from them.
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    FillExamKinds(cmbJenisUjian);
    cmbJenisUjian->setCurrentIndex(0);
    LoadGrid();
    // Connected after the first load, so each later choice in any of the boxes reloads both
    // halves. The casts give the list a single element type, which the braces need to be looped
    // over.
    for (QComboBox *box : {static_cast<QComboBox *>(cmbJurusan), static_cast<QComboBox *>(cmbDaftarKelas), cmbJenisUjian})
        plat::connectGuarded(box, &QComboBox::activated, this, &TfrmTarifVakasi::cmbJurusanClick);
}

// The dialog gets the three choices as they stand when it opens and keeps its own copy, so a band
// is saved under the table it was opened from.
TRefEdit *TfrmTarifVakasi::NewDialog() { return new TfrmTarifVakasi1(Opening(), {ExamKind(), ProgrammeKey(), ClassListKey()}); }

// The box counts from 0 and the exam kinds from 1: the first entry gives 1, the second 2. With
// nothing chosen the index is -1 and the result 0.
int TfrmTarifVakasi::ExamKind() const { return cmbJenisUjian->currentIndex() + 1; }
QString TfrmTarifVakasi::ProgrammeKey() const { return cmbJurusan->chosenKey(); }
QString TfrmTarifVakasi::ClassListKey() const { return cmbDaftarKelas->chosenKey(); }

void TfrmTarifVakasi::BindListParams(plat::Query &q)
{
    q.param(QStringLiteral("jenisujian")).setValue(ExamKind());
    q.param(QStringLiteral("progdi_id")).setValue(ProgrammeKey());
    q.param(QStringLiteral("daftarkelas_id")).setValue(ClassListKey());
}

void TfrmTarifVakasi::LoadGrid()
{
    // LoadSupportRates leaves the fields alone when it finds no row. Without this clearing, the
    // amounts of the former choice would stay on screen and could be saved under the new one.
    for (QLineEdit *edit : {edtNaskah, edtMengawas, edtHadir})
        edit->clear();
    TRefBrowse::LoadGrid();
    Grid->setRowHeight(0, 30);
    LoadSupportRates();
}

void TfrmTarifVakasi::LoadSupportRates()
{
    // The data module's query is shared with other code, so the values are copied into the edits
    // before this function gives it up.
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, tarifvakasi::kSupport,
              {{QStringLiteral("progdi_id"), ProgrammeKey()},
               {QStringLiteral("jenisujian"), ExamKind()},
               {QStringLiteral("daftarkelas_id"), ClassListKey()}});
    // A scope with no supporting rates yet is a normal case: the edits stay empty, and saving them
    // creates zeros through SaveSupportRates.
    if (q->isEmpty())
        return;
    edtNaskah->setText(q->field(QStringLiteral("f_tarifnaskah")).asString());
    edtMengawas->setText(q->field(QStringLiteral("f_tarifpengawas")).asString());
    edtHadir->setText(q->field(QStringLiteral("f_tarifkehadiran")).asString());
}

void TfrmTarifVakasi::SaveSupportRates()
{
    // An empty amount becomes 0 in the edit itself, so the user sees what is sent and the
    // statement never gets an empty text.
    for (QLineEdit *edit : {edtNaskah, edtMengawas, edtHadir})
        if (edit->text().trimmed().isEmpty())
            edit->setText(QStringLiteral("0"));
    ExecuteStatement(tarifvakasi::kSaveSupport, {{QStringLiteral("jenisujian"), ExamKind()},
                                                 {QStringLiteral("progdi_id"), ProgrammeKey()},
                                                 {QStringLiteral("daftarkelas_id"), ClassListKey()},
                                                 {QStringLiteral("naskah"), edtNaskah->text()},
                                                 {QStringLiteral("mengawas"), edtMengawas->text()},
                                                 {QStringLiteral("hadir"), edtHadir->text()}});
}
