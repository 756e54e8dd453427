/*
 * Turns XML requests arriving over TCP into contract IDs and posts contract selections to the GIS
 * over HTTP. Incoming bytes pass from neueVerbindung to Sammle_Request, which collects them in
 * Requesttext and raises Request_Eingegangen at a closing tag; the caller polls that flag with
 * Request_Empfangen and then calls Werte_Request_aus, which resolves the text and empties both.
 * Sende_Anfrage runs the other way: it reads the contracts, builds the XML and posts it while a
 * local event loop waits. Most failures end as a warning to the clerk, so callers see an empty
 * list or a plain return.
 */
#include "gis/tcp/tcso_gis.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/lesegrenzen.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"
#include "gis/gis_abfrage.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/links/gis_vertragsliste.h"
#include "gis/tgisbasis.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"
#include "platform/netz/netz.h"

#include <QDebug>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamWriter>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

void warnung(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Warning, qz::DialogButton::Ok);
}

// A request that cannot be read as it must be.
struct UngueltigerRequest : std::runtime_error {
    // Kept apart from other exceptions so that Werte_Request_aus can answer a malformed request
    // with a short message and no technical detail. Its handler must stand before the one for
    // std::exception, from which this type derives.
    UngueltigerRequest()
        : std::runtime_error("ungültiger Request")
    { }
};

const QString kRequestName = QStringLiteral("Der Request des CSO-GIS");

} // namespace

TCSO_GIS::TCSO_GIS(std::unique_ptr<TCSOGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank, QObject *parent)
    : QObject(parent)
    , m_einstellungen(std::move(einstellungen))
    , m_datenbank(datenbank)
{
    setObjectName(QStringLiteral("CSO_GIS"));
}

TCSO_GIS::~TCSO_GIS() = default;

// --- receiving ----------------------------------------------------------------------------------

void TCSO_GIS::Starte_Server()
{
    try {
        // The range is tested on the int, before the cast to quint16 below: 70000 would otherwise
        // wrap to 4464 and open a different port.
        const int port = qz::StrToInt(m_einstellungen->Quendra_Port.value.trimmed());
        if (port <= 0 || port > 65535)
            throw qz::Exception(QStringLiteral("Der Port %1 ist ungültig.").arg(port));
        // A second start builds the list anew instead of adding to the old one.
        m_erlaubt.clear();
        // A run of separators counts as one, so "a; b ,c" gives the three entries a, b and c.
        for (const QString &h : m_einstellungen->Erlaubte_Hosts.value.split(
                 QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts)) {
            if (qz::netz::Ist_Adresse(h))
                m_erlaubt << h;
            else
                qWarning().noquote() << "CSO-GIS: unbekannte Adresse in Erlaubte_Hosts:" << h;
        }
        // The list decides the binding: if no entry was accepted, for example because each was
        // misspelt, the server stays on loopback.
        m_server = qz::netz::Tcp_Server(m_erlaubt.isEmpty() ? qz::netz::Bereich::Nur_Dieser_Rechner
                                                            : qz::netz::Bereich::Alle_Adressen,
                                        quint16(port));
        if (!m_server->Lauscht())
            throw qz::Exception(m_server->Fehlertext());
        m_server->Bei_Verbindung = [this] { neueVerbindung(); };
    } catch (const std::exception &e) {
        // Without the reset a server that failed to listen would remain; Port() returns 0 once the
        // pointer is empty.
        m_server.reset();
        warnung(QStringLiteral("Der CSO-GIS-Server konnte nicht gestartet werden (Port \"%1\"):\r\n%2")
                    .arg(m_einstellungen->Quendra_Port.value, qz::Meldung_Von(e)));
    }
}

quint16 TCSO_GIS::Port() const
{
    return m_server ? m_server->Port() : 0;
}

