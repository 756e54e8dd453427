/*
 * Describes the parcel search to the input dialog and turns the dialog's rows into the list of
 * parcels to request. Pruefe_Eingaben checks the rows without changing the request;
 * Erzeuge_Anfrageliste repeats no check, so it is meant to follow a successful one. Field names
 * link the methods: the texts from Get_Eingabefelder are the ones the rows are read by.
 */
#include "cadastre/talkisflurstueckrequest.h"

#include "cadastre/alkiseingaben.h"
#include "cadastre/talkiseinstellungen.h"
#include "platform/data/dataset.h"

using qz::cadastre::Feldtext;

TAlkisFlurstueckRequest::TAlkisFlurstueckRequest(const TAlkisEinstellungen *Einstellungen)
    : m_mitFolge(Einstellungen && Einstellungen->FLURSTUECK_FOLGE_FLURSTUECK_BEZOGEN)
{
    // The base constructor has set kind 0; this also sets the status text expected for a search.
    Setze_Abruftyp(1);
}

QStringList TAlkisFlurstueckRequest::Get_Spaltentitel() const
{
    return {QStringLiteral("Bezirk"), QStringLiteral("Blatt"), QStringLiteral("Laufende Nr.")};
}

QStringList TAlkisFlurstueckRequest::Get_Eingabefelder() const
{
    QStringList f {QStringLiteral("Gemarkung"), QStringLiteral("Gemarkungsschlüssel"), QStringLiteral("Flur"),
                   QStringLiteral("Flurstück")};
    if (m_mitFolge)
        f << QStringLiteral("Folge");
    return f;
}

bool TAlkisFlurstueckRequest::Pruefe_Eingaben(qz::data::DataSet &Eingaben, QString &Meldung) const
{
    bool gut = true;
    Meldung.clear();
    // Each violation overwrites the message, so the last one found is reported: a row with all
    // fields empty ends with the text about the missing Flurstück.
    const auto verstoss = [&](const char *text) {
        gut = false;
        Meldung = QString::fromUtf8(text);
    };
    qz::cadastre::Alle_Zeilen(Eingaben, [&] {
        if (Feldtext(Eingaben, QStringLiteral("Flur")).isEmpty())
            verstoss("Flur darf nicht leer sein!");
        if (Feldtext(Eingaben, QStringLiteral("Gemarkung")).isEmpty()
            && Feldtext(Eingaben, QStringLiteral("Gemarkungsschlüssel")).isEmpty())
            verstoss("Gemarkung und Gemarkungsschlüssel dürfen nicht gleichzeitig leer sein!");
        const QString nummer = Feldtext(Eingaben, QStringLiteral("Flurstück"));
        const qsizetype strich = nummer.indexOf(QLatin1Char('/'));
        // Only the part before the slash is required: "/3" is refused, "12/" and "12" pass.
        if (strich >= 0) {
            if (strich == 0)
                verstoss("Flurstück Zähler darf nicht leer sein!");
        } else if (nummer.isEmpty()) {
            verstoss("Flurstück darf nicht leer sein!");
        }
    });
    return gut;
}

void TAlkisFlurstueckRequest::Erzeuge_Anfrageliste(qz::data::DataSet &Eingaben)
{
    auto liste = std::make_unique<TFlurstueckList>();
    // The column is optional; without it the parcels keep the Flurstuecksfolge they were
    // constructed with.
    const bool mitFolge = Eingaben.findField(QStringLiteral("Folge")) != nullptr;
    qz::cadastre::Alle_Zeilen(Eingaben, [&] {
        auto f = std::make_unique<TFlurstueck>(Feldtext(Eingaben, QStringLiteral("Gemarkung")),
                                               Feldtext(Eingaben, QStringLiteral("Flur")),
                                               Feldtext(Eingaben, QStringLiteral("Flurstück")));
        f->Gemarkungsschluessel = Feldtext(Eingaben, QStringLiteral("Gemarkungsschlüssel"));
        if (mitFolge)
            f->Flurstuecksfolge = Feldtext(Eingaben, QStringLiteral("Folge"));
        liste->Add(std::move(f));
    });
    // Replaced only once all rows are read, so an exception on the way leaves the former list in
    // place.
    Anfrageliste = std::move(liste);
}
