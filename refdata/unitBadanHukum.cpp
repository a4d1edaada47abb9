/*
 * Edits the single legal-body record in place. The constructor gives TProfileForm a load and an
 * update statement, ties each input to a column and a parameter, and turns the inputs to upper
 * case. With no insert statement configured, the screen works on a row that already exists.
 */
#include "refdata/unitBadanHukum.h"

#include <QLineEdit>

TfrmBadanHukum *frmBadanHukum = nullptr;

namespace {
// The table holds one row; the first in key order is the one edited.
const QString kLegalBodyLoad = QStringLiteral("select * from tbl_badanhukum ORDER BY f_badanhukum_id LIMIT 1 OFFSET 0");
// The three dates travel as text and are read day first, so "05/03/2020" is 5 March. Each of the
// fifteen values set here has its Field or DateField call in the constructor; a new column needs
// both.
const QString kLegalBodyUpdate = QStringLiteral(
    "update tbl_badanhukum set   f_kodebadanhukum  =  :kodebadanhukum,   f_namabadanhukum  = :namabadanhukum,   "
    "f_tanggalberdiri  = to_date( :tanggalberdiri ,'DD/MM/YYYY') ,    f_alamat_1  = :alamat_1,   f_alamat_2  = "
    ":alamat_2,   f_kodepos  = :kodepos,   f_telepon  = :telepon,   f_email  = :email,   f_homepage  = :homepage,   "
    "f_fax  = :fax,   f_kota  = :kota,   f_tanggalsk  = to_date( :tanggalsk,'DD/MM/YYYY') ,    f_namask  = :namask,   "
    "f_tanggalsahpengadilan  =  to_date( :tanggalsahpengadilan,'DD/MM/YYYY') ,    f_nomorsahpengadilan   = "
    ":nomorsahpengadilan  where f_badanhukum_id = :badanhukum_id");
} // namespace

TfrmBadanHukum::TfrmBadanHukum(QWidget *parent) : TProfileForm(parent), m_instance(frmBadanHukum, this)
{
    // setupUi creates the widgets, so it has to come before the calls that use them.
    setupUi(this);
    ConnectButtons();
    // keyColumn names the key in the loaded row and keyParam the placeholder in the update's where
    // clause, which ties the save to the row that was loaded.
    Configure({.loadSql = kLegalBodyLoad,
               .updateSql = kLegalBodyUpdate,
               .keyColumn = QStringLiteral("f_badanhukum_id"),
               .keyParam = QStringLiteral("badanhukum_id")});
    Field(edtKode, QStringLiteral("f_kodebadanhukum"), QStringLiteral("kodebadanhukum"));
    Field(edtNama, QStringLiteral("f_namabadanhukum"), QStringLiteral("namabadanhukum"));
    Field(edtAlamat_1, QStringLiteral("f_alamat_1"), QStringLiteral("alamat_1"));
    Field(edtAlamat_2, QStringLiteral("f_alamat_2"), QStringLiteral("alamat_2"));
    Field(edtKodepos, QStringLiteral("f_kodepos"), QStringLiteral("kodepos"));
    Field(edtTelepon, QStringLiteral("f_telepon"), QStringLiteral("telepon"));
    Field(edtFax, QStringLiteral("f_fax"), QStringLiteral("fax"));
    Field(edtEmail, QStringLiteral("f_email"), QStringLiteral("email"));
    Field(edtWebsite, QStringLiteral("f_homepage"), QStringLiteral("homepage"));
    Field(edtKota, QStringLiteral("f_kota"), QStringLiteral("kota"));
    // A date has two widgets, the text input and its picker, but one column and one parameter.
    DateField(edtTglBerdiri, dateTglBerdiri, QStringLiteral("f_tanggalberdiri"), QStringLiteral("tanggalberdiri"));
    DateField(edtTglSK, dateTglSK, QStringLiteral("f_tanggalsk"), QStringLiteral("tanggalsk"));
    Field(edtNoSK, QStringLiteral("f_namask"), QStringLiteral("namask"));
    DateField(edtTglSah, dateSah, QStringLiteral("f_tanggalsahpengadilan"), QStringLiteral("tanggalsahpengadilan"));
    Field(edtNoSah, QStringLiteral("f_nomorsahpengadilan"), QStringLiteral("nomorsahpengadilan"));
    // The list repeats every input bound above, the e-mail and homepage included, so those are
    // upper-cased as well. An input added above must be added here to be treated alike.
    for (QLineEdit *edit : {edtKode, edtNama, edtAlamat_1, edtAlamat_2, edtKodepos, edtTelepon, edtFax, edtEmail,
                            edtWebsite, edtKota, edtTglBerdiri, edtTglSK, edtNoSK, edtTglSah, edtNoSah})
        UpperCase(edit);
}
