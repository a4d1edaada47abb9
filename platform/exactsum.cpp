/*
 * Adds decimal texts without rounding by keeping one integer together with the number of decimals
 * it stands for. Each addition brings the sum and the new value to the larger of their two scales,
 * so the scale never shrinks. The reading methods work from that pair and leave the sum as it is.
 */
#include "platform/exactsum.h"

#include <QRegularExpression>

#include <cmath>

namespace plat {

bool ExactSum::add(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = decimal.match(text);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) {
        // "1e3" becomes "1000.000000000000", which matches the pattern, so the call nests only
        // once.
        bool ok = false;
        const double v = text.toDouble(&ok);   // a float's exponent form
        return ok && std::isfinite(v) && add(QString::number(v, 'f', kMaxScale));
    }
    const QString fraction = m.captured(3).left(kMaxScale);
    Units v = 0;
    for (const QChar c : m.captured(2) + fraction)
        v = v * 10 + (c.unicode() - u'0');
    if (m.captured(1) == u"-")
        v = -v;
    const int scale = int(fraction.size());
    // With 1.5 held as 15 at scale 1, adding "0.25" first makes the sum 150 at scale 2, then 175.
    for (; m_scale < scale; ++m_scale)
        m_units *= 10;
    for (int i = scale; i < m_scale; ++i)
        v *= 10;
    m_units += v;
    return true;
}

double ExactSum::toDouble() const
{
    return double(m_units) / std::pow(10.0, m_scale);
}

QString ExactSum::text(int decimals, bool thousands) const
{
    Units u = m_units < 0 ? -m_units : m_units;
    int scale = m_scale;
    if (scale > decimals) {
        Units p = 1;
        for (; scale > decimals; --scale)
            p *= 10;
        // Half is added to the absolute value: 2.345 at two decimals gives (2345 + 5) / 10 = 235.
        u = (u + p / 2) / p;
    }
    const bool zero = u == 0;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(u % 10)));
        u /= 10;
    } while (u > 0);
    // Leaves a digit before the point: 5 at scale 2 becomes "005", then "0.05".
    while (digits.size() <= scale)
        digits.prepend(u'0');
    QString intPart = digits.left(digits.size() - scale);
    if (thousands)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    QString out = intPart;
    if (decimals > 0)
        out += u'.' + digits.right(scale) + QString(decimals - scale, u'0');
    return m_units < 0 && !zero ? u'-' + out : out;
}

QString ExactSum::plain() const
{
    QString t = text(m_scale, false);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t == u"-0" ? QStringLiteral("0") : t;
}

} // namespace plat
