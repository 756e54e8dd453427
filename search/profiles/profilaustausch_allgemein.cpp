/*
 * Turns general profiles into an XML document and back. The same two column lists drive both
 * directions: their names are written in lower case and raised to upper case again on reading.
 * Schreiben nests the columns in their profile, whereas Lesen gathers the columns of the whole
 * document and pairs them by ID only once the XML has been read to its end without error. File
 * access, the check of the art and the pairing come from Suchprofilaustausch.
 */
#include "search/profiles/profilaustausch_allgemein.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qz::search::Profilaustausch_Allgemein {

namespace {

[[noreturn]] void paFehler(const QString &text)
{
    throw EAustauschdatei(EAustauschdatei::Grund::Fehlerhaft, text);
}

// One child named after a column (any letter case) into the values; an
// empty text stays absent. An "art" other than the dialog's refuses the file.
void paKind(QXmlStreamReader &r, const QStringList &spalten, int Art, QVariantMap &werte)
{
    // The name has to be taken before readElementText, which moves the reader on to the closing
    // tag.
    const QString spalte = r.name().toString().toUpper();
    const QString text = r.readElementText();
    if (!spalten.contains(spalte))
        paFehler(QStringLiteral("Das Element \"%1\" ist kein Feld der Profiltabelle.").arg(spalte));
    // Checked before the test for empty text, so an empty "art" refuses the file as well instead
    // of merely staying absent.
    if (spalte == QLatin1String("ART"))
        Suchprofilaustausch::Art_Pruefen(text, Art);
    if (!text.isEmpty())
        werte.insert(spalte, text);
}

void paElemente(QXmlStreamWriter &w, const QStringList &spalten, const QVariantMap &werte)
{
    // Every column gets an element, also one without a value: null is written as an empty element,
    // which paKind leaves out of the values again.
    for (const QString &s : spalten) {
        const QVariant v = werte.value(s);
        w.writeTextElement(s.toLower(), v.isNull() ? QString() : v.toString());
    }
}

} // namespace

const QStringList &Profilspalten()
{
    // The order here is the order of the elements in the file; for reading, the list is also the
    // set of permitted names, which must be in upper case.
    static const QStringList s = {
        QStringLiteral("ID"),  QStringLiteral("BESCHREIBUNG"),  QStringLiteral("BEZEICHNUNG"),
        QStringLiteral("ART"), QStringLiteral("SUCHPROFILTYP"), QStringLiteral("QZ_STANDARD")};
    return s;
}

const QStringList &Feldspalten()
{
    static const QStringList s = {QStringLiteral("ID_PROFILE"), QStringLiteral("CALCULATED"),
                                  QStringLiteral("FORMEL"),     QStringLiteral("ID_N_FELDAUSWAHL_FELD"),
                                  QStringLiteral("NKMSTELLEN"), QStringLiteral("SPALTENKUERZEL")};
    return s;
}

QByteArray Schreiben(const QList<Allgemeinprofil> &Profile)
{
    QByteArray daten;
    QXmlStreamWriter w(&daten);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(Wurzel);
    w.writeAttribute(QStringLiteral("version"), Suchprofilaustausch::Version);
    for (const Allgemeinprofil &p : Profile) {
        w.writeStartElement(QStringLiteral("profil"));
        paElemente(w, Profilspalten(), p.Werte);
        // ID_PROFILE is written from the column's own values, so it must equal the ID of the
        // profile for Lesen to bring the two together again.
        for (const QVariantMap &f : p.Felder) {
            w.writeStartElement(QStringLiteral("felder"));
            paElemente(w, Feldspalten(), f);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return daten;
}

void Datei_Schreiben(const QString &Dateiname, const QList<Allgemeinprofil> &Profile)
{
    Suchprofilaustausch::Daten_Schreiben(Dateiname, Schreiben(Profile));
}

QList<Allgemeinprofil> Lesen(const QByteArray &Daten, int Art)
{
    // through a device, so that the reader decodes the bytes piece by piece
    // instead of into one text twice their size
    QBuffer quelle;
    quelle.setData(Daten);
    quelle.open(QIODevice::ReadOnly);
    QXmlStreamReader r(&quelle);
    // A parser error before the root is reported as Fehlerhaft; a readable root of another name is
    // Inkompatibel. The version attribute is not consulted.
    if (!r.readNextStartElement()) {
        if (r.hasError())
            paFehler(r.errorString());
        throw EAustauschdatei(EAustauschdatei::Grund::Inkompatibel, Suchprofilaustausch::Meldung_Inkompatibel());
    }
    if (r.name() != Wurzel)
        throw EAustauschdatei(EAustauschdatei::Grund::Inkompatibel, Suchprofilaustausch::Meldung_Inkompatibel());

    QList<Allgemeinprofil> profile;
    // The ID_PROFILE of a column may name another profile than the one it stands in, even a later
    // one, so pairing has to wait until all profiles are read.
    QList<QVariantMap> felder; // all columns of the file, paired below
    while (r.readNextStartElement()) {
        // Skipping consumes the element with all its content, so the loop goes on with the next
        // child of the root.
        if (r.name() != QLatin1String("profil")) {
            r.skipCurrentElement();
            continue;
        }
        Allgemeinprofil p;
        // the children in file order: columns and values may interleave
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("felder")) {
                QVariantMap f;
                // Returns false at the closing tag of "felder", which leaves the reader in place
                // for the next child of the profile.
                while (r.readNextStartElement())
                    paKind(r, Feldspalten(), Art, f);
                felder << f;
            } else
                paKind(r, Profilspalten(), Art, p.Werte);
        }
        // The inner loops also end on a parser error. Leaving here keeps the half-read profile out
        // of the list and lets the XML error be reported below, not a missing "art".
        if (r.hasError())
            break;
        // Without a text Art_Pruefen always throws, so a profile lacking the element is refused
        // like one of another art.
        if (!p.Werte.contains(QStringLiteral("ART")))
            Suchprofilaustausch::Art_Pruefen(std::nullopt, Art);
        profile << p;
    }
    // The loop above stops at the end of the root; reading on finds errors in whatever follows it.
    if (!r.hasError())
        while (!r.atEnd())
            r.readNext();
    if (r.hasError())
        paFehler(QStringLiteral("Die Datei ist keine gültige XML-Datei: %1 (Zeile %2)")
                     .arg(r.errorString())
                     .arg(r.lineNumber()));
    // each column goes to the first profile of its ID, in file order
    Suchprofilaustausch::Zeilen_Zuordnen(
        profile, felder, [](const Allgemeinprofil &p) { return p.Werte.value(QStringLiteral("ID")).toString(); },
        [](const QVariantMap &f) { return f.value(QStringLiteral("ID_PROFILE")).toString(); },
        [](Allgemeinprofil &p, const QVariantMap &f) { p.Felder << f; });
    return profile;
}

QList<Allgemeinprofil> Datei_Lesen(const QString &Dateiname, int Art)
{
    return Lesen(Suchprofilaustausch::Daten_Lesen(Dateiname), Art);
}

} // namespace qz::search::Profilaustausch_Allgemein
