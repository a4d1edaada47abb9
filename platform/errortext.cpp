/*
 * Turns an exception into the text of the error dialog: a plain sentence for the user, a blank
 * line, then the server's own words for support. ErrorDialogText picks the route by the
 * exception's type and asks PlainSentence for the sentence. PlainSentence is a chain in which the
 * first match wins, so the order of its tests carries meaning. Sentences the program registers
 * through SetServerSentences sit in one shared list that the chain consults partway down.
 */
#include "platform/errortext.h"

#include "platform/dberror.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace plat {

// PlainSentence compares a message with this text exactly to tell the workstation's memory
// shortage from the server's, so an error meant for that case must carry it unchanged.
const QString kClientOutOfMemory = QStringLiteral("Memori tidak cukup untuk membuka koneksi ke server database.");

// Used by ErrorDialogText when PlainSentence has nothing to say about a state.
const QString kRefusedSentence =
    QStringLiteral("Server database menolak perintah ini. Bila terulang, hubungi administrator.");

namespace {
QList<ServerSentence> &programSentences()
{
    // Built on first use, so it is ready even for a call made while other static objects are still
    // being set up.
    static QList<ServerSentence> sentences;
    return sentences;
}
} // namespace

void SetServerSentences(const QList<ServerSentence> &sentences)
{
    // Replaces the whole list and does not append. Its order matters: PlainSentence takes the
    // first entry that fits.
    programSentences() = sentences;
}

QList<ServerSentence> ServerSentences()
{
    return programSentences();
}

bool IsConnectionLoss(const DbError &e)
{
    // Class 08 covers connection errors; the 57P codes are a server shutting down, crashing or not
    // yet accepting connections. PlainSentence answers 57P03 earlier with its own sentence.
    const QString s = e.sqlState();
    return s.startsWith(QLatin1String("08")) || s == QLatin1String("57P01") || s == QLatin1String("57P02")
        || s == QLatin1String("57P03");
}

bool NamesPoolerWaitLimit(const QString &text)
{
    return text.contains(QLatin1String("query_wait_timeout"));
}

