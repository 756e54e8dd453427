/*
 * Collects the general helpers of the program: code page 1252 conversion, text and number
 * formatting, a keyed cipher and a seeded scrambler, paths and files, process starts and date
 * lists. The text functions work on single bytes of the code page, so win1252Byte and win1252Char
 * carry both the hex conversion and the cipher. The file functions pass their paths through
 * nativeSeparators first, so that paths written with backslashes work too. Failures are reported
 * in different ways, by exception, by message box or by a false result, so check the function
 * before relying on one.
 */
#include "core/qz_allgemein.h"

#include "core/cipherconstants.h"
#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/utils.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>

namespace qz {

namespace {

// Characters of the bytes 0x80-0x9F of code page 1252; the other bytes
// equal their Latin-1 characters.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// Gives -1 for a character the code page lacks, which callers must test before using the result as
// an index. The euro sign U+20AC stands at index 0 of the table and so gives 0x80.
int win1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

QChar win1252Char(int byte)
{
    // The mask lets a sign-extended char value through: -128 becomes 0x80.
    const int b = byte & 0xFF;
    return (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b));
}

QString vonWin1252(QByteArrayView bytes)
{
    // written through the text's own buffer: a file's lines pass here, and
    // an index into the text would ask at every character whether it is shared
    QString text(bytes.size(), Qt::Uninitialized);
    // data() detaches once, before the loop, and the plain pointer then writes without further
    // checks.
    QChar *ziel = text.data();
    const char *quelle = bytes.data();
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        ziel[i] = win1252Char(static_cast<unsigned char>(quelle[i]));
    return text;
}

QByteArray win1252Text(const QString &text)
{
    QByteArray b;
    b.reserve(text.size());
    for (QChar c : text) {
        const int z = win1252Byte(c);
        // The loss is silent: a character without a byte becomes a question mark, whereas
        // String_zu_Hex throws for it.
        b.append(z < 0 ? '?' : char(z));
    }
    return b;
}

QString nativeSeparators(const QString &pfad)
{
    QString p = pfad;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace qz

namespace {

bool istZiffer(QChar c)
{
    // Compares with the ASCII digits only; QChar::isDigit would also accept digits of other
    // scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int hexWert(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

// --- texts --------------------------------------------------------------------

QString String_zu_Hex(const QString &text)
{
    static const char ziffern[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        const int b = qz::win1252Byte(c);
        if (b < 0)
            throw qz::EConvertError(
                QStringLiteral("Das Zeichen \"%1\" kann nicht in Hexadezimalform gebracht werden.").arg(c));
        // High half first: "A" is 0x41 and gives "41".
        out += QLatin1Char(ziffern[b >> 4]);
        out += QLatin1Char(ziffern[b & 0xF]);
    }
    return out;
}

QString Hex_zu_String(const QString &text)
{
    QString out;
    out.reserve(text.size() / 2);
    // Reads whole pairs only, so an unpaired last digit is ignored: "414" gives "A".
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int hoch = hexWert(text[i]);
        const int tief = hexWert(text[i + 1]);
        if (hoch < 0 || tief < 0)
            throw qz::EConvertError(QStringLiteral("'%1' ist keine gültige Hexadezimalzahl.").arg(text.mid(i, 2)));
        out += qz::win1252Char(hoch * 16 + tief);
    }
    return out;
}

QString Fuehrende_Ziffern(const QString &text)
{
    // Text without a leading digit gives an empty string; "12a3" gives "12".
    qsizetype n = 0;
    while (n < text.size() && istZiffer(text[n]))
        ++n;
    return text.left(n);
}

QString Abschliessende_Ziffern(const QString &text)
{
    // Walks back from the end: "a12" gives "12", and text made of digits alone comes back whole.
    qsizetype i = text.size();
    while (i > 0 && istZiffer(text[i - 1]))
        --i;
    return text.mid(i);
}

QString Tausendertrennzeichen_Einfuegen(const QString &zahlText, bool mitTrennzeichen)
{
    if (!mitTrennzeichen)
        return zahlText;
    QString vorzeichen;
    QString rest = zahlText;
    // The sign is set aside so that it does not count as a digit when the groups are formed.
    if (rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-'))) {
        vorzeichen = rest.left(1);
        rest.remove(0, 1);
    }
    const qsizetype komma = rest.indexOf(qz::text::kDecimalSeparator);
    const QString ganzzahl = komma < 0 ? rest : rest.left(komma);
    const QString nachkomma = komma < 0 ? QString() : rest.mid(komma);
    QString out;
    const qsizetype n = ganzzahl.size();
    for (qsizetype k = 0; k < n; ++k) {
        out += ganzzahl[k];
        // Digits still to come on the right: in "1234567" a separator follows the 1 (six left) and
        // the 4 (three left), but not the 7 (none left).
        const qsizetype rechtsDavon = n - 1 - k;
        if (rechtsDavon > 0 && rechtsDavon % 3 == 0)
            out += qz::text::kThousandSeparator;
    }
    return vorzeichen + out + nachkomma;
}

bool Zeichen_in_String(QChar zeichen, const QString &text)
{
    return text.contains(zeichen);
}

QString Ersetze_Ungueltige_Dateinamenzeichen(const QString &text, QChar ersatz)
{
    // Blanks and both path separators are in the list, so pass a bare file name, not a path.
    static const QString ungueltig = QStringLiteral("'\":?*\\/ ");
    QString s = text;
    for (QChar &c : s)
        if (ungueltig.contains(c))
            c = ersatz;
    return s;
}

bool Ist_Ganzzahl(const QString &text)
{
    try {
        // The value is dropped; only whether StrToInt throws EConvertError counts, and other
        // exceptions pass through.
        qz::StrToInt(text);
        return true;
    } catch (const qz::EConvertError &) {
        return false;
    }
}

// --- password cipher and settings scrambler -----------------------------------

namespace {

// One step to the next (richtung 1) or previous (-1) member, wrapping.
int schritte(int b, int anzahl, int richtung)
{
    for (int i = 0; i < anzahl; ++i) {
        // Bytes outside the alphabet are skipped without counting as a step. The mask wraps at
        // both ends, 255 to 0 and 0 to 255. The loop ends only at a member, so the alphabet must
        // not be empty.
        do
            b = (b + richtung) & 0xFF;
        while (!qz::cipher::kAlphabet[static_cast<std::size_t>(b)]);
    }
    return b;
}

QChar verschiebe(QChar zeichen, int anzahl, int richtung)
{
    const int b = qz::win1252Byte(zeichen);
    if (b < 0)
        return zeichen;
    // The remainder keeps the sign of anzahl, and a negative one walks the other way by its
    // absolute value.
    const int k = anzahl % qz::cipher::kCycleLength;
    return qz::win1252Char(k >= 0 ? schritte(b, k, richtung) : schritte(b, -k, -richtung));
}

int schluesselByte(QChar c)
{
    const int b = qz::win1252Byte(c);
    // A key character outside the code page counts as a question mark, so the key always yields a
    // byte.
    return b < 0 ? '?' : b;
}

QString chiffre(const QString &text, const QString &schluessel, bool entschluesseln)
{
    QString out = text;
    // Without this return the key index below would divide by a length of zero.
    if (schluessel.isEmpty())
        return out;
    qsizetype k = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int s = schluesselByte(schluessel[k]);
        const int b = qz::win1252Byte(c);
        if (b >= 0) {
            // Members of the alphabet move along it and therefore stay members; other bytes are
            // combined with the key byte by XOR. A character without a byte in the code page stays
            // as it is.
            if (qz::cipher::kAlphabet[static_cast<std::size_t>(b)]) {
                // Positions count from 1, so index 0 is odd: it moves forward when enciphering and
                // backward by the same count when deciphering.
                const bool ungerade = (i + 1) % 2 == 1;
                const int anzahl = s + (ungerade ? qz::cipher::kOddOffset : qz::cipher::kEvenOffset);
                // odd positions move forward when enciphering, even ones backward
                const bool vorwaerts = ungerade != entschluesseln;
                out[i] =
                    vorwaerts ? Zeichen_Vorwaerts_Verschieben(c, anzahl) : Zeichen_Rueckwaerts_Verschieben(c, anzahl);
            } else {
                out[i] = qz::win1252Char(b ^ s);
            }
        }
        // The key advances for unchanged characters as well, so index i uses key character i %
        // size in both directions. With the key "AB", indexes 0, 2 and 4 use "A".
        k = (k + 1) % schluessel.size();
    }
    return out;
}

} // namespace

QChar Zeichen_Vorwaerts_Verschieben(QChar zeichen, int anzahl)
{
    return verschiebe(zeichen, anzahl, 1);
}

QChar Zeichen_Rueckwaerts_Verschieben(QChar zeichen, int anzahl)
{
    return verschiebe(zeichen, anzahl, -1);
}

QString Text_Verschluesseln(const QString &text, const QString &schluessel)
{
    return chiffre(text, schluessel, false);
}

QString Text_Entschluesseln(const QString &text, const QString &schluessel)
{
    return chiffre(text, schluessel, true);
}

QString Text_Verwuerfeln(const QString &text, qint32 seed, bool entwuerfeln)
{
    using namespace qz::cipher;
    // Unsigned, because the generator relies on the multiplication wrapping at 32 bits; a signed
    // overflow would be undefined.
    quint32 zustand = static_cast<quint32>(seed);
    auto ziehe = [&zustand](quint32 n) {
        zustand = zustand * kMultiplier + kIncrement;
        // The upper half of the 64-bit product scales the state to 0 up to n - 1, so ziehe(90)
        // gives 0 to 89.
        return int((quint64(zustand) * n) >> 32);
    };
    QString out = text;
    for (QChar &c : out) {
        const int u = c.unicode();
        if (!entwuerfeln) {
            // A blank is swapped for a fixed mark without a draw, and the mark is turned back
            // without one too. A draw on one side only would shift the number sequence for the
            // rest of the text.
            if (u == 32) {
                c = QChar(char16_t(kScrambledBlank));
            } else if (u >= 33 && u <= 122) {
                // The sum is folded into 32 to 121. Code 65 with a draw of 70 gives 135, which
                // becomes 45.
                int v = u + ziehe(90);
                if (v > 121)
                    v -= 90;
                c = QChar(char16_t(v));
            }
        } else {
            if (u == kScrambledBlank) {
                c = QLatin1Char(' ');
            } else if (u >= 32 && u <= 122) {
                // Reverses the fold into 33 to 122: 45 less the same draw of 70 is -25, and adding
                // 90 restores 65. This needs the seed used for scrambling.
                int v = u - ziehe(90);
                if (v <= 32)
                    v += 90;
                c = QChar(char16_t(v));
            }
        }
    }
    return out;
}

// --- paths, folders and files ----------------------------------------------------

void Ergaenze_Backslash(QString &pfad)
{
    // An empty path stays empty, since a separator alone would name the root folder.
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')) && !pfad.endsWith(QLatin1Char('\\')))
        pfad += QDir::separator();
}

void Ergaenze_Slash(QString &pfad)
{
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
}

bool Erzeuge_Verzeichnisse(const QString &pfad)
{
    if (pfad.trimmed().isEmpty())
        return false;
    // A relative path is resolved against the current folder, and "." and ".." are removed before
    // the levels are split.
    const QString ziel = QDir::cleanPath(QDir::current().absoluteFilePath(qz::nativeSeparators(pfad)));
    const QStringList teile = ziel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString stufe;
    for (const QString &teil : teile) {
        stufe += QLatin1Char('/') + teil;
        if (::mkdir(QFile::encodeName(stufe).constData(), 0777) == 0)
            continue;
        // a level that exists, or one we may not create (a share whose upper
        // levels are closed to us), does not end the walk
        if (errno == EEXIST || errno == EACCES || errno == EPERM)
            continue;
        return false;
    }
    // The walk passes over levels it was refused and over names that already exist, even as files,
    // so only this test tells whether the folder is there.
    return QFileInfo(ziel).isDir();
}

bool Verzeichnis_Existiert(const QString &pfad)
{
    return !pfad.isEmpty() && QFileInfo(qz::nativeSeparators(pfad)).isDir();
}

bool Setze_Dateiattribute_Normal(const QString &dateiname)
{
    QFile datei(qz::nativeSeparators(dateiname));
    if (!datei.exists())
        return false;
    // Permissions are only added; those the file already has remain.
    return datei.setPermissions(datei.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

QString Langer_Pfadname(const QString &pfad)
{
    if (pfad.isEmpty())
        return pfad;
    const QString p = qz::nativeSeparators(pfad);
    const QString absolut = QDir::cleanPath(QDir::current().absoluteFilePath(p));
    const QStringList teile = absolut.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString ergebnis = QStringLiteral("/");
    // At the start of each round ergebnis holds the part already resolved and ends in a slash, so
    // the next name can be appended directly.
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString &teil = teile[i];
        QString gespeichert;
        // The exact spelling wins; only when it is missing is the folder searched for an entry
        // that differs in case, and the first one found is taken.
        if (QFileInfo::exists(ergebnis + teil)) {
            gespeichert = teil;
        } else {
            const QStringList eintraege =
                QDir(ergebnis).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &e : eintraege)
                if (e.compare(teil, Qt::CaseInsensitive) == 0) {
                    gespeichert = e;
                    break;
                }
        }
        // From the first level that cannot be found, the rest is appended as given, so paths that
        // do not exist yet still give a result.
        if (gespeichert.isEmpty()) {
            ergebnis += teile.mid(i).join(QLatin1Char('/'));
            break;
        }
        ergebnis += gespeichert;
        if (i + 1 < teile.size())
            ergebnis += QLatin1Char('/');
    }
    // cleanPath removed a closing slash, so it is put back when the caller's path had one.
    if (p.endsWith(QLatin1Char('/')) && !ergebnis.endsWith(QLatin1Char('/')))
        ergebnis += QLatin1Char('/');
    return ergebnis;
}

bool Kopiere_Datei(const QString &quelle, const QString &ziel)
{
    QFile q(qz::nativeSeparators(quelle));
    // An unreadable source throws, while trouble with the target shows a message box and returns
    // false; callers have to handle both.
    if (!q.open(QIODevice::ReadOnly))
        throw qz::Exception(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(quelle));

    const QFileInfo zielInfo(qz::nativeSeparators(ziel));
    // Canonical paths are compared so that a symbolic link to the source is recognised as the same
    // file.
    if (zielInfo.exists() && zielInfo.canonicalFilePath() == QFileInfo(q).canonicalFilePath())
        return true; // creating the target would empty the source

    QFile z(zielInfo.filePath());
    if (!z.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qz::MessageDlg(QStringLiteral("Fehler beim Erzeugen der Zieldatei\n") + ziel, qz::MessageType::Error,
                       qz::DialogButton::Ok);
        return false;
    }
    bool ok = true;
    QByteArray puffer;
    while (ok && !q.atEnd()) {
        puffer = q.read(1 << 16);
        // An empty block before the end of the source counts as a read error, and a short write
        // also ends the copy.
        ok = !puffer.isEmpty() && z.write(puffer) == puffer.size();
    }
    // Flushed first, so that no buffered write changes the modification time after it has been
    // set.
    ok = ok && z.flush() && z.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    z.close();
    if (!ok || z.error() != QFileDevice::NoError) {
        qz::MessageDlg(QStringLiteral("Fehler beim Kopieren der Zieldatei\n") + ziel, qz::MessageType::Error,
                       qz::DialogButton::Ok);
        return false;
    }
    return true;
}

QString qz::Programmversion()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(qz::kProgramVersionMajor)
        .arg(qz::kProgramVersionMinor)
        .arg(qz::kProgramVersionRelease)
        .arg(qz::kProgramVersionBuild);
}

// The version is not read from the file: the function returns this build's own constants if the
// file is the running program or bears one of the known names. Otherwise it returns false and
// leaves the four outputs untouched.
bool Lese_Dateiversion(const QString &dateiname, quint16 &major, quint16 &minor, quint16 &release, quint16 &build)
{
    const QFileInfo info(qz::nativeSeparators(dateiname));
    if (!info.isFile())
        return false;
    bool eigenes = false;
    const QString programm = QCoreApplication::applicationFilePath();
    if (!programm.isEmpty() && info.canonicalFilePath() == QFileInfo(programm).canonicalFilePath())
        eigenes = true;
    QString name = info.fileName();
    // "DBWart.exe" and "DBWart" are to match alike, so the ending goes before the comparison.
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    for (const char *p : {"Quendra", "Indexnachtrag", "DBWart"})
        if (name.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            eigenes = true;
    if (!eigenes)
        return false;
    major = qz::kProgramVersionMajor;
    minor = qz::kProgramVersionMinor;
    release = qz::kProgramVersionRelease;
    build = qz::kProgramVersionBuild;
    return true;
}

// --- programs and processes ---------------------------------------------------------

bool Starte_Programm(const QString &programm, const QStringList &argumente, bool versteckt, bool warten)
{
    const QString exe = qz::nativeSeparators(programm.trimmed());
    if (exe.isEmpty())
        return false;
    // A detached start reports only whether the program started; versteckt has no effect on this
    // path.
    if (!warten)
        return QProcess::startDetached(exe, argumente);
    QProcess prozess;
    if (versteckt) {
        prozess.setStandardOutputFile(QProcess::nullDevice());
        prozess.setStandardErrorFile(QProcess::nullDevice());
    } else {
        prozess.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    prozess.start(exe, argumente);
    if (!prozess.waitForStarted(-1))
        return false;
    // Blocks without a time limit. The result is true once the program has started, whatever its
    // exit code.
    prozess.waitForFinished(-1);
    return true;
}

bool Prozess_Laeuft(const QString &exeName)
{
    QString gesucht = exeName.trimmed();
    if (gesucht.isEmpty())
        return false;
    // Processes may be listed without the Windows ending, so "Quendra.exe" also finds "Quendra".
    QString ohneExe = gesucht;
    if (ohneExe.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        ohneExe.chop(4);
    for (const qz::ProcessEntry &p : qz::runningProcesses())
        if (p.exeName.compare(gesucht, Qt::CaseInsensitive) == 0
            || p.exeName.compare(ohneExe, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int Excel_Version()
{
    return -1;
}

// --- dates ------------------------------------------------------------------------------

int Jahr_aus_Datum(const QDate &datum)
{
    return datum.year();
}

void Fuelle_Jahresstichtage(QStringList &liste, const QDate &heute)
{
    Fuelle_Jahresstichtage_Bereich(liste, 0, 6, heute);
}

void Fuelle_Jahresstichtage_Bereich(QStringList &liste, int zukunft, int vergangenheit, const QDate &heute)
{
    liste.clear();
    liste << QString();
    // Counting from tomorrow makes 31 December belong to the coming year: on 31.12.2024 the base
    // year is 2025.
    const int erstesJahr = heute.addDays(1).year() + zukunft;
    // Newest year first, the last day before the first. With zukunft 0, vergangenheit 6 and base
    // year 2025 the list runs down to 2019: 14 dates after the blank entry. Years before 1 are
    // left out.
    for (int jahr = erstesJahr; jahr >= erstesJahr - zukunft - vergangenheit && jahr >= 1; --jahr)
        liste << qz::text::dateToStr(QDate(jahr, 12, 31)) << qz::text::dateToStr(QDate(jahr, 1, 1));
}

void Quartalsgrenzen(int jahr, int quartal, QDate &ersterTag, QDate &letzterTag)
{
    // Both checks come before the assignments, so the caller's dates stay unchanged when this
    // throws.
    if (quartal < 1 || quartal > 4)
        throw qz::Exception(QStringLiteral("Ungültige Angabe für Quartal."));
    const int ersterMonat = 3 * (quartal - 1) + 1;
    if (jahr < 1 || jahr > 9999)
        throw qz::EConvertError(
            QStringLiteral("'01.%1.%2' ist kein gültiges Datum.").arg(ersterMonat, 2, 10, QLatin1Char('0')).arg(jahr));
    ersterTag = QDate(jahr, ersterMonat, 1);
    // The day before the following month starts, which spares a table of month lengths: quarter 3
    // begins in month 7, and 1 October less one day is 30 September.
    letzterTag = QDate(jahr, ersterMonat + 2, 1).addMonths(1).addDays(-1);
}
