#pragma once

// What the field logic of the land register, the location features and the
// attached objects asks of modules above the core: the lookup lists of
// cadastral districts and parcel coordinates (lookup subsystem), the choice
// lists of the land pages (contract capture) and the photo and document
// window (contract capture). Each implementation registers with
// TDM_Datenbanken (Set_Kataster_Dienst ...) for as long as it exists;
// without one nothing is found, no list is filtered and no window refreshed.

#include "core/tdm_datenbanken.h"

#include <QString>

// Searches in the lookup lists of cadastral districts, their keys and the
// parcel areas and coordinates. Where several rows match, the clerk chooses
// in a picker; a cancelled picker finds nothing.
class TDM_Datenbanken::Kataster_Dienst
{
public:
    virtual ~Kataster_Dienst() = default;
    // The district of a key; empty when there is none (the result is
    // emptied first).
    virtual void Suche_Gemarkung_zu_Schluessel(const QString &Schluessel, QString &Gemarkung) = 0;
    // The key of a district; the result is left as it was when there is none.
    virtual void Suche_Schluessel_zu_Gemarkung(const QString &Gemarkung, QString &Schluessel) = 0;
    // The key of a district within a municipality; false (result empty)
    // when there is none.
    virtual bool Suche_Schluessel_zu_Gemarkung_Gemeinde(const QString &Gemeinde, const QString &Gemarkung,
                                                        QString &Schluessel) = 0;
    // Easting, northing and area of exactly one matching parcel; false
    // (values untouched) for none or several.
    virtual bool Suche_RWHWFlaeche(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                                   const QString &Nenner, double &Rechtswert, double &Hochwert, double &Flaeche) = 0;
};

// The dependent choice lists of the land pages: each reopens its lower list
// for the upper value given, when that list is open.
class TDM_Datenbanken::UBBL_Filter_Dienst
{
public:
    virtual ~UBBL_Filter_Dienst() = default;
    virtual void Filter_ZN_Art_Baul_Nutz(int Art_ID) = 0;
    virtual void Filter_Nutzungsart_Unten(int Oben_ID) = 0;
    virtual void Filter_Quartiercharakter2(int Oben_ID) = 0;
    virtual void Filter_Siedlungscharakter2(int Oben_ID) = 0;
};

// The photo and document window while it exists.
class TDM_Datenbanken::Externe_Objekte_Dienst
{
public:
    virtual ~Externe_Objekte_Dienst() = default;
    // Its save button (only objects stored in the database can be saved).
    virtual void Set_Speichern_Aktiv(bool Aktiv) = 0;
    // Its check box "automatische Vorschau".
    virtual bool Vorschau_Aktiv() const = 0;
    // Shows the preview of the current object.
    virtual void BildVorschau() = 0;
    // Its information area: the icon of the file type (a theme icon name,
    // empty when none is known) and the label text.
    virtual void Zeige_Objekt_Info(const QString &Symbolname, const QString &Text) = 0;
};
