/*
 * Lets a lecturer enter attendance, assignment and final exam marks, and computes each student's
 * final mark from the class's weights. The workspace prints the list and opens the score window or
 * the weights dialog for the selected schedule. In the score window LoadWeights supplies the
 * meeting count and weights, checkMark judges each new value, and SaveEditedRows computes, rounds
 * and stores the marked rows. The computation reads the weights kept in members, so LoadWeights
 * has to run before a save.
 */
#include "grades/unitInputNilaiUAS.h"

#include "core/helpers.h"
#include "core/refbrowse.h"  // AuditDateColumn
#include "core/session.h"
#include "core/unitDM.h"
#include "grades/scoregrid.h"
#include "grades/unitBobotNilai.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/report.h"

#include <memory>

TfrmInputNilaiUAS *frmInputNilaiUAS = nullptr;

const QString TfrmInputNilaiUAS1::kAbsenAboveMeetings =
    QStringLiteral("NILAI ABSEN TIDAK BOLEH LEBIH BESAR DARI JUMLAH TATAP MUKA");

namespace inputnilaiuas {
const QString kPrint = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),"
    "f_nilaiabsen, f_nilaiuts, f_nilaitugas, f_nilaiuas, f_totalnilai, f_nilaihuruf  from v_krsmhs where  f_jadwal_id "
    "= cint8(:jadwal_id)  order by f_npm");
// Collects the students of every schedule joined to the given one. It must return the same columns
// in the same order as kPrint, because both feed one report file.
const QString kPrintJoint = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,  fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),"
    "f_nilaiabsen, f_nilaiuts, f_nilaitugas, f_nilaiuas, f_totalnilai, f_nilaihuruf  from v_krsmhs where f_jadwal_id "
    "in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id = cint8(:jadwal_id))  order by f_npm");
const QString kEnsureWeights = QStringLiteral("select  fn_cekbobotnilai(cint8(:jadwal_id))");
// The text is bound, never pasted into the statement.
const QString kRound = QStringLiteral("select fn_round(:nilai)");
// The names bound here must match the keys in SaveEditedRows. The total arrives already rounded;
// this call receives it next to the four marks it was made from.
const QString kSave = QStringLiteral(
    "select fn_prosesinputnilai(cint8(:krs_id), :absen, :tugas, :uts, :uas, :total, :username, :komputer)");
} // namespace inputnilaiuas

TfrmInputNilaiUAS::TfrmInputNilaiUAS(QWidget *parent)
    : TLecturerWorkspace({.examKind = 2,
                          .firstCurriculum = 0,
                          .withCourseId = false,
                          .weightsButton = true,
                          .refreshButton = true,
                          .reportFile = QStringLiteral("rptDaftarNilaiUAS.frf"),
                          .cdsFile = QStringLiteral("rptDaftarNilaiUAS.cds"),
                          .printSql = inputnilaiuas::kPrint,
                          .printSqlJoint = inputnilaiuas::kPrintJoint,
                          .countsLetters = true},
                         parent),
      m_instance(frmInputNilaiUAS, this)
{
    setObjectName(QStringLiteral("frmInputNilaiUAS"));
    setWindowTitle(QStringLiteral("Input Nilai UAS"));
}

void TfrmInputNilaiUAS::OpenScoreWindow() { ShowScoreWindow(std::make_unique<TfrmInputNilaiUAS1>(this)); }

void TfrmInputNilaiUAS::btnUbahBobotClick()
{
    if (SelectedScheduleId.isEmpty())
        return;
    // Runs before the dialog is built, so that whatever the server function prepares for the
    // schedule is in place when the dialog loads.
    ExecuteStatement(inputnilaiuas::kEnsureWeights, {{QStringLiteral("jadwal_id"), SelectedScheduleId}});
    std::unique_ptr<TfrmBobotNilai> dialog(new TfrmBobotNilai(SelectedScheduleId));
    dialog->FormCreate();
    CentreOnDesktop(dialog.get());
    plat::dialogs().showModal(dialog.get());
}

