/*
 * Looks up listed land-register sheets in the ALB source and takes over each sheet with its
 * parcels. Vorschau and Importiere give the shared search routines callbacks that bind a row, put
 * it into words and, on import, call Uebernehme_Blatt. That method ensures the register entry from
 * the first result row, then runs ADOQuery_Flurstueck for the f_KEY of the result rows, while
 * ADOQuery_ALB keeps those rows open. The entry has to be ensured before the parcels are filled
 * in, as they go under it.
 */
#include "cadastre/talb_grundbuchsuche.h"

#include "cadastre/albsuchlauf.h"
#include "cadastre/talbuebernahme.h"
#include "cadastre/tdm_alb_odbc.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"

using qz::cadastre::ALB_Hinweis;

namespace {

const QString kKeineAnweisung =
    QStringLiteral("Für die Grundbucheinträge wurde in den Programmeinstellungen keine SQL-Anweisung eingegeben.");
const QString kParameter = QStringLiteral("Die Parameter lassen sich nicht zuweisen.");

QString gb_text(const TALB_Grundbuchsuche::Zeile &z)
{
    return QStringLiteral("%1,%2,%3,%4").arg(z.Bezirk, z.Band, z.Blatt, z.LfdNr);
}

} // namespace

TALB_Grundbuchsuche::TALB_Grundbuchsuche(TDM_ALB_ODBC &Modul)
    : m_modul(Modul)
{ }

// Binds just the parameters the statement names, so unlike in the parcel search some may be left
// out: with only :p_BEZIRK and :p_BLATT in the text, band and number of the row have no effect on
// the lookup.
bool TALB_Grundbuchsuche::Setze_Parameter(const Zeile &z)
{
    try {
        ADOQuery_ALB.Schliessen();
        // The table points into z instead of copying the texts, which holds because it lives no
        // longer than this call.
        const std::pair<const char *, const QString *> werte[] = {
            {"p_BEZIRK", &z.Bezirk}, {"p_BAND", &z.Band}, {"p_BLATT", &z.Blatt}, {"p_LFDNR", &z.LfdNr}};
        for (const auto &[name, wert] : werte)
            if (ADOQuery_ALB.Hat_Parameter(QString::fromLatin1(name)))
                ADOQuery_ALB.Setze(QString::fromLatin1(name), *wert);
        return true;
    } catch (const std::exception &) {
        ALB_Hinweis(kParameter);
        return false;
    }
}

void TALB_Grundbuchsuche::Vorschau(const QList<Zeile> &Zeilen, TALBUebernahme &Lauf)
{
    Lauf.Nicht_Alle_Daten = false;
    const QStringList &anweisung = m_modul.Einstellungen().ALB_Grundbuch;
    // A temporary statement makes the test, so ADOQuery_ALB keeps its old text when the method
    // ends here. Leer() trims the joined lines, so a list of blank lines is empty too.
    if (TALBAnweisung(anweisung).Leer()) {
        ALB_Hinweis(kKeineAnweisung);
        return;
    }
    ADOQuery_ALB.Setze_Anweisung(anweisung);
    qz::cadastre::ALB_Vorschau(
        m_modul, ADOQuery_ALB, int(Zeilen.size()), [&](int i) { return Setze_Parameter(Zeilen[i]); },
        [&](int i) { return gb_text(Zeilen[i]); }, Lauf);
}

void TALB_Grundbuchsuche::Importiere(const QList<Zeile> &Zeilen, TALBUebernahme &Lauf)
{
    Lauf.Ergebnis_OK = true;
    const TModulspezifische_Einstellungen &e = m_modul.Einstellungen();
    if (TALBAnweisung(e.ALB_Grundbuch).Leer()) {
        ALB_Hinweis(kKeineAnweisung);
        return;
    }
    if (Lauf.Nicht_Alle_Daten) {
        ALB_Hinweis(QStringLiteral("Nicht alle Daten konnten übernommen werden, überprüfen Sie bitte Ihre "
                                   "SELECT-Anweisung in den Programmeinstellungen!"));
        return;
    }
    ADOQuery_ALB.Setze_Anweisung(e.ALB_Grundbuch);
    // Tested before the first lookup, since the parcels of a sheet are reached only through this
    // second statement.
    if (TALBAnweisung(e.ALB_FlurstueckKey).Leer()) {
        ALB_Hinweis(QStringLiteral("Die ALB-Daten können nicht übernommen werden, da für die Informationen aus den "
                                   "Flurstücken (Schlüssenfeld) keine SQL-Select Anweisung angegeben wurde."));
        return;
    }
    // The last callback ignores its index: it takes the sheet's values from the open result, not
    // from the row the clerk listed.
    qz::cadastre::ALB_Import(
        m_modul, ADOQuery_ALB, int(Zeilen.size()), [&](int i) { return Setze_Parameter(Zeilen[i]); },
        [&](int i) { return gb_text(Zeilen[i]); }, [&](int) { Uebernehme_Blatt(Lauf); }, Lauf);
}

