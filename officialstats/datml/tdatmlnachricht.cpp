/*
 * Builds one XML message by streaming it, so nothing is held in memory but the open elements and a
 * record count. The constructor writes the whole envelope and leaves the data segment open; the
 * caller then repeats Satz_Beginnen, Feld and Satz_Beenden, and ends with Abschliessen, which
 * either commits the file or drops it. The writer and the save file are shared by these calls, so
 * their order is the order of the document. The static functions stand apart: they ask for the
 * sender's details and copy them from the settings into the header that the constructor takes.
 */
#include "officialstats/datml/tdatmlnachricht.h"

#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/pflichtangaben.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

const QString TDatMLNachricht::Namensraum = QStringLiteral("http://www.destatis.de/schema/datml-raw/2.0/de");

namespace {

// Goes into the contact block, which the house price index header leaves out.
const QString kEmail = QStringLiteral("support@tarnholt.de");

void Text(QXmlStreamWriter &x, const QString &name, const QString &text)
{
    x.writeTextElement(name, text);
}

// The class attribute says which numbering the text belongs to (MELDID, STAID, ERHID). It has to
// be written before the text, because the stream writer accepts attributes only directly after the
// start tag.
void Kennung(QXmlStreamWriter &x, const QString &klasse, const QString &text)
{
    x.writeStartElement(QStringLiteral("kennung"));
    x.writeAttribute(QStringLiteral("klasse"), klasse);
    x.writeCharacters(text);
    x.writeEndElement();
}

// The reporting party: its user as MELDID, organisation and address.
void Meldende_Stelle(QXmlStreamWriter &x, const TDatMLNachricht::Kopf &kopf)
{
    // Writes into whichever element the caller has open: the sender block, and for the house price
    // index the berichtspflichtiger block as well, so both carry identical details.
    Kennung(x, QStringLiteral("MELDID"), kopf.Benutzer);
    x.writeStartElement(QStringLiteral("identifikation"));
    x.writeStartElement(QStringLiteral("identitaet"));
    x.writeStartElement(QStringLiteral("organisation"));
    Text(x, QStringLiteral("name"), kopf.Organisation);
    x.writeEndElement(); // organisation
    x.writeEndElement(); // identitaet
    x.writeStartElement(QStringLiteral("adresse"));
    Text(x, QStringLiteral("strasse"), kopf.Strasse);
    Text(x, QStringLiteral("hausnummer"), kopf.Hausnummer);
    Text(x, QStringLiteral("postleitzahl"), kopf.PLZ);
    Text(x, QStringLiteral("ort"), kopf.Ort);
    x.writeEndElement(); // adresse
    x.writeEndElement(); // identifikation
}

} // namespace

// THPIExport::Ausfuehren makes this the whole protocol when Absender_Erfragen returns false.
const QString TDatMLNachricht::Absender_Fehlt =
    QStringLiteral("Es wurde keine Statistikdatei angelegt: die Angaben zum Absender der Meldung fehlen.");

bool TDatMLNachricht::Absender_Erfragen(TModulspezifische_Einstellungen &m)
{
    using M = TModulspezifische_Einstellungen;
    // Pairs a prompt with the getter and setter of one setting. A further sender detail needs a
    // row here and a line in Kopf_Mit_Absender, or it is asked for but never reaches the message.
    struct Feld {
        const char *name;
        QString (M::*lesen)() const;
        void (M::*schreiben)(const QString &);
    };
    static const Feld felder[] = {
        {"Benutzerkennung eSTATISTIK.core (MELDID)", &M::GetCore_Benutzer, &M::SetCore_Benutzer},
        {"Name der meldenden Stelle", &M::GetCore_Organisation, &M::SetCore_Organisation},
        {"Straße", &M::GetCore_Strasse, &M::SetCore_Strasse},
        {"Hausnummer", &M::GetCore_HNr, &M::SetCore_HNr},
        {"Postleitzahl", &M::GetCore_PLZ, &M::SetCore_PLZ},
        {"Ort", &M::GetCore_Ort, &M::SetCore_Ort},
    };
    QList<qz::officialstats::Pflichtangabe> angaben;
    // The row is captured by value because the loop variable is gone when the dialog calls the
    // functions; the settings are captured by reference so that answers land in the caller's
    // object. The labels are decoded as UTF-8 because of "Straße".
    for (const Feld &f : felder)
        angaben.append({QString::fromUtf8(f.name), 0, [&m, f] { return (m.*f.lesen)(); },
                        [&m, f](const QString &wert) { (m.*f.schreiben)(wert); }});
    return qz::officialstats::Pflichtangaben_Erfragen(QStringLiteral("die Statistikmeldung an eSTATISTIK.core"),
                                                      angaben);
}

