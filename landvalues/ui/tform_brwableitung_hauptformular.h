#pragma once

// "Ableitung Bodenrichtwerte": the wizard of a derivation of standard land
// values. On the left the groups of the derivation with their buttons and
// the bar of the six steps; on the right the tabs "Schritt 1" to
// "Schritt 5" with the result trees of the steps. The window orders the
// steps (BRWAbleitungsablauf), runs their dialogs and step objects,
// discards the results a rerun makes stale and loads and saves the
// results of the group the clerk selects.

#include "landvalues/ableitung/brwableitungsablauf.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QDate>

#include <array>
#include <functional>
#include <memory>

class QDialog;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class TDM_Datenbanken;
class TDM_DefaultValues;

namespace qz::data {
class DataSet;
}

namespace qz::brw {
class BRWAbleitungsbaum;
class BRWAssistentenbaum;
class BRWKnoten;
class BRWSchrittknopf;
class TBRWAbleitungGruppierung;
class TBRWAbleitungSchritt1;
class TBRWAbleitungSchritt2;
class TBRWAbleitungSchritt3;
class TBRWAbleitungSchritt4;
class TBRWAbleitungSchritt5;
class TDM_Bodenrichtwertableitung;
class TPropertyEditLink;
} // namespace qz::brw

class TForm_BRWAbleitung_Hauptformular : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_BRWAbleitung_Hauptformular(qz::brw::TDM_Bodenrichtwertableitung &Ableitung, TDM_Datenbanken &Datenbanken,
                                     TDM_DefaultValues &Vorgaben, QWidget *owner = nullptr);
    ~TForm_BRWAbleitung_Hauptformular() override;

    // Keeps the derivation's key and opens its groups.
    void Oeffne_Ableitung(int ID);

    // --- the order of the steps ---------------------------------------------------
    void Verwerfe_Ergebnisse(int Gruppe, int Schritt);
    // The object types of the last search's sales (a free selection).
    // Whether the object types of the hits allow a derivation (the message
    // when not); a single type becomes the derivation's.
    bool Pruefe_Objektarten(qz::data::DataSet *ausgabe);
    void Setze_Schrittfreigaben();
    void Sperre_Gruppenauswahl();
    void Gib_Gruppenauswahl_frei();
    void Lade_Gruppe();
    void Speichere_Gruppe();
    void Setze_Objektart(int Objektart);
    // The captions of the zone buttons and of button 3, the titles of the
    // step-1 columns and the visibility of the previous-BRW trees.
    void Setze_Beschriftungen();

    // --- the current group ------------------------------------------------------------
    bool Hat_Gruppen() const;
    int Gruppe() const;
    int Gruppen_Art() const;
    int Zaehler() const; // ART_FUNKTION
    QDate Stichtag() const;
    // Puts the counter into the group row, posts and applies it.
    void Setze_Zaehler(int F);

    // --- handlers -----------------------------------------------------------------------
    void Schritt1Click();
    void Schritt2Click();
    void Schritt3Click();
    void Schritt4Click();
    void Schritt5Click();
    void Schritt6Click();
    // "&Gruppe ausgeben": the report of the group's steps run so far.
    void AusgebenClick();
    void Gruppe_AnlegenClick();
    void Gruppe_BearbeitenClick();
    void Gruppe_LoeschenClick();
    void Zone_NeuClick();
    void Zone_LoeschenClick();
    // The name of a zone edited in place; false when it stays.
    bool Zone_Umbenennen(qz::brw::BRWKnoten *Zone, const QString &Name);
    // A sale dropped on a zone (with Ctrl: a copy).
    void Vertrag_Ablegen(qz::brw::BRWKnoten *Vertrag, qz::brw::BRWKnoten *Zone, bool Kopieren);
    void SchliessenClick();
    void Hilfe_Aktualisieren();

    int Ableitung_ID = 0;
    qint16 Objektart = 0;
    // Shows the wizard's modal dialogs; tests answer for the clerk.
    std::function<int(QDialog &)> Dialog_Zeigen;

    // --- controls ---------------------------------------------------------------------------
    std::array<qz::brw::BRWSchrittknopf *, qz::brw::kAnzahlSchritte + 1> Schrittknopf {};
    QPushButton *Button_Gruppe_Anlegen;
    QPushButton *Button_Gruppe_Bearbeiten;
    QPushButton *Button_Gruppe_Loeschen;
    QPushButton *Button_Zone_Neu;
    QPushButton *Button_Zone_Loeschen;
    QPushButton *Button_Ausgeben;
    QPushButton *Button_Schliessen;
    QTabWidget *PageControl;
    std::array<QWidget *, qz::brw::kAnzahlSchritte> Reiter {};
    QSplitter *Splitter_Schritt3;
    QSplitter *Splitter_Schritt4;

    // The trees: groups, step 1, step 2, step 3 (sales, previous BRW),
    // step 4 (previous BRW, sales), step 5.
    enum Baumart { Gruppen, S1, S2, S3_Vertraege, S3_BRW, S4_BRW, S4_Vertraege, S5, kBaeume };
    qz::brw::BRWAbleitungsbaum &Baum(Baumart b) const { return *m_baeume[b]; }
    qz::brw::BRWAssistentenbaum *Ansicht(Baumart b) const { return m_ansichten[b]; }

    std::unique_ptr<qz::brw::TBRWAbleitungGruppierung> Gruppierung;
    std::unique_ptr<qz::brw::TBRWAbleitungSchritt1> Schritt1;
    std::unique_ptr<qz::brw::TBRWAbleitungSchritt2> Schritt2;
    std::unique_ptr<qz::brw::TBRWAbleitungSchritt3> Schritt3;
    std::unique_ptr<qz::brw::TBRWAbleitungSchritt4> Schritt4;
    std::unique_ptr<qz::brw::TBRWAbleitungSchritt5> Schritt5;

protected:
    void FormShow() override;
    void reject() override;
    void done(int r) override;

private:
    void Baeume_Anlegen();
    void Leiste_Anlegen(QWidget *links);
    void Gruppen_Aktualisieren();
    void Gruppe_Dialog(bool Neuanlage);
    // Runs a step with its button disabled, the titles renewed at its end.
    void Schritt_Ausfuehren(int Schritt, const std::function<void()> &Titel,
                            const std::function<void(int Gruppe)> &Lauf);
    void Lade_Schritt1_Parameter();
    bool Schritt1_Auswahl();
    void Bearbeite_Schritt1(qz::brw::BRWKnoten *Knoten, int Spalte);
    void Bearbeite_Schritt2(qz::brw::BRWKnoten *Knoten, int Spalte);
    bool Beende_Zonenname();
    int Zeige(QDialog &d);
    void Leere_Schritt(int Schritt);

    qz::brw::TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_Datenbanken &m_dm;
    TDM_DefaultValues &m_vorgaben;
    std::array<std::unique_ptr<qz::brw::BRWAbleitungsbaum>, kBaeume> m_baeume;
    std::array<qz::brw::BRWAssistentenbaum *, kBaeume> m_ansichten {};
    qz::brw::TPropertyEditLink *m_editor = nullptr;
    QLineEdit *m_zonenname = nullptr;
    qz::brw::BRWKnoten *m_zonenknoten = nullptr;
    bool m_geschlossen = false;
};
