/*
 * Shows the provisional transcript of a student, lets his serial number be edited and prints the
 * result. The student row lands in the hidden box GridInformasi, and LoadGrid, SaveSnapshot and
 * PrintReport read it back through InfoValue. GatesApplied copies the loaded serial into edtNoSeri
 * and opens saving when the balance allows it; ClearStudent locks it again. btnSimpanClick writes
 * the typed serial to the database without touching the box, so one print can carry both the
 * loaded and the typed serial.
 */
#include "transcripts/unitCetakTranskripSementara.h"

#include "core/formats.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"
#include "transcripts/unitCetakHSK1.h"

TfrmCetakTranskripSementara *frmCetakTranskripSementara = nullptr;

namespace {
// The predicate is read for the student, so the bands of his own level apply.
const QString kProvisionalStudentColumns = QStringLiteral(
    " fn_statusakunmahasiswa(f_npm), f_nirm, f_noseritranskrip_sementara, f_bebanstudi, f_skstempuh, "
    "fn_kodeminatmhs(f_mahasiswa_id), fn_peminatan(f_peminatan_id), fn_namadosen(f_dekan), fn_pejabat('rektor'), "
    "tbl_mahasiswa.f_progdi_id, cstr(fn_ipkmhs(f_mahasiswa_id)) as fn_ipkmhs, f_namaprogdi, f_namafakultas, "
    "f_kodejenjang, f_tanggallahir, fn_namakota(f_kabupaten_id), fn_saldoakhir(f_mahasiswa_id) as f_saldoakhir, "
    "fn_predikat(fn_ipkmhs(f_mahasiswa_id), f_mahasiswa_id) as predikat ");

const QString kProvisionalValidate = QStringLiteral("select fn_validasitranskripmhs(cint8(:id))");
// The valid rows of his specialisation and of the common courses, graded or not.
const QString kRowsFilter = QStringLiteral(
    " from v_transkripmatakuliah where  f_mahasiswa_id = cint8(:mahasiswa_id) and  (   strpos "
    "(fn_kodeminatmk(f_matakuliah_id) , :kodeminatmhs) <> 0      OR   strpos (fn_kodeminatmk(f_matakuliah_id) , '0') "
    "<> 0  ) and f_statusvalid = 1  order by f_namamk ");
// Grid and snapshot share one filter, so the print holds the rows the grid shows. kRowsFilter must
// stay defined above both, as these constants are initialised in the order of their definition.
const QString kRows = QStringLiteral(" select * , fn_kodeminatmk(f_matakuliah_id) ") + kRowsFilter;
const QString kSnapshot = QStringLiteral(" select initcap(f_namamk) as namamk,   * , fn_kodeminatmk(f_matakuliah_id) ") + kRowsFilter;
const QString kSaveSerial = QStringLiteral(
    " update tbl_mahasiswa set f_noseritranskrip_sementara = :noseri where f_mahasiswa_id = cint8(:mahasiswa_id) ");

StudentInfoRow dateRow(const QString &key, const QString &field)
{
    // The field name is captured by value because the lambda is kept and runs after dateRow has
    // returned.
    return {key, [field](const plat::Query &q) {
                const QDateTime dt = q.field(field).asDateTime();
                // An invalid date gives an empty text instead of a formatted one.
                return dt.isValid() ? fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), dt) : QString();
            }};
}
} // namespace

TfrmCetakTranskripSementara::TfrmCetakTranskripSementara(QWidget *parent)
    : TTranscriptPrintWindow(parent),
      m_instance(std::make_unique<FormInstance<TfrmCetakTranskripSementara>>(frmCetakTranskripSementara, this))
{
    setupUi(this);
    Controls c = ControlsOf(this);
    c.box = GridInformasi;  // hidden: what the print reads
    // Rows are read back by position, so the order here is fixed. The nameless fifth entry stays
    // empty but holds its place; without it REKTOR and the entries after it would move up one row.
    Bind(c, 23, kProvisionalStudentColumns,
         {InfoField(QStringLiteral("NIRM"), QStringLiteral("f_nirm")),
          InfoField(QStringLiteral("TEMPAT LAHIR"), QStringLiteral("fn_namakota")),
          dateRow(QStringLiteral("TANGGAL LAHIR"), QStringLiteral("f_tanggallahir")),
          InfoField(QStringLiteral("NO SERI"), QStringLiteral("f_noseritranskrip_sementara")),
          {QString(), [](const plat::Query &) { return QString(); }},
          InfoField(QStringLiteral("REKTOR"), QStringLiteral("fn_pejabat")),
          InfoField(QStringLiteral("DEKAN"), QStringLiteral("fn_namadosen")),
          InfoField(QStringLiteral("FAKULTAS"), QStringLiteral("f_namafakultas")),
          {QStringLiteral("JURUSAN"),
           [](const plat::Query &q) {
               // Name and level are joined for every student, "Akuntansi" and "S1" giving
               // "Akuntansi S1".
               return q.field(QStringLiteral("f_namaprogdi")).asString() + QLatin1Char(' ')
                      + q.field(QStringLiteral("f_kodejenjang")).asString();
           }},
          InfoField(QStringLiteral("PEMINATAN"), QStringLiteral("fn_peminatan")),
          InfoField(QStringLiteral("KODE PEMINATAN"), QStringLiteral("fn_kodeminatmhs")),
          InfoField(QStringLiteral("IPK"), QStringLiteral("fn_ipkmhs")),
          InfoField(QStringLiteral("SKS TEMPUH"), QStringLiteral("f_skstempuh")),
          InfoField(QStringLiteral("PREDIKAT"), QStringLiteral("predikat"))});

    PrintSetup s;
    s.gates = kProvisionalGates;
    // The four extra titles follow the common course titles, in the same order as the fields
    // LoadGrid appends.
    s.titles = TranscriptCourseTitles()
               << QStringList{QStringLiteral("KOMPUTER"), QStringLiteral("USERNAME"), QStringLiteral("TANGGAL"),
                              QStringLiteral("PEMINATAN")};
    // Hidden but still read: GridDblClickCell takes both ids from these columns.
    s.hiddenColumns = {ColId, ColIdMk};
    s.leftColumns = {ColKodeMk, ColNamaMk};
    s.footerDefault = QStringLiteral("300");
    BindPrint(PrintControlsOf(this), s);
    using Self = TfrmCetakTranskripSementara;
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &Self::GridDblClickCell);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
}

