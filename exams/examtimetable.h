#pragma once
// The exam timetable list: the class schedules of one programme, class list and period with
// their exam slot of one exam kind. Written once: the timetable window edits slots from it
// (double-click opens the slot dialog, Delete removes a slot); the browse window shows the
// same list read-only. Dialogs read the list's choices and current row through Selection().

#include "core/academicperiod.h"
#include "platform/stringgrid.h"
#include "ui_unitJadwalUjian.h"

#include <QWidget>

// Grid columns the slot dialog reads by number.
namespace ExamListCol {
enum : int {
    No = 0, JadwalId = 1, KodeMk = 2, Kelas = 3, NamaMk = 4, Sks = 5, JadwalUjian = 6, Ruang = 7,
    Peserta = 8, Kurikulum = 9, Dosen = 10, JadwalUjianId = 11, MatakuliahId = 12, StatusBentrok = 13,
    Count = 14
};
}

// What a dialog opened from the list works on.
struct ExamTimetableSelection {
    AcademicPeriod period;
    int jenisUjian = 1;    // rbJenisUjian index + 1: 1 UTS, 2 UAS
    int row = -1;          // Grid's current row; the cells below are empty without a data row
    QString jadwalId;      // cell 1
    QString sks;           // cell 5
    QString jadwalUjianId; // cell 11
    QString matakuliahId;  // cell 12
};

class TExamTimetableList : public QWidget, public Ui::TfrmJadwalUjian {
    Q_OBJECT
public:
    enum class Mode { Edit, ReadOnly };
    ~TExamTimetableList() override;

    void FormCreate();
    void cmbJurusanClick() { InitGrid(); }
    void cmbDaftarKelasClick();
    void cmbPeriodeClick() { LoadGrid(); }  // year, semester, lecture kind, exam kind
    void btnBrowseClick();
    void btnKeluarClick() { close(); }
    void SpeedButton1Click() { Grid->showFindDialog(); }

    void InitGrid();
    void LoadGrid();
    // Reads one row's exam text, rooms and slot id again.
    void RefreshRow(int row);

    // 0 UTS, 1 UAS.
    int JenisUjianIndex() const;
    ExamTimetableSelection Selection() const;
    bool RowHasId(int row) const;

protected:
    TExamTimetableList(Mode mode, QWidget *parent = nullptr);

};
