/*
 * Reads and writes the ini files that say which database the program connects to, and carries the
 * active profile over to the connection. IniFile loads a whole file into memory, answers from
 * there, and touches the disk again only in save. ReadActiveProfile takes the profile name from
 * environment.ini, the fallbacks and time limits from program.ini and the enciphered login values
 * from setting.ini, then puts them into the globals and the data module's connection. It needs
 * gLibraryDir and gSettingKey set beforehand. RewriteRouteProfile changes the profile name that a
 * later ReadActiveProfile will find.
 */
#include "core/profiles.h"

#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

IniFile::IniFile(const QString &path) : m_path(path)
{
    QFile f(path);
    // A file that cannot be opened leaves the object without sections, so each value() call
    // answers its default.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    Section *current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A section name met twice, in whatever letter case, continues the first section
            // instead of starting a second.
            current = find(name);
            if (!current) {
                m_sections.append({name, {}});
                // append may move the sections in memory, so the pointer is taken again from the
                // list after it.
                current = &m_sections.last();
            }
            continue;
        }
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // Skips lines before the first section, lines without "=" and lines with nothing before
        // it.
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // Only the first "=" divides: "a=b=c" gives key a and value "b=c".
        const QString value = line.mid(eq + 1).trimmed();
        bool replaced = false;
        for (auto &kv : current->keys)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
                // For a key given twice the later value wins, in the place of the first.
                kv.second = value;
                replaced = true;
            }
        if (!replaced)
            current->keys.append({key, value});
    }
}

bool IniFile::exists() const { return QFile::exists(m_path); }

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

// The pointer leads into m_sections and holds only until a section is added or removed.
IniFile::Section *IniFile::find(const QString &section)
{
    for (Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    return const_cast<IniFile *>(this)->find(section);
}

bool IniFile::hasSection(const QString &section) const { return find(section) != nullptr; }

// Tells a missing key from one with an empty value, which value() with an empty default cannot do.
bool IniFile::hasKey(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const auto &kv : s->keys)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// def stands in only for a missing key; a key stored with nothing after "=" answers "".
QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = find(section))
        for (const auto &kv : s->keys)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
                return kv.second;
    return def;
}

// Changes memory only, until save is called. A missing section or key is added at the end, and an
// existing key keeps its spelling and place.
void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = find(section);
    if (!s) {
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    for (auto &kv : s->keys)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
            kv.second = value;
            return;
        }
    s->keys.append({key, value});
}

void IniFile::removeSection(const QString &section)
{
    for (int i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.removeAt(i);
            return;
        }
}

// Writes the file anew from the sections in memory. Comment lines were skipped on reading, so they
// are not written back.
void IniFile::save() const
{
    // setting.ini holds the database password: readable by its owner only.
    const bool secret = QFileInfo(m_path).fileName().compare(QLatin1String("setting.ini"), Qt::CaseInsensitive) == 0;
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    plat::SafeFile f(m_path, secret ? ownerOnly : QFileDevice::Permissions());
    QTextStream out(f.device());
    for (const Section &s : m_sections) {
        out << '[' << s.name << "]\n";
        for (const auto &kv : s.keys)
            out << kv.first << '=' << kv.second << '\n';
        out << '\n';
    }
    // QTextStream holds text in its own buffer, which must reach the device before commit finishes
    // the file.
    out.flush();
    f.commit();
    if (secret)
        QFile::setPermissions(m_path, ownerOnly);
}

namespace {
// Each byte is masked by the high byte of a 16-bit state that the key word seeds and every
// enciphered byte moves on, so equal bytes encipher differently along the text.
quint16 nextState(quint16 state, quint8 cipherByte)
{
    // The sum is worked out in 32 bits, where even the largest case, (65535 + 255) * 40503, fits;
    // the cast then keeps the low 16 bits as the new state.
    return quint16((quint32(state) + cipherByte) * 40503u + 12345u + (state >> 11));
}
} // namespace

