/*
 * Looks up a student, lists his graded courses and prints a graduate transcript from them.
 * StudentFound copies the student row into the hidden grid GridInformasi, the store that the other
 * methods read through DataValue. LoadGrid and SaveSnapshot both take the specialisation code from
 * that store, so it has to be filled before either runs. RefreshGpa overwrites the GPA and the
 * predicate there, and PrintReport hands the stored values to the template as report variables.
 * ClearStudent empties the store, so that nothing of one student is carried over to the next.
 */
#include "transcripts/unitCetakTranskripLulusan.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/waitcursor.h"
#include "transcripts/graduatefooter.h"
#include "transcripts/transcriptprintdata.h"

#include <QDate>

TfrmCetakTranskripLulusan *frmCetakTranskripLulusan = nullptr;

namespace {
const QString kGraduateStudentColumns = QStringLiteral(
    " f_angkatan, fn_statusakunmahasiswa(f_npm), f_nirm, f_noseritranskrip_sementara, f_bebanstudi, "
    "fn_kodeminatmhs(f_mahasiswa_id), fn_peminatan(f_peminatan_id), fn_namadosen(f_dekan), fn_pejabat('rektor'), "
    "fn_jalurmasuk(f_jalurmasuk), tbl_mahasiswa.f_progdi_id, f_tglyudisium, f_noktp, f_noseritranskrip_lulusan, "
    "f_judultugasakhir, f_namaprogdi, f_namafakultas, f_kodejenjang, f_tanggallahir, fn_namakota(f_kabupaten_id), "
    "cstr(fn_ipkmhs(f_mahasiswa_id)) as f_ipk, fn_saldoakhir(f_mahasiswa_id), fn_statusaktifmhs(f_statusaktif), "
    "fn_kurikulummhs(f_mahasiswa_id), fn_predikat(fn_ipkmhs(f_mahasiswa_id), f_mahasiswa_id) as predikat ");
// Valid graded rows of his specialisation and the common courses.
const QString kGraduateList = QStringLiteral(
    " select * , fn_kodeminatmk(f_matakuliah_id)  from v_transkripmatakuliah where  f_mahasiswa_id = "
    "cint8(:mahasiswa_id) and  (   strpos (fn_kodeminatmk(f_matakuliah_id) , :kodeminatmhs) <> 0      OR   strpos "
    "(fn_kodeminatmk(f_matakuliah_id) , '0') <> 0  ) and f_statusvalid = 1 and f_nilaihuruf is not null and "
    "f_nilaihuruf <> ''  order by f_namamk ");
// Filter and order repeat kGraduateList, so the print holds the rows the grid shows; change both
// together. initcap adds namamk in title case, "KALKULUS DASAR" becoming "Kalkulus Dasar", beside
// the untouched f_namamk.
const QString kGraduateSnapshot = QStringLiteral(
    " select initcap(f_namamk) as namamk, * , fn_kodeminatmk(f_matakuliah_id)  from v_transkripmatakuliah where  "
    "f_mahasiswa_id = cint8(:mahasiswa_id) and  (   strpos (fn_kodeminatmk(f_matakuliah_id) , :kodeminatmhs) <> 0 "
    "     OR   strpos (fn_kodeminatmk(f_matakuliah_id) , '0') <> 0  ) and f_statusvalid = 1 and f_nilaihuruf is not "
    "null and f_nilaihuruf <> ''  order by f_namamk ");
const QString kGraduateSnapshotFile = QStringLiteral("rptCetakTKLulusanWindows.cds");
// Indexed by the position in cmbFormat, so the order here has to follow the combo box. PrintReport
// limits the index to 0 to 2, a bound to raise along with a fourth layout.
const QString kTemplates[] = {QStringLiteral("rptCetakTK.frf"), QStringLiteral("rptCetakTKLulusanw.frf"),
                              QStringLiteral("rptCetakTKLulusanw1.frf")};
const QString kProfessional = QStringLiteral("PR");

bool isProfessional(const plat::Query &q) { return q.field(QStringLiteral("f_kodejenjang")).asString() == kProfessional; }
} // namespace

