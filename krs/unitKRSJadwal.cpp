#include "krs/unitKRSJadwal.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <algorithm>

TfrmKRSJadwal *frmKRSJadwal = nullptr;

const QString &KrsPickerSchedulesSql()
{
    static const QString sql = QStringLiteral(
        "SELECT f_jadwal_id, f_kodemk, f_kelas, f_namamk, f_sks, pertemuan AS fn_jadwalpertemuan, dosen AS "
        "fn_dosenjadwal FROM v_jadwaldaftar where f_progdi_id = :progdi_id and f_daftarkelas_Id = :daftarkelas_Id and "
        "f_thakad = :thakad and f_semester = :semester and f_perkuliahan = :perkuliahan and f_kurikulum = :kurikulum "
        "ORDER BY f_namamk, f_kelas ");
    return sql;
}

namespace {
const QString kRegister = QStringLiteral(
    "select fn_inputkrsmhs(cint8(:mahasiswa_id), cint8(:jadwal_id), :thakad, cint2(:semester), cint2(:perkuliahan), "
    ":komputer, :username)");
const QString kRegisterBypass = QStringLiteral(
    "select fn_inputkrsmhs_bypass(cint8(:mahasiswa_id), cint8(:jadwal_id), :thakad, cint2(:semester), "
    "cint2(:perkuliahan), :komputer, :username)");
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
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, KrsPickerSchedulesSql(),
              {{QStringLiteral("progdi_id"), m_scope.progdiId},
               {QStringLiteral("daftarkelas_Id"), m_scope.daftarKelasId},
               {QStringLiteral("thakad"), m_scope.thakad},
               {QStringLiteral("semester"), m_scope.semester},
               {QStringLiteral("perkuliahan"), m_scope.perkuliahan},
               {QStringLiteral("kurikulum"), m_scope.kurikulum}});
    plat::GridUpdate update(Grid);
    Grid->loadRows(*q, {{kIdCol, "f_jadwal_id"},
                        {2, [](const plat::RowSource &s, int r) { return QLatin1Char(' ') + fieldOf(s, r, "f_kodemk"); }},
                        {3, "f_kelas"},
                        {4, "f_namamk"},
                        {5, "f_sks"},
                        {6, "fn_jadwalpertemuan"},
                        {7, [](const plat::RowSource &s, int r) { return fieldOf(s, r, "fn_dosenjadwal").trimmed(); }}});
    q->close();
    Grid->autoSizeColumns(10);
    Grid->setColWidth(kIdCol, 0);
    int width = 0;
    for (int c = 0; c < Grid->colCount(); ++c)
        width += Grid->colWidth(c);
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
    if (row < 1 || Grid->isEmptyList() || Grid->cell(kIdCol, row).isEmpty())
        return;
    // The semester goes as its code, as the list is filtered by it: the server takes codes.
    const SqlParams params = {{QStringLiteral("mahasiswa_id"), m_scope.studentId},
                              {QStringLiteral("jadwal_id"), Grid->cell(kIdCol, row)},
                              {QStringLiteral("thakad"), m_scope.thakad},
                              {QStringLiteral("semester"), m_scope.semester},
                              {QStringLiteral("perkuliahan"), m_scope.perkuliahan},
                              {QStringLiteral("komputer"), gComputerName},
                              {QStringLiteral("username"), gUserName}};
    const auto statement = [this] { return m_scope.bypass ? kRegisterBypass : kRegister; };
    const QString answer = CallServerFunction(statement(), params);
    if (!answer.isEmpty()) {
        ShowMessageBox(answer, 0);
        return;
    }
    // The repeat changes nothing on the server.
    ExecuteStatement(statement(), params);
    if (m_scope.registered)
        m_scope.registered();
    accept();
}
