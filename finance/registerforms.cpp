/*
 * Ties the class names of the finance windows, as text, to functions that create them, so that a
 * window can be asked for by name. The function passes addresses of CreateRefForm instantiations
 * and calls none of them itself. Each instantiation needs the full class, which is why the form
 * headers are included here. Most entries are single calls; nine reports go through a loop over a
 * table of names and creators.
 */
#include "finance/registerforms.h"

#include "core/formregistry.h"
#include "core/forminstance.h"
#include "finance/unitBatasPeriodeBayar.h"
#include "finance/financereports.h"
#include "finance/studentstatements.h"
#include "finance/unitBeasiswa.h"
#include "finance/unitBeasiswaDonor.h"
#include "finance/unitBrowsePembayaranH2H.h"
#include "finance/unitCetakKeuanganMhs.h"
#include "finance/unitGantiAngkatanTarif.h"
#include "finance/unitJenisKeuangan.h"
#include "finance/unitKRSUpdateKeuangan.h"
#include "finance/unitKeuanganMhs.h"
#include "finance/unitLaporanBankKerjasama.h"
#include "finance/unitMahasiswaBeasiswa.h"
#include "finance/unitPenerimaBeasiswa.h"
#include "finance/unitPenerimaBeasiswa1.h"
#include "finance/unitReduksiMhs.h"
#include "finance/unitRekening.h"
#include "finance/unitSetupBatasBayaranCamaru.h"
#include "finance/unitTagihanDefault.h"
#include "finance/unitTagihanDefaultUKT.h"
#include "finance/unitTarifKeuangan.h"
#include "finance/unitTarifKeuanganUKT.h"
#include "finance/unitTarifVakasi.h"

#include <QLineEdit>

