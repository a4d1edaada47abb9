/*
 * Lists the accepted applicants of one intake, programme and class list, and posts or removes the
 * re-registration bill of the ticked ones. The list itself comes from TCamaruList, which gets its
 * columns and its SQL from here. Both actions go through forEachRowInView, make one server call
 * for each ticked row and then reload the grid, so the bill column shows what the database holds.
 * The hidden column 1 carries the applicant's id through all of this, and a row with a NIM is
 * closed to ticking, posting and reset alike.
 */
#include "admissions/unitCamaruKeuangan.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

TfrmCamaruKeuangan *frmCamaruKeuangan = nullptr;

namespace {
// The function is called from a select on the applicant's own row, so an id that no longer exists
// posts nothing.
const QString kPostCall =
    QStringLiteral("select fn_inputtagihancamaru(f_camaru_id, :tarif) from tbl_camaru where f_camaru_id = :id");
// The two function columns without an alias are read in postColumns under the function's own name,
// fn_tagihancamaru and fn_jalurmasuk. Giving them an alias here means changing the names there.
const QString kPostList = QStringLiteral(
    "SELECT *,fn_namaprogdi_jenjang(f_progdi_id) as jurusan,fn_jalurmasuk(f_jalurmasuk),  "
    "fn_tagihancamaru(f_camaru_id)   FROM tbl_camaru WHERE f_angkatan = :angkatan and  f_progdi_id = :progdi_id and "
    "f_daftarkelas_id = :daftarkelas_id and f_statusterima = 1   ORDER BY f_nomorformulir, f_progdi_id");
// Returns a text: empty when the bill was removed, otherwise the reason for refusing, which
// BitBtn1Click shows.
const QString kPostResetCall =
    QStringLiteral("select fn_inputtagihancamaru_reset(f_camaru_id) from tbl_camaru where f_camaru_id = :id");
const QString kPostNoAmount = QStringLiteral("Jumlah Tagihan Belum Di Masukkan");
const QString kPostConfirmReset = QStringLiteral("Anda Yakin Ingin Hapus Tagihan UKT Camaru Terpilih");

// The name is captured by value because the grid calls the formatter long after this function has
// returned.
plat::GridField::Format postThousands(const char *field)
{
    const QString name = QString::fromLatin1(field);
    return [name](const plat::RowSource &src, int row) { return FormatThousands(src.text(row, src.fieldIndex(name))); };
}

// The order has to match the Col enum in the header. The first entry is grid column 2, so UKT, the
// seventh, is column 8 (UktCol) and NIM, the ninth, is column 10 (NimCol). A column inserted here
// shifts all the numbers after it.
QList<BrowseColumn> postColumns()
{
    return {
        {QStringLiteral("Check"), [](const plat::RowSource &, int) { return QString(); }},
        {QStringLiteral("No Formulir"), "f_nomorformulir"},
        FormPriceColumn(),
        {QStringLiteral("Tgl Bayar Formulir"), DateColumn(QStringLiteral("f_tanggallunasformulir"), QStringLiteral("DD/MM/YYYY"))},
        {QStringLiteral("No Ujian"), "f_nomorujian"},
        {QStringLiteral("Tgl Ujian"), DateColumn(QStringLiteral("f_tgltest"), QStringLiteral("DD/MM/YYYY"))},
        {QStringLiteral("UKT"), postThousands("fn_tagihancamaru")},
        {QStringLiteral("Tgl Daftar Ulang"), DateColumn(QStringLiteral("f_tgldaftarulang"), QStringLiteral("DD/MM/YYYY"))},
        {QStringLiteral("NIM"), "f_npm"},
        {QStringLiteral("Nama"), "f_nama"},
        {QStringLiteral("Program Studi"), "jurusan"},
        {QStringLiteral("Jalur Masuk"), "fn_jalurmasuk"},
    };
}
}  // namespace

TfrmCamaruKeuangan::TfrmCamaruKeuangan(QWidget *parent)
    : TCamaruList(parent, postColumns(), {NameCol, ProgrammeCol, PathCol}, TickCol, FormNumberCol, NimCol, {}, false),
      m_instance(frmCamaruKeuangan, this)
{
    setObjectName(QStringLiteral("frmCamaruKeuangan"));
    setWindowTitle(QStringLiteral("Posting Tagihan Daftar Ulang Camaru"));
    MakeReadOnly();
    // The list is always by programme: the filter choice of the other applicant lists is not offered.
    cmbFilter->hide();
    edtFilterNama->hide();
    edtTanggal->hide();
    // These labels are recognised by their caption, so a changed caption in the panel would leave
    // them visible.
    for (QLabel *label : Panel1->findChildren<QLabel *>())
        if (label->text() == QLatin1String("Filter") || label->text() == QLatin1String("Berdasarkan"))
            label->hide();
    auto *jurusan = new QLabel(QStringLiteral("Jurusan"));
    jurusan->setPalette(lblKeterangan->palette());
    InsertPanelWidget(jurusan, cmbJurusan);
    auto *tagihan = new QLabel(QStringLiteral("Tagihan UKT"));
    tagihan->setPalette(lblKeterangan->palette());
    AddPanelWidget(tagihan);
    // Starts at 0, which btnSimpanClick refuses as no amount, so a bill cannot be posted before a
    // figure has been typed.
    edtJumlah = new QLineEdit(QStringLiteral("0"));
    edtJumlah->setObjectName(QStringLiteral("edtJumlah"));
    edtJumlah->setMaxLength(15);
    AllowOnly(edtJumlah, QStringLiteral("0123456789"));
    AddPanelWidget(edtJumlah);
    cekAll = new QCheckBox(QStringLiteral("Pilih Semua"));
    cekAll->setObjectName(QStringLiteral("cekAll"));
    cekAll->setPalette(lblKeterangan->palette());  // light text on the dark band, as its labels
    AddPanelWidget(cekAll);
    btnSimpan = AddButton(QStringLiteral("btnSimpan"), QStringLiteral("Posting Tagihan"), &TfrmCamaruKeuangan::btnSimpanClick);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("Reset Tagihan"), &TfrmCamaruKeuangan::BitBtn1Click);
    Button1 = AddButton(QStringLiteral("Button1"), QStringLiteral("Cari"), &TfrmCamaruKeuangan::Button1Click);

    // Opens only the tick cells of applicants without a NIM for editing.
    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(col, row); });
    // Connected to clicked, which a setChecked from code does not emit, so only the operator's own
    // click changes the rows.
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmCamaruKeuangan::cekAllClick);
}

