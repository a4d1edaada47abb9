/*
 * Enters the reference-data screens in the form registry, each as a class name paired with the
 * address of a CreateRefForm instantiation, and then has the lookups of four areas registered
 * along the way. No screen is built here. Browse lists such as TfrmFakultas and single-record
 * screens such as TfrmBadanHukum go through the same template. The editors TfrmAkreditasi1 and
 * TfrmFakultas1 are absent because their lists create them through NewDialog.
 */
#include "refdata/refdata.h"

#include "core/formregistry.h"
#include "refdata/unitAkreditasi.h"
#include "refdata/unitBadanHukum.h"
#include "refdata/unitFakultas.h"
#include "refdata/unitFakultas1.h"
#include "refdata/unitJenisSMU.h"
#include "refdata/unitJenjang.h"
#include "refdata/unitJurusanSMU.h"
#include "refdata/unitKelompokFakultas.h"
#include "refdata/unitKabupaten.h"
#include "refdata/unitPegawai.h"
#include "refdata/unitPegawai1.h"
#include "refdata/unitPejabat.h"
#include "refdata/unitPejabat1.h"
#include "refdata/unitPeminatan.h"
#include "refdata/unitPengumuman.h"
#include "refdata/unitPeriodeAktif.h"
#include "refdata/unitPeriodeAktifJurusan.h"
#include "refdata/unitPredikatLulus.h"
#include "refdata/unitProgdi.h"
#include "refdata/unitProgdi1.h"
#include "refdata/unitPropinsi.h"
#include "refdata/unitSMU.h"
#include "refdata/unitUniversitas.h"

void RegisterRefdataForms()
{
    // The string and the template argument are written separately and the compiler does not
    // compare them. When a class is renamed, its string stays as it was until it is changed by
    // hand, and a copied line with only one of the two altered still builds.
    RegisterFormClass(QStringLiteral("TfrmPropinsi"), &CreateRefForm<TfrmPropinsi>);
    RegisterFormClass(QStringLiteral("TfrmKabupaten"), &CreateRefForm<TfrmKabupaten>);
    RegisterFormClass(QStringLiteral("TfrmPejabat"), &CreateRefForm<TfrmPejabat>);
    RegisterFormClass(QStringLiteral("TfrmJenjang"), &CreateRefForm<TfrmJenjang>);
    RegisterFormClass(QStringLiteral("TfrmPredikatLulus"), &CreateRefForm<TfrmPredikatLulus>);
    RegisterFormClass(QStringLiteral("TfrmAkreditasi"), &CreateRefForm<TfrmAkreditasi>);
    RegisterFormClass(QStringLiteral("TfrmJenisSMU"), &CreateRefForm<TfrmJenisSMU>);
    RegisterFormClass(QStringLiteral("TfrmJurusanSMU"), &CreateRefForm<TfrmJurusanSMU>);
    RegisterFormClass(QStringLiteral("TfrmSMU"), &CreateRefForm<TfrmSMU>);
    RegisterFormClass(QStringLiteral("TfrmPengumuman"), &CreateRefForm<TfrmPengumuman>);
    RegisterFormClass(QStringLiteral("TfrmPegawai"), &CreateRefForm<TfrmPegawai>);
    RegisterFormClass(QStringLiteral("TfrmUniversitas"), &CreateRefForm<TfrmUniversitas>);
    RegisterFormClass(QStringLiteral("TfrmBadanHukum"), &CreateRefForm<TfrmBadanHukum>);
    RegisterFormClass(QStringLiteral("TfrmPeriodeAktif"), &CreateRefForm<TfrmPeriodeAktif>);
    RegisterFormClass(QStringLiteral("TfrmPeriodeAktifJurusan"), &CreateRefForm<TfrmPeriodeAktifJurusan>);
    // The lookup functions take no arguments, so what each one registers is decided inside it and
    // not in this list.
    RegisterPejabatLookup();
    RegisterPegawaiLookups();
    RegisterFormClass(QStringLiteral("TfrmKelompokFakultas"), &CreateRefForm<TfrmKelompokFakultas>);
    RegisterFormClass(QStringLiteral("TfrmFakultas"), &CreateRefForm<TfrmFakultas>);
    RegisterFormClass(QStringLiteral("TfrmProgdi"), &CreateRefForm<TfrmProgdi>);
    RegisterFormClass(QStringLiteral("TfrmPeminatan"), &CreateRefForm<TfrmPeminatan>);
    RegisterFakultasLookups();
    RegisterProgdiLookups();
}