void TfrmInputNilaiUAS::SetWeightVariables()
{
    // Without a weights row the report gets none of these variables. The attendance weight goes
    // out under the name kuliah.
    const OldWeights w = ReadOldWeights(SelectedScheduleId, false);
    if (!w.found)
        return;
    frReport1->setVariable(QStringLiteral("kuliah"), QString::number(w.absen));
    frReport1->setVariable(QStringLiteral("tugas"), QString::number(w.tugas));
    frReport1->setVariable(QStringLiteral("uts"), QString::number(w.uts));
    frReport1->setVariable(QStringLiteral("uas"), QString::number(w.uas));
}

// ---- the score window

TfrmInputNilaiUAS1::TfrmInputNilaiUAS1(TLecturerWorkspace *workspace, QWidget *parent)
    : TLecturerScoreWindow(workspace, parent)
{
    setObjectName(QStringLiteral("frmInputNilaiUAS1"));
    setWindowTitle(QStringLiteral("Input Nilai UAS"));
    // UTS is not among the score columns here: it is shown, enters the final mark and is sent back
    // on saving, but checkMark does not test it.
    m_rules = new ScoreGridRules(Grid,
                                 {.scoreCols = {ColAbsen, ColTugas, ColUas},
                                  .markCol = ColStatus,
                                  .clearedCols = {ColNA, ColHuruf, ColUser, ColKomputer, ColTanggal},
                                  .mayEdit = [this] { return MayEdit(); },
                                  .mayChange = {},
                                  .keepMarkOnEdit = true,
                                  .check = [this](int col, int row, const QString &value) {
                                      return checkMark(col, row, value);
                                  }},
                                 this);
    PaintRows(ColStatus);
}

// With 14 meetings an attendance of 14 is accepted and 15 is refused. An attendance of 120 breaks
// both limits and brings up two messages, since the checks do not stop at the first failure.
// Because the whole row is tested, an assignment mark of 80 is also refused while the row still
// holds an attendance of 15.
ScoreGridRules::Verdict TfrmInputNilaiUAS1::checkMark(int col, int row, const QString &value) const
{
    // The row as it would be with the new value; each failing check warns, and the value
    // being confirmed becomes "0" whichever column failed.
    auto mark = [&](int c) {
        // Text that is not a whole number counts as 0, so an empty cell passes both limits.
        bool ok = false;
        const int v = (c == col ? value : Grid->cell(c, row)).trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    bool refused = false;
    if (mark(ColAbsen) > Meetings) {
        ShowMessageBox(kAbsenAboveMeetings, 0);
        refused = true;
    }
    for (int c : {ColAbsen, ColTugas, ColUas})
        if (mark(c) > 100) {
            ShowMessageBox(ScoreGridRules::kTooHigh, 0);
            refused = true;
        }
    return refused ? ScoreGridRules::Verdict::ZeroAndMark : ScoreGridRules::Verdict::Accept;
}

void TfrmInputNilaiUAS1::ResetGrid()
{
    // Titles go to columns by position, so their order must follow the column enum; UAS stands
    // before UTS.
    SetUpScoreGrid({QStringLiteral("No"), QStringLiteral("ID KRS"), QStringLiteral("NIM"), QStringLiteral("NAMA"),
                    QStringLiteral("ABSEN"), QStringLiteral("TUGAS"), QStringLiteral("UAS"), QStringLiteral("UTS"),
                    QStringLiteral("NA"), QStringLiteral("HURUF"), QStringLiteral("USER"), QStringLiteral("KOMPUTER"),
                    QStringLiteral("TANGGAL UBAH"), QStringLiteral("STATUS")},
                   {ColKrsId});
}

void TfrmInputNilaiUAS1::LoadScores()
{
    // No field is loaded into the number and status columns; status is the column where the rules
    // keep their mark.
    LoadScoreRows({{ColKrsId, "f_krs_id"},
                   {ColNim, "f_npm"},
                   {ColNama, "f_nama"},
                   {ColAbsen, WholeScoreColumn(QStringLiteral("f_nilaiabsen"))},
                   {ColTugas, WholeScoreColumn(QStringLiteral("f_nilaitugas"))},
                   {ColUas, WholeScoreColumn(QStringLiteral("f_nilaiuas"))},
                   {ColUts, WholeScoreColumn(QStringLiteral("f_nilaiuts"))},
                   {ColNA, "f_totalnilai"},
                   {ColHuruf, "f_nilaihuruf"},
                   {ColUser, "f_username"},
                   {ColKomputer, "f_komputer"},
                   {ColTanggal, AuditDateColumn(QStringLiteral("f_tanggalupdate"))}},
                  {ColKrsId}, ColAbsen);
}

void TfrmInputNilaiUAS1::LoadWeights()
{
    // When no weights are found the members keep the values they had. The lower limit of 1 meeting
    // matters beyond the display: RawFinalMark divides by Meetings.
    const OldWeights w = ReadOldWeights(m_jadwalId, true);
    if (w.found) {
        // Below 1 reads as 1 meeting and as no weight.
        Meetings = std::max(w.meetings, 1);
        WeightAbsen = std::max(w.absen, 0);
        WeightTugas = std::max(w.tugas, 0);
        WeightUTS = std::max(w.uts, 0);
        WeightUAS = std::max(w.uas, 0);
    }
    // Weights of 10, 20, 30 and 40 add up to 100 and are written into the headers. Any other total
    // leaves the plain titles without a message, but the members keep the weights and RawFinalMark
    // still uses them.
    if (m_jadwalId.isEmpty() || WeightAbsen + WeightTugas + WeightUTS + WeightUAS != 100)
        return;
    plat::GridUpdate update(Grid);
    Grid->setCell(ColAbsen, 0, QStringLiteral("  A B S E N  \r\n%1 %").arg(WeightAbsen));
    Grid->setCell(ColTugas, 0, QStringLiteral("  T U G A S  \r\n%1 %").arg(WeightTugas));
    Grid->setCell(ColUas, 0, QStringLiteral("    U A S    \r\n%1 %").arg(WeightUAS));
    Grid->setCell(ColUts, 0, QStringLiteral("    U T S    \r\n%1 %").arg(WeightUTS));
    // The id column is hidden after the sizing, so that a width given to it there does not bring
    // it back into view.
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColKrsId);
    Grid->setRowHeight(0, 40);
}

