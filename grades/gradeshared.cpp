/*
 * Holds what the grading forms have in common: the check of the entry period, the weights, column
 * titles, grid columns, letter counts and the saving of changed KBK rows. The reading functions
 * share the data module's query ZQueryRs, so each copies its fields into a plain struct before
 * returning. The six KBK scores keep one order throughout, which lets weights, titles, grid
 * columns and save parameters be matched by position alone.
 */
#include "grades/gradeshared.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "core/session.h"
#include "grades/scoregrid.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"

#include "core/refbrowse.h"  // AuditDateColumn

#include <numeric>

namespace {
// Returns one row of two columns, read by position: the first becomes the window's text, the
// second its refusal.
const QString kWindowCheck = QStringLiteral(
    " select fn_batasinputnilai (:thakad, cint2(:semester), cint2(:perkuliahan),cint2(:jenisujian), "
    "cint2(:daftarkelas_id), :progdi_id),  fn_cekbatasinputnilai (:thakad, cint2(:semester), cint2(:perkuliahan),"
    "cint2(:jenisujian), cint2(:daftarkelas_id), :progdi_id) ");
const QString kEnsureWeights =
    QStringLiteral("select  fn_cekbobotnilai(f_jadwal_id) from tbl_jadwal  where f_jadwal_id = :jadwal_id");
const QString kKbkWeights = QStringLiteral(
    "select    cint2(f_kbk_ujitulis_bobot) as f_kbk_ujitulis_bobot,   cint2(f_kbk_makalah_bobot) as "
    "f_kbk_makalah_bobot ,   cint2(f_kbk_model_bobot) as f_kbk_model_bobot  ,   cint2(f_kbk_presentasi_bobot) as "
    "f_kbk_presentasi_bobot ,   cint2(f_kbk_simulasi_bobot) as  f_kbk_simulasi_bobot ,   cint2(f_kbk_lainnya_bobot) "
    "as f_kbk_lainnya_bobot   from tbl_bobotnilai where f_jadwal_id = :jadwal_id");
// Entry i fills value[i] of KbkWeights, so this order decides which title and which score a weight
// belongs to.
const char *const kGradeWeightFields[6] = {"f_kbk_ujitulis_bobot", "f_kbk_makalah_bobot", "f_kbk_model_bobot",
                                           "f_kbk_presentasi_bobot", "f_kbk_simulasi_bobot", "f_kbk_lainnya_bobot"};
const QString kSaveKbkRow = QStringLiteral(
    "select fn_prosesinputnilai_kbk(:krs_id, :ujitulis, :makalah, :model, :presentasi, :simulasi, :lain,  "
    ":username, :komputer)");
} // namespace

GradeEntryWindow CheckGradeEntryWindow(const QString &thakad, const QString &semester, int perkuliahan,
                                       int jenisUjian, const QString &daftarKelas, const QString &progdi)
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kWindowCheck,
              {{QStringLiteral("thakad"), thakad},
               {QStringLiteral("semester"), semester},
               {QStringLiteral("perkuliahan"), perkuliahan},
               {QStringLiteral("jenisujian"), jenisUjian},
               {QStringLiteral("daftarkelas_id"), daftarKelas},
               {QStringLiteral("progdi_id"), progdi}});
    GradeEntryWindow w;
    // When no row comes back, both text and refusal stay empty, so an empty refusal alone does not
    // show that the server answered.
    if (!q->isEmpty()) {
        w.text = q->field(0).asString();
        w.refusal = q->field(1).asString();
    }
    return w;
}

// A bare sum with no check: weights of 30, 20, 10, 20, 10 and 10 give 100, and any other sum is
// returned just the same.
int KbkWeights::total() const { return std::accumulate(value.begin(), value.end(), 0); }

KbkWeights ReadKbkWeights(const QString &jadwalId, bool ensure)
{
    // The server function has to run before the read, so that a weights row it adds is found by
    // the query below.
    if (ensure)
        ExecuteStatement(kEnsureWeights, {{QStringLiteral("jadwal_id"), jadwalId}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kKbkWeights, {{QStringLiteral("jadwal_id"), jadwalId}});
    KbkWeights w;
    // The found flag tells a class without a weights row from one whose six weights are all 0.
    if (q->isEmpty())
        return w;
    w.found = true;
    for (int i = 0; i < 6; ++i)
        w.value[size_t(i)] = int(q->field(QString::fromLatin1(kGradeWeightFields[i])).asInteger());
    return w;
}

// These titles and those of KbkPaperTitles name the same six positions: the first is UTS here and
// UJI TULIS there, the second UAS and MAKALAH.
QStringList KbkScoreTitles()
{
    return {QStringLiteral("UTS"), QStringLiteral("UAS"), QStringLiteral("MODEL"), QStringLiteral("PRESENTASI"),
            QStringLiteral("TUGAS"), QStringLiteral("ABSEN")};
}

QStringList KbkPaperTitles()
{
    return {QStringLiteral("UJI TULIS"), QStringLiteral("MAKALAH"),  QStringLiteral("MODEL"),
            QStringLiteral("PRESENTASI"), QStringLiteral("SIMULASI"), QStringLiteral("NILAI LAIN")};
}

QStringList KbkScoreTitles(const KbkWeights &weights)
{
    QStringList titles = KbkScoreTitles();
    // Adds the weight on a second line of the title: a first weight of 30 turns UTS into UTS with
    // 30% beneath it.
    for (int i = 0; i < titles.size(); ++i)
        titles[i] += QStringLiteral("\n%1%").arg(weights.value[size_t(i)]);
    return titles;
}

quint8 gGradeEditable = 0;

LetterCounts CountLetters(const plat::RowSource &rows, const QString &letterField)
{
    LetterCounts counts;
    const int col = rows.fieldIndex(letterField);
    // An unknown field name is not an error; the counts come back as they were created.
    if (col < 0)
        return counts;
    static const QString kLetters = QStringLiteral("ABCDE");
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString letter = rows.text(row, col).trimmed();
        // Only the first character counts, so B+ is found at index 1 and adds to B. A blank grade,
        // a lower-case letter or any other sign gives -1 and is left out.
        const int at = letter.isEmpty() ? -1 : kLetters.indexOf(letter.at(0));
        if (at >= 0)
            ++counts.count[size_t(at)];
    }
    return counts;
}

