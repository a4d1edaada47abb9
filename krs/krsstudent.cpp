#include "krs/krsstudent.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/activationfocus.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The student and his summary; the admission answer is asked only by the windows that use it.
QString KrsStudentSql(bool asksAdmission, bool byClassList)
{
    return QStringLiteral(
               " select f_mahasiswa_id,f_foto, f_npm,  f_nama,f_nirm, f_angkatan,f_kurikulum, f_progdi_id, "
               "fn_ipkmhs(f_mahasiswa_id), fn_namadosen(f_dosenpembimbing_id_1),  fn_statusaktifmhs(f_statusaktif) , "
               "fn_saldoakhir(f_mahasiswa_id),  fn_skssemester(f_mahasiswa_id, :thakad, cint2(:semester), "
               "cint2(:perkuliahan)), fn_peminatan(f_peminatan_id), fn_cetakkrs(f_statuscetakkrs), ")
           + (asksAdmission ? QStringLiteral(" fn_caninsertkrs(f_mahasiswa_id) , ") : QString())
           + QStringLiteral(
               " fn_maxsks(f_mahasiswa_id, f_progdi_id) ,   fn_tagihansemester_2017(f_mahasiswa_id, 1, :thakad, "
               "cint2(:semester), cint2(:perkuliahan)) as tagihanukt,  fn_tagihansemester_2017(f_mahasiswa_id, 2, "
               ":thakad, cint2(:semester), cint2(:perkuliahan)) as tagihanukv,  "
               "fn_pembayaransemester_2017(f_mahasiswa_id, 1, :thakad, cint2(:semester), cint2(:perkuliahan)) as "
               "bayarukt,  fn_pembayaransemester_2017(f_mahasiswa_id, 2, :thakad, cint2(:semester), "
               "cint2(:perkuliahan)) as bayarukv,  fn_statusreduksi(f_mahasiswa_id,:thakad, cint2(:semester))  from "
               "tbl_mahasiswa where f_npm = :npm and ")
           + (byClassList ? QStringLiteral(" f_daftarkelas_id   = :daftarkelas_id and ") : QString())
           + QStringLiteral(" f_progdi_id   = :progdi_id  ");
}

const QString &KrsRowsSql()
{
    static const QString sql = QStringLiteral(
        " select *, fn_kelas(f_jadwal_id),  fn_jadwalpertemuan(f_jadwal_id),  fn_dosenjadwal(f_jadwal_id)  from "
        "v_krsmatakuliah where  f_mahasiswa_id = :mahasiswa_id and  f_thakad = :thakad and f_semester = :semester  and "
        "f_perkuliahan = :perkuliahan  order by f_kodemk ");
    return sql;
}

namespace {
const QString kKrsDelete = QStringLiteral("select fn_deletekrs( cint(:krs_id), :username)");

const QStringList kSummaryKeys{
    QStringLiteral("ANGKATAN"),        QStringLiteral("KONSENTRASI"),    QStringLiteral("NIRM"),
    QStringLiteral("DOSEN PA"),        QStringLiteral("KURIKULUM"),      QStringLiteral("STATUS AKADEMIK"),
    QStringLiteral("IPK"),             QStringLiteral("SKS PROGRAM / MAX SKS"), QStringLiteral("SALDO AKHIR"),
    QStringLiteral("TAGIHAN UKT"),     QStringLiteral("BAYAR UKT"),      QStringLiteral("TAGIHAN UKV"),
    QStringLiteral("BAYAR UKV"),       QStringLiteral("STATUS REDUKSI"), QStringLiteral("STATUS CETAK KRS")};

QString fieldOf(const plat::RowSource &src, int row, const QString &field)
{
    return src.text(row, src.fieldIndex(field));
}
} // namespace

plat::GridField::Format KrsFieldText(const QString &field)
{
    return [field](const plat::RowSource &src, int row) { return fieldOf(src, row, field); };
}

plat::GridField::Format KrsFieldTrimmed(const QString &field)
{
    return [field](const plat::RowSource &src, int row) { return fieldOf(src, row, field).trimmed(); };
}

plat::GridField::Format KrsFieldBlankPrefixed(const QString &field)
{
    return [field](const plat::RowSource &src, int row) { return QLatin1Char(' ') + fieldOf(src, row, field); };
}

plat::GridField::Format KrsFieldDateTime(const QString &field)
{
    return [field](const plat::RowSource &src, int row) {
        const QDateTime dt = plat::Field(&src, row, src.fieldIndex(field)).asDateTime();
        return dt.isValid() ? fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY HH:mm"), dt) : QString();
    };
}