TfrmCetakTranskripLulusan::TfrmCetakTranskripLulusan(QWidget *parent)
    : TTranscriptPrintWindow(parent),
      m_instance(std::make_unique<FormInstance<TfrmCetakTranskripLulusan>>(frmCetakTranskripLulusan, this))
{
    setupUi(this);
    const Controls c = ControlsOf(static_cast<Ui::TfrmCetakTranskripLulusan *>(this));
    // The list order sets the box row: the first entry is row 1, Angkatan, and the twelfth is row
    // 12, Nik. An entry added or moved here needs the same change in enum Info, or InfoValue and
    // SetInfoValue reach the wrong row.
    Bind(c, 24, kGraduateStudentColumns,
         {InfoField(QStringLiteral("ANGKATAN"), QStringLiteral("f_angkatan")),
          InfoField(QStringLiteral("KONSENTRASI"), QStringLiteral("fn_peminatan")),
          InfoField(QStringLiteral("NIRM"), QStringLiteral("f_nirm")),
          InfoField(QStringLiteral("DEKAN"), QStringLiteral("fn_namadosen")),
          InfoField(QStringLiteral("KURIKULUM"), QStringLiteral("fn_kurikulummhs")),
          InfoField(QStringLiteral("STATUS AKADEMIK"), QStringLiteral("fn_statusaktifmhs")),
          GpaField(QStringLiteral("f_ipk")),
          InfoField(QStringLiteral("JALUR MASUK"), QStringLiteral("fn_jalurmasuk")),
          {QStringLiteral("SALDO AKHIR"),
           [](const plat::Query &q) { return FormatThousands(q.field(QStringLiteral("fn_saldoakhir")).asString()); }},
          InfoField(QStringLiteral("KODE KONSENTRASI"), QStringLiteral("fn_kodeminatmhs")),
          {QStringLiteral("JENJANG"),
           [](const plat::Query &q) {
               return isProfessional(q) ? QStringLiteral("Program Profesi") : QStringLiteral("Jurusan");
           }},
          InfoField(QStringLiteral("NIK"), QStringLiteral("f_noktp"))});

    PrintControls p;
    p.grid = Grid;
    p.cetak = btnCetak;
    p.tinggi = edtTinggi;
    p.akun = txtAkun;
    PrintSetup s;
    s.gates = kGraduateGates;
    s.titles = {QStringLiteral("NO"),         QStringLiteral("ID TRANSKRIP"), QStringLiteral("ID MK"),
                QStringLiteral("KODEMK"),     QStringLiteral("MATAKULIAH"),   QStringLiteral("SKS"),
                QStringLiteral("HURUF MUTU"), QStringLiteral("KOMPUTER"),     QStringLiteral("USERNAME"),
                QStringLiteral("TANGGAL"),    QStringLiteral("PEMINATAN")};
    s.hiddenColumns = {ColId, ColIdMk};
    s.leftColumns = {ColKodeMk, ColNamaMk};
    BindPrint(p, s);

    // The print data: column 1 of rows 1 to 17.
    GridInformasi->setFixedRows(1);
    GridInformasi->setFixedCols(0);
    GridInformasi->setAutoNumber(false);
    GridInformasi->initList({QString(), QString()});
    // Row 0 is the header, so 1 + 17 gives 18 rows; DTanggalLulus has to remain the last entry of
    // enum Data for this to hold.
    GridInformasi->setRowCount(1 + DTanggalLulus);
    GridInformasi->hide();
    // The user changes the height through UpDown1, which keeps it between 0 and 1000, so
    // FooterHeight can convert the text with toInt.
    edtTinggi->setReadOnly(true);
    UpDown1->setRange(0, 1000);
    UpDown1->setSingleStep(10);
    using Self = TfrmCetakTranskripLulusan;
    // The clicked signal comes from the user's clicks and not from setChecked, so FormCreate has
    // to set the state of UpDown1 itself.
    plat::connectGuarded(cekOtomatis, &QCheckBox::clicked, this, &Self::cekOtomatisClick);
    plat::connectGuarded(UpDown1, &QSpinBox::valueChanged, this,
                         [this](int value) { edtTinggi->setText(QString::number(value)); });
}

