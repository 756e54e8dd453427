// The Ingrada link of the purchase-price map (kind 15): the contracts with
// their parcels into "V_INGOUT.xml" of the exchange folder and the command
// "INGRADA" to the connector; the parcel keys Ingrada sends back in
// "V_IN.xml" are looked up by their parts (bound, compared with LIKE).

#include "gis/map/tform_giskaufpreiskarte.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/xmlbaum.h"
#include "gis/gis_abfrage.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"
#include "gis/tgisbasis.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamWriter>

namespace {

// The attributes must directly follow writeEmptyElement, as they attach to the element written
// last.
void igParam(QXmlStreamWriter &w, const QString &name, const QString &wert)
{
    w.writeEmptyElement(QStringLiteral("param"));
    w.writeAttribute(QStringLiteral("name"), name);
    w.writeAttribute(QStringLiteral("value"), wert);
}

// A column that is not in the row gives an empty text just as a null does, so a name that differs
// from the SELECT or its alias shows up as an empty value and not as an error.
QString igText(const QVariantMap &z, const char *spalte)
{
    return z.value(QString::fromLatin1(spalte)).toString().trimmed();
}

// Two decimals with a point, independent of the user's locale: 250000 gives "250000.00". Null
// gives an empty text.
QString igZahl(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale::c().toString(v.toDouble(), 'f', 2);
}

} // namespace

