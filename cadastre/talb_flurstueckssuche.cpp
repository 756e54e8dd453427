/*
 * Looks up listed parcels in the ALB source and takes them over under their land-register entries.
 * Preview and import pick the same statement by the district mode and hand the shared search
 * routines callbacks that bind a row's values, put the row into words and, on import, take over
 * what was found. ADOQuery_ALB keeps the parcel rows while ADOQuery_Grundbuch is run again for
 * them, keyed by f_KEY. Vorschau clears Nicht_Alle_Daten and Importiere refuses to run while it is
 * set, so the flag links the two when both get the same Lauf.
 */
#include "cadastre/talb_flurstueckssuche.h"

#include "cadastre/albsuchlauf.h"
#include "cadastre/talbuebernahme.h"
#include "cadastre/tdm_alb_odbc.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"

using qz::cadastre::ALB_Hinweis;

namespace {

const QString kFsParameter = QStringLiteral("Die Parameter lassen sich nicht zuweisen.");

QString fs_text(const TALB_Flurstueckssuche::Zeile &z)
{
    // The arg() with three texts fills all places in one pass, so a value that itself holds "%2"
    // is not expanded again.
    return QStringLiteral("%1,%2,%3").arg(z.Gemarkung, z.Flur, z.Flurstueck);
}

} // namespace

TALB_Flurstueckssuche::TALB_Flurstueckssuche(TDM_ALB_ODBC &Modul)
    : m_modul(Modul)
{ }

bool TALB_Flurstueckssuche::Schluesselmodus() const
{
    return m_modul.Einstellungen().ALB_Gemarkungsschluessel;
}

// Binds row z before a lookup. The statement must have been chosen by the same mode: with district
// keys it has to name p_GEM_SCHL, otherwise p_GEMARKUNG. On false nothing of z has been bound.
bool TALB_Flurstueckssuche::Setze_Parameter(const Zeile &z)
{
    // Drops the previous row's result. Values bound earlier survive this, but all three are
    // overwritten below.
    ADOQuery_ALB.Schliessen();
    const QString gemarkung = Schluesselmodus() ? QStringLiteral("p_GEM_SCHL") : QStringLiteral("p_GEMARKUNG");
    // all three must stand in the statement
    for (const QString &p : {gemarkung, QStringLiteral("p_FLUR"), QStringLiteral("p_FLURSTUECK")})
        if (!ADOQuery_ALB.Hat_Parameter(p)) {
            ALB_Hinweis(kFsParameter);
            return false;
        }
    ADOQuery_ALB.Setze(gemarkung, z.Gemarkung);
    ADOQuery_ALB.Setze(QStringLiteral("p_FLUR"), z.Flur);
    ADOQuery_ALB.Setze(QStringLiteral("p_FLURSTUECK"), z.Flurstueck);
    return true;
}

void TALB_Flurstueckssuche::Vorschau(const QList<Zeile> &Zeilen, TALBUebernahme &Lauf)
{
    Lauf.Nicht_Alle_Daten = false;
    const TModulspezifische_Einstellungen &e = m_modul.Einstellungen();
    ADOQuery_ALB.Setze_Anweisung(Schluesselmodus() ? e.ALB_StrFluGes : e.ALB_Flurstueck);
    qz::cadastre::ALB_Vorschau(
        m_modul, ADOQuery_ALB, int(Zeilen.size()), [&](int i) { return Setze_Parameter(Zeilen[i]); },
        [&](int i) { return fs_text(Zeilen[i]); }, Lauf);
}

