/*
 * Shows who completed the tracer questionnaire and how the choices of its active questions were
 * voted on, in two grids under one filter panel. The constructor builds the widgets and FormCreate
 * fills them, so FormCreate has to come second. filterParams turns the panel into one parameter
 * set shared by the respondent, vote and free-text queries, so the same settings select the same
 * alumni in all three. Enter or a double click on a choice reads its free texts into the hidden
 * memoDetil and shows them in a dialog. An export reloads its own grid before it writes the
 * workbook.
 */
#include "surveys/unitLaporanTracer.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/gridexport.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "surveys/unitDetilTracer.h"

#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TfrmLaporanTracer *frmLaporanTracer = nullptr;

namespace laporantracer {
// The complete respondents that pass the filters; a filter is on when its switch is 1. The
// last day of the date range counts whole: completion times are times of day.
#define LAPORANTRACER_RESPONDENTS                                                                               \
    " f_statuslengkap is true and (:progdi_on::integer = 0 or f_progdi_id = :progdi_id::integer) "              \
    " and (:tanggal_on::integer = 0 or (f_tanggalentri >= :tanggal1::date and f_tanggalentri < :tanggal2::date + 1)) "

// Feeds the read-only year field on the panel. The queries below do not use the value, so changing
// it does not change which respondents are listed.
const QString kSettingYear = QStringLiteral("SELECT f_value from tbl_tracerstudy_setting where f_kode = 10");
// The star brings the raw columns, and the formatted dates come beside them under fn_ aliases; the
// grid must name the aliases to get the formatted text. The star also brings f_password, which is
// why LoadRespondents names that field in its call.
const QString kRespondents = QStringLiteral(
    " SELECT *, fn_namaprogdi_jenjang(f_progdi_id),   cnulldate_format(date(f_tanggalentri)) as fn_tanggalentri,   "
    "cnulldate_format(date(f_tanggallahir)) as fn_tanggallahir,   cnulldate_format(date(f_tgllulus)) as fn_tgllulus "
    "  FROM tbl_tracerstudy_responden  WHERE " LAPORANTRACER_RESPONDENTS " order by f_progdi_id, f_angkatan , f_npm");
// Every choice of every active question with the number of answer rows that chose it (an
// alumnus who chose it twice counts twice); a question without choices gives one row.
const QString kVotes = QStringLiteral(
    "select q.f_tracerstudy_id, q.f_nomor, q.f_pertanyaan, a.f_tracerstudyanswer_id, a.f_nomorurut, a.f_jawaban, "
    "(select count(*) from tbl_tracerstudy_responden_answer ra where ra.f_tracerstudy_id = q.f_tracerstudy_id and "
    "ra.f_tracerstudyanswer_id = a.f_tracerstudyanswer_id and ra.f_mahasiswa_id in (select f_mahasiswa_id from "
    "tbl_tracerstudy_responden where " LAPORANTRACER_RESPONDENTS ")) as banyak "
    "from tbl_tracerstudy q left join tbl_tracerstudy_answer a on a.f_tracerstudy_id = q.f_tracerstudy_id "
    "where q.f_statusaktif is true order by q.f_nomor, a.f_nomorurut");
// Repeats the respondents' filter, so the texts come from the same alumni that kVotes counts.
// Besides the five filter parameters it needs tracerstudyanswer_id, which LoadFreeTexts appends.
const QString kFreeTexts = QStringLiteral(
    "select f_answer_text from tbl_tracerstudy_responden_answer where f_mahasiswa_id in (select f_mahasiswa_id from "
    "tbl_tracerstudy_responden where " LAPORANTRACER_RESPONDENTS ") and f_tracerstudyanswer_id = "
    ":tracerstudyanswer_id order by f_tracerstudyresponden_answer_id");
#undef LAPORANTRACER_RESPONDENTS

// A value the spreadsheet must keep as text (a NIM, a phone number, a date).
QString asText(const QString &value) { return QLatin1Char('\'') + value; }
} // namespace laporantracer

