/*
 * Describes the course pick dialog to its base class, which does the work with the headings, field
 * map and statements given here. One statement lists the target courses with their present state,
 * the other passes a source, a target and a flag to a server function.
 */
#include "curriculum/unitMatakuliahSetara1.h"

namespace {
// This dialog's half of its screen's description: its own columns, list and save.
const EquivalenceDialogKind &CourseDialogKind()
{
    using D = TfrmMatakuliahSetara1;
    // The result of fn_matakuliahsetara is mapped twice, once as the tick in PILIH and once as the
    // plain value in Flag. Here it takes two arguments, the source course and the row's course,
    // unlike the one-argument call in the browse list. The headings are positional and follow the
    // Column enum.
    static const EquivalenceDialogKind kind{
        QStringLiteral("frmMatakuliahSetara1"),
        QStringLiteral("pilih matakuliah penyetaraan..."),
        {"No", "ID", "PILIH", "Kode Matakuliah", "Matakuliah", "Sks", "Flag", "Konsentrasi"},
        {D::ColNama, D::ColKonsentrasi},
        D::ColFlag,
        {{D::ColId, "f_matakuliah_id"},
         EquivalenceTick(D::ColPilih, QStringLiteral("fn_matakuliahsetara")),
         {D::ColKode, "f_kodemk"},
         {D::ColNama, "f_namamk"},
         {D::ColSks, "f_sks"},
         {D::ColFlag, "fn_matakuliahsetara"},
         EquivalenceTrimmed(D::ColKonsentrasi, QStringLiteral("fn_matakuliahpeminatan"))},
        QStringLiteral(" select f_matakuliah_id, f_kodemk, f_namamk, f_sks, fn_matakuliahsetara( :setara, "
                       "f_matakuliah_id),  fn_matakuliahpeminatan(f_matakuliah_id)  from tbl_matakuliah  where "
                       "f_progdi_id =:progdi_id and f_kurikulum = :kurikulum  order by f_namamk"),
        QStringLiteral("select fn_prosesmatakuliahsetara(:sumber, :tujuan, cint2(:flag))"),
        false};
    return kind;
}
} // namespace

TfrmMatakuliahSetara1 *frmMatakuliahSetara1 = nullptr;

TfrmMatakuliahSetara1::TfrmMatakuliahSetara1(TEquivalenceBrowse *browse)
    : TEquivalenceDialog(browse, CourseDialogKind(), nullptr), m_instance(frmMatakuliahSetara1, this)
{
}
