/*
 * Lists a programme's courses with their recorded equivalents and previews the same list as a
 * report. Kind() supplies the headings, field map, statements and question that the base class
 * works from, while this class adds the pick dialog and the preview. The preview runs its own
 * query, saves the result to a snapshot file and lets the report read that file, so the order of
 * those steps matters.
 */
#include "curriculum/unitMatakuliahSetara.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "curriculum/kbkscreen.h"  // ShowCentredModal
#include "curriculum/unitMatakuliahSetara1.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/waitcursor.h"

TfrmMatakuliahSetara *frmMatakuliahSetara = nullptr;

namespace course_equivalence {
// Takes the same courses in the same order as the screen's list, but without the KONSENTRASI
// column. The alias keeps the function's name for the field, which wrapping the call in trim would
// otherwise change.
const QString kPrint = QStringLiteral(
    " SELECT f_matakuliah_id, f_kodemk, f_namamk , f_sks, trim(fn_matakuliahsetara(f_matakuliah_id)) as  "
    "fn_matakuliahsetara  FROM tbl_matakuliah  where   f_kurikulum = :kurikulum  and f_progdi_id = :progdi_id  "
    "ORDER BY  f_namamk");

const EquivalenceKind &Kind()
{
    using C = TfrmMatakuliahSetara;
    // Built once, on the first call, and shared by reference afterwards. The headings are
    // positional and must follow the Column enum. The list statement and the single-row statement
    // select the same fields because one field map serves both; a field added to one belongs in
    // the other as well. The delete statement goes by the source course, so it removes all of its
    // equivalents at once.
    static const EquivalenceKind kind{
        {"NO", "ID MATAKULIAH", "KODEMK", "MATAKULIAH", "SKS", "KONSENTRASI", "MATAKULIAH SETARA"},
        {C::ColNama, C::ColKonsentrasi, C::ColSetara},
        {{C::ColId, "f_matakuliah_id"},
         {C::ColKode, "f_kodemk"},
         {C::ColNama, "f_namamk"},
         {C::ColSks, "f_sks"},
         EquivalenceTrimmed(C::ColKonsentrasi, QStringLiteral("fn_matakuliahpeminatan")),
         {C::ColSetara, "fn_matakuliahsetara"}},
        QStringLiteral(" SELECT f_matakuliah_id, f_kodemk, f_namamk ,f_sks,  fn_matakuliahsetara(f_matakuliah_id) "
                       ",fn_matakuliahpeminatan(f_matakuliah_id)  FROM tbl_matakuliah  where   f_kurikulum = "
                       ":kurikulum  and f_progdi_id = :progdi_id  ORDER BY  f_namamk"),
        QStringLiteral("SELECT f_matakuliah_id, f_kodemk, f_namamk ,f_sks,  fn_matakuliahsetara(f_matakuliah_id),"
                       "fn_matakuliahpeminatan(f_matakuliah_id)   FROM tbl_matakuliah  where   f_matakuliah_id = :id "),
        QStringLiteral("delete from tbl_matakuliahsetarakurikulum where f_matakuliah_id= :id"),
        QStringLiteral("Apakah Data Akan DiHapus ?")};
    return kind;
}
} // namespace course_equivalence

TfrmMatakuliahSetara::TfrmMatakuliahSetara(QWidget *parent)
    : TEquivalenceBrowse(course_equivalence::Kind(), true, parent), m_instance(frmMatakuliahSetara, this)
{
    setObjectName(QStringLiteral("frmMatakuliahSetara"));
    setWindowTitle(QStringLiteral("Penyetaraan Matakuliah"));
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    plat::connectGuarded(btnPreview, &QPushButton::clicked, this, &TfrmMatakuliahSetara::btnPreviewClick);
}

void TfrmMatakuliahSetara::OpenDialog()
{
    // The dialog lives on the stack and gets this browse, from which it takes its context. It is
    // filled by FormCreate before it is shown.
    TfrmMatakuliahSetara1 dialog(this);
    dialog.FormCreate();
    ShowCentredModal(&dialog);
}

void TfrmMatakuliahSetara::btnPreviewClick()
{
    // When the rule on the chosen years fails, nothing is queried and the previous snapshot stays
    // as it is.
    if (!OrderRuleHolds())
        return;
    gCdsFile = QStringLiteral("rptMatakuliahSetara.cds");
    {
        // This block ends the wait cursor and the use of the shared query before the report is
        // loaded and shown.
        plat::WaitCursor busy;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(course_equivalence::kPrint);
        q->bind(QStringLiteral("progdi_id"), ProgrammeId());
        q->bind(QStringLiteral("kurikulum"), SourceYear());
        DM->SaveSnapshot(gCdsFile);
    }
    gReportFile = QStringLiteral("rptMatakuliahSetara.frf");
    // Reads back the file just saved, so the report works on its own copy and not on the shared
    // query.
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->clearVariables();
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("jurusan"), ProgrammeName());
    frReport1->setVariable(QStringLiteral("kurikulum1"), SourceYear());
    frReport1->setVariable(QStringLiteral("kurikulum2"), TargetYear());
    frReport1->setVariable(QStringLiteral("username"), gUserFullName);
    frReport1->prepare();
    frReport1->showPreviewWindow();
}
