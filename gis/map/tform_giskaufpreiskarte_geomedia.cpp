// The GeoMedia links of the purchase-price map (kinds 13 and 14): request
// files in the GIS's "XMLAutomateImport" format, and the answers the GIS
// leaves in the export folder (coordinates of a parcel, contract IDs).

#include "gis/map/tform_giskaufpreiskarte.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/xmlbaum.h"
#include "gis/gis_abfrage.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamWriter>

namespace {

void gmInfo(const QString &t)
{
    qz::MessageDlg(t, qz::MessageType::Information, qz::DialogButton::Ok);
}

void gmFehler(const QString &t)
{
    qz::MessageDlg(t, qz::MessageType::Error, qz::DialogButton::Ok);
}

const QString kKeinPfad = QStringLiteral(
    "Es wurde kein gültiger Pfad für den Dateinamen [Quendra-Import-Datei] angegeben.\r\nBitte ändern Sie die "
    "Programmeinstellungen.");

// The common frame of a request: document element, selection with its
// elements (written by `elemente`), and the map part.
void anfrage(const QString &datei, const QString &alias, const std::function<void(QXmlStreamWriter &)> &elemente)
{
    // The elements are nested by hand: each writeStartElement needs its writeEndElement, and
    // elemente must close whatever it opens. Otherwise the ends meant for foreignkeys and
    // selection would close its elements instead, and the map part would land at the wrong depth.
    qz::gis::Schreibe_Austauschdatei(
        datei, false,
        [&](QXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("XMLAutomateImport"));
            w.writeAttribute(QStringLiteral("alias"), alias);
            w.writeStartElement(QStringLiteral("selection"));
            w.writeAttribute(QStringLiteral("fitcontent"), QStringLiteral("true"));
            w.writeStartElement(QStringLiteral("foreignkeys"));
            elemente(w);
            w.writeEndElement();
            w.writeEndElement();
            w.writeStartElement(QStringLiteral("map"));
            // writeEmptyElement leaves the tag open for attributes until something else is
            // written, so the name attribute belongs to "active" and has to follow at once.
            w.writeEmptyElement(QStringLiteral("active"));
            w.writeAttribute(QStringLiteral("name"), QStringLiteral("xxxx"));
            w.writeStartElement(QStringLiteral("visible"));
            w.writeEmptyElement(QStringLiteral("feature"));
            w.writeAttribute(QStringLiteral("name"), QStringLiteral("xxxx"));
            // These three ends close visible, map and the document element, in that order.
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        },
        2);
}

// Writes one name and value pair as an empty element below the one currently open. writeAttribute
// escapes characters such as & and <, so callers pass plain text.
void param(QXmlStreamWriter &w, const QString &name, const QString &wert)
{
    w.writeEmptyElement(QStringLiteral("param"));
    w.writeAttribute(QStringLiteral("name"), name);
    w.writeAttribute(QStringLiteral("value"), wert);
}

// Drops the first two characters after trimming: "AB4711" gives "4711". Null, or a text of two
// characters or fewer, gives an empty text.
QString infotext(const QVariant &v)
{
    return v.toString().trimmed().mid(2);
}

