// Pure helpers: money words, number formats, the setting cipher, the parameter scanner,
// the profile files. No database needed.

#include "core/formats.h"
#include "core/helpers.h"
#include "core/profiles.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/sqlparams.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Checks the program's text, settings and file helpers against fixed answers, without a database
// connection. Qt Test fills a table from each slot ending in _data, then runs the slot of the same
// name once per row, and QFETCH picks up the columns by name and type. Tests that need files write
// them into a temporary directory of their own, run the helper, and read the result back from its
// return value, from a fresh reader or from the globals it sets. The profile and route tests share
// gLibraryDir, so each sets it before it touches a file. Dialogs are caught by ScriptedDialogs, so
// that a test can check what was shown, or that nothing was.
class TestHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountToWords_data();
    void amountToWords();
    void integerToWordsHandlesNineteenDigitsAndBeyond();
    void decimalsToWords_data();
    void decimalsToWords();
    void formatThousands_data();
    void formatThousands();
    void formatThousandsRefusesText();
    void stripSeparatorsUndoesFormatThousands();
    void smallTextHelpers();
    void strToIntOrZero();
    void messageBoxUpperCasesAndPicksCaption();
    void cipherLengths_data();
    void cipherLengths();
    void cipherRoundTripsAndDependsOnKey();
    void cipherGivesTheStoredTextOfExistingSettings_data();
    void cipherGivesTheStoredTextOfExistingSettings();
    void parameterScanner_data();
    void parameterScanner();
    void formatDateTimeUsesIndonesianNames();
    void fileTimesKeepTheYearsAFileDateHolds_data();
    void fileTimesKeepTheYearsAFileDateHolds();
    void iniFileKeepsSectionOrder();
    void programSettingsTakeOnlyWhatTheyMayHold();
    void activeProfile_data();
    void activeProfile();
    void routeRewrite_data();
    void routeRewrite();
};

void TestHelpers::amountToWords_data()
{
    // All expected texts end in a blank, because each word brings its own trailing space; trimming
    // the result would break every row.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("zero") << "0" << "nol rupiah ";
    QTest::newRow("ten") << "10" << "sepuluh rupiah ";
    QTest::newRow("eleven") << "11" << "sebelas rupiah ";
    QTest::newRow("fifteen") << "15" << "lima belas rupiah ";
    QTest::newRow("twenty-one") << "21" << "dua puluh satu rupiah ";
    QTest::newRow("hundred") << "100" << "seratus rupiah ";
    QTest::newRow("1500") << "1500" << "seribu lima ratus rupiah ";
    QTest::newRow("million") << "1000000" << "satu juta rupiah ";
    QTest::newRow("12.5 million") << "12500000" << "dua belas juta lima ratus ribu rupiah ";
    // "seribu" stands only for a thousands group of exactly 1. 21000 and 101000 also end their
    // group in 1 but keep "satu ribu".
    QTest::newRow("21 thousand") << "21000" << "dua puluh satu ribu rupiah ";
    QTest::newRow("101 thousand") << "101000" << "seratus satu ribu rupiah ";
    QTest::newRow("thousand") << "1000" << "seribu rupiah ";
    QTest::newRow("100 thousand") << "100000" << "seratus ribu rupiah ";
    // Dots are group marks and drop out, so 1.500 reads as 1500; a comma starts the decimals, as
    // in the 12,05 row.
    QTest::newRow("dotted groups") << "1.500" << "seribu lima ratus rupiah ";
    QTest::newRow("dotted millions") << "12.500.000" << "dua belas juta lima ratus ribu rupiah ";
    QTest::newRow("ten thousand") << "10000" << "sepuluh ribu rupiah ";
    QTest::newRow("eleven thousand") << "11000" << "sebelas ribu rupiah ";
    QTest::newRow("110") << "110" << "seratus sepuluh rupiah ";
    QTest::newRow("with decimals") << "12,05" << "dua belas koma nol lima rupiah ";
    // Groups of zeros stay silent: between the 1 of the milyar group and the final 1, neither juta
    // nor ribu is spoken.
    QTest::newRow("a billion and one") << "1000000001" << "satu milyar satu rupiah ";
    // Bilyun stands for 10 to the 15th here: eighteen digits split into the group 100 and fifteen
    // zeros. This row and the next check the hundreds and the tens of that group.
    QTest::newRow("hundreds of bilyun") << "100000000000000000" << "seratus bilyun rupiah ";
    QTest::newRow("tens of bilyun") << "25000000000000000" << "dua puluh lima bilyun rupiah ";
}

