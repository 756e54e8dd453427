/*
 * Writes search profiles as an XML document, reads them back, and supplies the file access and the
 * check of the art that the exchange of general profiles uses too. Reading builds the profiles and
 * a separate list of values, each with the ID of its owner, and joins them only after the whole
 * document has proved well-formed. Every refusal is an exception, so a caller gets either the
 * complete list or nothing. Failures to open or write the file raise a plain qz::Exception,
 * refused content an EAustauschdatei.
 */
#include "search/profiles/suchprofilaustausch.h"

#include "core/lesegrenzen.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qz::search::Suchprofilaustausch {

namespace {

const QSet<QString> &austausch_profilspalten()
{
    // Names permitted inside a profile besides "felder". DRUCKFLAG is accepted, but Lesen stores
    // nothing from it.
    static const QSet<QString> s = {QStringLiteral("DRUCKFLAG"),     QStringLiteral("ART"),
                                    QStringLiteral("BEZEICHNUNG"),   QStringLiteral("ID"),
                                    QStringLiteral("SUCHPROFILTYP"), QStringLiteral("BESCHREIBUNG")};
    return s;
}

const QSet<QString> &austausch_feldspalten()
{
    static const QSet<QString> s = {QStringLiteral("ID_SUCHPROFILE"), QStringLiteral("KOMPONENTE"),
                                    QStringLiteral("WERT"), QStringLiteral("FORMULAR")};
    return s;
}

[[noreturn]] void austausch_fehler(const QString &text)
{
    throw EAustauschdatei(EAustauschdatei::Grund::Fehlerhaft, text);
}

// Takes blanks around the number, so " 12 " gives 12, while "12a" or a number beyond the int range
// refuses the file.
int austausch_zahl(const QString &text, const QString &element)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        austausch_fehler(QStringLiteral("'%1' ist kein gültiger Integerwert (Element \"%2\").").arg(text, element));
    return n;
}

} // namespace

QString Meldung_Inkompatibel()
{
    return QStringLiteral("Der Import wird abgebrochen, da es sich um keine kompatible QZX-Datei handelt.");
}

QString Meldung_Andere_Art()
{
    return QStringLiteral("Der Import wird abgebrochen, da es sich um einen anderen Profiltypen handelt.");
}

void Art_Pruefen(const std::optional<QString> &text, int Art)
{
    // ok stays false when there is no text, so a missing, an unreadable and a different art all
    // end in the same refusal. With Art 3, " 3 " passes, while "4", "3a" and nullopt throw.
    bool ok = false;
    const int art = text ? text->trimmed().toInt(&ok) : 0;
    if (!ok || art != Art)
        throw EAustauschdatei(EAustauschdatei::Grund::Andere_Art, Meldung_Andere_Art());
}