// A parcel without a denominator is sent as "0", so the request has no empty NENNER. Null and
// blanks count as missing too.
QString nenner(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString pfad(const QString &ordner, const QString &name)
{
    return ordner + QLatin1Char('/') + name;
}

// Calls schritt with the params (name → value) of each element below
// "selection/foreignkeys", one element at a time, until it returns false.
template <typename F>
void jeElement(const qz::XmlBaum &d, F schritt)
{
    for (qz::XmlElement sel = d.documentElement().firstChildElement(QStringLiteral("selection")); !sel.isNull();
         sel = sel.nextSiblingElement(QStringLiteral("selection"))) {
        const qz::XmlElement fk = sel.firstChildElement(QStringLiteral("foreignkeys"));
        // Child elements are taken whatever their tag name is; only their "param" children are
        // looked at.
        for (qz::XmlElement e = fk.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            QList<std::pair<QString, QString>> params;
            // The pairs go into a list instead of a map, which keeps document order and repeated
            // names. The ID readers depend on this when one element holds several IDs.
            for (qz::XmlElement p = e.firstChildElement(QStringLiteral("param")); !p.isNull();
                 p = p.nextSiblingElement(QStringLiteral("param")))
                params.append({p.attribute(QStringLiteral("name")), p.attribute(QStringLiteral("value"))});
            // The return leaves both loops, so a false from schritt also skips the selections that
            // follow, not just the rest of this one.
            if (!schritt(std::as_const(params)))
                return;
        }
    }
}

// There are three outcomes: an exception when the file cannot be opened or parsed, false when the
// document element is empty, and true when there is something to read. Callers must handle both
// the exception and the false. The file is closed again on return, so that it can be deleted
// afterwards.
bool laden(const QString &datei, qz::XmlBaum &d)
{
    QFile f(datei);
    QString fehler;
    if (!f.open(QIODevice::ReadOnly))
        throw qz::Exception(QStringLiteral("Die Datei: %1 konnte nicht geöffnet werden.").arg(datei));
    if (!d.datei_lesen(f, &fehler))
        throw qz::Exception(fehler);
    return d.documentElement().hasChildNodes();
}

// A missing file is no error here, because the readers call this even after laden could not open
// the file. Just a file that exists and resists deletion is reported.
void loeschen(const QString &datei, const QString &meldung)
{
    if (QFile::exists(datei) && !QFile::remove(datei))
        gmFehler(meldung);
}

} // namespace

// Writes a request with a single element that carries the ID of the open contract. It neither
// waits for an answer nor reads one; Lese_Geomedia_IDs handles ID_OUT.xml separately.
void TForm_GISKaufpreiskarte::StartGeomedia_Intergraph_ID()
{
    const QString ordner = m_u.Modul ? m_u.Modul->WebGis_Import_Flur_Verzeichnis.trimmed() : QString();
    if (ordner.isEmpty()) {
        gmInfo(kKeinPfad);
        return;
    }
    const auto w = warten(QStringLiteral("Vertragsnummer wird geschrieben."));
    // Without the Offener_Vertrag callback the ID is -1, and the request is still written with
    // that value.
    const int id = m_u.Offener_Vertrag ? m_u.Offener_Vertrag() : -1;
    anfrage(pfad(ordner, QStringLiteral("ID_IN.xml")), QStringLiteral("QUENDRA_ID"), [id](QXmlStreamWriter &x) {
        x.writeStartElement(QStringLiteral("element"));
        param(x, QStringLiteral("QUENDRA_ID"), QString::number(id));
        x.writeEndElement();
    });
}

