/*
 * Sets up the staff lookup by handing the base dialog its texts, grid columns and two SELECTs, and
 * separately builds the action that assigns a picked lecturer to a class schedule. Both SELECTs
 * return the same four columns under the same names, so one field map serves either. The action
 * does not touch the dialog: the person comes in with the pick, the schedule from the hooks.
 */
#include "lookup/unitSearchPegawai.h"

#include "core/helpers.h"
#include "lookup/fieldslots.h"
#include "platform/query.h"

TfrmSearchPegawai *frmSearchPegawai = nullptr;

namespace {

// The parentheses keep record 0 out whether the number or the name matched. Only the name ignores
// case, and the statement adds no wildcards, so they have to be in the bound values.
const QString kStaffSearch = QStringLiteral(
    "SELECT f_pegawai_id, f_nip,f_nama, fn_namaprogdi(f_progdi_id) as f_namajurusan FROM tbl_pegawai "
    "WHERE (f_nip LIKE :f_nip OR upper(f_nama) LIKE upper(:f_nama)) AND (f_pegawai_id <> 0) "
    "GROUP BY f_pegawai_id,f_nip,f_nama,f_progdi_id  ORDER BY f_nama");

const QString kStaffProgramme = QStringLiteral(
    "SELECT f_pegawai_id, f_nip,f_nama, fn_namaprogdi(f_progdi_id) as f_namajurusan FROM tbl_pegawai "
    "where f_pegawai_id <> 0 AND f_progdi_id = :progdi_id ORDER BY f_nama, f_nip");

const QString kAssignLecturer = QStringLiteral("select fn_prosesjadwaldosen(cint8(:jadwal_id), :dosen_id)");

} // namespace

TfrmSearchPegawai::TfrmSearchPegawai(QWidget *parent)
    : PersonSearchDialog({.lookup = Lookup::Staff,
                          .formName = QStringLiteral("frmSearchPegawai"),
                          .caption = QStringLiteral("Cari Pegawai / Dosen  ..."),
                          .searchLabel = QStringLiteral("NAMA / NIP"),
                          .searchButtonText = QStringLiteral("&Search"),
                          .findButton = true,
                          .titles = {QStringLiteral("NO"), QStringLiteral("ID"), QStringLiteral("N I D"),
                                     QStringLiteral("Nama"), QStringLiteral("Jurusan")},
                          .fields = {{1, "f_pegawai_id"}, {2, "f_nip"}, {3, "f_nama"}, {4, "f_namajurusan"}},
                          .searchSql = kStaffSearch,
                          .listSql = kStaffProgramme},
                         parent)
{
    FormCreate();
}

LookupAction LecturerAssignment(LecturerDialogHooks hooks)
{
    // The hooks move into the returned action, so whatever they capture must live as long as that
    // action does.
    return [hooks = std::move(hooks)](const LookupPick &pick) {
        QWidget *button = hooks.btnTambah ? hooks.btnTambah() : nullptr;
        if (!button)
            return;
        // The tag is read at each pick, so the assignment goes to the schedule the button holds at
        // that moment.
        plat::Query *q = lookup::PrepareMainQuery(kAssignLecturer, {{QStringLiteral("jadwal_id"), FieldTag(button)},
                                                                    {QStringLiteral("dosen_id"), pick.id.toInt()}});
        q->open();
        const QString answer = q->isEmpty() ? QString() : q->field(0).asString();
        ShowMessageBox(answer, 1);  // whatever the server says
        q->close();
        // The function is written to be run twice; the second answer is not read.
        q->execute();
        q->close();
        // Reload comes before saving the order. Each hook is tested first because calling an empty
        // std::function throws.
        if (hooks.LoadLecturerGrid)
            hooks.LoadLecturerGrid();
        if (hooks.SaveLecturerOrder)
            hooks.SaveLecturerOrder();
    };
}