std::vector<KrsColumn> KrsLeadingColumns()
{
    return {
        {QStringLiteral("NO"), {}},
        {QStringLiteral("ID KRS"), KrsFieldText(QStringLiteral("f_krs_id"))},
        {QStringLiteral("KODEMK"), KrsFieldBlankPrefixed(QStringLiteral("f_kodemk")), true},
        {QStringLiteral("KLS"), KrsFieldText(QStringLiteral("fn_kelas"))},
        {QStringLiteral("NAMAMK"), KrsFieldText(QStringLiteral("f_namamk")), true},
        {QStringLiteral("SKS"), KrsFieldText(QStringLiteral("f_sks"))},
        {QStringLiteral("PERTEMUAN"), KrsFieldText(QStringLiteral("fn_jadwalpertemuan")), true},
        {QStringLiteral("DOSEN"), KrsFieldTrimmed(QStringLiteral("fn_dosenjadwal")), true},
        {QStringLiteral("UKV"), KrsFieldText(QStringLiteral("f_tarifukv"))},
        {QStringLiteral("TARIF KHUSUS "), KrsFieldText(QStringLiteral("f_tarifmatakuliah"))},
    };
}

std::vector<KrsColumn> KrsTrailingColumns()
{
    return {
        {QStringLiteral("NA"), KrsFieldText(QStringLiteral("f_nilaihuruf"))},
        {QStringLiteral("KOMPUTER"), KrsFieldText(QStringLiteral("f_komputer"))},
        {QStringLiteral("USER"), KrsFieldText(QStringLiteral("f_username"))},
        {QStringLiteral("TGL EDIT"), KrsFieldDateTime(QStringLiteral("f_tanggalupdate"))},
        {QStringLiteral("FLAG"), KrsFieldText(QStringLiteral("f_value"))},
    };
}

std::vector<KrsColumn> KrsColumnsWithMarks(const std::vector<std::pair<QString, QString>> &marks)
{
    std::vector<KrsColumn> columns = KrsLeadingColumns();
    for (const auto &[title, field] : marks)
        columns.push_back({title, KrsFieldText(field)});
    for (KrsColumn &c : KrsTrailingColumns())
        columns.push_back(std::move(c));
    return columns;
}

TKrsStudentWindow::TKrsStudentWindow(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_DeleteOnClose); }

TKrsStudentWindow::~TKrsStudentWindow() = default;