void TALB_Flurstueckssuche::Importiere(const QList<Zeile> &Zeilen, TALBUebernahme &Lauf)
{
    Lauf.Ergebnis_OK = true;
    if (Lauf.Nicht_Alle_Daten) {
        ALB_Hinweis(
            QStringLiteral("Nicht alle Daten konnten übernommen werden, überprüfen Sie Bitte Ihre SELECT-Anweisung!"));
        return;
    }
    const TModulspezifische_Einstellungen &e = m_modul.Einstellungen();
    ADOQuery_ALB.Setze_Anweisung(Schluesselmodus() ? e.ALB_StrFluGes : e.ALB_Flurstueck);
    // Tested before the first lookup, because the parcels are filed by way of this second
    // statement. A list of blank lines counts as empty too.
    if (TALBAnweisung(e.ALB_GrundbuchKey).Leer()) {
        ALB_Hinweis(QStringLiteral("Die ALB-Daten können nicht übernommen werden, da für die Informationen aus den "
                                   "Grundbuchdaten (Schlüsselfeld) keine SQL-Select Anweisung angegeben wurde."));
        return;
    }
    qz::cadastre::ALB_Import(
        m_modul, ADOQuery_ALB, int(Zeilen.size()), [&](int i) { return Setze_Parameter(Zeilen[i]); },
        [&](int i) { return fs_text(Zeilen[i]); }, [&](int i) { Uebernehme_Flurstueck(Zeilen[i], Lauf); }, Lauf);
}

// Walks the rows found for z and, for each, the land-register rows of its f_KEY. One try covers
// the whole walk, so an error ends the remaining rows of this parcel; it is reported here and does
// not reach the caller, and protocol lines written before it stay in Lauf.
void TALB_Flurstueckssuche::Uebernehme_Flurstueck(const Zeile &z, TALBUebernahme &Lauf)
{
    try {
        ADOQuery_Grundbuch.Setze_Anweisung(m_modul.Einstellungen().ALB_GrundbuchKey);
        if (!ADOQuery_Grundbuch.Hat_Parameter(QStringLiteral("p_KEY")))
            throw qz::Exception(QStringLiteral("In der SQL-Anweisung für die Grundbuchdaten (Schlüsselfeld) wurde der "
                                               "Parameter p_KEY nicht gefunden."));
        TDM_ALB_ODBC::Suchangaben suche;
        suche.Flurstueckssuche = true;
        suche.Schluesselmodus = Schluesselmodus();
        suche.Gemarkung = z.Gemarkung;
        suche.Flur = z.Flur;
        suche.Flurstueck = z.Flurstueck;
        for (int i = 0; i < ADOQuery_ALB.Anzahl(); ++i) {
            ADOQuery_Grundbuch.Setze(QStringLiteral("p_KEY"), ADOQuery_ALB.Wert(i, QStringLiteral("f_KEY")));
            ADOQuery_Grundbuch.Oeffnen(m_modul.ADOConnection_ALB());
            // Text() gives an empty string for a missing column as well as for null, so hat()
            // tells the module which of the two it is.
            const auto hat = [&](const char *s) { return ADOQuery_Grundbuch.Hat_Spalte(QString::fromLatin1(s)); };
            // A parcel row with three register rows ensures and logs three entries but is filled
            // in once; with no register row it is not filled in.
            for (int g = 0; g < ADOQuery_Grundbuch.Anzahl(); ++g) {
                const auto wert = [&](const char *s) { return ADOQuery_Grundbuch.Text(g, QString::fromLatin1(s)); };
                const QString bezirk = wert("f_BEZIRK");
                const QString nr = wert("f_NR");
                const QString blatt = wert("f_BLATT");
                const QString band = wert("f_BAND");
                m_modul.Grundbuch_Sicherstellen(bezirk, hat("f_BEZIRK"), band, hat("f_BAND"), blatt, hat("f_BLATT"), nr,
                                                hat("f_NR"));
                Lauf.Protokoll << QStringLiteral("Grundbucheintrag: %1,%2,%3,%4").arg(bezirk, band, blatt, nr);
                // the parcel once, under the entry of its first land-register row
                if (g == 0)
                    m_modul.Fuelle_Flurstueck(ADOQuery_ALB, i, suche, Lauf);
            }
            ADOQuery_Grundbuch.Schliessen();
        }
    } catch (const std::exception &f) {
        ALB_Hinweis(QStringLiteral("Tabelle Grundbuch läßt sich nicht öffnen.(") + qz::Meldung_Von(f)
                    + QLatin1Char(')'));
    }
    // Reached after an error as well, so no register rows stay behind for the next parcel.
    ADOQuery_Grundbuch.Schliessen();
}
