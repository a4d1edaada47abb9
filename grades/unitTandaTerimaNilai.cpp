/*
 * Shows the exam slots of the chosen period, programme and class list, and works on the one the
 * user double-clicks. The base class TGradeSlotList supplies the grid, the filter combos and the
 * shared columns; this class adds the titles, the SELECT and the extra columns. GridDblClick is
 * the single entry point for the user's actions: it opens one of two date dialogs or falls through
 * to PrintReceipt. The receipt is filled from the grid's cells, not from a new query, so it shows
 * what the grid shows.
 */
#include "grades/unitTandaTerimaNilai.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "grades/unitSerahTerimaNilai.h"
#include "grades/unitTanggalEntriNilai.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/waitcursor.h"

#include <memory>

TfrmTandaTerimaNilai *frmTandaTerimaNilai = nullptr;

namespace tandaterimanilai {
// The statement ends inside the join's ON clause, with neither WHERE nor ORDER BY, so that SlotSql
// can append another condition with a plain "and". A condition added here must keep that ending.
const QString kSlots = QStringLiteral(
    " select a.*,   b.f_jadwalgabungan_id, f_progdi_id, fn_dosenjadwal(a.f_jadwal_id, cint2(:dosenke)),  "
    "fn_jadwalujian_tanggal(a.f_jadwal_id, cint2(:jenisujian))  , f_namamk, f_kodemk,    peserta,  f_sks, f_kelas , "
    "fn_jumlahisinilai(a.f_jadwal_id, cint2(:jenisujian))  from tbl_jadwalujian a join v_jadwal b  on a.f_jadwal_id = "
    "b.f_jadwal_id  and (f_thakad, f_semester, f_perkuliahan) = (:thakad, cint2(:semester), cint2(:perkuliahan))  and "
    "f_progdi_id = cint4(:progdi_id)  and f_jenisujian_id = cint2(:jenisujian)  and b.f_daftarkelas_id = "
    "cint4(:daftarkelas_id) ");
// Narrows the list to a single exam slot; it only makes sense appended to kSlots and needs the
// extra bind :id.
const QString kOneSlot = QStringLiteral(" and a.f_jadwalujian_id = cint8(:id) ");
} // namespace tandaterimanilai

TfrmTandaTerimaNilai::TfrmTandaTerimaNilai(QWidget *parent)
    : TGradeSlotList(QStringLiteral(" Entri / Cetak Tanda Terima Nilai UTS / UAS"),
                     QStringLiteral("KLIK GANDA PADA KOLOM TGL SERAHTERIMA UNTUK MERUBAH TANGGAL"), parent),
      m_instance(frmTandaTerimaNilai, this)
{
    setObjectName(QStringLiteral("frmTandaTerimaNilai"));
    frReport1 = new plat::Report(this);
    // The lambda passes column and row on, because the column decides which action follows.
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this,
                         [this](int col, int row) { GridDblClick(col, row); });
}

QStringList TfrmTandaTerimaNilai::Titles() const
{
    // The position of a title is its column number: the first nine belong to SlotCol, the last
    // three to HandOverCol (9 to 11). Inserting a title means renumbering those constants too.
    return {QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"), QStringLiteral("Kelas"),
            QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Dosen"),
            QStringLiteral("Tgl Entri Nilai Dosen"), QStringLiteral("Tgl Serah Terima Nilai"),
            QStringLiteral("Jml Pst Kuliah"), QStringLiteral("Jml Entri Nilai"), QStringLiteral("Tgl Ujian")};
}

QString TfrmTandaTerimaNilai::SlotSql(bool oneSlot) const
{
    return tandaterimanilai::kSlots + (oneSlot ? tandaterimanilai::kOneSlot : QString());
}

std::vector<plat::GridField> TfrmTandaTerimaNilai::Fields() const
{
    std::vector<plat::GridField> fields = CommonFields();
    // The extra columns are found by the names the SELECT returns; the two function calls carry no
    // alias there, so their result columns go by the function name.
    fields.insert(fields.end(), {{HandOverCol::Peserta, "peserta"},
                                 {HandOverCol::JumlahNilai, "fn_jumlahisinilai"},
                                 {HandOverCol::TglUjian, "fn_jadwalujian_tanggal"}});
    return fields;
}

void TfrmTandaTerimaNilai::GridDblClick(int col, int row)
{
    // Row 0 is the title row. The clicked row must also be the current one, since the dialogs and
    // PrintReceipt work on the grid's current row and not on the row passed in.
    if (row < 1 || Grid->currentRow() != row || CurrentSlotId().isEmpty())
        return;
    if (col == SlotCol::TglEntri || col == SlotCol::TglSerah) {
        // The dialog is held by the unique_ptr as well as parented to this window, so it is
        // destroyed when this method returns instead of piling up as a child until the window
        // closes.
        std::unique_ptr<QWidget> dialog;
        {
            // The inner block ends the wait cursor before the modal dialog opens; otherwise the
            // user would have the busy cursor while choosing a date.
            plat::WaitCursor busy;
            if (col == SlotCol::TglEntri) {
                // The pointer goes into the unique_ptr before FormCreate reads the database, so
                // the dialog is freed even if that step throws.
                auto *d = new TfrmTanggalEntriNilai(this);
                dialog.reset(d);
                d->FormCreate();
            } else {
                auto *d = new TfrmSerahTerimaNilai(this);
                dialog.reset(d);
                d->FormCreate();
            }
            CentreOnDesktop(dialog.get());
        }
        plat::dialogs().showModal(dialog.get());
        return;
    }
    PrintReceipt();
}

void TfrmTandaTerimaNilai::PrintReceipt()
{
    const int row = Grid->currentRow();
    gReportFile = QStringLiteral("rptTandaTerimaNilaiUPT.frf");
    // One report object serves every receipt, so the values of the previous one are dropped first.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    // The template gets no rows; everything on the receipt arrives through the variables below.
    frReport1->setDataset(nullptr);
    frReport1->setVariable(QStringLiteral("periode"), ExamTitle());
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText() + QLatin1Char(' ') + cmbSemester->columnText(1)
                                                         + QLatin1Char(' ') + cmbPerkuliahan->currentText());
    frReport1->setVariable(QStringLiteral("jurusan"), ProgrammeTitle());
    frReport1->setVariable(QStringLiteral("matakuliah"), Grid->cell(SlotCol::Matakuliah, row));
    frReport1->setVariable(QStringLiteral("dosen"), Grid->cell(SlotCol::Dosen, row));
    frReport1->setVariable(QStringLiteral("kelas"), Grid->cell(SlotCol::Kelas, row));
    frReport1->setVariable(QStringLiteral("tglcetak"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow()));
    // Grades entered out of participants: 38 entered for 40 participants gives "38 dari 40".
    frReport1->setVariable(QStringLiteral("peserta"), Grid->cell(HandOverCol::JumlahNilai, row) + QStringLiteral(" dari ")
                                                          + Grid->cell(HandOverCol::Peserta, row));
    frReport1->setVariable(QStringLiteral("tglujian"), Grid->cell(HandOverCol::TglUjian, row));
    frReport1->setVariable(QStringLiteral("tglinput"), Grid->cell(SlotCol::TglEntri, row));
    frReport1->setVariable(QStringLiteral("tglserahterima"), Grid->cell(SlotCol::TglSerah, row));
    plat::ReportPreviewOptions options;
    options.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint | plat::PreviewExit | plat::PreviewPageSetup;
    frReport1->showPreviewWindow(options);
}