void TCSO_GIS::neueVerbindung()
{
    // Several connections may be waiting when the callback runs, so the loop takes them until none
    // is left.
    while (std::unique_ptr<qz::netz::Verbindung> s = m_server->Naechste_Verbindung()) {
        // one connection at a time, from this machine or a listed host
        if (m_verbindung || !qz::netz::Peer_Erlaubt(s->Gegenstelle(), m_erlaubt)) {
            // A connection turned away because another is active is dropped without a log line;
            // the log is for peers that are not admitted.
            if (!m_verbindung)
                qWarning().noquote() << "CSO-GIS: Verbindung von" << s->Gegenstelle() << "abgewiesen";
            s->Abbrechen();
            continue;
        }
        m_verbindung = std::move(s);
        qz::netz::Verbindung *v = m_verbindung.get();
        // Emptying m_verbindung is what lets the next connection in, because neueVerbindung turns
        // away newcomers while it is set.
        v->Bei_Trennung = [this] { m_verbindung.reset(); };
        v->Bei_Daten = [this, v] {
            try {
                Sammle_Request(v->Alles_Lesen());
                // The sender need not close: the connection ends from this side as soon as the
                // request is complete. The text stays in Requesttext until it is evaluated.
                if (Request_Eingegangen)
                    v->Trennen();
            } catch (const std::exception &e) {
                warnung(QStringLiteral("Request konnte nicht verarbeitet werden.\r\n") + qz::Meldung_Von(e));
                // the connection may have ended while the message was shown
                if (m_verbindung.get() == v)
                    v->Abbrechen();
            }
        };
    }
}

void TCSO_GIS::Sammle_Request(const QByteArray &stueck)
{
    // only the piece that came and the end of what was there before are
    // looked through for the closing tag, not the whole request again
    static constexpr qsizetype kLaengstesEndtag = qsizetype(sizeof "</request_flurstueck>") - 1;
    // A piece containing "<?xml" replaces whatever was collected, so an unfinished request left by
    // a broken connection does not mix with the next one. A piece without it is appended if a
    // request has begun and dropped otherwise.
    const qsizetype anfang = stueck.indexOf("<?xml");
    qsizetype suche = 0;
    if (anfang >= 0) {
        Requesttext = stueck.mid(anfang);
    } else if (!Requesttext.isEmpty()) {
        // A closing tag may be split between two pieces. The longest has 21 bytes, so with 1000
        // bytes held the search starts at 979 and finds a tag whose first 20 bytes came earlier.
        // The lower bound 0 covers texts shorter than the tag.
        suche = std::max<qsizetype>(Requesttext.size() - kLaengstesEndtag, 0);
        Requesttext += stueck;
    }
    // a request that never ends is not kept without limit
    if (Requesttext.size() > 16 * 1024 * 1024)
        throw qz::Exception(QStringLiteral("Der Request ist zu groß."));
    if (Requesttext.indexOf("</request_flurstueck>", suche) >= 0
        || Requesttext.indexOf("</request_vertrag>", suche) >= 0) {
        // The check comes before the flag: if it throws, the request does not count as received
        // and the handler in neueVerbindung ends the connection.
        qz::Lesegrenzen::Pruefe_XML(Requesttext, kRequestName);
        Request_Eingegangen = true;
    }
}

bool TCSO_GIS::Request_Empfangen()
{
    // Reading and clearing in one step makes each request reported once to a polling caller.
    // Requesttext is left alone, since Werte_Request_aus still needs it.
    return std::exchange(Request_Eingegangen, false);
}