QString PlainSentence(const DbError &e)
{
    const QString s = e.sqlState();
    // Tested by type ahead of every SQLSTATE: whatever state the error carries, the user must
    // learn that the change may already be stored.
    if (dynamic_cast<const OutcomeUnknown *>(&e))
        return QStringLiteral("Server database tidak menjawab dan koneksi ditutup, sehingga hasil perintah tidak "
                              "diketahui: perubahannya mungkin sudah tersimpan. Muat ulang datanya untuk memeriksa "
                              "sebelum mengulang.");
    // At connect the server's and the pooler's refusals come as libpq's text alone (08001): their
    // words tell them apart.
    const auto says = [&e](const char *words) {
        // Case-sensitive, unlike the match on registered sentences further down, and satisfied by
        // either the message or the detail.
        return e.message().contains(QLatin1String(words)) || e.detail().contains(QLatin1String(words));
    };
    // A server, or the pooler in front of it, that takes no more connections.
    if (s == QLatin1String("53300") || says("no more connections allowed") || says("too many clients already")
        || says("too many connections for") || says("remaining connection slots are reserved"))
        return QStringLiteral("Server database sedang penuh: tidak menerima koneksi baru. Tunggu sebentar, lalu "
                              "ulangi.");
    // PgBouncer cut off a workstation that waited too long for a server session of its pool.
    if (NamesPoolerWaitLimit(e.message()) || NamesPoolerWaitLimit(e.detail()))
        return QStringLiteral("Pooler koneksi server database sedang penuh: workstation ini terlalu lama menunggu "
                              "giliran dan diputus oleh pooler. Tunggu sebentar, lalu ulangi; bila sering terjadi, "
                              "minta administrator memperbesar pool pooler-nya.");
    // A server starting up, recovering or shutting down, or a standby that takes no connections.
    if (s == QLatin1String("57P03") || says("the database system is starting up")
        || says("the database system is in recovery mode") || says("the database system is shutting down")
        || says("the database system is not yet accepting connections")
        || says("the database system is not accepting connections"))
        return QStringLiteral("Server database sedang dinyalakan, dipulihkan atau dimatikan, dan belum menerima "
                              "koneksi. Tunggu sebentar, lalu ulangi; bila terulang, hubungi administrator.");
    // A standby stays read-only: the profile must lead to the primary. A server, database or role
    // set read-only is the administrator's to change. The refusal can come where nothing was changed
    // (a login's record), so neither says that a change was lost.
    if (s == QLatin1String("25006") && e.standby())
        return QStringLiteral("Server database yang dituju adalah server cadangan (standby) yang hanya dapat dibaca, "
                              "sehingga perintah ini ditolak. Profil koneksi harus menunjuk server database utama; "
                              "hubungi administrator.");
    // Reached when standby() is false, which is also its value when nobody set it.
    if (s == QLatin1String("25006"))
        return QStringLiteral("Server database atau pengguna database ini diatur hanya dapat dibaca, sehingga perintah "
                              "ini ditolak. Hubungi administrator.");
    // Has to stay below the tests on wording: a connect refused with 08001 and "too many clients
    // already" would otherwise be reported as a network failure.
    if (IsConnectionLoss(e))
        return QStringLiteral("Koneksi ke server database gagal atau terputus. Periksa jaringan dan server "
                              "database, lalu ulangi.");
    // Must precede the 57014 test, since PostgreSQL gives a statement cancelled on request the
    // same state as one stopped by its time limit.
    if (dynamic_cast<const CancelledByUser *>(&e))
        return QStringLiteral("Perintah dibatalkan oleh pengguna; perubahan dari perintah ini tidak disimpan.");
    // Placed so that a registered sentence can replace the general ones below, such as that for
    // 23505, but not the connection and cancel sentences above. An empty match takes every error
    // of its state, so narrower entries for that state belong ahead of it in the list.
    for (const ServerSentence &own : programSentences())
        if (own.sqlState == s && (own.match.isEmpty() || e.message().contains(own.match, Qt::CaseInsensitive)))
            return own.sentence;
    if (s == QLatin1String("53100"))
        return QStringLiteral("Disk server database penuh; perubahan tidak disimpan. Beri tahu administrator.");
    // 53200 arises on either side; the exact text decides, and this test must come before the
    // general one for the same state.
    if (s == QLatin1String("53200") && e.message() == kClientOutOfMemory)
        return QStringLiteral("Memori workstation ini tidak cukup untuk menyelesaikan perintah ini. Tutup program "
                              "lain, lalu ulangi; bila terulang, hubungi administrator.");
    if (s == QLatin1String("53200"))
        return QStringLiteral("Memori server database tidak cukup untuk menyelesaikan perintah ini; perubahan tidak "
                              "disimpan. Ulangi nanti; bila terulang, beri tahu administrator.");
    // A statement the server worked on longer than the connection's limit.
    if (s == QLatin1String("57014"))
        return QStringLiteral("Server database terlalu lama menjawab; perintah dihentikan. Ulangi nanti; bila "
                              "terulang, hubungi administrator.");
    // A foreign key fails in two directions. Deleting a parent row in use gives "update or delete
    // on table", so the first sentence. Storing a child without its parent gives "insert or update
    // on table", which does not contain that phrase and falls to the second.
    if (s == QLatin1String("23503")) {
        // The server words a delete of a row still in use as "update or delete on table ...".
        if (e.message().contains(QLatin1String("update or delete"), Qt::CaseInsensitive))
            return QStringLiteral("Data tidak dapat dihapus atau diubah karena masih dipakai oleh data lain.");
        return QStringLiteral("Data tidak dapat disimpan karena merujuk data yang tidak ada.");
    }
    if (s == QLatin1String("23505"))
        return QStringLiteral("Data dengan kode atau isian yang sama sudah ada. Gunakan isian lain.");
    if (s == QLatin1String("22001"))
        return QStringLiteral("Isian terlalu panjang untuk tempat penyimpanannya. Perpendek isian.");
    // 22P02 is text that does not parse, 22003 a number too large for its column; the user's
    // remedy is the same.
    if (s == QLatin1String("22P02") || s == QLatin1String("22003"))
        return QStringLiteral("Isian angka tidak benar. Ketik angka yang valid.");
    // 22007 is a malformed date, 22008 one whose fields are out of range, such as day 31 in
    // February.
    if (s == QLatin1String("22007") || s == QLatin1String("22008"))
        return QStringLiteral("Isian tanggal tidak benar. Ketik tanggal yang valid (dd/mm/yyyy).");
    if (s == QLatin1String("23514"))
        return QStringLiteral("Isian ditolak karena tidak memenuhi aturan data.");
    if (s == QLatin1String("23502"))
        return QStringLiteral("Ada isian wajib yang masih kosong.");
    // Empty means no sentence fits; a caller has to test for it and supply its own.
    return {};
}

