#pragma once

// The search kinds and the statements of the kinds that run without a
// criteria dialog: contracts of one parcel, of parcels with given GIS info
// texts, with given contract keys or register numbers (all handed over line
// by line by GIS programs), a statement handed over by the market report and
// a stored SQL profile.
//
// The handed-over lines come from outside programs: each is checked before
// it enters a statement (contract keys and Flur as whole numbers, parcel
// numbers as digits, info texts and register numbers in their own character
// set) and a line that does not fit is refused with a qz::Exception naming
// it. An empty list selects no contract (never every contract).

#include "search/engine/suchanfrage.h"

#include <QString>
#include <QStringList>

namespace qz::search {

// The criteria dialog a search kind works with.
enum class Suchformular {
    Keins,
    Unbebaut, // 1
    BebGrdst, // 2
    Werd_Baul, // 3
    FlLandForst, // 4, 19
    WTE, // 5, 6
    Erbbau, // 7 to 10
    WTE_EBR, // 11 to 14
    Geschaeftsbuch, // 101
    SW_Sichtung, // 120
    SW_Auswahl, // 121
    LZ_Sichtung, // 122
    LZ_Auswahl, // 123, 124
    Bodenpreisindizes, // 125
    BRW_Ableitung, // 126
    FreieSelektion, // 201 to 209, and 224 (prepared, not shown)
};

// The dialog a kind creates and runs with (Keins for the kinds without one
// and for unknown numbers).
Suchformular Suchformular_der_Suchart(int Suchart);

// The dialog whose criteria profiles and derivations read for a kind: as
// above, except the register of purchase-price capture (101), whose dialog
// keeps no profiles. Kind 19 answers with the dialog it shares with kind 4.
Suchformular Suchformular_Ermitteln(int Suchart);

// The caption of the criteria dialog of a kind; empty for kinds without one.
QString Suchart_Beschriftung(int Suchart);

// Kinds that run without a dialog: 128, 220 to 223 and 230.
bool Suchart_Ohne_Dialog(int Suchart);

// 220: exactly four lines: Gemarkung, Flur, numerator and denominator of the
// parcel number; an empty part matches an empty field.
QStringList Anweisung_Flurstueck(const QStringList &Teile);

// 221: the parcels with one of the info texts; empty lines are skipped.
QStringList Anweisung_GIS_Infotexte(const QStringList &Zeilen);

// 222 (and 224 first): the contracts with one of the keys; empty lines are
// skipped. Ohne_Schluessel (when given) tells whether no key was handed
// over, in which case the engine says that nothing was found.
QStringList Anweisung_Vertrags_IDs(const QStringList &Zeilen, bool *Ohne_Schluessel = nullptr);

// 223: the contracts with one of the register numbers, each the register
// number text followed directly by the four-digit year; empty lines are
// skipped.
QStringList Anweisung_Registernummern(const QStringList &Zeilen);

// 128: the select line followed by the handed-over text after FROM as one
// entry. Raises when no text was handed over.
QStringList Anweisung_SQL_Uebernehmen(const QStringList &SQL_Liste);

// 230: the select lines, the stored FROM lines and the stored WHERE lines
// (each trimmed, empty ones left out; they carry their own "," and "AND ").
QStringList Anweisung_SQL_Profil(const QStringList &From_Zeilen, const QStringList &Where_Zeilen);

// The messages of the kinds.
QString Meldung_Keine_Vertraege();
QString Meldung_Kein_SQL();
QString Meldung_Kein_SQL_Profil();
QString Meldung_SQL_Profil_Fehlt();

} // namespace qz::search
