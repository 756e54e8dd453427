/*
 * Runs a dialog over a tree of search profiles and their folders, to save a profile (Modus 0) or
 * to open one. The rows come from the store's open list, are kept in m_zeilen and are turned into
 * tree nodes. Deleting, renaming and adding a folder write to the store and then rebuild the tree
 * through Liste_Neu, so no node pointer may be used after that call. Art and Modus are fixed at
 * construction, while Suchart and Standardprofile are read when the dialog is shown and must be
 * set by then. An import is read and checked completely before the user chooses and the store is
 * written.
 */
#include "search/ui/tform_suchprofile.h"

#include "core/dialogs.h"
#include "core/ui/dateidialog.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "search/profiles/suchprofilaustausch.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/profilbaum.h"
#include "search/ui/tform_profile_auswaehlen.h"
#include "widgets/forms/ui/tform_suchprofilumbenennen.h"
#include "widgets/forms/ui/tfrmanalyseprotokoll.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using qz::search::Suchprofil_Zeile;

namespace {

// Two of these names differ by case alone: kRolleArt holds the kind of node (1 folder, 2 profile),
// kRolleART the search kind of the row, such as 201.
constexpr int kRolleArt = qz::search::kProfilRolleArt;
constexpr int kRolleID = qz::search::kProfilRolleID;
constexpr int kRolleART = qz::search::kProfilRolleART;
constexpr int kRolleParent = qz::search::kProfilRolleParent;
constexpr int kRolleExpanded = qz::search::kProfilRolleExpanded;
constexpr int kRolleGeschuetzt = qz::search::kProfilRolleGeschuetzt;

} // namespace

TForm_Suchprofile::TForm_Suchprofile(QWidget *owner, TDM_Suchprofile &Store, int Art_, int Modus_)
    : TForm_Profilordner(owner, Store)
    , Art(Art_)
    , Modus(Modus_)
    , m_store(Store)
{
    setObjectName(QStringLiteral("Form_Suchprofile"));
    setProperty("HelpContext", 1000300);
    auto *filterZeile = new QHBoxLayout;
    auto *LabelFilter = new QLabel(QStringLiteral("&Filter:"), this);
    EditFilter = new QLineEdit(this);
    EditFilter->setObjectName(QStringLiteral("EditFilter"));
    LabelFilter->setBuddy(EditFilter);
    // Label and field stay hidden, but the connection below is live: text set from code still
    // filters the store's list and rebuilds the tree.
    LabelFilter->hide();
    EditFilter->hide();
    filterZeile->addWidget(LabelFilter);
    filterZeile->addWidget(EditFilter);
    Listenlayout->insertLayout(2, filterZeile);
    SpeedButton_Import->setToolTip(QStringLiteral("Suchprofile importieren"));
    SpeedButton_Export->setToolTip(QStringLiteral("Suchprofile exportieren"));

    Modus_Zeigen(Modus == 0);
    setWindowTitle(Modus == 0 ? QStringLiteral("Suchprofil speichern") : QStringLiteral("Suchprofil öffnen"));
    resize(640, Modus == 0 ? 700 : 560);

    connect(EditFilter, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_store.Profilliste_Filtern(t);
        Liste_Neu();
    });
}

TForm_Suchprofile::~TForm_Suchprofile()
{
    // The open list is state of the store, which is passed in by reference and must still exist
    // here.
    if (m_store.Profilliste_Offen())
        m_store.Profilliste_Schliessen();
}

bool TForm_Suchprofile::FormKeyPress(QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // While saving, Return in the name field acts as a click on the default button. The key counts
    // as handled even without such a button, so the base class does not see it.
    if (Modus == 0 && enter && key->modifiers() == Qt::NoModifier && QApplication::focusWidget() == EditProfilname) {
        if (QPushButton *ok = Standardknopf())
            ok->click();
        return true;
    }
    return TForm_Profilordner::FormKeyPress(key);
}

bool TForm_Suchprofile::Ausfuehren()
{
    return exec() == static_cast<int>(qz::ModalResult::Ok);
}

// --- node data ----------------------------------------------------------------------------

bool TForm_Suchprofile::Knoten_Geschuetzt(const QTreeWidgetItem *k)
{
    // A null node counts as not protected; Ordner_Anlegen relies on this when no folder has the
    // focus.
    return k && k->data(0, kRolleGeschuetzt).toBool();
}

