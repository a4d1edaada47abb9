#pragma once
// The shared helper routines every form calls: message box, text, number and money helpers,
// server clock, one-value queries.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

class QAbstractButton;
class QLineEdit;
class QWidget;
namespace plat {
class Query;
}

// kind 0: caption "Warning"; kind 1: caption "Informasi"; any other kind shows nothing.
void ShowMessageBox(const QString &text, int kind);
// The same box with a file path after the text: the text upper-cased, the path as written (a
// path of Linux tells its letters apart).
void ShowMessageWithPath(const QString &text, const QString &path, int kind);

// Text (positions are 1-based)
QString TrimmedMid(const QString &text, int first, int last);
QString TextFrom(const QString &text, int start);
QString TextLeft(const QString &text, int n);
QString NewlinePrefixed(const QString &text);
QString ReplaceChar(const QString &text, QChar a, QChar b);
QString ReplaceCharsEqualTo(const QString &text, const QString &s, QChar c);
int CountCharPlusOne(const QString &text, QChar c);
int LastCommaPos(const QString &text);
QString FlagToYN(const QString &text);
bool IsEditBlank(const QLineEdit *edit);

// Numbers and money
QString FormatThousands(const QString &amount);  // throws plat::ConversionError on no number
QString StripSeparators(const QString &text);
// A number as "#.##": no digit that is not needed (3.5, 4, .25; 0 shows nothing).
QString UpToTwoDecimalsText(const QString &number);
QString AmountToWords(const QString &amount);
QString IntegerToWords(const QString &digitsUnitsFirst);
QString DecimalsToWords(const QString &text);
qint64 StrToIntOrZero(const QString &text);      // throws plat::ConversionError on no number
qint64 StrToIntOrZero2(const QString &text);
quint8 ToByte(int value);
bool ByteToBool(quint8 value);
bool IsOne(quint8 value);
bool IsChecked(const QAbstractButton *box);

// Dates and files
QDateTime ServerNow();
QString DateTextOrEmpty(const QDateTime &dt);   // "" for a missing date (invalid or year 1899)
QDateTime DateOrNow(const QDateTime &dt);
QDateTime FileTimeToDate(const QDateTime &fileTime);
void GetFileTimes(const QString &path, QDateTime &creation, QDateTime &lastAccess, QDateTime &lastWrite);

// Queries and forms
using SqlParams = std::initializer_list<std::pair<QString, QVariant>>;
// Closes the query, sets the statement and its parameters and opens it; on failure the query
// is left closed and the error goes on.
void OpenQuery(plat::Query *query, const QString &sql, SqlParams params = {});
// First field of the first row as text into output; no row leaves output as it was.
void QueryScalar(const QString &sql, QString &output, SqlParams params = {});
void ZeroEmptyParams(plat::Query &query);
bool IsMDIChildOpen(QWidget *mainWindow, const QString &formName);
// A window shown modally in the middle of the desktop, at the size its layout asks for.
void CentreOnDesktop(QWidget *window);
QWidget *FindMDIChild(QWidget *mainWindow, const QString &formName);

// The cached photo of a staff member or user: gFotoDir + the name made safe for a file name
// (a name holding "/" or ".." never leaves the photo folder) + ".jpg".
QString StaffPhotoPath(const QString &userName);
// Writes the photo there, whole or not at all (an empty photo gives an empty file).
void CacheStaffPhoto(const QString &userName, const QByteArray &photo);
// The same for a student's photo, named by NIM; a NIM is data other screens write too.
QString StudentPhotoPath(const QString &nim);
// Writes the student's cached photo unless the file already holds exactly these bytes, so
// listing many students does not rewrite unchanged files.
void CacheStudentPhoto(const QString &nim, const QByteArray &photo);

// A list as the text of a PostgreSQL array ({"a","b"}), every element quoted, for a server
// function that takes a whole list in one call (bound as one text parameter).
QString PgArrayText(const QStringList &items);

// A statement on DM.ZQueryRs that calls one server function: its first field of the first row.
QString CallServerFunction(const QString &sql, SqlParams params = {});
// A statement on DM.ZQueryRs whose rows, if any, are not read: run, then the query closed
// however it ends. Answers the number of rows it changed. Open runs it as a query that answers
// rows (a server function call): its closing then lets the data module hang up the connection
// unless something holds it, as after any opened query.
enum class StatementRun { Execute, Open };
int ExecuteStatement(const QString &sql, SqlParams params = {}, StatementRun how = StatementRun::Execute);
