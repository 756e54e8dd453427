#pragma once

#include "shell/forms/ui/tform_stddlg.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidgetItem;
class TDM_ProfileAllgemein;
class TForm_Profile_Auswaehlen;
namespace qz::data {
class DataSource;
class MemoryDataSet;
} // namespace qz::data
namespace qz::search {
class Profilbaum;
struct Profil_Allgemein_Zeile;
} // namespace qz::search

// The dialog of the general profiles: a clerk names a profile and chooses
// its folder (saving mode 0) or chooses a stored profile (opening mode 1)
// of one kind (0..3). It creates, renames, deletes and moves folders and
// profiles, marks a field selection as the user's standard, and exchanges
// profiles of the field-selection kinds through files. It manages PROFILE
// rows only; the caller writes or reads the profile's content under
// Profil_ID.
class TForm_ProfileAllgemein : public TForm_StdDlg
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
    QString GetProfilname() const;
    QStringList Beschreibung() const;
    TDM_ProfileAllgemein &Store() const { return *m_store; }
    int Modus() const { return m_modus; }
    int ART() const;

    int Profil_ID = -1;
    int Ordner_ID = -1;
    bool Standardprofile_Behandeln = false;

    QLabel *LabelListe;
    qz::search::Profilbaum *treeNeu;
    QLabel *LabelName;
    QLineEdit *EditProfilname;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *DBMemo1;
    QCheckBox *cbStandardprofile;
    QPushButton *btnOrdnerAnlegen;
    QPushButton *btnOrdnerLoeschen;
    QPushButton *btnOrdnerUmbenennen;
    QPushButton *btnLoeschen;
    QPushButton *btnUmbenennen;
    QPushButton *btnStandard;
    QPushButton *SpeedButton_Import;
    QPushButton *SpeedButton_Export;

    // What the dialog asks through windows of its own; tests replace them.
    std::function<QString(bool Speichern)> Datei_Waehlen; // empty: cancelled
    std::function<bool(const QString &Titel, QString &Name)> Name_Erfragen;
    std::function<bool(const QString &Caption, const QString &Name, QString &Neu)> Umbenennen_Erfragen;
    std::function<bool(TForm_Profile_Auswaehlen &Auswahl)> Auswahl_Zeigen;
    std::function<void(const QString &Titel, const QStringList &Zeilen)> Protokoll_Zeigen;

    void FormShow() override;
    void done(int r) override;

    void Baum_Aufbauen();
    QTreeWidgetItem *Knoten(int ID) const;
    QTreeWidgetItem *Fokus() const;
    void Fokus_Setzen(QTreeWidgetItem *Knoten);
    void Klick(QTreeWidgetItem *k);

    void Profil_Loeschen();
    void Profil_Umbenennen();
    void Standardprofil_Setzen();
    void Ordner_Anlegen();
    void Ordner_Loeschen();
    void Ordner_Umbenennen();
    void Standardprofile_Klick();
    bool Verschieben(QTreeWidgetItem *Knoten, QTreeWidgetItem *Ziel);
    bool Ziehen_Erlaubt(const QTreeWidgetItem *Knoten) const;
    bool Ablegen_Erlaubt(const QTreeWidgetItem *Ziel) const;

    void Export_Klick();
    void Import_Klick();
    bool Profile_Auswaehlen(const QString &Titel);
    bool Profile_Exportieren(const QList<int> &IDs, const QString &Dateiname);
    bool Profile_Importieren(const QString &Dateiname, int Ordner);
    qz::data::MemoryDataSet &Auswahlliste() const { return *m_auswahl; }

private:
    void Aufgeklappt(QTreeWidgetItem *k, bool auf);
    bool Speichern_OK();
    bool Oeffnen_OK();
    void Liste_Neu();
    void Beschreibung_Anzeigen();
    const qz::search::Profil_Allgemein_Zeile *Zeile(int ID) const;
    // The focused node of that kind (1 folder, 2 profile) that may be
    // deleted or renamed; null after the refusal was shown.
    QTreeWidgetItem *Aenderbarer_Knoten(int Knotenart, bool Loeschen);
    void Umbenennen(int Knotenart);
    bool Auswahl_Dialog(qz::data::DataSource *Quelle, const QString &Titel);
    static qz::data::MemoryDataSet *Neue_Auswahlliste(const QString &Name);

    std::unique_ptr<TDM_ProfileAllgemein> m_store;
    int m_profilart = -1;
    int m_modus = 1;
    bool m_sofort = false;
    bool m_aufbau = false;
    std::unique_ptr<qz::data::MemoryDataSet> m_auswahl;
    qz::data::DataSource *m_auswahlQuelle;
};
