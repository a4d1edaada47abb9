/*
 * Edits a profile kept in a single table row; TProfileForm holds the general part and
 * TfrmUniversitas describes the university's row. Field and DateField register controls in
 * m_columns, which LoadProfile and SaveProfile then walk to fill the controls or the update
 * parameters. LoadProfile also keeps the key of the row in m_key, and SaveProfile writes nothing
 * without it. Controls must be registered after setupUi and before the first load, because the
 * length limits are set only once.
 */
#include "refdata/unitUniversitas.h"

#include "core/columnlimits.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "core/refedit.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmUniversitas *frmUniversitas = nullptr;

namespace {
// The table holds one row; the first in key order is the one every reader takes.
const QString kUniversityLoad = QStringLiteral("select * from tbl_universitas ORDER BY f_universitas_id LIMIT 1 OFFSET 0");
// The two dates travel as text and are converted by to_date, so the edits must hold day, month and
// year in this order, as in 31/12/1999.
const QString kUniversityUpdate = QStringLiteral(
    "update tbl_universitas set  f_kodeuniversitas = :kodeuniversitas ,  f_namauniversitas = :namauniversitas ,   "
    "f_tanggalberdiri  = to_date( :tanggalberdiri ,'DD/MM/YYYY') ,   f_alamat_1          = :alamat1 ,  f_alamat_2      "
    "    = :alamat2 ,  f_kodepos         = :kodepos ,  f_telepon         = :telepon ,  f_fax             = :fax ,  "
    "f_email           = :email ,  f_homepage        = :homepage ,   f_kota  = :kota,   f_tanggalsk  = to_date( "
    ":tanggalsk,'DD/MM/YYYY') ,    f_namask  = :namask,  f_alamatreport    = :alamatreport   where f_universitas_id "
    "= :universitas_id");
const QString kDateColour = QStringLiteral("QLineEdit { background: aqua; }");
} // namespace

TProfileForm::TProfileForm(QWidget *parent) : QDialog(parent) {}

// The buttons are found by object name, so this must run after setupUi; a form that lacks one of
// them simply gets no connection for it.
void TProfileForm::ConnectButtons()
{
    if (auto *save = findChild<QPushButton *>(QStringLiteral("btnSimpan")))
        plat::connectGuarded(save, &QPushButton::clicked, this, &TProfileForm::btnSimpanClick);
    if (auto *cancel = findChild<QPushButton *>(QStringLiteral("btnKeluar")))
        plat::connectGuarded(cancel, &QPushButton::clicked, this, &TProfileForm::btnKeluarClick);
}

// The column is read on loading and the parameter filled on saving; false marks the entry as plain
// text and not a date.
void TProfileForm::Field(QLineEdit *edit, const QString &column, const QString &param)
{
    m_columns.append({edit, column, param, false});
}

void TProfileForm::Field(QPlainTextEdit *memo, const QString &column, const QString &param)
{
    m_columns.append({memo, column, param, false});
}

namespace {

// The row of the form's layout that holds a widget.
QBoxLayout *boxHolding(QLayout *layout, QWidget *w)
{
    if (!layout)
        return nullptr;
    // indexOf gives -1 for a widget that is not directly in this box, so the search goes on into
    // the nested layouts, depth first.
    if (auto *box = qobject_cast<QBoxLayout *>(layout); box && box->indexOf(w) >= 0)
        return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layout->itemAt(i)->layout())
            if (QBoxLayout *found = boxHolding(inner, w))
                return found;
    return nullptr;
}

} // namespace

