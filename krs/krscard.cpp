/*
 * Builds a student's course card in two steps that must run in order. WriteKrsCardSnapshot stores
 * the class lines in a file and leaves its name in the global gCdsFile; PrepareKrsCard loads that
 * file as the report's rows, reads the student's figures and sets the report variables. Both use
 * the shared query DM->ZQueryRs, so neither may run while a caller still needs its result. Showing
 * or printing the report is left to the caller.
 */
#include "krs/krscard.h"

#include "core/formats.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/report.h"

namespace {
// Lines by the first meeting's day as its name (so "Jumat" before "Senin"), then its time.
const QString kLines = QStringLiteral(
    " select f_kodemk, f_namamk, f_sks, f_kelas, f_tarifukv,   fn_jadwalpertemuan_hari(f_jadwal_id)  as hari,  "
    "fn_jadwalpertemuan_jam(f_jadwal_id)   as jam,  fn_jadwalpertemuan_ruang(f_jadwal_id) as ruang,  "
    "fn_dosenjadwal(f_jadwal_id,cint2(:dosenke)) as dosen  from v_krsmatakuliahkelas where  f_mahasiswa_id = "
    ":mahasiswa_id  and f_thakad =:thakad and f_semester = :semester and f_perkuliahan = :perkuliahan  order by "
    "chari(fn_jadwalpertemuan_hari_satu(f_jadwal_id)) asc, fn_jadwalpertemuan_jam_satu(f_jadwal_id) asc ");

// The grade counts sit at positions 3 to 7, where PrepareKrsCard reads them by number; a column
// added before them would shift the counts. Their names are quoted because unquoted SQL names lose
// their capitals. The second argument of the charge and payment functions is 1 for the ukt columns
// and 2 for the ukv columns.
const QString kStudent = QStringLiteral(
    " select f_npm, f_ipk, fn_skstempuhmhs(f_mahasiswa_id), \"f_countA\", \"f_countB\", \"f_countC\", \"f_countD\", "
    "\"f_countE\", fn_tagihansemester(f_mahasiswa_id, 1, :thakad, cint2(:semester), cint2(:perkuliahan)) as "
    "tagihanukt, fn_tagihansemester(f_mahasiswa_id, 2, :thakad, cint2(:semester), cint2(:perkuliahan)) as "
    "tagihanukv, fn_pembayaransemester(f_mahasiswa_id, 1, :thakad, cint2(:semester), cint2(:perkuliahan)) as "
    "bayarukt, fn_pembayaransemester(f_mahasiswa_id, 2, :thakad, cint2(:semester), cint2(:perkuliahan)) as "
    "bayarukv, fn_saldoakhir(f_mahasiswa_id) as saldoakhir from tbl_mahasiswa where f_mahasiswa_id = :mahasiswa_id");

const QString kSignatory = QStringLiteral("select fn_pejabatkrs(cint8(:progdi_id))");
} // namespace

void WriteKrsCardSnapshot(const QString &studentId, const AcademicPeriod &period)
{
    // PrepareKrsCard takes the file name from this global, so nothing may set it to another file
    // between the two calls.
    gCdsFile = kKrsCardCds;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    DM->ZRs->close();
    q->setSql(kLines);
    // Fills the :dosenke argument of fn_dosenjadwal, so the dosen column is always asked for with
    // 1.
    q->bind(QStringLiteral("dosenke"), 1);
    q->bind(QStringLiteral("mahasiswa_id"), studentId);
    q->bind(QStringLiteral("thakad"), period.thakad);
    q->bind(QStringLiteral("semester"), period.semester);
    q->bind(QStringLiteral("perkuliahan"), period.perkuliahan);
    // SaveSnapshot is given only the file name, so the SQL and all its values must already be set
    // on the shared query.
    DM->SaveSnapshot(gCdsFile);
}

QString KrsCardSignatory(const QString &progdiId)
{
    // Starts empty, which is what the caller gets when the programme has no signatory.
    QString name;
    QueryScalar(kSignatory, name, {{QStringLiteral("progdi_id"), progdiId}});
    return name;
}

