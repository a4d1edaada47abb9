/*
 * Lists the students of one programme, class list and cohort with their bills of one finance type,
 * then posts or deletes that type's bill for the ticked rows. FormCreate fills the choice boxes
 * before it watches them and ends by reading the first tariff. LoadStudents fills the grid.
 * PostBills and DeleteUnpaidBills later take the student from the grid but the type and period
 * from the boxes, so the two must agree; this is why a changed choice empties the grid. Posting
 * ends with a fresh load.
 */
#include "finance/unitTagihanDefault.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/ledgergrid.h"
#include "platform/columncombo.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmTagihanDefault *frmTagihanDefault = nullptr;

namespace tagihanlama {
// Column 0 is the key sent to the server. Column 2 is both the text shown in the box and the
// heading of the bill column: a type named SPP shows as "Tagihan SPP" and heads the column as
// "TAGIHAN SPP".
const QString kTypes = QStringLiteral(
    "select f_jeniskeuangan_id, f_kodejeniskeuangan , 'Tagihan ' || f_jeniskeuangan  from tbl_jeniskeuangan order by "
    "f_kodejeniskeuangan");
const QString kTariff = QStringLiteral(
    "select fn_tarifpembayaran(cint4(:jenis_id), cint4(:progdi_id), cint4(:angkatan), cint4(:daftarkelas_id))");
// Has to stay above kStudents, which copies this text while it is being built: constants in one
// file are initialised from top to bottom.
const QString kPeriod = QStringLiteral(":thakad, cint2(:semester), cint2(:perkuliahan)");
// The single arg() call fills all three %1 markers. A function called twice has an alias on its
// second call (Total, sks_lalu), because LoadStudents picks the fields by name and could not tell
// the two apart.
const QString kStudents = QStringLiteral(
    "select f_mahasiswa_id, f_nama, f_npm, f_angkatantarif as f_angkatan, "
    "fn_tagihansemester_2017(f_mahasiswa_id, cint4(:jeniskeuangan), %1), "
    "fn_pembayaransemester_2017(f_mahasiswa_id, cint4(:jeniskeuangan), %1), "
    "fn_tagihansemester_2017(f_mahasiswa_id, 0, %1) as Total, "
    "fn_tagihansemester_2017_all(f_mahasiswa_id, cint4(:jeniskeuangan), :lastthakad, cint2(:lastsemester), "
    "cint2(:perkuliahan)), fn_skssemester(f_mahasiswa_id, :thakad, cint4(:semester), cint4(:perkuliahan)), "
    "fn_skssemester(f_mahasiswa_id, :lastthakad, cint4(:lastsemester), cint4(:perkuliahan)) as sks_lalu, "
    "fn_statusaktifmhs(f_statusaktif), fn_reduksi(f_reduksi_id) from tbl_mahasiswa where f_progdi_id = "
    "cint4(:progdi_id) and f_angkatan = cint4(:angkatan) and f_daftarkelas_id = cint4(:daftarkelas_id) and "
    "f_statusaktif in (1,2,6,0) order by f_angkatan, f_npm")
    .arg(kPeriod);
const QString kPost = QStringLiteral(
    "select fn_prosestagihanmahasiswalama(cint4(:mahasiswa_id), cint4(:jeniskeuangan_id), :thakad,  cint4(:semester), "
    "cast(:tagihan as numeric))");
} // namespace tagihanlama

