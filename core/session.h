#pragma once
// The process-wide state every form reads: set at start-up, at login and at the group choice.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

// Start-up
extern QString gJointProgdiId;   // "0": the programme id of faculty-wide joint schedules
extern quint16 gSettingKey;      // key word of the setting cipher
extern int gBaseYear;            // first year of every year list
extern QString gAppVersion;      // sent to the server's version check
extern QString gAppRelease;      // the program's four version numbers joined by "."
extern QString gProgramDir;      // folder of the running program, ending in "/"
extern QString gLibraryDir;      // connection profiles
extern QString gProfileDir;      // the same folder, as the Connection Manager names it
extern QString gCdsDir;          // report snapshots
extern QString gFotoDir;         // cached photos
extern QString gReportDir;       // report templates
extern QString gBitmapDir;       // the background picture

// The active connection profile
extern QString gDbHost;
extern QString gDbUser;
extern QString gDbPassword;
extern QString gDbName;
extern int gDbPort;
extern QString gDbProtocol;
extern QString gDefaultProfile;

// Login and group choice
extern QString gUserName;
extern QString gUserId;
extern QString gUserFullName;
extern QString gSalutation;
extern QString gComputerName;
extern int gPasswordId;
extern QString gLastLoginText;
extern QString gEncryptedPassword;
extern int gAuthorityGroupId;    // 2 = lecturers, 3 = students
extern QString gActiveAcademicYear;
extern quint8 gActiveSemester;
extern quint8 gActiveLectureKind;
extern QString gUniversityName;
extern QString gReportAddress;
extern quint8 gSessionOpen;
extern int gLoginFailures;
extern quint8 gUnlocked;

// Set by an opener just before it opens a dialog
extern QString gReportFile;
extern QString gCdsFile;

// Clears everything login and group choice set (tests, a new login).
void ResetSessionState();

// The acting user and workstation as they stand now, sent with every statement of the program's
// connections (empty when nobody is logged in): the server functions stamp them on what they
// write when the call names no user of its own.
QList<std::pair<QString, QString>> ActingUserSettings();