void RegisterFinanceForms()
{
    // Text and template argument are independent: the compiler checks the class but not the
    // spelling of the name, so a new entry has to be compared by eye with the name its callers
    // use.
    RegisterFormClass(QStringLiteral("TfrmKeuanganMhs"), &CreateRefForm<TfrmKeuanganMhs>);
    RegisterFormClass(QStringLiteral("TfrmGantiAngkatanTarif"), &CreateRefForm<TfrmGantiAngkatanTarif>);
    RegisterFormClass(QStringLiteral("TfrmRekening"), &CreateRefForm<TfrmRekening>);
    RegisterFormClass(QStringLiteral("TfrmJenisKeuangan"), &CreateRefForm<TfrmJenisKeuangan>);
    RegisterFormClass(QStringLiteral("TfrmBeasiswaDonor"), &CreateRefForm<TfrmBeasiswaDonor>);

    // reductions and receipts (the ledger and reductions windows make the payment split and the
    // KRS information themselves, with the student)
    RegisterFormClass(QStringLiteral("TfrmReduksiMhs"), &CreateRefForm<TfrmReduksiMhs>);
    // The receipt window is registered like the others; being in this list says nothing about
    // which windows open it.
    RegisterFormClass(QStringLiteral("TfrmCetakKeuanganMhs"), &CreateRefForm<TfrmCetakKeuanganMhs>);

    // scholarships, their recipients and the award browse
    RegisterFormClass(QStringLiteral("TfrmBeasiswa"), &CreateRefForm<TfrmBeasiswa>);
    RegisterFormClass(QStringLiteral("TfrmPenerimaBeasiswa"), &CreateRefForm<TfrmPenerimaBeasiswa>);
    // This name and TfrmPenerimaBeasiswa are separate entries for separate classes, so renaming
    // one leaves the other untouched.
    RegisterFormClass(QStringLiteral("TfrmMahasiswaBeasiswa"), &CreateRefForm<TfrmMahasiswaBeasiswa>);

    // the gateway's daily payments
    RegisterFormClass(QStringLiteral("TfrmBrowsePembayaranH2H"), &CreateRefForm<TfrmBrowsePembayaranH2H>);
    // KRS billing update and export
    RegisterFormClass(QStringLiteral("TfrmKRSUpdateKeuangan"), &CreateRefForm<TfrmKRSUpdateKeuangan>);

    // tariffs, honorarium rates, payment windows and the default bill postings
    RegisterFormClass(QStringLiteral("TfrmSetupTarifKeuanganUKT"), &CreateRefForm<TfrmSetupTarifKeuanganUKT>);
    // Differs from the entry before it by the UKT suffix alone. Crossing the two names would still
    // compile and would open the other tariff window.
    RegisterFormClass(QStringLiteral("TfrmSetupTarifKeuangan"), &CreateRefForm<TfrmSetupTarifKeuangan>);
    RegisterFormClass(QStringLiteral("TfrmTarifVakasi"), &CreateRefForm<TfrmTarifVakasi>);
    RegisterFormClass(QStringLiteral("TfrmBatasPeriodeBayar"), &CreateRefForm<TfrmBatasPeriodeBayar>);
    // The name extends the one before it, and the two stand for different classes, so both need
    // their own entry.
    RegisterFormClass(QStringLiteral("TfrmBatasPeriodeBayarCamaru"), &CreateRefForm<TfrmBatasPeriodeBayarCamaru>);
    RegisterFormClass(QStringLiteral("TfrmTagihanDefaultUKT"), &CreateRefForm<TfrmTagihanDefaultUKT>);
    // The report table below uses plain char literals, turned into strings by QLatin1String in the
    // loop, so its names have to stay within Latin-1. Its creators share the type QWidget *(*)(),
    // which a new row must match.
    RegisterFormClass(QStringLiteral("TfrmTagihanDefault"), &CreateRefForm<TfrmTagihanDefault>);
    // finance reports: lists and recaps of bills and payments
    for (const auto &[name, create] : std::initializer_list<std::pair<const char *, QWidget *(*)()>>{
             {"TfrmReportKeuanganBayarPerJurusan", &CreateRefForm<TfrmReportKeuanganBayarPerJurusan>},
             {"TfrmReportKeuanganBeasiswa", &CreateRefForm<TfrmReportKeuanganBeasiswa>},
             {"TfrmReportKeuanganDonor", &CreateRefForm<TfrmReportKeuanganDonor>},
             {"TfrmReportKeuanganRekapBayarMhs", &CreateRefForm<TfrmReportKeuanganRekapBayarMhs>},
             {"TfrmReportKeuanganBayarPerJurusanLunas", &CreateRefForm<TfrmReportKeuanganBayarPerJurusanLunas>},
             {"TfrmReportKeuanganBayarPerJurusanTidakLunas", &CreateRefForm<TfrmReportKeuanganBayarPerJurusanTidakLunas>},
             {"TfrmReportKeuanganBayarLTL", &CreateRefForm<TfrmReportKeuanganBayarLTL>},
             {"TfrmReportKeuanganFakultas", &CreateRefForm<TfrmReportKeuanganFakultas>},
             {"TfrmReportKeuanganRUVO", &CreateRefForm<TfrmReportKeuanganRUVO>}})
        RegisterFormClass(QLatin1String(name), create);
    // what each partner bank account received per revenue code
    RegisterFormClass(QStringLiteral("TfrmLaporanBankKerjasama"), &CreateRefForm<TfrmLaporanBankKerjasama>);
    // student statements, histories and the cohort's balances
    RegisterFormClass(QStringLiteral("TfrmReportKeuanganMhs"), &CreateRefForm<TfrmReportKeuanganMhs>);
    RegisterFormClass(QStringLiteral("TfrmReportKeuanganMhsHistori"), &CreateRefForm<TfrmReportKeuanganMhsHistori>);
    // This class derives from QWidget directly while the two before it are report windows, yet the
    // same template creates them; whatever CreateRefForm asks of a class, both kinds must offer.
    RegisterFormClass(QStringLiteral("TfrmLaporanKeuanganSemester"), &CreateRefForm<TfrmLaporanKeuanganSemester>);
}