TfrmLaporanTracer::TfrmLaporanTracer(QWidget *parent) : QWidget(parent), m_instance(frmLaporanTracer, this)
{
    // Closing the window, also through btnKeluar, destroys the object, so it has to be created
    // with new, and pointers to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmLaporanTracer"));
    setWindowTitle(QStringLiteral("Laporan Tracer Study"));

    QHBoxLayout *row = nullptr;
    // Must come before the other panel widgets: Image1 and row have no usable value until this
    // call fills them, and both are used right after it.
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    cekProgdi = MakePanelCheckBox(QStringLiteral("cekProgdi"), QStringLiteral("Program Studi"), front);
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, front);
    cekTanggal = MakePanelCheckBox(QStringLiteral("cekTanggal"), QStringLiteral("Range Tanggal Entri"), front);
    edtTanggal1 = new QDateEdit(front);
    edtTanggal1->setObjectName(QStringLiteral("edtTanggal1"));
    edtTanggal2 = new QDateEdit(front);
    edtTanggal2->setObjectName(QStringLiteral("edtTanggal2"));
    for (QDateEdit *d : {edtTanggal1, edtTanggal2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    edtBatas = new QLineEdit(front);
    edtBatas->setObjectName(QStringLiteral("edtBatas"));
    edtBatas->setReadOnly(true);
    edtBatas->setMaximumWidth(60);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("Browse"), front);
    Button2 = MakePanelButton(QStringLiteral("Button2"), QStringLiteral("&Export Excel"), front);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    row->addWidget(cekProgdi);
    row->addWidget(cmbJurusan);
    row->addWidget(cekTanggal);
    row->addWidget(edtTanggal1);
    row->addWidget(MakePanelLabel(QStringLiteral("s/d"), front));
    row->addWidget(edtTanggal2);
    row->addWidget(MakePanelLabel(QStringLiteral("Batas Bawah Tahun Lulus"), front));
    row->addWidget(edtBatas);
    row->addWidget(btnBrowse);
    row->addWidget(Button2);
    row->addStretch(1);
    row->addWidget(btnKeluar);

    // The menu belongs to the form and opens from Button2. Its two actions are kept only as
    // locals, since nothing but the connections below needs them.
    PopupMenu1 = new QMenu(this);
    QAction *exportRespondents = PopupMenu1->addAction(QStringLiteral("Export Data Peserta Tracer Study"));
    QAction *exportVotes = PopupMenu1->addAction(QStringLiteral("Export Hasil Kuesioner"));

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Grid = new plat::StringGrid(Splitter1);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Row 0 is the heading and stays centred. The range test relies on the order of the Col enum:
    // ColKantor (13) to ColPosisiPertama (19) covers the seven work columns, so a column inserted
    // between them becomes left-aligned too.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        const bool left = col == ColNama || col == ColProdi || col == ColEmail || col == ColAlamat
                          || (col >= ColKantor && col <= ColPosisiPertama);
        horizontal = (row > 0 && left) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    GridJawaban = new plat::StringGrid(Splitter1);
    GridJawaban->setObjectName(QStringLiteral("GridJawaban"));
    GridJawaban->setToolTip(QStringLiteral("Klik Ganda Pada Baris Record Untuk Melihat Detil  Jawaban"));
    // Column 0 is filled by LoadVotes with the question's number or a "-" for a choice, so a
    // running row number must not take its place.
    GridJawaban->setAutoNumber(false);
    GridJawaban->setRowSelect(true);
    GridJawaban->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && col == VotePertanyaan) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    // Equal factors let both grids share extra height evenly.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 1);
    // Never shown: it only carries the free texts from LoadFreeTexts to the detail dialog.
    memoDetil = new QPlainTextEdit(this);
    memoDetil->setObjectName(QStringLiteral("memoDetil"));
    memoDetil->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(panel);
    layout->addWidget(Splitter1, 1);

    plat::connectGuarded(cekProgdi, &QCheckBox::clicked, this, &TfrmLaporanTracer::cekProgdiClick);
    plat::connectGuarded(cekTanggal, &QCheckBox::clicked, this, &TfrmLaporanTracer::cekTanggalClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmLaporanTracer::btnBrowseClick);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmLaporanTracer::Button2Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmLaporanTracer::btnKeluarClick);
    plat::connectGuarded(exportRespondents, &QAction::triggered, this,
                         &TfrmLaporanTracer::ExportDataPesertaTracerStudy1Click);
    plat::connectGuarded(exportVotes, &QAction::triggered, this, &TfrmLaporanTracer::ExportHasilKuesioner1Click);
    // Both ways of opening the details end in GridJawabanKeyDown; the lambdas drop the signal
    // arguments the handlers do not need.
    plat::connectGuarded(GridJawaban, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridJawabanKeyDown(key); });
    plat::connectGuarded(GridJawaban, &plat::StringGrid::cellDoubleClicked, this,
                         [this](int, int) { GridJawabanDblClick(); });
}