// Has two modes: with liste it sends the contracts named there, with a null pointer just the open
// one. The mode also selects the target folder, while the file name V_OUT.xml stays the same.
void TForm_GISKaufpreiskarte::StartGeomedia_Intergraph_Vertraege(const QStringList *liste)
{
    const QString ordner = !m_u.Modul ? QString()
                           : liste    ? m_u.Modul->WebGis_Import_Flur_Verzeichnis.trimmed()
                                      : m_u.Modul->WebGis_Import_Koordinaten_Verzeichnis.trimmed();
    if (ordner.isEmpty()) {
        gmInfo(QStringLiteral("Es wurde keine gültiger Pfad für den Dateinamen [Quendra-Import-Datei] angegeben.\r\n"
                              "Bitte ändern Sie die Programmeinstellungen."));
        return;
    }
    const auto w = warten(QStringLiteral("Vertrag wird geschrieben."));
    // A given list wins even when it yields no IDs; the open contract is not used as a substitute
    // then. In the other mode a negative number adds nothing.
    QList<int> ids;
    if (liste)
        ids = qz::gis::Vertragsliste(liste->join(QLatin1Char(',')));
    else if (m_u.Offener_Vertrag && m_u.Offener_Vertrag() >= 0)
        ids << m_u.Offener_Vertrag();
    QList<QVariantMap> vertraege;
    // No IDs means no query, since "IN ()" is not valid SQL; the request then has an empty
    // foreignkeys element. The inner join with UNBEBAURLAND leaves out contracts that have no row
    // there.
    if (!ids.isEmpty())
        vertraege =
            qz::gis::Abfrage(m_u.Datenbank,
                             QStringLiteral("SELECT V.ID, V.REG_NR_STR AS REG_NR, V.REG_JAHR, V.KAUFPREIS_QM, "
                                            "U.UEBERW_NUTZUNGSART AS NUTZUNG FROM VERTRAGSDATEN V JOIN UNBEBAURLAND "
                                            "U ON U.ID_VERTRAGSDATEN = V.ID WHERE V.ID IN (%1) ORDER BY V.ID")
                                 .arg(qz::gis::Platzhalter(ids.size())),
                             qz::gis::Werte(ids));
    // The join can return the open contract more than once when UNBEBAURLAND holds several rows
    // for it; this mode sends one element, so the first row is kept.
    if (!liste && vertraege.size() > 1)
        vertraege = vertraege.mid(0, 1);
    anfrage(pfad(ordner, QStringLiteral("V_OUT.xml")), QStringLiteral("ZeigeFlurstueck"), [&](QXmlStreamWriter &x) {
        for (const QVariantMap &v : vertraege) {
            x.writeStartElement(QStringLiteral("element"));
            param(x, QStringLiteral("QUENDRA_ID"), v.value(QStringLiteral("ID")).toString());
            param(x, QStringLiteral("REG-NR"), v.value(QStringLiteral("REG_NR")).toString().trimmed());
            // A null price is sent as an empty value, not as "0.00"; 85.5 is sent as "85.50" with
            // a decimal point.
            param(x, QStringLiteral("KAUFPREISQM"),
                  v.value(QStringLiteral("KAUFPREIS_QM")).isNull()
                      ? QString()
                      : QLocale::c().toString(v.value(QStringLiteral("KAUFPREIS_QM")).toDouble(), 'f', 2));
            param(x, QStringLiteral("NUTZUNGSART"), v.value(QStringLiteral("NUTZUNG")).toString().trimmed());
            // The parcels are fetched while the contract's element is open, with one query per
            // contract, so each flurstueck ends up nested in its own contract. Database access
            // therefore goes on during the writing of the file.
            for (const QVariantMap &f : qz::gis::Abfrage(
                     m_u.Datenbank,
                     QStringLiteral("SELECT F.GEMARKUNG, F.FLUR, F.FLURSTUCK_1 AS ZAEHLER, F.FLURSTUCK_2 AS NENNER, "
                                    "F.GK_H, F.GK_R, F.GIS_INFOTEXT FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON "
                                    "F.ID_GRUNDBUCH = GB.ID WHERE GB.ID_VERTRAGSDATEN = ? ORDER BY GB.ID, F.ID"),
                     {v.value(QStringLiteral("ID"))})) {
                x.writeStartElement(QStringLiteral("flurstueck"));
                param(x, QStringLiteral("INFOTEXT"), infotext(f.value(QStringLiteral("GIS_INFOTEXT"))));
                // GK_R comes first and GK_H second, the reverse of their order in the SELECT. The
                // comma separates the two values.
                param(x, QStringLiteral("POINT"),
                      qz::gis::Zahl_Text(f.value(QStringLiteral("GK_R"))) + QLatin1Char(',')
                          + qz::gis::Zahl_Text(f.value(QStringLiteral("GK_H"))));
                param(x, QStringLiteral("GEMARKUNG"), f.value(QStringLiteral("GEMARKUNG")).toString().trimmed());
                param(x, QStringLiteral("FLUR"), f.value(QStringLiteral("FLUR")).toString().trimmed());
                param(x, QStringLiteral("ZAEHLER"), f.value(QStringLiteral("ZAEHLER")).toString().trimmed());
                param(x, QStringLiteral("NENNER"), nenner(f.value(QStringLiteral("NENNER"))));
                x.writeEndElement();
            }
            x.writeEndElement();
        }
    });
}

