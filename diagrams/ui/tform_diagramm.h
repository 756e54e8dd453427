#pragma once

// "Diagramm": the contracts of a search as a point diagram of two
// characteristics, split into diagram groups that each draw one series in
// their colour and symbol, with the statistics of both characteristics, the
// chart settings, a text document and the stored chart file. Opened
// modally by the result list, which runs the searches the window asks for.

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "diagrams/diagrammkennwerte.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TCheckDBGrid;
class TDiagrammChart;
namespace qz::data {
class DataSet;
class DataSource;
class Query;
} // namespace qz::data

class TForm_Diagramm : public TForm_StdDlg
{
    Q_OBJECT
public:
    struct Dienste {
        // the services of the run (search list and its output list, wait window)
        qz::Dienste &Programm;
        // the profile dialog of the search profiles (save mode for a new group)
        std::function<bool(QWidget *besitzer, qz::mainf::Profildialog &dialog)> Profildialog = {};
        // the stated criteria of the current search: captions and texts
        std::function<std::pair<QStringList, QStringList>()> Kriterien = {};
    };

    // Raises EUngueltigesSuchformular without a criteria form and
    // ENoSearchDialog when the form is none.
    TForm_Diagramm(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Suchformular, Dienste Dienste,
                   QWidget *owner = nullptr);
    ~TForm_Diagramm() override;

    // Opens the grouping of a stored diagram group (ID above 0); its
    // message when it is empty, and the window stays without groups.
    void Gruppierung_Oeffnen(int Gruppe);
    std::function<void()> Textdokument;

    void Diagramm_Aktualisieren();
    void Berechnung();
    int Erzeuge_Datenreihe(qz::data::DataSet &Vertraege, int X, quint32 Farbe, int Symbol, const QString &Titel, int Y);
    void Zeige_Gruppierung(bool An);
    bool Gruppierung_Offen() const;
    void Gruppierung_Aktivieren();
    void Untergruppe_Anlegen();
    void Gruppe_Bearbeiten();
    void Suchprofil_Bearbeiten();
    void Gruppe_Loeschen();
    void Textdokument_Gruppe();
    void Text_Erzeugen();
    // Saves the chart as a stored chart file; false after the message.
    bool Diagramm_Speichern(const QString &Pfad);
    void Einstellungen();
    const QList<qz::diagrams::Kennwertgruppe> &Kennwerte() const { return m_kennwerte; }
    qz::data::Query *Gruppen() const;

    QComboBox *ComboBoxXWert;
    QComboBox *ComboBoxYWert;
    QLineEdit *EditTitle;
    QPushButton *Button1;
    QPushButton *btnBerechnung;
    TDiagrammChart *Chart1;
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1, *BitBtn2, *Button3, *BitBtn4, *BitBtn3, *Bb_extern_Textdokument, *BtnSpeichern;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBoxLegende;
    QTreeWidget *vtBerechnung = nullptr;
    QGroupBox *PanelGruppierung;
    TCheckDBGrid *CheckDBGrid1;
    QPushButton *Bb_Bearbeiten, *BitBtnEditProfile, *BitBtnAddGroup, *BitBtnDelGroup, *Bb_Textdokument;

protected:
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Lade_Gruppenprofil(int ID, int Offset);
    void Suche_Ausfuehren();
    bool Suchform_Zeigen();
    void Gruppensuche();
    int Haupt_ID() const;
    bool Ist_Hauptgruppe() const;
    void Zurueck_Zu(int Haupt, int Zeile);
    qz::data::DataSet *Ausgabe() const;
    QList<qz::diagrams::Diagrammzeile> Daten_Lesen(qz::data::DataSet &Vertraege, int X, int Y, bool Statistik,
                                                   bool &Gesammelt);
    QWidget *Kopfzeile();
    QWidget *Diagrammleiste();
    QWidget *Seitenteil();

    int m_art;
    std::function<void(bool, int)> m_rueckruf;
    QPointer<QObject> m_suchform;
    Dienste m_dienste;
    qz::data::DataSource *m_quelle;
    QList<qz::diagrams::Kennwertgruppe> m_kennwerte;
    bool m_geschlossen = false;
};