void TfrmLaporanTracer::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiFacultyComboForUser(cmbJurusan);
    const QDate today = QDate::currentDate();
    // The proposed range reaches back 60 days: opened on 30 June it starts at 1 May. It has no
    // effect until cekTanggal is ticked.
    edtTanggal1->setDate(today.addDays(-60));
    edtTanggal2->setDate(today);
    // The boxes' clicked signal comes from user action only, so the handlers are called by hand
    // here to bring the enabled state of the inputs in line with the boxes at the start.
    cekProgdiClick();
    cekTanggalClick();
    ResetRespondentGrid();
    ResetVoteGrid();
    // The field's present text goes in as the starting value, so that is what is written back if
    // the query sets nothing.
    QString year = edtBatas->text();
    QueryScalar(laporantracer::kSettingYear, year);
    edtBatas->setText(year);
}

void TfrmLaporanTracer::cekProgdiClick() { cmbJurusan->setEnabled(cekProgdi->isChecked()); }

void TfrmLaporanTracer::cekTanggalClick()
{
    edtTanggal1->setEnabled(cekTanggal->isChecked());
    edtTanggal2->setEnabled(cekTanggal->isChecked());
}

void TfrmLaporanTracer::ResetRespondentGrid()
{
    // Headings are matched to columns by position, so these 21 texts must keep the order of the
    // Col enum up to ColCount.
    ResetTracerGrid(Grid,
                    {QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("NPM"), QStringLiteral("NAMA"),
                     QStringLiteral("PROGRAM STUDI"), QStringLiteral("ANGKATAN"), QStringLiteral("TGL ENTRI"),
                     QStringLiteral("TGL LAHIR"), QStringLiteral("EMAIL"), QStringLiteral("ALAMAT RUMAH"),
                     QStringLiteral("HP"), QStringLiteral("IPK"), QStringLiteral("TGL LULUS"),
                     QStringLiteral("NAMA KANTOR SEKARANG"), QStringLiteral("ALAMAT KANTOR"),
                     QStringLiteral("EMAIL KANTOR"), QStringLiteral("TELEPON KANTOR"),
                     QStringLiteral("TEMPAT KERJA PERTAMA"), QStringLiteral("ALAMAT KANTOR PERTAMA"),
                     QStringLiteral("POSISI PERTAMA"), QStringLiteral("BULAN TAHUN PERTAMA KERJA")},
                    {ColId});
}

void TfrmLaporanTracer::ResetVoteGrid()
{
    // Four headings in the order of the Vote enum. VoteId holds the choice's key, which the detail
    // lookup reads back from the grid.
    ResetTracerGrid(GridJawaban,
                    {QStringLiteral("No"), QStringLiteral("PERTANYAAN"), QStringLiteral("VOTE"), QStringLiteral("ID")},
                    {VoteId});
}

TracerParams TfrmLaporanTracer::filterParams() const
{
    // A ticked box without a chosen programme counts as switched off, so the list then shows all
    // programmes and not none.
    const bool progdi = cekProgdi->isChecked() && !cmbJurusan->columnText(0).isEmpty();
    // All five values are sent even when a filter is off, because the statements name all five. An
    // unused programme goes as "0", since an empty string could not be cast to integer. Dates go
    // in ISO form, independent of the dd/MM/yyyy display. Example: box unticked gives progdi_on 0
    // and progdi_id "0", and the first condition is true for each row.
    return {{QStringLiteral("progdi_on"), progdi ? 1 : 0},
            {QStringLiteral("progdi_id"), progdi ? cmbJurusan->columnText(0) : QStringLiteral("0")},
            {QStringLiteral("tanggal_on"), cekTanggal->isChecked() ? 1 : 0},
            {QStringLiteral("tanggal1"), edtTanggal1->date().toString(Qt::ISODate)},
            {QStringLiteral("tanggal2"), edtTanggal2->date().toString(Qt::ISODate)}};
}

void TfrmLaporanTracer::btnBrowseClick()
{
    // Both grids are emptied before either is loaded, so old votes never stand beside new
    // respondents, not even when the first load fails with an exception.
    ResetRespondentGrid();
    ResetVoteGrid();
    LoadRespondents();
    LoadVotes();
}

