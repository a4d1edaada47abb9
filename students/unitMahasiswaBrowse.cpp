/*
 * Searches the students by part of the NIM or the name and opens the read-only detail of the
 * chosen one. The base class TStudentSearch is handed the shortest search length and the list
 * query, and this class adds only the first state of the window and what opening a row does. Rows
 * lead to TfrmMahasiswa2 through CurrentKey().
 */
#include "students/unitMahasiswaBrowse.h"

#include "core/shell.h"
#include "platform/activationfocus.h"
#include "students/studentrecord.h"
#include "students/unitMahasiswa2.h"

TfrmMahasiswaBrowse *frmMahasiswaBrowse = nullptr;

namespace {
// The whole institution is searched: a short text would list most of it.
constexpr int kBrowseShortestSearch = 5;

// The name is compared in upper case, so :nama has to arrive in upper case too. fn_statusaktifmhs
// has no alias because the constructor names the status column by the function.
const QString kBrowseList = QStringLiteral(
    "SELECT f_mahasiswa_id,f_npm, f_nama, f_progdi_id,fn_peminatan(f_peminatan_id), fn_jalurmasuk(f_jalurmasuk), f_foto,  "
    "fn_namaprogdi_jenjang(f_progdi_id) as jurusan, fn_statusaktifmhs(f_statusaktif) ,  f_username, f_komputer, "
    "f_tanggalupdate  FROM tbl_mahasiswa WHERE  (f_npm LIKE :npm or upper(f_nama) LIKE :nama)  "
    "ORDER BY f_angkatan, f_npm, f_progdi_id");
} // namespace

TfrmMahasiswaBrowse::TfrmMahasiswaBrowse(QWidget *parent)
    : TStudentSearch(parent, kBrowseShortestSearch), m_instance(frmMahasiswaBrowse, this)
{
    setObjectName(QStringLiteral("frmMahasiswaBrowse"));
    setWindowTitle(QStringLiteral("Mahasiswa"));
    Configure({.keyTitle = QStringLiteral("ID MHS"),
               .keyField = QStringLiteral("f_mahasiswa_id"),
               .columns = StudentListColumns(QStringLiteral("Status Akademik"), QStringLiteral("fn_statusaktifmhs")),
               .audit = false,
               .leftAligned = {3, 4, 5, 6},
               .listSql = kBrowseList,
               .cellVertical = Qt::AlignVCenter});
    MakeViewOnly();
    // A person opens it to type a NIM or a name.
    plat::focusOnActivation(this, edtFilterNama);
}

void TfrmMahasiswaBrowse::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    ResetGrid();  // nothing is listed until "&Browse"
}

void TfrmMahasiswaBrowse::OpenRow() { ShowRowWindow<TfrmMahasiswa2>(CurrentKey(), this); }
