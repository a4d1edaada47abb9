#pragma once
// A sum of decimal texts kept exact: whole units at the largest scale seen. Money goes up to
// 10^15 a value, beyond what a double holds to the last rupiah once a few of them are added.

#include <QString>

namespace plat {

class ExactSum {
public:
    // Adds "-1250.50", "+3", ".5" or a float's exponent form ("1e3"); at most 12 decimals are
    // kept (the rest are cut off). False, and nothing added, when the text is no number.
    bool add(const QString &text);

    double toDouble() const;

    // Rounded half away from zero to `decimals`, with "," between thousands when asked.
    QString text(int decimals, bool thousands) const;

    // Without a format: every decimal kept, trailing zeros dropped.
    QString plain() const;

private:
    using Units = __int128;
    static constexpr int kMaxScale = 12;
    Units m_units = 0;
    int m_scale = 0;
};

} // namespace plat