// Only asks and returns the answer; saving is up to the caller.
bool AskToSaveGradeChanges()
{
    const QString text = QStringLiteral(" MOHON PERHATIAN  ") + gSalutation.toUpper() + QStringLiteral(" ") +
                         gUserFullName.toUpper() + QStringLiteral("\r ANDA TELAH MERUBAH NILAI DARI KELAS INI \r") +
                         QStringLiteral(" JIKA ANDA INGIN MENYIMPAN PERUBAHAN INI SILAHKAN TEKAN OK ?  ");
    return plat::dialogs().confirm(QStringLiteral("Confirm"), text);
}

// Sends each marked row to the server as a call of its own. The entries of scoreCols must follow
// the order of kParams, and all six are needed to bind every score placeholder.
void SaveMarkedKbkRows(ScoreGridRules *rules, int krsCol, const QList<int> &scoreCols)
{
    static const char *const kParams[6] = {"ujitulis", "makalah", "model", "presentasi", "simulasi", "lain"};
    for (int row : rules->markedRows()) {
        // Must come before the scores are read below, so that an empty score is sent as 0.
        rules->zeroEmptyScores(row);
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->setSql(kSaveKbkRow);
        q->bind(QStringLiteral("krs_id"), rules->m_grid->cell(krsCol, row));
        for (int i = 0; i < 6 && i < scoreCols.size(); ++i)
            q->bind(QString::fromLatin1(kParams[i]), QString::number(double(rules->score(scoreCols[i], row))));
        q->bind(QStringLiteral("username"), gUserName);
        q->bind(QStringLiteral("komputer"), gComputerName);
        // The statement is a select that calls the saving function, so it is opened rather than
        // executed.
        q->open();
    }
    // Reached only after the last row: if a row fails with an exception, the grid still counts as
    // changed, though the rows before it have already been sent.
    rules->setChanged(false);
}

// Makes a formatter that shows a score as a whole number: 78.5 becomes 79 and 78.4 becomes 78. An
// empty score stays empty instead of turning into 0, and text that is not a number is shown
// unchanged. The field name is captured by value because the formatter outlives this call.
plat::GridField::Format WholeScoreColumn(const QString &field)
{
    return [field](const plat::RowSource &src, int row) {
        const QString text = src.text(row, src.fieldIndex(field)).trimmed();
        if (text.isEmpty())
            return QString();
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? QString::number(qRound(v)) : text;
    };
}

OldWeights ReadOldWeights(const QString &jadwalId, bool ensure)
{
    if (ensure)
        ExecuteStatement(QStringLiteral("select  fn_cekbobotnilai(cint8(:jadwal_id))"), {{QStringLiteral("jadwal_id"), jadwalId}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, QStringLiteral("select * from tbl_bobotnilai where f_jadwal_id = cint8(:jadwal_id)"),
              {{QStringLiteral("jadwal_id"), jadwalId}});
    OldWeights w;
    if (q->isEmpty())
        return w;
    // Cuts the fraction off instead of rounding, so a stored 12.7 reads as 12. It reads from the
    // open query, so it can be used only before this function returns.
    auto whole = [q](const char *field) { return int(q->field(QString::fromLatin1(field)).asFloat()); };
    w.found = true;
    w.meetings = whole("f_jumlahkehadiran");
    w.absen = whole("f_bobotabsen");
    w.tugas = whole("f_bobottugas");
    w.uts = whole("f_bobotuts");
    w.uas = whole("f_bobotuas");
    return w;
}

// Columns are numbered from 1; nothing is put into column 0. The scores in 4 to 9 stand in the
// order SaveMarkedKbkRows sends them, so moving one here means changing the column list passed
// there. The total and the letter are shown as stored, without rounding.
std::vector<plat::GridField> KbkScoreGridFields()
{
    return {{1, "f_krs_id"},
            {2, "f_npm"},
            {3, "f_nama"},
            {4, WholeScoreColumn(QStringLiteral("f_ujitulis"))},
            {5, WholeScoreColumn(QStringLiteral("f_ujimakalah"))},
            {6, WholeScoreColumn(QStringLiteral("f_ujimodel"))},
            {7, WholeScoreColumn(QStringLiteral("f_ujipresentasi"))},
            {8, WholeScoreColumn(QStringLiteral("f_ujisimulasi"))},
            {9, WholeScoreColumn(QStringLiteral("f_ujilain"))},
            {10, "f_totalnilai"},
            {11, "f_nilaihuruf"},
            {12, "f_username"},
            {13, "f_komputer"},
            {14, AuditDateColumn(QStringLiteral("f_tanggalupdate"))}};
}
