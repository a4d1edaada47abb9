/*
 * Drives the English and the bilingual transcript print from one window class. A Kind holds all
 * that differs: the student columns, box rows, name columns, row filter, template and report
 * variables. Loading validates and lists the graded rows, then refreshes the GPA and predicate in
 * the box; printing saves the same selection as a snapshot and fills the template from the box.
 * The row constants used with InfoValue() must match the order in which a Kind builds its box.
 */
#include "transcripts/unitCetakTranskripInggris.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/query.h"
#include "platform/waitcursor.h"
#include "transcripts/transcriptprintdata.h"

#include <QDate>

TfrmCetakTranskripInggris *frmCetakTranskripInggris = nullptr;

namespace {
// %1 takes the specialisation condition or nothing. The remaining conditions must stay the same as
// in kEnglishSnapshot, or the print would hold other rows than the list.
const QString kEnglishList = QStringLiteral(
    " select  * , fn_kodeminatmk(f_matakuliah_id)  from v_transkripmatakuliah where  f_mahasiswa_id = "
    "cint8(:mahasiswa_id) %1 and f_statusvalid = 1 and f_nilaihuruf is not null and f_nilaihuruf <> ''  order by "
    "f_namamk ");
// Points as the GPA counts them: the student's programme scale.
const QString kEnglishSnapshot = QStringLiteral(
    " select  %1, f_sks, f_nilaihuruf , f_nilaimutu from v_transkripmatakuliah where  f_mahasiswa_id = "
    "cint8(:mahasiswa_id) %2 and f_statusvalid = 1 and f_nilaihuruf is not null and f_nilaihuruf <> ''  order by "
    "f_namamk ");
// Admits a course whose code contains the student's own code or a '0'. It brings in the
// :kodeminatmhs placeholder, so whoever inserts it must also bind that value.
const QString kEnglishSpecialisation = QStringLiteral(
    " and  (   strpos (fn_kodeminatmk(f_matakuliah_id) , :kodeminatmhs) <> 0      OR   strpos "
    "(fn_kodeminatmk(f_matakuliah_id) , '0') <> 0  ) ");
// Both kinds save under this one name, so the snapshot has to be written again before each print.
const QString kEnglishSnapshotFile = QStringLiteral("rptCetakTK.cds");
// FM drops the blanks PostgreSQL pads month names with, and month names are English without the TM
// prefix. The day keeps two digits: May 05, 2024.
const QString kEnglishDate = QStringLiteral("select to_char(now(), 'FMMonth DD, YYYY')");

// Functions without an alias are read under their own names, such as fn_namadosen for the dean, so
// the box rows depend on these exact calls.
const QString kEnglishColumns = QStringLiteral(
    " f_angkatan, f_nirm, f_noseritranskrip_sementara, f_bebanstudi, fn_kodeminatmhs(f_mahasiswa_id), "
    "fn_peminatanmhs_eng(f_mahasiswa_id), fn_namadosen(f_dekan), fn_pejabat('rektor'), fn_jalurmasuk(f_jalurmasuk), "
    "tbl_mahasiswa.f_progdi_id, f_tglyudisium, fn_predikat_eng(f_ipk, f_mahasiswa_id), f_judultugasakhir, "
    "f_namaprogdi_eng, f_namafakultas_eng, f_kodejenjang, f_tanggallahir, fn_namakota(f_kabupaten_id), f_ipk, "
    "fn_saldoakhir(f_mahasiswa_id), fn_statusaktifmhs(f_statusaktif), fn_kurikulummhs(f_mahasiswa_id), "
    "f_noseritranskrip_lulusan ");
// Carries the Indonesian and the English names side by side, each with its own field for the box.
const QString kBilingualColumns = QStringLiteral(
    " f_angkatan, f_nirm, f_noseritranskrip_sementara, f_bebanstudi, fn_kodeminatmhs(f_mahasiswa_id), "
    "fn_peminatanmhs_eng(f_mahasiswa_id), fn_peminatanmhs(f_mahasiswa_id), fn_namadosen(f_dekan), "
    "fn_pejabat('rektor'), fn_jalurmasuk(f_jalurmasuk), tbl_mahasiswa.f_progdi_id, f_tglyudisium, "
    "fn_predikat_eng(f_ipk, f_mahasiswa_id), f_namaprogdi, f_namaprogdi_eng, f_namafakultas, f_namafakultas_eng, "
    "f_ipk, fn_saldoakhir(f_mahasiswa_id), fn_statusaktifmhs(f_statusaktif), fn_kurikulummhs(f_mahasiswa_id) ");

QString text(const plat::Query &q, const char *field) { return q.field(QLatin1String(field)).asString(); }

// Rows 1 to 10, the same on both kinds but for the specialisation's name.
std::vector<StudentInfoRow> commonRows(const QString &specialisation)
{
    // The order fixes the row numbers. The GPA must stay at 7 and the specialisation code at 10,
    // because LoadGrid, RefreshGpa and SaveSnapshot address those rows for either kind.
    return {InfoField(QStringLiteral("ANGKATAN"), QStringLiteral("f_angkatan")),
            InfoField(QStringLiteral("KONSENTRASI"), specialisation),
            InfoField(QStringLiteral("NIRM"), QStringLiteral("f_nirm")),
            InfoField(QStringLiteral("DEKAN"), QStringLiteral("fn_namadosen")),
            InfoField(QStringLiteral("KURIKULUM"), QStringLiteral("fn_kurikulummhs")),
            InfoField(QStringLiteral("STATUS AKADEMIK"), QStringLiteral("fn_statusaktifmhs")),
            GpaField(QStringLiteral("f_ipk")),
            InfoField(QStringLiteral("JALUR MASUK"), QStringLiteral("fn_jalurmasuk")),
            AmountField(QStringLiteral("SALDO AKHIR"), QStringLiteral("fn_saldoakhir")),
            InfoField(QStringLiteral("KODE KONSENTRASI"), QStringLiteral("fn_kodeminatmhs"))};
}

QStringList listTitles(const QStringList &names)
{
    // Same order as TranscriptGradedFields: the names start at column 4, so W is column 5 with one
    // name and 6 with two.
    return QStringList{QStringLiteral("NO"), QStringLiteral("ID TRANSKRIP"), QStringLiteral("ID MK"), QStringLiteral("CODE")}
           + names
           + QStringList{QStringLiteral("W"), QStringLiteral("G"), QStringLiteral("COMPUTER"), QStringLiteral("USERNAME"),
                         QStringLiteral("DATE"), QStringLiteral("PEMINATAN")};
}
} // namespace