// Masks the UTF-8 bytes one by one. With key 256 the text "AA" becomes the bytes 64 and 181: the
// first 65 is masked by 1, the state moves on to 62713, and the second 65 is masked by its high
// byte, 244.
QString EncodeSettingValue(const QString &text, quint16 key)
{
    QByteArray bytes = text.toUtf8();
    quint16 state = key;
    for (char &ch : bytes) {
        const quint8 c = quint8(ch) ^ quint8(state >> 8);
        ch = char(c);
        state = nextState(state, c);
    }
    // Base64 turns arbitrary bytes into plain letters, digits and signs, so the value fits on one
    // ini line; fromBase64 reads it without the trailing "=" too.
    return QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals));
}

QString DecodeSettingValue(const QString &text, quint16 key)
{
    QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    quint16 state = key;
    for (char &ch : bytes) {
        const quint8 c = quint8(ch);
        ch = char(c ^ quint8(state >> 8));
        // The state moves on by the enciphered byte, as in EncodeSettingValue, which is why c is
        // kept before ch is unmasked.
        state = nextState(state, c);
    }
    return QString::fromUtf8(bytes);
}

// The file name is joined directly to libraryDir, which therefore has to end in a separator.
ProgramSettings ReadProgramSettings(const QString &libraryDir)
{
    const IniFile ini(libraryDir + QStringLiteral("program.ini"));
    ProgramSettings s;
    // A missing or unreadable number gives key 0; a larger one keeps its low 16 bits, so 65537
    // gives 1.
    s.settingKey = quint16(ini.value(QStringLiteral("cipher"), QStringLiteral("key"), QStringLiteral("0")).toUInt());
    s.defaultServer = ini.value(QStringLiteral("defaults"), QStringLiteral("server"));
    s.defaultUser = ini.value(QStringLiteral("defaults"), QStringLiteral("user"));
    s.defaultPassword = ini.value(QStringLiteral("defaults"), QStringLiteral("password"));
    s.defaultDatabase = ini.value(QStringLiteral("defaults"), QStringLiteral("database"));
    s.port = ini.value(QStringLiteral("database"), QStringLiteral("port"), QStringLiteral("5432")).toInt();
    // toInt answers 0 for text that is no number, so this catches it together with zero and
    // negative ports.
    if (s.port <= 0)
        s.port = 5432;
    bool ok = false;
    const int keep = ini.value(QStringLiteral("database"), QStringLiteral("keep-idle-seconds")).toInt(&ok);
    if (ok && keep >= 0)
        s.keepIdleSeconds = keep;
    // Overwrites a limit only with a whole number from 0 up. "0" is taken, while "abc", "-5" or a
    // missing key leaves the default of ProgramSettings.
    auto seconds = [&](const char *key, int &into) {
        bool given = false;
        const int v = ini.value(QStringLiteral("database"), QLatin1String(key)).toInt(&given);
        if (given && v >= 0)
            into = v;
    };
    seconds("lock-timeout-seconds", s.lockTimeoutSeconds);
    seconds("statement-timeout-seconds", s.statementTimeoutSeconds);
    seconds("batch-statement-timeout-seconds", s.batchStatementTimeoutSeconds);
    seconds("no-answer-grace-seconds", s.noAnswerGraceSeconds);
    s.connectionManagerCode = ini.value(QStringLiteral("connection-manager"), QStringLiteral("code"));
    s.connectionManagerPrompt = ini.value(QStringLiteral("connection-manager"), QStringLiteral("prompt"));
    return s;
}

QStringList SslProperties(const QString &libraryDir)
{
    // Encryption always; with the institution's root certificate beside the profiles, the
    // server's certificate and name are checked too.
    const QFileInfo rootCert(libraryDir + QStringLiteral("root.crt"));
    if (rootCert.isFile())
        return {QStringLiteral("sslmode=verify-full"), QStringLiteral("sslrootcert=") + rootCert.absoluteFilePath()};
    return {QStringLiteral("sslmode=require")};
}

