/*
 * Receives selection requests from GIS programs and turns them into a search result in the main
 * window. Starten picks one DDE topic and then sets up the GIS links the database settings name. A
 * macro enters through Makro_Ausfuehren, which calls the handler of the topic; the CSO link is
 * polled by TimerProSekTimer instead. Handlers first clear open windows with the clerk, then read
 * parcels or contract IDs and pass them to suchen or zeigen. Refusals are gathered in m_abweisung
 * and reported at the end. Since questions to the clerk can outlive this object, a QPointer is
 * tested after them.
 */
#include "gis/gis_eingang.h"

#include "core/dialogs.h"
#include "core/lesegrenzen.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/zeichensatzpruefung.h"
#include "gis/cso_verbindung.h"
#include "gis/gis_eingang_suche.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/tgisbasis.h"
#include "platform/firebird/error.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStringDecoder>

namespace qz {

namespace {

const QString kZeilenumbruch = QStringLiteral("\r\n");

// The lines as one text, each followed by a line break.
QString alsText(const QStringList &zeilen)
{
    QString text;
    for (const QString &z : zeilen)
        text += z + kZeilenumbruch;
    return text;
}

// A text split at CR LF, CR or LF; a line break at the end opens no further
// line.
QStringList alsZeilen(const QString &text)
{
    // For example "a\r\nb\n\nc" gives "a", "b", an empty line and "c", and "a\r\n" gives just "a".
    // Blank lines in the middle are kept, because callers count fields by position.
    QStringList zeilen;
    QString zeile;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            zeilen << zeile;
            zeile.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line after each
            // line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            zeile += c;
        }
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

QString ersetze(QString text, const QString &trenner, const QString &durch)
{
    // QString::replace with an empty search text inserts the replacement between all characters,
    // so an unset separator would put each character on a line of its own.
    if (!trenner.isEmpty())
        text.replace(trenner, durch);
    return text;
}

// A text file as the classic string lists read it: with a byte order mark
// in its Unicode form, otherwise in code page 1252.
QString leseTextdatei(const QByteArray &daten)
{
    if (const auto bom = QStringConverter::encodingForData(daten)) {
        QStringDecoder decoder(*bom);
        QString text = decoder(daten);
        // A mark left in the text would become part of the first line.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QString text;
    text.reserve(daten.size());
    // char can be signed: without the cast the byte 0xE4 ("ä") would be passed as -28 instead of
    // 228.
    for (const char b : daten)
        text += win1252Char(static_cast<unsigned char>(b));
    return text;
}

// The lines of a checked text file, read a line at a time where the line
// ends are single bytes (code page 1252, UTF-8), else decoded whole.
QStringList leseZeilen(QFile &f)
{
    const Lesegrenzen::Umfang umfang = Lesegrenzen::Pruefe_Ganze_Textdatei(f);
    // peek leaves the reading position alone. Four bytes are enough for the longest mark, that of
    // UTF-32.
    const auto bom = QStringConverter::encodingForData(f.peek(4));
    // In UTF-16 and UTF-32 a line end is more than one byte, and a byte 0x0A can belong to another
    // character, so these files can't be cut into lines before decoding.
    if (bom && *bom != QStringConverter::Utf8)
        return alsZeilen(leseTextdatei(f.readAll()));
    QStringList zeilen = Lesegrenzen::Lies_Zeilen(
        f, umfang, true, bom ? [](QByteArrayView z) { return QString::fromUtf8(z); } : vonWin1252);
    // A mark left at the start would make the heading differ from the expected field name in
    // DDE_Austauschdatei_Makro.
    if (bom && !zeilen.isEmpty() && zeilen.first().startsWith(QChar(0xFEFF)))
        zeilen.first().remove(0, 1);
    return zeilen;
}

bool enthaeltZeile(const QStringList &zeilen, const QString &zeile)
{
    // Compares whole lines without regard to case: "startgis" matches STARTGIS, but "STARTGIS2"
    // does not, which keeps the two commands apart.
    return zeilen.contains(zeile, Qt::CaseInsensitive);
}

// The sample has 21 characters, "FS" and 19 digits, the length DDE_Flurstuecke_Selektieren
// demands.
const QString kFormZeile = QStringLiteral("in der Form \"FS0349660060055903100\".");
const QString kFlurstuecksstring =
    QStringLiteral("Tarnholt-Quendra benötigt zur Selektion mind. einen Flurstücksstring");

} // namespace

// --- topics -------------------------------------------------------------------------

GisEingang::Thema GisEingang::Waehle_Thema(int art, bool ddeServerAktiv, const QString &vexaThema,
                                           const GisStartschalter &schalter)
{
    struct Zeile {
        std::function<bool()> gilt;
        Thema thema;
    };
    // The first row that applies wins, so the order counts. With art 14 and Ingrada_Start the
    // Ingrada row is taken and 15 becomes the new art; art 15 without a start switch reaches the
    // IngGIS row. Art 2 with the DDE server turned off falls through to the later rows. If none
    // applies, the default topic is returned.
    const Zeile tabelle[] = {
        {[&] { return art == 2 && ddeServerAktiv; }, {vexaThema, Makro::Flurstuecke_Selektieren}},
        {[&] { return art == 3 || art == 4; }, {QStringLiteral("QUENDRAGISDDECOM"), Makro::Austauschdatei}},
        {[&] { return art == 6; }, {QStringLiteral("QUENDRA_BTGIS_DDE"), Makro::BTGIS}},
        {[&] { return art == 13; }, {QStringLiteral("QUENDRA_WEBGIS_INTERGRAPH_DDE"), Makro::WebGIS}},
        {[&] { return schalter.Ingrada_Start; }, {QStringLiteral("QUENDRA_INGRADA_DDE"), Makro::Ingrada, 15, true}},
        {[&] { return schalter.Vertis_Start; }, {QString(), Makro::Keins, 16}},
        {[&] { return art == 14; }, {QStringLiteral("QUENDRA_GMVIEWER_DDE"), Makro::GMViewer}},
        {[&] { return art == 15; }, {QStringLiteral("QUENDRA_INGGIS_DDE"), Makro::IngGIS}},
        {[&] { return art == 7; }, {QStringLiteral("QUENDRA_CISMET_DDE"), Makro::Cismet}},
        {[&] { return art >= 8 && art <= 12; }, {QStringLiteral("QUENDRA_GIS_DDE"), Makro::GIS_Makro}},
    };
    for (const Zeile &z : tabelle)
        if (z.gilt())
            return z.thema;
    return {};
}

// The settings and the data module are not owned and must outlive this object. A null data module
// is allowed: no links are started then, and verbunden() is false.
GisEingang::GisEingang(TModulspezifische_Einstellungen &einstellungen, TDM_Datenbanken *datenmodul, Hooks hooks,
                       QObject *parent)
    : QObject(parent)
    , m_einstellungen(einstellungen)
    , m_datenmodul(datenmodul)
    , m_hooks(std::move(hooks))
{
    m_server.makroAusfuehren = [this](const QStringList &zeilen) { Makro_Ausfuehren(zeilen); };
}

GisEingang::~GisEingang()
{
    Beenden();
}

// Returns whether a topic is being served. The new art is stored before the name is tested,
// because the Vertis row has no name and needs no server, yet still has to store 16.
bool GisEingang::Starte_DDE_Thema(const GisStartschalter &schalter, const QString &programmpfad, const QString &dienst)
{
    m_thema = Waehle_Thema(m_einstellungen.GetGrafikanbindung_ArtGrafikanbindung(),
                           m_einstellungen.GetVexaLink_DDEServerAktiv(), m_einstellungen.GetVexaLink_DDEServerThema(),
                           schalter);
    if (m_thema.Neue_Art >= 0)
        m_einstellungen.SetGrafikanbindung_ArtGrafikanbindung(m_thema.Neue_Art);
    if (m_thema.Ingrada_Starten)
        starteIngrada(programmpfad);
    if (m_thema.Name.isEmpty())
        return false;
    return m_server.Starten(dienst, m_thema.Name);
}

void GisEingang::starteIngrada(const QString &programmpfad)
{
    QString pfad = programmpfad;
    // An empty path gets no separator, since "/IngradaConnector.exe" would point to the root of
    // the drive.
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')) && !pfad.endsWith(QLatin1Char('\\')))
        pfad += QLatin1Char('/');
    const QString programm = nativeSeparators(pfad + QStringLiteral("IngradaConnector.exe"));
    // Deleting a QProcess kills a program still running under it, so at most one connector belongs
    // to this object.
    delete Ingrada_Prozess;
    Ingrada_Prozess = new QProcess(this);
    Ingrada_Prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    Ingrada_Prozess->setWorkingDirectory(QFileInfo(programm).absolutePath());
    Ingrada_Prozess->start(programm, QStringList());
    // Blocks for up to five seconds. A failed start is only logged, and Starte_DDE_Thema goes on
    // to open the topic.
    if (!Ingrada_Prozess->waitForStarted(5000))
        qWarning().noquote() << "GIS-Eingang:" << programm
                             << "konnte nicht gestartet werden:" << Ingrada_Prozess->errorString();
}

// Also runs from the destructor, so no exception may leave it. The two steps are caught
// separately: a failing server does not keep the connector from being ended. A later call finds no
// process and skips that part.
void GisEingang::Beenden()
{
    try {
        m_server.Beenden();
    } catch (...) {
        qz::Ausnahme_Protokollieren("GIS-Eingang: Beenden des Servers");
    }
    if (Ingrada_Prozess) {
        try {
            if (Ingrada_Prozess->state() != QProcess::NotRunning) {
                // The program is asked to close first and killed only after three seconds without
                // success; together the waits can take about six seconds.
                Ingrada_Prozess->terminate();
                if (!Ingrada_Prozess->waitForFinished(3000)) {
                    Ingrada_Prozess->kill();
                    Ingrada_Prozess->waitForFinished(3000);
                }
            }
        } catch (...) {
            qz::Ausnahme_Protokollieren("GIS-Eingang: Beenden des GIS-Programms");
        }
        delete Ingrada_Prozess;
        Ingrada_Prozess = nullptr;
    }
}

// --- GIS links ------------------------------------------------------------------------

void GisEingang::Starte_GIS_Anbindungen()
{
    fb::Database *db = m_datenmodul ? m_datenmodul->IBDatabase_Quendra : nullptr;
    if (!db)
        return;
    // Each link in use overwrites the art, so the last one wins. RBGIS and UVGIS together leave 9,
    // and any link object after them leaves 12. GIS_Selektion_Uebernehmen therefore tests the
    // flags for most links, but the art for UVGIS.
    auto art = [this](int neu) { m_einstellungen.SetGrafikanbindung_ArtGrafikanbindung(neu); };

    if (TRBGISEinstellungen(db).Verwendet()) {
        RBGIS_Aktiv = true;
        art(11);
    }
    if (TSCGISEinstellungen(db).Verwendet()) {
        SCGIS_Aktiv = true;
        art(10);
    }
    if (TUVGISEinstellungen(db).Verwendet()) {
        UVGIS_Aktiv = true;
        art(9);
    }
    // the link objects: a later one replaces an earlier one
    auto linkObjekt = [&](auto erzeuge) {
        // one settings object to ask, a second one for the link to keep
        const std::unique_ptr<TGISEinstellungen> pruefung = erzeuge();
        if (!pruefung->Verwendet())
            return;
        // The flag and the art are set even if no link object can be created. GIS_Basis is then
        // null, also when an earlier call had set it, so users of GIS_Basis must test the pointer
        // and not the flag.
        GIS_Basis_Aktiv = true;
        art(12);
        GIS_Basis = m_hooks.linkErzeugen ? m_hooks.linkErzeugen(erzeuge()) : nullptr;
        if (!GIS_Basis)
            qWarning().noquote() << "GIS-Eingang: die GIS-Anbindung" << pruefung->Gruppe << "ist nicht vorhanden.";
    };
    linkObjekt([db]() -> std::unique_ptr<TGISEinstellungen> { return std::make_unique<TKMLGISEinstellungen>(db); });
    linkObjekt([db]() -> std::unique_ptr<TGISEinstellungen> { return std::make_unique<TKMGISEinstellungen>(db); });
    linkObjekt([db]() -> std::unique_ptr<TGISEinstellungen> { return std::make_unique<TPYGISEinstellungen>(db); });
    linkObjekt([db]() -> std::unique_ptr<TGISEinstellungen> { return std::make_unique<TAEDGISEinstellungen>(db); });
    linkObjekt([db]() -> std::unique_ptr<TGISEinstellungen> { return std::make_unique<TMSGISEinstellungen>(db); });

    if (TCSOGISEinstellungen(db).Verwendet()) {
        CSOGIS_Aktiv = true;
        // This link leaves the art unchanged. The timer below is started even without a link
        // object; TimerProSekTimer tests the pointer for that case.
        CSO_GIS = m_hooks.csoErzeugen ? m_hooks.csoErzeugen(std::make_unique<TCSOGISEinstellungen>(db)) : nullptr;
        if (CSO_GIS)
            CSO_GIS->Starte_Server();
        else
            qWarning().noquote() << "GIS-Eingang: die CSO-GIS-Anbindung ist nicht vorhanden.";
        if (m_hooks.timerProSekStarten)
            m_hooks.timerProSekStarten();
    }
}

// --- macros ---------------------------------------------------------------------------

void GisEingang::Abweisen(const QString &text)
{
    // Only logs the text on one line and stores it; it does not leave the handler, so callers have
    // to return themselves. Makro_Ausfuehren decides how the refusal is reported, and a later text
    // replaces an earlier one.
    qWarning().noquote() << "GIS-Eingang: Anfrage abgewiesen:"
                         << QString(text).replace(kZeilenumbruch, QStringLiteral(" "));
    m_abweisung = text;
}

void GisEingang::Makro_Ausfuehren(const QStringList &zeilen)
{
    // A refusal left from an earlier macro would otherwise be reported for this one.
    m_abweisung.clear();
    // the program may end while the macro asks the clerk
    const QPointer<GisEingang> selbst(this);
    try {
        switch (m_thema.Handler) {
        case Makro::Keins: break;
        case Makro::Flurstuecke_Selektieren: DDE_Flurstuecke_Selektieren(zeilen); break;
        case Makro::Austauschdatei: DDE_Austauschdatei_Makro(zeilen); break;
        case Makro::BTGIS: DDE_BTGIS_Selektion(zeilen); break;
        case Makro::WebGIS: DDE_WebGIS_Selektion(zeilen); break;
        case Makro::Ingrada: DDE_Ingrada_Selektion(zeilen); break;
        case Makro::GMViewer: DDE_GMViewer_Selektion(zeilen); break;
        case Makro::IngGIS: DDE_IngGIS_Selektion(zeilen); break;
        case Makro::Cismet: DDE_Cismet_Selektion(zeilen); break;
        case Makro::GIS_Makro: DDE_GIS_Makro(zeilen); break;
        }
    } catch (const Exception &e) {
        // The exception may have passed through a window during which this object was deleted;
        // m_abweisung must not be touched then.
        if (selbst)
            Abweisen(e.message());
    } catch (const std::exception &e) {
        if (selbst)
            Abweisen(QString::fromUtf8(e.what()));
    }
    if (!selbst || m_abweisung.isEmpty())
        return;
    // the GIS program had its answer before the clerk was asked: the clerk
    // reads why nothing was selected
    if (m_server.Vorab_Bestaetigt()) {
        MessageDlg(Abweisung_Nehmen(), MessageType::Warning, DialogButton::Ok);
        return;
    }
    // While the GIS program still waits for its answer, the exception carries the refusal back to
    // m_server, which called this function.
    throw Exception(Abweisung_Nehmen());
}

// Returns true when the command may go on: each visible window was closed or, for the search
// result, released by the clerk. The questions come one after another, so a window closed for the
// first stays closed if the clerk ignores the command at the second.
bool GisEingang::Fenster_Schliessen_Oder_Ignorieren(bool bestimmterVertrag)
{
    const QString erhalten = bestimmterVertrag
                                 ? QStringLiteral("den Befehl zur Selektion eines \r\nbestimmten Vertrags erhalten.")
                                 : QStringLiteral("den Befehl zur Selektion erhalten.");
    struct Fenster {
        const std::function<bool()> &sichtbar;
        const std::function<void()> *schliessen;
        QString frage;
    };
    const Fenster fenster[] = {
        {m_hooks.erfassungSichtbar, &m_hooks.erfassungSchliessen,
         QStringLiteral("Soll der zur Zeit geöffnete Vertrag geschlossen werden oder der")},
        {m_hooks.kaufpreisauskuenfteSichtbar, &m_hooks.kaufpreisauskuenfteSchliessen,
         QStringLiteral("Soll das zur Zeit geöffnete Geschäftsbuch Kaufpreisauskünfte geschlossen werden oder der")},
        // "Schließen" keeps the search result, which the new search reuses
        {m_hooks.suchergebnisSichtbar, nullptr,
         QStringLiteral("Soll das zur Zeit geöffnete Suchergebnis geschlossen werden oder der")},
    };
    // the program may end while a question or a closing window is open (the
    // maintenance close does not wait for them): then the macro is dropped
    const QPointer<GisEingang> selbst(this);
    for (const Fenster &f : fenster) {
        // A hook that is not set counts as a window that is not open.
        if (!f.sichtbar || !f.sichtbar())
            continue;
        // the GIS program does not wait for the clerk's answer
        m_server.Vorab_Bestaetigen();
        MessageRequest r;
        r.text = QStringLiteral("Tarnholt-Quendra hat vom Grafiksystem ") + erhalten + kZeilenumbruch + f.frage
                 + kZeilenumbruch + QStringLiteral("Befehl ignoriert werden?");
        r.type = MessageType::Confirmation;
        r.buttons = DialogButton::Yes | DialogButton::No;
        // The texts follow the order of the buttons: Yes reads "Schließen", No reads "Ignorieren".
        r.buttonTexts = {QStringLiteral("Schließen"), QStringLiteral("Ignorieren")};
        const ModalResult antwort = Dialogs::current().message(r);
        if (!selbst || antwort != ModalResult::Yes)
            return false;
        if (f.schliessen && *f.schliessen) {
            // The hook is copied because closing the window may delete this object and m_hooks
            // with it; the copy keeps the running function alive.
            const std::function<void()> schliessen = *f.schliessen;
            schliessen();
            if (!selbst)
                return false;
        }
    }
    return true;
}

bool GisEingang::verbunden() const
{
    return m_datenmodul && m_datenmodul->Check_Connection();
}

// Needs a data module, so the callers test verbunden() first. The search kind 220 takes the lines
// as the fields of one parcel, any other value as parcel texts. An empty result is still passed to
// the window, unlike in zeigen, so the clerk sees that nothing was found.
void GisEingang::suchen(const QStringList &zeilen, int suchart)
{
    // a character the database cannot hold would fail in the engine with
    // its own words: no parcel holds one, so the request is refused here
    for (const QString &zeile : zeilen) {
        const QString zeichen = Zeichensatzpruefung::Fremdes_Zeichen(zeile);
        if (zeichen.isEmpty())
            continue;
        // The code point is written with at least four digits: for "Ω" the value 3A9 is filled up
        // to 03A9. The three arguments are inserted in one pass, so a "%2" inside the received
        // line is not replaced.
        Abweisen(
            QStringLiteral("Vom Grafiksystem wurde ein ungültiger Parameter (%1) übergeben.\r\nDas Zeichen "
                           "\"%2\" (U+%3) kommt in keinem Flurstück vor: die Datenbank hält nur Zeichen des "
                           "Zeichensatzes WIN1252.")
                .arg(zeile, zeichen,
                     QString::number(zeichen.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        return;
    }
    QList<int> ids;
    try {
        GisFlurstueckSuche suche(m_datenmodul->IBDatabase_Quendra);
        ids = suchart == 220 ? suche.Suche_Flurstueck(zeilen) : suche.Suche_GIS_Infotexte(zeilen);
    } catch (const Exception &e) {
        Abweisen(e.message());
        return;
    } catch (const fb::Error &e) {
        qWarning().noquote() << "GIS-Eingang: Suche fehlgeschlagen:" << e.message();
        Abweisen(QStringLiteral("Die Verträge zu den Flurstücken konnten nicht gesucht werden.\r\n")
                 + e.germanMessage());
        return;
    }
    if (m_hooks.suchergebnisZeigen)
        m_hooks.suchergebnisZeigen(ids, suchart);
}

// Texts that are not whole numbers are logged and left out: "12", "x" and " 7" give 12 and 7. If
// no ID remains, the window is not called and an earlier result stays.
void GisEingang::zeigen(const QStringList &ids, int suchart)
{
    QList<int> vertraege;
    for (const QString &t : ids) {
        bool ok = false;
        const int id = t.trimmed().toInt(&ok);
        if (ok)
            vertraege << id;
        else
            qWarning().noquote() << "GIS-Eingang: keine Vertrags-ID:" << t;
    }
    if (!vertraege.isEmpty() && m_hooks.suchergebnisZeigen)
        m_hooks.suchergebnisZeigen(vertraege, suchart);
}

// The hook is taken by value, so the function stays alive even if it leads to the end of this
// object. A missing hook is logged and does not refuse the macro.
void GisEingang::lesen(const std::function<void()> leser, const char *name)
{
    if (leser)
        leser();
    else
        qWarning().noquote() << "GIS-Eingang:" << name << "ist nicht vorhanden.";
}

void GisEingang::DDE_Flurstuecke_Selektieren(const QStringList &makro)
{
    if (!Fenster_Schliessen_Oder_Ignorieren(true))
        return;
    const QString text = alsText(makro);
    // Version 1 sends complete parcel texts, other versions the fields of a single parcel. In
    // both, the configured separator is turned into line breaks and the text is split again.
    if (m_einstellungen.GetVexaLink_VexaLinkVersion() == 1) {
        const QStringList zeilen =
            alsZeilen(ersetze(text, m_einstellungen.GetVexaLink_Flurstuecktrenner(), kZeilenumbruch));
        if (zeilen.isEmpty()) {
            Abweisen(QStringLiteral("Vom Grafiksystem wurden keine Parameter übergeben.") + kZeilenumbruch
                     + kFlurstuecksstring + kZeilenumbruch + kFormZeile);
            return;
        }
        // One bad entry refuses the whole request, so the clerk never gets a result for only part
        // of the selection.
        for (const QString &z : zeilen) {
            QString grund;
            if (!z.startsWith(QLatin1String("FS"), Qt::CaseInsensitive))
                grund = kFlurstuecksstring;
            else if (z.size() != 21)
                grund = QStringLiteral("Tarnholt-Quendra benötigt zur Selektion mind. einen aus 16 Zeichen "
                                       "bestehenden Flurstücksstring");
            if (!grund.isEmpty()) {
                Abweisen(QStringLiteral("Vom Grafiksystem wurde ein ungültiger Parameter (") + z
                         + QStringLiteral(") übergeben.") + kZeilenumbruch + grund + kZeilenumbruch + kFormZeile);
                return;
            }
        }
        if (verbunden())
            suchen(zeilen, 221);
        return;
    }
    const QStringList felder = alsZeilen(ersetze(text, m_einstellungen.GetVexaLink_Feldtrennzeichen(), kZeilenumbruch));
    // Four fields are the minimum: with "|" as separator "6600|6|559|31" is accepted and
    // "6600|6|559" refused. Empty fields count as well.
    if (felder.size() <= 3) {
        Abweisen(QStringLiteral("Vom Grafiksystem wurden falsche Parameter übergeben.\r\nTarnholt-Quendra benötigt "
                                "zur Selektion mind. die Informationen:\r\nGemarkung, Flur, Flurstück-Zähler, "
                                "Flurstück-Nenner."));
        return;
    }
    // Without a connection the macro ends here without a refusal.
    if (verbunden())
        suchen(felder, 220);
}

void GisEingang::DDE_Austauschdatei_Makro(const QStringList &makro)
{
    if (!Fenster_Schliessen_Oder_Ignorieren())
        return;
    const QString pfad = alsText(makro).trimmed();
    const QString ordner = m_einstellungen.GetVexaLink_Pfad();
    QFileInfo datei(nativeSeparators(pfad));
    // A relative name is looked up in the exchange folder: "auswahl.txt" with the folder
    // "D:/Tausch" becomes "D:/Tausch/auswahl.txt".
    if (datei.isRelative() && !pfad.isEmpty())
        datei = QFileInfo(QDir(nativeSeparators(ordner)).filePath(nativeSeparators(pfad)));
    if (pfad.isEmpty() || !datei.isFile()) {
        Abweisen(QStringLiteral("Die Austauschdatei \r\n") + pfad + kZeilenumbruch
                 + QStringLiteral("konnte nicht gefunden werden."));
        return;
    }
    // only files inside the exchange folder are read
    const QString ordnerEcht = QFileInfo(nativeSeparators(ordner)).canonicalFilePath();
    const QString dateiEcht = datei.canonicalFilePath();
    if (ordnerEcht.isEmpty() || !dateiEcht.startsWith(ordnerEcht + QLatin1Char('/'))) {
        Abweisen(QStringLiteral("Die Austauschdatei \r\n") + pfad + kZeilenumbruch
                 + QStringLiteral("liegt nicht im eingestellten Austauschordner \r\n") + ordner + kZeilenumbruch
                 + QStringLiteral("und wird nicht gelesen."));
        return;
    }
    if (!verbunden())
        return;
    QFile f(dateiEcht);
    if (!f.open(QIODevice::ReadOnly)) {
        Abweisen(QStringLiteral("Die Austauschdatei \r\n") + pfad + kZeilenumbruch
                 + QStringLiteral("konnte nicht gelesen werden."));
        return;
    }
    // an empty file holds no information; one of another kind or cut short
    // is named by the check of whole texts
    if (f.size() == 0) {
        Abweisen(QStringLiteral("Die Austauschdatei \r\n") + pfad + kZeilenumbruch
                 + QStringLiteral("enthält keine Informationen."));
        return;
    }
    QStringList inhalt;
    // The reading functions raise an exception for a file they do not accept; its text becomes the
    // refusal.
    try {
        inhalt = leseZeilen(f);
    } catch (const Exception &e) {
        Abweisen(e.message());
        return;
    }
    const QString idFeld = m_einstellungen.GetVexaLink_IDFeld();
    // The heading is put into capitals but the configured field name is compared as it is, so that
    // name has to come in capitals.
    const QString kopf = inhalt.first().trimmed().toUpper();
    if (kopf != idFeld) {
        Abweisen(QStringLiteral("Die Austauschdatei enthält eine ungültige Feldbezeichnung:\r\nerwartet: ") + idFeld
                 + kZeilenumbruch + QStringLiteral("gefunden: ") + kopf);
        return;
    }
    const QStringList zeilen = inhalt.mid(1);
    // The warning appears once, at the first line that is not a parcel. The search below still
    // receives all lines, including these.
    for (const QString &z : zeilen) {
        if (!z.startsWith(QLatin1String("FS"), Qt::CaseInsensitive)) {
            const QPointer<GisEingang> selbst(this);
            MessageDlg(QStringLiteral("Ihre Auswahl enthält Objekte, bei denen es sich nicht um Flurstücke handelt. "
                                      "\r\nDiese können in Tarnholt-Quendra nicht selektiert werden."),
                       MessageType::Warning, DialogButton::Ok);
            if (!selbst)
                return;
            break;
        }
    }
    const QPointer<GisEingang> selbst(this);
    // suchen returns normally after a refusal too, so the application comes to the front in either
    // case, provided this object still exists.
    suchen(zeilen, 221);
    if (selbst && m_hooks.anwendungNachVorne)
        m_hooks.anwendungNachVorne();
}

// The macro text is ignored here and in the next four handlers: it is only the signal, and the
// hook fetches the selection itself.
void GisEingang::DDE_BTGIS_Selektion(const QStringList &)
{
    if (Fenster_Schliessen_Oder_Ignorieren())
        lesen(m_hooks.Lese_BTGIS_Selektion, "Lese_BTGIS_Selektion");
}

void GisEingang::DDE_WebGIS_Selektion(const QStringList &)
{
    if (Fenster_Schliessen_Oder_Ignorieren())
        lesen(m_hooks.Lese_WebGIS_IDs, "Lese_WebGIS_IDs");
}

void GisEingang::DDE_Ingrada_Selektion(const QStringList &)
{
    if (Fenster_Schliessen_Oder_Ignorieren())
        lesen(m_hooks.Lese_GIS_Selektion, "Lese_GIS_Selektion");
}

// Shares its hook with the Ingrada handler, so a change to that reader affects both topics.
void GisEingang::DDE_IngGIS_Selektion(const QStringList &)
{
    if (Fenster_Schliessen_Oder_Ignorieren())
        lesen(m_hooks.Lese_GIS_Selektion, "Lese_GIS_Selektion");
}

void GisEingang::DDE_GMViewer_Selektion(const QStringList &)
{
    if (Fenster_Schliessen_Oder_Ignorieren())
        lesen(m_hooks.Lese_GMViewer_Selektion, "Lese_GMViewer_Selektion");
}

void GisEingang::DDE_Cismet_Selektion(const QStringList &)
{
    if (Fenster_Schliessen_Oder_Ignorieren())
        lesen(m_hooks.Lese_Cismet_Selektion, "Lese_Cismet_Selektion");
}

void GisEingang::DDE_GIS_Makro(const QStringList &zeilen)
{
    GIS_Selektion_Uebernehmen(zeilen);
}

// Serves both the GIS macro and the timer. The timer passes no lines, so only the CSO part runs
// for it; with a macro, the CSO selection is read before the commands are looked at.
void GisEingang::GIS_Selektion_Uebernehmen(const QStringList &zeilen)
{
    if (!Fenster_Schliessen_Oder_Ignorieren())
        return;
    // the readers report to the clerk; the program may end while one of
    // their messages is open, then the rest of the command is dropped
    const QPointer<GisEingang> selbst(this);
    if (CSOGIS_Aktiv)
        Lese_CSO_Selektion();
    // Reads contract IDs through a hook and shows them, testing before and after the reader
    // whether this object still exists.
    auto auswahl = [&](const std::function<QStringList(const QStringList &)> leser, const char *name) {
        if (!selbst)
            return;
        if (!leser) {
            qWarning().noquote() << "GIS-Eingang:" << name << "ist nicht vorhanden.";
            return;
        }
        const QStringList ids = leser(zeilen);
        if (selbst)
            zeigen(ids, 222);
    };
    if (selbst && enthaeltZeile(zeilen, QStringLiteral("STARTGIS"))) {
        // Several links can answer one STARTGIS; each result is passed on in turn.
        const int art = m_einstellungen.GetGrafikanbindung_ArtGrafikanbindung();
        if (art == 8)
            lesen(m_hooks.Lese_GIS_Austausch_Selektion, "Lese_GIS_Austausch_Selektion");
        if (selbst && art == 9)
            auswahl(m_hooks.Lese_UVGIS_Selektion, "Lese_UVGIS_Selektion");
        if (selbst && GIS_Basis_Aktiv)
            Lese_GISBasis_Selektion(zeilen);
        if (selbst && SCGIS_Aktiv)
            auswahl(m_hooks.Lese_SCGIS_Selektion, "Lese_SCGIS_Selektion");
        // RBGIS answers STARTGIS only while SCGIS is not in use. With both active, STARTGIS reads
        // SCGIS and STARTGIS2 reads RBGIS.
        if (selbst && RBGIS_Aktiv && !SCGIS_Aktiv)
            auswahl(m_hooks.Lese_RBGIS_Selektion, "Lese_RBGIS_Selektion");
    }
    if (selbst && enthaeltZeile(zeilen, QStringLiteral("STARTGIS2")) && RBGIS_Aktiv)
        auswahl(m_hooks.Lese_RBGIS_Selektion, "Lese_RBGIS_Selektion");
}

void GisEingang::Lese_CSO_Selektion()
{
    if (!CSO_GIS)
        return;
    const QPointer<GisEingang> selbst(this);
    // The link reports its own errors and then returns an empty list, for which zeigen does
    // nothing.
    const QStringList ids = CSO_GIS->Lese_Selektion();
    if (selbst)
        zeigen(ids, 222);
}

void GisEingang::Lese_GISBasis_Selektion(const QStringList &befehle)
{
    // GIS_Basis_Aktiv can be set without a link object, so the pointer is tested here.
    if (!GIS_Basis) {
        qWarning().noquote() << "GIS-Eingang: keine GIS-Anbindung für die Selektion vorhanden.";
        return;
    }
    const QPointer<GisEingang> selbst(this);
    const QStringList ids = GIS_Basis->Lese_Selektion(befehle);
    // The search kind tells the window how the IDs were found: 224 if the link marks the selection
    // as free, otherwise 222.
    if (selbst)
        zeigen(ids, GIS_Basis->Freie_Selektion ? 224 : 222);
}

void GisEingang::Starten(bool Ingrada_Start, bool Vertis_Start, const QString &Programmpfad, const QString &Dienstname)
{
    GisStartschalter schalter;
    schalter.Ingrada_Start = Ingrada_Start;
    schalter.Vertis_Start = Vertis_Start;
    // The topic is chosen from the stored art before Starte_GIS_Anbindungen may overwrite it with
    // 9 to 12, so swapping the two calls could select a different topic.
    Starte_DDE_Thema(schalter, Programmpfad, Dienstname);
    Starte_GIS_Anbindungen();
}

mainf::GIS_Eingangslauf::Stand GisEingang::Anbindungen() const
{
    // The values are assigned by position, so their order must match the members of Stand.
    return {RBGIS_Aktiv, SCGIS_Aktiv, UVGIS_Aktiv, GIS_Basis_Aktiv, CSOGIS_Aktiv};
}

std::optional<std::pair<QString, QString>> GisEingang::Infozeile() const
{
    // No line is shown without a link object or when its settings turn the information off.
    if (!GIS_Basis || !GIS_Basis->Einstellungen().Info_Anzeigen)
        return std::nullopt;
    return std::pair {GIS_Basis->Einstellungen().Titel, GIS_Basis->Einstellungen().Version};
}

bool GisEingang::Koordinatenabruf() const
{
    return GIS_Basis && GIS_Basis->Koordinatenabruf;
}

QList<mainf::GIS_Eingangslauf::Knopf> GisEingang::Zwei_Knoepfe() const
{
    QList<Knopf> knoepfe;
    // Copies the link's buttons into the type the main window knows; without a link object the
    // list is empty.
    if (GIS_Basis)
        for (const TGISBasis::Knopf &k : GIS_Basis->Zwei_Knoepfe())
            knoepfe << Knopf {k.Text, k.Hinweis};
    return knoepfe;
}

void GisEingang::Vertrag_Geschlossen(bool neuerVertrag, const QString &vertragsId)
{
    if (GIS_Basis)
        GIS_Basis->Vertrag_Geschlossen(neuerVertrag, vertragsId);
}

void GisEingang::TimerProSekTimer()
{
    // Anfrage_Eingegangen clears its report, so it is asked last and only when a link exists. A
    // request the clerk then ignores is not offered again at the next tick.
    if (CSOGIS_Aktiv && CSO_GIS && CSO_GIS->Anfrage_Eingegangen())
        GIS_Selektion_Uebernehmen({});
}

} // namespace qz
