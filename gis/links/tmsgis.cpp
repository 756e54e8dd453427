/*
 * Exchanges parcel data with a GIS through text files, an outside program and HTTP. Contracts go
 * out as two parallel files of info lines and coordinates, and a selection comes back as a file
 * whose lines are matched to contracts in one of three forms. Coordinates for the open parcel come
 * from a click in the GIS, from the parcel key or from an address; the three ways meet in
 * Speichere_Koordinaten, which fills the parcel record. Errors of the inner steps travel upward as
 * exceptions that gain prefixes on the way.
 */
#include "gis/links/tmsgis.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/lesegrenzen.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/netz/netz.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QXmlStreamReader>

#include <exception>

namespace {

QByteArray ansi(const QString &text)
{
    QByteArray b;
    b.reserve(text.size());
    for (const QChar c : text) {
        // A negative result marks a character outside code page 1252, which is written as "?". One
        // QChar gives one byte, so the reserved size is exact.
        const int byte = qz::win1252Byte(c);
        b += byte < 0 ? '?' : char(byte);
    }
    return b;
}

void schreiben(const QString &datei, const QStringList &zeilen)
{
    QSaveFile f(datei);
    // The last line also ends with CR LF, and an empty list would still give one line end.
    const QByteArray inhalt = ansi(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The three steps run in this order and stop at the first failure. The old file stays in place
    // until commit succeeds.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        throw qz::Exception(
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(datei, f.errorString()));
}

QString text(const QVariantMap &z, const char *spalte)
{
    // A NULL and a column absent from the row both come out as the empty string.
    return z.value(QString::fromLatin1(spalte)).toString().trimmed();
}

// The parts of a line of the selection file split at the separator and at
// blanks.
QStringList teile(const QString &zeile, QChar trenner)
{
    // The separator comes from the settings and may have a meaning in patterns, so it is escaped.
    // A run of separators and blanks counts as one cut: "17 ; 2020" gives "17" and "2020".
    return zeile.split(QRegularExpression(QStringLiteral("[\\s%1]+").arg(QRegularExpression::escape(QString(trenner)))),
                       Qt::SkipEmptyParts);
}

QString wrap(const QString &praefix, const std::exception &e)
{
    return praefix + qz::Meldung_Von(e);
}

} // namespace

TMSGIS::TMSGIS(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank,
               qz::Vertragssitzung *vertrag)
    : TGISBasis(std::move(einstellungen), datenbank)
    , m_vertrag(vertrag)
{
    Koordinatenabruf = true;
}

const TMSGISEinstellungen &TMSGIS::ms() const
{
    // Throws std::bad_cast for settings of another type, so a call has to lie below a try block,
    // here or in the calling method.
    return dynamic_cast<const TMSGISEinstellungen &>(Einstellungen());
}

QString TMSGIS::Get_Teilmarkt_Text() const
{
    if (!m_vertrag || !m_vertrag->Vertragsdaten().isActive())
        return QString();
    const qz::data::Field *f = m_vertrag->Vertragsdaten().findField(QStringLiteral("VIEW_TEILMARKT"));
    // NULL and a missing field count as 0 and so give the empty text, as does a number outside 1
    // to 4.
    switch (f && !f->isNull() ? f->asInteger() : 0) {
    case 1: return QStringLiteral("unbebaute Grundstücke");
    case 2: return QStringLiteral("bebaute Grundstücke");
    case 3: return QStringLiteral("Erbbaurecht/-grundstücke");
    case 4: return QStringLiteral("Wohnungs- und Teileigentum");
    default: return QString();
    }
}

// --- exchange files ----------------------------------------------------------------------