// gefunden says whether the request named parcels, not whether contracts were found. The caller
// needs the difference: parcels without a contract must not lead on to the contract reading.
QStringList TCSO_GIS::lese_Flurstueck_Request(bool &gefunden)
{
    qz::XmlBaum d;
    if (!d.inhalt_lesen(Requesttext, kRequestName))
        throw UngueltigerRequest();
    // A wrong root element yields a null element too, so the one test below covers both a wrong
    // root and a missing "selektion".
    const qz::XmlElement selektion = d.documentElement().tagName() == QLatin1String("request_flurstueck")
                                         ? d.documentElement().firstChildElement(QStringLiteral("selektion"))
                                         : qz::XmlElement();
    if (selektion.isNull())
        throw UngueltigerRequest();
    // The parcels are all read before the first lookup, so one malformed parcel rejects the
    // request before a query has run.
    QList<TXmlGISFlurRequest> flurstuecke;
    for (qz::XmlElement f = selektion.firstChildElement(QStringLiteral("flurstueck")); !f.isNull();
         f = f.nextSiblingElement(QStringLiteral("flurstueck"))) {
        // A missing child rejects the request, while an empty one returns an empty text. The
        // latter is valid for flurstueck_nenner, where it means a parcel without a second number.
        auto kind = [&f](const char *name) {
            const qz::XmlElement e = f.firstChildElement(QString::fromLatin1(name));
            if (e.isNull())
                throw UngueltigerRequest();
            return e.text();
        };
        TXmlGISFlurRequest r;
        r.Gemarkung = kind("gemarkung");
        r.Flur = kind("flur");
        r.Flurstueck_Zaehler = kind("flurstueck_zaehler");
        r.Flurstueck_Nenner = kind("flurstueck_nenner");
        flurstuecke << r;
    }
    gefunden = !flurstuecke.isEmpty();
    QStringList ids;
    // Results are appended per parcel without merging: a contract to which two of the named
    // parcels belong appears twice in the list.
    for (const TXmlGISFlurRequest &f : flurstuecke)
        suche_Vertraege_zu_Flurstueck(f, ids);
    return ids;
}

// Takes the IDs from the request itself without a database lookup, so whether such a contract
// exists is not checked here.
QStringList TCSO_GIS::lese_Vertrag_Request()
{
    qz::XmlBaum d;
    if (!d.inhalt_lesen(Requesttext, kRequestName))
        throw UngueltigerRequest();
    const qz::XmlElement selektion = d.documentElement().tagName() == QLatin1String("request_vertrag")
                                         ? d.documentElement().firstChildElement(QStringLiteral("selektion"))
                                         : qz::XmlElement();
    if (selektion.isNull())
        throw UngueltigerRequest();
    QStringList ids;
    for (qz::XmlElement v = selektion.firstChildElement(QStringLiteral("vertrag")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("vertrag"))) {
        const qz::XmlElement id = v.firstChildElement(QStringLiteral("vertrag_id"));
        if (id.isNull())
            throw UngueltigerRequest();
        // a contract ID is a whole number; anything else names no contract
        bool ok = false;
        // Converting to int and back also unifies the spelling: " 007 " becomes "7". "12a" or a
        // number beyond the int range fails the conversion and is skipped, while the other
        // contracts still count.
        const int zahl = id.text().trimmed().toInt(&ok);
        if (ok)
            ids << QString::number(zahl);
    }
    return ids;
}

void TCSO_GIS::suche_Vertraege_zu_Flurstueck(const TXmlGISFlurRequest &f, QStringList &ziel)
{
    try {
        const TGISBasis::Bedingung flur = TGISBasis::Bedingung_Zahl(QStringLiteral("F.FLUR"), f.Flur);
        QString sql = QStringLiteral("SELECT V.ID FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID "
                                     "JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE ")
                      + flur.Text + QStringLiteral(" AND F.FLURSTUCK_1 = ?");
        // The values must follow the order of the placeholders in the text: those of the FLUR
        // condition first, then FLURSTUCK_1, FLURSTUCK_2 if present, and GEMARKUNG last. Whoever
        // moves a condition must move its value too.
        QVariantList werte = flur.Werte;
        werte << f.Flurstueck_Zaehler;
        // In SQL a comparison with "=" does not match NULL, so a parcel without a second number
        // needs its own condition. Parcel 12/3 binds 12 and 3; parcel 12 binds 12 alone and asks
        // for IS NULL.
        if (f.Flurstueck_Nenner.isEmpty()) {
            sql += QStringLiteral(" AND F.FLURSTUCK_2 IS NULL");
        } else {
            sql += QStringLiteral(" AND F.FLURSTUCK_2 = ?");
            werte << f.Flurstueck_Nenner;
        }
        sql += QStringLiteral(" AND F.GEMARKUNG = ?");
        werte << f.Gemarkung;
        ziel << qz::gis::Erste_Spalte(m_datenbank, sql, werte);
    } catch (const std::exception &e) {
        // One failed lookup ends the whole evaluation: Werte_Request_aus shows this text and drops
        // the IDs collected so far.
        throw qz::Exception(QStringLiteral("Flurstück konnte nicht zugeordnet werden. Exception: ")
                            + qz::Meldung_Von(e));
    }
}

