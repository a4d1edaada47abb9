/*
 * Supplies what the transcript windows share: the column list for graded rows, the validation
 * statement, long dates, and a GPA refresh that writes before it reads. The refresh runs its
 * update and then opens the shared query DM->ZQueryRs, so a caller must be done with its own rows
 * on that query first. Nothing is kept between calls; results come back by value.
 */
#include "transcripts/transcriptprintdata.h"

#include "core/formats.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/query.h"
#include "platform/rowsource.h"
#include "transcripts/transcriptprint.h"

namespace transcriptprintdata {
const QString kUpdate = QStringLiteral("select fn_updatetranskripmhs(cint8(:id))");
// The predicate follows the refreshed GPA, so the box and the print never show the band of
// the GPA before the refresh beside the new value.
const QString kRead = QStringLiteral(
    "select substr(f_ipk,1,4) as f_ipk, %1(f_ipk, f_mahasiswa_id) as predikat from tbl_mahasiswa "
    "where f_mahasiswa_id = cint8(:id)");
} // namespace transcriptprintdata

QString TranscriptValidateStatement() { return QStringLiteral("select fn_validasitranskripmhs(cint8(:id))"); }

std::vector<plat::GridField> TranscriptGradedFields(const QStringList &nameFields)
{
    // Names take the columns from 4 and push the rest right. With one name the credits are column
    // 5 and the specialisation code 10; with two they are 6 and 11. The window's titles must
    // follow the same order.
    std::vector<plat::GridField> fields{{1, "f_transkrip_id"}, {2, "f_matakuliah_id"},
                                        TranscriptCodeField(3, QStringLiteral("f_kodemk"))};
    int col = 4;
    for (const QString &name : nameFields)
        fields.emplace_back(col++, name);
    fields.emplace_back(col++, "f_sks");
    fields.emplace_back(col++, "f_nilaihuruf");
    fields.emplace_back(col++, "f_komputer");
    fields.emplace_back(col++, "f_username");
    fields.push_back(TranscriptDateTimeField(col++, QStringLiteral("f_tanggalupdate")));
    fields.emplace_back(col, "fn_kodeminatmk");
    return fields;
}

QString TranscriptLongDate(const plat::Query &q, const QString &field)
{
    const QDateTime dt = q.field(field).asDateTime();
    return dt.isValid() ? fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), dt) : QString();
}

TranscriptGpa RefreshTranscriptGpa(const QString &studentId, bool english)
{
    TranscriptGpa gpa;
    if (studentId.isEmpty())
        return gpa;
    // Must run before the read below, or the box would show the GPA as it was before the refresh.
    ExecuteStatement(transcriptprintdata::kUpdate, {{QStringLiteral("id"), studentId}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, transcriptprintdata::kRead.arg(english ? QStringLiteral("fn_predikat_eng") : QStringLiteral("fn_predikat")),
              {{QStringLiteral("id"), studentId}});
    // No student row leaves found false, which tells the caller to keep the values it has.
    if (q->isEmpty())
        return gpa;
    gpa.found = true;
    // The text is cut, not rounded: 3.758 shows as 3.75, while the predicate function is given the
    // uncut column.
    gpa.ipk = q->field(QStringLiteral("f_ipk")).asString();
    gpa.predikat = q->field(QStringLiteral("predikat")).asString();
    return gpa;
}
