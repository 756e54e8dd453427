/*
 * Stores the identifying data of one service variant and leaves its settings pointer null, to be
 * filled later.
 */
#include "cadastre/talkisschnittstelle.h"

TAlkisSchnittstelle::TAlkisSchnittstelle(int Art, const QString &Kuerzel, const QString &Bezeichnung,
                                         const QString &Version, const QString &Einstellungsgruppe)
    : Art(Art)
    , Bezeichnung(Bezeichnung)
    , Version(Version)
    , Einstellungsgruppe(Einstellungsgruppe)
    , Kuerzel(Kuerzel)
{ }
