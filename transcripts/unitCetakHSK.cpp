/*
 * Shows one student's whole curriculum with his grades and prints it as a result sheet. Loading a
 * student fills the info box and notes the period; LoadGrid then runs three server functions and
 * lists the courses. Printing goes from the signatories to a row snapshot and then to the report,
 * whose variables come mostly from the info box as loaded, not from a new read. The list, the
 * snapshot and the report heading each ask byYear() for the chosen order.
 */
#include "transcripts/unitCetakHSK.h"

#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"
#include "transcripts/unitCetakHSK1.h"

TfrmCetakHSK *frmCetakHSK = nullptr;

namespace {
// The :thakad, :semester and :perkuliahan placeholders are bound by AddStudentParams. A function
// without an alias is named after itself by PostgreSQL, which is why the box rows can read fields
// such as fn_saldoakhir. fn_pembayaranmhs and fn_tagihanmhs carry aliases that the rows PEMBAYARAN
// and TAGIHAN rely on.
const QString kHskStudentColumns = QStringLiteral(
    " fn_statusakunmahasiswa(f_npm), f_nirm, f_angkatan, fn_kurikulummhs(f_mahasiswa_id) as f_kurikulum, "
    "tbl_mahasiswa.f_progdi_id, substr(fn_ipkmhs(f_mahasiswa_id),1,4) as f_ipk, fn_statusaktifmhs(f_statusaktif), "
    "fn_saldoakhir(f_mahasiswa_id), fn_peminatan(f_peminatan_id), fn_kodeminatmhs(f_mahasiswa_id), "
    "fn_jalurmasuk(f_jalurmasuk), f_jalurmasuk, fn_maxsksaktif(f_mahasiswa_id, tbl_mahasiswa.f_progdi_id), "
    "fn_ipsemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)), "
    "fn_pembayaranmhs(f_mahasiswa_id, 1, :thakad, cint2(:semester), cint2(:perkuliahan)) as bayar_spp, "
    "fn_tagihanmhs(f_mahasiswa_id, 1, :thakad, cint2(:semester), cint2(:perkuliahan)) as tagihan_spp, "
    "f_bebanstudi, fn_namadosen(f_pembantudekan1) as dekan, f_namasingkat, f_namaprogdi, f_namafakultas, "
    "f_kodejenjang ");

const QString kHskSyncKrs = QStringLiteral("select fn_verifikasikrslama(cint8(:id))");
const QString kUpdate = QStringLiteral("select fn_updatetranskripmhs(cint8(:id))");
const QString kHskValidate = QStringLiteral("select fn_validasitranskripmhs(cint8(:id))");
// The curriculum, graded or not: every course of his curriculum, programme and specialisation
// with his transcript row where there is one.
const QString kHskCourses = QStringLiteral(
    "select t.f_transkrip_id, m.f_matakuliah_id, m.f_kodemk, m.f_namamk, m.f_sks, t.f_nilaihuruf, m.f_semester, "
    "substring(t.f_thakad,1,4) as thakad, t.semester, t.f_kelompokmatakuliah, m.f_kurikulum, "
    "fn_kodeminatmk(m.f_matakuliah_id), t.f_username, t.f_komputer, t.f_tanggalupdate "
    "from tbl_matakuliah m left join v_transkripmatakuliah t on t.f_matakuliah_id = m.f_matakuliah_id "
    "and t.f_mahasiswa_id = cint8(:mahasiswa_id) "
    "where m.f_kurikulum::text = :kurikulum and m.f_progdi_id = cint8(:progdi_id) "
    "and (strpos(fn_kodeminatmk(m.f_matakuliah_id), :kodeminatmhs) <> 0 "
    "or strpos(fn_kodeminatmk(m.f_matakuliah_id), '0') <> 0) ");
// Appended directly to kHskCourses, so the leading blank is needed. Names break the tie within a
// semester.
const QString kBySemester = QStringLiteral(" order by m.f_semester asc, m.f_namamk ");
const QString kByName = QStringLiteral(" order by m.f_namamk ");

const QString kHskPrepare = QStringLiteral(
    "select fn_preparehskmahasiswa(f_mahasiswa_id) from tbl_mahasiswa where f_mahasiswa_id = cint8(:mahasiswa_id)");
// Both snapshot statements call their remark column keterangan, so the saved rows have the same
// column name in either order.
const QString kSnapshotBySemester = QStringLiteral(
    "   select   *, f_keterangan_semester as keterangan from tbl_hsk_temporary where f_mahasiswa_id =  "
    "cint8(:mahasiswa_id)   order by   f_keterangan_semester asc, f_namamk ");
const QString kSnapshotByYear = QStringLiteral(
    "   select *, f_keterangan_tahun as keterangan from tbl_hsk_temporary where f_mahasiswa_id =  "
    "cint8(:mahasiswa_id)   order by   f_namamk ");
const QString kRecap = QStringLiteral("select * from v_mahasiswa_rekap_nilai where f_mahasiswa_id = cint8(:mahasiswa_id)");

// Report variable and recap column per letter.
const std::pair<const char *, const char *> kRecapLetters[] = {
    {"A", "a"}, {"A_min", "a_min"}, {"B_plus", "b_plus"}, {"B", "b"}, {"B_min", "b_min"},
    {"C_plus", "c_plus"}, {"C", "c"}, {"D", "d"}, {"E", "e"}};
} // namespace