void TestHelpers::amountToWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(AmountToWords(amount), words);
}

void TestHelpers::integerToWordsHandlesNineteenDigitsAndBeyond()
{
    // Units digit first: 1 followed by eighteen zeros is "satu desiliyun".
    QCOMPARE(IntegerToWords(QString(18, QLatin1Char('0')) + QLatin1Char('1')), QStringLiteral("satu desiliyun "));
    // Positions 20 and 21 get no tens or hundreds word.
    QCOMPARE(IntegerToWords(QString(19, QLatin1Char('0')) + QStringLiteral("23")), QStringLiteral("tiga dua desiliyun "));
    // No digits give no words at all, not "nol"; the text "0" given to AmountToWords does say it.
    QCOMPARE(IntegerToWords(QString()), QString());
}

void TestHelpers::decimalsToWords_data()
{
    // The digits after the last comma are read one by one, so 05 is "nol lima" and the zero is not
    // lost. Without a comma the result is empty, and AmountToWords then has no "koma" part to
    // show.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::newRow("twelve comma zero five") << "12,05" << "koma nol lima ";
    QTest::newRow("no comma") << "1205" << "";
    // A comma counts only when something stands before it: in first position it gives no words,
    // although a digit follows.
    QTest::newRow("comma first") << ",5" << "";
    QTest::newRow("last comma counts") << "1,2,3" << "koma tiga ";
    QTest::newRow("other characters say nothing") << "1,5x" << "koma lima ";
}

void TestHelpers::decimalsToWords()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QCOMPARE(DecimalsToWords(text), words);
}

void TestHelpers::formatThousands_data()
{
    // Amounts come in with a dot as decimal mark and go out rounded to a whole number with commas
    // between groups. Halves round away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("half rounds up") << "2.5" << "3";
    QTest::newRow("below half") << "0.4" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("negative") << "-15" << "-15";
    QTest::newRow("negative half away from zero") << "-2.5" << "-3";
    // The sign is dropped when rounding leaves nothing: -0.4 must not show as "-0".
    QTest::newRow("negative rounding to zero") << "-0.4" << "0";
    QTest::newRow("thousand") << "1000" << "1,000";
    QTest::newRow("below a thousand") << "999" << "999";
    QTest::newRow("millions") << "12500000" << "12,500,000";
    QTest::newRow("decimals") << "1234567.49" << "1,234,567";
    QTest::newRow("blanks around") << " 1500 " << "1,500";
    // This odd number lies above 2 to the 53rd (9007199254740992), where a double holds only even
    // whole numbers. Any detour through floating point would change the last digit.
    QTest::newRow("a sum of the largest amounts, exact") << "9999999999999991" << "9,999,999,999,999,991";
    // Eighteen digits are the longest amount accepted; the refusal test below sends nineteen.
    QTest::newRow("18 digits") << "999999999999999999" << "999,999,999,999,999,999";
}

void TestHelpers::formatThousands()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QCOMPARE(FormatThousands(amount), shown);
}

void TestHelpers::formatThousandsRefusesText()
{
    QVERIFY_THROWS_EXCEPTION(plat::ConversionError, FormatThousands(QStringLiteral("12a")));
    // The function does not take its own output back: grouped text has to go through
    // StripSeparators before it is formatted again.
    QVERIFY_THROWS_EXCEPTION(plat::ConversionError, FormatThousands(QStringLiteral("1,000")));
    // 10 to the 18th would still fit a signed 64-bit integer, so the limit is one of digits and
    // not of the type.
    QVERIFY_THROWS_EXCEPTION(plat::ConversionError, FormatThousands(QStringLiteral("1000000000000000000")));
}

