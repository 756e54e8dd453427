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
class QTreeWidget;
class QTreeWidgetItem;
class TDM_Suchprofile;
class TForm_Profile_Auswaehlen;
namespace qz::data {
class DataSource;
class MemoryDataSet;
} // namespace qz::data
namespace qz::search {
struct Suchprofil_Zeile;
}

// The dialog in which a clerk names a search profile and chooses its folder
// (save mode 0) or chooses a stored profile (open mode 1). It shows the
// profiles of one kind as a tree of folders, creates, renames, deletes and
// moves folders and profiles, and exports chosen profiles to an exchange
// file or imports them from one. Every change is written at once and the
// tree is built again from the database.
class TForm_Suchprofile : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Suchprofile(QWidget *owner, TDM_Suchprofile &Store, int Art, int Modus);
    ~TForm_Suchprofile() override;

    // Shows the dialog modally; true when closed with OK.
    virtual bool Ausfuehren();
    QString GetProfilname() const;
    QStringList Beschreibung() const;

    const int Art;
    const int Modus; // 0 save, 1 open
    int Profil_ID = -1;
    int Ordner_ID = -1;
    int Profiltyp = 0;
    bool Standardprofile = false;
    int Suchart = 0;

    QLabel *LabelListe;
    QTreeWidget *treeNeu;
    QLabel *LabelName;
    QLineEdit *EditProfilname;
    QLabel *Label2;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *DBMemo1;
    QCheckBox *cbStandardprofile;
    QPushButton *btnOrdnerAnlegen;
    QPushButton *btnOrdnerLoeschen;
    QPushButton *btnOrdnerUmbenennen;
    QPushButton *btnLoeschen;
    QPushButton *btnUmbenennen;
    QPushButton *SpeedButton_Import;
    QPushButton *SpeedButton_Export;
    QLineEdit *EditFilter;

    // What the dialog asks the person through windows of its own; tests
    // replace them. A name: empty when cancelled.
    std::function<QString(bool Speichern)> Datei_Waehlen;
    std::function<bool(const QString &Titel, const QString &Vorgabe, QString &Name)> Name_Erfragen;
    std::function<bool(const QString &Caption, const QString &Name, QString &Neu)> Umbenennen_Erfragen;
    std::function<bool(TForm_Profile_Auswaehlen &Auswahl)> Auswahl_Zeigen;
    std::function<void(const QString &Titel, const QStringList &Zeilen)> Protokoll_Zeigen;

    void FormShow() override;
    void done(int r) override;

    void Baum_Aufbauen();
    void Beschreibung_Anzeigen();
    // The node of a row (null when the tree shows none).
    QTreeWidgetItem *Knoten(int ID) const;
    QTreeWidgetItem *Fokus() const;
    void Fokus_Setzen(QTreeWidgetItem *Knoten);

    void Profil_Loeschen();
    void Profil_Umbenennen();
    void Ordner_Anlegen();
    void Ordner_Loeschen();
    void Ordner_Umbenennen();
    void Standardprofile_Klick();
    // Moves a profile node into a folder node (null: the root level).
    bool Verschieben(QTreeWidgetItem *Knoten, QTreeWidgetItem *Ziel);
    bool Ziehen_Erlaubt(const QTreeWidgetItem *Knoten) const;
    bool Ablegen_Erlaubt(const QTreeWidgetItem *Ziel) const;

    void Export_Klick();
    void Import_Klick();
    bool Profile_Auswaehlen(const QString &Titel);
    bool Profile_Exportieren(const QList<int> &IDs, const QString &Dateiname);
    bool Profile_Importieren(const QString &Dateiname, int Ordner);
    // The export pick list (DRUCKFLAG, ART, BEZEICHNUNG, ID, SUCHPROFILTYP, BESCHREIBUNG).
    qz::data::MemoryDataSet &Auswahlliste() const { return *m_auswahl; }

    // Node data.
    static int Knotenart(const QTreeWidgetItem *k); // 1 folder, 2 profile
    static int Knoten_ID(const QTreeWidgetItem *k);
    static int Knoten_Parent(const QTreeWidgetItem *k);
    static bool Knoten_Geschuetzt(const QTreeWidgetItem *k);

private:
    void Klick(QTreeWidgetItem *k);
    void Aufgeklappt(QTreeWidgetItem *k, bool auf);
    bool Speichern_OK();
    bool Oeffnen_OK();
    void Liste_Neu();
    bool Standardschutz(const QTreeWidgetItem *k) const;
    // The focused node of that kind (1 folder, 2 profile) that may be
    // deleted or renamed; null after the refusal was shown.
    QTreeWidgetItem *Aenderbarer_Knoten(int Knotenart_, bool Loeschen);
    void Umbenennen(int Knotenart_);
    const qz::search::Suchprofil_Zeile *Zeile(int ID) const;
    void Unterknoten(QTreeWidgetItem *k, QList<int> &IDs) const;
    bool Auswahl_Dialog(qz::data::DataSource *Quelle, const QString &Titel);

    TDM_Suchprofile &m_store;
    QList<qz::search::Suchprofil_Zeile> m_zeilen;
    bool m_aufbau = false;
    std::unique_ptr<qz::data::MemoryDataSet> m_auswahl;
    qz::data::DataSource *m_auswahlQuelle;
};