TEnglishTranscriptWindow::TEnglishTranscriptWindow(Kind kind, QWidget *parent)
    : TTranscriptPrintWindow(parent), m_kind(std::move(kind))
{
    setupUi(this);
    // Both transcripts share one layout; each keeps its own name, or the menu would bring the
    // other one forward for it.
    setObjectName(m_kind.formName);
    setWindowTitle(m_kind.caption);
    const Controls c = ControlsOf(static_cast<Ui::TfrmCetakTranskripInggris *>(this));
    Bind(c, m_kind.lookupCode, m_kind.columns, m_kind.box);

    PrintControls p;
    p.grid = Grid;
    p.cetak = btnCetak;
    p.tinggi = edtTinggi;
    PrintSetup s;
    s.gates = kEnglishGates;
    s.titles = listTitles(m_kind.nameFields.size() == 1 ? QStringList{QStringLiteral("SUBJECT")}
                                                          : QStringList{QStringLiteral("MATAKULIAH"), QStringLiteral("SUBJECT")});
    s.hiddenColumns = {1, 2};
    // Left-aligns the code and the names: columns 3 and 4 with one name, 3 to 5 with two.
    for (int col = 3; col < 4 + m_kind.nameFields.size(); ++col)
        s.leftColumns << col;
    s.footerDefault = QStringLiteral("250");
    BindPrint(p, s);
    // The label and the date edit belong to the kind that prints a chosen date; for the other they
    // are hidden and PrintReport does not read them.
    Label3->setVisible(m_kind.printDate);
    edtTglCetak->setVisible(m_kind.printDate);
}

