/*
 * Turns parcels and registration numbers that a GIS selected into contract IDs and holds what the
 * links share. A lookup builds one condition per column, lets Und_Verbinden join them into one
 * text with one list of values, and runs the result through Vertrags_IDs on the main database.
 * What the GIS sent travels in the value list and not in the SQL text, so conditions and values
 * must stay in the same order. The virtual methods given here are defaults for links that need
 * nothing more.
 */
#include "gis/tgisbasis.h"

#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "gis/gis_abfrage.h"

#include <QFileInfo>

#include <exception>

// Takes over the settings, which must not be null because Einstellungen() dereferences them. The
// database pointer is kept without ownership, so the database has to outlive the link.
TGISBasis::TGISBasis(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank)
    : m_einstellungen(std::move(einstellungen))
    , m_datenbank(datenbank)
{ }

TGISBasis::~TGISBasis() = default;

void TGISBasis::Vertrag_Geschlossen(bool, const QString &) { }

void TGISBasis::Hole_Koordinaten(const QString &, const QString &) { }

// By default both buttons show the contracts; a link with two different operations overrides this
// and looks at the mode.
void TGISBasis::Starte_Button_Aktion(const QString &vertragsIds, int)
{
    Zeige_Vertraege(vertragsIds);
}

QString TGISBasis::Nullen_Links(const QString &text, int breite)
{
    // With width 5, "12" becomes "00012", while "123456" is returned unchanged.
    return text.size() >= breite ? text : QString(breite - text.size(), QLatin1Char('0')) + text;
}

QString TGISBasis::Lese_Befehlswert(const QStringList &zeilen, const QString &schluessel)
{
    for (const QString &z : zeilen) {
        // The key may stand anywhere in the line, and a line ending with the key yields an empty
        // text, just like no match at all.
        const qsizetype i = z.indexOf(schluessel);
        if (i >= 0)
            return z.mid(i + schluessel.size());
    }
    return QString();
}

TGISBasis::Bedingung TGISBasis::Bedingung_Zahl(const QString &spalte, const QString &wert)
{
    // A blank value counts as 0 and so leads to IS NULL. "007" is bound as "7" and also finds a
    // column holding "0007".
    const int zahl = wert.trimmed().isEmpty() ? 0 : qz::StrToInt(wert.trimmed());
    if (zahl == 0)
        return {spalte + QStringLiteral(" IS NULL"), {}};
    // compared as the number's text, so that a text column holding other
    // values than numbers does not fail the lookup
    return {QStringLiteral("(TRIM(LEADING '0' FROM CAST(%1 AS VARCHAR(50))) = CAST(? AS VARCHAR(50)))").arg(spalte),
            {QString::number(zahl)}};
}

TGISBasis::Bedingung TGISBasis::Bedingung_Text(const QString &spalte, const QString &wert)
{
    if (wert.isEmpty())
        return {spalte + QStringLiteral(" IS NULL"), {}};
    Bedingung b {QStringLiteral("(TRIM(LEADING '0' FROM CAST(%1 AS VARCHAR(100))) = TRIM(LEADING '0' FROM CAST(? AS "
                                "VARCHAR(100))))")
                     .arg(spalte),
                 {wert}};
    bool ok = false;
    // For "00" both trimmed sides are empty, so a column holding "0" already matches; the added
    // branch brings in NULL. Its outer parentheses keep the OR from splitting the AND chain built
    // by Und_Verbinden.
    if (wert.trimmed().toInt(&ok) == 0 && ok)
        b.Text = QStringLiteral("(%1 OR (%2 IS NULL))").arg(b.Text, spalte);
    return b;
}

QStringList TGISBasis::Vertrags_IDs(const QString &sql, const QVariantList &werte) const
{
    return qz::gis::Erste_Spalte(m_datenbank, sql, werte);
}

QList<QVariantMap> TGISBasis::Zeilen(const QString &sql, const QVariantList &werte) const
{
    return qz::gis::Abfrage(m_datenbank, sql, werte);
}

TGISBasis::Bedingung TGISBasis::Und_Verbinden(const QList<Bedingung> &teile)
{
    Bedingung b;
    QStringList texte;
    for (const Bedingung &t : teile) {
        texte << t.Text;
        // An IS NULL condition adds no value, which keeps the number of values equal to the number
        // of placeholders.
        b.Werte << t.Werte;
    }
    b.Text = texte.join(QStringLiteral(" AND "));
    return b;
}

void TGISBasis::Suche_Vertraege_zu_Flurstueck(const TFlurstueck &f, QStringList &ziel)
{
    try {
        // With Flur "3", Zaehler "012", an empty Nenner and a district key, the text has three
        // placeholders and one IS NULL, and three values are bound.
        const Bedingung b =
            Und_Verbinden({Bedingung_Zahl(QStringLiteral("F.FLUR"), f.Flur),
                           Bedingung_Text(QStringLiteral("F.FLURSTUCK_1"), f.Zaehler),
                           Bedingung_Text(QStringLiteral("F.FLURSTUCK_2"), f.Nenner),
                           Bedingung_Text(QStringLiteral("F.GEMARKUNGSSCHLUESSEL"), f.Gemarkungsschluessel)});
        // The target list grows only after the query has succeeded; a failing lookup leaves it as
        // it was.
        ziel << Vertrags_IDs(QStringLiteral("SELECT V.ID FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID"
                                            " JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE ")
                                 + b.Text,
                             b.Werte);
    } catch (const std::exception &e) {
        throw qz::Exception(QStringLiteral("Flurstück konnte nicht zugeordnet werden. Exception: ")
                            + qz::Meldung_Von(e));
    }
}

void TGISBasis::Suche_Vertraege_zu_RegNr(const TVertrag &v, QStringList &ziel)
{
    try {
        // The setting decides which column holds the number; both are compared as text without
        // leading zeros.
        const QString spalte =
            Einstellungen().Verwende_Vertragsunternummer() ? QStringLiteral("REG_NR_STR") : QStringLiteral("REG_NR");
        const Bedingung b =
            Und_Verbinden({Bedingung_Zahl(QStringLiteral("REG_JAHR"), v.Jahr), Bedingung_Text(spalte, v.Nummer)});
        ziel << Vertrags_IDs(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE ") + b.Text, b.Werte);
    } catch (const std::exception &e) {
        throw qz::Exception(QStringLiteral("Verträge konnten nicht selektiert werden. Exception: ")
                            + qz::Meldung_Von(e));
    }
}

void TGISBasis::Starte_GIS_Programm(const QString &programm, const QStringList &argumente, bool mussExistieren)
{
    // A directory of that name is refused too, since only a file passes.
    if (mussExistieren && !QFileInfo(programm).isFile())
        throw qz::Exception(programm + QStringLiteral(" konnte nicht gefunden werden."));
    Starte_Programm(programm, argumente, false, false);
}

TGISZweiButtonsBasis::TGISZweiButtonsBasis(std::unique_ptr<TGISEinstellungen> einstellungen,
                                           qz::Datenbankdienst *datenbank, const QString &beschriftung1,
                                           const QString &beschriftung2, const QString &hinweis1,
                                           const QString &hinweis2)
    : TGISBasis(std::move(einstellungen), datenbank)
    , Beschriftung1(beschriftung1)
    , Beschriftung2(beschriftung2)
    , Hinweis1(hinweis1)
    , Hinweis2(hinweis2)
{ }

QList<TGISBasis::Knopf> TGISZweiButtonsBasis::Zwei_Knoepfe() const
{
    return {{Beschriftung1, Hinweis1}, {Beschriftung2, Hinweis2}};
}