void TMSGIS::Schreibe_Austauschdateien(const QString &vertragsIds, const QString &teilmarkt)
{
    try {
        const TMSGISEinstellungen &e = ms();
        // The defaults differ: the first two options are on only for "1", while the Teilmarkt part
        // is on unless the setting is "0", so an empty setting leaves it on.
        const bool regNr = e.Quendra2GIS_Use_RegNrRegJahr.value == QLatin1String("1");
        const bool verfahren = e.Quendra2GIS_Use_VerfahrenID.value == QLatin1String("1");
        const bool tm = e.Quendra2GIS_Use_TM.value != QLatin1String("0");
        const QString trenner = e.Quendra2GIS_Use_RegNrRegJahr_Delimiter.value.isEmpty()
                                    ? QStringLiteral(";")
                                    : e.Quendra2GIS_Use_RegNrRegJahr_Delimiter.value;
        // The first line of the info file names the kind of key that follows.
        QStringList info {regNr ? QStringLiteral("REGNRREGJAHR") : QStringLiteral("INFOTEXT")};
        QStringList koordinaten {QStringLiteral("ID;Rechtswert;Hochwert;")};
        const QList<int> ids = qz::gis::Vertragsliste(vertragsIds);
        // Without IDs the query is skipped, and both files are written with their first line
        // alone. The fixed order by contract and parcel keeps the lines of repeated exports in the
        // same sequence.
        const QList<QVariantMap> zeilen =
            ids.isEmpty() ? QList<QVariantMap>()
                          : Zeilen(QStringLiteral("SELECT V.REG_NR, V.REG_JAHR, V.ID AS VID, F.GIS_INFOTEXT, F.GK_R, "
                                                  "F.GK_H, F.ID AS FID FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON "
                                                  "F.ID_GRUNDBUCH = GB.ID JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN "
                                                  "= V.ID WHERE V.ID IN (%1) ORDER BY V.ID, F.ID")
                                       .arg(qz::gis::Platzhalter(ids.size())),
                                   qz::gis::Werte(ids));
        int nr = 0;
        for (const QVariantMap &z : zeilen) {
            // With the register option a line reads "infotext:17;2020|teilmarkt:..."; without it
            // the parcel's own info text stands there, and "|verfahrenid:5-12" may follow for
            // contract 5 and parcel 12.
            QString zeile = QStringLiteral("infotext:")
                            + (regNr ? text(z, "REG_NR") + trenner + text(z, "REG_JAHR") : text(z, "GIS_INFOTEXT"));
            if (tm)
                zeile += QStringLiteral("|teilmarkt:") + teilmarkt;
            // The register number takes precedence, so the contract and parcel IDs are left out
            // when both options are on.
            if (!regNr && verfahren)
                zeile += QStringLiteral("|verfahrenid:") + text(z, "VID") + QLatin1Char('-') + text(z, "FID");
            info << zeile;
            // The running number starts at 1 and grows with the info lines, so number n belongs to
            // the n-th line below the info file's first line. A parcel without coordinates keeps
            // its place, as in "2;;;".
            koordinaten << QStringLiteral("%1;%2;%3;")
                               .arg(++nr)
                               .arg(qz::gis::Zahl_Text(z.value(QStringLiteral("GK_R"))),
                                    qz::gis::Zahl_Text(z.value(QStringLiteral("GK_H"))));
        }
        schreiben(e.Quendra2GIS_InfoText_Datei.value, info);
        schreiben(e.Quendra2GIS_Koordinaten_Datei.value, koordinaten);
    } catch (const std::exception &ex) {
        throw qz::Exception(wrap(QStringLiteral("Exportdatei kann nicht erstellt werden. \r\nException: "), ex));
    }
}

void TMSGIS::Zeige_Vertraege(const QString &vertragsIds)
{
    try {
        // No Teilmarkt is given for a display, so that part, when switched on, reads "|teilmarkt:"
        // without a value. The files must be complete before the program starts, as it gets the
        // path of the info file.
        Schreibe_Austauschdateien(vertragsIds, QString());
        const TMSGISEinstellungen &e = ms();
        Starte_GIS_Programm(e.Quendra2GIS_COMSchnittstelle_Class_Name.value,
                            {e.Quendra2GIS_COMSchnittstelle_Name.value, e.Quendra2GIS_InfoText_Datei.value}, true);
    } catch (const std::exception &ex) {
        qz::MessageDlg(
            wrap(QStringLiteral("Eine Verbindung zum GIS konnte nicht hergestellt werden. \r\nException: "), ex),
            qz::MessageType::Warning, qz::DialogButton::Ok);
    }
}