// Writes the contracts with their parcels to the exchange file and then tells the connector to
// fetch them. The IDs come from liste; the open contract steps in only when liste yields none.
void TForm_GISKaufpreiskarte::Starte_Ingrada(const QString &liste)
{
    const QString ordner = m_u.Modul ? m_u.Modul->Ingrada_Verzeichnis.trimmed() : QString();
    if (ordner.isEmpty()) {
        qz::MessageDlg(QStringLiteral("Es wurde keine gültiger Pfad für den Dateinamen [Quendra-Import-Datei] "
                                      "angegeben.\r\nBitte ändern Sie die Programmeinstellungen."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    QList<int> ids = qz::gis::Vertragsliste(liste);
    if (ids.isEmpty() && m_u.Offener_Vertrag && m_u.Offener_Vertrag() >= 0)
        ids << m_u.Offener_Vertrag();
    const auto w = warten(QStringLiteral("Vertrag wird geschrieben."));
    // the JSON exchange asked for by "UseJSON" is not produced: no file, no command
    if (m_u.Modul->Ingrada_UseJSON)
        return;
    // The query is skipped without IDs, since "IN ()" is not valid SQL. Both joins are inner ones:
    // a contract needs a row in UNBEBAURLAND and a matching N_ENTWICKLUNGSSTUFE, otherwise it is
    // missing from the file.
    const QList<QVariantMap> vertraege =
        ids.isEmpty() ? QList<QVariantMap>()
                      : qz::gis::Abfrage(
                          m_u.Datenbank,
                          QStringLiteral("SELECT V.REG_NR, V.REG_JAHR, V.VERTRAGSDATUM, V.KAUFPREIS, V.ID, "
                                         "V.KAUFPREIS_QM, V.VIEW_TEILMARKT, U.UEBERW_NUTZUNGSART AS NUTZUNG, E.BEZ AS "
                                         "ENTW FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID "
                                         "JOIN N_ENTWICKLUNGSSTUFE E ON E.ID = U.BRW_ENTWICKLUNGSSTUFE WHERE V.ID IN "
                                         "(%1) ORDER BY V.ID")
                              .arg(qz::gis::Platzhalter(ids.size())),
                          qz::gis::Werte(ids));
    // Fetched once, because these two parts are the same for all parcel keys of the file. A
    // missing callback gives an empty part.
    const QString land = m_u.GIS_Land ? m_u.GIS_Land() : QString();
    const QString folge = m_u.GIS_Folge ? m_u.GIS_Folge() : QString();
    qz::gis::Schreibe_Austauschdatei(
        ordner + QStringLiteral("/V_INGOUT.xml"), false,
        [&](QXmlStreamWriter &x) {
            x.writeStartElement(QStringLiteral("XMLAutomateImport"));
            x.writeAttribute(QStringLiteral("alias"), QStringLiteral("ZeigeFlurstueck"));
            x.writeStartElement(QStringLiteral("selection"));
            x.writeAttribute(QStringLiteral("fitcontent"), QStringLiteral("true"));
            x.writeStartElement(QStringLiteral("foreignkeys"));
            for (const QVariantMap &v : vertraege) {
                x.writeStartElement(QStringLiteral("element"));
                igParam(x, QStringLiteral("REG_NR"), igText(v, "REG_NR"));
                igParam(x, QStringLiteral("REG_JAHR"), igText(v, "REG_JAHR"));
                // The date goes out year first, with two digits for month and day; a null date
                // gives an empty value.
                const QVariant datum = v.value(QStringLiteral("VERTRAGSDATUM"));
                igParam(x, QStringLiteral("Datum"),
                        datum.isNull() ? QString() : datum.toDateTime().date().toString(QStringLiteral("yyyy.MM.dd")));
                // For other values of VIEW_TEILMARKT the parameter is left out altogether, not
                // sent empty. A null converts to 0 and so leaves it out as well.
                if (v.value(QStringLiteral("VIEW_TEILMARKT")).toInt() == 1)
                    igParam(x, QStringLiteral("Quadratmeterpreis"), igZahl(v.value(QStringLiteral("KAUFPREIS_QM"))));
                igParam(x, QStringLiteral("Kaufpreis"), igZahl(v.value(QStringLiteral("KAUFPREIS"))));
                igParam(x, QStringLiteral("Nutzungsart"), igText(v, "NUTZUNG"));
                igParam(x, QStringLiteral("ENTW"), igText(v, "ENTW"));
                // One query per contract, run while its element is open, so that the parcels are
                // nested below it. The ID is bound as a parameter, and the order keeps the parcels
                // of one GRUNDBUCH row together.
                for (const QVariantMap &f : qz::gis::Abfrage(
                         m_u.Datenbank,
                         QStringLiteral("SELECT F.GEMARKUNG, F.GEMARKUNGSSCHLUESSEL, F.FLUR, F.FLURSTUCK_1, "
                                        "F.FLURSTUCK_2, F.GK_R, F.GK_H, F.GIS_INFOTEXT FROM GRUNDBUCH G JOIN "
                                        "FLURSTUECKE F ON F.ID_GRUNDBUCH = G.ID WHERE G.ID_VERTRAGSDATEN = ? "
                                        "ORDER BY G.ID, F.ID"),
                         {v.value(QStringLiteral("ID"))})) {
                    x.writeStartElement(QStringLiteral("flurstueck"));
                    igParam(x, QStringLiteral("INFOTEXT"), igText(f, "GIS_INFOTEXT").mid(2));
                    // The last argument is true unless WebOffice_Schalter is set.
                    // Lese_GIS_Selektion derives mitFolge with the same rule to take the keys
                    // apart, so the two places must change together. If the switch is changed
                    // between sending and reading, keys are split by another rule than they were
                    // built with.
                    igParam(x, QStringLiteral("FLUR_KEN"),
                            Erzeuge_Flurstueckskennzeichen(land, igText(f, "GEMARKUNGSSCHLUESSEL"), igText(f, "FLUR"),
                                                           igText(f, "FLURSTUCK_1"), igText(f, "FLURSTUCK_2"), folge,
                                                           !(m_u.WebOffice_Schalter && m_u.WebOffice_Schalter())));
                    // Right value first, then the high value, separated by a comma.
                    igParam(x, QStringLiteral("POINT"),
                            qz::gis::Zahl_Text(f.value(QStringLiteral("GK_R"))) + QLatin1Char(',')
                                + qz::gis::Zahl_Text(f.value(QStringLiteral("GK_H"))));
                    igParam(x, QStringLiteral("GEMARKUNG"), igText(f, "GEMARKUNG"));
                    igParam(x, QStringLiteral("FLUR"), igText(f, "FLUR"));
                    igParam(x, QStringLiteral("ZAEHLER"), igText(f, "FLURSTUCK_1"));
                    // The "0" for a missing denominator applies to this parameter alone; the key
                    // above receives the column's text as it is, even when empty.
                    igParam(x, QStringLiteral("NENNER"),
                            igText(f, "FLURSTUCK_2").isEmpty() ? QStringLiteral("0") : igText(f, "FLURSTUCK_2"));
                    x.writeEndElement();
                }
                x.writeEndElement();
            }
            // These two ends close foreignkeys and selection, so that map becomes a sibling of
            // selection.
            x.writeEndElement();
            x.writeEndElement();
            x.writeStartElement(QStringLiteral("map"));
            x.writeEmptyElement(QStringLiteral("active"));
            x.writeAttribute(QStringLiteral("name"), QStringLiteral("xxxx"));
            x.writeStartElement(QStringLiteral("visible"));
            x.writeEmptyElement(QStringLiteral("feature"));
            x.writeAttribute(QStringLiteral("name"), QStringLiteral("xxxx"));
            x.writeEndElement();
            x.writeEndElement();
            x.writeEndElement();
        },
        2);
    // The command comes after the file has been written, since it sends no contract data itself. A
    // missing Connector callback and a failed call end in the same message, and the file stays in
    // the folder.
    if (!m_u.Connector
        || !m_u.Connector(QStringLiteral("IngradaConnector"), QStringLiteral("QUENDRA_INGRADA_DDE_SERVICE"),
                          {QStringLiteral("INGRADA")}))
        qz::MessageDlg(QStringLiteral("Der Connector konnte sich nicht mit dem IngradaConnector.exe verbinden.\r\n"
                                      "Stellen Sie sicher, dass der Dienst korrekt installiert worden ist und läuft."),
                       qz::MessageType::Error, qz::DialogButton::Ok);
}

// Turns the parcel keys in V_IN.xml back into contract IDs: each key is split, looked up in the
// database by its parts, and the IDs found are passed on together.
void TForm_GISKaufpreiskarte::Lese_GIS_Selektion(const Umgebung &u)
{
    const QString datei = (u.Modul ? u.Modul->Ingrada_Verzeichnis.trimmed() : QString()) + QStringLiteral("/V_IN.xml");
    auto fehler = [](const QString &t) { qz::MessageDlg(t, qz::MessageType::Error, qz::DialogButton::Ok); };
    if (!QFile::exists(datei)) {
        fehler(QStringLiteral("Die Datei: %1 konnte nicht gefunden werden.").arg(datei));
        return;
    }
    {
        const auto w = u.Warten ? u.Warten(QStringLiteral("Verträge werden gelesen.")) : nullptr;
        qz::XmlBaum d;
        QFile f(datei);
        bool gelesen = false;
        try {
            // The two failure kinds differ in what follows: a qz::Exception shows its own text and
            // returns with the file kept, while a plain false leads to the XML message and on to
            // the deletion at the end.
            gelesen = f.open(QIODevice::ReadOnly) && d.datei_lesen(f);
        } catch (const qz::Exception &e) {
            fehler(e.message());
            return;
        }
        if (!gelesen || !d.documentElement().hasChildNodes()) {
            fehler(datei + QStringLiteral(" enthält felerhaftes XML"));
        } else {
            // Closed before the lookups, as the tree already holds the contents. The deletion at
            // the end needs the file closed as well.
            f.close();
            for (qz::XmlElement sel = d.documentElement().firstChildElement(QStringLiteral("selection")); !sel.isNull();
                 sel = sel.nextSiblingElement(QStringLiteral("selection"))) {
                QStringList schluessel;
                const qz::XmlElement fk = sel.firstChildElement(QStringLiteral("foreignkeys"));
                // Tag names do not matter here; an attribute "name" containing "FLUR_KEN" marks a
                // key. This also finds the keys in files that use other element names around them.
                for (qz::XmlElement e = fk.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                    for (qz::XmlElement p = e.firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
                        if (p.attribute(QStringLiteral("name")).contains(QLatin1String("FLUR_KEN")))
                            schluessel << p.attribute(QStringLiteral("value"));
                // A selection without keys is reported and the next one gets its turn; the break
                // at the end of the loop stops after the first selection that has keys.
                if (schluessel.isEmpty()) {
                    fehler(QStringLiteral("In: %1 konnten keine Kauffälle gefunden werden!").arg(datei));
                    continue;
                }
                QStringList ids;
                // the keys were written by the map (Erzeuge_Flurstueckskennzeichen)
                const bool mitFolge = !(u.WebOffice_Schalter && u.WebOffice_Schalter());
                for (const QString &k : schluessel) {
                    const auto teile = Zerlege_Flurstueckskennzeichen(k, mitFolge);
                    // a key with a part that is no number names no parcel
                    if (!teile)
                        continue;
                    // each part compared whole (without leading zeros); a Flur
                    // or denominator of zeros does not filter, an empty one
                    // matches parcels without
                    QList<TGISBasis::Bedingung> b {
                        TGISBasis::Bedingung_Text(QStringLiteral("F.GEMARKUNGSSCHLUESSEL"), teile->gemarkung),
                        TGISBasis::Bedingung_Text(QStringLiteral("F.FLURSTUCK_1"), teile->zaehler)};
                    // For example, Flur "0" and denominator "0" leave just GEMARKUNGSSCHLUESSEL
                    // and FLURSTUCK_1 as filters, Flur "3" adds a condition on F.FLUR, and an
                    // empty denominator demands that FLURSTUCK_2 is null or blank.
                    if (teile->flur != QLatin1String("0"))
                        b << TGISBasis::Bedingung_Zahl(QStringLiteral("F.FLUR"), teile->flur);
                    if (teile->nenner.isEmpty())
                        b << TGISBasis::Bedingung {QStringLiteral("COALESCE(TRIM(F.FLURSTUCK_2), '') = ''"), {}};
                    else if (teile->nenner != QLatin1String("0"))
                        b << TGISBasis::Bedingung_Text(QStringLiteral("F.FLURSTUCK_2"), teile->nenner);
                    // Text and values belong together: the text goes into the SQL behind WHERE and
                    // the values are bound to it, so a condition must be added through b and not
                    // to the text alone.
                    const TGISBasis::Bedingung wo = TGISBasis::Und_Verbinden(b);
                    // One query per key, with the results appended. Nothing removes repeats
                    // between keys: two selected parcels of contract 17 put 17 into the list
                    // twice.
                    ids << qz::gis::Erste_Spalte(u.Datenbank,
                                                 QStringLiteral("SELECT V.ID FROM VERTRAGSDATEN V JOIN GRUNDBUCH G ON "
                                                                "G.ID_VERTRAGSDATEN = V.ID JOIN FLURSTUECKE F ON "
                                                                "F.ID_GRUNDBUCH = G.ID WHERE ")
                                                     + wo.Text,
                                                 wo.Werte);
                }
                // Called even when no key matched a contract, so the receiver must be ready for an
                // empty list.
                if (u.Suchergebnis)
                    u.Suchergebnis(222, ids);
                break;
            }
        }
    }
    // Runs after the block, when the QFile and the wait object are gone. The exists check keeps a
    // file that has vanished in the meantime from being reported.
    if (QFile::exists(datei) && !QFile::remove(datei))
        fehler(datei + QStringLiteral("konnte nicht gelöscht werden."));
}