TfrmCetakHSK::TfrmCetakHSK(QWidget *parent)
    : TTranscriptPrintWindow(parent), m_instance(std::make_unique<FormInstance<TfrmCetakHSK>>(frmCetakHSK, this))
{
    setupUi(this);
    const Controls c = ControlsOf(this);
    // The position in this list is the row number behind the Info enum: NIRM is 1, IPK 7,
    // PEMBAYARAN 17. Inserting or moving a row without changing the enum would make InfoValue()
    // read the wrong value into the queries and the print. Row 12 holds the short faculty name,
    // and its title differs from row 2 only by the trailing blank.
    Bind(c, 22, kHskStudentColumns,
         {InfoField(QStringLiteral("NIRM"), QStringLiteral("f_nirm")),
          InfoField(QStringLiteral("FAKULTAS"), QStringLiteral("f_namafakultas")),
          InfoField(QStringLiteral("JURUSAN"), QStringLiteral("f_namaprogdi")),
          InfoField(QStringLiteral("PEMINATAN"), QStringLiteral("fn_peminatan")),
          InfoField(QStringLiteral("KODE PEMINATAN"), QStringLiteral("fn_kodeminatmhs")),
          InfoField(QStringLiteral("ANGKATAN"), QStringLiteral("f_angkatan")),
          InfoField(QStringLiteral("IPK"), QStringLiteral("f_ipk")),
          InfoField(QStringLiteral("BEBAN STUDI"), QStringLiteral("f_bebanstudi")),
          InfoField(QStringLiteral("JENJANG"), QStringLiteral("f_kodejenjang")),
          InfoField(QStringLiteral("IP SEMESTER"), QStringLiteral("fn_ipsemester")),
          InfoField(QStringLiteral("MAKS SKS SEMESTER"), QStringLiteral("fn_maxsksaktif")),
          InfoField(QStringLiteral("FAKULTAS "), QStringLiteral("f_namasingkat")),
          AmountField(QStringLiteral("SALDO AKHIR"), QStringLiteral("fn_saldoakhir")),
          InfoField(QStringLiteral("DEKAN"), QStringLiteral("dekan")),
          InfoField(QStringLiteral("KURIKULUM"), QStringLiteral("f_kurikulum")),
          InfoField(QStringLiteral("TAGIHAN"), QStringLiteral("tagihan_spp")),
          InfoField(QStringLiteral("PEMBAYARAN"), QStringLiteral("bayar_spp"))});

    PrintSetup s;
    s.gates = kHskGates;
    // The eight titles added here belong to columns 7 (ColSemester) to 14 (ColTanggal), so the
    // shared titles must fill 0 to 6. Keep the order equal to the Col enum.
    s.titles = TranscriptCourseTitles()
               << QStringList{QStringLiteral("SEMESTER"), QStringLiteral("THN AKADEMIK"), QStringLiteral("PEMINATAN"),
                              QStringLiteral("JENIS MK"), QStringLiteral("KURIKULUM"),    QStringLiteral("KOMPUTER"),
                              QStringLiteral("USERNAME"), QStringLiteral("TANGGAL")};
    // The two ids are hidden but still loaded, because a double click reads them from the row.
    s.hiddenColumns = {ColId, ColIdMk};
    s.leftColumns = {ColKodeMk, ColNamaMk};
    s.footerDefault = QStringLiteral("300");
    BindPrint(PrintControlsOf(this), s);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmCetakHSK::GridDblClickCell);
}

