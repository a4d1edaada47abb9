/*
 * Lists the exam slots with the amounts due for each, and prints the sheet of the current one. The
 * SELECT lets the server work out the amounts, Fields turns them into grid text and adds up the
 * total, and PrintSheet copies the grid's cells into the report. A double-click opens a menu with
 * two ways on: the preview, which changes nothing in the database, and the printer, which first
 * stamps the print date, then reloads the row and prints. The grid row is therefore the source of
 * the sheet and has to be current before PrintSheet runs.
 */
#include "grades/unitTandaTerimaNilaiCetak.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportpreview.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

TfrmTandaTerimaNilaiCetak *frmTandaTerimaNilaiCetak = nullptr;

const QString TfrmTandaTerimaNilaiCetak::kAskPrint = QStringLiteral(
    "Proses Cetak Akan MengUpdate Tanggal Cetak Tanda Terima Nilai , Klik OK Utk melanjutkan  ?");

namespace vakasinilai {
// The rates are those of the class list the statement already binds.
const QString kSlots = QStringLiteral(
    " select a.*,  (a.f_tglinputnilai - a.f_tglujian) as selisih,   (fn_tarifvakasi(a.f_tglinputnilai - "
    "a.f_tglujian,cint4(:progdi_id), cint2(:jenisujian), cint4(:daftarkelas_id)) *  fn_jumlahisinilai(a.f_jadwal_id, "
    "cint2(:jenisujian))) as total,   b.f_jadwalgabungan_id, f_progdi_id, fn_dosenjadwal(a.f_jadwal_id, "
    "cint2(:dosenke)),  fn_jadwalujian_tanggal(a.f_jadwal_id, cint2(:jenisujian))  , f_namamk, f_kodemk,    peserta,  "
    "f_sks, f_kelas , fn_jumlahisinilai(a.f_jadwal_id, cint2(:jenisujian)),  fn_get_tarifvakasihadir(f_hadir, "
    "cint4(:progdi_id), cint2(:jenisujian), cint4(:daftarkelas_id)) as hadir,  fn_get_tarifvakasinaskah(f_naskah, "
    "cint4(:progdi_id), cint2(:jenisujian), cint4(:daftarkelas_id)) as naskah,  fn_get_tarifvakasipengawas(f_pengawas, "
    "cint4(:progdi_id), cint2(:jenisujian), cint4(:daftarkelas_id)) as pengawas  from tbl_jadwalujian a join v_jadwal b "
    " on a.f_jadwal_id = b.f_jadwal_id  and (f_thakad, f_semester, f_perkuliahan) = (:thakad, cint2(:semester), "
    "cint2(:perkuliahan))  and f_progdi_id = cint4(:progdi_id)  and f_daftarkelas_id = cint4(:daftarkelas_id)  and "
    "f_jenisujian_id = cint2(:jenisujian)  and f_jadwalgabungan_id is null   and b.peserta > 0 ");
// Reads back one slot with the same columns as the full list, which lets RefreshRow write it with
// the same field definitions.
const QString kOneSlot = QStringLiteral(" and a.f_jadwalujian_id = cint8(:id) ");
// The time comes from the database server, not from the workstation; a repeated print overwrites
// the earlier stamp.
const QString kStamp =
    QStringLiteral("update tbl_jadwalujian set f_tglcetaktandaterima = now() where f_jadwalujian_id = cint8(:id)");

// Gives the amount as the server sent it, without separators, or an empty text when the result has
// no such column. Both the formatted columns and the total start from this raw text.
QString amountText(const plat::RowSource &src, int row, const char *field)
{
    const int col = src.fieldIndex(QString::fromLatin1(field));
    return col < 0 ? QString() : src.text(row, col);
}

// The returned function keeps the pointer, not a copy of the name, so the argument must outlive
// the grid fields; the string literals passed in Fields do.
plat::GridField::Format thousands(const char *field)
{
    return [field](const plat::RowSource &src, int row) { return FormatThousands(amountText(src, row, field)); };
}
} // namespace vakasinilai

