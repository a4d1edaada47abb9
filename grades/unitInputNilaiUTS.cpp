/*
 * Sets up the mid-term mark workspace and the score window it opens, leaving the shared work to
 * their base classes. The workspace constructor hands over its settings and two print queries, and
 * OpenScoreWindow creates the window with the workspace as its argument. In the window, edits pass
 * through the check given to ScoreGridRules, and SaveEditedRows sends the marked rows to the
 * server one by one. Grid headings, loaded fields and saved cells are tied together by the Col
 * enum.
 */
#include "grades/unitInputNilaiUTS.h"

#include "core/helpers.h"
#include "core/refbrowse.h"  // AuditDateColumn
#include "core/session.h"
#include "grades/scoregrid.h"
#include "platform/dialogs.h"

#include <memory>

TfrmInputNilaiUTS *frmInputNilaiUTS = nullptr;

namespace inputnilaiuts {
const QString kPrint = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),  "
    "f_nilaiuts  from v_krsmhs where  f_jadwal_id = cint8(:jadwal_id)  order by f_npm");
// For a joint class :jadwal_id carries the joint class's id, not a single schedule's: the inner
// select finds the schedules that share it, and their students come out as one list ordered by
// f_npm.
const QString kPrintJoint = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama, f_nilaiuts , fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, "
    "f_perkuliahan)  from v_krsmhs where f_jadwal_id in (select f_jadwal_id from tbl_jadwal where "
    "f_jadwalgabungan_id = cint8(:jadwal_id))  order by f_npm");
const QString kSave =
    QStringLiteral("select fn_prosesinputnilaiuts(cint8(:krs_id), cint4(:uts),  :username, :komputer)");
} // namespace inputnilaiuts

TfrmInputNilaiUTS::TfrmInputNilaiUTS(QWidget *parent)
    : TLecturerWorkspace({.examKind = 1,
                          .firstCurriculum = 0,
                          .withCourseId = false,
                          .weightsButton = false,
                          .refreshButton = false,
                          .reportFile = QStringLiteral("rptDaftarNilaiUTS.frf"),
                          .cdsFile = QStringLiteral("rptDPMKUjianMHS.cds"),
                          .printSql = inputnilaiuts::kPrint,
                          .printSqlJoint = inputnilaiuts::kPrintJoint,
                          .countsLetters = false},
                         parent),
      m_instance(frmInputNilaiUTS, this)
{
    setObjectName(QStringLiteral("frmInputNilaiUTS"));
    setWindowTitle(QStringLiteral("Input Nilai UTS"));
}

void TfrmInputNilaiUTS::OpenScoreWindow() { ShowScoreWindow(std::make_unique<TfrmInputNilaiUTS1>(this)); }

TfrmInputNilaiUTS1::TfrmInputNilaiUTS1(TLecturerWorkspace *workspace, QWidget *parent)
    : TLecturerScoreWindow(workspace, parent)
{
    setObjectName(QStringLiteral("frmInputNilaiUTS1"));
    setWindowTitle(QStringLiteral("Input Nilai UTS"));
    // Above 100 the cell becomes "0" and the row is not marked.
    m_rules = new ScoreGridRules(Grid,
                                 {.scoreCols = {ColUts},
                                  .markCol = ColStatus,
                                  .clearedCols = {ColUser, ColKomputer, ColTanggal},
                                  .mayEdit = [this] { return MayEdit(); },
                                  .mayChange = {},
                                  .keepMarkOnEdit = true,
                                  .check =
                                      [](int, int, const QString &value) {
                                          // The limit itself is allowed: "100" is accepted, while
                                          // "101" brings the message and ZeroUnmarked. The value
                                          // is trimmed first, so blanks around a number do not
                                          // matter.
                                          if (value.trimmed().toInt() > 100) {
                                              ShowMessageBox(ScoreGridRules::kTooHigh, 0);
                                              return ScoreGridRules::Verdict::ZeroUnmarked;
                                          }
                                          return ScoreGridRules::Verdict::Accept;
                                      }},
                                 this);
    PaintRows(ColStatus);
}

void TfrmInputNilaiUTS1::ResetGrid()
{
    // The nine headings follow the order of Col, from ColNo to ColStatus; a column added or moved
    // here must change in the enum too, since loading and saving address cells by those constants.
    SetUpScoreGrid({QStringLiteral("No"), QStringLiteral("ID KRS"), QStringLiteral("N I M"), QStringLiteral("N A M A"),
                    QStringLiteral("NILAI U T S"), QStringLiteral("USERNAME"), QStringLiteral("KOMPUTER"),
                    QStringLiteral("TANGGAL PERUBAHAN"), QStringLiteral("STATUS")},
                   {ColKrsId});
}

void TfrmInputNilaiUTS1::LoadScores()
{
    // ColNo and ColStatus have no source field here. The mark and the change date go through
    // helper columns instead of being copied by field name.
    LoadScoreRows({{ColKrsId, "f_krs_id"},
                   {ColNim, "f_npm"},
                   {ColNama, "f_nama"},
                   {ColUts, WholeScoreColumn(QStringLiteral("f_nilaiuts"))},
                   {ColUser, "f_username"},
                   {ColKomputer, "f_komputer"},
                   {ColTanggal, AuditDateColumn(QStringLiteral("f_tanggalupdate"))}},
                  {ColKrsId}, ColUts);
}

void TfrmInputNilaiUTS1::SaveEditedRows()
{
    // Each marked row is a statement of its own, identified by its KRS id, with the current user
    // and computer sent along. The changed flag is cleared only after the loop has gone through
    // the marked rows.
    for (int row : m_rules->markedRows())
        ExecuteStatement(inputnilaiuts::kSave, {{QStringLiteral("krs_id"), Grid->cell(ColKrsId, row)},
                                                {QStringLiteral("uts"), Grid->cell(ColUts, row)},
                                                {QStringLiteral("username"), gUserName},
                                                {QStringLiteral("komputer"), gComputerName}});
    m_rules->setChanged(false);
}
