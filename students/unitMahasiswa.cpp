/*
 * Lists students by handing TStudentList its columns and select list, and opens TfrmMahasiswa1 to
 * add or edit one. NewDialog ties the two together: the editor gets the list's opening data and
 * intake year, and a save runs the browse again.
 */
#include "students/unitMahasiswa.h"

#include "core/refbrowse.h"
#include "students/studentrecord.h"
#include "students/unitMahasiswa1.h"

TfrmMahasiswa *frmMahasiswa = nullptr;

namespace {
const QString kStudentSelect = QStringLiteral(
    "f_mahasiswa_id,f_npm, f_nama, f_progdi_id,fn_peminatan(f_peminatan_id), fn_jalurmasuk(f_jalurmasuk), f_foto,  "
    "fn_namaprogdi(f_progdi_id) as jurusan,  f_username, f_komputer, f_tanggalupdate");

} // namespace

TfrmMahasiswa::TfrmMahasiswa(QWidget *parent)
    : TStudentList(parent, StudentListColumns(), {3, 4, 5, 6}, kStudentSelect), m_instance(frmMahasiswa, this)
{
    setObjectName(QStringLiteral("frmMahasiswa"));
    setWindowTitle(QStringLiteral("Mahasiswa"));
    btnPreview = new QPushButton(QStringLiteral("&Cetak"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setEnabled(false);
    btnPreview->hide();
}

TRefEdit *TfrmMahasiswa::NewDialog()
{
    EditorOpening opening = Opening();
    // The callback captures this list, so the list must outlive the editor.
    opening.saved = [this] { btnBrowseClick(); };
    return new TfrmMahasiswa1(std::move(opening), cmbAngkatan->currentText());
}
