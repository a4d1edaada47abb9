/*
 * Connects the text names of the grade forms to the code that creates them, so that a form can be
 * asked for by its name. Each entry pairs the class name as a string with the CreateRefForm
 * instance for that same class. Only the address of that function is handed over, so no form is
 * built while the entries are made. A form that has no entry here is not made known by this
 * function.
 */
#include "grades/registerforms.h"

#include "core/formregistry.h"
#include "core/forminstance.h"
#include "grades/unitBatasInputNilai.h"
#include "grades/unitBobotNilaiProgdi.h"
#include "grades/unitCetakNilaiUjianKBK.h"
#include "grades/unitEntriNilaiBrowse.h"
#include "grades/unitEntriNilaiKBK.h"
#include "grades/unitEntriNilaiRekap.h"
#include "grades/unitEntriNilaiKBKBrowse.h"
#include "grades/unitInputNilaiKBK.h"
#include "grades/unitInputNilaiUAS.h"
#include "grades/unitInputNilaiUTS.h"
#include "grades/unitKHSCetak.h"
#include "grades/unitNilaiUASOtomatis.h"
#include "grades/unitTandaTerimaNilai.h"
#include "grades/unitTandaTerimaNilaiCetak.h"

// The compiler does not compare the string with the template argument, so a renamed class needs
// both changed on its line. A new form needs its header included above and one more entry.
void RegisterGradesForms()
{
    RegisterFormClass(QStringLiteral("TfrmBatasInputNilai"), &CreateRefForm<TfrmBatasInputNilai>);
    RegisterFormClass(QStringLiteral("TfrmBobotNilaiProgdi"), &CreateRefForm<TfrmBobotNilaiProgdi>);
    RegisterFormClass(QStringLiteral("TfrmEntriNilaiKBK"), &CreateRefForm<TfrmEntriNilaiKBK>);
    // Lecturer workspaces and the old-scheme browse.
    RegisterFormClass(QStringLiteral("TfrmInputNilaiKBK"), &CreateRefForm<TfrmInputNilaiKBK>);
    RegisterFormClass(QStringLiteral("TfrmInputNilaiUTS"), &CreateRefForm<TfrmInputNilaiUTS>);
    RegisterFormClass(QStringLiteral("TfrmInputNilaiUAS"), &CreateRefForm<TfrmInputNilaiUAS>);
    RegisterFormClass(QStringLiteral("TfrmEntriNilaiBrowse"), &CreateRefForm<TfrmEntriNilaiBrowse>);
    RegisterFormClass(QStringLiteral("TfrmEntriNilaiKBKBrowse"), &CreateRefForm<TfrmEntriNilaiKBKBrowse>);
    RegisterFormClass(QStringLiteral("TfrmCetakNilaiUjianKBK"), &CreateRefForm<TfrmCetakNilaiUjianKBK>);
    RegisterFormClass(QStringLiteral("TfrmCetakNilaiUjian"), &CreateRefForm<TfrmCetakNilaiUjian>);
    RegisterFormClass(QStringLiteral("TfrmEntriNilaiRekap"), &CreateRefForm<TfrmEntriNilaiRekap>);
    RegisterFormClass(QStringLiteral("TfrmNilaiUASOtomatis"), &CreateRefForm<TfrmNilaiUASOtomatis>);
    // Grade hand-over, grading honorarium and the semester result card.
    RegisterFormClass(QStringLiteral("TfrmTandaTerimaNilai"), &CreateRefForm<TfrmTandaTerimaNilai>);
    RegisterFormClass(QStringLiteral("TfrmTandaTerimaNilaiCetak"), &CreateRefForm<TfrmTandaTerimaNilaiCetak>);
    RegisterFormClass(QStringLiteral("TfrmKHSCetak"), &CreateRefForm<TfrmKHSCetak>);
}
