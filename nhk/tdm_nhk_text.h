#pragma once

// Read-only access to the NHK 2000 or NHK 2010 record of one building for
// the document generation, and the copy of a building's NHK records into
// the edit modules for a new building (the contract copy). Nothing is
// written through these modules' own datasets. One instance of each for
// the run (DM_NHK2000_Text, DM_NHK2010_Text).

#include "nhk/tdm_nhk_textmodul.h"

#include <QStringList>

namespace qz::nhk {

// Copies every data column of the current row of Quelle whose name is not
// in Ausnahmen (compared without case) into the current row of Ziel, which
// is put into editing first; Ziel is not posted.
void Kopiere_Datensatz(const data::DataSet &Quelle, data::DataSet &Ziel, const QStringList &Ausnahmen);

} // namespace qz::nhk

class TDM_NHK2000_Text : public TDM_NHK_Textmodul
{
    Q_OBJECT
public:
    explicit TDM_NHK2000_Text(qz::Dienste &Dienste, QObject *owner = nullptr);
    ~TDM_NHK2000_Text() override;

    qz::data::Query &IBQuery_NHK_2000() const { return *m_nhk; }
    qz::data::Query &IBQuery_NHK_2000_AUSST_STD() const { return *m_ausstStd; }
    qz::data::Query &IBQuery_NHK2000_MODIFIZIER() const { return *m_modifizier; }
    qz::data::Query &IBQuery_NHK2000_MOD_GRUNDW() const { return *m_grundwert; }
    qz::data::Query &IBQuery_NHK2000_SONSTIGE() const { return *m_sonstige; }
    qz::data::Query &IBQuery_N_ZuAbschlaege() const { return *m_zuabschlaege; }

    bool Open_NHK2000(int Gebaeude) { return Oeffne_Gebaeude(Gebaeude); }
    bool Open_NHK2000_Query() { return Oeffne_Satz(); }
    void Close_NHK2000();
    bool Open_Sonstige(quint8 Standard);
    bool Open_Modifizier(quint8 Standard);
    void Close_Modifizier();
    bool Open_Grundwert();
    void Close_Grundwert();

    // Copies the NHK 2000 record of the source building with its
    // modification, base-value, other-factor and standard rows into the
    // edit module for the target building. Each standard row keeps its own
    // building kind.
    void Kopiere_NHK2000(int Ziel_Gebaeude, int Quell_Gebaeude);

private:
    void Kopiere_Modifizier(quint8 Standard);
    void Kopiere_Sonstige(quint8 Standard);
    void Kopiere_Ausst_Std();

    std::unique_ptr<qz::data::Query> m_grundwert;
    std::unique_ptr<qz::data::Query> m_zuabschlaege;
};

class TDM_NHK2010_Text : public TDM_NHK_Textmodul
{
    Q_OBJECT
public:
    explicit TDM_NHK2010_Text(qz::Dienste &Dienste, QObject *owner = nullptr);
    ~TDM_NHK2010_Text() override;

    qz::data::Query &IBQuery_NHK_2010() const { return *m_nhk; }
    qz::data::Query &IBQuery_NHK_2010_AUSST_STD() const { return *m_ausstStd; }
    qz::data::Query &IBQuery_NHK2010_MODIFIZIER() const { return *m_modifizier; }
    qz::data::Query &IBQuery_NHK2010_SONSTIGE() const { return *m_sonstige; }

    // The target building of the last copy.
    int Ziel_Gebaeude() const { return m_ziel; }

    bool Open_NHK2010(int Gebaeude) { return Oeffne_Gebaeude(Gebaeude); }
    bool Open_NHK2010_Query() { return Oeffne_Satz(); }
    void Close_NHK2010();
    bool Open_Sonstige();
    bool Open_Modifizier();
    void Close_Modifizier();

    // Copies the NHK 2010 record of the source building with its first
    // modification row, its other corrections of both building parts and
    // its standard cells into the edit module for the target building.
    void Kopiere_NHK2010(int Ziel_Gebaeude, int Quell_Gebaeude);

private:
    void Kopiere_Modifizier();
    void Kopiere_Sonstige();
    void Kopiere_Ausst_Std();

    int m_ziel = -1;
};

extern TDM_NHK2000_Text *DM_NHK2000_Text;
extern TDM_NHK2010_Text *DM_NHK2010_Text;