void TestHelpers::stripSeparatorsUndoesFormatThousands()
{
    // The samples are whole numbers without leading zeros, the form in which formatting and
    // stripping give back the same characters.
    for (const char *amount : {"0", "7", "1000", "987654321", "1500000"})
        QCOMPARE(StripSeparators(FormatThousands(QLatin1String(amount))), QLatin1String(amount));
    // Dots and commas both go, whatever they meant. Here the decimal digit joins the whole part
    // and 1234.5 becomes 12345, so only whole amounts keep their value.
    QCOMPARE(StripSeparators(QStringLiteral("1.234,5")), QStringLiteral("12345"));
}

void TestHelpers::smallTextHelpers()
{
    // The third argument is an end position, not a length: nine characters from the start position
    // would take in "CD" as well.
    QCOMPARE(TrimmedMid(QStringLiteral("AB  123  CD"), 3, 9), QStringLiteral("123"));
    // An end before the start gives an empty text, not an error.
    QCOMPARE(TrimmedMid(QStringLiteral("ABCDEF"), 4, 3), QString());
    // Positions count from 1, so 3 is the C.
    QCOMPARE(TextFrom(QStringLiteral("ABCDEF"), 3), QStringLiteral("CDEF"));
    QCOMPARE(TextLeft(QStringLiteral("ABCDEF"), 2), QStringLiteral("AB"));
    // Blank text counts as empty and gets no line break, so optional lines can be joined without
    // leaving gaps.
    QCOMPARE(NewlinePrefixed(QStringLiteral("  ")), QString());
    QCOMPARE(NewlinePrefixed(QStringLiteral("x")), QStringLiteral("\r\nx"));
    QCOMPARE(ReplaceCharsEqualTo(QStringLiteral("1_2_3"), QStringLiteral("_"), QLatin1Char('.')), QStringLiteral("1.2.3"));
    // Two separators mean three fields, hence the one added to the count.
    QCOMPARE(CountCharPlusOne(QStringLiteral("1_2_3"), QLatin1Char('_')), 3);
    // The position counts from 1, which leaves 0 free to mean that there is no comma.
    QCOMPARE(LastCommaPos(QStringLiteral("a,b,c")), 4);
    QCOMPARE(LastCommaPos(QStringLiteral("abc")), 0);
    QCOMPARE(FlagToYN(QStringLiteral(" 1 ")), QStringLiteral("Y"));
    QCOMPARE(FlagToYN(QStringLiteral("0")), QStringLiteral("N"));
    // Only the low eight bits stay: 258 - 256 = 2.
    QCOMPARE(ToByte(258), quint8(2));
}

void TestHelpers::strToIntOrZero()
{
    // Zero is the answer for blank text only. Text that is not a number throws, as the last check
    // shows, so callers cannot rely on 0 for bad input.
    QCOMPARE(StrToIntOrZero(QStringLiteral("   ")), 0);
    QCOMPARE(StrToIntOrZero(QStringLiteral("42")), 42);
    QCOMPARE(StrToIntOrZero2(QStringLiteral("-7")), -7);
    QVERIFY_THROWS_EXCEPTION(plat::ConversionError, StrToIntOrZero(QStringLiteral("4x")));
}

void TestHelpers::messageBoxUpperCasesAndPicksCaption()
{
    testsupport::ScriptedDialogs dialogs;
    // The second argument picks the caption: 1 gives Informasi, 0 gives Warning, and 2 shows no
    // box at all. Three calls therefore leave two entries.
    ShowMessageBox(QStringLiteral("Data sudah Disimpan"), 1);
    ShowMessageBox(QStringLiteral("Nama kosong"), 0);
    ShowMessageBox(QStringLiteral("silent"), 2);
    // The size is checked before the entries are indexed; QCOMPARE returns from the test when it
    // fails, so a missing entry is never read.
    QCOMPARE(dialogs.entries.size(), 2);
    QCOMPARE(dialogs.entries[0].caption, QStringLiteral("Informasi"));
    QCOMPARE(dialogs.entries[0].text, QStringLiteral("DATA SUDAH DISIMPAN"));
    QCOMPARE(dialogs.entries[1].caption, QStringLiteral("Warning"));
    QCOMPARE(dialogs.entries[1].text, QStringLiteral("NAMA KOSONG"));
}

