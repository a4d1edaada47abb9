/*
 * Defines the process-wide variables with their defaults, and two functions that treat part of
 * them as a group: one clears the login state, the other reads the acting user from it.
 */
#include "core/session.h"

QString gJointProgdiId = QStringLiteral("0");
quint16 gSettingKey = 0;
int gBaseYear = 1985;
QString gAppVersion = QStringLiteral("4.4.2");
QString gAppRelease;
QString gProgramDir;
QString gLibraryDir;
QString gProfileDir;
QString gCdsDir;
QString gFotoDir;
QString gReportDir;
QString gBitmapDir;

QString gDbHost;
QString gDbUser;
QString gDbPassword;
QString gDbName;
int gDbPort = 5432;
QString gDbProtocol = QStringLiteral("postgresql-8");
QString gDefaultProfile;

QString gUserName;
QString gUserId;
QString gUserFullName;
QString gSalutation;
QString gComputerName;
int gPasswordId = 0;
QString gLastLoginText;
QString gEncryptedPassword;
int gAuthorityGroupId = 0;
QString gActiveAcademicYear;
quint8 gActiveSemester = 0;
quint8 gActiveLectureKind = 0;
QString gUniversityName;
QString gReportAddress;
quint8 gSessionOpen = 0;
int gLoginFailures = 0;
quint8 gUnlocked = 0;

QString gReportFile;
QString gCdsFile;

// Folders, connection settings and version data keep their values. A login variable added above
// must be cleared here too, or the previous user's value would carry over.
void ResetSessionState()
{
    gUserName.clear();
    gUserId.clear();
    gUserFullName.clear();
    gSalutation.clear();
    gComputerName.clear();
    gPasswordId = 0;
    gLastLoginText.clear();
    gEncryptedPassword.clear();
    gAuthorityGroupId = 0;
    gActiveAcademicYear.clear();
    gActiveSemester = 0;
    gActiveLectureKind = 0;
    gUniversityName.clear();
    gReportAddress.clear();
    gSessionOpen = 0;
    gLoginFailures = 0;
    gUnlocked = 0;
    gReportFile.clear();
    gCdsFile.clear();
}

// The names are copied at the time of the call, so a list fetched before a login or reset does not
// follow the change.
QList<std::pair<QString, QString>> ActingUserSettings()
{
    // Both always, so that a transaction without a user says so.
    return {{QStringLiteral("ruvolinta.pengguna"), gUserName}, {QStringLiteral("ruvolinta.komputer"), gComputerName}};
}
