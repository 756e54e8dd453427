/*
 * Holds one land-register entry and hands its parcels to a list that takes over their ownership; a
 * null parcel is ignored.
 */
#include "cadastre/tgrundbuch.h"

TGrundbuch::TGrundbuch()
    : ID(QUuid::createUuid())
{ }

void TGrundbuch::Add_Flurstueck(std::unique_ptr<TFlurstueck> Flurstueck)
{
    if (Flurstueck)
        Flurstuecke.Add(std::move(Flurstueck));
}

void TGrundbuch::Entferne_Flurstueck(int Index)
{
    Flurstuecke.Delete(Index);
}

QString TGrundbuch::Get_Kurztext() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(Grundbuchbezirk, Grundbuchbezirkschluessel, Band, Blatt);
}