void TestHelpers::cipherLengths_data()
{
    // The lengths are those of base64 without padding: each character carries 6 bits, so n bytes
    // need 8n/6 characters, rounded up. Four bytes are 32 bits and take 6 characters; fifteen
    // bytes are 120 bits and take exactly 20.
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one byte") << "a" << 2;
    QTest::newRow("two bytes") << "ab" << 3;
    QTest::newRow("three bytes") << "abc" << 4;
    QTest::newRow("four bytes") << "abcd" << 6;
    QTest::newRow("fifteen bytes") << "192.168.100.200" << 20;
}

void TestHelpers::cipherLengths()
{
    QFETCH(QString, plain);
    QFETCH(int, length);
    const QString enc = EncodeSettingValue(plain, 23174);
    QCOMPARE(enc.size(), length);
    // Padding is left off; "=" is also the mark between key and value in an ini line.
    QVERIFY(!enc.contains(QLatin1Char('=')));
    static const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9+/]*$"));
    QVERIFY(alphabet.match(enc).hasMatch());
}

void TestHelpers::cipherRoundTripsAndDependsOnKey()
{
    // The samples include quotes, an equals sign, a blank and characters outside ASCII, all of
    // which must come back unchanged.
    for (const QString &plain : {QStringLiteral("vostrakel"), QStringLiteral("p@ss w0rd'\"="), QStringLiteral("Jalan Ä ✓"), QStringLiteral("aaaaaaaa")}) {
        const QString enc = EncodeSettingValue(plain, 4711);
        QCOMPARE(DecodeSettingValue(enc, 4711), plain);
        // A key that differs by one must already give another text.
        QVERIFY(enc != EncodeSettingValue(plain, 4712));
    }
    // Repeated bytes do not give repeated characters.
    const QString enc = EncodeSettingValue(QStringLiteral("aaaaaaaaaaaa"), 1);
    // Each four characters carry three bytes, so the first two groups both stand for "aaa". Plain
    // base64, or a cipher that treats every byte alike, would make them equal.
    QVERIFY(enc.left(4) != enc.mid(4, 4));
    // Garbage decodes to something, never fails.
    DecodeSettingValue(QStringLiteral("!!not base64$$"), 99);
}

// Known answers: every setting.ini written so far holds these texts, so the cipher must keep
// giving exactly them.
void TestHelpers::cipherGivesTheStoredTextOfExistingSettings_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("user name, installation key") << "vostrakel" << 23174 << "LOfwsWOst9ZA";
    QTest::newRow("server address, installation key") << "192.168.100.200" << 23174 << "a0HCIUhuK9OuaUHZo9j9";
    QTest::newRow("password, other key") << "p@ss w0rd" << 4711 << "Ygc00qkydLkP";
}

void TestHelpers::cipherGivesTheStoredTextOfExistingSettings()
{
    QFETCH(QString, plain);
    QFETCH(int, key);
    QFETCH(QString, stored);
    // The key is 16 bits wide. The table holds it as an int, which QFETCH must name exactly, and
    // the cast leaves 23174 and 4711 as they are.
    QCOMPARE(EncodeSettingValue(plain, quint16(key)), stored);
    // The reverse direction is checked against the stored text itself, so a change made to both
    // functions together cannot pass.
    QCOMPARE(DecodeSettingValue(stored, quint16(key)), plain);
}

