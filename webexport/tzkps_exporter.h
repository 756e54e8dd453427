#pragma once

// One export run for the web edition as the main window drives it: the
// records of the chosen contracts, built one by one (their rows read ahead in
// blocks when announced), then the archive.

#include "core/mainf_anbindung.h"

#include <memory>
#include <vector>

namespace qz {
class Datenbankdienst;
}

namespace qz::webexport {

class TDM_ZKPS_Export;
class TVertrag;

class TZKPS_Exporter final : public qz::mainf::ZKPS_Exporter
{
public:
    // zielordner: the folder of the export file; auswahl: photos stored in
    // the database are exported too; ablageordner: the office's folders, the
    // only ones photos kept outside the database are taken from.
    TZKPS_Exporter(qz::Datenbankdienst &datenbank, const QString &zielordner, bool auswahl,
                   const QStringList &ablageordner = {});
    ~TZKPS_Exporter() override;

    void Vertraege_Ankuendigen(const QStringList &ids) override;
    void Lese_Vertrag(int id) override;
    void Erzeuge_Exportdatei(const QString &datei) override;
    QStringList Ausgelassen() const override;

    const std::vector<std::unique_ptr<TVertrag>> &Vertraege() const { return m_vertraege; }

private:
    std::unique_ptr<TDM_ZKPS_Export> m_dm;
    std::vector<std::unique_ptr<TVertrag>> m_vertraege;
};

} // namespace qz::webexport
