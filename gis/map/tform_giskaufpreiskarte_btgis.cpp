// The BTGIS link of the purchase-price map (kind 6), whose client is GISeye:
// the request file of the contracts' parcels, the answer file of the parcels
// the clerk picked (opening the parcel-key search) and the coordinate fetch
// of one parcel through the client and its result file.

#include "gis/map/tform_giskaufpreiskarte.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/xmlbaum.h"
#include "gis/gis_abfrage.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamWriter>

namespace {

void btMeldung(const QString &t, qz::MessageType art)
{
    qz::MessageDlg(t, art, qz::DialogButton::Ok);
}

// The missing client, and where the clerk enters it.
QString btProgrammFehlt(const QString &programm)
{
    return QStringLiteral("Die EXE-Datei des BTGIS-Client konnte unter dem eingetragenen Pfad:\r\n")
           + (programm.trimmed().isEmpty() ? QStringLiteral("(kein Pfad eingetragen)") : programm)
           + QStringLiteral("\r\nnicht gefunden werden.\r\n\r\nTragen Sie das Programm des BTGIS-Clients unter "
                            "Einstellungen › Grafikanbindung, Abschnitt „BT - GIS“, bei „Schnittstelle [exe]“ ein.");
}

// Two decimals in the C locale keep the dot as decimal sign, since the comma separates the two
// values of a point: 2567890.5 becomes 2567890.50. A null column is written as 0.00.
QString btZahl(const QVariant &v)
{
    return QLocale::c().toString(v.isNull() ? 0.0 : v.toDouble(), 'f', 2);
}

// The text of an element's first child when that is a text node.
QString btText(const qz::XmlElement &e, bool *vorhanden = nullptr)
{
    return e.firstChildText(vorhanden);
}

// Loads an answer file: the list element below the document element, or a
// null element after the message of what is missing.
qz::XmlElement btLaden(const QString &datei, qz::XmlBaum &d, const QString &basis, const QString &liste)
{
    // d belongs to the caller, which keeps the parsed tree beside the returned element. After a
    // failure both callers walk straight over the null element and rely on it having no children,
    // so their loops do not run.
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        qz::ShowMessage(QStringLiteral("Die Datei kann nicht gelesen werden [%1]").arg(datei));
        return {};
    }
    QString grund;
    QString zeile;
    try {
        if (!d.datei_lesen(f, &grund, &zeile)) {
            // the parser's reason and the offending line
            qz::ShowMessage(grund + QStringLiteral("[") + zeile + QStringLiteral("]"));
            return {};
        }
    } catch (const qz::Exception &e) {
        qz::ShowMessage(e.message());
        return {};
    }
    // The document element must carry the name in basis: response for the picked parcels, result
    // for the coordinates. Another name is treated like a missing node.
    const qz::XmlElement b = d.documentElement().tagName() == basis ? d.documentElement() : qz::XmlElement();
    if (b.isNull()) {
        qz::ShowMessage(QStringLiteral("Basisknoten konnte nicht gefunden werden."));
        return {};
    }
    const qz::XmlElement l = b.firstChildElement(liste);
    if (l.isNull())
        qz::ShowMessage(QStringLiteral("Knoten für Liste konnte nicht gefunden werden."));
    return l;
}

// Accepts a comma or a dot as decimal sign: 1234,5 becomes 1234.5. A thousands dot is not removed,
// so 1.234,5 turns into 1.234.5 and raises EConvertError, as does an empty text.
double btGleitkomma(QString t)
{
    t = t.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(t));
    return v;
}

} // namespace