QStringList TCSO_GIS::Werte_Request_aus()
{
    QStringList ids;
    try {
        bool flurstuecke = false;
        // The text search merely chooses the reader; the reader then tests the root element and
        // throws if it does not fit.
        if (Requesttext.contains("request_flurstueck"))
            ids = lese_Flurstueck_Request(flurstuecke);
        // Contracts are read when no parcel was named. A parcel request that found no contract
        // stops here and leads to the warning below.
        if (!flurstuecke && Requesttext.contains("request_vertrag"))
            ids = lese_Vertrag_Request();
        if (ids.isEmpty())
            warnung(QStringLiteral("Den im GIS selektierten Flurstücken konnten keine Verträge zugeordnet werden."));
    } catch (const UngueltigerRequest &) {
        ids.clear();
        warnung(QStringLiteral("Request konnte nicht ausgewertet werden."));
    } catch (const std::exception &e) {
        ids.clear();
        warnung(QStringLiteral("Auswertung der GIS-Anfrage fehlgeschlagen! Exception:") + qz::Meldung_Von(e));
    }
    // Reached on success and after either handler, so a faulty request is not evaluated again and
    // the next one starts with an empty buffer.
    Request_Eingegangen = false;
    Requesttext.clear();
    return ids;
}

// --- sending --------------------------------------------------------------------------------------

QString TCSO_GIS::Get_GIS_URL() const
{
    // The scheme and the slashes are added here, so the settings are to hold the bare parts.
    return QStringLiteral("http://") + m_einstellungen->GIS_DomainName.value + QLatin1Char('/')
           + m_einstellungen->GIS_AnwendungsName.value + QLatin1Char('/') + m_einstellungen->GIS_DateiName.value;
}

QList<TCSO_GIS::TVertrag> TCSO_GIS::Lese_Vertragsdaten(const QString &vertragsIds)
{
    QList<TVertrag> vertraege;
    const QList<int> ids = qz::gis::Vertragsliste(vertragsIds);
    // An empty list would produce "IN ()", which is not valid SQL. Without a database the result
    // is empty as well, and no error is raised.
    if (ids.isEmpty() || !m_datenbank)
        return vertraege;
    std::unique_ptr<qz::fb::Transaction> t = m_datenbank->Create_IBTransaction();
    t->setOptions(qz::fb::TransactionOptions::lists());
    t->start();
    qz::fb::Statement s(&m_datenbank->Hauptdatenbank(), t.get());
    // The inner joins leave out a contract that has no parcel, so it is missing from the result.
    // The sorting by V.ID is needed by the grouping below.
    s.setSql(QStringLiteral("SELECT V.ID, V.VIEW_OBJEKTART, F.GEMARKUNGSSCHLUESSEL, F.GEMARKUNG, F.FLUR, "
                            "F.FLURSTUCK_1, F.FLURSTUCK_2 FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = "
                            "GB.ID JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE V.ID IN (%1) ORDER BY "
                            "V.ID, F.ID")
                 .arg(qz::gis::Platzhalter(ids.size())));
    for (int i = 0; i < ids.size(); ++i)
        s.param(i).setValue(ids.at(i));
    s.execute();
    while (!s.eof()) {
        const int id = int(s.asInteger(0));
        // Only the last entry is compared, which works because rows of one contract are adjacent:
        // the IDs 5, 5, 8 give two contracts, with two parcels and one.
        if (vertraege.isEmpty() || vertraege.last().ID != id)
            vertraege.append({id, s.isNull(1) ? 0 : int(s.asInteger(1)), {}});
        // The values follow the field order of TXmlGISFlurRequest, not that of the columns:
        // Gemarkung is column 3 and Gemarkungsschluessel column 2.
        vertraege.last().Flurstuecke.append({s.asString(3).trimmed(), s.asString(2).trimmed(), s.asString(4).trimmed(),
                                             s.asString(5).trimmed(), s.asString(6).trimmed()});
        s.next();
    }
    s.close();
    t->commit();
    return vertraege;
}