TDatMLNachricht::Kopf TDatMLNachricht::Kopf_Mit_Absender(TModulspezifische_Einstellungen &m)
{
    // Fills only the version and the sender. The caller still has to set the creation time,
    // survey, year and reporting unit, and the message type if it is not the default Kaufwerte.
    Kopf kopf;
    kopf.Version = QStringLiteral("%1.%2.%3.%4")
                       .arg(qz::kProgramVersionMajor)
                       .arg(qz::kProgramVersionMinor)
                       .arg(qz::kProgramVersionRelease)
                       .arg(qz::kProgramVersionBuild);
    kopf.Benutzer = m.GetCore_Benutzer();
    kopf.Organisation = m.GetCore_Organisation();
    kopf.Strasse = m.GetCore_Strasse();
    kopf.Hausnummer = m.GetCore_HNr();
    kopf.PLZ = m.GetCore_PLZ();
    kopf.Ort = m.GetCore_Ort();
    return kopf;
}

// If this throws, the destructor of the class does not run, but the QSaveFile member discards its
// temporary file by itself. The file is declared before the writer, so the writer is destroyed
// first and never outlives its device.
TDatMLNachricht::TDatMLNachricht(const QString &ziel, const Kopf &kopf)
    : m_ziel(ziel)
    , m_datei(std::make_unique<QSaveFile>(ziel))
    , m_xml(std::make_unique<QXmlStreamWriter>())
{
    if (!m_datei->open(QIODevice::WriteOnly))
        throw qz::Exception(QStringLiteral("Die Datei \"") + ziel + QStringLiteral("\" kann nicht angelegt werden: ")
                            + m_datei->errorString());
    QXmlStreamWriter &x = *m_xml;
    x.setDevice(m_datei.get());
    x.setAutoFormatting(true);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeProcessingInstruction(QStringLiteral("xml-stylesheet"),
                                 QStringLiteral("href=\"./res2html.xsl\" type=\"text/xsl\""));
    x.writeStartElement(QStringLiteral("DatML-RAW-D"));
    // Must follow the root's start tag directly to be declared on it. The elements below are
    // written without a prefix and so inherit this namespace.
    x.writeDefaultNamespace(Namensraum);
    x.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));

    // A real delivery has no optionen element at all, rather than one with a negative value.
    if (kopf.Testkennung) {
        x.writeStartElement(QStringLiteral("optionen"));
        x.writeStartElement(QStringLiteral("test"));
        x.writeAttribute(QStringLiteral("kennung"), QStringLiteral("100"));
        x.writeEndElement();
        x.writeEndElement();
    }

    // Decides each point below where the two headers differ; the order of the elements is
    // otherwise common to both.
    const bool hpi = kopf.Nachrichtenart == Art::Haeuserpreisindex;
    x.writeStartElement(QStringLiteral("protokoll"));
    x.writeStartElement(QStringLiteral("dokumentinstanz"));
    // 5 March 2024, 14:07:09 gives 20240305 and 140709.
    Text(x, QStringLiteral("datum"), kopf.Erstellt.date().toString(QStringLiteral("yyyyMMdd")));
    Text(x, QStringLiteral("uhrzeit"), kopf.Erstellt.time().toString(QStringLiteral("HHmmss")));
    x.writeStartElement(QStringLiteral("anwendung"));
    Text(x, QStringLiteral("anwendungsname"), QStringLiteral("Tarnholt-Quendra"));
    Text(x, QStringLiteral("version"), kopf.Version.left(6));
    if (!hpi) {
        Text(x, QStringLiteral("hersteller"), QStringLiteral("Tarnholt"));
        x.writeStartElement(QStringLiteral("kontakt"));
        Text(x, QStringLiteral("email"), kEmail);
        x.writeEndElement(); // kontakt
    }
    x.writeEndElement(); // anwendung
    x.writeEndElement(); // dokumentinstanz
    x.writeEndElement(); // protokoll

    x.writeStartElement(QStringLiteral("absender"));
    Meldende_Stelle(x, kopf);
    x.writeEndElement(); // absender

    x.writeStartElement(QStringLiteral("empfaenger"));
    Kennung(x, QStringLiteral("STAID"), QStringLiteral("99"));
    x.writeEndElement();

    x.writeStartElement(QStringLiteral("nachricht"));
    if (hpi)
        Text(x, QStringLiteral("nachrichtenID"), QStringLiteral("1"));
    x.writeStartElement(QStringLiteral("erhebung"));
    Kennung(x, QStringLiteral("ERHID"), kopf.Erhebung);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("berichtszeitraum"));
    Text(x, QStringLiteral("jahr"), kopf.Jahr);
    // Tests whether a quarter was set, not whether it has text: an empty string that was set would
    // still write an empty element.
    if (kopf.Quartal)
        Text(x, QStringLiteral("quartal"), *kopf.Quartal);
    x.writeEndElement();
    if (hpi) {
        x.writeStartElement(QStringLiteral("berichtspflichtiger"));
        Meldende_Stelle(x, kopf);
        x.writeEndElement();
    }
    x.writeStartElement(QStringLiteral("berichtsempfaenger"));
    if (hpi) {
        Kennung(x, QStringLiteral("STAID"), QStringLiteral("00"));
        x.writeStartElement(QStringLiteral("identifikation"));
        x.writeStartElement(QStringLiteral("identitaet"));
        x.writeStartElement(QStringLiteral("organisation"));
        Text(x, QStringLiteral("name"), QStringLiteral("Statistisches Bundesamt"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
    } else {
        Kennung(x, QStringLiteral("STAID"), kopf.Berichtsempfaenger.trimmed());
    }
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("segment"));
    x.writeStartElement(QStringLiteral("hmm"));
    x.writeAttribute(QStringLiteral("name"), QStringLiteral("BerichtseinheitID"));
    Text(x, QStringLiteral("wert"), hpi ? kopf.Berichtseinheit : kopf.Berichtseinheit.trimmed());
    x.writeEndElement(); // hmm
    // This element, segment, nachricht and the root stay open when the constructor returns;
    // records become children of datensegment, and Abschliessen closes all four.
    x.writeStartElement(QStringLiteral("datensegment"));
    if (hpi)
        Text(x, QStringLiteral("meldungsID"), QStringLiteral("1"));
}

