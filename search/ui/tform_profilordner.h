#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidgetItem;
class QVBoxLayout;
class TForm_Profile_Auswaehlen;
namespace qz::data {
class DataSource;
class MemoryDataSet;
} // namespace qz::data
namespace qz::search {
class Profilbaum;
class EAustauschdatei;
class Profilspeicher;
struct Profilzeile;
} // namespace qz::search

// What the profile dialogs share: a folder tree of profiles with the name
// edit and the description, the folder and profile buttons, the exchange
// buttons, the pick list of an export or import, and the windows they ask
// through (replaced by tests). The dialogs fill the tree from their stores;
// what both do alike (OK by mode and closing, a click on a node, the shown
// description, moving a node, hiding the standard profiles, writing an
// import) the base does over the store and the rows the dialog finds.
class TForm_Profilordner : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Profilordner(QWidget *owner, qz::search::Profilspeicher &Speicher);
    ~TForm_Profilordner() override;

    QString GetProfilname() const;
    QStringList Beschreibung() const;

    // The chosen profile (-1: none) and the folder to save into.
    int Profil_ID = -1;
    int Ordner_ID = -1;

    QLabel *LabelListe;
    qz::search::Profilbaum *treeNeu;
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

    // A file name (empty: cancelled).
    std::function<QString(bool Speichern)> Datei_Waehlen;
    std::function<bool(const QString &Titel, const QString &Vorgabe, QString &Name)> Name_Erfragen;
    std::function<bool(const QString &Caption, const QString &Name, QString &Neu)> Umbenennen_Erfragen;
    std::function<bool(TForm_Profile_Auswaehlen &Auswahl)> Auswahl_Zeigen;
    std::function<void(const QString &Titel, const QStringList &Zeilen)> Protokoll_Zeigen;

    QTreeWidgetItem *Knoten(int ID) const;
    QTreeWidgetItem *Fokus() const;
    void Fokus_Setzen(QTreeWidgetItem *Knoten);
    static int Knotenart(const QTreeWidgetItem *k); // 1 folder, 2 profile
    static int Knoten_ID(const QTreeWidgetItem *k);
    static int Knoten_Parent(const QTreeWidgetItem *k);

    // OK is checked by the mode's check; the store's list is closed.
    void done(int r) override;
    // Save mode: the description of the row of the typed name goes into
    // the editable description.
    void Beschreibung_Anzeigen();

    // Picks the profiles to export and writes the chosen ones.
    void Export_Klick();
    // Fills the export pick list (every row chosen) and shows the picker.
    bool Profile_Auswaehlen(const QString &Titel);
    virtual bool Profile_Exportieren(const QList<int> &IDs, const QString &Dateiname) = 0;
    // The export pick list (DRUCKFLAG, ART, BEZEICHNUNG, ID, SUCHPROFILTYP, BESCHREIBUNG, QZ_STANDARD).
    qz::data::MemoryDataSet &Auswahlliste() const { return *m_auswahl; }

    // The buttons and the tree's signals, connected by the base.
    // A node's name goes into the name edit (in save mode a profile's
    // only), its stored description into the shown one.
    void Klick(QTreeWidgetItem *k);
    virtual void Aufgeklappt(QTreeWidgetItem *k, bool auf) = 0;
    virtual void Profil_Loeschen() = 0;
    void Profil_Umbenennen();
    virtual void Ordner_Anlegen() = 0;
    virtual void Ordner_Loeschen() = 0;
    void Ordner_Umbenennen();
    void Standardprofile_Klick();
    virtual void Import_Klick() = 0;
    // Opening mode: a double click on the focused profile is OK.
    virtual bool Oeffnungsmodus() const = 0;

    // Moves a profile node into a folder node (null: the root level) and
    // focuses it in the tree built again.
    bool Verschieben(QTreeWidgetItem *Knoten, QTreeWidgetItem *Ziel);
    virtual bool Ziehen_Erlaubt(const QTreeWidgetItem *Knoten) const = 0;
    virtual bool Ablegen_Erlaubt(const QTreeWidgetItem *Ziel) const = 0;

protected:
    // One row of the export pick list.
    struct Auswahlzeile {
        int ID;
        int ART;
        QString BEZEICHNUNG;
        QString BESCHREIBUNG;
        int SUCHPROFILTYP;
        int QZ_STANDARD;
    };
    virtual QList<Auswahlzeile> Exportzeilen() const = 0;
    // Save mode (the checks of OK are the mode's).
    virtual bool Speichermodus() const = 0;
    virtual bool Speichern_OK() = 0;
    // Open mode: the focused profile, when the list holds its name.
    virtual bool Oeffnen_OK();
    using Zeilenbedingung = std::function<bool(const qz::search::Profilzeile &)>;
    // The first row of the dialog's list the condition takes (null: none).
    virtual const qz::search::Profilzeile *Zeile_Suchen(const Zeilenbedingung &Bedingung) const = 0;
    // The kind (ART) of the profiles shown; moved to the root level they keep it.
    virtual int Listen_ART() const = 0;
    // Opens the store's list when it is closed and builds the tree again.
    virtual void Liste_Neu() = 0;
    // Renames the focused node of that kind (1 folder, 2 profile).
    virtual void Umbenennen(int Knotenart_) = 0;
    // The picker over the profiles of a file (names and descriptions in
    // file order); false when cancelled, else the marks in file order.
    bool Importauswahl(const QStringList &Namen, const QStringList &Beschreibungen, QList<bool> &Markiert);
    // That picker, then the chosen profiles written through Einfuegen (the
    // marks in file order; it returns the protocol lines), the protocol
    // "Importprotokoll vom ..." shown and the tree built again; false when
    // cancelled or when writing failed (its message shown).
    bool Importieren(const QStringList &Namen, const QStringList &Beschreibungen,
                     const std::function<QStringList(const QList<bool> &Markiert)> &Einfuegen);
    // Writes a file through the store's reader and the file's writer, with
    // the protocol "Profil exportiert: ...".
    bool Exportieren(const QList<int> &IDs, const std::function<QStringList()> &Schreiben);
    // Save mode: the editable description and a tall tree; open mode: the
    // stored description.
    void Modus_Zeigen(bool Speichern);

    static void Info(const QString &Text);
    static bool Frage(const QString &Text);
    // Whether a name can be a profile's or a folder's (Feld: how the clerk
    // knows it): at most kBezeichnungLaenge characters of code page 1252;
    // else says why and is false. Nothing is cut without a word.
    static constexpr int kBezeichnungLaenge = 50;
    static bool Bezeichnung_Zulaessig(const QString &Name, const QString &Feld);
    // A standard folder or profile refused deleting or renaming.
    static void Standardschutz_Melden(bool Ordner, bool Loeschen);
    // An exchange file refused: a faulty one as an error, else a warning.
    static void Dateifehler_Melden(const qz::search::EAustauschdatei &Fehler);
    static QString Waehle_Profil();
    static QString Waehle_Ordner();
    static QPushButton *Knopf(QWidget *Eltern, const QString &Text, const QString &Hinweis, const char *Name);

    QVBoxLayout *Listenlayout; // the tree and the name; the dialogs add rows
    QVBoxLayout *Knopflayout; // the buttons on the right

private:
    bool Auswahl_Dialog(qz::data::DataSource *Quelle, const QString &Titel);
    static qz::data::MemoryDataSet *Neue_Auswahlliste(const QString &Name);

    qz::search::Profilspeicher &m_speicher;
    std::unique_ptr<qz::data::MemoryDataSet> m_auswahl;
    qz::data::DataSource *m_auswahlQuelle;
};