TfrmCetakTranskripLulusan::~TfrmCetakTranskripLulusan() = default;

void TfrmCetakTranskripLulusan::FormCreate()
{
    edtTglCetak->setDate(QDate::currentDate());
    cmbFormat->setCurrentIndex(0);
    UpDown1->setValue(600);
    // Set directly as well, because valueChanged stays silent when UpDown1 already stands at 600.
    edtTinggi->setText(QStringLiteral("600"));
    cekOtomatis->setChecked(true);
    UpDown1->setEnabled(false);
    TTranscriptPrintWindow::FormCreate();
}

void TfrmCetakTranskripLulusan::ClearStudent()
{
    TTranscriptPrintWindow::ClearStudent();
    // Starts at row 1 to spare the header; without this loop the specialisation code and print
    // data of the previous student would remain in use.
    for (int r = 1; r < GridInformasi->rowCount(); ++r)
        GridInformasi->setCell(1, r, QString());
}

void TfrmCetakTranskripLulusan::cekOtomatisClick() { UpDown1->setEnabled(!cekOtomatis->isChecked()); }

QString TfrmCetakTranskripLulusan::DataValue(int row) const { return GridInformasi->cell(1, row); }

void TfrmCetakTranskripLulusan::StudentFound(const plat::Query &q)
{
    // A professional programme is stored by name alone, the others with the level added:
    // "Akuntansi" with level "S1" becomes "Akuntansi S1", with "PR" it stays "Akuntansi".
    const bool professional = isProfessional(q);
    const QString programme = q.field(QStringLiteral("f_namaprogdi")).asString();
    const QString level = q.field(QStringLiteral("f_kodejenjang")).asString();
    const std::pair<int, QString> values[] = {
        {DNirm, q.field(QStringLiteral("f_nirm")).asString()},
        {DTempatLahir, q.field(QStringLiteral("fn_namakota")).asString()},
        {DTanggalLahir, TranscriptLongDate(q, QStringLiteral("f_tanggallahir"))},
        {DNoSeriSementara, q.field(QStringLiteral("f_noseritranskrip_sementara")).asString()},
        {DKosong, QString()},
        {DRektor, q.field(QStringLiteral("fn_pejabat")).asString()},
        {DDekan, q.field(QStringLiteral("fn_namadosen")).asString()},
        {DFakultas, q.field(QStringLiteral("f_namafakultas")).asString()},
        {DJurusan, professional ? programme : programme + QLatin1Char(' ') + level},
        {DPeminatan, q.field(QStringLiteral("fn_peminatan")).asString()},
        {DKodeMinat, q.field(QStringLiteral("fn_kodeminatmhs")).asString()},
        {DIpk, q.field(QStringLiteral("f_ipk")).asString()},
        {DBebanStudi, q.field(QStringLiteral("f_bebanstudi")).asString()},
        {DPredikat, q.field(QStringLiteral("predikat")).asString()},
        {DNoSeri, q.field(QStringLiteral("f_noseritranskrip_lulusan")).asString()},
        {DJudulTa, q.field(QStringLiteral("f_judultugasakhir")).asString()},
        {DTanggalLulus, TranscriptLongDate(q, QStringLiteral("f_tglyudisium"))}};
    for (const auto &[row, value] : values)
        GridInformasi->setCell(1, row, value);
    // Called last, so that DKodeMinat is in place for any list load that follows.
    TTranscriptPrintWindow::StudentFound(q);
}

void TfrmCetakTranskripLulusan::LoadLists()
{
    // LoadGrid runs the validation statement, so the GPA is refreshed after it and not before.
    LoadGrid();
    RefreshGpa();
}

