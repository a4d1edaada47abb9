/*
 * Lists a cohort with each student's bill for one UKT instalment, and posts or deletes that
 * instalment for the ticked rows. Browse reads the tariff and then the students. The instalment
 * cell then steers the rest: PostBills takes the ticked rows where it is 0, DeleteUnpaidBills the
 * ticked rows where it is not. Both read period and instalment from the choice boxes when they
 * run, so the grid has to be emptied whenever a choice changes. Posting ends by browsing again,
 * which brings the cells up to date.
 */
#include "finance/unitTagihanDefaultUKT.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/ledgergrid.h"
#include "platform/columncombo.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfrmTagihanDefaultUKT *frmTagihanDefaultUKT = nullptr;

namespace tagihanukt {
const QString kTariff = QStringLiteral(
    "select fn_tarifpembayaran(cint4(:jenis_id), cint4(:progdi_id), cint4(:angkatan), cint4(:daftarkelas_id), "
    "cint4(:cicilan) )");
// The total and total_bayar columns pass 0 where a finance type could stand, while cicilan is
// asked for the chosen instalment only. That last figure decides which rows can be posted or
// deleted.
const QString kStudents = QStringLiteral(
    "select f_mahasiswa_id, f_nama, f_npm, fn_statusaktifmhs(f_statusaktif), f_angkatan, "
    "fn_tagihansemester_2017_all(f_mahasiswa_id, 0, :thakad, cint2(:semester), cint2(:perkuliahan)) as total, "
    "fn_pembayaransemester_2017(f_mahasiswa_id, 0, :thakad, cint2(:semester), cint2(:perkuliahan)) as total_bayar, "
    "fn_tagihansemester_cicilan(f_mahasiswa_id, cint4(:cicilanke), :thakad, cint2(:semester), cint2(:perkuliahan)) "
    "as cicilan, fn_carabayarcamaru(f_pilihancarabayar), fn_relasianakkaryawan(f_relasiruvo) from tbl_mahasiswa "
    "where f_progdi_id = cint4(:progdi_id) and f_angkatan = cint4(:angkatan) and f_statusaktif in (1,2,6) and "
    "f_daftarkelas_id = cint4(:daftarkelas_id) order by f_angkatan, f_npm");
// The server posts the line (active, this budget year) once, however often or from however
// many workstations it is asked.
const QString kPost = QStringLiteral(
    "select fn_postingtagihanukt(cint8(:mahasiswa_id), :thakad, cint4(:semester), cint4(:tahap), "
    "cast(:nilaisaldo as numeric), :userinput, :komputer)");
// Same order as the Column enum; a new column goes into both. LoadStudents replaces "CICILAN KE"
// with a heading that names the instalment.
const QStringList kTitles = {"NO", "ID", "CHECK", "N I M", "N A M A", "ANGKATAN", "CICILAN KE", "TOTAL TAGIHAN",
                             "TOTAL BAYAR", "KELOMPOK BAYAR", "STATUS KELUARGA"};
} // namespace tagihanukt

TfrmTagihanDefaultUKT::TfrmTagihanDefaultUKT(QWidget *parent)
    : TBillPosting({.titles = tagihanukt::kTitles,
                    .leftAligned = {ColNim, ColNama},
                    .rightAligned = {ColCicilan, ColTotal, ColBayar},
                    .detailCallerCode = 2,
                    .postCaption = QStringLiteral("&Posting"),
                    .deleteCaption = QStringLiteral("&Hapus Semua")},
                   parent),
      m_instance(frmTagihanDefaultUKT, this)
{
    setObjectName(QStringLiteral("frmTagihanDefaultUKT"));
    setWindowTitle(QStringLiteral("Posting Default Tagihan Akademik UKT"));
    cmbTahap = new QComboBox;
    cmbTahap->setObjectName(QStringLiteral("cmbTahap"));
    cmbTahap->setEditable(false);
    AddChoice(QStringLiteral("Cicilan Ke"), cmbTahap);
}

void TfrmTagihanDefaultUKT::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillYearsFrom2015(cmbAngkatan);
    FillAcademicYearCombo(cmbThakad);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    cmbSemester->setDisplayColumn(1);
    // The form opens on the active period. Semesters count from 1 and box positions from 0, so
    // active semester 2 selects position 1. If the box lacks the active year, findText gives -1
    // and no year is selected.
    cmbThakad->setCurrentIndex(cmbThakad->findText(gActiveAcademicYear));
    SelectPosition(cmbSemester, int(gActiveSemester) - 1);
    FillProgdiFacultyComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    FillInstalments();
    ResetGrid();
    // Every choice belongs to the list: a change empties it; a new instalment has its own tariff.
    WatchChoices({cmbJurusan, cmbDaftarKelas, cmbThakad, cmbSemester, cmbAngkatan});
    // No tariff is read while the form is set up: the field is first filled by Browse or by a
    // changed instalment.
    plat::connectGuarded(cmbTahap, &QComboBox::currentIndexChanged, this, &TfrmTagihanDefaultUKT::cmbTahapClick);
}

// Adds the numbers 0 to 16, so an item's position equals its number. LoadStudents relies on this
// when it sends the position while the other methods send the text. Signals are blocked because
// clearing and refilling would otherwise report changes of instalment. The starting choice is
// instalment 1.
void TfrmTagihanDefaultUKT::FillInstalments()
{
    QSignalBlocker quiet(cmbTahap);
    cmbTahap->clear();
    for (int i = 0; i <= 16; ++i)
        cmbTahap->addItem(QString::number(i));
    cmbTahap->setCurrentIndex(1);
}