// --- selection -------------------------------------------------------------------------------

QString TMSGIS::Suche_Vertrag_zu_Infotext(const QString &zeile)
{
    try {
        const QStringList ids = Vertrags_IDs(
            QStringLiteral("SELECT V.ID FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID JOIN "
                           "VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE F.GIS_INFOTEXT LIKE ?"),
            {zeile});
        // When several parcels carry the same info text, the last ID returned is taken; no match
        // gives an empty string, not an error.
        return ids.isEmpty() ? QString() : ids.last();
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("Flurstück konnte nicht zugeordnet werden. Exception: "), e));
    }
}

QString TMSGIS::Suche_Vertrag_zu_VerfahrenID(const QString &zeile)
{
    const QStringList t = teile(zeile, QLatin1Char('-'));
    // The counterpart of the "5-12" written by Schreibe_Austauschdateien. value() gives an empty
    // string for a missing part, whose conversion fails, so a short line cannot read past the
    // list.
    bool ok1 = false, ok2 = false;
    const int vid = t.value(0).toInt(&ok1);
    const int fid = t.value(1).toInt(&ok2);
    // A line of another form is not an error; it gives no ID and the caller passes over it.
    if (t.size() != 2 || !ok1 || !ok2)
        return QString();
    try {
        // Both numbers are tested together, so a parcel ID that belongs to another contract finds
        // nothing.
        const QStringList ids = Vertrags_IDs(
            QStringLiteral("SELECT V.ID FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID JOIN "
                           "VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE V.ID = ? AND F.ID = ?"),
            {vid, fid});
        return ids.isEmpty() ? QString() : ids.last();
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("Flurstück konnte nicht zugeordnet werden. Exception: "), e));
    }
}

QString TMSGIS::Suche_Vertrag_zu_RegNr(const QString &zeile)
{
    const QString d = ms().GIS2Quendra_Import_Use_RegNrRegJahr_Delimiter.value;
    // Only the first character of the setting separates, and an empty setting means ";". Blanks
    // separate as well.
    const QStringList t = teile(zeile, d.isEmpty() ? QLatin1Char(';') : d.at(0));
    bool ok1 = false, ok2 = false;
    const int nr = t.value(0).toInt(&ok1);
    const int jahr = t.value(1).toInt(&ok2);
    // Exactly two whole numbers are accepted: "17;2020" is searched, "17;2020;3" is not.
    if (t.size() != 2 || !ok1 || !ok2)
        return QString();
    try {
        // The join yields a contract once per parcel, and taking one ID below hides that. A
        // contract without parcels is not found.
        const QStringList ids = Vertrags_IDs(
            QStringLiteral("SELECT V.ID FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID JOIN "
                           "VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE V.REG_NR = ? AND V.REG_JAHR = ?"),
            {nr, jahr});
        return ids.isEmpty() ? QString() : ids.last();
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("Flurstück konnte nicht zugeordnet werden. Exception: "), e));
    }
}

