#pragma once
// The applicant record as the biodata forms show and write it: the columns of tbl_camaru in
// statement order, each with the component (by object name) that shows it and its coding.
// The staff entry dialog and the applicants' own biodata form share it.

#include "core/biodatarecord.h"

#include <QString>

class QWidget;
namespace plat {
class Query;
}

// The 79 columns of the staff insert and, with f_tanggalupdate, the 78 of its update.
const BiodataColumns &CamaruColumns();

// One applicant with the names the lookups show and the status text (parameter :camaru_id).
extern const QString kCamaruRecordSql;
// Staff insert and update (the update's key parameter: :camaru_id).
QString CamaruInsertSql();
QString CamaruUpdateSql();

// The multi-column lists (programmes, class lists, paths, sale places, campuses, relations,
// payment ways, reductions), the fixed lists and the wave list of the current intake.
void FillCamaruLists(QWidget *form);
// The loaded row into the form's components (f_camaru_id into the hint of edtNama).
void ShowCamaruRecord(QWidget *form, const plat::Query &q);
// The components into the insert's or update's parameters, then every empty one after the
// first as "0".
void BindCamaruRecord(QWidget *form, plat::Query &q, bool insert);

// The applicant's own update (76 columns): the staff update without the relation, payment way
// and reduction, with f_jurusanasalpts, whose parameter no field fills (stored as "0").
const BiodataColumns &CamaruSelfServiceColumns();
QString CamaruSelfServiceUpdateSql();
