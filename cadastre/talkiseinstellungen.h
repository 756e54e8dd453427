#pragma once

#include <QString>

#include <vector>

// The settings of one cadastre service variant: rows of EINSTELLUNGEN in
// the variant's group, one per property, keyed by the property's name.
// Switches are stored as "1"/"0". The passwords are kept in the user's
// secret store (core/geheimablage.h), never in the table.
class TAlkisEinstellungen
{
public:
    enum class Typ { Schalter, Text };
    // One named property of the storage table.
    struct Eigenschaft {
        const char *Name;
        Typ Art;
        bool TAlkisEinstellungen::*Schalter;
        QString TAlkisEinstellungen::*Text;
        bool Geheim; // kept in the secret store
        bool Gespeichert; // false for the read-only key
    };
    // The properties in declaration order (the order of loading and storing).
    static const std::vector<Eigenschaft> &Eigenschaften();

    // The value as the storage writes it ("1"/"0" for switches).
    QString Wert(const Eigenschaft &e) const;
    // Takes a stored value: a switch is on only for "1".
    void Setze_Wert(const Eigenschaft &e, const QString &Wert);

    bool AKTIV = false;
    QString SERVER_URL;
    QString SERVER_BENUTZER;
    QString SERVER_PASSWORT;
    QString SERVER_URL_SEKUNDAER;
    QString SERVER_BENUTZER_SEKUNDAER;
    QString SERVER_PASSWORT_SEKUNDAER;
    bool AED_INFO_SERVER_AKTIV = false;
    QString AED_INFO_SERVER_BENUTZER;
    QString AED_INFO_SERVER_PASSWORT;
    QString AED_INFO_SERVER_CONFIG;
    QString AED_INFO_SERVER_GEMARKUNG;
    QString AED_INFO_SERVER_FLUR;
    QString AED_INFO_SERVER_FLURSTUECK;
    QString AED_INFO_SERVER_WSDL_URL;
    QString AED_TOKEN_URL;
    QString AED_VERSION;
    QString LAENDERKENNUNG;
    QString FLURSTUECK_FOLGE;
    bool LFNR_IGNORIEREN = false;
    bool FLURSTUECK_FOLGE_FLURSTUECK_BEZOGEN = false;
    bool APPEND_SPACE_GRUNDBUCHBLATT = false;
    bool ALLOW_ALL_HOSTNAMES = false;
    bool ALWAYS_TRUST_SSL = false;
    QString PROFILE_ID;
    QString REQUEST_ID;
    QString KOORD_SYSTEM;
    QString KOORD_RUNDUNG = QStringLiteral("2");
    QString KOORD_SELEKTION;
    bool FLOOR_OWNING_VERIFICATION = false;
    bool CADASTRE_FROM_PARCEL_SELECTION = false;
    bool STREET_ALTERNATIVE = false;

    // Not stored: the exchange files stay in the working folder.
    bool Supportmodus = false;
};
