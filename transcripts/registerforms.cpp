#include "transcripts/registerforms.h"

#include "core/formregistry.h"
#include "core/forminstance.h"
#include "transcripts/transcriptheader.h"
#include "transcripts/unitBlokirTranskrip.h"
#include "transcripts/unitTranskrip.h"

void RegisterTranscriptsForms()
{
    // Transcript record and editor; the block-request variant is registered but no menu item
    // opens it.
    RegisterFormClass(QStringLiteral("TfrmTranskrip"), &CreateRefForm<TfrmTranskrip>);
    RegisterFormClass(QStringLiteral("TfrmBlokirTranskrip"), &CreateRefForm<TfrmBlokirTranskrip>);
    TTranscriptStudentWindow::RegisterLookupCode(21);
}
