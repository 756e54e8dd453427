#pragma once

// The record of one exported contract: its own fields, the committee's
// designation in the web edition (`Mandant`) and one list per kind of
// sub-record. The lists start absent; the writer visits them in the order
// of `Liste`, which is the order of their containers in the document.

#include "webexport/tbaseclass.h"
#include "webexport/tbaseclasslist.h"

#include <array>
#include <memory>

namespace qz::webexport {

class TVertrag : public TBaseClass
{
public:
    enum class Liste {
        Bes_bauteile_hg,
        Bes_bauteile_ng,
        Ertrag_Gewerbe,
        Ertrag_Wohnen,
        Mieteinheiten, // residential and commercial units together
        Foto,
        Garagen_stellplaetze_hg,
        Gemarkung,
        Gemarkung_FLuF,
        Grundbuch,
        Kaufpreiskorrektur,
        Nebengebaeude_Liste,
        RechteBelastungen,
        ZW_BesondereEinrichtung_HG,
        Hausanschluss_HG,
        Nebenflaechen_Liste,
    };
    static constexpr int Anzahl_Listen = 16;

    explicit TVertrag(const TZKPS_Schluesseltabellen &tabellen);

    QString Mandant;

    // The list of a kind; null while absent.
    TBaseClassList *Liste_von(Liste liste) const { return m_listen[size_t(liste)].get(); }
    // The list, created when absent.
    TBaseClassList &Erzeuge_Liste(Liste liste);
    // A new sub-record of the kind appended to the list (created when
    // absent).
    TBaseClass &Neuer_Satz(Liste liste, Satzart art);
    void Gib_Listen_Frei();

private:
    const TZKPS_Schluesseltabellen &m_tabellen;
    std::array<std::unique_ptr<TBaseClassList>, Anzahl_Listen> m_listen;
};

} // namespace qz::webexport
