/*
 * Builds the XML request for the cadastre client from the current variant's settings and the items
 * of a request, and saves it under a random number. Erzeuge_Anfrage chooses the parts by the kind
 * of request, each part fetches the settings itself through aktuelle, and Speichere_Anfrage writes
 * the finished text. Missing mandatory values end the building by exception before a file is
 * created. The settings must therefore be loaded in the shared manager before a request is built.
 */
#include "cadastre/talkisrequestfilebuilder.h"

#include "cadastre/alkislog.h"
#include "cadastre/ealkisexception.h"
#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkiseinstellungen.h"
#include "cadastre/talkisrequest.h"
#include "cadastre/talkisschnittstelle.h"
#include "cadastre/tgrundbuchlist.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

// A short-lived view of the current settings and variant. It holds references only, so it must not
// be kept across a reset or a new initialisation of the manager.
struct Einstellungen {
    const TAlkisEinstellungen &e;
    const TAlkisSchnittstelle &s;
    bool aed() const { return s.Art == 0; }
};

// the settings of the current variant; none is a failure of the building
Einstellungen aktuelle()
{
    std::shared_ptr<IAlkisEinstellungenManager> m = GetAlkisEinstellungenManager();
    const TAlkisEinstellungen *e = m->Get_Einstellungen();
    const TAlkisSchnittstelle *s = m->Get_Schnittstelle();
    // Both are needed: after a reset the manager can still name a variant that has no settings.
    if (!e || !s)
        throw EAlkisInvalidSettingsException(QStringLiteral("Es sind keine ALKIS-Einstellungen geladen."));
    return {*e, *s};
}

// Does not return, so the code after a check can rely on the value being there.
void ungueltig(const QString &grund)
{
    throw EAlkisInvalidSettingsException(grund);
}

// The spelling with a capital letter is what goes into the file's attributes.
QString schalter(bool an)
{
    return an ? QStringLiteral("True") : QStringLiteral("False");
}

// An empty value still yields the element, only without a text node, so the structure of the file
// does not depend on which optional values are filled.
QDomElement textelement(QDomDocument &d, QDomElement &eltern, const char *name, const QString &wert)
{
    QDomElement e = d.createElement(QString::fromLatin1(name));
    if (!wert.isEmpty())
        e.appendChild(d.createTextNode(wert));
    eltern.appendChild(e);
    return e;
}

void attributelement(QDomDocument &d, QDomElement &eltern, const char *name, const char *attribut, bool wert)
{
    QDomElement e = d.createElement(QString::fromLatin1(name));
    e.setAttribute(QString::fromLatin1(attribut), schalter(wert));
    eltern.appendChild(e);
}

} // namespace

// The folder gets its closing slash here, because Speichere_Anfrage simply puts the number behind
// it. An empty folder stays empty and gives a name relative to the working directory.
TAlkisRequestFileBuilder::TAlkisRequestFileBuilder(const QString &Ordner)
    : m_ordner(Ordner)
{
    if (!m_ordner.isEmpty() && !m_ordner.endsWith(QLatin1Char('/')))
        m_ordner += QLatin1Char('/');
}

// Examples: " 5 " gives 5, "abc" and an empty text give 5, "300" gives 44 (300 - 256), and "200"
// gives -56, because the low byte is read as a signed number.
qint8 TAlkisRequestFileBuilder::Laenderkennung(const QString &Einstellung)
{
    bool ok = false;
    const int zahl = Einstellung.trimmed().toInt(&ok, 10);
    if (!ok)
        return 5;
    return static_cast<qint8>(static_cast<quint8>(zahl & 0xFF));
}

