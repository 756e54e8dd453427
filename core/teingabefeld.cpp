/*
 * Runs the catalogue texts through kurzerText once, in the constructor, and derives the node kind,
 * the value class and the upper-case SQL aliases from the stored record on each call. Both lookup
 * aliases build on Spaltenalias, so a change to its rule changes them too, and both pass
 * pruefeLookup first.
 */
#include "core/teingabefeld.h"

#include "core/qzexception.h"
#include "core/utilsstrings.h"

namespace {

QString getrimmt(const QString &text)
{
    return Trimme_Zeichen(QLatin1Char('B'), QChar(), text);
}

} // namespace

TEingabefeld::TEingabefeld(const Daten &daten, int hoechsteObjektart)
    : m_daten(daten)
    , m_objektarten(hoechsteObjektart)
{
    m_daten.bezeichnung = kurzerText(m_daten.bezeichnung);
    m_daten.feldname = kurzerText(m_daten.feldname);
    m_daten.tabellenpraefix = kurzerText(m_daten.tabellenpraefix);
    m_daten.maske = kurzerText(m_daten.maske);
    // The initialiser list has already copied the kind, so the test is valid here. For other kinds
    // the reference texts are dropped and their getters return empty strings.
    if (Ist_Lookupfeld()) {
        m_daten.refTabelle = kurzerText(m_daten.refTabelle);
        m_daten.refFeld = kurzerText(m_daten.refFeld);
        m_daten.refErgebnis = kurzerText(m_daten.refErgebnis);
    } else {
        m_daten.refTabelle.clear();
        m_daten.refFeld.clear();
        m_daten.refErgebnis.clear();
    }
}

TEingabefeld::~TEingabefeld()
{
    m_objektarten.Leeren();
}

void TEingabefeld::Get_Bezeichnung(QString &text) const
{
    text = m_daten.bezeichnung;
}

int TEingabefeld::Get_Knotentyp() const
{
    switch (m_daten.art) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: return m_daten.art + 1;
    case 7:
    case 8: return 8;
    default: return -1;
    }
}

void TEingabefeld::Setze_Maske(const QString &maske)
{
    m_daten.maske = kurzerText(maske);
}

int TEingabefeld::Werttyp() const
{
    if (m_daten.art <= 3)
        return m_daten.art;
    if (m_daten.art <= 8)
        return 4;
    throw qz::Exception(QStringLiteral("Ungültige Wertyp! (%1)").arg(m_daten.art));
}

QString TEingabefeld::Spaltenalias() const
{
    // The cut comes last and takes from the prefix first: a 29-character name with the prefix T1
    // makes 31 characters and loses the 1.
    return getrimmt((m_daten.feldname + m_daten.tabellenpraefix).toUpper()).left(30);
}

void TEingabefeld::pruefeLookup() const
{
    if (!Ist_Lookupfeld())
        throw qz::Exception(
            QStringLiteral("Die Abfrage der Lookup-Daten ist nur bei Steuerfeldern/Memofeldern erlaubt."));
}

QString TEingabefeld::Lookup_Feldalias() const
{
    pruefeLookup();
    return getrimmt(Spaltenalias().toUpper());
}

QString TEingabefeld::Lookup_Tabellenalias() const
{
    pruefeLookup();
    // The limit applies to the joined text: a table name of 10 characters leaves 18 for the column
    // alias.
    return (getrimmt(m_daten.refTabelle) + getrimmt(Spaltenalias())).left(28).toUpper();
}