TEnglishTranscriptWindow::~TEnglishTranscriptWindow() = default;

void TEnglishTranscriptWindow::FormCreate()
{
    // Today is only the starting value; the user may pick another date before printing.
    if (m_kind.printDate)
        edtTglCetak->setDate(QDate::currentDate());
    TTranscriptPrintWindow::FormCreate();
}

void TEnglishTranscriptWindow::LoadLists()
{
    // The list comes first because it runs the validation, so the GPA is recomputed afterwards.
    // Both use DM->ZQueryRs, and LoadGrid is finished with it by the time RefreshGpa opens it
    // again.
    LoadGrid();
    RefreshGpa();
}

QString TEnglishTranscriptWindow::specialisationFilter() const
{
    // Used for the list and the snapshot alike, so that the two select the same courses.
    return m_kind.bySpecialisation ? kEnglishSpecialisation : QString();
}

void TEnglishTranscriptWindow::LoadGrid()
{
    ResetGrid();
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    plat::WaitCursor wait;
    // Has to precede the list, which keeps only rows with f_statusvalid = 1.
    ExecuteStatement(TranscriptValidateStatement(), {{QStringLiteral("id"), id}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The code is bound only where the filter puts its placeholder into the statement; the other
    // branch has no such placeholder to bind.
    if (m_kind.bySpecialisation)
        OpenQuery(q, kEnglishList.arg(specialisationFilter()),
                  {{QStringLiteral("mahasiswa_id"), id}, {QStringLiteral("kodeminatmhs"), InfoValue(KodeKonsentrasi)}});
    else
        OpenQuery(q, kEnglishList.arg(QString()), {{QStringLiteral("mahasiswa_id"), id}});
    FillGrid(*q, TranscriptGradedFields(m_kind.nameFields));
}

void TEnglishTranscriptWindow::RefreshGpa()
{
    // Both kinds print the English predicate, hence the fixed true.
    const TranscriptGpa gpa = RefreshTranscriptGpa(StudentId(), true);
    // If no student row was found, the box keeps the GPA and predicate read with the student.
    if (!gpa.found)
        return;
    // Written into the box because PrintReport takes its values from there; this is how the
    // refreshed figures reach the paper.
    SetInfoValue(Ipk, gpa.ipk);
    SetInfoValue(Predikat, gpa.predikat);
}

void TEnglishTranscriptWindow::SaveSnapshot()
{
    // Both texts go in with one arg() call: the name columns replace %1 and the filter, possibly
    // empty, replaces %2.
    const QString sql = kEnglishSnapshot.arg(m_kind.snapshotNames, specialisationFilter());
    if (m_kind.bySpecialisation)
        SaveSnapshotRows(kEnglishSnapshotFile, sql,
                         {{QStringLiteral("mahasiswa_id"), StudentId()},
                          {QStringLiteral("kodeminatmhs"), InfoValue(KodeKonsentrasi)}});
    else
        SaveSnapshotRows(kEnglishSnapshotFile, sql, {{QStringLiteral("mahasiswa_id"), StudentId()}});
}

void TEnglishTranscriptWindow::PrintReport()
{
    OpenTemplate(m_kind.templateFile);
    SetFooterHeight(FooterPixels());
    // Both branches fill the same variable, tanggal, so a template needs only one field for it.
    // They differ in who writes the month: the database in English or TranscriptPrintDate.
    if (m_kind.englishServerDate) {
        QString date;
        QueryScalar(kEnglishDate, date);
        SetVariable(QStringLiteral("tanggal"), date);
    } else {
        SetVariable(QStringLiteral("tanggal"), TranscriptPrintDate(ServerNow()));
    }
    SetVariable(QStringLiteral("nama"), edtNama->text());
    SetVariable(QStringLiteral("nim"), edtNIM->text());
    // Midnight is only filler, since the edit holds a date and TranscriptPrintDate is given a date
    // with a time.
    if (m_kind.printDate)
        SetVariable(QStringLiteral("tglcetak"), TranscriptPrintDate(QDateTime(edtTglCetak->date(), QTime(0, 0))));
    // Prints the box as it stands, including the values set by RefreshGpa.
    for (const auto &[name, row] : m_kind.boxVariables)
        SetVariable(name, InfoValue(row));
    ShowReport();
}

// ---- the English transcript

TEnglishTranscriptWindow::Kind TEnglishTranscriptWindow::EnglishKind()
{
    using W = ::TfrmCetakTranskripInggris;
    TEnglishTranscriptWindow::Kind k;
    k.lookupCode = 25;
    k.formName = QStringLiteral("frmCetakTranskripInggris");
    k.caption = QStringLiteral("Cetak Transkrip Bahasa Inggris");
    k.columns = kEnglishColumns;
    // The specialisation appears in English here; the bilingual kind puts the Indonesian name in
    // the same row.
    k.box = commonRows(QStringLiteral("fn_peminatanmhs_eng"));
    // Follows the ten common rows, so JURUSAN is row 11. Rows 11 to 14 hold the same four titles
    // in both kinds, which lets RefreshGpa set the predicate in row 14 without asking for the
    // kind. New rows belong at the end.
    k.box.push_back(InfoField(QStringLiteral("JURUSAN"), QStringLiteral("f_namaprogdi_eng")));
    k.box.push_back(InfoField(QStringLiteral("FAKULTAS"), QStringLiteral("f_namafakultas_eng")));
    k.box.push_back(InfoField(QStringLiteral("REKTOR"), QStringLiteral("fn_pejabat")));
    k.box.push_back(InfoField(QStringLiteral("PREDIKAT"), QStringLiteral("fn_predikat_eng")));
    k.box.push_back(InfoField(QStringLiteral("TA"), QStringLiteral("f_judultugasakhir")));
    // Formatted while the box is filled, so the report gets the finished text; a missing date
    // gives an empty row.
    k.box.push_back({QStringLiteral("YUDISIUM"),
                     [](const plat::Query &q) { return TranscriptLongDate(q, QStringLiteral("f_tglyudisium")); }});
    k.box.push_back(InfoField(QStringLiteral("NO SERI"), QStringLiteral("f_noseritranskrip_lulusan")));
    k.box.push_back({QStringLiteral("DOB"), [](const plat::Query &q) {
                         // Place and date of birth share one row, in the form place, comma, date.
                         // If the date is missing, the place and the comma remain.
                         return text(q, "fn_namakota") + QStringLiteral(", ")
                                + TranscriptLongDate(q, QStringLiteral("f_tanggallahir"));
                     }});
    // A single name field also selects the single SUBJECT title in the constructor.
    k.nameFields = {QStringLiteral("f_namamk_english")};
    // Limits the list and the snapshot to the student's own and the common courses. The code comes
    // from the box, so the student must be loaded first.
    k.bySpecialisation = true;
    k.snapshotNames = QStringLiteral("f_namamk_english");
    k.templateFile = QStringLiteral("rptCetakTranskripEng.frf");
    k.printDate = true;
    // Left the variable name in the template, right the box row it is filled from. A row added to
    // the box is not printed until it is named here.
    k.boxVariables = {{QStringLiteral("nirm"), W::Nirm},         {QStringLiteral("peminatan"), W::Konsentrasi},
                      {QStringLiteral("jurusan"), W::Jurusan},   {QStringLiteral("fakultas"), W::Fakultas},
                      {QStringLiteral("ipk"), W::Ipk},           {QStringLiteral("namarektor"), W::Rektor},
                      {QStringLiteral("namadekan"), W::Dekan},   {QStringLiteral("predikat"), W::Predikat},
                      {QStringLiteral("judulta"), W::Ta},        {QStringLiteral("tgllulus"), W::Yudisium},
                      {QStringLiteral("noseri"), W::NoSeri},     {QStringLiteral("ttl"), W::Dob}};
    return k;
}

TfrmCetakTranskripInggris::TfrmCetakTranskripInggris(QWidget *parent)
    : TEnglishTranscriptWindow(EnglishKind(), parent), m_instance(frmCetakTranskripInggris, this)
{
}

TfrmCetakTranskripInggris::~TfrmCetakTranskripInggris() = default;

// ---- the bilingual transcript

TEnglishTranscriptWindow::Kind TEnglishTranscriptWindow::BilingualKind()
{
    using W = TEnglishTranscriptWindow;
    Kind k;
    k.lookupCode = 26;
    k.formName = QStringLiteral("frmCetakTranskripInggrisIna");
    k.caption = QStringLiteral("Cetak Transkrip Indonesia- Inggris");
    k.columns = kBilingualColumns;
    k.box = commonRows(QStringLiteral("fn_peminatanmhs"));
    k.box.push_back(InfoField(QStringLiteral("JURUSAN"), QStringLiteral("f_namaprogdi")));
    k.box.push_back(InfoField(QStringLiteral("FAKULTAS"), QStringLiteral("f_namafakultas")));
    k.box.push_back(InfoField(QStringLiteral("REKTOR"), QStringLiteral("fn_pejabat")));
    // The predicate is English in this kind as well, in line with what RefreshGpa later writes
    // into the row.
    k.box.push_back(InfoField(QStringLiteral("PREDIKAT"), QStringLiteral("fn_predikat_eng")));
    // From row 15 on the two kinds differ: here the English names follow, where the English
    // transcript has the thesis title and the graduation date. A row constant above 14 is
    // therefore valid for one kind only.
    k.box.push_back(InfoField(QStringLiteral("JURUSAN_ENG"), QStringLiteral("f_namaprogdi_eng")));
    k.box.push_back(InfoField(QStringLiteral("FAKULTAS_ENG"), QStringLiteral("f_namafakultas_eng")));
    k.box.push_back(InfoField(QStringLiteral("KONSENTRASI_ENG"), QStringLiteral("fn_peminatanmhs_eng")));
    // The Indonesian name comes first, under MATAKULIAH, then the English one under SUBJECT.
    // Credits and all later columns move one to the right.
    k.nameFields = {QStringLiteral("f_namamk"), QStringLiteral("f_namamk_english")};
    // Every valid graded row, other specialisations' courses included.
    k.bySpecialisation = false;
    // Inserted as it is into the select list, so the two columns reach the snapshot under their
    // own names.
    k.snapshotNames = QStringLiteral("f_namamk, f_namamk_english");
    k.templateFile = QStringLiteral("rptCetakTKInggrisIndonesia.frf");
    // Without a chosen date the variable tglcetak is not set; the print carries only the server's
    // date, written in English through englishServerDate.
    k.printDate = false;
    k.englishServerDate = true;
    // The _eng variables come from rows 15 to 17, so the template can set each Indonesian name
    // beside its English one.
    k.boxVariables = {{QStringLiteral("nirm"), W::Nirm},
                      {QStringLiteral("peminatan"), W::Konsentrasi},
                      {QStringLiteral("peminatan_eng"), W::KonsentrasiEng},
                      {QStringLiteral("jurusan"), W::Jurusan},
                      {QStringLiteral("jurusan_eng"), W::JurusanEng},
                      {QStringLiteral("fakultas"), W::Fakultas},
                      {QStringLiteral("fakultas_eng"), W::FakultasEng},
                      {QStringLiteral("ipk"), W::Ipk},
                      {QStringLiteral("namarektor"), W::Rektor},
                      {QStringLiteral("namadekan"), W::Dekan},
                      {QStringLiteral("predikat"), W::Predikat}};
    return k;
}