// Runs a full round trip: it writes the request for one parcel, waits for the answer file and lets
// Lese_Geomedia_Koordinaten store the coordinates. It uses u throughout, not m_u.
void TForm_GISKaufpreiskarte::StartGeomedia_Intergraph_Flur(const Umgebung &u, const QString &flurstueckId)
{
    const QString ordner = u.Modul ? u.Modul->WebGis_Import_Koordinaten_Verzeichnis.trimmed() : QString();
    if (ordner.isEmpty()) {
        gmInfo(kKeinPfad);
        return;
    }
    // u.Modul cannot be null here, because the folder would have been empty and the method would
    // have returned above.
    const QString antwort = pfad(u.Modul->WebGis_Export_Verzeichnis, QStringLiteral("FKENNZ_OUT.xml"));
    {
        // w ends with this block, before the wait for the answer file begins.
        const auto w =
            u.Warten ? u.Warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben.")) : nullptr;
        const int vertrag = u.Offener_Vertrag ? u.Offener_Vertrag() : -1;
        bool ok = false;
        // An ID that is not a whole number skips the query. The query itself ties the parcel to
        // the open contract, so a parcel of another contract gives no row either.
        const int parzelle = flurstueckId.toInt(&ok);
        const QList<QVariantMap> zeilen =
            ok ? qz::gis::Abfrage(u.Datenbank,
                                  QStringLiteral("SELECT F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2, F.GIS_INFOTEXT FROM "
                                                 "FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID WHERE "
                                                 "GB.ID_VERTRAGSDATEN = ? AND F.ID = ?"),
                                  {vertrag, parzelle})
               : QList<QVariantMap>();
        // an answer of an earlier request would be taken at once
        if (QFile::exists(antwort) && !QFile::remove(antwort))
            throw qz::Exception(QStringLiteral("Die alte Antwortdatei %1 kann nicht gelöscht werden.").arg(antwort));
        anfrage(pfad(ordner, QStringLiteral("FKENNZ_IN.xml")), QStringLiteral("ZeigeFlurstueck"),
                [&](QXmlStreamWriter &x) {
                    // Without a parcel the frame is still written, just with no element inside
                    // foreignkeys.
                    if (zeilen.isEmpty())
                        return;
                    const QVariantMap &f = zeilen.first();
                    x.writeStartElement(QStringLiteral("element"));
                    param(x, QStringLiteral("INFOTEXT"), infotext(f.value(QStringLiteral("GIS_INFOTEXT"))));
                    param(x, QStringLiteral("FLUR"), f.value(QStringLiteral("FLUR")).toString().trimmed());
                    param(x, QStringLiteral("ZAEHLER"), f.value(QStringLiteral("FLURSTUCK_1")).toString().trimmed());
                    param(x, QStringLiteral("NENNER"), nenner(f.value(QStringLiteral("FLURSTUCK_2"))));
                    x.writeEndElement();
                });
    }
    // Nothing is read when the callback is missing or returns false; an answer that arrives later
    // stays in the folder until Lese_Geomedia_Koordinaten is called or the next request deletes
    // it.
    if (u.Warten_Auf_Datei && u.Warten_Auf_Datei(antwort))
        Lese_Geomedia_Koordinaten(u);
}

// Takes the first usable coordinates from the answer and posts them to the parcel record supplied
// by u.Flurstueck. Apart from a missing u.Modul, the paths through it lead to the deletion at the
// end.
void TForm_GISKaufpreiskarte::Lese_Geomedia_Koordinaten(const Umgebung &u)
{
    if (!u.Modul)
        return;
    const QString datei = pfad(u.Modul->WebGis_Export_Verzeichnis, QStringLiteral("FKENNZ_OUT.xml"));
    qz::XmlBaum d;
    try {
        if (!laden(datei, d)) {
            gmFehler(datei + QStringLiteral(" enthält fehlerhaftes XML"));
        } else {
            // Declared outside the callback, so a value found in one element still counts when the
            // next element is looked at.
            QString x, y, flaeche;
            jeElement(d, [&](const QList<std::pair<QString, QString>> &params) {
                for (const auto &[name, wert] : params) {
                    if (name == QLatin1String("X"))
                        x = wert;
                    else if (name == QLatin1String("Y"))
                        y = wert;
                    else if (name == QLatin1String("FLAECHE"))
                        flaeche = wert;
                }
                // Returning true moves on to the next element, so one without coordinates costs a
                // message but does not end the search.
                if (x.isEmpty() || y.isEmpty()) {
                    gmFehler(QStringLiteral("Koordinaten konnten in: %1 nicht gefunden werden.").arg(datei));
                    return true;
                }
                // Without an open parcel query there is no target; the search stops without a
                // message and the answer is deleted all the same.
                qz::data::Query *p = u.Flurstueck ? u.Flurstueck() : nullptr;
                if (!p || !p->isActive())
                    return false;
                // Accepts comma or point as decimal sign: "3456,7" becomes 3456.7. Grouping is not
                // accepted: "1.234,5" turns into "1.234.5", which is no number and throws.
                auto zahl = [](QString t) {
                    t.replace(QLatin1Char(','), QLatin1Char('.'));
                    bool ok = false;
                    const double v = QLocale::c().toDouble(t.trimmed(), &ok);
                    if (!ok)
                        throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(t));
                    return v;
                };
                // Both coordinates are converted before Edit_DataSet, so an unreadable one throws
                // while the record is still untouched.
                const double rw = zahl(x);
                const double hw = zahl(y);
                Edit_DataSet(*p);
                p->fieldByName(QStringLiteral("GK_R")).setAsFloat(rw);
                p->fieldByName(QStringLiteral("GK_H")).setAsFloat(hw);
                // The area is optional; without one the field keeps its present value.
                if (!flaeche.isEmpty())
                    p->fieldByName(QStringLiteral("FLAECHE")).setAsFloat(zahl(flaeche));
                p->fieldByName(QStringLiteral("GIS_ISSET")).setAsInteger(1);
                Post_DataSet(*p);
                // One parcel is updated per answer, so further elements are ignored once the
                // record has been posted.
                return false;
            });
        }
    } catch (const std::exception &e) {
        gmFehler(qz::Meldung_Von(e));
    }
    // answers are read once
    loeschen(datei, datei + QStringLiteral(" konnte nicht gelöscht werden"));
}

