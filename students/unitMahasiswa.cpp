#include "students/unitMahasiswa.h"

#include "core/refbrowse.h"
#include "students/unitMahasiswa1.h"

TfrmMahasiswa *frmMahasiswa = nullptr;

namespace {
const QString kSelect = QStringLiteral(
    "f_mahasiswa_id,f_npm, f_nama, f_progdi_id,fn_peminatan(f_peminatan_id), fn_jalurmasuk(f_jalurmasuk), f_foto,  "
    "fn_namaprogdi(f_progdi_id) as jurusan,  f_username, f_komputer, f_tanggalupdate");

QList<BrowseColumn> columns()
{
    return {{QStringLiteral("N I M"), "f_npm"},
            {QStringLiteral("N A M A"), "f_nama"},
            {QStringLiteral("Program Studi"), "jurusan"},
            {QStringLiteral("Konsentrasi"), "fn_peminatan"},
            {QStringLiteral("JalurMasuk"), "fn_jalurmasuk"},
            {QStringLiteral("User"), "f_username"},
            {QStringLiteral("Komputer"), "f_komputer"},
            {QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))}};
}
} // namespace

TfrmMahasiswa::TfrmMahasiswa(QWidget *parent)
    : TStudentList(parent, columns(), {3, 4, 5, 6}, kSelect), m_instance(frmMahasiswa, this)
{
    setObjectName(QStringLiteral("frmMahasiswa"));
    setWindowTitle(QStringLiteral("Mahasiswa"));
    btnPreview = new QPushButton(QStringLiteral("&Cetak"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setEnabled(false);
    btnPreview->hide();
}

TRefEdit *TfrmMahasiswa::NewDialog() { return new TfrmMahasiswa1(this); }