QStringList TMSGIS::Lese_Selektion(const QStringList &befehle)
{
    // Declared outside the try block, so the IDs found before an error are still returned after
    // the warning.
    QStringList ids;
    try {
        const TMSGISEinstellungen &e = ms();
        const QString datei = Lese_Befehlswert(befehle, QStringLiteral("Dateiname=")).trimmed();
        QFile f(datei);
        if (datei.isEmpty() || !f.exists())
            throw qz::Exception(
                QStringLiteral("Die Austauschdatei \r\n%1\r\nkonnte nicht gefunden werden.").arg(datei));
        if (!f.open(QIODevice::ReadOnly))
            throw qz::Exception(f.errorString());
        // Refused before reading, since the first line is taken below without a check that there
        // is one.
        if (f.size() == 0)
            throw qz::Exception(QStringLiteral("Die Austauschdatei \r\n%1\r\nenthält keine Informationen.").arg(datei));
        const QStringList zeilen =
            qz::Lesegrenzen::Lies_Zeilen(f, qz::Lesegrenzen::Pruefe_Ganze_Textdatei(f), false, qz::vonWin1252);
        const QString feld = zeilen.first().trimmed().toUpper();
        // Only the file's side is turned into upper case, so the setting itself has to be in upper
        // case to match.
        if (feld != e.Quendra2GIS_InfoText_Datei_ID_FELD.value)
            throw qz::Exception(
                QStringLiteral("Die Austauschdatei enthält eine ungültige Feldbezeichnung:\r\nerwartet: ")
                + e.Quendra2GIS_InfoText_Datei_ID_FELD.value + QStringLiteral("\r\ngefunden: ") + feld);
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QString &z = zeilen.at(i);
            if (z.isEmpty())
                continue;
            QString id;
            // The same precedence as in the export: the register number wins over the contract and
            // parcel IDs, and the info text is the fallback.
            if (e.GIS2Quendra_Import_Use_RegNrRegJahr.value == QLatin1String("1"))
                id = Suche_Vertrag_zu_RegNr(z);
            else if (e.GIS2Quendra_Use_VerfahrenID.value == QLatin1String("1"))
                id = Suche_Vertrag_zu_VerfahrenID(z);
            else
                id = Suche_Vertrag_zu_Infotext(z);
            // Lines without a match are skipped without a message. Duplicates stay, so two
            // selected parcels of one contract give its ID twice.
            if (!id.isEmpty())
                ids << id;
        }
        // Comes only when no line matched; a partial match stays silent.
        if (ids.isEmpty())
            qz::MessageDlg(
                QStringLiteral("Den im GIS selektierten Flurstücken konnten keine Verträge zugeordnet werden."),
                qz::MessageType::Warning, qz::DialogButton::Ok);
    } catch (const std::exception &ex) {
        qz::MessageDlg(wrap(QStringLiteral("Importieren der Austauschdatei fehlgeschlagen. \r\nException: "), ex),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    }
    return ids;
}

// --- coordinate fetch --------------------------------------------------------------------------

void TMSGIS::Hole_Koordinaten(const QString &vertragsId, const QString &flurstueckId)
{
    try {
        const QString vorgabe = ms().GIS2Quendra_Koordinaten_No_Dlg_Default_Action.value;
        Abrufwahl wahl;
        // An empty setting asks the user through the callback; an unset callback or a refusal ends
        // the fetch without a change. The values "0", "1" and "2" choose without asking, and any
        // other value does nothing.
        if (vorgabe.isEmpty()) {
            if (!Abruf_Waehlen || !Abruf_Waehlen(wahl))
                return;
        } else if (vorgabe == QLatin1String("0")) {
            wahl.Art = Abrufart::Manuell;
        } else if (vorgabe == QLatin1String("1")) {
            wahl.Art = Abrufart::Flurstueck;
        } else if (vorgabe == QLatin1String("2")) {
            wahl.Art = Abrufart::Adresse;
            // The address is that of the contract. Without an active contract record its parts
            // stay empty and are sent that way.
            if (m_vertrag && m_vertrag->Vertragsdaten().isActive()) {
                qz::data::Query &v = m_vertrag->Vertragsdaten();
                auto feld = [&v](const char *name) {
                    const qz::data::Field *f = v.findField(QString::fromLatin1(name));
                    return f ? f->asString().trimmed() : QString();
                };
                wahl.PLZ = feld("GR_POSTLEITZAHL");
                wahl.Ort = feld("GR_ORTSNAME");
                wahl.HsNr = feld("GR_HAUSNUMMER");
                wahl.Strasse = feld("GR_STRASSE");
            }
        } else {
            return;
        }
        const QString tm = Get_Teilmarkt_Text();
        // This way shows a wait window of its own that can be cancelled, so it leaves before the
        // one below is opened.
        if (wahl.Art == Abrufart::Manuell) {
            Hole_Koordinaten_Manuell(vertragsId, flurstueckId, tm);
            return;
        }
        // The pointer keeps the window until the block is left, also when an exception leaves it.
        // Without the callback the fetch runs with no window.
        const std::unique_ptr<Wartefenster> warten =
            Warten ? Warten(QStringLiteral("Koordinate werden abgerufen..."), false) : nullptr;
        if (wahl.Art == Abrufart::Adresse)
            Hole_Koordinaten_Adresse(vertragsId, flurstueckId, wahl.PLZ, wahl.Ort, wahl.HsNr, wahl.Strasse, tm);
        else
            Hole_Koordinaten_Flurstueck(vertragsId, flurstueckId, tm);
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("Art des Datenabruf konnte nicht gewählt werden.\r\nException: "), e));
    }
}

