/*
 * Lets the user open or save a general profile of one kind from a tree of folders and profiles.
 * The caller sets kind and mode, runs Ausfuehren and then reads Profil_ID. The rows come from the
 * store's profile list, which FormShow opens; most changes are written through the store and then
 * shown by Liste_Neu. Each rebuild deletes all tree nodes, so a node pointer must not be used
 * after it; keep the ID instead.
 */
#include "search/ui/tform_profileallgemein.h"

#include "core/dialogs.h"
#include "search/profiles/profilaustausch_allgemein.h"
#include "search/profiles/tdm_profileallgemein.h"
#include "search/ui/profilbaum.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using qz::search::Profil_Allgemein_Zeile;
using qz::search::Profilbaum;

namespace {

// The image of a node: 0 folder, 1 open folder, 2 profile, 3 maker's
// profile, 4 the user's standard profile.
constexpr int kPaRolleBild = qz::search::kProfilRolleStandard + 1;

// True for the maker's entries, folders as well as profiles, not for the profile the user chose as
// standard. A null node gives false, so the focus can be passed unchecked.
bool paStandard(const QTreeWidgetItem *k)
{
    return k && k->data(0, qz::search::kProfilRolleStandard).toInt() == 1;
}

} // namespace

// The base class gets its reference before the pointer is moved into m_store. The move changes
// only the owner, not the address, so the reference stays valid; Store must not be null.
TForm_ProfileAllgemein::TForm_ProfileAllgemein(QWidget *owner, std::unique_ptr<TDM_ProfileAllgemein> Store)
    : TForm_Profilordner(owner, *Store)
    , m_store(std::move(Store))
{
    setObjectName(QStringLiteral("Form_ProfileAllgemein"));
    btnStandard = Knopf(this, QStringLiteral("Profil als Standard setzen"),
                        QStringLiteral("Das ausgewählte Profil als Standardprofil verwenden."), "btnStandard");
    btnStandard->hide();
    Knopflayout->insertWidget(Knopflayout->count() - 1, btnStandard);
    resize(640, 600);
    connect(btnStandard, &QPushButton::clicked, this, [this] { Standardprofil_Setzen(); });

    // While no kind is set, SetModus stops after the controls that depend on the mode alone.
    SetModus(1);
}

TForm_ProfileAllgemein::~TForm_ProfileAllgemein()
{
    // The list may already be closed here, because a successful save in Speichern_OK does not open
    // it again.
    if (m_store->Profilliste_Offen())
        m_store->Profilliste_Schliessen();
}

// --- kind and mode -------------------------------------------------------------------------------

int TForm_ProfileAllgemein::ART() const
{
    // The dialog counts kinds from 0, the store from 1: kind 3 is ART 4. Store calls need this
    // value, not m_profilart.
    return m_profilart + 1;
}

void TForm_ProfileAllgemein::SetProfilart(int Profilart)
{
    const qz::search::Profilart_Allgemein &a = qz::search::Profilart_Allgemein_(Profilart);
    m_profilart = Profilart;
    LabelListe->setText(QString::fromUtf8(a.Liste));
    LabelName->setText(QString::fromUtf8(a.Name));
    btnLoeschen->setText(QString::fromUtf8(a.Loeschen));
    btnUmbenennen->setText(QString::fromUtf8(a.Umbenennen));
    // Title, help context and button visibility depend on kind and mode together, so the present
    // mode is applied again.
    SetModus(m_modus);
}

void TForm_ProfileAllgemein::SetModus(int Modus)
{
    // Only 0 means saving; every other value, 5 for instance, becomes 1, opening.
    m_modus = Modus == 0 ? 0 : 1;
    const bool speichern = m_modus == 0;
    Modus_Zeigen(speichern);
    if (m_profilart < 0)
        return;
    const qz::search::Profilart_Allgemein &a = qz::search::Profilart_Allgemein_(m_profilart);
    setWindowTitle(QString::fromUtf8(speichern ? a.Titel_Speichern : a.Titel_Oeffnen));
    setProperty("HelpContext", speichern ? a.Hilfe_Speichern : a.Hilfe_Oeffnen);
    // A standard profile can be set only for kind 3, and only when opening.
    btnStandard->setVisible(!speichern && m_profilart == 3);
    SpeedButton_Import->setVisible(a.Austausch);
    SpeedButton_Export->setVisible(a.Austausch);
}

// Without a kind, ART() would be no valid key and the list could not be chosen, so the call is
// refused before the dialog appears.
bool TForm_ProfileAllgemein::Ausfuehren()
{
    if (m_profilart < 0)
        throw qz::Exception(QStringLiteral("Es wurde keine gültige Art eingestellt."));
    return exec() == static_cast<int>(qz::ModalResult::Ok);
}