QByteArray Schreiben(const QList<Austauschprofil> &Profile)
{
    QByteArray daten;
    QXmlStreamWriter w(&daten);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(Wurzel);
    w.writeAttribute(QStringLiteral("version"), Version);
    for (const Austauschprofil &p : Profile) {
        w.writeStartElement(QStringLiteral("profil"));
        w.writeTextElement(QStringLiteral("id"), QString::number(p.ID));
        // Null and an empty description look alike in the file; Lesen clears Beschreibung_Null
        // only when the element holds text.
        w.writeTextElement(QStringLiteral("beschreibung"), p.Beschreibung_Null ? QString() : p.Beschreibung);
        w.writeTextElement(QStringLiteral("bezeichnung"), p.Bezeichnung);
        w.writeTextElement(QStringLiteral("art"), QString::number(p.Art));
        w.writeTextElement(QStringLiteral("suchprofiltyp"), QString::number(p.Suchprofiltyp));
        for (const Austauschfeld &f : p.Felder) {
            w.writeStartElement(QStringLiteral("felder"));
            // The owner is taken from the profile itself, so the pairing by ID in Lesen finds it
            // again.
            w.writeTextElement(QStringLiteral("id_suchprofile"), QString::number(p.ID));
            w.writeTextElement(QStringLiteral("formular"), f.Formular);
            w.writeTextElement(QStringLiteral("komponente"), f.Komponente);
            w.writeTextElement(QStringLiteral("wert"), f.Wert);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return daten;
}

void Datei_Schreiben(const QString &Dateiname, const QList<Austauschprofil> &Profile)
{
    // The document is complete in memory before the file is opened, so an error while building it
    // leaves an existing file alone.
    Daten_Schreiben(Dateiname, Schreiben(Profile));
}

void Daten_Schreiben(const QString &Dateiname, const QByteArray &daten)
{
    QSaveFile datei(Dateiname);
    // The chain stops at the first step that fails. Only commit puts the new content in place of
    // the target; without it QSaveFile discards what was written, so a short write leaves the old
    // file as it was.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size() || !datei.commit())
        throw qz::Exception(
            QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(Dateiname, datei.errorString()));
}

QList<Austauschprofil> Lesen(const QByteArray &Daten, int Art)
{
    // through a device, so that the reader decodes the bytes piece by piece
    // instead of into one text twice their size
    QBuffer quelle;
    quelle.setData(Daten);
    quelle.open(QIODevice::ReadOnly);
    QXmlStreamReader r(&quelle);
    // An error here means that the data broke off or is no XML before any root appeared; it is
    // told apart from a document with a foreign root, which is Inkompatibel.
    if (!r.readNextStartElement()) {
        if (r.hasError())
            austausch_fehler(r.errorString());
        throw EAustauschdatei(EAustauschdatei::Grund::Inkompatibel, Meldung_Inkompatibel());
    }
    if (r.name() != Wurzel)
        throw EAustauschdatei(EAustauschdatei::Grund::Inkompatibel, Meldung_Inkompatibel());

    QList<Austauschprofil> profile;
    // values are paired with their profile by the IDs of the file
    QList<std::pair<int, Austauschfeld>> felder;
    while (r.readNextStartElement()) {
        // Other children of the root are passed over with their content. This name is compared
        // exactly, unlike the names inside a profile.
        if (r.name() != QLatin1String("profil")) {
            r.skipCurrentElement();
            continue;
        }
        Austauschprofil p;
        // Remembers that an "art" element was seen, since the number in p.Art alone cannot show
        // that it came from the file.
        bool artGelesen = false;
        while (r.readNextStartElement()) {
            // element names in any letter case, as the columns they name
            const QString spalte = r.name().toString().toUpper();
            if (spalte == QLatin1String("FELDER")) {
                Austauschfeld f;
                int besitzer = 0;
                // Tells an owner that was given as 0 from one that was not given at all.
                bool besitzerGesetzt = false;
                while (r.readNextStartElement()) {
                    const QString spalte = r.name().toString().toUpper();
                    const QString text = r.readElementText();
                    // Tested before the text is looked at, so an unknown element refuses the file
                    // even when it is empty.
                    if (!austausch_feldspalten().contains(spalte))
                        austausch_fehler(QStringLiteral("Feld \"%1\" nicht gefunden").arg(spalte));
                    if (text.isEmpty())
                        continue;
                    if (spalte == QLatin1String("ID_SUCHPROFILE")) {
                        besitzer = austausch_zahl(text, spalte);
                        besitzerGesetzt = true;
                    } else if (spalte == QLatin1String("FORMULAR"))
                        f.Formular = text;
                    else if (spalte == QLatin1String("KOMPONENTE"))
                        f.Komponente = text;
                    else
                        f.Wert = text;
                }
                // A value without an ID_SUCHPROFILE has no profile to go to and is dropped.
                if (besitzerGesetzt)
                    felder.append({besitzer, f});
                // The inner loop has already consumed the closing tag of "felder"; reading an
                // element text now would start from the wrong place.
                continue;
            }
            const QString text = r.readElementText();
            // Comes before the test for empty text, so that an empty "art" is refused and not
            // skipped. The number itself is stored further down.
            if (spalte == QLatin1String("ART")) {
                Art_Pruefen(text, Art);
                artGelesen = true;
            }
            if (!austausch_profilspalten().contains(spalte))
                austausch_fehler(QStringLiteral("Feld \"%1\" nicht gefunden").arg(spalte));
            // An empty element leaves the member at its default, so an empty "id" or
            // "suchprofiltyp" is not refused as a bad number.
            if (text.isEmpty())
                continue;
            if (spalte == QLatin1String("ID"))
                p.ID = austausch_zahl(text, spalte);
            else if (spalte == QLatin1String("BESCHREIBUNG")) {
                p.Beschreibung = text;
                p.Beschreibung_Null = false;
            } else if (spalte == QLatin1String("BEZEICHNUNG"))
                p.Bezeichnung = text;
            else if (spalte == QLatin1String("ART"))
                p.Art = austausch_zahl(text, spalte);
            else if (spalte == QLatin1String("SUCHPROFILTYP"))
                p.Suchprofiltyp = austausch_zahl(text, spalte);
        }
        // A parser error ends the loops just as a closing tag does. Without this exit, a file cut
        // off before its "art" would be refused as another kind of profile instead of as broken
        // XML.
        if (r.hasError())
            break;
        if (!artGelesen)
            Art_Pruefen(std::nullopt, Art);
        profile.append(p);
    }
    // a document cut off anywhere is refused as a whole
    if (!r.hasError()) {
        // Goes past the end of the root, so that faulty content after it is noticed too.
        while (!r.atEnd())
            r.readNext();
    }
    // Has to precede the pairing: up to here the lists may stem from a document that was only
    // partly read.
    if (r.hasError())
        austausch_fehler(QStringLiteral("Die Datei ist keine gültige XML-Datei: %1 (Zeile %2)")
                             .arg(r.errorString())
                             .arg(r.lineNumber()));
    // each value row goes to the first profile of its ID
    Zeilen_Zuordnen(
        profile, felder, [](const Austauschprofil &p) { return p.ID; },
        [](const std::pair<int, Austauschfeld> &f) { return f.first; },
        [](Austauschprofil &p, const std::pair<int, Austauschfeld> &f) { p.Felder.append(f.second); });
    return profile;
}

QList<Austauschprofil> Datei_Lesen(const QString &Dateiname, int Art)
{
    return Lesen(Daten_Lesen(Dateiname), Art);
}

QByteArray Daten_Lesen(const QString &Dateiname)
{
    QFile datei(Dateiname);
    if (!datei.open(QIODevice::ReadOnly))
        throw qz::Exception(
            QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2").arg(Dateiname, datei.errorString()));
    // What Lies_XML refuses is passed on with its message as Fehlerhaft, so that callers handle it
    // like any other unusable exchange file.
    try {
        return qz::Lesegrenzen::Lies_XML(datei);
    } catch (const qz::Exception &e) {
        throw EAustauschdatei(EAustauschdatei::Grund::Fehlerhaft, e.message());
    }
}

} // namespace qz::search::Suchprofilaustausch
