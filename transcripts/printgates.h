#pragma once
// The gates of the transcript prints: whether the loaded student may be printed, and the
// messages that say why not, decided from the money and the account the load read. One pure
// function so that every print form, and its tests, share the rules.

#include <QString>
#include <QStringList>

// Which gates a print applies, and the word its refusals name ("HSK", "Transkrip").
struct TranscriptPrintGates {
    bool halfPaid = false;         // the period's tuition paid at least half
    bool negativeBalance = false;  // no open balance
    bool banned = false;           // the login account not held in moderation
    QString document;
};

inline const TranscriptPrintGates kHskGates{true, false, true, QStringLiteral("HSK")};
inline const TranscriptPrintGates kProvisionalGates{false, true, true, QStringLiteral("Transkrip")};
inline const TranscriptPrintGates kGraduateGates{false, true, true, QStringLiteral("Transkrip")};
inline const TranscriptPrintGates kEnglishGates{false, true, false, QStringLiteral("Transkrip")};

// What the load read: tuition bill and paid total of the period, the overall balance (whole
// rupiah) and the account status text ("0" = banned, '' = no account).
struct TranscriptGateInput {
    qint64 bill = 0;
    qint64 paid = 0;
    qint64 balance = 0;
    QString account;
};

struct TranscriptGateResult {
    QStringList messages;  // in the order they are shown: money first
    bool mayPrint = true;
};

TranscriptGateResult EvaluateTranscriptGates(const TranscriptGateInput &in, const TranscriptPrintGates &gates);

// The footer height field (at most three characters): digits and the editing keys only; an
// emptied field takes its default back.
bool TranscriptFooterKeyAccepted(int key);
QString TranscriptFooterText(const QString &text, const QString &defaultText);
// The typed height is in screen pixels; the template's band wants millimetres.
double TranscriptFooterMm(const QString &text);