void TfrmLaporanTracer::LoadRespondents()
{
    // Cleared here as well, because the export calls this method without going through
    // btnBrowseClick.
    ResetRespondentGrid();
    plat::WaitCursor wait;
    // Builds a cell reader for one field that puts an apostrophe before the value. The field name
    // is copied into the returned lambda, which therefore does not depend on the local string. A
    // phone number 0812 becomes '0812 and keeps its leading zero in a spreadsheet.
    const auto text = [](const char *field) {
        const QString name = QString::fromLatin1(field);
        return [name](const plat::RowSource &src, int r) {
            return laporantracer::asText(src.text(r, src.fieldIndex(name)));
        };
    };
    // The callback borrows the local reader factory by reference, so it must run before this
    // method returns.
    LoadThroughSnapshot(
        laporantracer::kRespondents, filterParams(), QStringLiteral("rptTracerLaporan.cds"),
        [&](const plat::RowSource &src) {
            plat::GridUpdate batch(Grid);
            // Pairs a grid column with a field name or with a reader of its own. Fields are found
            // by name, so the order of the select list does not matter here, but a renamed alias
            // has to be changed in both places.
            Grid->loadRows(src, {{ColId, "f_mahasiswa_id"},
                                 {ColNpm, text("f_npm")},
                                 {ColNama, "f_nama"},
                                 {ColProdi, "fn_namaprogdi_jenjang"},
                                 {ColAngkatan, "f_angkatan"},
                                 {ColTglEntri, text("fn_tanggalentri")},
                                 {ColTglLahir, text("fn_tanggallahir")},
                                 {ColEmail, "f_email"},
                                 {ColAlamat, "f_alamat"},
                                 {ColHp, text("f_hp")},
                                 {ColIpk, "f_ipk"},
                                 {ColTglLulus, text("fn_tgllulus")},
                                 {ColKantor, "f_namakantor"},
                                 {ColAlamatKantor, "f_alamatkantor"},
                                 {ColEmailKantor, "f_emailkantor"},
                                 {ColTeleponKantor, "f_teleponkantor"},
                                 {ColKerjaPertama, "f_namapertama_perusahaan"},
                                 {ColAlamatPertama, "f_alamatperusahaan_pertama"},
                                 {ColPosisiPertama, "f_posisipertama_perusahaan"},
                                 {ColBulanTahun, [](const plat::RowSource &s, int r) {
                                      // Month 8 and year 2019 become '8-2019. Without the
                                      // apostrophe a spreadsheet could turn that into a date. If
                                      // both fields are empty the cell holds '- and is not blank.
                                      return laporantracer::asText(
                                          s.text(r, s.fieldIndex(QStringLiteral("f_bulanpertama_kerja"))) + QLatin1Char('-')
                                          + s.text(r, s.fieldIndex(QStringLiteral("f_tahunpertama_kerja"))));
                                  }}});
        },
        // No printout needs the accounts' passwords.
        {QStringLiteral("f_password")});
    // Comes after the load, when the cells have their final contents.
    FitTracerGrid(Grid, {ColId});
}

void TfrmLaporanTracer::LoadVotes()
{
    ResetVoteGrid();
    plat::WaitCursor wait;
    // LoadFreeTexts uses this same query object, so neither method may be called while the other
    // is still reading rows.
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenTracerQuery(q, laporantracer::kVotes, filterParams());
    // Positions are looked up once before the loop, because they stay the same for the whole
    // result.
    const int fQuestion = q->fieldIndex(QStringLiteral("f_tracerstudy_id"));
    const int fNomor = q->fieldIndex(QStringLiteral("f_nomor"));
    const int fPertanyaan = q->fieldIndex(QStringLiteral("f_pertanyaan"));
    const int fChoice = q->fieldIndex(QStringLiteral("f_tracerstudyanswer_id"));
    const int fUrut = q->fieldIndex(QStringLiteral("f_nomorurut"));
    const int fJawaban = q->fieldIndex(QStringLiteral("f_jawaban"));
    const int fBanyak = q->fieldIndex(QStringLiteral("banyak"));
    plat::GridUpdate batch(GridJawaban);
    // Holds the key of the question whose heading was written last. It starts empty, so the first
    // question also gets a heading.
    QString question;
    for (int r = 0; r < q->rowCount(); ++r) {
        // A change of key starts a new question, which works because the query's order brings the
        // rows of a question one after another. A question with three choices takes four grid
        // rows: its heading and one for each choice. The heading gets no VoteId, and that is how
        // the detail lookup tells it from a choice.
        if (q->text(r, fQuestion) != question) {
            question = q->text(r, fQuestion);
            GridJawaban->setRowTexts(GridJawaban->addRow(), {q->text(r, fNomor), q->text(r, fPertanyaan)});
        }
        const int choiceRow = GridJawaban->addRow();
        // A question without choices keeps its one empty row.
        if (q->isNull(r, fChoice))
            continue;
        // A choice numbered 2 with the text Ya and five votes reads "-", " 2. Ya", "5" and then
        // its key. The leading space indents it below the question.
        GridJawaban->setRowTexts(choiceRow, {QStringLiteral("-"),
                                             QLatin1Char(' ') + q->text(r, fUrut) + QStringLiteral(". ")
                                                 + q->text(r, fJawaban),
                                             q->text(r, fBanyak), q->text(r, fChoice)});
    }
    FitTracerGrid(GridJawaban, {VoteId});
}

