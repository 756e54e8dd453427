// The VertiGIS WebOffice link of the purchase-price map (kind 16): the
// WebOffice service URLs of the contracts and their parcels, handed to
// `VertisGISConnector.exe` of the program folder on its standard input
// ("akte#..." to show, "edit#..." when a contract is closed in the entry
// window). The service accounts' passwords are secrets and never arguments.

#include "gis/map/tform_giskaufpreiskarte.h"

#include "core/dialogs.h"
#include "core/einstellungswerte.h"
#include "core/geheimablage.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "gis/gis_abfrage.h"
#include "gis/links/gis_vertragsliste.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Builds a one-line text command from settings and database rows and starts an outside program
// with it. Starte_VertiGIS_WebOffice drives the run: it checks the server address, collects the
// settings through Lese_WebOffice_Werte, lets WebOffice_Befehl turn contracts and parcels into
// URLs, and passes the result on. The functions work from the Umgebung they are given and test its
// callbacks before calling them, so an unset one falls back to a default. An empty command means
// there is no contract to send and ends the run before the program starts.
const QString kAbschnitt = QStringLiteral("VertisGis");

QString woText(const QVariantMap &z, const char *spalte)
{
    const QVariant v = z.value(QString::fromLatin1(spalte));
    return v.isNull() ? QString() : v.toString();
}

// A null amount becomes 0.00, not an empty field. The C locale keeps the decimal point whatever
// the system language: 1234.5 gives 1234.50.
QString woZahl(const QVariant &v)
{
    return QLocale::c().toString(v.isNull() ? 0.0 : v.toDouble(), 'f', 2);
}

// One part (path or query) percent-encoded like the connector expects.
QString woKodieren(const QString &teil, const QString &unsicher)
{
    QString aus;
    // The loop works on UTF-8 bytes, so a character outside ASCII becomes several escapes: ü is C3
    // BC and gives %C3%BC. A space is byte 32, below the limit of 33, and gives %20.
    const QByteArray utf8 = teil.toUtf8();
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 33 || b > 126 || unsicher.contains(QLatin1Char(c)))
            aus += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        else
            aus += QLatin1Char(c);
    }
    return aus;
}

} // namespace

QString TForm_GISKaufpreiskarte::URL_Kodieren(const QString &url)
{
    // scheme and host as they are; the path up to "?" and the query encoded
    qsizetype start = url.indexOf(QLatin1String("://"));
    start = start < 0 ? 0 : url.indexOf(QLatin1Char('/'), start + 3);
    // A host with no slash after it leaves nothing to encode, so the text comes back unchanged.
    if (start < 0)
        return url;
    const qsizetype frage = url.indexOf(QLatin1Char('?'), start);
    const QString pfad = url.mid(start, frage < 0 ? -1 : frage - start);
    // The percent sign is itself in the set, so a URL may pass through here just once: a second
    // pass would turn %20 into %2520.
    QString aus = url.left(start) + woKodieren(pfad, QStringLiteral("*#%<>+ []"));
    if (frage >= 0)
        aus += QLatin1Char('?') + woKodieren(url.mid(frage + 1), QStringLiteral("*#%<> []"));
    return aus;
}

TForm_GISKaufpreiskarte::WebOffice_Werte TForm_GISKaufpreiskarte::Lese_WebOffice_Werte(
    const TModulspezifische_Einstellungen &m, bool zweit)
{
    auto lesen = [&](const char *name, const QString &vorgabe) {
        return m.Lese_RegString(m.QZ_ModulRegKey, kAbschnitt, QString::fromLatin1(name), vorgabe);
    };
    WebOffice_Werte w;
    w.Server = m.VertisGis_ServerUrl;
    w.Projekt = lesen("projekt", QStringLiteral("Kaufpreissammlung"));
    w.Host_Alt = lesen("hostalt", QString());
    w.Host_Neu = lesen("hostneu", QString());
    // With zweit and no stored suffix the layers are kauf_2 and kaufpreis_2, otherwise kauf and
    // kaufpreis. User and password below switch on the same flag, so layers and account stay
    // matched.
    const QString suffix = zweit ? lesen("zweitbuero_suffix", QStringLiteral("_2")) : QString();
    w.Abfrageebene = QStringLiteral("kauf") + suffix;
    w.Editierebene = QStringLiteral("kaufpreis") + suffix;
    w.Benutzer = lesen(zweit ? "dienstbenutzer2" : "dienstbenutzer", QString());
    // The password is looked up in the secret store, not among the plain settings, under a name
    // formed from the same module key and section.
    w.Passwort = qz::Geheimablage::Lesen(
        qz::Geheimablage::Name(qz::Einstellungsschluessel(m.QZ_ModulRegKey, kAbschnitt),
                               zweit ? QStringLiteral("dienstpasswort2") : QStringLiteral("dienstpasswort")));
    return w;
}

