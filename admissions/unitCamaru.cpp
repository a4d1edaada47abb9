/*
 * Shows the applicants of one intake in a grid and acts on the current row or on the ticked ones.
 * columns() describes the grid, the base class TCamaruList fills it, and the handlers here find
 * their cells through the Col numbers, so both must keep the same order. While the scores box is
 * ticked, a move to another row loads that applicant's scores into the second grid. The entry
 * dialog reports back through two callbacks, one for an edit and one for a new applicant.
 */
#include "admissions/unitCamaru.h"

#include "admissions/camaruscores.h"
#include "admissions/currentintake.h"
#include "admissions/unitCamaru1.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/reportparams.h"
#include "platform/waitcursor.h"

#include <QCheckBox>

#include <algorithm>
#include <QComboBox>
#include <QLayout>
#include <QSplitter>

TfrmCamaru *frmCamaru = nullptr;

namespace {
const QString kReceiptTemplate = QStringLiteral("rptPMBUang.rep");
// The score grid's share of the window when it is shown.
constexpr int kScoreWidth = 340;
const QString kAccepted = QStringLiteral("MAHASISWA SUDAH DITERIMA\r\nDATA TIDAK BOLEH DIHAPUS");

// The first entry lands in grid column 2, so entry n, counted from 0, is column n + 2: the price
// is entry 12 and PriceCol is 14. An entry added or moved here means changing Col as well.
QList<BrowseColumn> columns()
{
    return {
        {QStringLiteral("Cetak"), [](const plat::RowSource &, int) { return QString(); }},
        {QStringLiteral("No Formulir"), "f_nomorformulir"},
        {QStringLiteral("NIM"), "f_npm"},
        {QStringLiteral("Nama"), "f_nama"},
        {QStringLiteral("Program Studi"), "jurusan"},
        {QStringLiteral("Tgl Daftar"), DateColumn(QStringLiteral("f_tglbeliformulir"), QStringLiteral("DD/MM/YYYY"))},
        {QStringLiteral("Jalur Masuk"), "jalurmasuk"},
        {QStringLiteral("Program Perkuliahan"), "daftarkelas"},
        {QStringLiteral("Semester Masuk"), "f_semestermasuk"},
        {QStringLiteral("User"), "f_username"},
        {QStringLiteral("Komputer"), "f_komputer"},
        {QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))},
        FormPriceColumn(),
        {QStringLiteral("Tgl Bayar"), DateColumn(QStringLiteral("f_tanggallunasformulir"), QStringLiteral("DD/MM/YYYY"))},
        {QStringLiteral("Password"), "password"},
        {QStringLiteral("Nomor Ujian"), "f_nomorujian"},
    };
}
} // namespace

TfrmCamaru::TfrmCamaru(QWidget *parent)
    : TCamaruList(parent, columns(), {NameCol, ProgrammeCol}, TickCol, FormNumberCol, NimCol),
      m_instance(frmCamaru, this)
{
    setObjectName(QStringLiteral("frmCamaru"));
    setWindowTitle(QStringLiteral("Calon Mahasiswa Baru"));

    cekNilai = MakePanelCheckBox(QStringLiteral("cekNilai"), QStringLiteral("Tampil Nilai Camaru"), nullptr);
    AddPanelWidget(cekNilai);
    btnCetak = AddButton(QStringLiteral("btnCetak"), QStringLiteral("Cetak Kwitansi"), &TfrmCamaru::btnCetakClick);

    AddScoreGrid();
    GridNilai->hide();
    plat::connectGuarded(cekNilai, &QCheckBox::clicked, this, &TfrmCamaru::cekNilaiClick);
    // GridClick runs when the current cell changes, not on the mouse click its name suggests.
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, [this](int, int) { GridClick(); });
}

void TfrmCamaru::FormCreate()
{
    TCamaruList::FormCreate();
    GridNilai->ResetScoreGrid();
}

void TfrmCamaru::LoadGrid()
{
    // Without an intake the method stops before anything is cleared, so the list and the scores on
    // screen stay as they are.
    if (IntakeMissing(cmbAngkatan))
        return;
    GridNilai->ResetScoreGrid();
    TCamaruList::LoadGrid();
}

