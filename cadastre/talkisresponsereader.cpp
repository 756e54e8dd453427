/*
 * Turns the files left by the cadastre client into a protocol and a list of land-register entries.
 * Lese_Antwort is the entry point: the status file is read first and decides whether the answer
 * file is read at all, and the exchange files are deleted on success and failure alike, unless
 * support mode keeps them. Results collect in m_antwort and are moved out by the two getters,
 * which therefore have to be called after Lese_Antwort. Failures leave as exceptions, except for
 * an error status, which becomes a protocol entry.
 */
#include "cadastre/talkisresponsereader.h"

#include "cadastre/alkislog.h"
#include "cadastre/alkisxml.h"
#include "cadastre/ealkisexception.h"
#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkiseinstellungen.h"
#include "cadastre/talkisrequest.h"

#include <QDir>
#include <QFile>

using namespace qz::cadastre;

TAlkisResponseReader::TAlkisResponseReader(const TAlkisRequest &Anfrage)
    : m_anfrage(Anfrage)
{
    // Without settings the files are deleted; only an explicit support mode keeps them. The
    // request is held by reference and must outlive the reader.
    const TAlkisEinstellungen *e = GetAlkisEinstellungenManager()->Get_Einstellungen();
    m_loeschen = !(e && e->Supportmodus);
}

TAlkisResponseReader::~TAlkisResponseReader() = default;

const QString &TAlkisResponseReader::Kein_Ergebnis_Text()
{
    // Compared whole with the client's message, so any change to this wording turns an empty
    // search into an error.
    static const QString t = QStringLiteral("AlkisException: Ausführung des Auftrages Bestandsdatenauszug Flurstueck "
                                            "lieferte kein Ergebnis vom ALKIS Server");
    return t;
}

std::unique_ptr<TGrundbuchList> TAlkisResponseReader::Get_Grundbuchliste()
{
    // Moves the list out, so a second call returns null.
    return std::move(m_antwort.Grundbuecher);
}

std::unique_ptr<TAlkisProtokoll> TAlkisResponseReader::Get_Protokoll()
{
    return std::move(m_antwort.Protokoll);
}

void TAlkisResponseReader::Lese_Antwort()
{
    Log_Info(QStringLiteral("Begin parsing response"));
    // The three exception types caught by name below are thrown again as the same type, so callers
    // can still tell them apart; only the text gains the prefix.
    const auto mitVorsatz = [](const EAlkisException &e) {
        return QStringLiteral("Fehler beim Einlesen der Antwort: \r\n") + e.message();
    };
    try {
        // False stands for an error status: the answer file is then left alone, nothing is thrown,
        // and the caller learns of the error from the protocol.
        if (Lese_Statusdatei()) {
            // Request types 3 and 4 and a search without a hit leave the list null.
            if (m_anfrage.Abruftyp != 3 && m_anfrage.Abruftyp != 4 && !m_keinErgebnis)
                Lese_Antwortdatei();
            Log_Info(QStringLiteral("Successfully parsed response"));
        }
    } catch (const EAlkisNoResponseException &e) {
        Loesche_Austauschdateien();
        throw EAlkisNoResponseException(mitVorsatz(e));
    } catch (const EAlkisInvalidResponseException &e) {
        Loesche_Austauschdateien();
        throw EAlkisInvalidResponseException(mitVorsatz(e));
    } catch (const EAlkisParseResponseException &e) {
        Loesche_Austauschdateien();
        throw EAlkisParseResponseException(mitVorsatz(e));
    } catch (...) {
        Loesche_Austauschdateien();
        throw;
    }
    Loesche_Austauschdateien();
}

bool TAlkisResponseReader::Lese_Statusdatei()
{
    const QString datei = m_anfrage.Statusdatei;
    // Checked first so that a client that wrote nothing is reported as no response and not as a
    // broken file.
    if (!QFile::exists(datei))
        throw EAlkisNoResponseException(QStringLiteral("Die Status Datei konnte nicht eingelesen werden: \r\n")
                                        + QDir::toNativeSeparators(datei));
    const qz::XmlBaum d = Lade_XML(datei, QStringLiteral("Ergebnis"));
    const qz::XmlElement wurzel = d.documentElement();
    const qz::XmlElement erstes = wurzel.firstChildElement();
    if (erstes.isNull())
        throw EAlkisInvalidResponseException(
            QStringLiteral("Die Status Datei konnte nicht eingelesen werden: \r\nDatei enthält ungültiges XML."));
    const QString status = Grossbuchstaben(erstes.attribute(QStringLiteral("status")));
    m_keinErgebnis = false;
    TProtokollEintrag eintrag;
    if (status != m_anfrage.Erwarteter_Status) {
        const QString meldung = Text(wurzel, "Status");
        // Nothing found is a valid outcome: the entry keeps its defaults, the method returns true
        // and m_keinErgebnis stops the answer file from being read.
        if (meldung == Kein_Ergebnis_Text()) {
            m_keinErgebnis = true;
        } else {
            m_fehler = true;
            eintrag.Art = 2;
            eintrag.Stufe = 2;
            eintrag.Meldung = meldung;
        }
    }
    // Created only once the status file could be read, hence still null after a failure above. The
    // entry is added on success too.
    m_antwort.Protokoll = std::make_unique<TAlkisProtokoll>();
    m_antwort.Protokoll->Hinzufuegen(eintrag);
    Log_Info(QStringLiteral("Successfully read status from %1").arg(QDir::toNativeSeparators(datei)));
    return !m_fehler;
}