// Row 0 speaks for the whole sheet. With three result rows the entry is ensured once, from the
// first, and each of the three then brings in the parcels of its own f_KEY.
void TALB_Grundbuchsuche::Uebernehme_Blatt(TALBUebernahme &Lauf)
{
    const auto wert = [&](const char *s) { return ADOQuery_ALB.Text(0, QString::fromLatin1(s)); };
    const auto hat = [&](const char *s) { return ADOQuery_ALB.Hat_Spalte(QString::fromLatin1(s)); };
    const QString bezirk = wert("f_BEZIRK");
    const QString nr = wert("f_NR");
    const QString blatt = wert("f_BLATT");
    const QString band = wert("f_BAND");
    // the sheet's entry: found, or appended with the delivered values;
    // its parcels go under it
    m_modul.Grundbuch_Sicherstellen(bezirk, hat("f_BEZIRK"), band, hat("f_BAND"), blatt, hat("f_BLATT"), nr,
                                    hat("f_NR"));
    Lauf.Protokoll << QStringLiteral("Grundbucheintrag: %1,%2,%3,%4 wird gesucht").arg(bezirk, band, blatt, nr);
    // Set once before the loop, as setting the text parses it again and forgets bound values; the
    // passes below only replace p_KEY.
    ADOQuery_Flurstueck.Setze_Anweisung(m_modul.Einstellungen().ALB_FlurstueckKey);
    for (int i = 0; i < ADOQuery_ALB.Anzahl(); ++i)
        Uebernehme_Flurstuecke(i, Lauf);
}

// Takes over the parcels belonging to one result row of the sheet. The try sits inside this
// method, so a row that fails is reported and the loop in Uebernehme_Blatt goes on with the next
// one.
void TALB_Grundbuchsuche::Uebernehme_Flurstuecke(int Zeile, TALBUebernahme &Lauf)
{
    try {
        if (!ADOQuery_Flurstueck.Hat_Parameter(QStringLiteral("p_KEY")))
            throw qz::Exception(QStringLiteral("In der SQL-Anweisung für die Flurstücke (Schlüsselfeld) wurde der "
                                               "Parameter p_KEY nicht gefunden."));
        ADOQuery_Flurstueck.Setze(QStringLiteral("p_KEY"), ADOQuery_ALB.Wert(Zeile, QStringLiteral("f_KEY")));
        ADOQuery_Flurstueck.Oeffnen(m_modul.ADOConnection_ALB());
        // The column names are known only once the statement has run, so this comes after Oeffnen.
        // It stands before the first parcel is filled in: a statement without f_FLUR takes over
        // nothing, not half a parcel.
        for (const char *s : {"f_KEY", "f_GEMARKUNG", "f_FLUR", "f_FLURSTUECK"})
            if (!ADOQuery_Flurstueck.Hat_Spalte(QString::fromLatin1(s)))
                throw qz::Exception(QStringLiteral("In der SQL-Anweisung für die Flurstücke (Schlüsselfeld) muss das "
                                                   "Feld %1 eingetragen sein.")
                                        .arg(QString::fromLatin1(s)));
        // Left at its defaults, because these parcels were found through their sheet and there are
        // no parcel search terms to pass on.
        TDM_ALB_ODBC::Suchangaben suche;
        for (int i = 0; i < ADOQuery_Flurstueck.Anzahl(); ++i)
            m_modul.Fuelle_Flurstueck(ADOQuery_Flurstueck, i, suche, Lauf);
    } catch (const std::exception &f) {
        ALB_Hinweis(QStringLiteral("Tabelle Flurstueck läßt sich nicht öffnen.(") + qz::Meldung_Von(f)
                    + QLatin1Char(')'));
    }
    ADOQuery_Flurstueck.Schliessen();
}
