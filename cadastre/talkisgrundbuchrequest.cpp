/*
 * Describes the land-register search to the input dialog and turns the dialog's rows into the list
 * of sheets to request. The check demands only a district by name or key; an empty Blatt passes
 * here and is refused when the request file is built.
 */
#include "cadastre/talkisgrundbuchrequest.h"

#include "cadastre/alkiseingaben.h"
#include "cadastre/talkiseinstellungen.h"

using qz::cadastre::Feldtext;

TAlkisGrundbuchRequest::TAlkisGrundbuchRequest(const TAlkisEinstellungen *Einstellungen)
    : m_leerzeichenAnhaengen(Einstellungen && Einstellungen->APPEND_SPACE_GRUNDBUCHBLATT)
{
    // Replaces the kind 0 set by the base constructor and with it the expected status.
    Setze_Abruftyp(2);
}

QStringList TAlkisGrundbuchRequest::Get_Spaltentitel() const
{
    return {QStringLiteral("Bezirk"), QStringLiteral("Blatt"), QStringLiteral("Laufende Nr."),
            QStringLiteral("Bezirksschlüssel")};
}

QStringList TAlkisGrundbuchRequest::Get_Eingabefelder() const
{
    return {QStringLiteral("Grundbuchbezirk"), QStringLiteral("Grundbuchbezirkschlüssel"), QStringLiteral("Band"),
            QStringLiteral("Blatt"), QStringLiteral("lfdNr")};
}

bool TAlkisGrundbuchRequest::Pruefe_Eingaben(qz::data::DataSet &Eingaben, QString &Meldung) const
{
    bool gut = true;
    Meldung.clear();
    qz::cadastre::Alle_Zeilen(Eingaben, [&] {
        // One of the two is enough, and one row without both makes the whole input invalid.
        if (Feldtext(Eingaben, QStringLiteral("Grundbuchbezirk")).isEmpty()
            && Feldtext(Eingaben, QStringLiteral("Grundbuchbezirkschlüssel")).isEmpty()) {
            gut = false;
            Meldung =
                QStringLiteral("Grundbuchbezirk und Grundbuchbezirkschlüssel dürfen nicht gleichzeitig leer sein!");
        }
    });
    return gut;
}

void TAlkisGrundbuchRequest::Erzeuge_Anfrageliste(qz::data::DataSet &Eingaben)
{
    auto liste = std::make_unique<TGrundbuchList>();
    qz::cadastre::Alle_Zeilen(Eingaben, [&] {
        auto g = std::make_unique<TGrundbuch>();
        g->Grundbuchbezirk = Feldtext(Eingaben, QStringLiteral("Grundbuchbezirk"));
        g->Grundbuchbezirkschluessel = Feldtext(Eingaben, QStringLiteral("Grundbuchbezirkschlüssel"));
        g->Blatt = Feldtext(Eingaben, QStringLiteral("Blatt"));
        g->LaufendeNummer = Feldtext(Eingaben, QStringLiteral("lfdNr"));
        // With the setting on, "123" becomes "123 ", while "123 " stays as it is. An empty Blatt
        // gets no space, as it would otherwise pass the file builder's test for a missing sheet.
        if (m_leerzeichenAnhaengen && !g->Blatt.isEmpty() && !g->Blatt.endsWith(QLatin1Char(' ')))
            g->Blatt += QLatin1Char(' ');
        liste->Add(std::move(g));
    });
    // The old list is given up only when the new one is complete.
    Anfrageliste = std::move(liste);
}
