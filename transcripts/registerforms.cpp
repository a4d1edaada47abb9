#include "transcripts/registerforms.h"

#include "core/formregistry.h"
#include "core/forminstance.h"
#include "transcripts/unitBlokirTranskrip.h"
#include "transcripts/unitCetakHSK.h"
#include "transcripts/unitCetakTranskripInggris.h"
#include "transcripts/unitCetakTranskripInggrisIna.h"
#include "transcripts/unitCetakTranskripLulusan.h"
#include "transcripts/unitCetakTranskripSementara.h"
#include "transcripts/unitEntriKonversiBedaKurikulum.h"
#include "transcripts/unitEntriKonversiKurikulum.h"
#include "transcripts/unitSyncKonversiKurikulum.h"
#include "transcripts/unitTranskrip.h"
#include "transcripts/unitTranskripPindahan.h"

void RegisterTranscriptsForms()
{
    // Transcript record and editor; the block-request variant is registered but no menu item
    // opens it.
    RegisterFormClass(QStringLiteral("TfrmTranskrip"), &CreateRefForm<TfrmTranskrip>);
    RegisterFormClass(QStringLiteral("TfrmBlokirTranskrip"), &CreateRefForm<TfrmBlokirTranskrip>);
    // Curriculum conversion: per cohort, the old-curriculum re-sync and its recap, and one
    // student's conversion (opened by the main window's handler only, no menu item).
    RegisterFormClass(QStringLiteral("TfrmEntriKonversiKurikulum"), &CreateRefForm<TfrmEntriKonversiKurikulum>);
    RegisterFormClass(QStringLiteral("TfrmSyncKonversiKurikulum"), &CreateRefForm<TfrmSyncKonversiKurikulum>);
    RegisterFormClass(QStringLiteral("TfrmRekapKonversi"), &CreateRefForm<TfrmRekapKonversi>);
    RegisterFormClass(QStringLiteral("TfrmEntriKonversiBedaKurikulum"), &CreateRefForm<TfrmEntriKonversiBedaKurikulum>);
    // Transfer students' equivalent grades.
    RegisterFormClass(QStringLiteral("TfrmTranskripPindahan"), &CreateRefForm<TfrmTranskripPindahan>);
    // Transcript prints: the cumulative result sheet and the provisional transcript.
    RegisterFormClass(QStringLiteral("TfrmCetakHSK"), &CreateRefForm<TfrmCetakHSK>);
    RegisterFormClass(QStringLiteral("TfrmCetakTranskripSementara"), &CreateRefForm<TfrmCetakTranskripSementara>);
    // Transcript prints: graduate, English and bilingual.
    RegisterFormClass(QStringLiteral("TfrmCetakTranskripLulusan"), &CreateRefForm<TfrmCetakTranskripLulusan>);
    RegisterFormClass(QStringLiteral("TfrmCetakTranskripInggris"), &CreateRefForm<TfrmCetakTranskripInggris>);
    RegisterFormClass(QStringLiteral("TfrmCetakTranskripInggrisIna"), &CreateRefForm<TfrmCetakTranskripInggrisIna>);
}