void TMSGIS::Hole_Koordinaten_Manuell(const QString &vertragsId, const QString &, const QString &teilmarkt)
{
    try {
        const TMSGISEinstellungen &e = ms();
        const QString antwort = e.GIS2Quendra_Koordinaten_manuell_File.value;
        // The loop below takes the existence of this file as the answer, so a file from an earlier
        // fetch would be read at once as the new result. If it cannot be removed, the fetch stops
        // here.
        if (QFile::exists(antwort) && !QFile::remove(antwort))
            throw qz::Exception(
                QStringLiteral("Die alte Antwortdatei \"%1\" kann nicht gelöscht werden.").arg(antwort));
        const std::unique_ptr<Wartefenster> warten =
            Warten ? Warten(QStringLiteral("Koordinate im GIS durch Klick wählen..."), true) : nullptr;
        // The info file has to be written before the start, because its path is an argument of the
        // program.
        Schreibe_Austauschdateien(vertragsId, teilmarkt);
        Starte_GIS_Programm(e.GIS2Quendra_Koordinaten_COMSchnittstelle_Class_Name.value,
                            {e.GIS2Quendra_Koordinaten_COMSchnittstelle_Name.value, e.Quendra2GIS_InfoText_Datei.value},
                            true);
        // Looks for the file about every 100 ms and ends when it is there and writable or when the
        // user cancels. The local event loop keeps the windows alive in between, which the cancel
        // depends on.
        for (;;) {
            const QFileInfo info(antwort);
            if (info.exists() && info.isWritable())
                break;
            // Cancelling returns before anything is stored, so the parcel keeps its old
            // coordinates.
            if (warten && warten->Abgebrochen())
                return;
            QEventLoop schleife;
            QTimer::singleShot(100, &schleife, &QEventLoop::quit);
            schleife.exec();
        }
        // the GIS may still be writing
        QEventLoop schleife;
        QTimer::singleShot(1000, &schleife, &QEventLoop::quit);
        schleife.exec();
        QFile f(antwort);
        if (!f.open(QIODevice::ReadOnly))
            throw qz::Exception(f.errorString());
        const QStringList zeilen =
            qz::Lesegrenzen::Lies_Zeilen(f, qz::Lesegrenzen::Pruefe_Ganze_Textdatei(f), false, qz::vonWin1252);
        // The second line holds GK_R and the third GK_H; the first is not read. A missing line
        // gives an empty text, which Speichere_Koordinaten rejects as no number.
        Speichere_Koordinaten(zeilen.value(1).trimmed(), zeilen.value(2).trimmed());
    } catch (const std::exception &ex) {
        throw qz::Exception(wrap(QStringLiteral("Fehler beim Datenabruf über manuellen Klick. \r\nException: "), ex));
    }
}

