#include "platform/datetyping.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <array>

namespace plat {

namespace {

constexpr std::array<int, 3> kDatePartWidths{2, 2, 4};  // day, month, year

bool IsDateSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.'); }

// The parts typed so far; `part` is the one the next digit goes to (3: all typed).
struct TypedDate {
    std::array<QString, 3> digits;
    int part = 0;
};

// Reads what was typed; false when a key does not fit (a digit past the year, a month 13).
bool ReadTypedDate(const QString &typed, TypedDate &out)
{
    TypedDate t;
    bool lastWasDigit = false;
    for (const QChar c : typed) {
        if (IsDateSeparator(c)) {
            if (t.part < 3 && !t.digits[size_t(t.part)].isEmpty())
                ++t.part;
            else if (!lastWasDigit)  // a part ended by its width takes its separator too
                return false;
            lastWasDigit = false;
            continue;
        }
        if (!c.isDigit() || t.part > 2)
            return false;
        QString &d = t.digits[size_t(t.part)];
        d += c;
        lastWasDigit = true;
        const int value = d.toInt();
        if (t.part < 2) {
            const int highest = t.part == 0 ? 31 : 12;
            if (value > highest || (d.size() == 2 && value == 0))
                return false;
            // "4" can only be a day 04 and "2" only a month 02: the part is complete.
            if (d.size() == 1 && value * 10 > highest)
                ++t.part;
        }
        if (t.part < 3 && d.size() == kDatePartWidths[size_t(t.part)])
            ++t.part;
    }
    out = t;
    return true;
}

class DateTyping : public QObject {
public:
    explicit DateTyping(QDateTimeEdit *edit) : QObject(edit), m_edit(edit) {}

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
    bool dayMonthYear() const
    {
        return m_edit->sectionCount() == 3 && m_edit->sectionAt(0) == QDateTimeEdit::DaySection
            && m_edit->sectionAt(1) == QDateTimeEdit::MonthSection && m_edit->sectionAt(2) == QDateTimeEdit::YearSection;
    }

    bool keyPress(QKeyEvent *key)
    {
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool dateKey = plain && text.size() == 1 && (text.at(0).isDigit() || IsDateSeparator(text.at(0)));
        if (m_edit->isReadOnly() || !dayMonthYear())
            return false;
        if (key->key() == Qt::Key_Backspace && plain && !m_typed.isEmpty()) {
            m_typed.chop(1);
            show();
            return true;
        }
        if (!dateKey) {
            m_typed.clear();
            return false;
        }
        if (m_typed.isEmpty())
            m_start = m_edit->date();
        TypedDate t;
        if (!ReadTypedDate(m_typed + text, t) || (t.part == 3 && !dateOf(t).isValid())) {
            QApplication::beep();
            return true;
        }
        m_typed += text;
        show();
        return true;
    }

    // The typed parts over the date the field had; a day the month has not is cut to its last
    // until the date is typed whole.
    QDate dateOf(const TypedDate &t) const
    {
        const int year = t.digits[2].size() == 4 ? t.digits[2].toInt() : m_start.year();
        const int month = t.digits[1].isEmpty() ? m_start.month() : t.digits[1].toInt();
        int day = t.digits[0].isEmpty() ? m_start.day() : t.digits[0].toInt();
        if (t.part < 3)
            day = std::min(day, QDate(year, month, 1).daysInMonth());
        const QDate date(year, month, day);
        if (!date.isValid() || date < m_edit->minimumDate() || date > m_edit->maximumDate())
            return {};
        return date;
    }

    void show()
    {
        TypedDate t;
        ReadTypedDate(m_typed, t);
        const QDate date = m_typed.isEmpty() ? m_start : dateOf(t);
        if (date.isValid())
            m_edit->setDate(date);
        m_edit->setCurrentSectionIndex(std::min(t.part, 2));
    }

    QDateTimeEdit *m_edit;
    QString m_typed;
    QDate m_start;
};

} // namespace

void TakeTypedDates(QDateTimeEdit *edit)
{
    static const char *const kTaken = "ruvTakesTypedDates";
    if (edit->property(kTaken).toBool())
        return;
    edit->setProperty(kTaken, true);
    edit->installEventFilter(new DateTyping(edit));
}

} // namespace plat
