#pragma once

// The shared data modules of a run: created in the start-up order from the
// factories the subsystems registered in the link table, the central data
// module first, and freed in the order of the close. The main window holds
// them; a measurement of the contract cycle builds the same set.

#include "core/mainf_anbindung.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QObject;
class TDM_Datenbanken;

namespace qz::mainf {

class Datenmodule
{
public:
    Datenmodule();
    ~Datenmodule();
    Datenmodule(const Datenmodule &) = delete;
    Datenmodule &operator=(const Datenmodule &) = delete;

    // Creates the modules unless they exist; `einrichten` hears the central
    // data module before the other modules are made.
    void Erzeugen(const TMainF_Anbindung &anbindung, const std::function<void(TDM_Datenbanken &)> &einrichten = {});
    // Creates the central data module alone (unless it exists); a later
    // Erzeugen() makes the others after it.
    void Zentral_Erzeugen(const TMainF_Anbindung &anbindung,
                          const std::function<void(TDM_Datenbanken &)> &einrichten = {});
    // Frees them in the order of the close, each unhooked from the central
    // data module first, then the rest.
    void Freigeben(const TMainF_Anbindung &anbindung);

    bool leer() const { return m_module.empty(); }
    // The module created under the name (null: none).
    QObject *Modul(const QString &name) const;
    TDM_Datenbanken *Zentral() const { return m_zentral; }

private:
    void erzeugen(const TMainF_Anbindung &anbindung, const std::function<void(TDM_Datenbanken &)> &einrichten,
                  bool nurZentral);

    std::vector<std::pair<QString, std::unique_ptr<QObject>>> m_module; // name, module; in creation order
    TDM_Datenbanken *m_zentral = nullptr;
    bool m_vollstaendig = false;
};

} // namespace qz::mainf