QString TfrmInputNilaiUAS1::RawFinalMark(int row) const
{
    // Attendance is a count of meetings, so it is divided by Meetings; the other marks are out of
    // 100. With 7 of 14 meetings at weight 10, assignment 80 at 20, UTS 70 at 30 and UAS 90 at 40,
    // the sum is 5 + 16 + 21 + 36 = 78. The cast forces a fractional division; in whole numbers 7
    // / 14 would be 0. The weights are not rescaled when they miss 100.
    const long double na = static_cast<long double>(m_rules->score(ColAbsen, row)) / Meetings * WeightAbsen +
                           (m_rules->score(ColTugas, row) * WeightTugas) / 100.0L +
                           (m_rules->score(ColUts, row) * WeightUTS) / 100.0L +
                           (m_rules->score(ColUas, row) * WeightUAS) / 100.0L;
    // Fifteen significant digits are what a double holds reliably, so binary noise stays out of
    // the text. The sum 78 becomes "78", and an attendance part of 13 / 14 * 10 alone would read
    // "9.28571428571429".
    return QString::number(double(na), 'g', 15);
}

void TfrmInputNilaiUAS1::SaveEditedRows()
{
    // Declared before the loop so that it lives across every rounding and saving statement.
    TDM::Hold oneConnection;
    for (int row : m_rules->markedRows()) {
        QString na;
        // The server does the rounding, and the same text then goes into the grid and into the
        // save, so the mark on screen is the one sent. This also refills the NA cell, which is
        // among the columns the rules clear.
        QueryScalar(inputnilaiuas::kRound, na, {{QStringLiteral("nilai"), RawFinalMark(row)}});
        Grid->setCell(ColNA, row, na);
        ExecuteStatement(inputnilaiuas::kSave, {{QStringLiteral("krs_id"), Grid->cell(ColKrsId, row)},
                                                {QStringLiteral("absen"), m_rules->score(ColAbsen, row)},
                                                {QStringLiteral("tugas"), m_rules->score(ColTugas, row)},
                                                {QStringLiteral("uts"), m_rules->score(ColUts, row)},
                                                {QStringLiteral("uas"), m_rules->score(ColUas, row)},
                                                {QStringLiteral("total"), na},
                                                {QStringLiteral("username"), gUserName},
                                                {QStringLiteral("komputer"), gComputerName}});
    }
    // Comes after the loop: if a row's statement throws, the changed flag is not reset and the
    // edits still count as unsaved.
    m_rules->setChanged(false);
}