TfrmCetakTranskripSementara::~TfrmCetakTranskripSementara() = default;

void TfrmCetakTranskripSementara::FormCreate()
{
    TTranscriptPrintWindow::FormCreate();
    cmbJurusanClick();  // the signatory of the first programme
}

void TfrmCetakTranskripSementara::ClearStudent()
{
    TTranscriptPrintWindow::ClearStudent();
    edtNoSeri->clear();
    // With no student loaded there is no row to update, so the box and the button stay locked
    // until GatesApplied sets them.
    edtNoSeri->setEnabled(false);
    btnSimpan->setEnabled(false);
}

void TfrmCetakTranskripSementara::GatesApplied(const TranscriptGateInput &in, const TranscriptGateResult &)
{
    // The serial number follows the balance alone: a banned student's can still be saved.
    edtNoSeri->setText(InfoValue(NoSeri));
    // Zero counts as clear: a balance of 0 or 50000 opens saving, -1 keeps it locked.
    const bool balanceClear = in.balance >= 0;
    edtNoSeri->setEnabled(balanceClear);
    btnSimpan->setEnabled(balanceClear);
}

void TfrmCetakTranskripSementara::LoadGrid()
{
    ResetGrid();
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    plat::WaitCursor wait;
    // Comes before the query because the list keeps only rows with f_statusvalid = 1.
    ExecuteStatement(kProvisionalValidate, {{QStringLiteral("id"), id}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The specialisation code comes from the hidden box, so the student's data must be in it
    // before the grid is loaded.
    OpenQuery(q, kRows, {{QStringLiteral("mahasiswa_id"), id}, {QStringLiteral("kodeminatmhs"), InfoValue(KodePeminatan)}});
    std::vector<plat::GridField> fields = TranscriptCourseFields();
    fields.insert(fields.end(), {{ColKomputer, "f_komputer"},
                                 {ColUsername, "f_username"},
                                 TranscriptDateTimeField(ColTanggal, QStringLiteral("f_tanggalupdate")),
                                 {ColPeminatan, "fn_kodeminatmk"}});
    FillGrid(*q, fields);
}

void TfrmCetakTranskripSementara::GridDblClickCell(int, int row)
{
    // The clicked column plays no part; the row's two hidden ids and its number are what the other
    // window gets.
    TfrmCetakHSK1::ShowForRow(this, StudentId(), Grid->cell(ColId, row), Grid->cell(ColIdMk, row), row);
}

void TfrmCetakTranskripSementara::btnSimpanClick()
{
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    // Free text, stored as typed; the loaded serial (printed as `dosen`) stays as it was.
    if (ExecuteStatement(kSaveSerial, {{QStringLiteral("noseri"), edtNoSeri->text()}, {QStringLiteral("mahasiswa_id"), id}})
        == 0) {
        // Zero updated rows means that no student has this id, so nothing was stored.
        ShowMessageBox(QStringLiteral("Data mahasiswa tidak ditemukan, no seri transkrip tidak disimpan"), 0);
        return;
    }
    ShowMessageBox(QStringLiteral("No seri Transkrip mahasiswa telah Di Update"), 1);
}

void TfrmCetakTranskripSementara::SaveSnapshot()
{
    SaveSnapshotRows(QStringLiteral("rptCetakTK.cds"), kSnapshot,
                     {{QStringLiteral("mahasiswa_id"), StudentId()},
                      {QStringLiteral("kodeminatmhs"), InfoValue(KodePeminatan)}});
}

void TfrmCetakTranskripSementara::PrintReport()
{
    OpenTemplate(QStringLiteral("rptCetakTK_Sementara.frf"));
    SetFooterHeight(FooterPixels());
    SetVariable(QStringLiteral("tanggal"), TranscriptPrintDate(ServerNow()));
    SetVariable(QStringLiteral("nama"), edtNama->text());
    SetVariable(QStringLiteral("nim"), edtNIM->text());
    // dosen carries the serial as it was loaded, and lulus and predikat both carry the predicate.
    const std::pair<const char *, int> rows[] = {{"nirm", Nirm},       {"dosen", NoSeri},     {"progdi", Peminatan},
                                                 {"jurusan", Jurusan}, {"fakultas", Fakultas}, {"ipk", Ipk},
                                                 {"lulus", Predikat},  {"namarektor", Rektor}, {"predikat", Predikat},
                                                 {"skstempuh", SksTempuh}};
    for (const auto &[name, row] : rows)
        SetVariable(QLatin1String(name), InfoValue(row));
    SetVariable(QStringLiteral("ttl"), InfoValue(TempatLahir) + QStringLiteral(", ") + InfoValue(TanggalLahir));
    // The name printed as the dean's comes from the signatory box and not from the DEKAN row,
    // which this method does not read.
    SetVariable(QStringLiteral("namadekan"), edtPejabat->text());
    SetVariable(QStringLiteral("tandatangan"), edtPejabatPangkat->text());
    // The text now in the edit box, saved or not, so it can differ from dosen.
    SetVariable(QStringLiteral("noseri"), edtNoSeri->text());
    ShowReport();
}
