/*
 * Offers the classes of a period in a dialog and registers the student for the one picked.
 * KrsClassLists keeps one list per key and reads it again only when the server's version for the
 * period has changed, so opening the picker again mostly costs one short call. FormCreate fills
 * the grid from that list; a double-click or Enter sends the row's class with the student and
 * period of m_scope to the server. A text in the answer is shown and leaves the dialog open, an
 * empty one closes it with accept().
 */
#include "krs/unitKRSJadwal.h"

#include "core/helpers.h"
#include "core/periodchoices.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <algorithm>

TfrmKRSJadwal *frmKRSJadwal = nullptr;

// In k, induk is the class whose meetings and lecturers are shown: class 12 joined to host 7 has
// induk 7, and without a host coalesce gives 12 itself. The outer joins keep a class that has no
// meeting or lecturer yet, with an empty text. Several meetings or lecturers come as lines of one
// cell, which is why the grid fits its row heights.
const QString &KrsPickerSchedulesSql()
{
    // The meetings and lecturers are gathered for the listed classes only (a joint member shows
    // its host's) and joined once, not looked up class by class.
    static const QString sql = QStringLiteral(
        "WITH k AS (SELECT j.f_jadwal_id, coalesce(j.f_jadwalgabungan_id, j.f_jadwal_id) AS induk, m.f_kodemk, "
        "j.f_kelas, m.f_namamk, m.f_sks FROM tbl_jadwal j JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id "
        "where j.f_progdi_id = :progdi_id and j.f_daftarkelas_id = :daftarkelas_Id and j.f_thakad = :thakad and "
        "j.f_semester = :semester and j.f_perkuliahan = :perkuliahan and m.f_kurikulum = :kurikulum) "
        "SELECT k.f_jadwal_id, k.f_kodemk, k.f_kelas, k.f_namamk, k.f_sks, coalesce(p.teks, '') AS fn_jadwalpertemuan, "
        "coalesce(d.teks, '') AS fn_dosenjadwal FROM k "
        "LEFT JOIN (SELECT t.f_jadwal_id, string_agg(concat_ws(' ', chari(t.f_hari::integer), to_char(t.f_jammulai, "
        "'HH24:MI') || '-' || to_char(t.f_jamselesai, 'HH24:MI'), r.f_koderuang), E'\\n' ORDER BY t.f_hari, "
        "t.f_jammulai) AS teks FROM tbl_jadwalpertemuan t LEFT JOIN tbl_ruang r ON r.f_ruang_id = t.f_ruang_id "
        "WHERE t.f_jadwal_id IN (SELECT induk FROM k) GROUP BY t.f_jadwal_id) p ON p.f_jadwal_id = k.induk "
        "LEFT JOIN (SELECT s.f_jadwal_id, string_agg(g.f_nama, E'\\n' ORDER BY s.f_urutandosen, s.f_jadwaldosen_id) "
        "AS teks FROM tbl_jadwaldosen s JOIN tbl_pegawai g ON g.f_pegawai_id = s.f_pegawai_id "
        "WHERE s.f_jadwal_id IN (SELECT induk FROM k) GROUP BY s.f_jadwal_id) d ON d.f_jadwal_id = k.induk "
        "ORDER BY k.f_namamk, k.f_kelas ");
    return sql;
}

// Asks by period alone, not by programme, class list or curriculum: a new version makes each kept
// list of that period be read again at its next use.
const QString &KrsClassListVersionSql()
{
    static const QString sql =
        QStringLiteral("select fn_jadwalversi(:thakad, cint2(:semester), cint2(:perkuliahan))");
    return sql;
}

KrsClassLists::KrsClassLists() = default;
KrsClassLists::~KrsClassLists() = default;