TfrmCetakHSK::~TfrmCetakHSK() = default;

void TfrmCetakHSK::FormCreate()
{
    // Starts with the order by semester, set before the base class does its own start-up.
    cmbKeterangan->setCurrentIndex(0);
    TTranscriptPrintWindow::FormCreate();
}

void TfrmCetakHSK::ClearStudent()
{
    // The noted period goes with the student, so that it cannot be printed beside the next one.
    TTranscriptPrintWindow::ClearStudent();
    m_loadedThakad.clear();
    m_loadedSemesterName.clear();
}

// Only index 1 means by year; a combo without a selection (-1) therefore falls back to the order
// by semester.
bool TfrmCetakHSK::byYear() const { return cmbKeterangan->currentIndex() == 1; }

void TfrmCetakHSK::AddStudentParams(SqlParamList &params) const
{
    // Taken from the controls at the moment of loading. The names must match the placeholders in
    // kHskStudentColumns.
    params.emplace_back(QStringLiteral("thakad"), Thakad());
    params.emplace_back(QStringLiteral("semester"), SemesterCode());
    params.emplace_back(QStringLiteral("perkuliahan"), Perkuliahan());
}

void TfrmCetakHSK::StudentFound(const plat::Query &q)
{
    // The print names the period the gate, the bill and IP SEMESTER were read for; a period
    // chosen later takes effect at the next load.
    m_loadedThakad = Thakad();
    // Column 1 of the combo gives the text for the print; the queries are bound with
    // SemesterCode() instead.
    m_loadedSemesterName = cmbSemester->columnText(1);
    TTranscriptPrintWindow::StudentFound(q);
}