// Checks the client and the target path, clears away the old request, then queries the parcels and
// writes them. A failure in one of these checks shows its message and returns before anything is
// written. The client is only checked for here, not started.
void TForm_GISKaufpreiskarte::Schreibe_BTGIS_Datei()
{
    if (!m_u.Modul)
        return;
    const QString programm = m_u.Modul->GetBTGIS_Quendra_Analyses_EXE();
    if (!QFileInfo(programm).isFile()) {
        btMeldung(btProgrammFehlt(programm), qz::MessageType::Warning);
        return;
    }
    const QString datei = m_u.Modul->GetBTGIS_Quendra_XML();
    const QString ordner = QFileInfo(datei).path();
    // A bare file name such as anfrage.xml has the path "." and would pass the folder test, so the
    // slash test is what turns it away.
    if (datei.trimmed().isEmpty() || !datei.contains(QLatin1Char('/')) || ordner.trimmed().isEmpty()) {
        btMeldung(QStringLiteral("Es wurde kein gültiger Pfad für den Dateinamen [Quendra-Export-Datei] angegeben.\r\n"
                                 "Bitte ändern Sie die Programmeinstellungen."),
                  qz::MessageType::Information);
        return;
    }
    if (QFile::exists(datei) && !QFile::remove(datei)) {
        btMeldung(QStringLiteral("Es existiert bereits eine Austauschdatei.\r\nDiese kann nicht gelöscht werden."),
                  qz::MessageType::Information);
        return;
    }
    Erzeuge_Verzeichnisse(ordner);
    const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben."));
    // When no IDs come out of m_ids the query is skipped, and the file still gets an empty show
    // element.
    const QList<int> ids = qz::gis::Vertragsliste(m_ids);
    QList<QVariantMap> parzellen;
    QString fehler;
    // A database error is held in fehler instead of leaving the method, so that the file is still
    // written, then with an empty show element; the error is raised again at the end.
    try {
        if (!ids.isEmpty())
            parzellen = qz::gis::Abfrage(
                m_u.Datenbank,
                QStringLiteral("SELECT V.REG_NR_STR, V.REG_JAHR, F.GEMARKUNG, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2, "
                               "F.GK_R, F.GK_H, F.GIS_INFOTEXT FROM FLURSTUECKE F JOIN GRUNDBUCH G ON F.ID_GRUNDBUCH "
                               "= G.ID JOIN VERTRAGSDATEN V ON G.ID_VERTRAGSDATEN = V.ID WHERE V.ID IN (%1) ORDER BY "
                               "V.ID, G.ID, F.ID")
                    .arg(qz::gis::Platzhalter(ids.size())),
                qz::gis::Werte(ids));
    } catch (const std::exception &e) {
        // the file is closed all the same
        fehler = qz::Meldung_Von(e);
    }
    qz::gis::Schreibe_Austauschdatei(datei, true, [&](QXmlStreamWriter &x) {
        x.writeStartElement(QStringLiteral("show"));
        for (const QVariantMap &f : parzellen) {
            auto text = [&f](const char *spalte) { return f.value(QString::fromLatin1(spalte)).toString().trimmed(); };
            x.writeStartElement(QStringLiteral("flurstueck"));
            // The first two characters of the trimmed info text are left off: FS0512 is written as
            // 0512. Lese_BTGIS_Selektion goes the other way and puts FS before each key it reads.
            x.writeTextElement(QStringLiteral("flstk_kennz"), text("GIS_INFOTEXT").mid(2));
            x.writeTextElement(QStringLiteral("point"), btZahl(f.value(QStringLiteral("GK_R"))) + QLatin1Char(',')
                                                            + btZahl(f.value(QStringLiteral("GK_H"))));
            x.writeTextElement(QStringLiteral("Gemarkung"), text("GEMARKUNG"));
            x.writeTextElement(QStringLiteral("Flur"), text("FLUR"));
            x.writeTextElement(QStringLiteral("Zaehler"), text("FLURSTUCK_1"));
            x.writeTextElement(QStringLiteral("Nenner"), text("FLURSTUCK_2"));
            x.writeEndElement();
        }
        x.writeEndElement();
    });
    if (!fehler.isEmpty())
        throw qz::Exception(fehler);
}

// Takes the answer file in three steps: collect the keys, hand them to the parcel-key search,
// delete the file. A missing file ends the call with a message and opens no search, whereas a file
// that cannot be read as XML still opens one with an empty list.
void TForm_GISKaufpreiskarte::Lese_BTGIS_Selektion(const Umgebung &u)
{
    if (!u.Modul)
        return;
    const QString datei = u.Modul->GetBTGIS_BT_XML();
    if (datei.isEmpty() || !QFile::exists(datei)) {
        btMeldung(
            QStringLiteral("Es konnte keine Austauschdatei ermittelt werden,\r\nbitte führen Sie die Selektion in "
                           "GISeye erneut durch."),
            qz::MessageType::Error);
        return;
    }
    QStringList schluessel;
    {
        qz::XmlBaum d;
        const qz::XmlElement show = btLaden(datei, d, QStringLiteral("response"), QStringLiteral("show"));
        for (qz::XmlElement e = show.firstChildElement(QStringLiteral("flstk_kennz")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("flstk_kennz"))) {
            bool text = false;
            const QString t = btText(e, &text);
            if (text)
                schluessel << (QStringLiteral("FS") + t).trimmed();
        }
    }
    // the parcel-key search also with an empty list
    if (u.Suchergebnis)
        u.Suchergebnis(221, schluessel);
    // Deleted even after a failed load, so the same answer is not picked up by the next call. A
    // failure here comes after the search was opened and only shows a message.
    if (QFile::exists(datei) && !QFile::remove(datei))
        btMeldung(QStringLiteral("Eine XML-Austauschdatei [GISeye-Ergebnis / Anfrage konnte nicht gelöscht werden.\r\n"
                                 "Datei: ")
                      + datei,
                  qz::MessageType::Error);
}

