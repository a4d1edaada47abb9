#pragma once
// Connection profiles: library/setting.ini (one enciphered section per profile) and
// library/environment.ini (the active profile and the SSL switch).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDM;

// An INI file that keeps its sections and keys in file order; names compare without case.
class IniFile {
public:
    explicit IniFile(const QString &path);
    bool exists() const;
    QString path() const { return m_path; }
    QStringList sections() const;
    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &def = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeSection(const QString &section);
    void save() const;  // throws plat::Error when the file cannot be written

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> keys;
    };
    Section *find(const QString &section);
    const Section *find(const QString &section) const;

    QString m_path;
    QList<Section> m_sections;
};

// The setting cipher: a keyed, reversible, length-preserving byte transform, then the bytes
// packed into Base64 characters without padding.
QString EncodeSettingValue(const QString &text, quint16 key);
QString DecodeSettingValue(const QString &text, quint16 key);

// Deployment settings kept beside the profiles (library/program.ini): the cipher's key word,
// the read defaults of a profile, and the database port.
struct ProgramSettings {
    quint16 settingKey = 0;
    QString defaultServer;
    QString defaultUser;
    QString defaultPassword;
    QString defaultDatabase;
    int port = 5432;
    // How long a connection the program lets go stays open for its next statement (0: closed
    // at once).
    int keepIdleSeconds = 30;
    // How long a statement waits for a row another workstation holds, how long the server may
    // work on one, and on one call of a long batch (seconds; 0: no limit).
    int lockTimeoutSeconds = 10;
    int statementTimeoutSeconds = 120;
    int batchStatementTimeoutSeconds = 1800;
    // How long after the statement limit a server that answers nothing at all is given up.
    int noAnswerGraceSeconds = 10;
    QString connectionManagerCode;    // enciphered; empty keeps the Connection Manager shut
    QString connectionManagerPrompt;  // enciphered
};
ProgramSettings ReadProgramSettings(const QString &libraryDir);

// The connection's property lines of the SSL switch: "sslmode=require", or with a root
// certificate libraryDir + "root.crt" "sslmode=verify-full" and "sslrootcert=<its path>".
QStringList SslProperties(const QString &libraryDir);
// The SSL lines among a connection's property lines (a form-own connection copies them).
QStringList SslLines(const QStringList &properties);

struct ActiveProfile {
    QString name;
    bool ssl = false;
};

// Reads environment.ini and the active profile of setting.ini into the connection globals and
// configures dm's connection (not opened). Returns the profile's name and SSL switch.
ActiveProfile ReadActiveProfile(TDM *dm);

// The login's route choice: 0 "Lokal", 1 "Internet". Writes environment.ini only when the
// active profile differs from the choice; the running program keeps its connection.
void RewriteRouteProfile(int route);