std::unique_ptr<TAdresse> TAlkisResponseReader::Erzeuge_Adresse(const qz::XmlElement &Flurstueck)
{
    const qz::XmlElement lage = Kind(Flurstueck, "Lageinformationen");
    return std::make_unique<TAdresse>(QString(), Text(lage, "Ort"), Text(lage, "Strasse"), Text(lage, "Hausnummer"));
}

void TAlkisResponseReader::Lese_Antwortdatei()
{
    const QString datei = m_anfrage.Ausgabedatei;
    try {
        const qz::XmlBaum d = Lade_XML(datei, QStringLiteral("AlkisResponses"));
        // Visits the direct children of that name in document order; deeper ones are not found, so
        // each level calls it anew.
        const auto elemente = [](const qz::XmlElement &eltern, const char *name, auto &&schritt) {
            const QString n = QString::fromLatin1(name);
            for (qz::XmlElement e = eltern.firstChildElement(n); !e.isNull(); e = e.nextSiblingElement(n))
                schritt(e);
        };
        std::unique_ptr<TGrundbuchList> liste;
        elemente(d.documentElement(), "AlkisResponse", [&](const qz::XmlElement &antwort) {
            // Several AlkisResponse elements fill one list. It stays null when there is none, and
            // is empty but not null when they hold no entries.
            if (!liste)
                liste = std::make_unique<TGrundbuchList>();
            elemente(Kind(antwort, "Grundbucheintraege"), "Grundbucheintrag", [&](const qz::XmlElement &ge) {
                auto g = std::make_unique<TGrundbuch>();
                g->Grundbuchbezirk = Text(ge, "Grundbuchbezirk");
                g->Grundbuchbezirkschluessel = Text(ge, "GrundbuchbezirkSchluessel");
                g->Band = Text(ge, "Band");
                g->Blatt = Text(ge, "Blatt");
                g->LaufendeNummer = Text(ge, "LaufendeNummer");
                elemente(Kind(ge, "Flurstuecke"), "Flurstueck", [&](const qz::XmlElement &fe) {
                    auto f = std::make_unique<TFlurstueck>();
                    f->Lagebezeichnung = Text(fe, "Lagebezeichnung");
                    f->Gemarkung = Text(fe, "Gemarkung");
                    f->Adresse = Erzeuge_Adresse(fe);
                    f->Gemarkungsschluessel = Text(fe, "GemarkungsSchluessel");
                    f->Flur = Text(fe, "Flur");
                    f->Nenner = Text(fe, "FlurstuecksNenner");
                    f->Zaehler = Text(fe, "FlurstuecksZeahler");
                    f->Flurstuecksfolge = Text(fe, "Flurstuecksfolge");
                    f->Flaeche = Zahl(fe, "Flaeche");
                    f->Rechtswert = Zahl(fe, "Rechtswert");
                    f->Hochwert = Zahl(fe, "Hochwert");
                    f->Hinweis = Text(fe, "Hinweis");
                    f->Katasterkarte = Text(fe, "KatasterkarteBez");
                    f->PositionTag = Text(fe, "PositionTag");
                    f->Nutzung = Text(fe, "Nutzung");
                    elemente(Kind(fe, "usages"), "zuordnung", [&](const qz::XmlElement &ze) {
                        auto n = std::make_unique<TNutzung>();
                        n->Ackerzahl = Ganzzahl(ze, "ackerzahl");
                        n->Bodenschaetzung = Text(ze, "bodenschaetzung");
                        n->Flaeche = Zahl(ze, "flaeche");
                        n->Gruenlandzahl = Ganzzahl(ze, "gruenlandzahl");
                        n->Nutzungsart = Text(ze, "nutzungsart");
                        f->Nutzungen.Add(std::move(n));
                    });
                    // A parcel without single uses gets one made from its own use and section
                    // area, so each parcel leaves here with at least one. For agricultural land
                    // this is how the parcel's use reaches the contract, because the importer does
                    // not write NUTZUNG there.
                    if (f->Nutzungen.Count() == 0) {
                        auto n = std::make_unique<TNutzung>();
                        n->Nutzungsart = f->Nutzung;
                        n->Flaeche = Zahl(fe, "NutzungAbschnittsflaeche");
                        f->Nutzungen.Add(std::move(n));
                    }
                    g->Add_Flurstueck(std::move(f));
                });
                liste->Add(std::move(g));
            });
        });
        // Handed over only after the whole file was read, so a failure midway leaves no partial
        // list in m_antwort.
        m_antwort.Grundbuecher = std::move(liste);
    } catch (const std::exception &e) {
        throw EAlkisParseResponseException(QStringLiteral("Die Response Datei konnte nicht geparst werden: \r\n")
                                           + qz::Meldung_Von(e));
    }
    Log_Info(QStringLiteral("Successfully read response from %1").arg(QDir::toNativeSeparators(datei)));
}

void TAlkisResponseReader::Loesche_Austauschdateien()
{
    if (!m_loeschen)
        return;
    // Names that are empty or already deleted are skipped, so the method can be called again.
    for (const QString &datei : {m_anfrage.Anfragedatei, m_anfrage.Ausgabedatei, m_anfrage.Statusdatei})
        if (!datei.isEmpty() && QFile::exists(datei))
            QFile::remove(datei);
}