namespace {

QString enc(const QString &wert)
{
    // Encodes the UTF-8 bytes, so "ü" becomes "%C3%BC" and "&" becomes "%26" and cannot start a
    // new parameter. The result is pure ASCII, which makes fromLatin1 exact.
    return QString::fromLatin1(QUrl::toPercentEncoding(wert));
}

} // namespace

QString TMSGIS::Flurstueck_Adresse(const QString &token, const QString &vertragsId, const QString &flurstueckId,
                                   const QString &teilmarkt)
{
    const TMSGISEinstellungen &e = ms();
    // Reads the open parcel record, not the database. No open record, a missing column and NULL
    // all give "0", so the parameter still has a value.
    auto teil = [this](const char *spalte) -> QString {
        qz::data::Query *flurstueck = Flurstueck_Datensatz ? Flurstueck_Datensatz() : nullptr;
        if (!flurstueck || !flurstueck->isActive())
            return QStringLiteral("0");
        const qz::data::Field *f = flurstueck->findField(QString::fromLatin1(spalte));
        return f && !f->isNull() ? f->asString().trimmed() : QStringLiteral("0");
    };
    auto oderNull = [](const QString &w) { return w.isEmpty() ? QStringLiteral("0") : w; };
    // The configured address must not bring a query of its own, as the "?" is added here.
    QString a = e.GIS2Quendra_Koordinaten_Flurstueck_URL.value + QStringLiteral("?token=") + enc(token)
                + QStringLiteral("&land=") + enc(oderNull(e.Land.value)) + QStringLiteral("&gemarkung=")
                + enc(teil("GEMARKUNGSSCHLUESSEL")) + QStringLiteral("&flur=") + enc(teil("FLUR"))
                + QStringLiteral("&zaehler=") + enc(teil("FLURSTUCK_1")) + QStringLiteral("&nenner=")
                + enc(teil("FLURSTUCK_2")) + QStringLiteral("&folge=") + enc(oderNull(e.Folge.value))
                + QStringLiteral("&teilmarkt=") + enc(teilmarkt);
    // Unlike the parameters above, this one is left out when it is not set.
    if (!e.KREISKENNUNG.value.isEmpty())
        a += QStringLiteral("&kreiskennung=") + enc(e.KREISKENNUNG.value);
    // The same "contract-parcel" form as in the info file, for example "5-12".
    return a + QStringLiteral("&verfahrenid=") + enc(vertragsId + QLatin1Char('-') + flurstueckId);
}

TMSGIS::Hausnummer TMSGIS::Zerlege_Hausnummer(const QString &hausnummer)
{
    // "12a-14b" gives 12, a, 14 and b. The first character that is neither a digit nor a letter
    // from A to Z switches to the second number for good, so "12a - 14b" gives the same.
    Hausnummer h;
    bool getrennt = false;
    for (const QChar c : hausnummer) {
        const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool buchstabe =
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!ziffer && !buchstabe) {
            getrennt = true;
        } else if (!getrennt) {
            (ziffer ? h.hnr : h.hnralpha) += c;
        } else if (ziffer) {
            h.bishnr += c;
        } else if (!h.bishnr.isEmpty()) {
            h.bishnralpha += c;
        }
    }
    return h;
}

