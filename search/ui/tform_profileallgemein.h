#pragma once

#include "search/ui/tform_profilordner.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class TDM_ProfileAllgemein;
namespace qz::search {
struct Profil_Allgemein_Zeile;
}

// The dialog of the general profiles: a clerk names a profile and chooses
// its folder (saving mode 0) or chooses a stored profile (opening mode 1)
// of one kind (0..3). It creates, renames, deletes and moves folders and
// profiles, marks a field selection as the user's standard, and exchanges
// profiles of the field-selection kinds through files. It manages PROFILE
// rows only; the caller writes or reads the profile's content under
// Profil_ID.
class TForm_ProfileAllgemein : public TForm_Profilordner
{
    Q_OBJECT
public:
    TForm_ProfileAllgemein(QWidget *owner, std::unique_ptr<TDM_ProfileAllgemein> Store);
    ~TForm_ProfileAllgemein() override;

    // Raises EUngueltigeProfilart for a kind outside 0..3.
    void SetProfilart(int Profilart);
    void SetModus(int Modus);
    void SetSofortSpeichern(bool Sofort) { m_sofort = Sofort; }
    // Shows the dialog modally; true when closed with OK.
    virtual bool Ausfuehren();
    TDM_ProfileAllgemein &Store() const { return *m_store; }
    int Modus() const { return m_modus; }
    int ART() const;

    bool Standardprofile_Behandeln = false;

    QPushButton *btnStandard;

    void FormShow() override;

    void Baum_Aufbauen();

    void Profil_Loeschen() override;
    void Standardprofil_Setzen();
    void Ordner_Anlegen() override;
    void Ordner_Loeschen() override;
    bool Ziehen_Erlaubt(const QTreeWidgetItem *Knoten) const override;
    bool Ablegen_Erlaubt(const QTreeWidgetItem *Ziel) const override;

    void Import_Klick() override;
    bool Oeffnungsmodus() const override { return m_modus == 1; }
    bool Profile_Exportieren(const QList<int> &IDs, const QString &Dateiname) override;
    bool Profile_Importieren(const QString &Dateiname, int Ordner);

protected:
    QList<Auswahlzeile> Exportzeilen() const override;

private:
    void Aufgeklappt(QTreeWidgetItem *k, bool auf) override;
    bool Speichermodus() const override { return m_modus == 0; }
    bool Speichern_OK() override;
    int Listen_ART() const override { return ART(); }
    void Liste_Neu() override;
    const qz::search::Profilzeile *Zeile_Suchen(const Zeilenbedingung &Bedingung) const override;
    const qz::search::Profil_Allgemein_Zeile *Zeile(int ID) const;
    // The focused node of that kind (1 folder, 2 profile) that may be
    // deleted or renamed; null after the refusal was shown.
    QTreeWidgetItem *Aenderbarer_Knoten(int Knotenart, bool Loeschen);
    void Umbenennen(int Knotenart) override;

    std::unique_ptr<TDM_ProfileAllgemein> m_store;
    int m_profilart = -1;
    int m_modus = 1;
    bool m_sofort = false;
    bool m_aufbau = false;
};