void TestHelpers::parameterScanner_data()
{
    // A name's place in the list is its number in the text: names[0] belongs to $1. The values
    // have to be bound in that order.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << "select * from t where a = :a and b=:b_2"
                           << "select * from t where a = $1 and b=$2" << QStringList{"a", "b_2"};
    // Names match without regard to case, so :X reuses $1 and adds no entry; the list keeps the
    // spelling met first.
    QTest::newRow("repeated name") << "select :x, :y, :X" << "select $1, $2, $1" << QStringList{"x", "y"};
    // A double colon is a cast and must pass through, even directly behind a parameter.
    QTest::newRow("cast") << "select cint2(:semester)::text, now()::date"
                          << "select cint2($1)::text, now()::date" << QStringList{"semester"};
    // A doubled quote does not end the literal, so the second :no is still inside it.
    QTest::newRow("string literal") << "select ':no', 'it''s :no', :yes"
                                    << "select ':no', 'it''s :no', $1" << QStringList{"yes"};
    // In an E string a backslash escapes the quote. After C++ unescaping the SQL holds \' there,
    // and the literal runs on to the next quote.
    QTest::newRow("escape string") << "select E'a\\' :no', :yes" << "select E'a\\' :no', $1" << QStringList{"yes"};
    QTest::newRow("quoted identifier") << "select \"a:b\" from t where c = :c"
                                       << "select \"a:b\" from t where c = $1" << QStringList{"c"};
    QTest::newRow("line comment") << "select 1 -- :no\n, :yes" << "select 1 -- :no\n, $1" << QStringList{"yes"};
    QTest::newRow("block comment") << "select /* :no /* :nested */ :no */ :yes"
                                   << "select /* :no /* :nested */ :no */ $1" << QStringList{"yes"};
    // A dollar quote ends only at its own tag, $$ or $f$. Its dollar signs must not be mixed up
    // with the numbered placeholders.
    QTest::newRow("dollar quoted") << "select $$ :no $$, $f$ :no $f$, :yes"
                                   << "select $$ :no $$, $f$ :no $f$, $1" << QStringList{"yes"};
    // A parameter name cannot start with a digit, which keeps array slices such as a[1:2] intact.
    QTest::newRow("colon before digit") << "select '10:30', a[1:2], :p" << "select '10:30', a[1:2], $1" << QStringList{"p"};
    QTest::newRow("no parameters") << "select 1" << "select 1" << QStringList{};
    // A literal that never closes runs to the end of the text; the scanner passes it through and
    // reports nothing.
    QTest::newRow("unterminated literal") << "select ':a" << "select ':a" << QStringList{};
}

void TestHelpers::parameterScanner()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const plat::ParsedSql parsed = plat::parseNamedParams(sql);
    QCOMPARE(parsed.text, text);
    QCOMPARE(parsed.names, names);
}

// A file's time as the login window's edition line reads it: in two-second steps, and none
// outside the years a file date holds (1980 to 2107).
void TestHelpers::fileTimesKeepTheYearsAFileDateHolds_data()
{
    QTest::addColumn<QDateTime>("written");
    QTest::addColumn<QDateTime>("read");
    const auto at = [](int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); };
    // Odd seconds go down, not to the nearest step: 7 becomes 6, and in the last year 59 becomes
    // 58.
    QTest::newRow("odd second") << at(2026, 8, 17, 9, 5, 7) << at(2026, 8, 17, 9, 5, 6);
    QTest::newRow("first day") << at(1980, 1, 1, 0, 0, 0) << at(1980, 1, 1, 0, 0, 0);
    // Two seconds before the first day held, the result is an invalid QDateTime; it is not moved
    // to the nearest date in range.
    QTest::newRow("before it") << at(1979, 12, 31, 23, 59, 58) << QDateTime();
    QTest::newRow("last year") << at(2107, 12, 31, 23, 59, 59) << at(2107, 12, 31, 23, 59, 58);
    QTest::newRow("after it") << at(2108, 1, 1, 0, 0, 0) << QDateTime();
}

void TestHelpers::fileTimesKeepTheYearsAFileDateHolds()
{
    QFETCH(QDateTime, written);
    QFETCH(QDateTime, read);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("program")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Qt sets a file's time only while the file is open, so this has to come before close().
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    QDateTime created, accessed, lastWrite;
    GetFileTimes(file.fileName(), created, accessed, lastWrite);
    // Only the modification time was set above, so only that one has a known answer.
    QCOMPARE(lastWrite, read);
}