QString CannotCreateFileText(const QString &path, const QString &reason)
{
    // The technical line keeps the path as the caller gave it, while the sentence for the user
    // shows it absolute and with native separators. An empty reason leaves out the colon as well.
    QString own = QStringLiteral("Cannot Create file ") + path;
    if (!reason.isEmpty())
        own += QStringLiteral(": ") + reason;
    const QFileInfo file(path);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    // Looks at the folder as it is now, after the failure. A parent that exists but is a file also
    // counts as no folder.
    const QString sentence = !QFileInfo(file.absolutePath()).isDir()
        ? QStringLiteral("Folder \"%1\" tidak ada. Pilih folder yang ada, lalu simpan lagi.").arg(folder)
        : QStringLiteral("File \"%1\" tidak dapat dibuat: folder tidak dapat ditulisi, disk penuh, atau file sedang "
                         "dipakai. Pilih folder atau nama lain, lalu simpan lagi.")
              .arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    // The same blank line ErrorDialogText uses, so MakeErrorBox folds the technical line under its
    // button.
    return sentence + QStringLiteral("\n\n") + own;
}

QString TidyServerText(const QString &text)
{
    // Dropping blank lines is needed as well as tidy: MakeErrorBox splits at the first blank line,
    // so one left in the server's text could split it in the wrong place. "x\n\n  y " becomes
    // "x\ny".
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    return lines.join(QLatin1Char('\n'));
}

QString ErrorDialogText(const std::exception &e)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    // DbError is itself an Error, so it is tried first. Other Errors give their QString directly,
    // which spares a trip through the local 8-bit encoding that foreign exceptions need.
    if (!db) {
        if (const auto *err = dynamic_cast<const Error *>(&e))
            return err->message();
        return QString::fromLocal8Bit(e.what());
    }
    QString server = TidyServerText(db->message());
    // A detail of nothing but whitespace adds no line.
    if (!db->detail().trimmed().isEmpty())
        server += QLatin1Char('\n') + TidyServerText(db->detail());
    // Our own functions' marked refusals speak to the user already; a text without SQLSTATE is
    // not the server's.
    const QString state = db->sqlState();
    // Returned as a single paragraph without the SQLSTATE, so the dialog gets no fold button;
    // PlainSentence is not asked.
    if (db->refusal() || state.isEmpty())
        return server;
    QString sentence = PlainSentence(*db);
    if (sentence.isEmpty())
        sentence = kRefusedSentence;
    // For a 23505 the user reads "Data dengan kode atau isian yang sama sudah ada..."; message,
    // detail and "SQLSTATE 23505" follow the blank line and end up folded.
    return sentence + QStringLiteral("\n\n") + server + QStringLiteral("\nSQLSTATE ") + state;
}

} // namespace plat
