/*
 * Looks up one student by the number in edtCari and shows the data with the password. A change of
 * that text empties the last result through edtCariChange; btnCariClick then runs kFind on the
 * shared query DM->ZQueryRs and fills the fields from its row. Enter in the field does the same as
 * the button, because the event filter turns it into a click.
 */
#include "security/unitCariPasswordMhs.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "core/forminstance.h"
#include "security/unitSetupUserShared.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCariPasswordMhs *frmCariPasswordMhs = nullptr;

namespace {
// The function calls carry no alias, so PostgreSQL names their columns after the functions.
// btnCariClick reads them by those names, and an alias added here would break it.
const QString kFind = QStringLiteral(
    " select f_mahasiswa_id, fn_updatetranskripmhs(f_mahasiswa_id),f_npm,  f_nama, f_progdi_id, f_angkatan,  "
    "fn_namaprogdi(f_progdi_id), f_kurikulum, fn_passwordmhs(f_npm)  from tbl_mahasiswa where f_npm = :npm ");
} // namespace

TfrmCariPasswordMhs::TfrmCariPasswordMhs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCariPasswordMhs"));
    setWindowTitle(QStringLiteral("Cari Password Mahasiswa"));
    frmCariPasswordMhs = this;
    auto *layout = new QVBoxLayout(this);

    auto *search = new QGroupBox(QStringLiteral(" NIM MAHASISWA"), this);
    auto *searchRow = new QHBoxLayout(search);
    edtCari = new QLineEdit(search);
    edtCari->setObjectName(QStringLiteral("edtCari"));
    // The filter sees a key press before the line edit does, so a character it holds back never
    // gets into the text.
    edtCari->installEventFilter(this);
    SpeedButton1 = new QToolButton(search);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral(".."));
    btnCari = MakeButton(QStringLiteral("btnCari"), QStringLiteral("OK"), search);
    searchRow->addWidget(new QLabel(QStringLiteral("NIM "), search));
    searchRow->addWidget(edtCari, 1);
    searchRow->addWidget(SpeedButton1);
    searchRow->addWidget(btnCari);
    layout->addWidget(search);

    auto *data = new QGroupBox(QStringLiteral("DATA MAHASISWA"), this);
    auto *form = new QFormLayout(data);
    // The result labels can be selected with the mouse, so their text can be copied although it
    // cannot be edited.
    auto field = [data](const QString &name) {
        auto *label = new QLabel(data);
        label->setObjectName(name);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    edtNIM = field(QStringLiteral("edtNIM"));
    edtNama = field(QStringLiteral("edtNama"));
    edtAngkatan = field(QStringLiteral("edtAngkatan"));
    edtKurikulum = field(QStringLiteral("edtKurikulum"));
    edtIPK = field(QStringLiteral("edtIPK"));
    edtPassword = new QLineEdit(data);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setReadOnly(true);
    form->addRow(QStringLiteral("NIM"), edtNIM);
    form->addRow(QStringLiteral("NAMA"), edtNama);
    form->addRow(QStringLiteral("ANGKATAN"), edtAngkatan);
    form->addRow(QStringLiteral("KURIKULUM"), edtKurikulum);
    form->addRow(QStringLiteral("IPK"), edtIPK);
    form->addRow(QStringLiteral("PASSWORD"), edtPassword);
    layout->addWidget(data);
    btnKeluar = MakeButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnKeluar);
    layout->addLayout(buttons);

    // textChanged also fires when code sets the text, not just on typing, so a number filled in by
    // the program clears the old result too.
    plat::connectGuarded(edtCari, &QLineEdit::textChanged, this, &TfrmCariPasswordMhs::edtCariChange);
    plat::connectGuarded(btnCari, &QPushButton::clicked, this, &TfrmCariPasswordMhs::btnCariClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmCariPasswordMhs::SpeedButton1Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmCariPasswordMhs::btnKeluarClick);
    // Student and 15 are the same pair that SpeedButton1Click passes to OpenLookup; the two places
    // must agree.
    m_lookups.field(Lookup::Student, 15, edtCari, PickText::Number, PickId::None);
}

TfrmCariPasswordMhs::~TfrmCariPasswordMhs()
{
    // A later instance may have taken over the global pointer; only the one it still points to may
    // reset it.
    if (frmCariPasswordMhs == this)
        frmCariPasswordMhs = nullptr;
}

// Only digits, backspace and Enter reach the NIM; Enter clicks "OK".
bool TfrmCariPasswordMhs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edtCari || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        btnCari->click();
        // Returning true ends the key press here; otherwise the dialog could answer Enter as well
        // and press its default button.
        return true;
    }
    const QString text = key->text();
    // Arrow keys and the like carry no text. Backspace does carry a character, so it needs its own
    // test to get past the digit check below.
    if (text.isEmpty() || key->key() == Qt::Key_Backspace)
        return false;  // navigation and backspace
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    // True swallows the key: "7" gives false and is typed, "a" gives true and is dropped. A text
    // of several characters became a null QChar above and is dropped as well.
    return !((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('\n'));
}

void TfrmCariPasswordMhs::edtCariChange()
{
    edtNIM->clear();
    // The hint holds the student id, so it has to go together with the visible number.
    SetFieldHint(edtNIM, QString());
    for (QLabel *l : {edtNama, edtAngkatan, edtKurikulum, edtIPK})
        l->clear();
    edtPassword->clear();
}

void TfrmCariPasswordMhs::btnCariClick()
{
    plat::Query *q = DM->ZQueryRs;
    // Closes the shared query on each way out, including the early return for an empty result.
    ClosingQuery closing{q};
    OpenQuery(q, kFind, {{QStringLiteral("npm"), edtCari->text()}});
    // With no row the fields stay as they are; edtCariChange emptied them when the number was
    // entered.
    if (q->isEmpty())
        return;
    edtNIM->setText(q->field(QStringLiteral("f_npm")).asString());
    SetFieldHint(edtNIM, q->field(QStringLiteral("f_mahasiswa_id")).asString());
    edtIPK->setText(q->field(QStringLiteral("fn_updatetranskripmhs")).asString());
    edtNama->setText(q->field(QStringLiteral("f_nama")).asString());
    edtAngkatan->setText(q->field(QStringLiteral("f_angkatan")).asString());
    edtKurikulum->setText(q->field(QStringLiteral("f_kurikulum")).asString());
    edtPassword->setText(q->field(QStringLiteral("fn_passwordmhs")).asString());
}

void TfrmCariPasswordMhs::SpeedButton1Click() { OpenLookup(Lookup::Student, 15); }