void TfrmCetakHSK::LoadGrid()
{
    // Emptied before the id is tested, so that without a student the list stays blank instead of
    // keeping the last one's courses.
    ResetGrid();
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    plat::WaitCursor wait;
    // All three run before the list is opened, so the rows read below already reflect their work.
    // The order is registrations, transcript update, validation.
    for (const QString &sql : {kHskSyncKrs, kUpdate, kHskValidate})
        ExecuteStatement(sql, {{QStringLiteral("id"), id}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The student's id stands in the join condition, not in the where clause, so a course he has
    // no transcript row for still appears, with empty grade columns. A course is listed if its
    // specialisation code contains the student's code or a '0'. Only the first four characters of
    // the KURIKULUM box row are compared with the course's curriculum.
    OpenQuery(q, kHskCourses + (byYear() ? kByName : kBySemester),
              {{QStringLiteral("mahasiswa_id"), id},
               {QStringLiteral("kodeminatmhs"), InfoValue(KodePeminatan)},
               {QStringLiteral("kurikulum"), TextLeft(InfoValue(Kurikulum), 4)},
               {QStringLiteral("progdi_id"), ProgdiId()}});
    // The shared fields cover the leading columns; the ones inserted here continue from
    // ColSemester.
    std::vector<plat::GridField> fields = TranscriptCourseFields();
    fields.insert(fields.end(),
                 {{ColSemester, "f_semester"},
                  {ColThakad,
                   [](const plat::RowSource &s, int r) {
                       const QString year = s.text(r, s.fieldIndex(QStringLiteral("thakad")));
                       // Year '2023' with semester '1' shows as 2023-1. A course without a
                       // transcript row has no year and stays blank, where plain joining would
                       // leave a lone dash.
                       return year.isEmpty() ? QString() : year + QLatin1Char('-') + s.text(r, s.fieldIndex(QStringLiteral("semester")));
                   }},
                  {ColPeminatan, "fn_kodeminatmk"},
                  {ColJenisMk, "f_kelompokmatakuliah"},
                  {ColKurikulum, "f_kurikulum"},
                  {ColKomputer, "f_komputer"},
                  {ColUsername, "f_username"},
                  TranscriptDateTimeField(ColTanggal, QStringLiteral("f_tanggalupdate"))});
    FillGrid(*q, fields);
}

void TfrmCetakHSK::GridDblClickCell(int, int row)
{
    // Title row clicks and courses without a transcript id are turned away inside ShowForRow, so
    // no test is needed here. The row is passed along for that purpose.
    TfrmCetakHSK1::ShowForRow(this, StudentId(), Grid->cell(ColId, row), Grid->cell(ColIdMk, row), row);
}

void TfrmCetakHSK::btnCetakClick()
{
    if (StudentId().isEmpty())
        return;
    LoadSignatories();
    // The snapshot is written anew for each print and must precede the report, so that the report
    // is not shown with the rows of an earlier print.
    SaveSnapshot();
    PrintReport();
}

void TfrmCetakHSK::SaveSnapshot()
{
    const QString id = StudentId();
    // Runs first because both snapshot statements read tbl_hsk_temporary for this student.
    ExecuteStatement(kHskPrepare, {{QStringLiteral("mahasiswa_id"), id}});
    // The order is asked for now, not remembered from LoadGrid, so a change of the combo since
    // loading shows in the print. PrintReport asks again for the heading, so the two agree as long
    // as the combo is not changed in between.
    SaveSnapshotRows(QStringLiteral("rptCetakHSK.cds"), byYear() ? kSnapshotByYear : kSnapshotBySemester,
                     {{QStringLiteral("mahasiswa_id"), id}});
}

void TfrmCetakHSK::PrintReport()
{
    OpenTemplate(QStringLiteral("rptCetakHSKw.frf"));
    SetFooterHeight(FooterPixels());
    {
        // The inner block ends the use of the shared query before ServerNow() and the remaining
        // variables are handled.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kRecap, {{QStringLiteral("mahasiswa_id"), StudentId()}});
        // Without a recap row none of the letter variables is set here.
        if (!q->isEmpty())
            for (const auto &[name, column] : kRecapLetters) {
                // Each letter yields two variables. A_min, for example, gives nA_min from
                // f_count_nilai_a_min and sumA_min from f_sum_nilai_a_min. The report uses the
                // first spelling of a pair and the view the second, so a new letter needs both.
                SetVariable(QStringLiteral("n") + QLatin1String(name),
                            q->field(QStringLiteral("f_count_nilai_") + QLatin1String(column)).asInteger());
                SetVariable(QStringLiteral("sum") + QLatin1String(name),
                            q->field(QStringLiteral("f_sum_nilai_") + QLatin1String(column)).asInteger());
            }
    }
    SetVariable(QStringLiteral("tanggal"), TranscriptPrintDate(ServerNow()));
    // Uses the noted period, not the combos: the name, a blank, then the year code.
    SetVariable(QStringLiteral("perkuliahan"), m_loadedSemesterName + QLatin1Char(' ') + m_loadedThakad);
    SetVariable(QStringLiteral("nama"), edtNama->text());
    SetVariable(QStringLiteral("nim"), edtNIM->text());
    // Maps report variables to box rows. These values are as old as the last load; nothing is read
    // again from the database.
    const std::pair<const char *, int> rows[] = {{"nirm", Nirm},         {"peminatan", Peminatan},
                                                 {"jurusan", Jurusan},   {"kodesingkat", FakultasSingkat},
                                                 {"jenjang", Jenjang},   {"fakultas", Fakultas},
                                                 {"ips", IpSemester},    {"ipk", Ipk},
                                                 {"bebansks", BebanStudi}, {"maxsks", MaksSks}};
    for (const auto &[name, row] : rows)
        SetVariable(QLatin1String(name), InfoValue(row));
    // Name and rank are taken from the edit fields, so whatever stands there at the time of
    // printing is what appears.
    SetVariable(QStringLiteral("namapudek"), edtPejabat->text());
    SetVariable(QStringLiteral("tandatangan"), edtPejabatPangkat->text());
    // Heading of the keterangan column, matching the statement chosen in SaveSnapshot.
    SetVariable(QStringLiteral("keterangan"), byYear() ? QStringLiteral("KET") : QStringLiteral("SMT"));
    ShowReport();
}