QDomElement TAlkisRequestFileBuilder::Erzeuge_ConnectionConfiguration(QDomDocument &d, bool Sekundaer)
{
    const Einstellungen a = aktuelle();
    const TAlkisEinstellungen &e = a.e;
    // The flag switches address, user and password together, so the values of the two servers are
    // never mixed, and an empty secondary value is not filled from the primary one.
    const QString url = Sekundaer ? e.SERVER_URL_SEKUNDAER : e.SERVER_URL;
    const QString benutzer = Sekundaer ? e.SERVER_BENUTZER_SEKUNDAER : e.SERVER_BENUTZER;
    const QString passwort = Sekundaer ? e.SERVER_PASSWORT_SEKUNDAER : e.SERVER_PASSWORT;
    if (benutzer.isEmpty() || passwort.isEmpty())
        ungueltig(QStringLiteral("Benutzerdaten nicht vollständig."));
    if (url.isEmpty())
        ungueltig(QStringLiteral("Server-URL nicht eingetragen."));
    QDomElement c = d.createElement(QStringLiteral("connectionConfiguration"));
    QDomElement k = d.createElement(QStringLiteral("credentials"));
    textelement(d, k, "username", benutzer);
    textelement(d, k, "password", passwort);
    c.appendChild(k);
    textelement(d, c, "service", a.s.Kuerzel);
    textelement(d, c, "serviceAdress", url);
    QDomElement sicherheit = d.createElement(QStringLiteral("securtityConfiguration"));
    attributelement(d, sicherheit, "allowAllHostenames", "allhostnames", e.ALLOW_ALL_HOSTNAMES);
    attributelement(d, sicherheit, "alwaysTrustSSL", "withssl", e.ALWAYS_TRUST_SSL);
    c.appendChild(sicherheit);
    // The info service is written only for kind 0 and only when switched on; the token address
    // below depends on the kind alone.
    if (a.aed() && e.AED_INFO_SERVER_AKTIV) {
        textelement(d, c, "infoServiceWsdlAdress", e.AED_INFO_SERVER_WSDL_URL);
        textelement(d, c, "infoSeviceUser", e.AED_INFO_SERVER_BENUTZER);
        textelement(d, c, "infoServicePassword", e.AED_INFO_SERVER_PASSWORT);
    }
    if (a.aed())
        textelement(d, c, "tokenServiceWsdlAdress", e.AED_TOKEN_URL);
    return c;
}

QDomElement TAlkisRequestFileBuilder::Erzeuge_ProfileConfiguration(QDomDocument &d)
{
    const Einstellungen a = aktuelle();
    const TAlkisEinstellungen &e = a.e;
    // All four values are mandatory and are tested in this order; the first one missing decides
    // the message.
    if (e.REQUEST_ID.isEmpty())
        ungueltig(QStringLiteral("Antragsnummer nicht eingetragen."));
    if (e.PROFILE_ID.isEmpty())
        ungueltig(QStringLiteral("Profilname nicht eingetragen."));
    if (e.KOORD_SYSTEM.isEmpty())
        ungueltig(QStringLiteral("Koordinaten-Referenzsystem nicht eingetragen."));
    if (e.KOORD_SELEKTION.isEmpty())
        ungueltig(QStringLiteral("Koordinaten-Selektionsmodus nicht ausgewählt."));
    QDomElement p = d.createElement(QStringLiteral("profileConfiguration"));
    textelement(d, p, "profileID", e.PROFILE_ID);
    textelement(d, p, "requestID", e.REQUEST_ID);
    textelement(d, p, "coordinationReferenceSystem", e.KOORD_SYSTEM);
    textelement(d, p, "coordinationSelectionMode", e.KOORD_SELEKTION);
    // Fixed to "False"; no setting controls it.
    attributelement(d, p, "useFloorOwningVerification", "useOwn", false);
    attributelement(d, p, "isInterfaceStreetAlternative", "isAlternative", e.STREET_ALTERNATIVE);
    if (a.aed())
        textelement(d, p, "AEDVersion", e.AED_VERSION);
    return p;
}

QDomElement TAlkisRequestFileBuilder::Erzeuge_ParcelConfigurations(QDomDocument &d, const TFlurstueckList *Liste)
{
    const Einstellungen a = aktuelle();
    QDomElement liste = d.createElement(QStringLiteral("parcelConfigurations"));
    // A null list is treated like an empty one and leaves an empty parcelConfigurations element.
    for (int i = 0; Liste && i < Liste->Count(); ++i) {
        const TFlurstueck &f = *Liste->Items(i);
        if (f.Flur.isEmpty())
            ungueltig(
                QStringLiteral("Pflichtfeld FLUR in Flurstück %1/%2 nicht eingetragen.").arg(f.Zaehler, f.Nenner));
        // Tested inside the loop, so a missing state code matters only when there is a parcel to
        // write.
        if (a.e.LAENDERKENNUNG.isEmpty())
            ungueltig(QStringLiteral("Pflichtfeld LÄNDERKENNUNG nicht eingetragen."));
        QDomElement p = d.createElement(QStringLiteral("parcelConfiguration"));
        textelement(d, p, "parcelSequence", f.Flurstuecksfolge);
        textelement(d, p, "parcel", f.Flur);
        textelement(d, p, "parcelNumerator", f.Zaehler);
        textelement(d, p, "parcelDenominator", f.Nenner);
        textelement(d, p, "gemarkung", f.Gemarkung);
        textelement(d, p, "gemarkungKey", f.Gemarkungsschluessel);
        // The qint8 is widened to a whole number here, so the text holds digits such as "5" and
        // not a character.
        textelement(d, p, "countryCode", QString::number(Laenderkennung(a.e.LAENDERKENNUNG)));
        liste.appendChild(p);
    }
    return liste;
}