QString TMSGIS::Adress_Adresse(const QString &token, const QString &vertragsId, const QString &flurstueckId,
                               const QString &plz, const QString &ort, const QString &hsnr, const QString &strasse,
                               const QString &teilmarkt)
{
    const TMSGISEinstellungen &e = ms();
    Hausnummer h;
    try {
        h = Zerlege_Hausnummer(hsnr);
    } catch (const std::exception &ex) {
        throw qz::Exception(wrap(QStringLiteral("Fehler beim Auswerten der Hausnummer. \r\nException: "), ex));
    }
    // The street and place go out as given, while the house number is sent in four parameters,
    // which are empty where a part is missing.
    QString a = e.GIS2Quendra_Koordinaten_Adresse_URL.value + QStringLiteral("?token=") + enc(token)
                + QStringLiteral("&ort=") + enc(ort) + QStringLiteral("&str=") + enc(strasse) + QStringLiteral("&plz=")
                + enc(plz) + QStringLiteral("&hnr=") + enc(h.hnr) + QStringLiteral("&hnralpha=") + enc(h.hnralpha)
                + QStringLiteral("&bishnr=") + enc(h.bishnr) + QStringLiteral("&bishnralpha=") + enc(h.bishnralpha)
                + QStringLiteral("&teilmarkt=") + enc(teilmarkt);
    if (!e.KREISKENNUNG.value.isEmpty())
        a += QStringLiteral("&kreiskennung=") + enc(e.KREISKENNUNG.value);
    return a + QStringLiteral("&verfahrenid=") + enc(vertragsId + QLatin1Char('-') + flurstueckId);
}

void TMSGIS::Hole_Koordinaten_Flurstueck(const QString &vertragsId, const QString &flurstueckId,
                                         const QString &teilmarkt)
{
    try {
        // The token is read first, so a missing one stops the fetch before a request is sent.
        Werte_Antwort_aus(Sende_HTTP_Anfrage(Flurstueck_Adresse(Lese_Token(), vertragsId, flurstueckId, teilmarkt)));
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("Fehler beim Datenabruf über Flurstück. \r\nException: "), e));
    }
}

void TMSGIS::Hole_Koordinaten_Adresse(const QString &vertragsId, const QString &flurstueckId, const QString &plz,
                                      const QString &ort, const QString &hsnr, const QString &strasse,
                                      const QString &teilmarkt)
{
    try {
        // Differs from the fetch by parcel only in the address it builds; token, request and
        // evaluation are shared.
        Werte_Antwort_aus(Sende_HTTP_Anfrage(
            Adress_Adresse(Lese_Token(), vertragsId, flurstueckId, plz, ort, hsnr, strasse, teilmarkt)));
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("Fehler beim Datenabruf über Adresse. \r\nException: "), e));
    }
}

QString TMSGIS::Lese_Token()
{
    try {
        const QString datei = ms().Quendra2GIS_VexaLink_Token_File.value;
        // The file is read anew for each request, so a changed token takes effect without a
        // restart.
        QFile f(datei);
        qz::XmlBaum d;
        if (!f.open(QIODevice::ReadOnly) || !d.datei_lesen(f))
            throw qz::Exception(QStringLiteral("XML-Datei: %1 kann nicht geladen werden!").arg(datei));
        const qz::XmlElement wurzel = d.documentElement();
        // The expected path is settings, webservice, token. Another root is treated like a missing
        // element and reported as a wrong format, while an element with blank text gets its own
        // message.
        const qz::XmlElement token =
            wurzel.tagName() == QLatin1String("settings")
                ? wurzel.firstChildElement(QStringLiteral("webservice")).firstChildElement(QStringLiteral("token"))
                : qz::XmlElement();
        if (token.isNull())
            throw qz::Exception(QStringLiteral("Die Datei %1 hat ein ungültiges Format!").arg(datei));
        if (token.text().trimmed().isEmpty())
            throw qz::Exception(QStringLiteral("Token leer!"));
        return token.text().trimmed();
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("Ermittlung des Tokens fehlgeschlagen. \r\nException: "), e));
    }
}