// Expects the snapshot to be written already. The period title is joined and put in capitals:
// "Ganjil", "Reguler" and 2023 become "GANJIL - REGULER - TAHUN 2023". The report keeps using rows
// as its dataset, so rows must stay alive until the card has been printed.
void PrepareKrsCard(plat::Report *report, plat::ClientDataset *rows, const KrsCardStudent &student,
                    const ShownPeriod &shown)
{
    const AcademicPeriod &period = shown.period;
    // The student's record: grade counts by position, the rest by name; no row leaves them empty.
    QString counts[5], ipk, sksTempuh, tagihanUkt, tagihanUkv, bayarUkt, bayarUkv, sisaUkt, sisaUkv, saldo;
    {
        // The block ends the use of the shared query before the report is loaded; the values live
        // on in the strings above.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kStudent,
                  {{QStringLiteral("thakad"), period.thakad},
                   {QStringLiteral("semester"), period.semester},
                   {QStringLiteral("perkuliahan"), period.perkuliahan},
                   {QStringLiteral("mahasiswa_id"), student.id}});
        if (!q->isEmpty()) {
            // Position 3 + i holds the count of grade A for i = 0 up to grade E for i = 4.
            for (int i = 0; i < 5; ++i)
                counts[i] = q->field(3 + i).asString();
            const auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)).asString(); };
            // Cuts the text to four characters and does not round: "3.478" becomes "3.47".
            ipk = TextLeft(f("f_ipk"), 4);
            sksTempuh = f("fn_skstempuhmhs");
            tagihanUkt = FormatThousands(f("tagihanukt"));
            tagihanUkv = FormatThousands(f("tagihanukv"));
            bayarUkt = FormatThousands(f("bayarukt"));
            bayarUkv = FormatThousands(f("bayarukv"));
            // Paid minus charged, so a negative figure is still owed: 1500000 paid against 2000000
            // charged gives -500000. The raw texts are used for the subtraction, and an empty one
            // counts as 0.
            sisaUkt = FormatThousands(QString::number(StrToIntOrZero(f("bayarukt")) - StrToIntOrZero(f("tagihanukt"))));
            sisaUkv = FormatThousands(QString::number(StrToIntOrZero(f("bayarukv")) - StrToIntOrZero(f("tagihanukv"))));
            saldo = FormatThousands(f("saldoakhir"));
        }
    }

    gReportFile = kKrsCardReport;
    // The dataset may still hold the card printed before, so it is closed before the new snapshot
    // is loaded.
    rows->close();
    rows->loadFromFile(gCdsDir + gCdsFile);
    // Clears what the previous student left, since the same report object can be used for a series
    // of cards.
    report->clearVariables();
    report->loadFromFile(gReportDir + gReportFile);
    report->setDataset(rows);
    const auto set = [report](const char *name, const QString &value) {
        report->setVariable(QString::fromLatin1(name), value);
    };
    set("thakad", (shown.semesterName + QStringLiteral(" - ") + shown.perkuliahanName + QStringLiteral(" - TAHUN ")
                   + period.thakad)
                      .toUpper());
    set("tanggal", fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), ServerNow()));
    set("fakultas", student.fakultas);
    set("nama", student.nama);
    set("nim", student.nim);
    set("nirm", student.nirm);
    set("dosen", student.dosen);
    set("peminatan", student.peminatan);
    set("namapejabat", student.namapejabat);
    set("nocetakan", student.nocetakan);
    // In the same order as counts, so index i links each variable to its grade.
    const char *const countNames[5] = {"nA", "nB", "nC", "nD", "nE"};
    for (int i = 0; i < 5; ++i)
        set(countNames[i], counts[i]);
    set("ipk", ipk);
    set("skstempuh", sksTempuh);
    set("tagihanukt", tagihanUkt);
    set("tagihanukv", tagihanUkv);
    set("bayarukt", bayarUkt);
    set("bayarukv", bayarUkv);
    set("sisaukt", sisaUkt);
    set("sisaukv", sisaUkv);
    set("saldoakhir", saldo);
}
