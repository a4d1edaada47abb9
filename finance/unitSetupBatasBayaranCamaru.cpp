/*
 * Edits two payment windows, each with a start and an end made of a date and a time. The
 * constructor builds two alike groups through one lambda, and showWindow fills either of them from
 * its own query. A save asks for confirmation, writes both ends of its group in one statement and
 * then loads the other group from the database. FormCreate loads both groups and must run after
 * the constructor.
 */
#include "finance/unitSetupBatasBayaranCamaru.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "finance/unitBatasPeriodeBayar.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TfrmBatasPeriodeBayarCamaru *frmBatasPeriodeBayarCamaru = nullptr;

namespace bataspmb {
// The start comes first and the end second; showWindow reads the columns by position, so
// kReRegistration keeps the same order.
const QString kFormFee = QStringLiteral(
    "select f_awalbayar_formulir, f_akhirbayar_formulir from tbl_keuanganmhs_batasbayar_camaru limit 1");
const QString kReRegistration = QStringLiteral(
    "select f_awalbayar_her, f_akhirbayar_her from tbl_keuanganmhs_batasbayar_camaru limit 1");
// The update has no condition and relies on the table's single row: with no row it changes
// nothing. The pattern has to match the text WindowText builds, day first and 24-hour time to the
// minute.
const QString kSaveFormFee = QStringLiteral(
    "update tbl_keuanganmhs_batasbayar_camaru SET  f_awalbayar_formulir = to_timestamp(:awalbayar_formulir, "
    "'DD/MM/YYYY HH24:MI'),  f_akhirbayar_formulir = to_timestamp(:akhirbayar_formulir, 'DD/MM/YYYY HH24:MI')  ");
const QString kSaveReRegistration = QStringLiteral(
    "update tbl_keuanganmhs_batasbayar_camaru SET  f_awalbayar_her = to_timestamp(:awalbayar_her, 'DD/MM/YYYY "
    "HH24:MI'),  f_akhirbayar_her = to_timestamp(:akhirbayar_her, 'DD/MM/YYYY HH24:MI')  ");

QDateEdit *datePicker(const char *name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    // Today stays in the picker when the database holds no date for it.
    d->setDate(QDate::currentDate());
    return d;
}
QTimeEdit *timePicker(const char *name, QWidget *parent)
{
    auto *t = new QTimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    // Hours and minutes are all that shows, which matches the minutes the save statements store.
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}
// A stored start and end into their pickers; nothing stored keeps them.
void showWindow(const QString &sql, QDateEdit *startDate, QTimeEdit *startTime, QDateEdit *endDate, QTimeEdit *endTime)
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, sql);
    if (q->isEmpty())
        return;
    // Field 0 is the start and field 1 the end, in both queries.
    const QDateTime start = q->field(0).asDateTime();
    const QDateTime end = q->field(1).asDateTime();
    // Start and end are checked apart, so a window with just one of them stored still shows that
    // one, while the other pickers keep their values.
    if (start.isValid()) {
        startDate->setDate(start.date());
        startTime->setTime(start.time());
    }
    if (end.isValid()) {
        endDate->setDate(end.date());
        endTime->setTime(end.time());
    }
}
} // namespace bataspmb