void TfrmLaporanTracer::GridJawabanKeyDown(int key)
{
    // Return is the main key and Enter the one on the number pad; both must open the details.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int row = GridJawaban->currentRow();
    // Row 0 is the heading, and a list without data has no choice to look up.
    if (row < 1 || GridJawaban->isEmptyList())
        return;
    // Question headings and the blank row of a question without choices have no key, and a choice
    // with zero votes has no answers to show. The count is compared as text, just as LoadVotes
    // stored it.
    if (GridJawaban->cell(VoteId, row).isEmpty() || GridJawaban->cell(VoteVote, row) == QLatin1String("0"))
        return;
    plat::WaitCursor wait;
    LoadFreeTexts();
    // Lives on the stack, so it is destroyed on return, before its parent could try to delete it.
    TfrmDetilTracer detail(this);
    detail.Memo1->setPlainText(memoDetil->toPlainText());
    ShowTracerModal(&detail);
}

void TfrmLaporanTracer::GridJawabanDblClick()
{
    const int row = GridJawaban->currentRow();
    // Skips the heading row and rows without text. A question's own row gets past this test but is
    // stopped in GridJawabanKeyDown by its empty VoteId.
    if (row >= 1 && !GridJawaban->cell(VotePertanyaan, row).isEmpty())
        GridJawabanKeyDown(Qt::Key_Return);
}

void TfrmLaporanTracer::LoadFreeTexts()
{
    // Emptied before the row test, so an early return cannot leave the texts of a previous choice
    // behind.
    memoDetil->clear();
    const int row = GridJawaban->currentRow();
    if (row < 1)
        return;
    // Reads the filter from the panel as it stands now, then adds the choice's key as the sixth
    // parameter.
    TracerParams params = filterParams();
    params.emplace_back(QStringLiteral("tracerstudyanswer_id"), GridJawaban->cell(VoteId, row));
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenTracerQuery(q, laporantracer::kFreeTexts, params);
    QStringList lines;
    // The dash marks where an answer begins, as a text may itself contain line breaks.
    for (int r = 0; r < q->rowCount(); ++r)
        lines << QLatin1Char('-') + q->text(r, 0);
    memoDetil->setPlainText(lines.join(QLatin1Char('\n')));
}

// popup() returns at once; the export starts later, from the chosen action's signal.
void TfrmLaporanTracer::Button2Click() { PopupMenu1->popup(QCursor::pos()); }

void TfrmLaporanTracer::ExportDataPesertaTracerStudy1Click()
{
    // Reloading makes the workbook follow the filters now on the panel, even when Browse was not
    // pressed after changing them.
    LoadRespondents();
    exportGrid(Grid, QStringLiteral("peserta_tracerstudy_"));
}

void TfrmLaporanTracer::ExportHasilKuesioner1Click()
{
    // Only the votes are reloaded; the respondents' grid keeps what the last load put there.
    LoadVotes();
    exportGrid(GridJawaban, QStringLiteral("hasil_tracerstudy_"));
}

void TfrmLaporanTracer::exportGrid(plat::StringGrid *grid, const QString &prefix)
{
    QString path = plat::dialogs().saveFileName(QStringLiteral("Export Excel"),
                                                prefix + TracerFileStamp() + QStringLiteral(".xlsx"),
                                                QStringLiteral("xlsx (*.xlsx)"));
    // An empty name means the user cancelled, so nothing is written and no message appears.
    if (path.trimmed().isEmpty())
        return;
    // Compared without regard to case: hasil becomes hasil.xlsx, while hasil.XLSX stays as typed.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    // The hidden ID column stays out of the file; the list keeps it.
    plat::writeXlsx(path, grid->exportRows(true));
    ShowMessageBox(QStringLiteral("Data sudah disimpan"), 1);
}