// The result refers to rows kept in m_kept. It holds until this key's list is read again or the
// KrsClassLists object goes, so callers use it at once and do not store it.
const plat::ClientDataset &KrsClassLists::current(const Key &key)
{
    // The version first: a change that lands while the list is read makes the next check read
    // it again, never keeps a newer list under an older version.
    const qint64 version = CallServerFunction(KrsClassListVersionSql(),
                                              {{QStringLiteral("thakad"), key.period.thakad},
                                               {QStringLiteral("semester"), key.period.semester},
                                               {QStringLiteral("perkuliahan"), key.period.perkuliahan}})
                               .toLongLong();
    // A key not seen before gets an entry without rows here, which forces the first read. After
    // that, a kept version 5 is used as long as the server answers 5; an answer of 6 leads to a
    // new read.
    Kept &kept = m_kept[key];
    if (kept.rows && kept.version == version)
        return *kept.rows;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    SqlParamList params = key.period.Params();
    params.emplace_back(QStringLiteral("progdi_id"), key.progdiId);
    params.emplace_back(QStringLiteral("daftarkelas_Id"), key.daftarKelasId);
    params.emplace_back(QStringLiteral("kurikulum"), key.kurikulum);
    OpenQuery(q, KrsPickerSchedulesSql(), params);
    // The rows are copied into a dataset of their own, because DM->ZQueryRs is shared and soon
    // holds another result.
    auto rows = std::make_unique<plat::ClientDataset>();
    rows->copyFrom(*q);
    q->close();
    // Rows and version are replaced together and only after the whole list is read; if the query
    // throws, the entry keeps its old rows under their old version and the next call tries again.
    kept.rows = std::move(rows);
    kept.version = version;
    return *kept.rows;
}

// Both statements take the same seven parameters, so GridDblClick builds one set and the bypass
// flag changes nothing but the function called.
const QString &KrsRegisterSql(bool bypass)
{
    static const QString plain = QStringLiteral(
        "select fn_inputkrsmhs(cint8(:mahasiswa_id), cint8(:jadwal_id), :thakad, cint2(:semester), cint2(:perkuliahan), "
        ":komputer, :username)");
    static const QString bypassing = QStringLiteral(
        "select fn_inputkrsmhs_bypass(cint8(:mahasiswa_id), cint8(:jadwal_id), :thakad, cint2(:semester), "
        "cint2(:perkuliahan), :komputer, :username)");
    return bypass ? bypassing : plain;
}

namespace {
// The places are the column numbers used below as plain figures: 1 is the ID, 2 the course code, 7
// the lecturers. Moving a title means changing LoadSchedules and the alignment hook too.
const QStringList kTitles{QStringLiteral("No"),         QStringLiteral("ID"),  QStringLiteral("Kode MK"),
                          QStringLiteral("Kelas"),      QStringLiteral("Matakuliah"), QStringLiteral("SKS"),
                          QStringLiteral("Pertemuan"), QStringLiteral("Pengajar")};
constexpr int kIdCol = 1;

QString fieldOf(const plat::RowSource &src, int row, const char *field)
{
    return src.text(row, src.fieldIndex(QString::fromLatin1(field)));
}
} // namespace

TfrmKRSJadwal::TfrmKRSJadwal(KrsPickerScope scope, QWidget *owner)
    : QDialog(owner),
      m_scope(std::move(scope)),
      m_instance(std::make_unique<FormInstance<TfrmKRSJadwal>>(frmKRSJadwal, this))
{
    setUp();
    setObjectName(QStringLiteral("frmKRSJadwal"));
}

// Leaves m_instance empty and sets no object name, so a picker built this way does not enter
// itself in frmKRSJadwal.
TfrmKRSJadwal::TfrmKRSJadwal(Twin, KrsPickerScope scope, QWidget *owner)
    : QDialog(owner), m_scope(std::move(scope))
{
    setUp();
}

TfrmKRSJadwal::~TfrmKRSJadwal() = default;