TDatMLNachricht::~TDatMLNachricht()
{
    // The pointer is null once Abschliessen has returned, so this acts only when the message was
    // abandoned or Abschliessen threw. An exception during an export thus leaves an existing
    // target file untouched.
    if (m_datei)
        m_datei->cancelWriting();
}

// Counts the record when it is opened, and this count alone decides in Abschliessen whether the
// file is kept. Each call needs its Satz_Beenden before the next record.
void TDatMLNachricht::Satz_Beginnen(const QString &kennung)
{
    m_xml->writeStartElement(QStringLiteral("satz"));
    m_xml->writeAttribute(QStringLiteral("kennung"), kennung);
    ++m_saetze;
}

// Belongs between Satz_Beginnen and Satz_Beenden. An empty value still writes the field with an
// empty wert; leaving a field out is up to the caller.
void TDatMLNachricht::Feld(const QString &name, const QString &wert)
{
    m_xml->writeStartElement(QStringLiteral("mm"));
    m_xml->writeAttribute(QStringLiteral("name"), name);
    m_xml->writeTextElement(QStringLiteral("wert"), wert);
    m_xml->writeEndElement();
}

void TDatMLNachricht::Satz_Beenden()
{
    // Closes the innermost open element, whatever it is; without an open record that would be the
    // data segment.
    m_xml->writeEndElement();
}

// Has to be the last call on the object: the file is released here, while the writer still points
// to it.
bool TDatMLNachricht::Abschliessen()
{
    if (m_saetze == 0) {
        m_datei->cancelWriting();
        m_datei.reset();
        return false;
    }
    // Closes all elements still open, so the envelope needs no end tags of its own here.
    m_xml->writeEndDocument();
    // The writer's error is tested first, so after a failed write commit is not reached and a
    // truncated document cannot replace the target. On the throw the file pointer stays set and
    // the destructor cancels it.
    if (m_xml->hasError() || !m_datei->commit())
        throw qz::Exception(QStringLiteral("Die Datei \"") + m_ziel
                            + QStringLiteral("\" kann nicht geschrieben werden: ") + m_datei->errorString());
    m_datei.reset();
    return true;
}