QString TCSO_GIS::Erzeuge_XML_Request(const QList<TVertrag> &vertraege, const QList<TFilterkriterium> &kriterien) const
{
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartElement(QStringLiteral("request"));
    // Without a callback the element is still written, but empty, so the structure of the request
    // stays the same.
    w.writeTextElement(QStringLiteral("benutzerkennung"), Benutzerkennung ? Benutzerkennung() : QString());
    w.writeStartElement(QStringLiteral("selektion"));
    for (const TVertrag &v : vertraege) {
        w.writeStartElement(QStringLiteral("vertrag"));
        w.writeTextElement(QStringLiteral("id_vertrag"), QString::number(v.ID));
        w.writeTextElement(QStringLiteral("objektart"), QString::number(v.Objektart));
        w.writeStartElement(QStringLiteral("flurstuecke"));
        for (const TXmlGISFlurRequest &f : v.Flurstuecke) {
            w.writeStartElement(QStringLiteral("flurstueck"));
            w.writeTextElement(QStringLiteral("gemarkung"), f.Gemarkung);
            w.writeTextElement(QStringLiteral("flur"), f.Flur);
            w.writeTextElement(QStringLiteral("flurstueck_zaehler"), f.Flurstueck_Zaehler);
            w.writeTextElement(QStringLiteral("flurstueck_nenner"), f.Flurstueck_Nenner);
            w.writeTextElement(QStringLiteral("gemarkungsschluessel"), f.Gemarkungsschluessel);
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("filterkriterien"));
    for (const TFilterkriterium &k : kriterien) {
        w.writeStartElement(QStringLiteral("kriterium"));
        w.writeTextElement(QStringLiteral("suchfeld"), k.Suchfeld);
        QString wert = k.Wert;
        // Search wildcards are not passed on: "%Hof %" is sent as "Hof". A value without a percent
        // sign keeps its outer spaces.
        if (wert.contains(QLatin1Char('%')))
            wert = wert.remove(QLatin1Char('%')).trimmed();
        w.writeStartElement(QStringLiteral("wert"));
        // a "]]>" inside the value ends one section and starts the next
        w.writeCDATA(wert.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>")));
        w.writeEndElement();
        w.writeTextElement(QStringLiteral("anz_treffer"), QString::number(k.Anz_Treffer));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    // The writer is not asked for a declaration, so it is put in front here. Its UTF-8 must agree
    // with the toUtf8() in sende_XML_Request.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + text;
}

void TCSO_GIS::sende_XML_Request(const QString &request)
{
    // The setting is used as milliseconds; an empty, zero or negative value leads to the 30000 ms
    // used below.
    int zeit = 0;
    const QString t = m_einstellungen->GIS_TIMEOUT_DateiName.value.trimmed();
    if (!t.isEmpty())
        zeit = qz::StrToInt(t);
    qz::netz::Http_Anfrage anfrage;
    anfrage.Adresse = QUrl(Get_GIS_URL());
    anfrage.Programmkennung = QStringLiteral("Tarnholt Quendra");
    anfrage.Kopfzeilen = {{"Accept", "text/html, */*"}};
    anfrage.Formularfeld = qMakePair(QStringLiteral("xmlRequest"), request.toUtf8());
    const std::unique_ptr<qz::netz::Http_Abruf> antwort = qz::netz::Http_Starten(anfrage);
    // the answer is not needed: once the request is sent, a short wait
    // for it is enough
    bool gesendet = false;
    // The local loop holds back the caller but keeps handling events, so timers and incoming
    // connections go on working during the wait.
    QEventLoop schleife;
    QTimer grenze;
    grenze.setSingleShot(true);
    antwort->Bei_Ende = [&schleife] { schleife.quit(); };
    antwort->Bei_Hochladen = [&](qint64 gesandt, qint64 gesamt) {
        // Progress may be reported without a known total, hence the test for gesamt > 0.
        // Restarting the same timer replaces the remaining time, so at most about 100 ms follow a
        // full upload.
        if (gesamt > 0 && gesandt >= gesamt && !gesendet) {
            gesendet = true;
            grenze.start(100);
        }
    };
    connect(&grenze, &QTimer::timeout, &schleife, &QEventLoop::quit);
    grenze.start(zeit > 0 ? zeit : 30000);
    // quit() has no effect on a loop that is not yet running; entering it with a finished answer
    // would wait for the whole time limit.
    if (!antwort->Fertig())
        schleife.exec();
    if (!antwort->Fertig() && !gesendet) {
        antwort->Abbrechen();
        warnung(QStringLiteral("Verbindung mit dem GIS konnte nicht hergestellt werden."));
        return;
    }
    using qz::netz::Http_Fehler;
    // Errors matter only up to the complete upload. Before that, connection faults get the short
    // message, and other faults are thrown to Sende_Anfrage, which shows their text.
    if (antwort->Fertig() && antwort->Fehler() != Http_Fehler::Kein && !gesendet) {
        const Http_Fehler f = antwort->Fehler();
        if (f == Http_Fehler::Verbindung_Abgelehnt || f == Http_Fehler::Host_Nicht_Gefunden
            || f == Http_Fehler::Zeitueberschreitung || f == Http_Fehler::Gegenstelle_Geschlossen
            || f == Http_Fehler::Unbekannter_Netzfehler)
            warnung(QStringLiteral("Verbindung mit dem GIS konnte nicht hergestellt werden."));
        else
            throw qz::Exception(antwort->Fehlertext());
        return;
    }
    // Bei_Ende refers to the local event loop, so it is detached before the abort can report an
    // end.
    antwort->Bei_Ende = nullptr;
    antwort->Abbrechen();
}

void TCSO_GIS::Sende_Anfrage(const QString &vertragsIds, const QList<TFilterkriterium> &kriterien)
{
    try {
        QList<TVertrag> vertraege;
        // The inner handler gives read errors their own wording; the outer one then shows it as
        // part of its message.
        try {
            vertraege = Lese_Vertragsdaten(vertragsIds);
        } catch (const std::exception &e) {
            throw qz::Exception(QStringLiteral("Vertragsdaten konnten nicht selektiert werden. Exception: ")
                                + qz::Meldung_Von(e));
        }
        const QString request = Erzeuge_XML_Request(vertraege, kriterien);
        const QString browser = Browserpfad ? Browserpfad() : QString();
        if (!browser.isEmpty())
            Starte_Programm(browser, {Get_GIS_URL()}, false, false);
        // Sent even if no contract was found: "selektion" is then empty and the criteria still
        // reach the GIS. A browser that is not configured does not prevent sending either.
        sende_XML_Request(request);
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Erzeugung der GIS-Anfrage fehlgeschlagen! Exception:") + qz::Meldung_Von(e));
    }
}