QDomElement TAlkisRequestFileBuilder::Erzeuge_CadastreConfigurations(QDomDocument &d, const TGrundbuchList *Liste)
{
    const Einstellungen a = aktuelle();
    QDomElement liste = d.createElement(QStringLiteral("cadastreConfigurations"));
    for (int i = 0; Liste && i < Liste->Count(); ++i) {
        const TGrundbuch &g = *Liste->Items(i);
        // One sheet without Blatt stops the whole request; the message names the entry by its
        // running number, which may itself be empty.
        if (g.Blatt.isEmpty())
            ungueltig(
                QStringLiteral("Pflichtfeld GRUNDBUCHBLATT bei Grundbuch %1 nicht eingetragen.").arg(g.LaufendeNummer));
        if (a.e.LAENDERKENNUNG.isEmpty())
            ungueltig(QStringLiteral("Pflichtfeld LÄNDERKENNUNG nicht eingetragen."));
        QDomElement c = d.createElement(QStringLiteral("cadastreConfiguration"));
        attributelement(d, c, "enableSequencedNumber", "enableSequencedNumber", a.e.LFNR_IGNORIEREN);
        textelement(d, c, "band", g.Band);
        textelement(d, c, "cadastreDistrict", g.Grundbuchbezirk);
        textelement(d, c, "cadastreDistrictKey", g.Grundbuchbezirkschluessel);
        textelement(d, c, "sequencedNumber", g.LaufendeNummer);
        textelement(d, c, "page", g.Blatt);
        attributelement(d, c, "cadastreDataFromParcelSelection", "parcelSelection", a.e.CADASTRE_FROM_PARCEL_SELECTION);
        textelement(d, c, "countryCode", QString::number(Laenderkennung(a.e.LAENDERKENNUNG)));
        liste.appendChild(c);
    }
    return liste;
}

// Unlike Erzeuge_ConnectionConfiguration this checks nothing: empty settings go out as empty
// elements, and the test runs with what is entered.
QDomElement TAlkisRequestFileBuilder::Erzeuge_TestConnectionConfiguration(QDomDocument &d, bool Sekundaer)
{
    const Einstellungen a = aktuelle();
    const TAlkisEinstellungen &e = a.e;
    QDomElement w = d.createElement(QStringLiteral("alkisConfiguration"));
    textelement(d, w, "service", a.s.Kuerzel);
    textelement(d, w, "url", Sekundaer ? e.SERVER_URL_SEKUNDAER : e.SERVER_URL);
    textelement(d, w, "username", Sekundaer ? e.SERVER_BENUTZER_SEKUNDAER : e.SERVER_BENUTZER);
    textelement(d, w, "passwort", Sekundaer ? e.SERVER_PASSWORT_SEKUNDAER : e.SERVER_PASSWORT);
    return w;
}