// --- showing, tree -------------------------------------------------------------------------------

const Profil_Allgemein_Zeile *TForm_ProfileAllgemein::Zeile(int ID) const
{
    return qz::search::Profilzeile_Suchen(m_store->Profilliste(), ID);
}

const qz::search::Profilzeile *TForm_ProfileAllgemein::Zeile_Suchen(const Zeilenbedingung &Bedingung) const
{
    return qz::search::Erste_Profilzeile(m_store->Profilliste(), Bedingung);
}

void TForm_ProfileAllgemein::FormShow()
{
    TForm_StdDlg::FormShow();
    if (m_profilart < 0)
        return;
    // Clears the result of an earlier run, as the same dialog can be shown again.
    Profil_ID = -1;
    m_store->Profilliste_Oeffnen(ART());
    cbStandardprofile->setVisible(Standardprofile_Behandeln);
    EditProfilname->setFocus();
    Baum_Aufbauen();
    Beschreibung_Anzeigen();
}

// An open list is shown as it stands and not read again. A change in the database therefore
// appears only when the store has closed or renewed its list.
void TForm_ProfileAllgemein::Liste_Neu()
{
    if (!m_store->Profilliste_Offen())
        m_store->Profilliste_Oeffnen(ART());
    Baum_Aufbauen();
}

