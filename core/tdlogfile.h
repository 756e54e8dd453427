#pragma once

#include <QString>
#include <QVariantList>

// The diagnostic log file (see core/logfile.h). Lines are appended one at a
// time, each flushed and closed at once; the log never raises, a line that
// cannot be written is dropped.
class TDLogFile
{
public:
    // An empty file name means the log folder + "/HHDebug.txt". When the
    // file's folder does not exist or is not writable, the file (its name
    // kept) moves to the temporary folder. An existing file is made
    // writable. Then Schreibe_Kopf runs.
    TDLogFile(const QString &dateiname, bool appendMode, bool headerDump, bool timeStamp, bool debugMode);

    // Appends one line: the format filled with the arguments ("%s", "%d",
    // "%u", "%x", "%%"; without arguments the format as it stands). A line
    // that is exactly "-" or "=" becomes 80 of them; a line beginning with
    // "!", "-" or "=" is written without that character and without time
    // stamp, any other line behind the time ("hh:nn:ss") and three blanks
    // when time stamps are on.
    void Schreibe(const QString &format, const QVariantList &argumente = {});
    // Deletes an existing file unless append mode is on; writes the header
    // when both debug mode and header dump are on.
    void Schreibe_Kopf();

    // The line as Schreibe would write it, at the given time.
    QString Zeile(const QString &format, const QVariantList &argumente, const QString &zeit) const;
    // The Delphi-style filling of a format.
    static QString Formatiere(const QString &format, const QVariantList &argumente);

    const QString &Filename() const { return FFilename; }
    bool DebugMode() const { return FDebugMode; }

private:
    QString FFilename;
    bool FAppendMode;
    bool FHeaderDump;
    bool FTimeStamp;
    bool FDebugMode;
};