QStringList SslLines(const QStringList &properties)
{
    QStringList lines;
    for (const QString &line : properties) {
        // Only the key is lower-cased for the comparison: "SSLMode=require" matches and is handed
        // back as written.
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        if (key == QLatin1String("sslmode") || key == QLatin1String("sslrootcert") || key == QLatin1String("requiressl"))
            lines << line;
    }
    return lines;
}

ActiveProfile ReadActiveProfile(TDM *dm)
{
    const IniFile env(gLibraryDir + QStringLiteral("environment.ini"));
    ActiveProfile active;
    active.name = env.value(QStringLiteral("setting"), QStringLiteral("profile"), QStringLiteral("default"));
    // Only the exact text "true" switches this on; "True" or "1" counts as false.
    active.ssl = env.value(QStringLiteral("setting"), QStringLiteral("ssl"), QStringLiteral("false")) == QLatin1String("true");

    const ProgramSettings program = ReadProgramSettings(gLibraryDir);
    const IniFile settings(gLibraryDir + QStringLiteral("setting.ini"));
    // A key missing from the file yields its read default itself, undecoded.
    auto read = [&](const char *key, const QString &def) {
        const QString k = QLatin1String(key);
        if (!settings.hasKey(active.name, k))
            return def;
        // The section is found whatever its letter case, so profile "Lokal" reads [lokal]. Values
        // in setting.ini must have been enciphered with the same gSettingKey.
        return DecodeSettingValue(settings.value(active.name, k), gSettingKey);
    };
    gDbHost = read("1", program.defaultServer).left(15);
    gDbUser = read("2", program.defaultUser).left(50);
    gDbPassword = read("3", program.defaultPassword).left(50);
    gDbName = read("4", program.defaultDatabase).left(50);
    gDbPort = program.port;
    // Set on the class and so shared by its connections, while the limits below belong to this one
    // connection.
    plat::Connection::setKeepIdleSeconds(program.keepIdleSeconds);
    gDbProtocol = QStringLiteral("postgresql-8");

    plat::Connection *c = dm->ZDBConn;
    c->database = gDbName;
    c->host = gDbHost;
    c->user = gDbUser;
    c->password = gDbPassword;
    c->port = gDbPort;
    c->protocol = gDbProtocol;
    c->lockTimeoutSeconds = program.lockTimeoutSeconds;
    c->statementTimeoutSeconds = program.statementTimeoutSeconds;
    c->batchStatementTimeoutSeconds = program.batchStatementTimeoutSeconds;
    c->noAnswerGraceSeconds = program.noAnswerGraceSeconds;
    if (active.ssl)
        c->properties = SslProperties(gLibraryDir);
    return active;
}

// Route 1 stands for the internet profile and other values for lokal. The other keys of
// environment.ini, such as ssl, keep their values.
void RewriteRouteProfile(int route)
{
    const QString path = gLibraryDir + QStringLiteral("environment.ini");
    IniFile env(path);
    const QString profile = env.value(QStringLiteral("setting"), QStringLiteral("profile"), QStringLiteral("default"));
    // -1 means a profile that is neither of the two, such as "default"; it matches neither route 0
    // nor route 1, so the file is rewritten.
    int found = -1;
    if (profile.compare(QLatin1String("Lokal"), Qt::CaseInsensitive) == 0)
        found = 0;
    else if (profile.compare(QLatin1String("Internet"), Qt::CaseInsensitive) == 0)
        found = 1;
    if (found == route)
        return;
    // The message does not end the call: save still runs and writes a file holding just the
    // [setting] section with its profile.
    if (!env.exists())
        plat::dialogs().message(QString(), QStringLiteral("File ") + gLibraryDir + QStringLiteral("environment.ini tidak diketemukan"),
                                plat::MessageIcon::None);
    env.setValue(QStringLiteral("setting"), QStringLiteral("profile"), route == 1 ? QStringLiteral("internet") : QStringLiteral("lokal"));
    env.save();
}
