/*
 * Supplies the specialisation pick dialog with its headings, field map, list statement and save
 * call; the base class runs the dialog from them. The browse passed to the constructor goes on to
 * that base class.
 */
#include "curriculum/unitPeminatanSetara1.h"

namespace {
// This dialog's half of its screen's description: its own columns, list and save.
const EquivalenceDialogKind &SpecialisationDialogKind()
{
    using D = TfrmPeminatanSetara1;
    // The server function's result feeds two columns, the tick in PILIH and the raw value in Flag.
    // The headings follow the Column enum by position, so a new column needs a change in the enum,
    // the headings and the field map together.
    static const EquivalenceDialogKind kind{
        QStringLiteral("frmPeminatanSetara1"),
        QStringLiteral("pilih konsentrasi yang setara ..."),
        {"No", "ID", "PILIH", "Kode Minat", "Konsentrasi", "Flag"},
        {D::ColNama},
        D::ColFlag,
        {{D::ColId, "f_peminatan_id"},
         EquivalenceTick(D::ColPilih, QStringLiteral("fn_peminatansetara")),
         {D::ColKode, "f_kodeminat"},
         {D::ColNama, "f_namaminat"},
         {D::ColFlag, "fn_peminatansetara"}},
        QStringLiteral(" select f_peminatan_id, f_kodeminat, f_namaminat, fn_peminatansetara( :setara, "
                       "f_peminatan_id)  from tbl_peminatan  where f_progdi_id =:progdi_id and f_kurikulum = "
                       ":kurikulum  order by f_kodeminat"),
        QStringLiteral("select fn_prosespeminatansetara(:sumber, :tujuan, cint2(:flag))"),
        true};
    return kind;
}
} // namespace

TfrmPeminatanSetara1 *frmPeminatanSetara1 = nullptr;

TfrmPeminatanSetara1::TfrmPeminatanSetara1(TEquivalenceBrowse *browse)
    : TEquivalenceDialog(browse, SpecialisationDialogKind(), nullptr), m_instance(frmPeminatanSetara1, this)
{
}