// The titles stand in the order of the Column enum, so a new column goes into both. The blank
// title is that of ColTagihan, which ResetGrid fills from the chosen type.
TfrmTagihanDefault::TfrmTagihanDefault(QWidget *parent)
    : TBillPosting({.titles = {"NO", "ID", "CHECK", "N I M", "N A M A", "ANGKATAN TARIF", "STATUSAKTIF", "",
                               "SKS PROGRAM", "BELUM DIBAYAR", "SUDAH DIBAYAR", "ACUAN TAGIHAN SEMESTER LALU",
                               "SKS ACUAN SEMESTER LALU", "REDUKSI"},
                    .leftAligned = {ColNama},
                    .rightAligned = {ColAngkatanTarif, ColTagihan},
                    .detailCallerCode = 1,
                    .postCaption = QStringLiteral("&Posting Tagihan"),
                    .deleteCaption = QStringLiteral("&Hapus Tagihan")},
                   parent),
      m_instance(frmTagihanDefault, this)
{
    setObjectName(QStringLiteral("frmTagihanDefault"));
    setWindowTitle(QStringLiteral("Posting Default Tagihan Akademik Non UKT"));
    cmbJenis = new plat::ColumnComboBox;
    cmbJenis->setObjectName(QStringLiteral("cmbJenis"));
    cmbJenis->setMinimumWidth(200);
    AddChoice(QStringLiteral("Transaksi"), cmbJenis);
    lblKeterangan = MakePanelHint(QStringLiteral("Klik ganda untuk melihat profil pembayaran mahasiswa"),
                                  Image1->parentWidget());
    Panel1->layout()->addWidget(lblKeterangan);
}

void TfrmTagihanDefault::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillColumnCombo3(cmbJenis, tagihanlama::kTypes);
    cmbJenis->setDisplayColumn(2);
    if (cmbJenis->count() > 0)
        cmbJenis->setCurrentIndex(0);
    FillAcademicYearCombo(cmbThakad);
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    cmbSemester->setDisplayColumn(1);
    FillYearCombo(cmbAngkatan);
    ResetGrid();
    // The type, programme, class list and cohort have their own tariff; the period has none,
    // but the list is of the period too, so its change empties it as well.
    WatchChoices({cmbJenis, cmbJurusan, cmbDaftarKelas, cmbAngkatan}, [this] { ReadTariff(); });
    WatchChoices({cmbThakad, cmbSemester});
    // Comes after the boxes are filled and watched, so the tariff is read here for the complete
    // set of starting choices.
    cmbJenisClick();
}

void TfrmTagihanDefault::cmbJenisClick()
{
    ReadTariff();
    ResetGrid();
}

// The base class goes first, because the heading written here replaces one of its titles. The key
// column is hidden last, by zero width, since auto-sizing afterwards could widen it again. Its
// cells stay readable: posting and deletion take the student's key from them.
void TfrmTagihanDefault::ResetGrid()
{
    TBillPosting::ResetGrid();
    Grid->setCell(ColTagihan, 0, cmbJenis->columnText(2).toUpper());
    Grid->autoSizeColumns(10);
    Grid->setColWidth(ColIdMhs, 0);
}