void TfrmCamaru::cekNilaiClick()
{
    GridNilai->setVisible(cekNilai->isChecked());
    // A score pane narrower than 170 is opened to 340, and a wider one keeps the width the
    // operator gave it. With a splitter of 1000 the list gets 660. With one of 500 the total is
    // raised to 680, so both sides ask for 340 and the splitter shares out its real width equally.
    if (GridNilai->isVisibleTo(this) && Splitter1->sizes().value(1) < kScoreWidth / 2) {
        const int total = std::max(Splitter1->width(), 2 * kScoreWidth);
        Splitter1->setSizes({total - kScoreWidth, kScoreWidth});
    }
}

void TfrmCamaru::GridClick()
{
    const int row = Grid->currentRow();
    // Fixed rows are headings and belong to no applicant.
    if (row >= Grid->fixedRows() && cekNilai->isChecked())
        LoadScores();
}

void TfrmCamaru::LoadScores()
{
    if (IntakeMissing(cmbAngkatan))
        return;
    const QString id = CurrentKey();
    if (id.isEmpty())
        return;
    GridNilai->LoadScores(id);
}

void TfrmCamaru::GridKeyDown(int key)
{
    // A re-registered applicant is a student: the row stays.
    if (key == Qt::Key_Delete && !CurrentKey().isEmpty() && !Grid->cell(NimCol, Grid->currentRow()).trimmed().isEmpty()) {
        // Returning here keeps the Delete key from the base class. A row without a NIM, and any
        // other key, goes on to it.
        ShowMessageBox(kAccepted, 0);
        return;
    }
    TCamaruList::GridKeyDown(key);
}

TRefEdit *TfrmCamaru::NewDialog()
{
    EditorOpening opening = Opening();
    // The dialog uses this callback after an edit and the other one after an insert, when the new
    // applicant still has to be found by his form number.
    opening.saved = [this] { btnBrowseClick(); };
    return new TfrmCamaru1(std::move(opening), cmbAngkatan->currentText(),
                           [this](const QString &formNumber, int programmeIndex, int classListIndex) {
                               ShowApplicant(formNumber, programmeIndex, classListIndex);
                           });
}

void TfrmCamaru::btnCetakClick()
{
    const int year = cmbAngkatan->currentText().trimmed().toInt();
    // The academic year of the intake: 2024 gives "2024/2025".
    const QString period = QStringLiteral("%1/%2").arg(year).arg(year + 1);
    plat::ParamReport receipt;
    for (int row = Grid->fixedRows(); row < Grid->rowCount(); ++row) {
        if (!Grid->hasCheckBox(TickCol, row) || !Grid->isChecked(TickCol, row) || Grid->cell(1, row).isEmpty())
            continue;
        // The template is loaded inside the loop, so a missing one is reported when a row is due
        // for printing and goes unnoticed when nothing is ticked.
        if (!receipt.setFileName(gReportDir + kReceiptTemplate))
            throw plat::Error(QStringLiteral("Cannot load report \"%1\"").arg(gReportDir + kReceiptTemplate));
        const QString price = Grid->cell(PriceCol, row);
        receipt.setParam(QStringLiteral("NAMA"), Grid->cell(NameCol, row).toUpper());
        receipt.setParam(QStringLiteral("NOFORMULIR"), Grid->cell(FormNumberCol, row));
        receipt.setParam(QStringLiteral("PERIODE"), period);
        // The date comes from the server, so a wrong clock on the workstation does not reach the
        // receipt.
        receipt.setParam(QStringLiteral("TANGGAL"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow()));
        receipt.setParam(QStringLiteral("UANG"), QStringLiteral("Rp. ") + price);
        // The figure is printed as the grid shows it, but the words are made from the same text
        // without its separators.
        receipt.setParam(QStringLiteral("UANG_TEXT"), AmountToWords(StripSeparators(price)));
        plat::WaitCursor busy;
        receipt.execute(false, true);
    }
}
