/*
 * Ties the class names of the schedule and room forms to the functions that create them, so that a
 * form can be opened from its name alone. RegisterScheduleForms only hands over function pointers
 * and creates no window itself, so it has to run before the first of these names is looked up.
 */
#include "schedule/registerforms.h"

#include "core/formregistry.h"
#include "schedule/unitAbsenDosen.h"
#include "schedule/unitAbsensiDosenOnline.h"
#include "schedule/unitBatasInputJadwal.h"
#include "schedule/unitCetakDPMK.h"
#include "schedule/unitJadwalBelumDiAmbil.h"
#include "schedule/unitLaporanRekapMengajarDosen.h"
#include "schedule/unitRekapKehadiranSiswa.h"
#include "schedule/unitRekapMengajarDosenFakultas.h"
#include "schedule/unitReportAbsensiDosen.h"
#include "schedule/unitReportJadwal.h"
#include "schedule/unitReportJadwalRuang.h"
#include "schedule/unitJadwal.h"
#include "schedule/unitJadwalBrowse.h"
#include "schedule/unitJadwalPertemuan.h"
#include "schedule/unitJadwalRuang.h"
#include "schedule/unitJadwalTarif.h"
#include "schedule/unitReportRuang.h"
#include "schedule/unitRuang.h"
#include "schedule/unitRuangBrowse.h"

// The string is the lookup key and the template argument the class that gets built. The compiler
// does not compare the two, so a renamed class needs its string changed here and wherever the form
// is asked for by name. A new form needs its header above and a line here.
void RegisterScheduleForms()
{
    RegisterFormClass(QStringLiteral("TfrmRuang"), &CreateRefForm<TfrmRuang>);
    RegisterFormClass(QStringLiteral("TfrmRuangBrowse"), &CreateRefForm<TfrmRuangBrowse>);
    RegisterFormClass(QStringLiteral("TfrmReportRuang"), &CreateRefForm<TfrmReportRuang>);
    RegisterFormClass(QStringLiteral("TfrmJadwal"), &CreateRefForm<TfrmJadwal>);

    // The change window. The schedule window makes its detail dialogs itself, with the schedule.
    RegisterFormClass(QStringLiteral("TfrmBatasInputJadwal"), &CreateRefForm<TfrmBatasInputJadwal>);

    // The meeting-room list and its dialog (opened by name alone: no schedule), the read-only
    // browse and the special tariffs.
    RegisterFormClass(QStringLiteral("TfrmJadwalRuang"), &CreateRefForm<TfrmJadwalRuang>);
    // The other entries pass CreateRefForm directly, but this form's constructor is given an
    // EditorOpening. The lambda supplies a default one and so has the same shape as the rest,
    // callable without arguments.
    RegisterFormClass(QStringLiteral("TfrmJadwalPertemuan"), [] { return CreateRefForm<TfrmJadwalPertemuan>(EditorOpening()); });
    RegisterFormClass(QStringLiteral("TfrmJadwalBrowse"), &CreateRefForm<TfrmJadwalBrowse>);
    RegisterFormClass(QStringLiteral("TfrmJadwalTarif"), &CreateRefForm<TfrmJadwalTarif>);

    // Attendance of the meetings, the lecturers' check-in (opened by the main window only),
    // participant lists, timetables and recaps.
    RegisterFormClass(QStringLiteral("TfrmAbsenDosen"), &CreateRefForm<TfrmAbsenDosen>);
    RegisterFormClass(QStringLiteral("TfrmAbsensiDosenOnline"), &CreateRefForm<TfrmAbsensiDosenOnline>);
    RegisterFormClass(QStringLiteral("TfrmCetakDPMK"), &CreateRefForm<TfrmCetakDPMK>);
    RegisterFormClass(QStringLiteral("TfrmReportJadwal"), &CreateRefForm<TfrmReportJadwal>);
    RegisterFormClass(QStringLiteral("TfrmReportJadwalRuang"), &CreateRefForm<TfrmReportJadwalRuang>);
    RegisterFormClass(QStringLiteral("TfrmReportAbsensiDosen"), &CreateRefForm<TfrmReportAbsensiDosen>);
    RegisterFormClass(QStringLiteral("TfrmRekapKehadiranSiswa"), &CreateRefForm<TfrmRekapKehadiranSiswa>);
    RegisterFormClass(QStringLiteral("TfrmLaporanRekapMengajarDosen"), &CreateRefForm<TfrmLaporanRekapMengajarDosen>);
    RegisterFormClass(QStringLiteral("TfrmRekapMengajarDosenFakultas"), &CreateRefForm<TfrmRekapMengajarDosenFakultas>);
    RegisterFormClass(QStringLiteral("TfrmJadwalBelumDiAmbil"), &CreateRefForm<TfrmJadwalBelumDiAmbil>);
}
