// Writes a connection profile beside the program (library/setting.ini and environment.ini),
// enciphered as the program reads it. Used by the set-up scripts; reads the values from
// standard input so that no password appears on a command line.
//
//   printf '%s\n' HOST USER PASSWORD DATABASE | ruvprofile PROGRAM_DIR PROFILE_NAME
//
// With --encode it enciphers one line of standard input with the installation's key word and
// prints it: how the Connection Manager's access code and prompt in program.ini are made.
//
//   printf '%s\n' CODE | ruvprofile --encode PROGRAM_DIR

#include "core/folders.h"
#include "core/profiles.h"
#include "core/session.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--encode")) {
        InitProgramFolders(args.at(2));
        QTextStream in(stdin);
        QTextStream(stdout) << EncodeSettingValue(in.readLine(), gSettingKey) << '\n';
        return 0;
    }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ruvprofile PROGRAM_DIR PROFILE_NAME < host user password database\n"
                             "       ruvprofile --encode PROGRAM_DIR < text\n");
        return 2;
    }
    InitProgramFolders(args.at(1));
    const QString profile = args.at(2);
    QTextStream in(stdin);
    QStringList values;
    for (int i = 0; i < 4; ++i)
        values << in.readLine();

    IniFile settings(gLibraryDir + QStringLiteral("setting.ini"));
    for (int i = 0; i < 4; ++i)
        settings.setValue(profile, QString::number(i + 1), EncodeSettingValue(values.at(i), gSettingKey));
    settings.setValue(profile, QStringLiteral("5"), EncodeSettingValue(QString(), gSettingKey));
    settings.setValue(profile, QStringLiteral("6"), EncodeSettingValue(QStringLiteral("5432"), gSettingKey));
    settings.save();

    IniFile env(gLibraryDir + QStringLiteral("environment.ini"));
    env.setValue(QStringLiteral("setting"), QStringLiteral("profile"), profile);
    if (!env.hasKey(QStringLiteral("setting"), QStringLiteral("ssl")))
        env.setValue(QStringLiteral("setting"), QStringLiteral("ssl"), QStringLiteral("false"));
    env.save();
    return 0;
}
