#pragma once
// The period choices many windows share: programme, class list, academic year, semester and
// lecture kind in a header panel, the class list putting its own active period into the
// others, and the statement parameters they give.

#include "core/academicperiod.h"  // SqlParamList
#include "core/helpers.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace plat {
class Query;
}

// OpenQuery with a list of parameters gathered step by step.
void OpenQuery(plat::Query *query, const QString &sql, const SqlParamList &params);

class QComboBox;
class QWidget;
namespace plat {
class ColumnComboBox;
class Query;
}

// The choices the per-programme period windows open with: the user's programmes (shown by
// name), class lists (by name), years and lecture kinds; the semester combo shows names. The
// caller then runs its class-list event, which fills the semesters.
void FillProgrammePeriodChoices(plat::ColumnComboBox *jurusan, plat::ColumnComboBox *daftarKelas,
                                plat::ColumnComboBox *semester, QComboBox *thakad, QComboBox *perkuliahan);

// The semesters of the class list's semester system; year and lecture kind stay as they are.
void FillClassListSemesters(const plat::ColumnComboBox *daftarKelas, plat::ColumnComboBox *semester);

// The semesters of the class list's semester system, and the period combos on its active period.
void SelectClassListPeriod(const plat::ColumnComboBox *daftarKelas, plat::ColumnComboBox *semester,
                           QComboBox *perkuliahan, QComboBox *thakad);

struct SchedulePeriodChoices {
    plat::ColumnComboBox *cmbJurusan = nullptr;  // null when the window has no programme choice
    plat::ColumnComboBox *cmbDaftarKelas = nullptr;
    QComboBox *cmbThakad = nullptr;
    plat::ColumnComboBox *cmbSemester = nullptr;
    QComboBox *cmbPerkuliahan = nullptr;

    // Makes the combos and hands each to `add` with its caption ("" for none), in panel order.
    void Make(QWidget *parent, const std::function<void(const QString &, QWidget *)> &add, bool withJurusan = true,
              const QString &jurusanCaption = QStringLiteral("Program Studi"));
    // The user's programmes and class lists, the years and lecture kinds (no period selection).
    void FillForUser();
    // The class list's semesters and active period.
    void SelectListPeriod() { SelectClassListPeriod(cmbDaftarKelas, cmbSemester, cmbPerkuliahan, cmbThakad); }

    QString jurusanId() const;
    QString daftarKelasId() const;
    AcademicPeriod period() const;
    // thakad, semester, perkuliahan; with progdi_id and daftarkelas_id where the window has them.
    SqlParamList Params(bool withDaftarKelas = true) const;
};