QString TMSGIS::Sende_HTTP_Anfrage(const QString &adresse)
{
    try {
        const int zeit = qz::StrToInt(ms().HttpCallReadTimeout.value);
        qz::netz::Http_Anfrage anfrage;
        anfrage.Adresse = QUrl(adresse);
        anfrage.Inhaltstyp = QStringLiteral("application/x-www-form-urlencoded");
        anfrage.Zeitlimit_ms = zeit;
        const std::unique_ptr<qz::netz::Http_Abruf> antwort = qz::netz::Http_Starten(anfrage);
        QEventLoop schleife;
        antwort->Bei_Ende = [&schleife] { schleife.quit(); };
        // The local event loop turns the asynchronous request into a waiting call. A request that
        // finished before the handler was set would no longer end the loop, so the state is tested
        // before waiting.
        if (!antwort->Fertig())
            schleife.exec();
        // Raised here so that the text of a failed request is not evaluated as an answer.
        if (antwort->Fehler() != qz::netz::Http_Fehler::Kein)
            throw qz::Exception(antwort->Fehlertext());
        return QString::fromUtf8(antwort->Inhalt());
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("HttpCall Error. \r\nException: "), e));
    }
}

void TMSGIS::Werte_Antwort_aus(const QString &antwort)
{
    // the answer comes over the network: within the limits of outside
    // files, and without a document type (its entities could make it any size)
    qz::Lesegrenzen::Pruefe_XML(antwort.toUtf8(), QStringLiteral("Die Antwort des MS-GIS"));
    QString rechts, hoch;
    int anzahl = 0;
    QXmlStreamReader r(antwort);
    // atEnd() also turns true on a parse error, so a malformed answer cannot keep the loop
    // running.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("okx")) {
            const QString w = r.readElementText().trimmed();
            // Further "okx" elements are counted but not kept. With two pairs the count is 2, and
            // the values are those of the first "okx" and the first "oky" that is not empty.
            if (++anzahl == 1)
                rechts = w;
        } else if (r.name() == QLatin1String("oky") && hoch.isEmpty()) {
            hoch = r.readElementText().trimmed();
        }
    }
    // Both values must be there before anything is stored; half a pair is refused.
    if (rechts.isEmpty() || hoch.isEmpty())
        throw qz::Exception(QStringLiteral("Server Response enthält keine gültigen Koordinaten."));
    // Only informs the user; the first pair is stored afterwards.
    if (anzahl > 1)
        qz::MessageDlg(
            QStringLiteral("Ihre Selektion hat mehrere Koordinaten geliefert.\r\nBitte beachten Sie, dass in "
                           "diesem Fall das erste Koordinatenpaar übernommen wird."),
            qz::MessageType::Warning, qz::DialogButton::Ok);
    Speichere_Koordinaten(rechts, hoch);
}

void TMSGIS::Speichere_Koordinaten(const QString &rechtswert, const QString &hochwert)
{
    try {
        qz::data::Query *flurstueck = Flurstueck_Datensatz ? Flurstueck_Datensatz() : nullptr;
        // The target is the parcel record open at this moment, which is why the fetch by click
        // cannot store after the record was closed.
        if (!flurstueck || !flurstueck->isActive())
            throw qz::Exception(QStringLiteral("Es ist kein Flurstück geöffnet."));
        auto zahl = [](QString t) {
            // Accepts a comma or a point as decimal sign: "4500000,25" is read as 4500000.25. With
            // a thousands point, "1.234,5" becomes "1.234.5" and raises.
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double d = QLocale::c().toDouble(t.trimmed(), &ok);
            if (!ok)
                throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(t));
            return d;
        };
        // Both numbers are converted before the record is touched, so a wrong second value does
        // not leave a new GK_R beside an old GK_H.
        const double r = zahl(rechtswert);
        const double h = zahl(hochwert);
        qz::data::Query &f = *flurstueck;
        // The record has to be in edit state before its fields are set. This method sets them
        // without posting the record.
        Edit_DataSet(f);
        f.fieldByName(QStringLiteral("GK_R")).setAsFloat(r);
        f.fieldByName(QStringLiteral("GK_H")).setAsFloat(h);
    } catch (const std::exception &e) {
        throw qz::Exception(wrap(QStringLiteral("Fehler beim speichern der Koordinaten. \r\nException: "), e));
    }
}