// The rows show the previous instalment's bills, so they are removed at once; the students come
// back only with Browse.
void TfrmTagihanDefaultUKT::cmbTahapClick()
{
    ResetGrid();
    ReadTariff();
}

// Reading the tariff replaces whatever amount is in the field. This also happens after posting,
// since PostBills ends with this call.
void TfrmTagihanDefaultUKT::btnBrowseClick()
{
    ReadTariff();
    LoadStudents();
}

// The finance type is fixed at 1, as in the condition of DeleteUnpaidBills; the two have to stay
// equal. A blank result shows as 0, which PostBills refuses to post.
void TfrmTagihanDefaultUKT::ReadTariff()
{
    QString amount;
    QueryScalar(tagihanukt::kTariff, amount,
                {{QStringLiteral("jenis_id"), 1},
                 {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                 {QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                 {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                 {QStringLiteral("cicilan"), cmbTahap->currentText()}});
    edtTarif->setText(amount.trimmed().isEmpty() ? QStringLiteral("0") : FormatThousands(amount));
}

void TfrmTagihanDefaultUKT::LoadStudents()
{
    ResetGrid();
    plat::WaitCursor busy;
    // Has to follow ResetGrid, which sets the titles anew. Instalment 3 gives the heading "CICILAN
    // KE- 3".
    Grid->setCell(ColCicilan, 0, QStringLiteral("CICILAN KE- ") + cmbTahap->currentText());
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, tagihanukt::kStudents,
                  {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("thakad"), Thakad()},
                   {QStringLiteral("semester"), SemesterCode()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("cicilanke"), cmbTahap->currentIndex()},
                   {QStringLiteral("perkuliahan"), 1},
                   {QStringLiteral("angkatan"), cmbAngkatan->currentText()}});
        // ColStatus holds the family relation here, in line with its title "STATUS KELUARGA", and
        // not the student's enrolment status.
        FillList(*q, {{ColIdMhs, "f_mahasiswa_id"},
                      {ColNim, "f_npm"},
                      {ColNama, "f_nama"},
                      {ColAngkatan, "f_angkatan"},
                      MoneyField(ColCicilan, "cicilan"),
                      MoneyField(ColTotal, "total"),
                      MoneyField(ColBayar, "total_bayar"),
                      {ColKelompok, "fn_carabayarcamaru"},
                      {ColStatus, "fn_relasianakkaryawan"}});
    }
    btnPosting->setEnabled(true);
    btnHapus->setEnabled(true);
}

// An empty amount is turned into 0, and 0 stops the posting with a message before any row is sent.
// The amount is taken without its thousands separators, because the server casts it to a number.
void TfrmTagihanDefaultUKT::PostBills()
{
    if (edtTarif->text().trimmed().isEmpty())
        edtTarif->setText(QStringLiteral("0"));
    const QString amount = StripSeparators(edtTarif->text().trimmed());
    if (amount == QLatin1String("0")) {
        ShowMessageBox(QStringLiteral("Tarif Masih 0"), 0);
        edtTarif->setFocus();
        return;
    }
    const QString thakad = Thakad();
    const QString semester = SemesterCode();
    const QString tahap = cmbTahap->currentText();
    // A cell of 0 means that the student had no bill for this instalment when the list was loaded.
    // With three ticked rows showing 0, 0 and 750000, two bills are posted and the third row is
    // skipped.
    ForRows([this](int r) { return IsTicked(r) && Grid->cell(ColCicilan, r) == QLatin1String("0"); },
            tagihanukt::kPost, [&](plat::Query &q, int r) {
                q.param(QStringLiteral("mahasiswa_id")).setValue(Grid->cell(ColIdMhs, r));
                q.param(QStringLiteral("thakad")).setValue(thakad);
                q.param(QStringLiteral("semester")).setValue(semester);
                q.param(QStringLiteral("tahap")).setValue(tahap);
                q.param(QStringLiteral("nilaisaldo")).setValue(amount);
                q.param(QStringLiteral("userinput")).setValue(gUserName);
                q.param(QStringLiteral("komputer")).setValue(gComputerName);
            });
    btnBrowseClick();
}

// The reverse of the filter in PostBills: a ticked row counts only if its instalment cell is not
// 0. The added condition keeps the delete to type 1 and the chosen instalment, so the student's
// other instalments stay.
void TfrmTagihanDefaultUKT::DeleteUnpaidBills()
{
    const QString thakad = Thakad();
    const QString semester = SemesterCode();
    const QString tahap = cmbTahap->currentText();
    ForRows([this](int r) { return IsTicked(r) && Grid->cell(ColCicilan, r) != QLatin1String("0"); },
            UnpaidBillDelete(QStringLiteral("and f_jeniskeuangan_id = 1 and f_tahap = cint2(:tahap)")),
            [&](plat::Query &q, int r) {
                q.param(QStringLiteral("id")).setValue(Grid->cell(ColIdMhs, r));
                q.param(QStringLiteral("thakad")).setValue(thakad);
                q.param(QStringLiteral("semester")).setValue(semester);
                q.param(QStringLiteral("perkuliahan")).setValue(1);
                q.param(QStringLiteral("tahap")).setValue(tahap);
            });
}
