#pragma once

#include "cadastre/tadresse.h"
#include "cadastre/talkisliste.h"
#include "cadastre/tnutzung.h"

#include <QString>
#include <QUuid>

#include <memory>

// One parcel of a cadastre exchange.
class TFlurstueck
{
public:
    // A new parcel with its own identity and no uses.
    TFlurstueck();
    // A parcel of a search request: the number text is split at its first
    // "/" into numerator and denominator.
    TFlurstueck(const QString &Gemarkung, const QString &Flur, const QString &Flurstueckstext);

    // "12/3", or "12" without denominator.
    QString Get_Flurstueckstext() const;
    QString Get_Beschreibung() const;
    QString Get_Kurztext() const;

    QUuid ID;
    QString Flur;
    QString Flurstuecksfolge;
    QString Gemarkung;
    QString Gemarkungsschluessel;
    QString Nenner;
    QString Zaehler;
    double Flaeche = 0;
    double Teilflaeche = 0;
    double Rechtswert = 0;
    double Hochwert = 0;
    QString Nutzung;
    QString Bodenschaetzung;
    QString Hinweis;
    QString Katasterkarte;
    QString Lagebezeichnung;
    QString PositionTag;
    QString Verfahrensgebiet;
    // null unless the answer carried one
    std::unique_ptr<TAdresse> Adresse;
    TNutzungenList Nutzungen;
};