const qz::search::Profilzeile *TForm_Suchprofile::Zeile_Suchen(const Zeilenbedingung &Bedingung) const
{
    return qz::search::Erste_Profilzeile(m_zeilen, Bedingung);
}

// --- showing, tree -----------------------------------------------------------------------------

void TForm_Suchprofile::FormShow()
{
    TForm_StdDlg::FormShow();
    // Clears the key left by an earlier showing, so that a new profile name does not carry an old
    // key along.
    Profil_ID = -1;
    // Kind 201 lists two kinds together, 201 and 2209; any other kind lists just Art. Liste_Neu
    // makes the same choice when it has to reopen the list, so both places must be changed
    // together.
    if (Suchart == 201)
        m_store.Profilliste_Oeffnen_Arten({201, 2209});
    else
        m_store.Profilliste_Oeffnen(Art);
    cbStandardprofile->setVisible(Standardprofile);
    EditProfilname->setFocus();
    Liste_Neu();
    Beschreibung_Anzeigen();
}

void TForm_Suchprofile::Liste_Neu()
{
    // An open list is left as it is, which keeps a filter set on it in force; it is opened again
    // only if it was closed meanwhile.
    if (!m_store.Profilliste_Offen()) {
        if (Suchart == 201)
            m_store.Profilliste_Oeffnen_Arten({201, 2209});
        else
            m_store.Profilliste_Oeffnen(Art);
    }
    Baum_Aufbauen();
}