void TKrsStudentWindow::Bind(const Controls &c, std::vector<KrsColumn> columns, bool asksAdmission)
{
    m_c = c;
    m_columns = std::move(columns);
    m_asksAdmission = asksAdmission;
    plat::focusOnActivation(this, c.nim);

    plat::StringGrid *g = c.grid;
    g->setSortOnTitleClick(false);
    g->setCellVerticalAlignment(Qt::AlignTop);
    g->setAlignmentHook([this](int col, int row, Qt::Alignment &h) {
        const bool left = row > 0 && col < int(m_columns.size()) && m_columns[size_t(col)].left;
        h = left ? Qt::AlignLeft : Qt::AlignHCenter;
    });

    plat::StringGrid *box = c.box;
    box->setFixedRows(1);
    box->setFixedCols(0);
    box->setAutoNumber(false);
    box->setSortOnTitleClick(false);
    box->setBanding(false);
    box->initList({QStringLiteral("INFORMASI"), QStringLiteral("KETERANGAN")});
    box->setDefaultRowHeight(20);
    box->setSelectionMode(QAbstractItemView::NoSelection);
    box->setFocusPolicy(Qt::NoFocus);
    box->setRowCount(1 + KrsSummary::Count);
    for (int r = 1; r <= KrsSummary::Count; ++r) {
        box->setRowHeight(r, -1);
        box->setCell(0, r, kSummaryKeys[r - 1]);
    }
    box->setColumnAlignment(0, Qt::AlignLeft);
    box->setColumnAlignment(1, Qt::AlignLeft);
    box->setRowHeight(0, 24);
    box->setColWidth(0, 170);
    box->setColWidth(1, 260);
    // The fifteen rows show whole.
    box->setMinimumHeight(24 + 20 * KrsSummary::Count + 2 * box->frameWidth() + 4);

    c.nim->setMaxLength(10);
    using Self = TKrsStudentWindow;
    if (c.daftarKelas)
        plat::connectGuarded(c.daftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(c.jurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(c.nim, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(c.keluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

void TKrsStudentWindow::FormCreate()
{
    ClearStudent();
    m_c.image->setPixmap(Shell().headerPicture());
    m_c.foto->setPixmap(Shell().defaultPhoto());
    FillProgdiComboForUser(m_c.jurusan);
    m_c.jurusan->setDisplayColumn(2);
    if (m_c.daftarKelas) {
        FillClassComboForUser(m_c.daftarKelas);
        m_c.daftarKelas->setDisplayColumn(1);
    }
    m_c.semester->setDisplayColumn(1);
    FillAcademicYearCombo(m_c.thakad);
    FillLectureKinds(m_c.perkuliahan);
    cmbDaftarKelasClick();
}

void TKrsStudentWindow::cmbDaftarKelasClick()
{
    const QString kind = SemesterSystem();
    FillSemesterCombo(m_c.semester, kind);
    if (FollowsActivePeriod()) {
        SelectActiveSemester(m_c.semester, kind);
        SelectActiveLectureKind(m_c.perkuliahan, kind);
        SelectActiveYear(m_c.thakad, kind);
    }
    InitGrid();
}

void TKrsStudentWindow::InitGrid()
{
    plat::StringGrid *g = m_c.grid;
    plat::GridUpdate update(g);
    g->setFixedRows(1);
    QStringList titles;
    for (const KrsColumn &c : m_columns)
        titles << c.title;
    g->initList(titles);
    g->setFixedCols(1);
    g->setRowHeight(0, 30);
    g->setDefaultRowHeight(25);
    g->autoSizeColumns(10);
    g->setColWidth(kIdCol, 0);
    AfterSizing();
}

void TKrsStudentWindow::ClearStudent()
{
    if (ClearsPhoto())
        m_c.foto->setPixmap(Shell().defaultPhoto());
    m_c.nama->clear();
    m_studentId.clear();
    m_nim.clear();
    plat::GridUpdate update(m_c.box);
    for (int r = 1; r <= KrsSummary::Count; ++r)
        m_c.box->setCell(1, r, QString());
}

QString TKrsStudentWindow::SummaryValue(int row) const { return m_c.box->cell(1, row); }

QString TKrsStudentWindow::ProgdiId() const { return m_c.jurusan->columnText(0); }
QString TKrsStudentWindow::DaftarKelasId() const { return m_c.daftarKelas ? m_c.daftarKelas->columnText(0) : QString(); }
// A window without a class list works in the general semester system.
QString TKrsStudentWindow::SemesterSystem() const
{
    return m_c.daftarKelas ? m_c.daftarKelas->columnText(2) : QStringLiteral("A");
}
QString TKrsStudentWindow::Thakad() const { return m_c.thakad->currentText(); }
QString TKrsStudentWindow::SemesterCode() const { return m_c.semester->columnText(0); }
int TKrsStudentWindow::Perkuliahan() const { return m_c.perkuliahan->currentIndex() + 1; }

void TKrsStudentWindow::edtNIMKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadStudent();
}

void TKrsStudentWindow::LoadWithBrowseDisabled()
{
    m_c.browse->setEnabled(false);
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{m_c.browse};
    LoadStudent();
}

void TKrsStudentWindow::FormActivate() { m_c.nim->setFocus(); }


void TKrsStudentWindow::LoadStudent()
{
    const QString typed = m_c.nim->text();
    if (typed.trimmed().isEmpty())
        return;
    QString admission;
    const bool byClassList = m_c.daftarKelas != nullptr;
    {
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(KrsStudentSql(m_asksAdmission, byClassList));
        q->bind(QStringLiteral("thakad"), Thakad());
        q->bind(QStringLiteral("semester"), SemesterCode());
        q->bind(QStringLiteral("perkuliahan"), Perkuliahan());
        q->bind(QStringLiteral("npm"), typed);
        if (byClassList)
            q->bind(QStringLiteral("daftarkelas_id"), DaftarKelasId());
        q->bind(QStringLiteral("progdi_id"), ProgdiId());
        q->open();
        if (q->isEmpty()) {
            q->close();
            ShowMessageBox(QStringLiteral("Tidak Ada Mahasiswa Dalam Jurusan Terpilih Dengan NIM :") + typed
                               + (byClassList ? QStringLiteral("\r\nPeriksa Filter Jurusan & Program Perkuliahan ...  ")
                                              : QStringLiteral("\r\nPeriksa Filter Jurusan  ...  ")),
                           0);
            m_c.nim->setFocus();
            return;
        }
        m_c.nama->setText(q->field(QStringLiteral("f_nama")).asString());
        m_studentId = q->field(QStringLiteral("f_mahasiswa_id")).asString();
        m_nim = q->field(QStringLiteral("f_npm")).asString();
        if (m_asksAdmission)
            admission = q->field(QStringLiteral("fn_caninsertkrs")).asString();
        writeSummary(*q);
        // The cached photo is named by the row's own NIM, never by what was typed.
        const QByteArray photo = q->field(QStringLiteral("f_foto")).asBytes();
        CacheStudentPhoto(m_nim, photo);
        showPhoto(photo);
    }
    StudentFound(admission);
    LoadKrsRows();
    StudentLoaded();
}

void TKrsStudentWindow::writeSummary(const plat::Query &q)
{
    const auto f = [&q](const char *name) { return q.field(QString::fromLatin1(name)).asString(); };
    const auto money = [&f](const char *name) { return FormatThousands(f(name)); };
    plat::StringGrid *b = m_c.box;
    plat::GridUpdate update(b);
    b->setCell(1, KrsSummary::Angkatan, f("f_angkatan"));
    b->setCell(1, KrsSummary::Konsentrasi, f("fn_peminatan"));
    b->setCell(1, KrsSummary::Nirm, f("f_nirm"));
    b->setCell(1, KrsSummary::DosenPa, f("fn_namadosen"));
    b->setCell(1, KrsSummary::Kurikulum, f("f_kurikulum"));
    b->setCell(1, KrsSummary::StatusAkademik, f("fn_statusaktifmhs"));
    b->setCell(1, KrsSummary::Ipk, TextLeft(f("fn_ipkmhs"), 4));
    b->setCell(1, KrsSummary::SksProgram, f("fn_skssemester") + QStringLiteral(" / ") + f("fn_maxsks"));
    b->setCell(1, KrsSummary::SaldoAkhir, money("fn_saldoakhir"));
    b->setCell(1, KrsSummary::TagihanUkt, money("tagihanukt"));
    b->setCell(1, KrsSummary::BayarUkt, money("bayarukt"));
    b->setCell(1, KrsSummary::TagihanUkv, money("tagihanukv"));
    b->setCell(1, KrsSummary::BayarUkv, money("bayarukv"));
    b->setCell(1, KrsSummary::StatusReduksi, f("fn_statusreduksi"));
    b->setCell(1, KrsSummary::StatusCetakKrs, f("fn_cetakkrs"));
    b->autoSizeColumn(1, 10);
}

void TKrsStudentWindow::showPhoto(const QByteArray &photo)
{
    // What was written is what shows: the cached file, or the default photo for a small one.
    const QPixmap cached = CachedPhoto(StudentPhotoPath(m_nim));
    if (!cached.isNull())
        m_c.foto->setPixmap(cached);
    else
        ShowPhoto(m_c.foto, photo);
}

bool TKrsStudentWindow::DeleteCurrentKrsRow()
{
    plat::StringGrid *g = m_c.grid;
    const int row = g->currentRow();
    if (row < 1 || g->isEmptyList())
        return false;
    const QString id = g->cell(kIdCol, row);
    if (id.isEmpty()
        || !plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Anda Yakin Ingin Hapus KRS ini  ?")))
        return false;
    // The log names the user; the server strips the quotes around the name. A refused row
    // (graded, or the KRS printed) stays and comes back with the reload.
    ExecuteStatement(kKrsDelete, {{QStringLiteral("krs_id"), id},
                                  {QStringLiteral("username"), QLatin1Char('\'') + gUserName + QLatin1Char('\'')}});
    g->removeRows(row);
    g->setFocus();
    g->numberRows();
    return true;
}

void TKrsStudentWindow::LoadKrsRows()
{
    InitGrid();
    if (m_studentId.isEmpty())
        return;
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, KrsRowsSql(),
              {{QStringLiteral("mahasiswa_id"), m_studentId},
               {QStringLiteral("thakad"), Thakad()},
               {QStringLiteral("semester"), SemesterCode()},
               {QStringLiteral("perkuliahan"), Perkuliahan()}});
    std::vector<plat::GridField> fields;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fill)
            fields.emplace_back(int(i), m_columns[i].fill);
    plat::StringGrid *g = m_c.grid;
    plat::GridUpdate update(g);
    g->loadRows(*q, fields);
    q->close();
    if (HasEntryRow())
        g->addRow();
    g->autoSizeColumns(10);
    g->setColWidth(kIdCol, 0);
    AfterSizing();
    g->numberRows();
    g->autoSizeRows(10);
}
