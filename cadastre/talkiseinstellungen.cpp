/*
 * Describes the settings as a table of names and member pointers, so that loading and storing can
 * loop over them instead of naming each field. Eigenschaften() supplies the table, and Wert() and
 * Setze_Wert() use an entry to read or set the matching field of one object as text. A new setting
 * needs its field in the class and its entry here; without the entry, such a loop passes it by.
 */
#include "cadastre/talkiseinstellungen.h"

const std::vector<TAlkisEinstellungen::Eigenschaft> &TAlkisEinstellungen::Eigenschaften()
{
    using T = TAlkisEinstellungen;
    // These builders keep each entry consistent: the pointer that fits Art is set and the other is
    // null. Wert() and Setze_Wert() rely on this.
    const auto schalter = [](const char *name, bool T::*feld) {
        return Eigenschaft {name, Typ::Schalter, feld, nullptr, false, true};
    };
    const auto text = [](const char *name, QString T::*feld) {
        return Eigenschaft {name, Typ::Text, nullptr, feld, false, true};
    };
    // Built like a text entry, but marked Geheim, which sends the value to the secret store rather
    // than the table.
    const auto geheim = [](const char *name, QString T::*feld) {
        return Eigenschaft {name, Typ::Text, nullptr, feld, true, true};
    };
    // Built on the first call and shared from then on. The member pointers belong to no particular
    // object, so one table serves all of them. The names double as storage keys: after renaming
    // one, its stored value would no longer be found. FLURSTUECK_FOLGE is written out because it
    // alone has Gespeichert false.
    static const std::vector<Eigenschaft> t = {
        schalter("AKTIV", &T::AKTIV),
        text("SERVER_URL", &T::SERVER_URL),
        text("SERVER_BENUTZER", &T::SERVER_BENUTZER),
        geheim("SERVER_PASSWORT", &T::SERVER_PASSWORT),
        text("SERVER_URL_SEKUNDAER", &T::SERVER_URL_SEKUNDAER),
        text("SERVER_BENUTZER_SEKUNDAER", &T::SERVER_BENUTZER_SEKUNDAER),
        geheim("SERVER_PASSWORT_SEKUNDAER", &T::SERVER_PASSWORT_SEKUNDAER),
        schalter("AED_INFO_SERVER_AKTIV", &T::AED_INFO_SERVER_AKTIV),
        text("AED_INFO_SERVER_BENUTZER", &T::AED_INFO_SERVER_BENUTZER),
        geheim("AED_INFO_SERVER_PASSWORT", &T::AED_INFO_SERVER_PASSWORT),
        text("AED_INFO_SERVER_CONFIG", &T::AED_INFO_SERVER_CONFIG),
        text("AED_INFO_SERVER_GEMARKUNG", &T::AED_INFO_SERVER_GEMARKUNG),
        text("AED_INFO_SERVER_FLUR", &T::AED_INFO_SERVER_FLUR),
        text("AED_INFO_SERVER_FLURSTUECK", &T::AED_INFO_SERVER_FLURSTUECK),
        text("AED_INFO_SERVER_WSDL_URL", &T::AED_INFO_SERVER_WSDL_URL),
        text("AED_TOKEN_URL", &T::AED_TOKEN_URL),
        text("AED_VERSION", &T::AED_VERSION),
        text("LAENDERKENNUNG", &T::LAENDERKENNUNG),
        Eigenschaft {"FLURSTUECK_FOLGE", Typ::Text, nullptr, &T::FLURSTUECK_FOLGE, false, false},
        schalter("LFNR_IGNORIEREN", &T::LFNR_IGNORIEREN),
        schalter("FLURSTUECK_FOLGE_FLURSTUECK_BEZOGEN", &T::FLURSTUECK_FOLGE_FLURSTUECK_BEZOGEN),
        schalter("APPEND_SPACE_GRUNDBUCHBLATT", &T::APPEND_SPACE_GRUNDBUCHBLATT),
        schalter("ALLOW_ALL_HOSTNAMES", &T::ALLOW_ALL_HOSTNAMES),
        schalter("ALWAYS_TRUST_SSL", &T::ALWAYS_TRUST_SSL),
        text("PROFILE_ID", &T::PROFILE_ID),
        text("REQUEST_ID", &T::REQUEST_ID),
        text("KOORD_SYSTEM", &T::KOORD_SYSTEM),
        text("KOORD_RUNDUNG", &T::KOORD_RUNDUNG),
        text("KOORD_SELEKTION", &T::KOORD_SELEKTION),
        schalter("FLOOR_OWNING_VERIFICATION", &T::FLOOR_OWNING_VERIFICATION),
        schalter("CADASTRE_FROM_PARCEL_SELECTION", &T::CADASTRE_FROM_PARCEL_SELECTION),
        schalter("STREET_ALTERNATIVE", &T::STREET_ALTERNATIVE),
    };
    return t;
}

QString TAlkisEinstellungen::Wert(const Eigenschaft &e) const
{
    // Art decides before a pointer is followed, since the one for the other type is null.
    if (e.Art == Typ::Schalter)
        return this->*e.Schalter ? QStringLiteral("1") : QStringLiteral("0");
    return this->*e.Text;
}

// Text is taken unchanged. For a switch "0", "true" and an empty text all mean off, and Wert()
// afterwards gives "0", not the text passed in.
void TAlkisEinstellungen::Setze_Wert(const Eigenschaft &e, const QString &Wert)
{
    if (e.Art == Typ::Schalter)
        this->*e.Schalter = Wert == QLatin1String("1");
    else
        this->*e.Text = Wert;
}