void TForm_ProfileAllgemein::Baum_Aufbauen()
{
    // Expanding the folders below reaches Aufgeklappt; the flag keeps it from storing states that
    // were only just read.
    m_aufbau = true;
    const int standard = m_store->Standardprofil_ID();
    treeNeu->setUpdatesEnabled(false);
    // With sorting on, each inserted node would be sorted in at once; it is switched on again
    // after the last row.
    treeNeu->setSortingEnabled(false);
    treeNeu->clear();
    QHash<int, QTreeWidgetItem *> knoten; // the first node of each key
    for (const Profil_Allgemein_Zeile &z : m_store->Profilliste()) {
        // A parent is found only if its row came earlier in the list. A row whose parent has not
        // appeared yet is handed over without one, like a row with a null ID_PARENT.
        QTreeWidgetItem *eltern = z.ID_PARENT.isNull() ? nullptr : knoten.value(z.ID_PARENT.toInt());
        auto *k = treeNeu->Knoten_Anlegen(eltern, z);
        k->setData(0, qz::search::kProfilRolleStandard, z.QZ_STANDARD);
        // The first match wins: a maker's profile that is also the user's standard profile gets 4,
        // not 3, and a folder stays 0 whatever its flags.
        const int bild = z.Ist_Ordner() ? 0 : z.ID == standard ? 4 : z.QZ_STANDARD == 1 ? 3 : 2;
        k->setData(0, kPaRolleBild, bild);
        static const QStyle::StandardPixmap kBilder[] = {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon,
                                                         QStyle::SP_FileIcon, QStyle::SP_FileDialogInfoView,
                                                         QStyle::SP_DialogApplyButton};
        k->setIcon(0, treeNeu->Bild(kBilder[bild]));
        k->setFlags(k->flags() | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        // If a key occurs twice, both rows get a node, but children are attached to the first.
        if (!knoten.contains(z.ID))
            knoten.insert(z.ID, k);
    }
    treeNeu->setSortingEnabled(true);
    treeNeu->sortByColumn(0, Qt::AscendingOrder);
    // every folder by its own flag, also below a collapsed one
    for (QTreeWidgetItemIterator it(treeNeu); *it; ++it)
        if (Profilbaum::Knotenart(*it) == 1)
            (*it)->setExpanded((*it)->data(0, qz::search::kProfilRolleExpanded).toInt() == 1);
    treeNeu->setUpdatesEnabled(true);
    m_aufbau = false;
}

// The icon follows the folder during a rebuild too; the state is stored only when the change comes
// after it.
void TForm_ProfileAllgemein::Aufgeklappt(QTreeWidgetItem *k, bool auf)
{
    if (Profilbaum::Knotenart(k) != 1)
        return;
    k->setIcon(0, treeNeu->Bild(auf ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    if (m_aufbau)
        return;
    k->setData(0, qz::search::kProfilRolleExpanded, auf ? 1 : 0);
    m_store->Ordnerzustand_Speichern(Profilbaum::Knoten_ID(k), auf);
    // Open subfolders are collapsed with their parent. Each one that comes back through this
    // handler stores its own state and goes on to its children, so the collapse moves down level
    // by level.
    if (!auf)
        for (int i = 0; i < k->childCount(); ++i)
            if (Profilbaum::Knotenart(k->child(i)) == 1 && k->child(i)->isExpanded())
                k->child(i)->setExpanded(false);
}

// --- OK --------------------------------------------------------------------------------------------

bool TForm_ProfileAllgemein::Speichern_OK()
{
    // False keeps the dialog open, true accepts it with Profil_ID and Ordner_ID set. The checks
    // run from the name through the maker's protection to the question about overwriting, and
    // nothing is written before all have passed.
    const QString name = EditProfilname->text();
    if (name.isEmpty()) {
        Info(QStringLiteral("Bitte geben Sie einen Profilnamen ein!"));
        return false;
    }
    if (!Bezeichnung_Zulaessig(name, QStringLiteral("Profilname"))) {
        EditProfilname->setFocus();
        return false;
    }
    const QString tarnholt =
        QStringLiteral("Das augewählte Profil ist ein Tarnholt Profil und kann nicht überschrieben werden!");
    QTreeWidgetItem *fokus = Fokus();
    // A focused maker's entry is refused even if another name was typed, and a maker's folder is
    // refused as a target in the same way.
    if (paStandard(fokus)) {
        Info(tarnholt);
        return false;
    }
    if (!fokus)
        Ordner_ID = -1;
    const bool gefunden = qz::search::Profil_Vorhanden(m_store->Profilliste(), name);
    if (gefunden) {
        // The typed name decides, not the focus: the profile node with exactly this text takes the
        // focus and becomes the one to overwrite.
        for (QTreeWidgetItemIterator it(treeNeu); *it; ++it)
            if (Profilbaum::Knotenart(*it) == 2 && (*it)->text(0) == name) {
                fokus = *it;
                Fokus_Setzen(fokus);
                break;
            }
        // a typed name of a maker's profile is refused as a focused one
        if (paStandard(fokus)) {
            Info(tarnholt);
            return false;
        }
        if (!Frage(QStringLiteral("Der eingegebene Profilname existiert bereits. Soll das vorhandene Profil "
                                  "überschrieben werden?")))
            return false;
    }
    // An existing name takes the ID and folder of its node. A new name with folder 12 focused gets
    // Ordner_ID 12; the folder's key in Profil_ID is only passing, since the save below replaces
    // it. A new name with a profile or nothing focused gets -1.
    if (gefunden && fokus) {
        Profil_ID = Profilbaum::Knoten_ID(fokus);
        Ordner_ID = Profilbaum::Knoten_Parent(fokus);
    } else if (Profilbaum::Knotenart(fokus) == 1) {
        Profil_ID = Profilbaum::Knoten_ID(fokus);
        Ordner_ID = Profil_ID;
    } else
        Ordner_ID = -1;
    // A new name is saved here in either case. Overwriting without m_sofort writes nothing: the
    // dialog only returns the ID of the existing profile.
    if (m_sofort || !gefunden) {
        m_store->Profilliste_Schliessen();
        try {
            Profil_ID = m_store->Profil_Neu_Speichern(name, ART(), Beschreibung(), true, Ordner_ID, 1);
        } catch (const std::exception &e) {
            // the dialog stays open on its list
            Profil_ID = -1;
            // The list was closed before the attempt, so it must be opened again for the dialog to
            // go on.
            Liste_Neu();
            qz::MessageDlg(QString::fromUtf8(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
            return false;
        }
    }
    return true;
}

// --- buttons -------------------------------------------------------------------------------------

QTreeWidgetItem *TForm_ProfileAllgemein::Aenderbarer_Knoten(int Knotenart, bool Loeschen)
{
    // Returns the focused node if it has the wanted type and may be changed. Otherwise the user is
    // told here and null comes back, so callers simply return.
    const bool ordner = Knotenart == 1;
    QTreeWidgetItem *k = Fokus();
    if (!k || Profilbaum::Knotenart(k) != Knotenart) {
        Info(ordner ? Waehle_Ordner() : Waehle_Profil());
        return nullptr;
    }
    // standard folders: a negative key or a maker's folder; a folder is
    // also kept when a maker's profile lies below it
    bool geschuetzt = false;
    if (ordner) {
        QList<int> ids;
        Profilbaum::Unterknoten(k, ids);
        geschuetzt = Profilbaum::Knoten_ID(k) < 0 || std::any_of(ids.cbegin(), ids.cend(), [this](int id) {
                         const Profil_Allgemein_Zeile *z = Zeile(id);
                         return z && z->QZ_STANDARD == 1;
                     });
    } else
        geschuetzt = paStandard(k);
    // The protection counts only with Standardprofile_Behandeln; without it the maker's entries
    // can be renamed and deleted like others.
    if (Standardprofile_Behandeln && geschuetzt) {
        Standardschutz_Melden(ordner, Loeschen);
        return nullptr;
    }
    return k;
}

void TForm_ProfileAllgemein::Profil_Loeschen()
{
    QTreeWidgetItem *k = Aenderbarer_Knoten(2, true);
    if (!k || m_store->Profilliste().isEmpty())
        return;
    if (!Frage(QStringLiteral("Soll der Eintrag \"%1\" gelöscht werden?").arg(k->text(0))))
        return;
    m_store->Profile_Loeschen({Profilbaum::Knoten_ID(k)});
    // Otherwise the deleted name would stay in the field, and OK when saving would create it anew.
    EditProfilname->clear();
    Liste_Neu();
}

void TForm_ProfileAllgemein::Umbenennen(int Knotenart)
{
    if (m_store->Profilliste().isEmpty())
        return;
    QTreeWidgetItem *k = Aenderbarer_Knoten(Knotenart, false);
    if (!k)
        return;
    QString neu;
    // Cancel, an empty name and an inadmissible one are tested in this order and leave the entry
    // unchanged; the tree is rebuilt in each case.
    if (Umbenennen_Erfragen(Knotenart == 1 ? QStringLiteral("Ordner umbenennen") : QStringLiteral("Profil umbenennen"),
                            k->text(0), neu)
        && !neu.isEmpty()
        && Bezeichnung_Zulaessig(neu, Knotenart == 1 ? QStringLiteral("Ordner") : QStringLiteral("Profilname"))) {
        m_store->Bezeichnung_Setzen(Profilbaum::Knoten_ID(k), neu);
        // The field holds a profile name, so a renamed folder must not change it.
        if (Knotenart == 2)
            EditProfilname->setText(neu);
    }
    Liste_Neu();
}

void TForm_ProfileAllgemein::Standardprofil_Setzen()
{
    if (m_store->Profilliste().isEmpty())
        return;
    QTreeWidgetItem *k = Fokus();
    // The key 0 is refused like a missing selection, as are folders.
    if (!k || Profilbaum::Knotenart(k) != 2 || Profilbaum::Knoten_ID(k) == 0) {
        Info(Waehle_Profil());
        return;
    }
    const int id = Profilbaum::Knoten_ID(k);
    if (id == m_store->Standardprofil_ID()) {
        Info(QStringLiteral("Das ausgewählte Profil ist bereits als Standardprofil gesetzt!"));
        return;
    }
    try {
        m_store->Standardprofil_Setzen(id);
    } catch (const std::exception &) {
        // the standard profile is a convenience; the dialog goes on without it
    }
    // The rebuild moves the mark from the old standard profile to the new one. It deletes the node
    // k, so the focus is found again by the ID saved above.
    Baum_Aufbauen();
    Fokus_Setzen(Knoten(id));
}

void TForm_ProfileAllgemein::Ordner_Anlegen()
{
    QTreeWidgetItem *k = Fokus();
    // With a profile or nothing focused the new folder gets no parent, which is passed to the
    // store as a null QVariant.
    QTreeWidgetItem *eltern = Profilbaum::Knotenart(k) == 1 ? k : nullptr;
    if (paStandard(eltern)) {
        Info(QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein Standardordner.\r\nIn diesen können nicht "
                            "Ordner angelegt werden."));
        return;
    }
    QString name;
    if (!Name_Erfragen(QStringLiteral("Eingabe der Ordnerbezeichnung"), QString(), name) || name.isEmpty()
        || !Bezeichnung_Zulaessig(name, QStringLiteral("Ordner")))
        return;
    m_store->Ordner_Anlegen(ART(), name, eltern ? QVariant(Profilbaum::Knoten_ID(eltern)) : QVariant());
    Liste_Neu();
}

// The newly read list serves the protection check, which looks up rows by ID: a folder is kept if
// a row below it is now marked as the maker's. The IDs themselves still come from the tree.
void TForm_ProfileAllgemein::Ordner_Loeschen()
{
    // the list is read again; the tree keeps its focus
    m_store->Profilliste_Oeffnen(ART());
    QTreeWidgetItem *k = Aenderbarer_Knoten(1, true);
    if (!k || m_store->Profilliste().isEmpty())
        return;
    if (!Frage(
            QStringLiteral("Soll der Ordner \"%1\" mit seinen zugehörigen Profilen gelöscht werden?").arg(k->text(0))))
        return;
    QList<int> ids;
    Profilbaum::Unterknoten(k, ids);
    // Takes the IDs gathered from the folder's branch in one call, so its profiles go with it.
    m_store->Profile_Loeschen(ids);
    Liste_Neu();
}

// Folders cannot be dragged, nor can the maker's profiles, whatever Standardprofile_Behandeln
// says.
bool TForm_ProfileAllgemein::Ziehen_Erlaubt(const QTreeWidgetItem *Knoten) const
{
    return Profilbaum::Knotenart(Knoten) == 2 && !paStandard(Knoten);
}

// No target means the top level, which is allowed; a profile can never be the target.
bool TForm_ProfileAllgemein::Ablegen_Erlaubt(const QTreeWidgetItem *Ziel) const
{
    return !Ziel || (Profilbaum::Knotenart(Ziel) == 1 && !paStandard(Ziel));
}

// --- exchange file -------------------------------------------------------------------------------

QList<TForm_Profilordner::Auswahlzeile> TForm_ProfileAllgemein::Exportzeilen() const
{
    QList<Auswahlzeile> r;
    for (const Profil_Allgemein_Zeile &z : m_store->Profilliste())
        if (z.SUCHPROFILTYP == 1)
            r << Auswahlzeile {z.ID, z.ART, z.BEZEICHNUNG, z.BESCHREIBUNG, z.SUCHPROFILTYP, z.QZ_STANDARD};
    return r;
}

bool TForm_ProfileAllgemein::Profile_Exportieren(const QList<int> &IDs, const QString &Dateiname)
{
    // The file is written before the names are collected, so a failed write returns none. The
    // names are those of the profiles actually read, not of the requested IDs.
    return Exportieren(IDs, [&] {
        const QList<qz::search::Allgemeinprofil> profile = m_store->Austauschprofile_Lesen(IDs);
        qz::search::Profilaustausch_Allgemein::Datei_Schreiben(Dateiname, profile);
        QStringList namen;
        for (const qz::search::Allgemeinprofil &p : profile)
            namen << p.Bezeichnung();
        return namen;
    });
}

void TForm_ProfileAllgemein::Import_Klick()
{
    // The focused folder is the destination, so it is required before the file is chosen.
    QTreeWidgetItem *k = Fokus();
    if (Profilbaum::Knotenart(k) != 1) {
        Info(QStringLiteral("Bitte wählen Sie einen Ordner aus, in den die Profile importiert werden sollen!"));
        return;
    }
    const QString datei = Datei_Waehlen(false);
    if (datei.isEmpty())
        return;
    if (Profile_Importieren(datei, Profilbaum::Knoten_ID(k)))
        Info(QStringLiteral("Die Profile wurden erfolgreich importiert!"));
}

// Runs in four steps: read the file, check its texts, let the user mark profiles, insert. A
// failure in the first two reports the error and returns false with nothing written.
bool TForm_ProfileAllgemein::Profile_Importieren(const QString &Dateiname, int Ordner)
{
    using qz::search::EAustauschdatei;
    QList<qz::search::Allgemeinprofil> profile;
    try {
        // The notice belongs to the try block, so it is gone before a handler shows its message.
        auto warten = qz::Dialogs::current().showWait(QStringLiteral("Daten werden analysiert."));
        // the file is read where it is and whole before anything is written
        profile = qz::search::Profilaustausch_Allgemein::Datei_Lesen(Dateiname, ART());
    } catch (const EAustauschdatei &e) {
        Liste_Neu();
        Dateifehler_Melden(e);
        return false;
    } catch (const qz::Exception &e) {
        qz::MessageDlg(e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    // a text the database cannot hold refuses the file before the choice
    if (const QString fehler = m_store->Austauschprofile_Pruefen(profile, Dateiname); !fehler.isEmpty()) {
        qz::MessageDlg(fehler, qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    // Both lists follow the order of the profiles, and the marks are matched to them by position.
    QStringList namen, beschreibungen;
    for (const qz::search::Allgemeinprofil &p : profile) {
        namen << p.Bezeichnung();
        beschreibungen << p.Werte.value(QStringLiteral("BESCHREIBUNG")).toString();
    }
    // A missing mark counts as not marked: with three profiles and two marks the third gets false.
    // The whole list goes to the store, which is told by Markiert what was chosen.
    return Importieren(namen, beschreibungen, [&](const QList<bool> &markiert) {
        for (int i = 0; i < profile.size(); ++i)
            profile[i].Markiert = markiert.value(i);
        return m_store->Austauschprofile_Einfuegen(profile, ART(), Ordner);
    });
}
