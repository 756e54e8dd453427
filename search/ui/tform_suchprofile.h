#pragma once

#include "search/ui/tform_profilordner.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QLineEdit;
class QTreeWidgetItem;
class TDM_Suchprofile;
namespace qz::search {
struct Suchprofil_Zeile;
}

// The dialog in which a clerk names a search profile and chooses its folder
// (save mode 0) or chooses a stored profile (open mode 1). It shows the
// profiles of one kind as a tree of folders, creates, renames, deletes and
// moves folders and profiles, and exports chosen profiles to an exchange
// file or imports them from one. Every change is written at once and the
// tree is built again from the database.
class TForm_Suchprofile : public TForm_Profilordner
{
    Q_OBJECT
public:
    TForm_Suchprofile(QWidget *owner, TDM_Suchprofile &Store, int Art, int Modus);
    ~TForm_Suchprofile() override;

    // Shows the dialog modally; true when closed with OK.
    virtual bool Ausfuehren();

    const int Art;
    const int Modus; // 0 save, 1 open
    int Profiltyp = 0;
    bool Standardprofile = false;
    int Suchart = 0;

    QLineEdit *EditFilter;

    void FormShow() override;

    void Baum_Aufbauen();

    void Profil_Loeschen() override;
    void Ordner_Anlegen() override;
    void Ordner_Loeschen() override;
    bool Ziehen_Erlaubt(const QTreeWidgetItem *Knoten) const override;
    bool Ablegen_Erlaubt(const QTreeWidgetItem *Ziel) const override;

    void Import_Klick() override;
    bool Oeffnungsmodus() const override { return Modus == 1; }
    bool Profile_Exportieren(const QList<int> &IDs, const QString &Dateiname) override;
    bool Profile_Importieren(const QString &Dateiname, int Ordner);

    static bool Knoten_Geschuetzt(const QTreeWidgetItem *k);

protected:
    QList<Auswahlzeile> Exportzeilen() const override;
    // Enter in the name of the profile to save confirms at once.
    bool FormKeyPress(QKeyEvent *key) override;

private:
    void Aufgeklappt(QTreeWidgetItem *k, bool auf) override;
    bool Speichermodus() const override { return Modus == 0; }
    bool Speichern_OK() override;
    // The base's check; the chosen row is a profile.
    bool Oeffnen_OK() override;
    int Listen_ART() const override { return Art; }
    void Liste_Neu() override;
    bool Standardschutz(const QTreeWidgetItem *k) const;
    // The focused node of that kind (1 folder, 2 profile) that may be
    // deleted or renamed; null after the refusal was shown.
    QTreeWidgetItem *Aenderbarer_Knoten(int Knotenart_, bool Loeschen);
    void Umbenennen(int Knotenart_) override;
    const qz::search::Profilzeile *Zeile_Suchen(const Zeilenbedingung &Bedingung) const override;

    TDM_Suchprofile &m_store;
    QList<qz::search::Suchprofil_Zeile> m_zeilen;
    bool m_aufbau = false;
};