// Collects the contract IDs from the whole answer and hands them over in one call. The values are
// passed on as text, without a test for numbers.
void TForm_GISKaufpreiskarte::Lese_Geomedia_IDs(const Umgebung &u)
{
    if (!u.Modul)
        return;
    const QString datei = pfad(u.Modul->WebGis_Export_Verzeichnis, QStringLiteral("ID_OUT.xml"));
    qz::XmlBaum d;
    try {
        if (!laden(datei, d)) {
            gmFehler(datei + QStringLiteral(" enthält fehlerhaftes XML"));
        } else {
            QStringList ids;
            jeElement(d, [&ids](const QList<std::pair<QString, QString>> &params) {
                for (const auto &[name, wert] : params)
                    if (name == QLatin1String("QUENDRA_ID"))
                        ids << wert;
                return true;
            });
            // The message depends on the list alone: with IDs but no Suchergebnis callback,
            // nothing is shown and nothing is passed on.
            if (!ids.isEmpty() && u.Suchergebnis)
                u.Suchergebnis(222, ids);
            else if (ids.isEmpty())
                gmFehler(QStringLiteral("In : %1 konnten keine IDS gefunden werden").arg(datei));
        }
    } catch (const std::exception &e) {
        gmFehler(qz::Meldung_Von(e));
    }
    loeschen(datei, datei + QStringLiteral(" konnte nicht gelöscht werden"));
}

// Works like Lese_Geomedia_IDs but on V_IN.xml, and it checks first that the file exists, so a
// missing one ends the call with its own message.
void TForm_GISKaufpreiskarte::Lese_Geomedia_Vertraege(const Umgebung &u)
{
    if (!u.Modul)
        return;
    const QString datei = pfad(u.Modul->WebGis_Export_Verzeichnis, QStringLiteral("V_IN.xml"));
    if (!QFile::exists(datei)) {
        gmFehler(QStringLiteral("Die Datei: %1 konnte nicht gefunden werden.").arg(datei));
        return;
    }
    {
        const auto w = u.Warten ? u.Warten(QStringLiteral("Verträge werden gelesen.")) : nullptr;
        qz::XmlBaum d;
        try {
            if (!laden(datei, d)) {
                gmFehler(datei + QStringLiteral(" enthält felerhaftes XML"));
            } else {
                QStringList ids;
                jeElement(d, [&ids](const QList<std::pair<QString, QString>> &params) {
                    // contains instead of equality also accepts longer names around the word, for
                    // example "V_QUENDRA_ID".
                    for (const auto &[name, wert] : params)
                        if (name.contains(QLatin1String("QUENDRA_ID")))
                            ids << wert;
                    return true;
                });
                if (!ids.isEmpty() && u.Suchergebnis)
                    u.Suchergebnis(222, ids);
                else if (ids.isEmpty())
                    gmFehler(QStringLiteral("In: %1 konnten keine IDS gefunden werden.").arg(datei));
            }
        } catch (const std::exception &e) {
            gmFehler(qz::Meldung_Von(e));
        }
    }
    // Deleted after a failed reading too, so a broken answer is not met again on the next call.
    loeschen(datei, datei + QStringLiteral("konnte nicht gelöscht werden."));
}