// Runs the whole fetch for one parcel: look up its info text, clear the old result, start the
// client with the text as its one argument, wait for the result file, then read it into the
// current parcel row. The row written is the one u.Flurstueck returns, not one looked up by
// flurstueckId, so both must mean the same parcel.
void TForm_GISKaufpreiskarte::Starte_BTGIS_Koordinatenabruf(const Umgebung &u, const QString &flurstueckId)
{
    if (!u.Modul)
        return;
    QString infotext;
    {
        // The wait message covers the lookup only; the block closes it before the client starts
        // and Warten_Auf_Datei takes over.
        const auto w =
            u.Warten ? u.Warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben.")) : nullptr;
        bool ok = false;
        const int parzelle = flurstueckId.toInt(&ok);
        if (ok)
            infotext = qz::gis::Erste_Spalte(
                           u.Datenbank, QStringLiteral("SELECT GIS_INFOTEXT FROM FLURSTUECKE WHERE ID = ?"), {parzelle})
                           .value(0)
                           .trimmed()
                           .mid(2);
    }
    const QString programm = u.Modul->GetBTGIS_Quendra_Analyses_EXE();
    if (!QFileInfo(programm).isFile()) {
        btMeldung(btProgrammFehlt(programm), qz::MessageType::Warning);
        return;
    }
    // an old result would be taken at once
    const QString ergebnis = u.Modul->GetBTGIS_BT_XML_Result();
    if (QFile::exists(ergebnis) && !QFile::remove(ergebnis))
        throw qz::Exception(QStringLiteral("Die alte Antwortdatei %1 kann nicht gelöscht werden.").arg(ergebnis));
    if (!Starte_Programm(programm, {infotext}, false, false))
        btMeldung(QStringLiteral("Fehler beim Aufruf des BTGIS-Clients.\r\n") + programm
                      + QStringLiteral(" konnte nicht gestartet werden."),
                  qz::MessageType::Error);
    // Nothing is read when the clerk gives up or no hook is set.
    if (u.Warten_Auf_Datei && u.Warten_Auf_Datei(ergebnis))
        Lese_BTGIS_Koordinaten(u);
}

void TForm_GISKaufpreiskarte::Lese_BTGIS_Koordinaten(const Umgebung &u)
{
    if (!u.Modul)
        return;
    const QString datei = u.Modul->GetBTGIS_BT_XML_Result();
    qz::XmlBaum d;
    const qz::XmlElement flurstueck = btLaden(datei, d, QStringLiteral("result"), QStringLiteral("flurstueck"));
    QString hoch, rechts, flaeche;
    // The children are handled in document order and valid ends the loop, so point and area count
    // only when they stand before it. Their texts are merely kept until then and converted once
    // valid has confirmed the parcel.
    for (qz::XmlElement e = flurstueck.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.tagName();
        if (name == QLatin1String("point")) {
            const QString t = btText(e);
            const qsizetype komma = t.indexOf(QLatin1Char(','));
            hoch = komma < 0 ? t : t.left(komma);
            rechts = komma < 0 ? QString() : t.mid(komma + 1);
        } else if (name == QLatin1String("area")) {
            flaeche = btText(e);
        } else if (name == QLatin1String("valid")) {
            // Only the text 0 means not found; any other content, even none, counts as a hit.
            if (btText(e) != QLatin1String("0")) {
                qz::data::Query *p = u.Flurstueck ? u.Flurstueck() : nullptr;
                if (p && p->isActive()) {
                    // The row must be in edit state before the fields are set. GIS_ISSET goes into
                    // the same post as the coordinates, and a number that cannot be converted
                    // raises before that post.
                    Edit_DataSet(*p);
                    p->fieldByName(QStringLiteral("FLAECHE")).setAsFloat(btGleitkomma(flaeche));
                    p->fieldByName(QStringLiteral("GK_H")).setAsFloat(btGleitkomma(hoch));
                    p->fieldByName(QStringLiteral("GK_R")).setAsFloat(btGleitkomma(rechts));
                    p->fieldByName(QStringLiteral("GIS_ISSET")).setAsInteger(1);
                    Post_DataSet(*p);
                }
            } else {
                btMeldung(QStringLiteral("Zu der Anfrage an GISeye konnte kein passendes Objekt gefunden werden\r\n\r\n"
                                         "[ Fehler: Flurstückskennzeichen nicht vorhanden ]"),
                          qz::MessageType::Error);
            }
            // Runs for a hit and for a miss alike, because the answer has been used up either way.
            if (QFile::exists(datei) && !QFile::remove(datei))
                btMeldung(QStringLiteral("Eine XML-Austauschdatei [GISeye-Ergebnis / Anfrage konnte nicht geloescht "
                                         "werden.\r\nDatei: ")
                              + datei,
                          qz::MessageType::Error);
            return;
        }
    }
}