void TProfileForm::DateField(QLineEdit *edit, QDateEdit *picker, const QString &column, const QString &param)
{
    // The true marks a date: it is formatted on loading, sent as null when empty, and left out of
    // the column length limits.
    m_columns.append({edit, column, param, true});
    // dd/MM/yyyy takes 2 + 1 + 2 + 1 + 4 = 10 characters.
    edit->setMaxLength(10);
    edit->setStyleSheet(kDateColour);
    edit->installEventFilter(this);
    // The pair links picker and edit for PickerChanged, and eventFilter uses it to recognise the
    // date edits.
    m_pickers.append({picker, edit});
    plat::connectGuarded(picker, &QDateEdit::dateChanged, this, [this, picker] { PickerChanged(picker); });

    // The date shows once, in its edit: the picker is a calendar button beside it that opens on
    // the edit's date (today when the edit holds none) and writes the chosen day into the edit.
    picker->hide();
    auto *button = new QToolButton(edit->parentWidget());
    button->setObjectName(picker->objectName() + QStringLiteral("Button"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Pilih tanggal"));
    button->setPopupMode(QToolButton::InstantPopup);
    // The menu belongs to the button, and the calendar and action to the menu, so all of them go
    // when the button is deleted.
    auto *menu = new QMenu(button);
    auto *calendar = new QCalendarWidget(menu);
    calendar->setObjectName(picker->objectName() + QStringLiteral("Calendar"));
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(calendar);
    menu->addAction(action);
    button->setMenu(menu);
    plat::connectGuarded(menu, &QMenu::aboutToShow, this, [edit, calendar] {
        // Text that is no real date, such as 31/02/2020 or a half-typed one, gives an invalid
        // QDate and falls back to today.
        QDate shown = QDate::fromString(edit->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!shown.isValid())
            shown = QDate::currentDate();
        calendar->setSelectedDate(shown);
        calendar->setCurrentPage(shown.year(), shown.month());
    });
    // setDate emits dateChanged only when the date really changes. If the picker holds 05/03/2020,
    // the user types another date and then clicks 05/03/2020, no signal would come and the typed
    // text would stay, so PickerChanged is called directly.
    plat::connectGuarded(calendar, &QCalendarWidget::clicked, this, [this, picker, menu](QDate date) {
        if (picker->date() == date)
            PickerChanged(picker);
        else
            picker->setDate(date);
        menu->close();
    });
    // The button takes the place of the picker: with the picker at index 1, the button goes to 1
    // and the hidden picker moves to 2.
    if (QBoxLayout *box = boxHolding(layout(), picker))
        box->insertWidget(box->indexOf(picker), button);
}

// textEdited fires for typing but not for setText, so the handler does not call itself and loaded
// values keep their case. setText moves the cursor to the end, hence the saved position; without
// it, typing in the middle of a word would jump.
void TProfileForm::UpperCase(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
}

void TProfileForm::PickerChanged(QDateEdit *picker)
{
    for (const auto &p : m_pickers)
        if (p.first == picker)
            p.second->setText(picker->date().toString(QStringLiteral("dd/MM/yyyy")));
}

// Returning true swallows the key. Digits and the slash pass, so 5 is accepted and a letter is
// dropped. Only single characters are judged here, not whether the text forms a date.
bool TProfileForm::edtTglBerdiriKeyPress(QKeyEvent *key)
{
    const int k = key->key();
    if (k == Qt::Key_Backspace || k == Qt::Key_Return || k == Qt::Key_Enter)
        return false;
    const QString text = key->text();
    if (text.isEmpty())
        return false;  // cursor and other editing keys type nothing
    const QChar c = text.at(0);
    const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('/') ||
                         c == QLatin1Char('\n') || c == QLatin1Char('\b') || c == QLatin1Char('\r');
    return !allowed;
}

// Key presses in a registered date edit are decided by edtTglBerdiriKeyPress; everything else goes
// to QDialog.
bool TProfileForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        for (const auto &p : m_pickers)
            if (watched == p.second)
                return edtTglBerdiriKeyPress(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

void TProfileForm::LoadProfile()
{
    if (!m_limited) {
        // Each text takes no more than its column holds.
        const QHash<QString, ColumnLimit> sizes = TableColumns(TableOfStatement(m_sql.updateSql));
        for (const Column &c : m_columns) {
            // The column name is lowered before the lookup; columns without a known size keep the
            // control's own limit.
            const auto it = sizes.constFind(c.column.toLower());
            if (it == sizes.constEnd() || c.date)
                continue;
            if (auto *memo = qobject_cast<QPlainTextEdit *>(c.field))
                LimitToColumn(memo, *it);
            else if (auto *edit = qobject_cast<QLineEdit *>(c.field))
                LimitToColumn(edit, *it);
        }
        m_limited = true;
    }
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(m_sql.loadSql);
    q->open();
    // With no row, m_key and the controls stay as they are, so on a first load the key remains
    // empty and SaveProfile stops at its check.
    if (q->isEmpty())
        return;
    m_key = q->field(m_sql.keyColumn).asString();
    for (const Column &c : m_columns) {
        const plat::Field f = q->field(c.column);
        if (auto *memo = qobject_cast<QPlainTextEdit *>(c.field)) {
            memo->setPlainText(f.asString());
        } else if (auto *edit = qobject_cast<QLineEdit *>(c.field)) {
            // A date is rewritten as DD/MM/YYYY, the form to_date expects on saving. An empty one
            // is skipped, as there is no date to format.
            if (!c.date)
                edit->setText(f.asString());
            else if (!f.asString().trimmed().isEmpty())
                edit->setText(fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY"), f.asDateTime()));
        }
    }
}

void TProfileForm::SaveProfile()
{
    if (m_key.isEmpty()) {
        // Nothing to write into: the forms create no row.
        ShowMessageBox(kMissingRecordGeneric, 0);
        return;
    }
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(m_sql.updateSql);
        for (const Column &c : m_columns) {
            // An empty date edit is bound as null, so that to_date gets no empty string; other
            // empty controls are sent as empty text.
            QVariant value;
            if (auto *memo = qobject_cast<QPlainTextEdit *>(c.field))
                value = memo->toPlainText();
            else if (auto *edit = qobject_cast<QLineEdit *>(c.field))
                value = (c.date && edit->text().isEmpty()) ? QVariant() : QVariant(edit->text());
            q->param(c.param).setValue(value);
        }
        q->param(m_sql.keyParam).setValue(m_key);
        q->execute();
        // Another workstation removed the row meanwhile.
        if (q->rowsAffected() == 0)
            ShowMessageBox(kMissingRecordGeneric, 0);
    }
    // Runs after the inner block has released the shared query, and shows the values as the
    // database now holds them.
    LoadProfile();
}

// accept comes after SaveProfile, so an exception thrown while saving leaves the dialog open with
// the user's input.
void TProfileForm::btnSimpanClick()
{
    SaveProfile();
    accept();
}

// setupUi has to come first, since ConnectButtons searches for the buttons and DateField searches
// the layout for the pickers. Each parameter named below must exist in kUniversityUpdate, and each
// column in the loaded row.
TfrmUniversitas::TfrmUniversitas(QWidget *parent) : TProfileForm(parent), m_instance(frmUniversitas, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kUniversityLoad,
               .updateSql = kUniversityUpdate,
               .keyColumn = QStringLiteral("f_universitas_id"),
               .keyParam = QStringLiteral("universitas_id")});
    Field(edtKode, QStringLiteral("f_kodeuniversitas"), QStringLiteral("kodeuniversitas"));
    Field(edtNama, QStringLiteral("f_namauniversitas"), QStringLiteral("namauniversitas"));
    Field(edtAlamat, QStringLiteral("f_alamat_1"), QStringLiteral("alamat1"));
    Field(edtAlamat_1, QStringLiteral("f_alamat_2"), QStringLiteral("alamat2"));
    Field(edtKodepos, QStringLiteral("f_kodepos"), QStringLiteral("kodepos"));
    Field(edtTelepon, QStringLiteral("f_telepon"), QStringLiteral("telepon"));
    Field(edtFax, QStringLiteral("f_fax"), QStringLiteral("fax"));
    Field(edtEmail, QStringLiteral("f_email"), QStringLiteral("email"));
    Field(edtHomepage, QStringLiteral("f_homepage"), QStringLiteral("homepage"));
    Field(edtKota, QStringLiteral("f_kota"), QStringLiteral("kota"));
    DateField(edtTglBerdiri, dateTglBerdiri, QStringLiteral("f_tanggalberdiri"), QStringLiteral("tanggalberdiri"));
    DateField(edtTglSK, dateTglSK, QStringLiteral("f_tanggalsk"), QStringLiteral("tanggalsk"));
    Field(edtNoSK, QStringLiteral("f_namask"), QStringLiteral("namask"));
    Field(edtReportHeader, QStringLiteral("f_alamatreport"), QStringLiteral("alamatreport"));
    for (QLineEdit *edit : {edtKota, edtTglBerdiri, edtTglSK, edtNoSK})
        UpperCase(edit);
}