TfrmBatasPeriodeBayarCamaru::TfrmBatasPeriodeBayarCamaru(QWidget *parent)
    : QDialog(parent), m_instance(frmBatasPeriodeBayarCamaru, this)
{
    using namespace bataspmb;
    setObjectName(QStringLiteral("frmBatasPeriodeBayarCamaru"));
    setWindowTitle(QStringLiteral("SETUP BATAS PEMBAYARAN CAMARU"));
    // The pickers and the button are passed as references to pointers, so the lambda sets the
    // form's own members. They have no value before it has run for their group.
    auto group = [this](const QString &title, QDateEdit *&d1, QTimeEdit *&t1, QDateEdit *&d2, QTimeEdit *&t2,
                        QPushButton *&button, const char *names[5]) {
        auto *box = new QGroupBox(title, this);
        auto *g = new QGridLayout(box);
        d1 = datePicker(names[0], box);
        t1 = timePicker(names[1], box);
        d2 = datePicker(names[2], box);
        t2 = timePicker(names[3], box);
        button = new QPushButton(QStringLiteral("&Proses"), box);
        button->setObjectName(QLatin1String(names[4]));
        g->addWidget(new QLabel(QStringLiteral("Mulai Bayar"), box), 0, 0);
        g->addWidget(d1, 0, 1);
        g->addWidget(t1, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Akhir Bayar"), box), 1, 0);
        g->addWidget(d2, 1, 1);
        g->addWidget(t2, 1, 2);
        g->addWidget(button, 2, 2);
        return box;
    };
    // The names stand in the order in which the lambda uses them: start date, start time, end
    // date, end time, button.
    const char *formFee[5] = {"edtTglMulai", "edtJam1", "edtTglTutup", "edtJam2", "btnSimpan"};
    const char *her[5] = {"edtAwalHer", "edtAwalHerJam", "edtAkhirHer", "edtAkhirHerJam", "btnProsesHer"};
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group(QStringLiteral("FORMULIR"), edtTglMulai, edtJam1, edtTglTutup, edtJam2, btnSimpan, formFee));
    layout->addWidget(group(QStringLiteral(" DAFTAR ULANG "), edtAwalHer, edtAwalHerJam, edtAkhirHer, edtAkhirHerJam,
                            btnProsesHer, her));
    // Connected after both groups are built, because the buttons are created there.
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmBatasPeriodeBayarCamaru::btnSimpanClick);
    plat::connectGuarded(btnProsesHer, &QPushButton::clicked, this, &TfrmBatasPeriodeBayarCamaru::btnProsesHerClick);
}

TfrmBatasPeriodeBayarCamaru::~TfrmBatasPeriodeBayarCamaru() = default;

void TfrmBatasPeriodeBayarCamaru::FormCreate()
{
    LoadReRegistrationWindow();
    LoadFormFeeWindow();
}

void TfrmBatasPeriodeBayarCamaru::LoadFormFeeWindow()
{
    bataspmb::showWindow(bataspmb::kFormFee, edtTglMulai, edtJam1, edtTglTutup, edtJam2);
}

void TfrmBatasPeriodeBayarCamaru::LoadReRegistrationWindow()
{
    bataspmb::showWindow(bataspmb::kReRegistration, edtAwalHer, edtAwalHerJam, edtAkhirHer, edtAkhirHerJam);
}

void TfrmBatasPeriodeBayarCamaru::btnSimpanClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirmation"), QStringLiteral("Anda Yakin Ingin Merubah Batas Bayar Formulir PMB ?")))
        return;
    // Both ends are sent together, so changing only the end also writes the start as it is shown.
    ExecuteStatement(bataspmb::kSaveFormFee, {{QStringLiteral("awalbayar_formulir"), WindowText(edtTglMulai, edtJam1)},
                                              {QStringLiteral("akhirbayar_formulir"), WindowText(edtTglTutup, edtJam2)}});
    // Changes not yet saved in the re-registration pickers are replaced by the stored values here,
    // while the form-fee pickers keep what was just sent.
    LoadReRegistrationWindow();
    ShowMessageBox(QStringLiteral("Data Sudah Di Update"), 1);
}

void TfrmBatasPeriodeBayarCamaru::btnProsesHerClick()
{
    // Declining returns before anything is written or reloaded, so the pickers keep what was
    // entered.
    if (!plat::dialogs().confirm(QStringLiteral("Confirmation"), QStringLiteral("Anda Yakin Ingin Merubah Batas Bayar Daftar Ulang PMB ?")))
        return;
    ExecuteStatement(bataspmb::kSaveReRegistration,
                     {{QStringLiteral("awalbayar_her"), WindowText(edtAwalHer, edtAwalHerJam)},
                      {QStringLiteral("akhirbayar_her"), WindowText(edtAkhirHer, edtAkhirHerJam)}});
    // The mirror of btnSimpanClick: unsaved changes in the form-fee pickers give way to the stored
    // values.
    LoadFormFeeWindow();
    ShowMessageBox(QStringLiteral("Data Sudah Di Update"), 1);
}
