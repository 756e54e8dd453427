#pragma once

// "Diagrammgruppe öffnen": the stored diagram groups of the free selection
// or of the object type of a sub-market's object kind; OK takes the group
// whose name is typed or clicked (exactly, letter case included).

#include "diagrams/diagrammgruppen.h"
#include "search/profiles/tdm_suchprofile.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

class TForm_DiagrammgruppeOeffnen : public TForm_StdDlg
{
    Q_OBJECT
public:
    void accept() override;
    explicit TForm_DiagrammgruppeOeffnen(QWidget *owner = nullptr);
    ~TForm_DiagrammgruppeOeffnen() override;

    bool Ausfuehren();
    // The ART of the main rows listed (search kind + 1000).
    int Gruppenart() const { return m_suchart + qz::diagrams::kHauptgruppe; }
    int Gruppe() const { return m_gruppe; }

    QRadioButton *RadioFreieSelektion;
    QRadioButton *RadioKaufpreisauskunft;
    QLabel *LabelTeilmarkt, *LabelObjektart;
    QComboBox *ComboTeilmarkt;
    QComboBox *ComboObjektart;
    QTableWidget *DBGrid1;
    QLineEdit *EditName;
    QPlainTextEdit *MemoBeschreibung;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void Aktualisieren();
    void Teilmarkt_Anwenden();
    void Objektart_Anwenden();
    void Zeile_Gewaehlt();

    int m_suchart = qz::diagrams::kSuchart_Freie_Selektion;
    int m_gruppe = -1;
    bool m_namenspruefung = true;
    int m_teilmarkt = -1;
    QList<qz::diagrams::Listeneintrag> m_teilmaerkte;
    QList<qz::diagrams::Listeneintrag> m_objektarten;
    QList<qz::search::Suchprofil_Zeile> m_zeilen;
    bool m_offen = false;
};
