#include "schedule/registerforms.h"

#include "core/formregistry.h"
#include "lookup/unitSearchPegawai.h"
#include "schedule/unitBatasInputJadwal.h"
#include "schedule/unitJadwal.h"
#include "schedule/unitJadwalDosen.h"
#include "schedule/unitJadwalPertemuaHari.h"
#include "schedule/unitReportRuang.h"
#include "schedule/unitRuang.h"
#include "schedule/unitRuangBrowse.h"

void RegisterScheduleForms()
{
    RegisterFormClass(QStringLiteral("TfrmRuang"), &CreateRefForm<TfrmRuang>);
    RegisterFormClass(QStringLiteral("TfrmRuangBrowse"), &CreateRefForm<TfrmRuangBrowse>);
    RegisterFormClass(QStringLiteral("TfrmReportRuang"), &CreateRefForm<TfrmReportRuang>);
    RegisterFormClass(QStringLiteral("TfrmJadwal"), &CreateRefForm<TfrmJadwal>);

    // Lecturers and weekly meetings of a schedule (the schedule window's detail dialogs), the
    // change window, and the staff pick that assigns a lecturer to the lecturer dialog's schedule.
    RegisterFormClass(QStringLiteral("TfrmJadwalDosen"), &CreateRefForm<TfrmJadwalDosen>);
    RegisterFormClass(QStringLiteral("TfrmJadwalPertemuanHari"), &CreateRefForm<TfrmJadwalPertemuanHari>);
    RegisterFormClass(QStringLiteral("TfrmBatasInputJadwal"), &CreateRefForm<TfrmBatasInputJadwal>);
    RegisterLecturerAssignment(
        9, {.btnTambah = [] { return frmJadwalDosen ? static_cast<QWidget *>(frmJadwalDosen->btnTambah) : nullptr; },
            .LoadLecturerGrid = [] { if (frmJadwalDosen) frmJadwalDosen->LoadLecturerGrid(); },
            .SaveLecturerOrder = [] { if (frmJadwalDosen) frmJadwalDosen->SaveLecturerOrder(); }});
}