void TestHelpers::formatDateTimeUsesIndonesianNames()
{
    const QDateTime dt(QDate(2026, 8, 17), QTime(9, 5, 7));
    // The pattern letters work in either case, and mm right after the hours means minutes: 05
    // here, not the month 08.
    QCOMPARE(fmt::FormatDateTime(QStringLiteral("DDDD DD MMMM YYYY HH:mm"), dt), QStringLiteral("Senin 17 Agustus 2026 09:05"));
    // nn means minutes wherever it stands, while mmm is the short month name and mmmm the full
    // one.
    QCOMPARE(fmt::FormatDateTime(QStringLiteral("dd mmm yyyy hh:nn:ss"), dt), QStringLiteral("17 Agust 2026 09:05:07"));
    QCOMPARE(fmt::FormatDate(dt.date()), QStringLiteral("17/08/2026"));
    QCOMPARE(fmt::FormatLongDate(dt.date()), QStringLiteral("17 Agustus, 2026"));
    // Single letters give no leading zero, and ddd is the short day name; 1 November 2026 is a
    // Sunday.
    QCOMPARE(fmt::FormatDateTime(QStringLiteral("ddd d/m/yy"), QDateTime(QDate(2026, 11, 1), QTime())), QStringLiteral("Min 1/11/26"));
    // The first and the last month of the year.
    QCOMPARE(fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), QDateTime(QDate(2027, 1, 17), QTime())), QStringLiteral("17 Januari 2027"));
    // January and December are the two ends of the month names, where an index off by one would
    // show.
    QCOMPARE(fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), QDateTime(QDate(2026, 12, 17), QTime())), QStringLiteral("17 Desember 2026"));
    QCOMPARE(fmt::FormatCurrency(1500), QStringLiteral("Rp  1,500"));
    // The minus sign stands after the currency mark and its two blanks, not in front of them.
    QCOMPARE(fmt::FormatCurrency(-1500), QStringLiteral("Rp  -1,500"));
}

