/*
 * Lists a programme's specialisations with the equivalent recorded for each, and opens the dialog
 * that changes it. Kind() holds the headings, field map, statements and question, and the base
 * class does the browsing with them. Unlike the course screen, this one connects no preview of its
 * own.
 */
#include "curriculum/unitPeminatanSetara.h"

#include "curriculum/kbkscreen.h"  // ShowCentredModal
#include "curriculum/unitPeminatanSetara1.h"

TfrmPeminatanSetara *frmPeminatanSetara = nullptr;

namespace specialisation_equivalence {
const EquivalenceKind &Kind()
{
    using C = TfrmPeminatanSetara;
    // Created on the first call and shared afterwards. Both select statements return the same four
    // fields, since one field map reads them; only their conditions differ, the first by year and
    // programme, the second by one id. The headings follow the Column enum by position.
    static const EquivalenceKind kind{
        {"NO", "ID KONSENTRASI", "KODE KONSENTRASI", "NAMA KONSENTRASI", "KONSENTRASI SETARA"},
        {C::ColNama, C::ColSetara},
        {{C::ColId, "f_peminatan_id"},
         {C::ColKode, "f_kodeminat"},
         {C::ColNama, "f_namaminat"},
         EquivalenceTrimmed(C::ColSetara, QStringLiteral("fn_peminatansetara"))},
        QStringLiteral(" SELECT f_peminatan_id , f_kodeminat, f_namaminat ,fn_peminatansetara(f_peminatan_id)  FROM "
                       "tbl_peminatan  where   f_kurikulum = :kurikulum  and f_progdi_id = :progdi_id  ORDER BY  "
                       "f_kodeminat"),
        QStringLiteral(" SELECT f_peminatan_id , f_kodeminat, f_namaminat ,fn_peminatansetara(f_peminatan_id)  FROM "
                       "tbl_peminatan  where   f_peminatan_id = :id "),
        QStringLiteral("delete from tbl_peminatansetarakurikulum where f_peminatan_id = :id"),
        QStringLiteral("Apakah Semua Konsentrasi Setara Yang Terkait Akan DiHapus ?")};
    return kind;
}
} // namespace specialisation_equivalence

TfrmPeminatanSetara::TfrmPeminatanSetara(QWidget *parent)
    : TEquivalenceBrowse(specialisation_equivalence::Kind(), false, parent), m_instance(frmPeminatanSetara, this)
{
    setObjectName(QStringLiteral("frmPeminatanSetara"));
    setWindowTitle(QStringLiteral("Penyetaraan Konsentrasi"));
}

void TfrmPeminatanSetara::OpenDialog()
{
    TfrmPeminatanSetara1 dialog(this);
    dialog.FormCreate();
    ShowCentredModal(&dialog);
}