void TfrmCetakTranskripLulusan::LoadGrid()
{
    // Reset before the id check, so that an empty student id does not leave the previous rows on
    // show.
    ResetGrid();
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    plat::WaitCursor wait;
    ExecuteStatement(TranscriptValidateStatement(), {{QStringLiteral("id"), id}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // A course is kept when the student's code occurs anywhere in the course's code string, or
    // when that string contains '0': for the code "2", the strings "12" and "0" pass and "13" does
    // not.
    OpenQuery(q, kGraduateList, {{QStringLiteral("mahasiswa_id"), id}, {QStringLiteral("kodeminatmhs"), DataValue(DKodeMinat)}});
    FillGrid(*q, TranscriptGradedFields({QStringLiteral("f_namamk")}));
}

void TfrmCetakTranskripLulusan::RefreshGpa()
{
    const TranscriptGpa gpa = RefreshTranscriptGpa(StudentId(), false);
    // Without a GPA the box and the print data keep the values they held.
    if (!gpa.found)
        return;
    SetInfoValue(Ipk, gpa.ipk);
    // PrintReport reads the GPA and the predicate from here and not from the box, so the box and
    // this row must be updated together.
    GridInformasi->setCell(1, DIpk, gpa.ipk);
    GridInformasi->setCell(1, DPredikat, gpa.predikat);
}

int TfrmCetakTranskripLulusan::FooterHeight(int rows) const
{
    return GraduateFooterHeight(cmbFormat->currentIndex(), rows, cekOtomatis->isChecked(), edtTinggi->text().toInt());
}

void TfrmCetakTranskripLulusan::SaveSnapshot()
{
    SaveSnapshotRows(kGraduateSnapshotFile, kGraduateSnapshot,
                     {{QStringLiteral("mahasiswa_id"), StudentId()}, {QStringLiteral("kodeminatmhs"), DataValue(DKodeMinat)}});
}

void TfrmCetakTranskripLulusan::PrintReport()
{
    // currentIndex is -1 with nothing selected; qBound turns that into 0, the first layout, and
    // keeps the array access in range.
    const int format = qBound(0, cmbFormat->currentIndex(), 2);
    OpenTemplate(kTemplates[format]);
    // The count comes from RsReport, so the rows to print must be loaded there before this method
    // runs.
    SetFooterHeight(FooterHeight(RsReport->rowCount()));
    SetVariable(QStringLiteral("tanggal"), TranscriptPrintDate(ServerNow()));
    SetVariable(QStringLiteral("nama"), edtNama->text());
    SetVariable(QStringLiteral("nim"), edtNIM->text());
    // Some names differ from what they carry: dosen gets the provisional serial, progdi the
    // specialisation, and lulus the same predicate as predikat, while the graduation date goes to
    // tgllulus.
    const std::pair<const char *, int> rows[] = {
        {"nirm", DNirm},         {"dosen", DNoSeriSementara}, {"progdi", DPeminatan},  {"jurusan", DJurusan},
        {"fakultas", DFakultas}, {"ipk", DIpk},               {"lulus", DPredikat},    {"namarektor", DRektor},
        {"namadekan", DDekan},   {"predikat", DPredikat},     {"noseri", DNoSeri},     {"judulta", DJudulTa},
        {"tgllulus", DTanggalLulus}};
    for (const auto &[name, row] : rows)
        SetVariable(QLatin1String(name), DataValue(row));
    SetVariable(QStringLiteral("ttl"), DataValue(DTempatLahir) + QStringLiteral(", ") + DataValue(DTanggalLahir));
    // Taken from the box, as is namajurusan below, because the print data has no row for either.
    SetVariable(QStringLiteral("nik"), InfoValue(Nik));
    // The date picked in the window, at midnight, whereas tanggal above follows the server's
    // clock.
    SetVariable(QStringLiteral("tglcetak"), TranscriptPrintDate(QDateTime(edtTglCetak->date(), QTime(0, 0))));
    SetVariable(QStringLiteral("namajurusan"), InfoValue(Jenjang));
    ShowReport();
}