void TfrmCamaruKeuangan::FillClassLists() { FillClassComboForUser(cmbDaftarKelas); }

void TfrmCamaruKeuangan::FillProgrammes() { FillProgdiComboForUser(cmbJurusan); }

// The filter box is hidden but still decides how the list is filtered, so it is set here, after
// the base class has done its own setup.
void TfrmCamaruKeuangan::FormCreate()
{
    TCamaruList::FormCreate();
    cmbFilter->setCurrentIndex(2);  // by programme
    ShowFilterInput();
}

QString TfrmCamaruKeuangan::ListSql() const { return kPostList; }

// The layout is applied again after each load. Column 1 is hidden, not removed, because the row
// tests and both server calls read the id from it.
void TfrmCamaruKeuangan::LoadGrid()
{
    TCamaruList::LoadGrid();
    Grid->autoSizeColumns(20);
    Grid->hideColumn(1);
    Grid->setColumnAlignment(PriceCol, Qt::AlignRight);
    Grid->setColumnAlignment(ReRegisteredCol, Qt::AlignRight);
}

// An empty column 1 means that the row holds no applicant. cekAllClick and forEachRowInView make
// the same two tests; a change to the rule belongs in all three.
bool TfrmCamaruKeuangan::GridCanEditCell(int col, int row) const
{
    return col == TickCol && !Grid->cell(1, row).isEmpty() && Grid->cell(NimCol, row).trimmed().isEmpty();
}

// Gives each open row the state of the box, ticked or cleared. With ten applicants of whom three
// have a NIM, seven rows change.
void TfrmCamaruKeuangan::cekAllClick()
{
    for (int row = Grid->fixedRows(); row < Grid->rowCount(); ++row)
        if (!Grid->cell(1, row).isEmpty() && Grid->cell(NimCol, row).trimmed().isEmpty())
            Grid->setChecked(TickCol, row, cekAll->isChecked());
}

void TfrmCamaruKeuangan::Button1Click() { Grid->showFindDialog(); }

void TfrmCamaruKeuangan::forEachRowInView(const std::function<void(int row)> &onTicked)
{
    for (int row = Grid->fixedRows(); row < Grid->rowCount(); ++row) {
        if (Grid->cell(1, row).isEmpty())
            continue;
        // Every row comes into view in turn, so the operator sees the run go down the list.
        Grid->setCurrentCell(TickCol, row);
        // Lets the grid repaint between two server calls. It also delivers waiting mouse and key
        // input, and the tick is read only afterwards, so a tick changed during the run still
        // counts for rows not yet reached.
        QApplication::processEvents();
        if (Grid->isChecked(TickCol, row) && Grid->cell(NimCol, row).trimmed().isEmpty())
            onTicked(row);
    }
}

void TfrmCamaruKeuangan::btnSimpanClick()
{
    // The amount is compared as a number: "00" is no amount either.
    const QString amount = edtJumlah->text().trimmed();
    if (amount.isEmpty() || StrToIntOrZero(amount) == 0) {
        ShowMessageBox(kPostNoAmount, 0);
        return;
    }
    forEachRowInView([this](int row) {
        CallServerFunction(kPostCall, {{QStringLiteral("tarif"), edtJumlah->text()},
                                       {QStringLiteral("id"), Grid->cell(1, row)}});
    });
    // Reads the bills back from the server, since the run itself writes nothing into the grid.
    LoadGrid();
}

// Asks once for the whole run, then reports on each ticked applicant in a message of its own.
void TfrmCamaruKeuangan::BitBtn1Click()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kPostConfirmReset))
        return;
    forEachRowInView([this](int row) {
        const QString refusal = CallServerFunction(kPostResetCall, {{QStringLiteral("id"), Grid->cell(1, row)}});
        // What the server did, not what was asked: a paid bill stays and says so.
        ShowMessageBox(refusal.isEmpty()
                           ? QStringLiteral("Tagihan Camaru ") + Grid->cell(FormNumberCol, row) + QStringLiteral(" Telah Dihapus")
                           : refusal,
                       0);
    });
    LoadGrid();
}
