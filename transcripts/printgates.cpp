/*
 * Decides whether a transcript may be printed and handles the footer height text. The gates that
 * are switched on are tested in turn without stopping at the first refusal, so several messages
 * can come back together.
 */
#include "transcripts/printgates.h"

#include "platform/report.h"

#include <Qt>

TranscriptGateResult EvaluateTranscriptGates(const TranscriptGateInput &in, const TranscriptPrintGates &gates)
{
    TranscriptGateResult r;
    const QString refused = QStringLiteral("maaf, %1 Tidak dapat Dicetak !!!\n").arg(gates.document);
    if (gates.halfPaid) {
        // Less than half paid: B - P > B / 2, kept in whole rupiah as 2 (B - P) > B.
        const qint64 owed = in.bill - in.paid;
        // A bill of 101 with 50 paid owes 51, and 102 > 101 refuses; a bill of 100 with 50 paid
        // gives 100 > 100 and passes.
        if (2 * owed > in.bill && in.bill != in.paid) {
            r.messages << refused + QStringLiteral("Mahasiswa Belum Membayar Minimal 50%");
            r.mayPrint = false;
        }
    }
    if (gates.negativeBalance && in.balance < 0) {
        r.messages << QStringLiteral("MAHASISWA MASIH MEMILIKI TAGIHAN KEUANGAN YANG BELUM DILUNASI !");
        r.mayPrint = false;
    }
    if (gates.banned && in.account == QLatin1String("0")) {
        r.messages << refused + QStringLiteral("Akun Mahasiswa Dalam Moderasi (Banned)");
        r.mayPrint = false;
    }
    return r;
}

bool TranscriptFooterKeyAccepted(int key)
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter || key == '\n' || key == '\r'
        || key == '\b')
        return true;
    return key >= '0' && key <= '9';
}

QString TranscriptFooterText(const QString &text, const QString &defaultText)
{
    return text.trimmed().isEmpty() ? defaultText : text;
}

double TranscriptFooterMm(const QString &text)
{
    // Text that is not a whole number counts as 0.
    return plat::Report::pixelsToMm(text.trimmed().toInt());
}
