#pragma once

// The record kinds of the web-edition export: the contract and its
// sub-records, each with the element of its container and its fixed field
// table (the element names of the document, in their order). The tables are
// the one description of the document's vocabulary; the records, the
// mapping and the writer read them.

#include "webexport/tfeld.h"

#include <QHash>
#include <QString>

#include <span>

namespace qz::webexport {

enum class Satzart {
    Vertrag,
    Nebenflaechen_Liste,
    Hausanschluss_HG,
    ZW_BesondereEinrichtung_HG,
    Garagen_stellplaetze_hg,
    Gemarkung_FLuF,
    RechteBelastungen,
    Foto,
    Kaufpreiskorrektur,
    Ertrag_Gewerbe,
    Ertrag_Wohnen,
    Bes_bauteile_ng,
    Bes_bauteile_hg,
    Gemarkung,
    Grundbuch,
    Nebengebaeude_Liste,
};

struct Satzbeschreibung {
    // the class name of the record kind ("TGemarkung"), for messages
    const char *Klasse;
    // the container element that groups records of this kind inside a
    // contract; empty for the contract itself
    const char *Listenname;
    std::span<const TFeld> Felder;
    // lower-case field name to the index of its first entry
    QHash<QString, int> Index;
};

const Satzbeschreibung &Beschreibung(Satzart art);

} // namespace qz::webexport
