/*
 * Moves one record between a dialog's widgets and the database, driven by lists that a derived
 * dialog fills before FormCreate runs. Require and RequireChoice append checks, while Field
 * appends closures that copy one value from a query to a widget or back. FormCreate applies the
 * column limits and then, in edit mode, loads the row; SaveRecord runs the checks, binds the
 * values and executes the insert or update. Loading and saving share DM->ZQueryRs, so both close
 * it before setting new SQL. The closures hold raw widget pointers, so registered widgets must
 * outlive their use here.
 */
#include "core/refedit.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

QString MissingRecordWarning(const QString &word)
{
    return QStringLiteral("Nomor ID Record %1 Tidak Ada Dalam Database \r\nSegera Hubungi TEMARO ").arg(word);
}

const QString kMissingRecordGeneric =
    QStringLiteral("Nomor ID Record Tidak Ada Dalam Database \r\nSegera Hubungi TEMARO ");

void ShowChosenName(plat::ColumnComboBox *box)
{
    // Columns count from 0, so a box with 3 columns displays column 2.
    box->setDisplayColumn(box->columnCount() - 1);
}

namespace {

// Lets SaveRecord fill optional parameters just where the statement names them. Case is ignored,
// so KOMPUTER counts as komputer.
bool hasParam(plat::Query &q, const QString &name)
{
    for (int i = 0; i < q.paramCount(); ++i)
        if (q.param(i).name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TRefEdit::TRefEdit(EditorOpening opening) : QDialog(nullptr), m_opening(std::move(opening)) {}

void TRefEdit::Configure(const Statements &statements) { m_sql = statements; }

void TRefEdit::ConnectButtons()
{
    // A layout without this button is accepted: findChild returns null and nothing is connected.
    if (auto *save = findChild<QPushButton *>(QStringLiteral("btnSimpan")))
        plat::connectGuarded(save, &QPushButton::clicked, this, &TRefEdit::btnSimpanClick);
    if (auto *cancel = findChild<QPushButton *>(QStringLiteral("btnKeluar")))
        plat::connectGuarded(cancel, &QPushButton::clicked, this, &TRefEdit::btnKeluarClick);
}

bool TRefEdit::IsInsert() const { return m_opening.IsInsert(); }

void TRefEdit::Require(QLineEdit *edit, const QString &warning, bool focusOnWarning)
{
    // The text is read when the check runs, not at registration. Three blanks count as missing,
    // yet Field binds the text untrimmed.
    m_required.append({[edit] { return edit->text().trimmed().isEmpty(); }, warning, focusOnWarning ? edit : nullptr});
}

void TRefEdit::Require(QPlainTextEdit *memo, const QString &warning, bool focusOnWarning)
{
    m_required.append(
        {[memo] { return memo->toPlainText().trimmed().isEmpty(); }, warning, focusOnWarning ? memo : nullptr});
}

void TRefEdit::RequireChoice(plat::ColumnComboBox *box, const QString &warning)
{
    m_required.append({[box] { return box->itemIndex() < 0; }, warning, box});
}

// Builds the two directions of a field. An empty column or parameter name leaves that direction an
// empty std::function, which ShowRecord and BindValues test before calling; a column without a
// parameter is therefore shown but not written.
void TRefEdit::map(const QString &column, const QString &param,
                   std::function<void(const plat::Query &, const QString &)> show, std::function<QVariant()> value)
{
    Mapping m;
    if (!column.isEmpty())
        m.show = [column, show = std::move(show)](const plat::Query &q) { show(q, column); };
    if (!param.isEmpty())
        m.bind = [param, value = std::move(value)](plat::Query &q) { q.bind(param, value()); };
    m_fields.append(std::move(m));
}

namespace {
// Runs `apply` with the column's limit when the table has that column.
template <class W>
std::function<void(const QHash<QString, ColumnLimit> &)> limiter(W *w, const QString &column, bool bound)
{
    // The lookup is case-sensitive, so the name is lowered once here and the keys of the column
    // table must be in lower case.
    return [w, column = column.toLower(), bound](const QHash<QString, ColumnLimit> &columns) {
        const auto it = columns.constFind(column);
        // A name the table lacks, such as an alias in the load statement, leaves the widget
        // without a limit.
        if (it == columns.constEnd())
            return;
        ColumnLimit limit = *it;
        if (!bound)  // shown only: keep the text's size, not the number's form
            limit.type.clear();
        LimitToColumn(w, limit);
    };
}
} // namespace

void TRefEdit::applyColumnLimits()
{
    if (m_limits.isEmpty())
        return;
    // An explicit table wins, then the insert's, then the update's. With table and insertSql both
    // empty, the update statement decides.
    const QString table = !m_sql.table.isEmpty() ? m_sql.table
        : !TableOfStatement(m_sql.insertSql).isEmpty() ? TableOfStatement(m_sql.insertSql)
                                                       : TableOfStatement(m_sql.updateSql);
    const QHash<QString, ColumnLimit> columns = TableColumns(table);
    for (const auto &apply : m_limits)
        apply(columns);
}

void TRefEdit::Field(QLineEdit *edit, const QString &column, const QString &param)
{
    if (!column.isEmpty())
        m_limits.append(limiter(edit, column, !param.isEmpty()));
    map(column, param, [edit](const plat::Query &q, const QString &c) { edit->setText(q.field(c).asString()); },
        [edit] { return QVariant(edit->text()); });
}

void TRefEdit::Field(QSpinBox *spin, const QString &column, const QString &param)
{
    if (!column.isEmpty())
        m_limits.append(limiter(spin, column, true));
    // QSpinBox clamps setValue to its range, so that range must cover the values the column holds.
    map(column, param, [spin](const plat::Query &q, const QString &c) { spin->setValue(int(q.field(c).asInteger())); },
        [spin] { return QVariant(spin->value()); });
}

void TRefEdit::Field(QPlainTextEdit *memo, const QString &column, const QString &param)
{
    if (!column.isEmpty())
        m_limits.append(limiter(memo, column, true));
    map(column, param,
        [memo](const plat::Query &q, const QString &c) { memo->setPlainText(q.field(c).asString()); },
        [memo] { return QVariant(memo->toPlainText()); });
}

void TRefEdit::Field(QDateEdit *date, const QString &column, const QString &param)
{
    // The date is bound as text, day first: 5 March 2024 goes out as "05/03/2024".
    map(column, param, [date](const plat::Query &q, const QString &c) { date->setDate(q.field(c).asDate()); },
        [date] { return QVariant(date->date().toString(QStringLiteral("dd/MM/yyyy"))); });
}

void TRefEdit::Field(plat::ColumnComboBox *box, int keyColumn, const QString &column, const QString &param)
{
    // One keyColumn serves both directions: the stored key selects an item on load, and the same
    // column of the chosen item is read on save.
    map(column, param,
        [box, keyColumn](const plat::Query &q, const QString &c) { box->selectByKey(keyColumn, q.field(c).asString()); },
        [box, keyColumn] { return QVariant(box->columnText(keyColumn)); });
}

void TRefEdit::ShowRecord(const plat::Query &q)
{
    for (const Mapping &m : m_fields)
        if (m.show)
            m.show(q);
}

void TRefEdit::BindValues(plat::Query &q)
{
    for (const Mapping &m : m_fields)
        if (m.bind)
            m.bind(q);
}

// Stops at the first missing field, so the user gets one warning per attempt and the order of
// registration sets which comes first.
bool TRefEdit::requirementsMet()
{
    for (const Requirement &r : m_required) {
        if (r.missing()) {
            ShowMessageBox(r.warning, 0);
            if (r.focus)
                r.focus->setFocus();
            return false;
        }
    }
    return true;
}

// Fields must be registered and choice lists filled before this call, because limits and loading
// walk the registered lists here and a combo box can select a stored key only among its items.
void TRefEdit::FormCreate()
{
    for (plat::ColumnComboBox *box : findChildren<plat::ColumnComboBox *>())
        ShowChosenName(box);
    applyColumnLimits();
    if (!IsInsert())
        LoadRecord();
}

void TRefEdit::LoadRecord()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(m_sql.loadSql);
    q->param(m_sql.keyParam).setValue(m_opening.key);
    q->open();
    // An empty result leaves the dialog open with its fields as they were; the warning depends on
    // missingRow being set.
    if (q->isEmpty()) {
        if (!m_sql.missingRow.isEmpty())
            ShowMessageBox(m_sql.missingRow, 0);
        return;
    }
    ShowRecord(*q);
}

void TRefEdit::SaveRecord()
{
    if (!requirementsMet())
        return;
    const bool insert = IsInsert();
    // Declared outside the block because the count is needed after the query guard's scope has
    // ended, before a message appears or the dialog closes.
    int written = 0;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(insert ? m_sql.insertSql : m_sql.updateSql);
        // An insert gets no key from here. An update uses updateKeyParam, or keyParam when that is
        // empty.
        if (!insert)
            q->param(m_sql.updateKeyParam.isEmpty() ? m_sql.keyParam : m_sql.updateKeyParam)
                .setValue(m_opening.key);
        BindValues(*q);
        // The parent and audit parameters are set after BindValues, so these values replace what
        // an override may have put in the same parameters.
        if (!m_sql.parentParam.isEmpty() && hasParam(*q, m_sql.parentParam))
            q->param(m_sql.parentParam).setValue(m_opening.filterKey);
        if (hasParam(*q, QStringLiteral("komputer")))
            q->param(QStringLiteral("komputer")).setValue(gComputerName);
        if (hasParam(*q, QStringLiteral("username")))
            q->param(QStringLiteral("username")).setValue(gUserName);
        q->execute();
        written = q->rowsAffected();
    }
    // Another workstation deleted the row meanwhile: the update found nothing to write.
    if (!insert && written == 0)
        ShowMessageBox(m_sql.missingRow.isEmpty() ? kMissingRecordGeneric : m_sql.missingRow, 0);
    // Also reached after the missing-row warning, so the browse reloads and the vanished row
    // leaves its list. If execute throws, neither this nor accept() runs and the typed values stay
    // on screen.
    m_opening.Saved();
    accept();
}