// modus 0 gives the edit command, any other value the akte command. A filled liste names the
// contracts by id, as in 12,15; an empty one stands for the open contract, and without an open
// contract the result is empty.
QString TForm_GISKaufpreiskarte::WebOffice_Befehl(const Umgebung &u, const WebOffice_Werte &w, int modus,
                                                  const QString &liste)
{
    QString id = liste;
    if (id.isEmpty()) {
        const int offen = u.Offener_Vertrag ? u.Offener_Vertrag() : -1;
        if (offen < 0)
            return QString();
        id = QString::number(offen);
    }
    // The parsed ids are bound to the query, one placeholder each, while the URLs are built from
    // the text in id. An empty list skips the query, since IN () without values is not valid SQL.
    const QList<int> ids = qz::gis::Vertragsliste(id);
    const QList<QVariantMap> vertraege =
        ids.isEmpty() ? QList<QVariantMap>()
                      : qz::gis::Abfrage(
                          u.Datenbank,
                          QStringLiteral("SELECT V.REG_NR, V.REG_JAHR, V.VERTRAGSDATUM, V.KAUFPREIS, V.ID, "
                                         "V.KAUFPREIS_QM, V.VIEW_TEILMARKT, U.UEBERW_NUTZUNGSART AS NUTZUNG, E.BEZ AS "
                                         "ENTW FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID "
                                         "JOIN N_ENTWICKLUNGSSTUFE E ON E.ID = U.BRW_ENTWICKLUNGSSTUFE WHERE V.ID IN "
                                         "(%1) ORDER BY V.ID")
                              .arg(qz::gis::Platzhalter(ids.size())),
                          qz::gis::Werte(ids));
    const bool ohneFolge = u.WebOffice_Schalter && u.WebOffice_Schalter();
    const QString land = u.GIS_Land ? u.GIS_Land() : QString();
    const QString folge = u.GIS_Folge ? u.GIS_Folge() : QString();
    // the values of the last contract row; the keys of every contract's parcels
    QString regNr, regJahr, datum, kaufpreis, entstufe, artNutz, kaufpreisRel, teilmarkt;
    QStringList schluessel;
    // The scalar values are overwritten on each pass while schluessel keeps growing. ORDER BY V.ID
    // decides which row is last: for 15,12 the values sent are those of contract 15.
    for (const QVariantMap &v : vertraege) {
        regNr = woText(v, "REG_NR");
        regJahr = woText(v, "REG_JAHR");
        const QVariant d = v.value(QStringLiteral("VERTRAGSDATUM"));
        // A null date stays empty; 5 March 2024 passes through 2024.03.05 to 2024-03-05.
        datum = d.isNull() ? QString() : d.toDateTime().date().toString(QStringLiteral("yyyy.MM.dd"));
        datum.replace(QLatin1Char('.'), QLatin1Char('-'));
        kaufpreis = woZahl(v.value(QStringLiteral("KAUFPREIS")));
        entstufe = woText(v, "ENTW").trimmed();
        artNutz = woText(v, "NUTZUNG");
        teilmarkt = woText(v, "VIEW_TEILMARKT");
        // KAUFPREIS_QM is sent just for VIEW_TEILMARKT 1. A null there reads as 0 and so leaves
        // the field empty too.
        kaufpreisRel = v.value(QStringLiteral("VIEW_TEILMARKT")).toInt() == 1
                           ? woZahl(v.value(QStringLiteral("KAUFPREIS_QM")))
                           : QString();
        for (const QVariantMap &f :
             qz::gis::Abfrage(u.Datenbank,
                              QStringLiteral("SELECT F.GEMARKUNGSSCHLUESSEL, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2 FROM "
                                             "GRUNDBUCH G JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH = G.ID WHERE "
                                             "G.ID_VERTRAGSDATEN = ? ORDER BY G.ID, F.ID"),
                              {v.value(QStringLiteral("ID"))}))
            schluessel << Erzeuge_Flurstueckskennzeichen(
                land, woText(f, "GEMARKUNGSSCHLUESSEL").trimmed(), woText(f, "FLUR").trimmed(),
                woText(f, "FLURSTUCK_1").trimmed(), woText(f, "FLURSTUCK_2").trimmed(), folge, !ohneFolge);
    }
    auto hostErsetzen = [&w](QString url) {
        // An empty search text must not reach replace, because QString would then insert Host_Neu
        // around every character.
        if (!w.Host_Alt.isEmpty())
            url.replace(w.Host_Alt, w.Host_Neu);
        return url;
    };
    // The order must match the editfields of url3, which puts the id in front. An empty value
    // keeps its semicolon, so the later ones stay in position.
    const QString werte =
        QStringList {regNr, regJahr, datum, kaufpreis, entstufe, artNutz, kaufpreisRel, teilmarkt}.join(
            QLatin1Char(';'));
    if (modus == 0) {
        QString url4 = w.Server + QStringLiteral("/WebOffice/synservice?project=") + w.Projekt
                       + QStringLiteral("_Service&tool=edit&editaction=edit&editkeyfield=VERTRAG_ID&editkeyvalue=") + id
                       + QStringLiteral("&editlayerid=") + w.Editierebene
                       + QStringLiteral("&editfields=REG_NR;REG_JAHR;VERTRAGSDATUM;KAUFPREIS;ENTSTUFE;ART_NUTZ;"
                                        "KAUFPREIS_REL;TEILMARKT&editvalues=");
        // The order must match the editfields above. These seven values each get a semicolon and
        // teilmarkt ends the list without one; an empty teilmarkt adds a semicolon instead, so the
        // text then ends in two.
        for (const QString &x : {regNr, regJahr, datum, kaufpreis, entstufe, artNutz, kaufpreisRel})
            url4 += x + QLatin1Char(';');
        url4 += teilmarkt.isEmpty() ? QStringLiteral(";") : teilmarkt;
        // User and password are appended after the host replacement, so a match with Host_Alt
        // inside them is left alone.
        url4 = hostErsetzen(url4) + QStringLiteral("&user=") + w.Benutzer + QStringLiteral("&password=") + w.Passwort;
        return QStringLiteral("edit#\"") + URL_Kodieren(url4) + QLatin1Char('"');
    }
    const QString url1 = hostErsetzen(
        w.Server + QStringLiteral("/WebOffice/synservice?project=") + w.Projekt + QStringLiteral("_Service&query=")
        + w.Abfrageebene + QStringLiteral("&keyname=VERTRAG_ID&keyvalue=") + id
        + QStringLiteral("&returnkey=REG_JAHR&user=") + w.Benutzer + QStringLiteral("&password=") + w.Passwort);
    // The ids are separated by semicolons here: 12,15 becomes 12;15. replace changes a string in
    // place, so it runs on a copy and id keeps its commas for url3.
    const QString url2 = w.Server + QStringLiteral("/WebOffice/externalcall.jsp?project=") + w.Projekt
                         + QStringLiteral("&client=core&query=") + w.Abfrageebene
                         + QStringLiteral("&keyname=VERTRAG_ID&keyvalue=")
                         + QString(id).replace(QLatin1Char(','), QLatin1Char(';'));
    const QString url3 = w.Server + QStringLiteral("/WebOffice/externalcall.jsp?project=") + w.Projekt
                         + QStringLiteral("&client=core&tool=edit&editaction=create&editlayerid=") + w.Editierebene
                         + QStringLiteral("&editfields=VERTRAG_ID;REG_NR;REG_JAHR;VERTRAGSDATUM;KAUFPREIS;ENTSTUFE;"
                                          "ART_NUTZ;KAUFPREIS_REL;TEILMARKT&editvalues=")
                         + id + QLatin1Char(';') + werte + QStringLiteral("&query=Flurstuecke&keyname=FSKO&keyvalue=")
                         + schluessel.join(QLatin1Char(';'));
    // The # separates the parts of the command. URL_Kodieren turns a # in a path or query into
    // %23, so one inside a value does not split the URL.
    return QStringLiteral("akte#") + regJahr + QLatin1Char('#') + URL_Kodieren(url1) + QLatin1Char('#')
           + URL_Kodieren(url2) + QLatin1Char('#') + URL_Kodieren(url3);
}

void TForm_GISKaufpreiskarte::Starte_VertiGIS_WebOffice(const Umgebung &u, int modus, const QString &liste)
{
    if (!u.Modul || u.Modul->VertisGis_ServerUrl.trimmed().isEmpty()) {
        qz::MessageDlg(QStringLiteral("Es wurde keine gültiger Adresse für den Server angegeben.\r\nBitte ändern Sie "
                                      "die Programmeinstellungen."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    // The returned handle lives until the method ends, so it spans both the query and the program
    // start.
    const auto warten = u.Warten ? u.Warten(QStringLiteral("Vertrag wird geschrieben.")) : nullptr;
    const QString befehl = WebOffice_Befehl(
        u, Lese_WebOffice_Werte(*u.Modul, u.WebOffice_Zweitbuero && u.WebOffice_Zweitbuero()), modus, liste);
    if (befehl.isEmpty())
        return;
    QString ordner = u.Programmordner ? u.Programmordner() : QString();
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    // the start's result is ignored: a missing connector fails without a message
    if (u.Starte_Mit_Eingabe)
        u.Starte_Mit_Eingabe(ordner + QStringLiteral("VertisGISConnector.exe"), {}, befehl.toUtf8() + '\n');
}