QDomElement TAlkisRequestFileBuilder::Erzeuge_InfoServiceConfiguration(QDomDocument &d)
{
    // The view returned by aktuelle ends with this line, but e refers to the settings object held
    // by the variant and so stays valid.
    const TAlkisEinstellungen &e = aktuelle().e;
    QDomElement w = d.createElement(QStringLiteral("alkisConfiguration"));
    textelement(d, w, "infoSeviceUser", e.AED_INFO_SERVER_BENUTZER);
    textelement(d, w, "infoServicePassword", e.AED_INFO_SERVER_PASSWORT);
    textelement(d, w, "infoServiceWsdlAdress", e.AED_INFO_SERVER_WSDL_URL);
    textelement(d, w, "tokenServiceWsdlAdress", e.AED_TOKEN_URL);
    textelement(d, w, "AEDVersion", e.AED_VERSION);
    textelement(d, w, "konfiguration", e.AED_INFO_SERVER_CONFIG);
    // Written as entered, without the conversion by Laenderkennung: "abc" stays "abc" here, where
    // a parcel would carry 5.
    textelement(d, w, "laendercode", e.LAENDERKENNUNG);
    textelement(d, w, "gemarkungsschluessel", e.AED_INFO_SERVER_GEMARKUNG);
    textelement(d, w, "flur", e.AED_INFO_SERVER_FLUR);
    textelement(d, w, "flurstueck", e.AED_INFO_SERVER_FLURSTUECK);
    return w;
}

QString TAlkisRequestFileBuilder::Erzeuge_Anfrage(const TAlkisRequest &Anfrage)
{
    QDomDocument d;
    try {
        d.appendChild(d.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")));
        // The two tests have a root element of their own. The other kinds share connection and
        // profile, and only kinds 1 and 2 add items; kind 0 ends after the profile.
        switch (Anfrage.Abruftyp) {
        case 3: d.appendChild(Erzeuge_TestConnectionConfiguration(d, Anfrage.Sekundaer)); break;
        case 4: d.appendChild(Erzeuge_InfoServiceConfiguration(d)); break;
        default: {
            QDomElement w = d.createElement(QStringLiteral("alkisConfiguration"));
            d.appendChild(w);
            w.appendChild(Erzeuge_ConnectionConfiguration(d, Anfrage.Sekundaer));
            w.appendChild(Erzeuge_ProfileConfiguration(d));
            if (Anfrage.Abruftyp == 1)
                w.appendChild(Erzeuge_ParcelConfigurations(d, Anfrage.Flurstueckliste()));
            else if (Anfrage.Abruftyp == 2)
                w.appendChild(Erzeuge_CadastreConfigurations(d, Anfrage.Grundbuchliste()));
            break;
        }
        }
        qz::cadastre::Log_Info(QStringLiteral("Successfully added request data"));
    } catch (const std::exception &e) {
        // Gives failures of all parts one exception type and a common heading, with the original
        // message kept behind it.
        throw EAlkisInvalidSettingsException(QStringLiteral("Fehler beim Generieren der Anfrage: \r\n")
                                             + qz::Meldung_Von(e));
    }
    try {
        QString text = d.toString(2);
        // Line ends are first brought to a single LF and then all turned into CRLF. Without the
        // first step an existing CRLF would become CR CR LF.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const QString datei = Speichere_Anfrage(text);
        qz::cadastre::Log_Info(QStringLiteral("Successfully generated request file"));
        return datei;
    } catch (const std::exception &e) {
        // A second try block, so that callers can tell a failure to save from invalid settings by
        // the type.
        throw EAlkisSaveRequestException(QStringLiteral("Fehler beim Speichern der Anfrage: \r\n")
                                         + qz::Meldung_Von(e));
    }
}

QString TAlkisRequestFileBuilder::Speichere_Anfrage(const QString &Text)
{
    // The bound is exclusive: numbers run from 0 to 499999. Nothing tests whether the number is
    // already taken.
    const quint32 nummer = QRandomGenerator::global()->bounded(500000u);
    const QString datei = m_ordner + QString::number(nummer) + QStringLiteral(".xml");
    QFile f(datei);
    // a file of that name (kept in support mode) is overwritten
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw qz::Exception(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                .arg(QDir::toNativeSeparators(datei), f.errorString()));
    // The permissions given to open apply only when the file is created; an overwritten file would
    // keep its former ones without this call.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = Text.toUtf8();
    // The flush belongs to the test, because write may only fill the buffer and a full disk would
    // show up just afterwards.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        // The text is fetched before close and remove, which can replace the error state of the
        // file object.
        const QString fehler = f.errorString();
        f.close();
        // A half-written request is not left in the folder.
        f.remove();
        throw qz::Exception(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                .arg(QDir::toNativeSeparators(datei), fehler));
    }
    // The file object closes the file on leaving the method, so the caller gets the name of a
    // closed, complete file.
    return datei;
}