void TForm_Suchprofile::Baum_Aufbauen()
{
    m_zeilen = m_store.Profilliste();
    // While this is set, Aufgeklappt does not pass a collapse on to subfolders, so restoring the
    // stored states below cannot close folders further down.
    m_aufbau = true;
    treeNeu->setUpdatesEnabled(false);
    // With sorting on, the tree would sort again as nodes arrive; it is switched back on once they
    // are all in place.
    treeNeu->setSortingEnabled(false);
    treeNeu->clear();
    QTreeWidgetItem *gmb = nullptr;
    // Opening with kind 201 adds a folder that has no row in the store. Its key -9999 lets
    // Aufgeklappt recognise it, and the protected mark keeps it from being renamed, deleted or
    // used as a target.
    if (Suchart == 201 && Modus == 1) {
        gmb = new qz::search::Profilknoten(treeNeu, QStringList {QStringLiteral("GMB Profile")});
        gmb->setData(0, kRolleArt, 1);
        gmb->setData(0, kRolleID, -9999);
        gmb->setData(0, kRolleART, 201);
        gmb->setData(0, kRolleParent, -1);
        gmb->setData(0, kRolleGeschuetzt, true);
    }
    QHash<int, QTreeWidgetItem *> knoten; // the first node of each key
    for (const Suchprofil_Zeile &z : m_zeilen) {
        // A parent is found only if its row came earlier. A row with ID_PARENT 7 that precedes row
        // 7, or whose row 7 is absent, gets no parent here and is placed like a row without one.
        QTreeWidgetItem *eltern = z.ID_PARENT.isNull() ? nullptr : knoten.value(z.ID_PARENT.toInt());
        // Just the topmost rows of the other kind are hung below the extra folder; their children
        // follow through their own parent.
        if (gmb && z.ART != 201 && !eltern)
            eltern = gmb;
        auto *k = treeNeu->Knoten_Anlegen(eltern, z);
        // With the extra folder present, a row of kind 2209 is protected and one of kind 201 is
        // not. Without it no row is protected.
        k->setData(0, kRolleGeschuetzt, gmb != nullptr && z.ART != 201);
        k->setIcon(0, treeNeu->Bild(z.Ist_Ordner() ? QStyle::SP_DirClosedIcon : QStyle::SP_FileIcon));
        k->setFlags(k->flags() | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        // If a key occurs twice, both rows get a node, but children attach to the first.
        if (!knoten.contains(z.ID))
            knoten.insert(z.ID, k);
    }
    treeNeu->setSortingEnabled(true);
    treeNeu->sortByColumn(0, Qt::AscendingOrder);
    treeNeu->setUpdatesEnabled(true);
    treeNeu->hide();
    // A second pass, because a folder can be opened to show its children only once they exist.
    // Just a stored 1 opens a node; a missing value counts as closed.
    for (QTreeWidgetItemIterator it(treeNeu); *it; ++it)
        (*it)->setExpanded((*it)->data(0, kRolleExpanded).toInt() == 1);
    treeNeu->show();
    m_aufbau = false;
}

void TForm_Suchprofile::Aufgeklappt(QTreeWidgetItem *k, bool auf)
{
    // Profiles have no open state, and -9999 has no row in which to store one.
    if (Knotenart(k) != 1 || Knoten_ID(k) == -9999)
        return;
    k->setIcon(0, treeNeu->Bild(auf ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    k->setData(0, kRolleExpanded, auf ? 1 : 0);
    m_store.Ordnerzustand_Speichern(Knoten_ID(k), auf);
    // Closing a folder closes the folders below it and stores that too. With A > B > C, closing A
    // stores closed for B and C as well, so opening A again shows B closed. Opening is not passed
    // on.
    if (!auf && !m_aufbau)
        for (int i = 0; i < k->childCount(); ++i)
            if (Knotenart(k->child(i)) == 1) {
                k->child(i)->setExpanded(false);
                // Called directly because setExpanded reports no change for a folder that is
                // already closed, and the folders below it would then be skipped.
                Aufgeklappt(k->child(i), false);
            }
}

// --- OK ----------------------------------------------------------------------------------------

bool TForm_Suchprofile::Speichern_OK()
{
    const QString name = EditProfilname->text();
    if (name.isEmpty()) {
        Info(QStringLiteral("Bitte geben Sie einen Profilnamen ein!"));
        return false;
    }
    if (!Bezeichnung_Zulaessig(name, QStringLiteral("Profilname"))) {
        EditProfilname->setFocus();
        return false;
    }
    QTreeWidgetItem *fokus = Fokus();
    // Without a focused node the profile belongs to no folder, unless the name search below finds
    // an existing profile and takes that one's parent.
    if (!fokus)
        Ordner_ID = -1;
    const bool gefunden = qz::search::Profil_Vorhanden(m_zeilen, name);
    if (gefunden) {
        // The first profile node with this name in tree order becomes the one to overwrite. It
        // gets the focus before the question, so the user sees which one is meant; after No the
        // focus stays there and the dialog remains open for another name.
        for (QTreeWidgetItemIterator it(treeNeu); *it; ++it)
            if (Knotenart(*it) == 2 && (*it)->text(0) == name) {
                fokus = *it;
                Fokus_Setzen(fokus);
                break;
            }
        if (qz::MessageDlg(QStringLiteral("Der eingegebene Profilname existiert bereits. Soll das vorhandene Profil "
                                          "überschrieben werden?"),
                           qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
            != qz::ModalResult::Yes)
            return false;
    }
    if (fokus) {
        // An overwritten profile keeps its place: profile 12 in folder 5 gives Profil_ID 12 and
        // Ordner_ID 5, whichever node had the focus before.
        if (gefunden) {
            Profil_ID = Knoten_ID(fokus);
            Ordner_ID = Knoten_Parent(fokus);
        } else if (Knotenart(fokus) == 1) {
            Profil_ID = Knoten_ID(fokus);
            Ordner_ID = Knoten_ID(fokus);
        } else
            Ordner_ID = 0;
    }
    Profiltyp = 1;
    return true;
}

bool TForm_Suchprofile::Oeffnen_OK()
{
    if (!TForm_Profilordner::Oeffnen_OK())
        return false;
    Profiltyp = 1;
    return true;
}

// --- buttons -------------------------------------------------------------------------------------

bool TForm_Suchprofile::Standardschutz(const QTreeWidgetItem *k) const
{
    // Negative keys mark standard entries; they are locked here only while Standardprofile is set.
    return Standardprofile && Knoten_ID(k) < 0;
}

QTreeWidgetItem *TForm_Suchprofile::Aenderbarer_Knoten(int Knotenart_, bool Loeschen)
{
    // Common gate for deleting and renaming: returns the focused node if it is of the wanted kind
    // and may be changed, else tells the user why and returns null. Callers therefore just stop on
    // null. Loeschen affects the wording of the messages, not the decision.
    const bool ordner = Knotenart_ == 1;
    QTreeWidgetItem *k = Fokus();
    if (!k || Knotenart(k) != Knotenart_) {
        Info(ordner ? Waehle_Ordner() : Waehle_Profil());
        return nullptr;
    }
    // Checked before the standard lock, because the extra folder's key -9999 is negative too and
    // would otherwise be reported as a standard folder.
    if (Knoten_Geschuetzt(k)) {
        Info(ordner ? QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein GMB Ordner.\r\nDiese %1 "
                                     "können nur im GMB Dialog verändert werden.")
                          .arg(Loeschen ? QStringLiteral("Ordner") : QStringLiteral("Profile"))
                    : QStringLiteral("Das von Ihnen ausgewählte Profil ist ein GMB Profil.\r\nDiese Profile "
                                     "können nur im GMB Dialog verändert werden."));
        return nullptr;
    }
    if (Standardschutz(k)) {
        Standardschutz_Melden(ordner, Loeschen);
        return nullptr;
    }
    return k;
}

void TForm_Suchprofile::Profil_Loeschen()
{
    QTreeWidgetItem *k = Aenderbarer_Knoten(2, true);
    if (!k || m_zeilen.isEmpty())
        return;
    if (qz::MessageDlg(QStringLiteral("Soll der Eintrag \"%1\" gelöscht werden?").arg(k->text(0)),
                       qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
        != qz::ModalResult::Yes)
        return;
    // The key is taken from the node before Liste_Neu, which deletes the node along with the old
    // tree.
    m_store.Profile_Loeschen({Knoten_ID(k)});
    Liste_Neu();
}

void TForm_Suchprofile::Umbenennen(int Knotenart_)
{
    if (m_zeilen.isEmpty())
        return;
    QTreeWidgetItem *k = Aenderbarer_Knoten(Knotenart_, false);
    if (!k)
        return;
    QString neu;
    if (Umbenennen_Erfragen(Knotenart_ == 1 ? QStringLiteral("Ordner umbenennen")
                                            : QStringLiteral("Suchprofil umbenennen"),
                            k->text(0), neu)
        && Bezeichnung_Zulaessig(neu, Knotenart_ == 1 ? QStringLiteral("Ordner") : QStringLiteral("Profilname"))) {
        m_store.Bezeichnung_Setzen(Knoten_ID(k), neu);
        // The name field follows a renamed profile; with the old name left in it, a following OK
        // would look for a profile that no longer has that name.
        if (Knotenart_ == 2)
            EditProfilname->setText(neu);
    }
    // Runs after a cancelled or refused name too, so k is invalid from here on in every case.
    Liste_Neu();
}

void TForm_Suchprofile::Ordner_Anlegen()
{
    QTreeWidgetItem *k = Fokus();
    // A focused folder becomes the parent; with a profile or nothing focused the new folder goes
    // to the top level.
    QTreeWidgetItem *eltern = Knotenart(k) == 1 ? k : nullptr;
    if (Knoten_Geschuetzt(eltern))
        return;
    // Unlike Standardschutz, this refuses negative keys whether or not Standardprofile is set.
    if (eltern && Knoten_ID(eltern) < 0) {
        Info(QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein Standardordner.\r\nIn diesem können "
                            "keine Ordner angelegt werden."));
        return;
    }
    QString name;
    if (!Name_Erfragen(QStringLiteral("Eingabe der Ordnerbezeichnung"), QString(), name)
        || !Bezeichnung_Zulaessig(name, QStringLiteral("Ordner")))
        return;
    // The empty QVariant means no parent, which Baum_Aufbauen recognises by ID_PARENT.isNull().
    m_store.Ordner_Anlegen(Art, name, eltern ? QVariant(Knoten_ID(eltern)) : QVariant());
    Liste_Neu();
}

void TForm_Suchprofile::Ordner_Loeschen()
{
    QTreeWidgetItem *k = Aenderbarer_Knoten(1, true);
    if (!k || m_zeilen.isEmpty())
        return;
    QList<int> ids;
    qz::search::Profilbaum::Unterknoten(k, ids);
    // The list includes the folder itself, so one key means it is empty; a folder holding a single
    // profile gives two and is refused.
    if (ids.size() != 1) {
        Info(QStringLiteral("Der von Ihnen ausgewählte Ordner beinhaltet Profile/Ordner.\r\nDer "
                            "ausgewählte Ordner muss vorher geleert werden."));
        return;
    }
    m_store.Profile_Loeschen(ids);
    Liste_Neu();
}

bool TForm_Suchprofile::Ziehen_Erlaubt(const QTreeWidgetItem *Knoten) const
{
    // Baum_Aufbauen gives the drag flag to folders as well; this check is what limits dragging to
    // profiles that are neither standard entries nor protected.
    return Knotenart(Knoten) == 2 && Knoten_ID(Knoten) >= 0 && !Knoten_Geschuetzt(Knoten);
}

bool TForm_Suchprofile::Ablegen_Erlaubt(const QTreeWidgetItem *Ziel) const
{
    // No target means the free area of the tree and is accepted. A profile cannot take a drop,
    // although its node carries the drop flag.
    return !Ziel || (Knotenart(Ziel) == 1 && !Knoten_Geschuetzt(Ziel));
}

// --- exchange file -------------------------------------------------------------------------------

QList<TForm_Profilordner::Auswahlzeile> TForm_Suchprofile::Exportzeilen() const
{
    QList<Auswahlzeile> r;
    // Protection is marked on the tree node, not in the row, so each row's node is looked up by
    // key. The tree must therefore match m_zeilen.
    for (const Suchprofil_Zeile &z : m_zeilen)
        if (z.SUCHPROFILTYP == 1 && !Knoten_Geschuetzt(Knoten(z.ID)))
            r << Auswahlzeile {z.ID, z.ART, z.BEZEICHNUNG, z.BESCHREIBUNG, z.SUCHPROFILTYP, 0};
    return r;
}

bool TForm_Suchprofile::Profile_Exportieren(const QList<int> &IDs, const QString &Dateiname)
{
    // The profiles are read anew from the store, since m_zeilen serves the tree. The names are
    // collected after the file is written, so a write that throws reports none.
    return Exportieren(IDs, [&] {
        const QList<qz::search::Austauschprofil> profile = m_store.Austauschprofile_Lesen(IDs);
        qz::search::Suchprofilaustausch::Datei_Schreiben(Dateiname, profile);
        QStringList namen;
        for (const qz::search::Austauschprofil &p : profile)
            namen << p.Bezeichnung;
        return namen;
    });
}

void TForm_Suchprofile::Import_Klick()
{
    QTreeWidgetItem *k = Fokus();
    // No focus is allowed and passes -1 as the folder; a focused profile or protected folder is
    // refused before the file is asked for.
    if (k && (Knotenart(k) != 1 || Knoten_Geschuetzt(k))) {
        Info(QStringLiteral("Bitte wählen Sie einen Ordner aus, in den die Profile importiert werden sollen!"));
        return;
    }
    const int ordner = k ? Knoten_ID(k) : -1;
    const QString datei = Datei_Waehlen(false);
    if (datei.isEmpty())
        return;
    if (Profile_Importieren(datei, ordner))
        Info(QStringLiteral("Die Profile wurden erfolgreich importiert!"));
}

bool TForm_Suchprofile::Profile_Importieren(const QString &Dateiname, int Ordner)
{
    using qz::search::EAustauschdatei;
    QList<qz::search::Austauschprofil> profile;
    {
        auto warten = qz::Dialogs::current().showWait(QStringLiteral("Daten werden analysiert."));
        try {
            // the file is read where it is and whole before anything is written
            profile = qz::search::Suchprofilaustausch::Datei_Lesen(Dateiname, Art);
        } catch (const EAustauschdatei &e) {
            // The wait display goes before any message appears; on success it ends with the
            // enclosing block.
            warten.reset();
            if (e.grund() == EAustauschdatei::Grund::Andere_Art)
                Liste_Neu();
            Dateifehler_Melden(e);
            return false;
        } catch (const qz::Exception &e) {
            warten.reset();
            qz::MessageDlg(e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
            return false;
        }
    }
    // a text the database cannot hold refuses the file before the choice
    if (const QString fehler = m_store.Austauschprofile_Pruefen(profile, Dateiname); !fehler.isEmpty()) {
        qz::MessageDlg(fehler, qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    // Both lists keep the order of the profiles, because the marks come back by position.
    QStringList namen, beschreibungen;
    for (const qz::search::Austauschprofil &p : profile) {
        namen << p.Bezeichnung;
        beschreibungen << p.Beschreibung;
    }
    return Importieren(namen, beschreibungen, [&](const QList<bool> &markiert) {
        // A mark missing at the end counts as false: three profiles with the marks true and false
        // leave the third unmarked.
        for (int i = 0; i < profile.size(); ++i)
            profile[i].Markiert = markiert.value(i);
        QStringList protokoll;
        // The log names what the store returns as inserted, not what was marked.
        for (const QString &n : m_store.Austauschprofile_Einfuegen(profile, Art, Ordner))
            protokoll << QStringLiteral("Profil importiert: ") + n;
        return protokoll;
    });
}
