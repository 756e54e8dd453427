#pragma once

// The conversion of several contracts to their standard land value with
// one set of settings, contract by contract: each land row is opened in the
// land price index module (which locks the contract without waiting), the
// settings are copied into it, the conversion runs and the row is stored
// and released before the next contract. A contract that is held elsewhere
// or fails is reported in the protocol and left as it was; the others go on.

#include <QString>
#include <QStringList>

#include <functional>

namespace qz::data {
class DataSet;
}
class TDM_Bodenpreisindex;
namespace qz {
class Anmeldedienst;
struct Dienste;
} // namespace qz

namespace qz::landindex {

class AnpAnBRW_Lauf
{
public:
    AnpAnBRW_Lauf(qz::Dienste &Dienste, TDM_Bodenpreisindex &modul);

    // The run rewrites the stored results of several contracts: it needs
    // the right to recalculate contracts. False with the message when the
    // user lacks it.
    static bool Berechtigt(const qz::Anmeldedienst &Anmeldung, QString &Meldung);

    // The settings (one row with the land columns the conversion uses);
    // not owned. Without settings the contracts' own are used.
    const qz::data::DataSet *Vorgabedaten = nullptr;
    // Takes the base standard land value into the contract's land row when
    // the settings ask for it; false (with its protocol line added) skips
    // the contract unchanged. Without it no base value is fetched.
    std::function<bool(qz::data::DataSet &Land, QStringList &Protokoll)> Uebernehme_Basis_BRW;

    // Converts one contract and adds its lines to the protocol; true when
    // its land row was stored. Without the right nothing is touched.
    bool Vertrag(int ID, QStringList &Protokoll);
    // Set by Vertrag to the contract's register number ("nummer/jahr") when
    // it was skipped because it is held (by the entry window of this program
    // or by another workstation), else empty.
    QString Zuletzt_Gesperrt;

    // Copies the settings into a land row (the contract's own factors and
    // characteristics stay).
    static void Vorgaben_Uebernehmen(const qz::data::DataSet &Vorgaben, qz::data::DataSet &Land);

private:
    void Gesperrt(int ID, const QString &RegNr, QStringList &Protokoll);
    qz::Dienste &m_dienste;
    TDM_Bodenpreisindex &m_modul;
};

} // namespace qz::landindex
