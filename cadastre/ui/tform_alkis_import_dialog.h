#pragma once

#include "cadastre/tadresse.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class IAlkisDialogConfig;
class TAlkisEinstellungen;
class TAlkisRequest;
class TAlkisResponse;
class TFlurstueck;
class TGrundbuch;
class TGrundbuchList;
namespace qz {
struct Dienste;
}

// The answer of a cadastre search: fetched through the client (once more
// from the secondary service when the first answers with an error), the
// protocol of what was found, the land-register entries with their parcels
// to tick, and the address of the parcel under the cursor. "&Daten aus
// Alkis übernehmen" writes the ticked entries (and the address) into the
// open contract.
class TForm_Alkis_Import_Dialog : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Alkis_Import_Dialog(QWidget *owner, TAlkisRequest &Anfrage, IAlkisDialogConfig &Config, qz::Dienste &Dienste);
    ~TForm_Alkis_Import_Dialog() override;

    // Fetches and shows the answer; raises the fetch error (the dialog is
    // then not to be shown).
    void Starten();

    void Rufe_Daten_Ab(TAlkisRequest &Anfrage);
    void Zeige_Daten();
    static void Entferne_Doppelte_Flurstuecke(TGrundbuchList &Grundbuecher);
    void Pruefe_Gefundene_Flurstuecke();
    void Fuege_Grundbuch_Ein(TGrundbuch &Grundbuch);
    void Erzeuge_Spalten();
    // The ticked entries in tree order (not owned by the list).
    std::vector<TGrundbuch *> Get_Ausgewaehlte_Grundbuecher() const;
    void Zeige_Adresse_Grundbuch(const TGrundbuch *Grundbuch);
    void Zeige_Adresse(const TFlurstueck *Flurstueck);
    void Leere_Adresse();
    void Button_OKClick();
    void VSTHeaderClick(int Spalte);
    void Zeige_Adresse_Knoten(QTreeWidgetItem *Knoten);

    bool Alle_Markiert = false;
    TAlkisResponse *Antwort() const { return m_antwort.get(); }

    QLabel *Label_Protokoll;
    QPlainTextEdit *Memo_Protokoll;
    QWidget *Panel_Baum;
    QLabel *Label_Ueberschrift;
    QTreeWidget *VST;
    QCheckBox *cbAdresse;
    QLineEdit *Edit_Ort;
    QLineEdit *Edit_Strasse;
    QLineEdit *Edit_Hausnummer;

private:
    TAlkisRequest &m_anfrage;
    IAlkisDialogConfig &m_config;
    qz::Dienste &m_dienste;
    TAlkisEinstellungen *m_einstellungen;
    std::unique_ptr<TAlkisResponse> m_antwort;
    // a copy of the chosen parcel's address (the parcel may go as a repeat)
    std::optional<TAdresse> m_adresse;
    void Flurstuecksknoten_Erneuern();
};
