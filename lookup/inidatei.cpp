/*
 * Holds a text file of INI form as a list of lines and searches that list again for each query, so
 * no index has to be kept in step with edits. A lookup first finds the head line of the section
 * and then the key between it and the next head line. Changes replace, insert or remove lines in
 * memory; the disk sees them only through Speichern, which writes the whole list back. The static
 * reader and writer convert between bytes and lines and also serve callers that work on bare
 * lines.
 */
#include "lookup/inidatei.h"

#include "core/lesegrenzen.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qz {

namespace {

// The name of a section head line ("[name]", blanks around it allowed); a
// null text for any other line.
QString kopfname(const QString &zeile)
{
    // A head line without "]" still counts: "[abc" gives "abc", and in "[abc] x" the text behind
    // the bracket is ignored.
    const QString t = zeile.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const int ende = t.indexOf(QLatin1Char(']'));
    return (ende < 0 ? t.mid(1) : t.mid(1, ende - 1)).trimmed();
}

bool gleich(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniDatei::IniDatei(const QString &pfad)
    : m_pfad(pfad)
{
    // Lese_Zeilen raises for a file it cannot open, so this test is what lets a new table start
    // from an empty list.
    if (QFileInfo::exists(pfad))
        m_zeilen = Lese_Zeilen(pfad);
}

QStringList IniDatei::Lese_Zeilen(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Die Datei '%1' kann nicht geöffnet werden.").arg(pfad));
    // the program ends every line it writes with CR LF: a file without
    // that end was cut short, one without any text is no lookup file
    const Lesegrenzen::Umfang umfang = Lesegrenzen::Pruefe_Ganze_Textdatei(f);
    // a CR before the LF belongs to the line end, any other stays in the line
    return Lesegrenzen::Lies_Zeilen(f, umfang, false, vonWin1252);
}

void IniDatei::Schreibe_Zeilen(const QString &pfad, const QStringList &zeilen)
{
    QByteArray roh;
    for (const QString &zeile : zeilen) {
        for (QChar c : zeile) {
            const int b = win1252Byte(c);
            roh += b < 0 ? '?' : static_cast<char>(b);
        }
        roh += "\r\n";
    }
    // the office's folder of lookup tables is made with its first table
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    // QSaveFile writes to a temporary file and puts it in the target's place at commit; when an
    // earlier step fails, the old file stays as it was.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(roh) != roh.size() || !f.commit())
        throw Exception(QStringLiteral("Die Datei '%1' kann nicht geschrieben werden.").arg(pfad));
}

int IniDatei::Abschnittszeile(const QString &abschnitt) const
{
    // Of two sections with the same name the first is used.
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const QString name = kopfname(m_zeilen[i]);
        if (!name.isNull() && gleich(name, abschnitt.trimmed()))
            return i;
    }
    return -1;
}

int IniDatei::Abschnittsende(int kopf) const
{
    // kopf must be the index of a head line. With head lines at 0 and 4 the section at 0 ends at
    // 4; the last section ends at m_zeilen.size().
    int i = kopf + 1;
    while (i < m_zeilen.size() && kopfname(m_zeilen[i]).isNull())
        ++i;
    return i;
}

int IniDatei::Schluesselzeile(int kopf, const QString &schluessel) const
{
    const int ende = Abschnittsende(kopf);
    for (int i = kopf + 1; i < ende; ++i) {
        // The first "=" parts key from value; a line without one is passed over. Of a key written
        // twice the first line is found.
        const int gl = m_zeilen[i].indexOf(QLatin1Char('='));
        if (gl >= 0 && gleich(m_zeilen[i].left(gl).trimmed(), schluessel.trimmed()))
            return i;
    }
    return -1;
}

bool IniDatei::Abschnitt_Existiert(const QString &abschnitt) const
{
    return Abschnittszeile(abschnitt) >= 0;
}

QStringList IniDatei::Abschnitte() const
{
    QStringList namen;
    for (const QString &zeile : m_zeilen) {
        const QString name = kopfname(zeile);
        if (!name.isNull())
            namen << name;
    }
    return namen;
}

QString IniDatei::Lese_Text(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const
{
    const int kopf = Abschnittszeile(abschnitt);
    const int zeile = kopf < 0 ? -1 : Schluesselzeile(kopf, schluessel);
    // A key with nothing behind its "=" is present and gives an empty text, not the default.
    if (zeile < 0)
        return vorgabe;
    const QString &t = m_zeilen[zeile];
    // Further "=" belong to the value: "a=b=c" gives "b=c".
    return t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
}

QHash<QString, QString> IniDatei::Abschnitt_Werte(const QString &abschnitt) const
{
    QHash<QString, QString> werte;
    const int kopf = Abschnittszeile(abschnitt);
    if (kopf < 0)
        return werte;
    const int ende = Abschnittsende(kopf);
    for (int i = kopf + 1; i < ende; ++i) {
        const int gl = m_zeilen[i].indexOf(QLatin1Char('='));
        if (gl < 0)
            continue;
        const QString name = m_zeilen[i].left(gl).trimmed().toLower();
        // Keeping the first entry agrees with Schluesselzeile, so this table and Lese_Text give
        // the same value for a key.
        if (!werte.contains(name))
            werte.insert(name, m_zeilen[i].mid(gl + 1).trimmed());
    }
    return werte;
}

int IniDatei::Lese_Zahl(const QString &abschnitt, const QString &schluessel, int vorgabe) const
{
    bool ok = false;
    // An absent key gives an empty text, which toInt refuses, so it ends at the default as well.
    const int wert = Lese_Text(abschnitt, schluessel).toInt(&ok);
    return ok ? wert : vorgabe;
}

bool IniDatei::Lese_Bool(const QString &abschnitt, const QString &schluessel, bool vorgabe) const
{
    // Any integer other than 0 is true, also "-1" or "2"; a word takes the default.
    return Lese_Zahl(abschnitt, schluessel, vorgabe ? 1 : 0) != 0;
}

void IniDatei::Schreibe_Text(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    const QString neu = schluessel.trimmed() + QLatin1Char('=') + wert;
    int kopf = Abschnittszeile(abschnitt);
    if (kopf < 0) {
        m_zeilen << QLatin1Char('[') + abschnitt.trimmed() + QLatin1Char(']') << neu;
        return;
    }
    const int zeile = Schluesselzeile(kopf, schluessel);
    if (zeile >= 0) {
        // The whole line is replaced, so the key takes on the spelling of this call.
        m_zeilen[zeile] = neu;
        return;
    }
    // behind the last non-empty line of the section
    int nach = Abschnittsende(kopf);
    // Keeps the blank lines between two sections in place: with the head at 3, keys at 4 and 5, a
    // blank line at 6 and the next head at 7, nach falls from 7 to 6 and the key is inserted
    // before the blank line.
    while (nach - 1 > kopf && m_zeilen[nach - 1].trimmed().isEmpty())
        --nach;
    m_zeilen.insert(nach, neu);
}

void IniDatei::Schreibe_Zahl(const QString &abschnitt, const QString &schluessel, int wert)
{
    Schreibe_Text(abschnitt, schluessel, QString::number(wert));
}

void IniDatei::Loesche_Schluessel(const QString &abschnitt, const QString &schluessel)
{
    const int kopf = Abschnittszeile(abschnitt);
    const int zeile = kopf < 0 ? -1 : Schluesselzeile(kopf, schluessel);
    if (zeile >= 0)
        m_zeilen.removeAt(zeile);
}

void IniDatei::Loesche_Abschnitt(const QString &abschnitt)
{
    const int kopf = Abschnittszeile(abschnitt);
    if (kopf < 0)
        return;
    const int ende = Abschnittsende(kopf);
    m_zeilen.remove(kopf, ende - kopf);
}

void IniDatei::Speichern() const
{
    Schreibe_Zeilen(m_pfad, m_zeilen);
}

} // namespace qz