TfrmTandaTerimaNilaiCetak::TfrmTandaTerimaNilaiCetak(QWidget *parent)
    : TGradeSlotList(QStringLiteral("Cetak Vakasi Nilai UTS / UAS"), QStringLiteral("KLIK GANDA UNTUK PREVIEW / CETAK VAKASI"),
                     parent),
      m_instance(frmTandaTerimaNilaiCetak, this)
{
    setObjectName(QStringLiteral("frmTandaTerimaNilaiCetak"));
    frReport1 = new plat::Report(this);
    PopupMenu1 = new QMenu(this);
    mnuCetakLayar = PopupMenu1->addAction(QStringLiteral("Cetak Ke Layar"));
    mnuCetakPrinter = PopupMenu1->addAction(QStringLiteral("Cetak Ke Printer"));
    using Self = TfrmTandaTerimaNilaiCetak;
    plat::connectGuarded(mnuCetakLayar, &QAction::triggered, this, &Self::mnuCetakLayarClick);
    plat::connectGuarded(mnuCetakPrinter, &QAction::triggered, this, &Self::mnuCetakPrinterClick);
    // The column is dropped because a double-click anywhere in the row opens the same menu.
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int row) { GridDblClick(row); });
}

QStringList TfrmTandaTerimaNilaiCetak::Titles() const
{
    // Nineteen titles in the order of the column constants: SlotCol for the first nine, then
    // VakasiCol from 9 to 18. Both lists must change together, or the values land under the wrong
    // heading.
    return {QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"), QStringLiteral("Kelas"),
            QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Dosen"),
            QStringLiteral("Tgl Entri Nilai Dosen"), QStringLiteral("Tgl Serah Terima Nilai"),
            QStringLiteral("Tgl Cetak Vakasi"), QStringLiteral("Jml Pst Kuliah"), QStringLiteral("Jml Entri Nilai"),
            QStringLiteral("Selisih Hari"), QStringLiteral("Vakasi Nilai"), QStringLiteral("Naskah"),
            QStringLiteral("Bawa Berkas"), QStringLiteral("Mengawas"), QStringLiteral("Total Vakasi"),
            QStringLiteral("Tgl Ujian")};
}

QString TfrmTandaTerimaNilaiCetak::SlotSql(bool oneSlot) const
{
    // RefreshRow depends on the one-slot form; the full list is the same text without the last
    // condition.
    return vakasinilai::kSlots + (oneSlot ? vakasinilai::kOneSlot : QString());
}

// Adds raw amounts, not the formatted cells. For example "75000", "", "25000" and "10000" give
// 75000 + 0 + 25000 + 10000 = 110000. The sum is kept in 64 bits.
qint64 TfrmTandaTerimaNilaiCetak::TotalHonorarium(const QStringList &amounts)
{
    qint64 sum = 0;
    for (const QString &a : amounts)
        sum += StrToIntOrZero(a);
    return sum;
}

std::vector<plat::GridField> TfrmTandaTerimaNilaiCetak::Fields() const
{
    using namespace VakasiCol;
    using vakasinilai::thousands;
    std::vector<plat::GridField> fields = CommonFields();
    fields.insert(fields.end(),
                  {{TglCetak, DateColumn(QStringLiteral("f_tglcetaktandaterima"))},
                   {Peserta, "peserta"},
                   {JumlahNilai, "fn_jumlahisinilai"},
                   {Selisih, "selisih"},
                   {Vakasi, thousands("total")},
                   {Naskah, thousands("naskah")},
                   {Hadir, thousands("hadir")},
                   {Pengawas, thousands("pengawas")},
                   {Total, [](const plat::RowSource &src, int row) {
                        // The four raw fields are read again from the result row rather than from
                        // the neighbouring cells, which already carry separators. The cell holds
                        // the plain number; PrintSheet adds the separators for the paper.
                        QStringList amounts;
                        for (const char *f : {"total", "naskah", "hadir", "pengawas"})
                            amounts << vakasinilai::amountText(src, row, f);
                        return QString::number(TotalHonorarium(amounts));
                    }},
                   {TglUjian, "fn_jadwalujian_tanggal"}});
    return fields;
}

void TfrmTandaTerimaNilaiCetak::GridDblClick(int row)
{
    // The menu actions work on the grid's current row, so the menu opens only if that is the row
    // clicked, it lies below the title row and it has a slot key.
    if (row < 1 || Grid->currentRow() != row || CurrentSlotId().isEmpty())
        return;
    // popup returns at once; the chosen action arrives later through its triggered signal.
    PopupMenu1->popup(QCursor::pos());
}