void TfrmTagihanDefault::ReadTariff()
{
    QString amount;
    QueryScalar(tagihanlama::kTariff, amount,
                {{QStringLiteral("jenis_id"), cmbJenis->columnText(0)},
                 {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                 {QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                 {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}});
    // A blank result, as when no tariff is found, is shown as 0.
    edtTarif->setText(amount.trimmed().isEmpty() ? QStringLiteral("0") : FormatThousands(amount));
}

// Position 0 is the year's first semester, so the one before it is semester 2 of the previous
// year: "2017/2018" at position 0 gives "2016/2017" and 2. Any other position stays in the same
// year and gives semester 1. Only the first four characters are read, so the text has to begin
// with a four-digit year.
std::pair<QString, int> TfrmTagihanDefault::PreviousPeriod(const QString &thakad, int semesterPosition)
{
    if (semesterPosition == 0) {
        const int y = thakad.left(4).toInt();
        return {QStringLiteral("%1/%2").arg(y - 1).arg(y), 2};
    }
    return {thakad, 1};
}

void TfrmTagihanDefault::LoadStudents()
{
    ResetGrid();
    plat::WaitCursor busy;
    const auto [lastThakad, lastSemester] = PreviousPeriod(Thakad(), cmbSemester->currentIndex());
    {
        // The query belongs to the data module and is shared. The inner block ends the closing
        // guard's life as soon as the rows are in the grid.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, tagihanlama::kStudents,
                  {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("jeniskeuangan"), cmbJenis->columnText(0)},
                   {QStringLiteral("perkuliahan"), 1},
                   {QStringLiteral("thakad"), Thakad()},
                   {QStringLiteral("semester"), SemesterCode()},
                   {QStringLiteral("lastthakad"), lastThakad},
                   {QStringLiteral("lastsemester"), lastSemester}});
        FillList(*q, {{ColIdMhs, "f_mahasiswa_id"},
                      {ColNim, "f_npm"},
                      {ColNama, "f_nama"},
                      {ColAngkatanTarif, "f_angkatan"},
                      {ColStatus, "fn_statusaktifmhs"},
                      MoneyField(ColTagihan, "fn_tagihansemester_2017"),
                      {ColSks, "fn_skssemester"},
                      MoneyField(ColTotal, "total"),
                      MoneyField(ColBayar, "fn_pembayaransemester_2017"),
                      MoneyField(ColTagihanLalu, "fn_tagihansemester_2017_all"),
                      MoneyField(ColSksLalu, "sks_lalu"),
                      {ColReduksi, "fn_reduksi"}});
    }
    btnPosting->setEnabled(true);
    btnHapus->setEnabled(true);
}

// The box's state is copied to the rows in both directions. Clearing it skips the same rows as
// setting it, so a student without credits last semester who was ticked by hand stays ticked.
void TfrmTagihanDefault::cekAllClick()
{
    // Only the students who took credits last semester: the others are ticked by hand.
    for (int r = 1; r <= DataRows(); ++r)
        if (Grid->cell(ColSksLalu, r) != QLatin1String("0"))
            Grid->setChecked(ColCheck, r, cekAll->isChecked());
}

// Type, period and amount are read once before the loop, so each row is posted with the same
// values. A tick alone qualifies a row: a student who already has a bill of this type is sent too,
// and the server function decides the outcome.
void TfrmTagihanDefault::PostBills()
{
    const QString type = cmbJenis->columnText(0);
    const QString thakad = Thakad();
    const QString semester = SemesterCode();
    const QString amount = TariffDigits();
    ForRows([this](int r) { return IsTicked(r); }, tagihanlama::kPost, [&](plat::Query &q, int r) {
        q.param(QStringLiteral("mahasiswa_id")).setValue(Grid->cell(ColIdMhs, r));
        q.param(QStringLiteral("jeniskeuangan_id")).setValue(type);
        q.param(QStringLiteral("thakad")).setValue(thakad);
        q.param(QStringLiteral("semester")).setValue(semester);
        q.param(QStringLiteral("tagihan")).setValue(amount);
    });
    btnBrowseClick();
}

// The added condition limits the shared delete statement to the chosen type, and its :idkeuangan
// is bound below with the statement's other parameters. The perkuliahan value 1 is the one
// LoadStudents uses for the list.
void TfrmTagihanDefault::DeleteUnpaidBills()
{
    const int type = cmbJenis->columnText(0).trimmed().toInt();
    const QString thakad = Thakad();
    const QString semester = SemesterCode();
    ForRows([this](int r) { return IsTicked(r); },
            UnpaidBillDelete(QStringLiteral("and f_jeniskeuangan_id = cint4(:idkeuangan)")),
            [&](plat::Query &q, int r) {
                q.param(QStringLiteral("id")).setValue(Grid->cell(ColIdMhs, r));
                q.param(QStringLiteral("idkeuangan")).setValue(type);
                q.param(QStringLiteral("thakad")).setValue(thakad);
                q.param(QStringLiteral("semester")).setValue(semester);
                q.param(QStringLiteral("perkuliahan")).setValue(1);
            });
}