void TestHelpers::programSettingsTakeOnlyWhatTheyMayHold()
{
    // Over generated program.ini files: the port is a number above 0, else 5432; every length
    // of time a whole number of 0 or more (0: no limit), else its default; keys in any case; a
    // line without a key or without "=" says nothing.
    static const char *const kValues[] = {nullptr, "-1", "0", "1", "7", "5433", "abc", "", "2.5"};
    struct Key {
        const char *name;
        int fallback;
        int lowest;
        // A pointer to the member ties each key to its setting, so one loop can check them all. A
        // new whole-number setting needs only a row in the table below.
        int ProgramSettings::*field;
    };
    static const Key kKeys[] = {
        {"port", 5432, 1, &ProgramSettings::port},
        {"keep-idle-seconds", 30, 0, &ProgramSettings::keepIdleSeconds},
        {"lock-timeout-seconds", 10, 0, &ProgramSettings::lockTimeoutSeconds},
        {"statement-timeout-seconds", 120, 0, &ProgramSettings::statementTimeoutSeconds},
        {"batch-statement-timeout-seconds", 1800, 0, &ProgramSettings::batchStatementTimeoutSeconds},
        {"no-answer-grace-seconds", 10, 0, &ProgramSettings::noAnswerGraceSeconds},
    };
    QTemporaryDir dir;
    // The fixed seed makes the same 300 files on every run, so a failure can be repeated.
    QRandomGenerator rng(860);
    for (int n = 0; n < 300; ++n) {
        // The two broken lines carry 99, which is neither a listed value nor a default. Were "port
        // 99" taken as a setting, the port check would show it whenever no later line sets the
        // port.
        QByteArray text = "[database]\n=99\nport 99\n";
        std::vector<const char *> chosen;
        for (const Key &k : kKeys) {
            // The first nine files give all keys the same value, one list entry after another, so
            // each value is certain to meet each setting. The later files mix them at random.
            chosen.push_back(kValues[n < int(std::size(kValues)) ? n : rng.bounded(int(std::size(kValues)))]);
            if (chosen.back()) {
                QByteArray name(k.name);
                if (rng.bounded(3) == 0)
                    name = name.toUpper();
                text += name + " = " + chosen.back() + "\n";
            }
        }
        {
            // The inner block closes the file, and so writes it out, before the settings are read.
            QFile f(dir.filePath(QStringLiteral("program.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        const ProgramSettings s = ReadProgramSettings(dir.path() + QLatin1Char('/'));
        for (size_t i = 0; i < std::size(kKeys); ++i) {
            bool number = false;
            const int v = chosen[i] ? QByteArray(chosen[i]).toInt(&number) : 0;
            // The expected value is worked out apart from the reader. "0" is a number but below
            // the port's lowest value 1, so the port falls back to 5432, while keep-idle-seconds
            // keeps the 0. "abc", "2.5" and empty text are not whole numbers and fall back
            // everywhere.
            const int expected = number && v >= kKeys[i].lowest ? v : kKeys[i].fallback;
            QVERIFY2(s.*kKeys[i].field == expected,
                     qPrintable(QStringLiteral("%1 = %2: %3").arg(QLatin1String(kKeys[i].name), QLatin1String(chosen[i] ? chosen[i] : "(none)"))
                                    .arg(s.*kKeys[i].field)));
        }
    }
}

void TestHelpers::iniFileKeepsSectionOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setting.ini"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The sections are in neither alphabetical nor reverse order, so a reader that sorts them
        // would fail.
        f.write("[zeta]\n1=a\n[Alpha]\n2=b\n[mid]\n3=c\n");
    }
    IniFile ini(path);
    QCOMPARE(ini.sections(), (QStringList{"zeta", "Alpha", "mid"}));
    // Lookup ignores case, yet sections() gives the names as they are spelled in the file.
    QCOMPARE(ini.value(QStringLiteral("ALPHA"), QStringLiteral("2")), QStringLiteral("b"));
    ini.setValue(QStringLiteral("new"), QStringLiteral("1"), QStringLiteral("x"));
    ini.removeSection(QStringLiteral("zeta"));
    ini.save();
    // A second IniFile reads from disk, so this checks what save() wrote: the new section at the
    // end, the others in their old order.
    QCOMPARE(IniFile(path).sections(), (QStringList{"Alpha", "mid", "new"}));
}

void TestHelpers::activeProfile_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("ssl");
    QTest::addColumn<QString>("host");
    // Only the exact text "true" turns SSL on; other spellings count as off without any message.
    QTest::newRow("ssl true") << "[setting]\nprofile=kampus\nssl=true\n" << "10.1.2.3" << true << "10.1.2.3";
    QTest::newRow("ssl True is off") << "[setting]\nprofile=kampus\nssl=True\n" << "10.1.2.3" << false << "10.1.2.3";
    QTest::newRow("ssl yes is off") << "[setting]\nprofile=kampus\nssl=yes\n" << "10.1.2.3" << false << "10.1.2.3";
    // The host is cut after 15 characters, the length of the longest dotted IPv4 address; the cut
    // falls right behind the second dot.
    QTest::newRow("long server cut to 15") << "[setting]\nprofile=kampus\n" << "server.example.internal" << false << "server.example.";
    // The stored server belongs to the profile kampus, which nothing selects here, so the host
    // comes from program.ini.
    QTest::newRow("no environment: default profile, defaults") << "" << "10.1.2.3" << false << "192.168.1.10";
}

void TestHelpers::activeProfile()
{
    QFETCH(QString, environment);
    QFETCH(QString, server);
    QFETCH(bool, ssl);
    QFETCH(QString, host);
    QTemporaryDir dir;
    // The trailing slash is needed, because file names are appended to this text directly.
    gLibraryDir = dir.path() + QLatin1Char('/');
    // The key has to be set before the values below are encoded, and stay the same until
    // ReadActiveProfile decodes them.
    gSettingKey = 777;
    auto write = [&](const char *name, const QByteArray &text) {
        QFile f(gLibraryDir + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The defaults stand here as plain text, unlike the encoded values of setting.ini.
    write("program.ini", "[defaults]\nserver=192.168.1.10\nuser=xipgbs\npassword=vostrakel\ndatabase=mujbvp\n");
    if (!environment.isEmpty())
        write("environment.ini", environment.toUtf8());
    IniFile settings(gLibraryDir + QStringLiteral("setting.ini"));
    // Settings are stored under numbers: 1 is the server, 2 the user and 6 a port. No password is
    // stored, so that the last check can see the default step in.
    settings.setValue(QStringLiteral("kampus"), QStringLiteral("1"), EncodeSettingValue(server, gSettingKey));
    settings.setValue(QStringLiteral("kampus"), QStringLiteral("2"), EncodeSettingValue(QStringLiteral("akademik"), gSettingKey));
    settings.setValue(QStringLiteral("kampus"), QStringLiteral("6"), EncodeSettingValue(QStringLiteral("6543"), gSettingKey));
    settings.save();

    TDM dm;
    // One call fills three places that have to agree: the returned profile, the gDb globals and
    // the connection of the TDM passed in.
    const ActiveProfile active = ReadActiveProfile(&dm);
    QCOMPARE(active.ssl, ssl);
    QCOMPARE(gDbHost, host);
    QCOMPARE(dm.ZDBConn->host, host);
    QCOMPARE(dm.ZDBConn->port, 5432);  // key 6 is kept, never used
    QCOMPARE(dm.ZDBConn->properties, ssl ? QStringList{QStringLiteral("sslmode=require")} : QStringList());
    // setting.ini holds the database password: its owner alone reads it.
    QCOMPARE(QFile::permissions(gLibraryDir + QStringLiteral("setting.ini")),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    if (ssl) {
        // With the institution's root certificate beside the profiles the server is verified.
        write("root.crt", "-----BEGIN CERTIFICATE-----\n");
        // A second TDM starts with its own connection, so the lines of the first read cannot mix
        // with these.
        TDM verified;
        ReadActiveProfile(&verified);
        QCOMPARE(verified.ZDBConn->properties,
                 (QStringList{QStringLiteral("sslmode=verify-full"),
                              QStringLiteral("sslrootcert=") + QFileInfo(gLibraryDir + QStringLiteral("root.crt")).absoluteFilePath()}));
        // The << adds the third line to the connection's own list, so this must stay the last use
        // of it. SslLines then keeps sslmode and sslrootcert and leaves out oidasblob.
        QCOMPARE(SslLines(verified.ZDBConn->properties << QStringLiteral("oidasblob=yes")).size(), 2);
    }
    if (environment.isEmpty()) {
        QCOMPARE(active.name, QStringLiteral("default"));
        QCOMPARE(gDbUser, QStringLiteral("xipgbs"));
        QCOMPARE(gDbPassword, QStringLiteral("vostrakel"));
        QCOMPARE(gDbName, QStringLiteral("mujbvp"));
    } else {
        QCOMPARE(gDbUser, QStringLiteral("akademik"));
        QCOMPARE(gDbPassword, QStringLiteral("vostrakel"));  // key missing: the read default itself
    }
}

void TestHelpers::routeRewrite_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("after");
    // Route 0 is lokal and 1 is internet. A profile that already names the chosen route, in any
    // case, keeps its spelling; otherwise the lower-case route name replaces it.
    QTest::newRow("same route: untouched") << "lokal" << 0 << "lokal";
    QTest::newRow("case differs, same route: untouched") << "LOKAL" << 0 << "LOKAL";
    QTest::newRow("Lokal name, internet chosen") << "Lokal" << 1 << "internet";
    QTest::newRow("default becomes lokal") << "default" << 0 << "lokal";
    QTest::newRow("default becomes internet") << "default" << 1 << "internet";
}

void TestHelpers::routeRewrite()
{
    QFETCH(QString, profile);
    QFETCH(int, route);
    QFETCH(QString, after);
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    gLibraryDir = dir.path() + QLatin1Char('/');
    IniFile env(gLibraryDir + QStringLiteral("environment.ini"));
    env.setValue(QStringLiteral("setting"), QStringLiteral("profile"), profile);
    env.setValue(QStringLiteral("setting"), QStringLiteral("ssl"), QStringLiteral("false"));
    // The file must be on disk before the rewrite, which is given only the route and finds the
    // file through gLibraryDir.
    env.save();
    RewriteRouteProfile(route);
    // env still holds the values set above, so the result has to be read from the file again.
    const IniFile reread(gLibraryDir + QStringLiteral("environment.ini"));
    QCOMPARE(reread.value(QStringLiteral("setting"), QStringLiteral("profile")), after);
    // The rewrite may change the profile only; the other keys of the section have to survive it.
    QCOMPARE(reread.value(QStringLiteral("setting"), QStringLiteral("ssl")), QStringLiteral("false"));
    QVERIFY(dialogs.entries.isEmpty());
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(TestHelpers)
#include "test_helpers.moc"
