#include "platform/datetyping.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <array>

namespace plat {

namespace {

// The parts a picker takes typed: their widths and the highest value of each that has one.
struct PartRules {
    int count;
    std::array<int, 3> widths;
    std::array<int, 3> lowest;    // a two-digit part below it is refused ("00" as a day)
    std::array<int, 3> highest;   // 0: no limit (the year)
    QString separators;
};

const PartRules kDateRules{3, {2, 2, 4}, {1, 1, 0}, {31, 12, 0}, QStringLiteral("/-.")};
const PartRules kTimeRules{2, {2, 2, 0}, {0, 0, 0}, {23, 59, 0}, QStringLiteral(":.")};

// The parts typed so far; `part` is the one the next digit goes to (rules.count: all typed).
struct TypedParts {
    std::array<QString, 3> digits;
    int part = 0;
};

// Reads what was typed; false when a key does not fit (a digit past the last part, a month 13).
bool ReadTypedParts(const PartRules &rules, const QString &typed, TypedParts &out)
{
    TypedParts t;
    bool lastWasDigit = false;
    for (const QChar c : typed) {
        if (rules.separators.contains(c)) {
            if (t.part < rules.count && !t.digits[size_t(t.part)].isEmpty())
                ++t.part;
            else if (!lastWasDigit)  // a part ended by its width takes its separator too
                return false;
            lastWasDigit = false;
            continue;
        }
        if (!c.isDigit() || t.part >= rules.count)
            return false;
        QString &d = t.digits[size_t(t.part)];
        d += c;
        lastWasDigit = true;
        const int value = d.toInt();
        if (const int highest = rules.highest[size_t(t.part)]) {
            if (value > highest || (d.size() == 2 && value < rules.lowest[size_t(t.part)]))
                return false;
            // "4" can only be a day 04, "2" only a month 02 and "3" only an hour 03: the part is
            // complete.
            if (d.size() == 1 && value * 10 > highest)
                ++t.part;
        }
        if (t.part < rules.count && d.size() == rules.widths[size_t(t.part)])
            ++t.part;
    }
    out = t;
    return true;
}

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch: return true;
    default: return false;
    }
}

class PartsTyping : public QObject {
public:
    explicit PartsTyping(QDateTimeEdit *edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress: m_typed.clear(); return false;
        default: return false;
        }
    }

private:
    bool isTime() const { return m_rules == &kTimeRules; }

    // The rules of the picker's format as it stands: day-month-year, hour-minute, or none.
    const PartRules *rulesOfFormat() const
    {
        if (m_edit->sectionCount() == 2 && m_edit->sectionAt(0) == QDateTimeEdit::HourSection
            && m_edit->sectionAt(1) == QDateTimeEdit::MinuteSection)
            return &kTimeRules;
        if (m_edit->sectionCount() == 3 && m_edit->sectionAt(0) == QDateTimeEdit::DaySection
            && m_edit->sectionAt(1) == QDateTimeEdit::MonthSection && m_edit->sectionAt(2) == QDateTimeEdit::YearSection)
            return &kDateRules;
        return nullptr;
    }

    bool keyPress(QKeyEvent *key)
    {
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        m_rules = rulesOfFormat();
        if (m_edit->isReadOnly() || !m_rules)
            return false;
        const bool partKey = plain && text.size() == 1 && (text.at(0).isDigit() || m_rules->separators.contains(text.at(0)));
        if (key->key() == Qt::Key_Backspace && plain && !m_typed.isEmpty()) {
            m_typed.chop(1);
            show();
            return true;
        }
        if (!partKey) {
            // Shift, AltGr and the like pressed alone on the way to a colon type nothing yet.
            if (IsModifierKey(key->key()))
                return false;
            m_typed.clear();
            return false;
        }
        if (m_typed.isEmpty())
            m_start = m_edit->dateTime();
        TypedParts t;
        if (!ReadTypedParts(*m_rules, m_typed + text, t) || (t.part == m_rules->count && !valueOf(t).isValid())) {
            QApplication::beep();
            return true;
        }
        m_typed += text;
        show();
        return true;
    }

    // The typed parts over the value the field had. A date: a day the month has not is cut to its
    // last until the date is typed whole. A time: an hour typed alone keeps no old minutes.
    QDateTime valueOf(const TypedParts &t) const
    {
        QDateTime value = m_start;
        if (isTime()) {
            const int hour = t.digits[0].isEmpty() ? m_start.time().hour() : t.digits[0].toInt();
            const int minute = t.digits[1].isEmpty() ? (t.digits[0].isEmpty() ? m_start.time().minute() : 0)
                                                     : t.digits[1].toInt();
            value.setTime(QTime(hour, minute));
            if (!value.time().isValid() || value < m_edit->minimumDateTime() || value > m_edit->maximumDateTime())
                return {};
            return value;
        }
        const QDate start = m_start.date();
        const int year = t.digits[2].size() == 4 ? t.digits[2].toInt() : start.year();
        const int month = t.digits[1].isEmpty() ? start.month() : t.digits[1].toInt();
        int day = t.digits[0].isEmpty() ? start.day() : t.digits[0].toInt();
        if (t.part < 3)
            day = std::min(day, QDate(year, month, 1).daysInMonth());
        const QDate date(year, month, day);
        if (!date.isValid() || date < m_edit->minimumDate() || date > m_edit->maximumDate())
            return {};
        value.setDate(date);
        return value;
    }

    void show()
    {
        TypedParts t;
        ReadTypedParts(*m_rules, m_typed, t);
        const QDateTime value = m_typed.isEmpty() ? m_start : valueOf(t);
        if (value.isValid()) {
            if (isTime())
                m_edit->setTime(value.time());
            else
                m_edit->setDate(value.date());
        }
        m_edit->setCurrentSectionIndex(std::min(t.part, m_rules->count - 1));
    }

    QDateTimeEdit *m_edit;
    const PartRules *m_rules = nullptr;
    QString m_typed;
    QDateTime m_start;
};

} // namespace

void TakeTypedDates(QDateTimeEdit *edit)
{
    static const char *const kTaken = "ruvTakesTypedDates";
    if (edit->property(kTaken).toBool())
        return;
    edit->setProperty(kTaken, true);
    edit->installEventFilter(new PartsTyping(edit));
}

} // namespace plat
