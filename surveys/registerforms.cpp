/*
 * Links the class names of the survey screens, as text, to functions that create them, so that a
 * screen can be asked for by its name alone.
 */
#include "surveys/registerforms.h"

#include "core/formregistry.h"
#include "core/forminstance.h"
#include "surveys/unitEDOMBrowse.h"
#include "surveys/unitEDOMKriteria.h"
#include "surveys/unitLaporanTracer.h"
#include "surveys/unitPeriodeAktifEDOM.h"
#include "surveys/unitRekapNilaiEDOM.h"
#include "surveys/unitPesertaTracerStudy.h"
#include "surveys/unitSettingTracerStudy.h"
#include "surveys/unitTracerStudy.h"

// The compiler does not compare the text with the template argument. A renamed class needs its
// string changed by hand, and a new screen needs both an include above and a line here.
void RegisterSurveysForms()
{
    // Tracer study: setting, questionnaire, participants and results
    RegisterFormClass(QStringLiteral("TfrmSettingTracer"), &CreateRefForm<TfrmSettingTracer>);
    RegisterFormClass(QStringLiteral("TfrmTracerStudy"), &CreateRefForm<TfrmTracerStudy>);
    RegisterFormClass(QStringLiteral("TfrmPesertaTracerStudy"), &CreateRefForm<TfrmPesertaTracerStudy>);
    RegisterFormClass(QStringLiteral("TfrmLaporanTracer"), &CreateRefForm<TfrmLaporanTracer>);
    // Lecturer evaluation
    RegisterFormClass(QStringLiteral("TfrmEDOMKriteria"), &CreateRefForm<TfrmEDOMKriteria>);
    RegisterFormClass(QStringLiteral("TfrmPeriodeAktifEDOM"), &CreateRefForm<TfrmPeriodeAktifEDOM>);
    RegisterFormClass(QStringLiteral("TfrmRekapNilaiEDOM"), &CreateRefForm<TfrmRekapNilaiEDOM>);
    RegisterFormClass(QStringLiteral("TfrmEDOMBrowse"), &CreateRefForm<TfrmEDOMBrowse>);
}