// Reloads one slot in place so that the new print date shows without reloading the list. If the
// query returns nothing, the row on screen stays as it was.
void TfrmTandaTerimaNilaiCetak::RefreshRow(int row)
{
    const QString id = Grid->cell(SlotCol::JadwalUjianId, row).trimmed();
    if (row < 1 || id.isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    // The query object is shared through DM, so it is closed on every way out of this method.
    ClosingQuery closing{q};
    OpenSlots(q, id);
    // Result row 0 is the only one wanted, as the id picks a single slot; it goes into the given
    // grid row.
    if (!q->isEmpty())
        WriteRow(*q, 0, row);
}

// The order matters: confirm, stamp, reload the row, then print. The stamp is written before the
// sheet is sent, so the print date records that printing was started, not that the paper came out.
void TfrmTandaTerimaNilaiCetak::mnuCetakPrinterClick()
{
    // Row and key are taken before the question is asked, so the stamp and the reload both refer
    // to the slot that was current when the menu item was chosen.
    const int row = Grid->currentRow();
    const QString id = CurrentSlotId();
    if (id.isEmpty())
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kAskPrint))
        return;
    ExecuteStatement(vakasinilai::kStamp, {{QStringLiteral("id"), id}});
    RefreshRow(row);
    // Lets the grid repaint with the new print date before the printing occupies the program.
    QApplication::processEvents();
    PrintSheet(false);
    QApplication::processEvents();
}

// Fills the sheet from the current grid row and either shows it or sends it to the printer. It
// writes nothing to the database; the caller is responsible for the stamp.
void TfrmTandaTerimaNilaiCetak::PrintSheet(bool preview)
{
    using namespace VakasiCol;
    const int row = Grid->currentRow();
    if (row < 1)
        return;
    gReportFile = QStringLiteral("rptTandaTerimaNilai.frf");
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    // The sheet has no rows of its own; all its content comes from the variables.
    frReport1->setDataset(nullptr);
    frReport1->setVariable(QStringLiteral("periode"), ExamTitle());
    frReport1->setVariable(QStringLiteral("thakad"), (cmbSemester->columnText(1) + QLatin1Char(' ')
                                                      + cmbPerkuliahan->currentText() + QLatin1Char(' ')
                                                      + cmbThakad->currentText()).toUpper());
    frReport1->setVariable(QStringLiteral("jurusan"), ProgrammeTitle());
    frReport1->setVariable(QStringLiteral("matakuliah"), Grid->cell(SlotCol::Matakuliah, row));
    frReport1->setVariable(QStringLiteral("dosen"), Grid->cell(SlotCol::Dosen, row));
    frReport1->setVariable(QStringLiteral("kelas"), Grid->cell(SlotCol::Kelas, row));
    frReport1->setVariable(QStringLiteral("tglcetak"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow()));
    frReport1->setVariable(QStringLiteral("peserta"),
                           Grid->cell(JumlahNilai, row) + QStringLiteral(" dari ") + Grid->cell(Peserta, row));
    frReport1->setVariable(QStringLiteral("vakasi"), Grid->cell(Vakasi, row));
    frReport1->setVariable(QStringLiteral("naskah"), Grid->cell(Naskah, row));
    frReport1->setVariable(QStringLiteral("hadir"), Grid->cell(Hadir, row));
    frReport1->setVariable(QStringLiteral("pengawas"), Grid->cell(Pengawas, row));
    // The only amount formatted here, because its cell holds the bare sum; the four amounts above
    // were formatted when the grid was filled.
    frReport1->setVariable(QStringLiteral("total"), FormatThousands(Grid->cell(Total, row)));
    frReport1->setVariable(QStringLiteral("tglujian"), Grid->cell(TglUjian, row));
    frReport1->setVariable(QStringLiteral("tglinputnilai"), Grid->cell(SlotCol::TglEntri, row));
    if (preview) {
        plat::ReportPreviewOptions options;
        // The preview is given no print button, so that a sheet is printed through
        // mnuCetakPrinterClick, which stamps the date.
        options.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewExit | plat::PreviewPageSetup;
        frReport1->showPreviewWindow(options);
    } else {
        frReport1->print(false);
    }
}