void TfrmKRSJadwal::setUp()
{
    setupUi(this);
    Grid->setRowSelect(true);
    Grid->setSortOnTitleClick(false);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        // The code, course name, meetings and lecturers go left; the other columns and the heading
        // row are centred.
        const bool left = row > 0 && (col == 2 || col == 4 || col == 6 || col == 7);
        h = left ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this] { GridDblClick(); });
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

void TfrmKRSJadwal::FormCreate()
{
    InitGrid();
    LoadSchedules();
}

void TfrmKRSJadwal::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList(kTitles);
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    Grid->setColWidth(kIdCol, 0);
}

void TfrmKRSJadwal::LoadSchedules()
{
    InitGrid();
    plat::WaitCursor wait;
    const KrsClassLists::Key key{m_scope.progdiId, m_scope.daftarKelasId, m_scope.period, m_scope.kurikulum};
    // Without the window's kept lists (a picker opened on its own) the list is read now.
    std::shared_ptr<KrsClassLists> lists = m_scope.classLists ? m_scope.classLists : std::make_shared<KrsClassLists>();
    // rows points into lists. For a picker opened on its own this local pointer is the sole owner,
    // so it has to live until the grid is filled.
    const plat::ClientDataset &rows = lists->current(key);
    plat::GridUpdate update(Grid);
    Grid->loadRows(rows, {{kIdCol, "f_jadwal_id"},
                          {2, [](const plat::RowSource &s, int r) { return QLatin1Char(' ') + fieldOf(s, r, "f_kodemk"); }},
                          {3, "f_kelas"},
                          {4, "f_namamk"},
                          {5, "f_sks"},
                          {6, "fn_jadwalpertemuan"},
                          {7, [](const plat::RowSource &s, int r) { return fieldOf(s, r, "fn_dosenjadwal").trimmed(); }}});
    Grid->autoSizeColumns(10);
    // The ID column gets width 0 after the sizing: it stays out of sight and adds nothing to the
    // sum below, while GridDblClick still reads it.
    Grid->setColWidth(kIdCol, 0);
    int width = 0;
    for (int c = 0; c < Grid->colCount(); ++c)
        width += Grid->colWidth(c);
    // Fits the dialog to its columns with 30 to spare, but not below 400: columns of 520 give 550,
    // columns of 300 give 400. The height stays as it is.
    resize(std::max(width + 30, 400), height());
    Grid->numberRows();
    Grid->autoSizeRows(20);
}

void TfrmKRSJadwal::GridKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        GridDblClick();
}

void TfrmKRSJadwal::GridDblClick()
{
    const int row = Grid->currentRow();
    // Enter can arrive with no class chosen; the heading row, an empty list and a row without an
    // ID send nothing.
    if (row < 1 || Grid->isEmptyList() || Grid->cell(kIdCol, row).isEmpty())
        return;
    // The semester goes as its code, as the list is filtered by it: the server takes codes.
    const SqlParams params = {{QStringLiteral("mahasiswa_id"), m_scope.studentId},
                              {QStringLiteral("jadwal_id"), Grid->cell(kIdCol, row)},
                              {QStringLiteral("thakad"), m_scope.period.thakad},
                              {QStringLiteral("semester"), m_scope.period.semester},
                              {QStringLiteral("perkuliahan"), m_scope.period.perkuliahan},
                              {QStringLiteral("komputer"), gComputerName},
                              {QStringLiteral("username"), gUserName}};
    const auto statement = [this] { return KrsRegisterSql(m_scope.bypass); };
    const QString answer = CallServerFunction(statement(), params);
    // A text is the server's refusal: it is shown, the registered callback is not called and the
    // dialog stays open for another choice.
    if (!answer.isEmpty()) {
        ShowMessageBox(answer, 0);
        return;
    }
    // The repeat changes nothing on the server.
    ExecuteStatement(statement(), params);
    // The callback is optional. It runs before accept(), so the owner has been told by the time
    // the dialog closes.
    if (m_scope.registered)
        m_scope.registered();
    accept();
}
