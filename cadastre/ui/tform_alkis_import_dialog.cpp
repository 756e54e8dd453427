/*
 * Fetches the answer to a cadastre request, shows it as a tree of land-register entries with their
 * parcels, and hands the ticked entries to the importer. Starten fetches first and then fills the
 * tree, whose nodes carry plain pointers into the response held in m_antwort. Repeated parcels are
 * therefore removed before nodes are built, and nodes are rebuilt when a later removal shortens a
 * list. Moving through the tree copies an address into m_adresse, which the OK handler imports if
 * its box is ticked. Fetch errors are raised to the caller, while display and import errors end in
 * a message box.
 */
#include "cadastre/ui/tform_alkis_import_dialog.h"

#include "cadastre/ialkisdialogconfig.h"
#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkiseinstellungen.h"
#include "cadastre/talkisrequest.h"
#include "cadastre/talkisresponse.h"
#include "cadastre/talkisresponseimporter.h"
#include "cadastre/talkisschnittstellexml.h"
#include "cadastre/tgrundbuchlist.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "widgets/forms/ui/tform_progress_cancel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

using namespace qz;

namespace {

// what a node of the tree carries
constexpr int kArt = Qt::UserRole;
// The object's address, stored as quintptr so that it fits in a QVariant. The node does not own
// the object, so the response has to outlive the tree's use of it.
constexpr int kObjekt = Qt::UserRole + 1;

// Gives the entry behind a node, or null for a parcel node or no node. kArt is 0 for entries and 1
// for parcels, and it has to be tested before the cast because the stored number says nothing
// about its type.
TGrundbuch *grundbuchVon(const QTreeWidgetItem *k)
{
    return k && k->data(0, kArt).toInt() == 0 ? reinterpret_cast<TGrundbuch *>(k->data(0, kObjekt).value<quintptr>())
                                              : nullptr;
}

// The counterpart for parcels: null for an entry node, which lets callers try this first and fall
// back to the entry.
TFlurstueck *flurstueckVon(const QTreeWidgetItem *k)
{
    return k && k->data(0, kArt).toInt() == 1 ? reinterpret_cast<TFlurstueck *>(k->data(0, kObjekt).value<quintptr>())
                                              : nullptr;
}

// the parcel nodes under an entry's node
void flurstuecksknoten(QTreeWidgetItem *k, const TGrundbuch &g)
{
    for (int i = 0; i < g.Flurstuecke.Count(); ++i) {
        TFlurstueck *f = g.Flurstuecke.Items(i);
        // Parcel nodes get no check state, so no box is drawn for them; parcels are taken or left
        // with their whole entry.
        auto *p = new QTreeWidgetItem(k);
        p->setData(0, kArt, 1);
        p->setData(0, kObjekt, QVariant::fromValue(reinterpret_cast<quintptr>(f)));
        p->setText(0, f->Get_Beschreibung());
        // Spanning only takes effect on an item that already belongs to a tree, so k must have
        // been inserted into VST before this runs.
        p->setFirstColumnSpanned(true);
    }
}

// A partly checked node would count as ticked too, since only Unchecked is ruled out.
bool markiert(const QTreeWidgetItem *k)
{
    return k->checkState(0) != Qt::Unchecked;
}

} // namespace

// Builds the widgets only; nothing is fetched until Starten. Request, configuration and services
// are kept as references and must outlive the dialog. The settings pointer may be null, which is
// checked where it is used.
TForm_Alkis_Import_Dialog::TForm_Alkis_Import_Dialog(QWidget *owner, TAlkisRequest &Anfrage, IAlkisDialogConfig &Config,
                                                     qz::Dienste &Dienste)
    : TForm_StdDlg(owner)
    , m_anfrage(Anfrage)
    , m_config(Config)
    , m_dienste(Dienste)
    , m_einstellungen(GetAlkisEinstellungenManager()->Get_Einstellungen())
{
    setObjectName(QStringLiteral("Form_Alkis_Import_Dialog"));
    setWindowTitle(QStringLiteral("ALKIS Daten übernehmen"));
    setSizeGripEnabled(true);
    resize(620, 384);
    auto *flaeche = new QWidget(this);
    auto *spalte = new QVBoxLayout(flaeche);
    Label_Protokoll = new QLabel(QStringLiteral("Protokoll"), flaeche);
    spalte->addWidget(Label_Protokoll);
    Memo_Protokoll = new QPlainTextEdit(flaeche);
    Memo_Protokoll->setObjectName(QStringLiteral("Memo_Protokoll"));
    Memo_Protokoll->setReadOnly(true);
    Memo_Protokoll->setMinimumHeight(120);
    spalte->addWidget(Memo_Protokoll, 1);

    Panel_Baum = new QWidget(flaeche);
    Panel_Baum->setObjectName(QStringLiteral("Panel_Baum"));
    auto *baum = new QVBoxLayout(Panel_Baum);
    baum->setContentsMargins(0, 0, 0, 0);
    // The placeholder text is replaced in Zeige_Daten once the configuration's wording is applied.
    Label_Ueberschrift = new QLabel(QStringLiteral("@Platzhalter@ übernehmen"), Panel_Baum);
    Label_Ueberschrift->setObjectName(QStringLiteral("Label_Ueberschrift"));
    baum->addWidget(Label_Ueberschrift);
    VST = new QTreeWidget(Panel_Baum);
    VST->setObjectName(QStringLiteral("VST"));
    VST->setSelectionBehavior(QAbstractItemView::SelectRows);
    VST->header()->setSectionsMovable(true);
    VST->header()->setSectionsClickable(true);
    VST->setMinimumHeight(200);
    baum->addWidget(VST, 1);
    spalte->addWidget(Panel_Baum, 3);
    // The tree stays hidden until Zeige_Daten has at least one entry to put into it.
    Panel_Baum->setVisible(false);

    auto *adresse = new QGroupBox(flaeche);
    adresse->setObjectName(QStringLiteral("GroupBox_Adresse"));
    auto *form = new QFormLayout(adresse);
    cbAdresse = new QCheckBox(QStringLiteral("Adressdaten übernehmen"), adresse);
    cbAdresse->setObjectName(QStringLiteral("cbAdresse"));
    form->addRow(cbAdresse);
    // Takes the member pointer by reference, so the call itself assigns Edit_Ort and its
    // neighbours. The edits are read-only because the import uses the copy in m_adresse, not their
    // text.
    const auto feld = [&](QLineEdit *&e, const char *name, const char *label) {
        e = new QLineEdit(adresse);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        form->addRow(QString::fromUtf8(label), e);
    };
    feld(Edit_Ort, "Edit_Ort", "Ort/Gemeinde(teil):");
    feld(Edit_Strasse, "Edit_Strasse", "Straße:");
    feld(Edit_Hausnummer, "Edit_Hausnummer", "Haus-Nr.:");
    spalte->addWidget(adresse);
    Hauptlayout->insertWidget(0, flaeche, 1);

    Button_OK->setText(QStringLiteral("&Daten aus Alkis übernehmen"));
    Button_OK->setMinimumWidth(180);
    // Without a modal result the button does not close the dialog by itself; Button_OKClick calls
    // done only after a successful import.
    Button_OK->SetModalResult(ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    // Both signals are needed: currentItemChanged covers keyboard movement and selection by code,
    // while itemClicked also fires when the current node is clicked again.
    connect(VST, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *k) { Zeige_Adresse_Knoten(k); });
    connect(VST, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *k) { Zeige_Adresse_Knoten(k); });
    connect(VST->header(), &QHeaderView::sectionClicked, this, [this](int s) { VSTHeaderClick(s); });
}

// Defined here because the header only forward-declares TAlkisResponse, and the unique_ptr needs
// the complete type to delete it.
TForm_Alkis_Import_Dialog::~TForm_Alkis_Import_Dialog() = default;

// A fetch error leaves this method before the tree or the title is touched. The order matters, as
// Zeige_Daten reads the response that the fetch stores.
void TForm_Alkis_Import_Dialog::Starten()
{
    Rufe_Daten_Ab(m_anfrage);
    Zeige_Daten();
    setWindowTitle(QStringLiteral("ALKIS %1 übernehmen").arg(m_config.Get_Eintragsbezeichnung()));
}

// Runs the request and keeps the response only if its protocol reports no error. On an error it
// calls itself at most once more, because Sekundaer is set before the repeat and rules out a third
// attempt. m_antwort is replaced at the very end, so a failed fetch leaves the earlier response in
// place.
void TForm_Alkis_Import_Dialog::Rufe_Daten_Ab(TAlkisRequest &Anfrage)
{
    // the wait with its cancel button, closed on every path
    struct Warten {
        // Closes a progress window that may still be open before showing its own.
        explicit Warten(QWidget *besitzer)
        {
            ProgressCancel_Schliessen();
            ProgressCancel_Anzeigen(besitzer, QStringLiteral("Daten werden selektiert."));
        }
        ~Warten() { ProgressCancel_Schliessen(); }
    };
    try {
        std::unique_ptr<TAlkisResponse> antwort;
        {
            // The inner block ends the wait before the response is examined, so the progress
            // window is gone when an error is raised or the second attempt opens its own.
            Warten warten(this);
            TAlkisSchnittstelleXML schnittstelle(m_dienste.Einstellungen);
            // Lets the client ask during the request whether the cancel button was pressed.
            schnittstelle.Abgebrochen = [] { return ProgressCancel_Abgebrochen(); };
            antwort = schnittstelle.Fuehre_Anfrage_Aus(Anfrage);
        }
        if (!antwort->Protokoll)
            throw Exception(QStringLiteral("Protokoll konnte nicht ausgelesen werden."));
        if (antwort->Protokoll->Hat_Fehler()) {
            // The first error is final if there are no settings, no secondary address is
            // configured, or this request already went to the secondary service.
            if (!m_einstellungen || m_einstellungen->SERVER_URL_SEKUNDAER.isEmpty() || Anfrage.Sekundaer)
                throw Exception(antwort->Protokoll->Erster_Fehler().Meldung);
            // once more from the secondary service; later searches of the
            // same request start there
            Anfrage.Sekundaer = true;
            Rufe_Daten_Ab(Anfrage);
            return;
        }
        m_antwort = std::move(antwort);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Fehler beim Abrufen der Daten: \r\n") + Meldung_Von(e));
    }
}

// Must run before entries are inserted: Fuege_Grundbuch_Ein fills only as many cells as there are
// columns here.
void TForm_Alkis_Import_Dialog::Erzeuge_Spalten()
{
    const QStringList titel = m_config.Get_Spaltentitel();
    VST->setColumnCount(titel.size());
    VST->setHeaderLabels(titel);
    for (int i = 0; i < titel.size(); ++i)
        VST->setColumnWidth(i, 135);
}

// Starts from the state for an empty answer, with tree hidden and OK disabled, and opens up only
// if entries exist. Errors while filling are reported and not passed on, so the dialog still
// appears with what was built so far.
void TForm_Alkis_Import_Dialog::Zeige_Daten()
{
    Panel_Baum->setVisible(false);
    resize(width(), 384);
    Label_Ueberschrift->setText(QStringLiteral("%1 übernehmen").arg(m_config.Get_Bezeichnung()));
    Erzeuge_Spalten();
    Button_OK->setEnabled(false);
    cbAdresse->setEnabled(false);
    try {
        TGrundbuchList *liste = m_antwort ? m_antwort->Grundbuecher.get() : nullptr;
        if (liste && liste->Count() > 0) {
            Button_OK->setEnabled(true);
            // Abruftyp 2 is the search by land-register entry and is confirmed by the first hit
            // alone; type 1 searches by parcel and is checked parcel by parcel further down.
            if (m_anfrage.Abruftyp == 2)
                Memo_Protokoll->appendPlainText(
                    QStringLiteral("%1: wurde gefunden").arg(liste->Items(0)->Get_Kurztext()));
        } else {
            Memo_Protokoll->appendPlainText(m_anfrage.Abruftyp == 1 ? QStringLiteral("Flurstück nicht gefunden")
                                                                    : QStringLiteral("Grundbuch nicht gefunden"));
        }
        // The button is enabled only when the list exists and is not empty, so dereferencing it
        // below is valid.
        if (Button_OK->isEnabled()) {
            cbAdresse->setEnabled(true);
            Panel_Baum->setVisible(true);
            resize(width(), 674);
            // Has to come before the nodes are made, otherwise some of them would point to removed
            // parcels.
            Entferne_Doppelte_Flurstuecke(*liste);
            for (int i = 0; i < liste->Count(); ++i)
                Fuege_Grundbuch_Ein(*liste->Items(i));
            // Reads the tree rather than the list, so it needs the nodes inserted and ticked
            // above.
            if (m_anfrage.Abruftyp == 1)
                Pruefe_Gefundene_Flurstuecke();
            if (VST->topLevelItemCount() > 0) {
                // Selecting the first entry triggers currentItemChanged, which fills the address
                // fields.
                VST->setCurrentItem(VST->topLevelItem(0));
                VST->setFocus();
            }
            // Matches the ticks just set, so that the first click on the header clears them.
            Alle_Markiert = true;
        }
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Fehler beim Darstellen der Daten: \r\n") + Meldung_Von(e), MessageType::Warning,
                   DialogButton::Ok);
    }
    QStringList striche;
    // 54 dashes joined by 53 spaces give a rule of 107 characters that closes this search's part
    // of the protocol.
    for (int i = 0; i < 54; ++i)
        striche << QStringLiteral("-");
    Memo_Protokoll->appendPlainText(striche.join(QLatin1Char(' ')));
}

// Compares parcels within one entry only; the same parcel under two entries stays in both. The
// first occurrence is kept, and two parcels are equal only if all compared fields agree.
void TForm_Alkis_Import_Dialog::Entferne_Doppelte_Flurstuecke(TGrundbuchList &Grundbuecher)
{
    for (int i = 0; i < Grundbuecher.Count(); ++i) {
        TGrundbuch &g = *Grundbuecher.Items(i);
        // After a removal the next parcel moves to index j, so j advances only when nothing was
        // removed. With A, B, A, A the third is dropped at j = 2, the fourth moves to 2 and is
        // dropped as well, leaving A, B.
        for (int j = 1; j < g.Flurstuecke.Count();) {
            const TFlurstueck &f = *g.Flurstuecke.Items(j);
            bool doppelt = false;
            for (int k = 0; k < j && !doppelt; ++k) {
                const TFlurstueck &v = *g.Flurstuecke.Items(k);
                doppelt = v.Gemarkung == f.Gemarkung && v.Gemarkungsschluessel == f.Gemarkungsschluessel
                          && v.Flur == f.Flur && v.Get_Flurstueckstext() == f.Get_Flurstueckstext()
                          && v.Zaehler == f.Zaehler && v.Flaeche == f.Flaeche && v.Rechtswert == f.Rechtswert
                          && v.Hochwert == f.Hochwert;
            }
            if (doppelt)
                g.Entferne_Flurstueck(j);
            else
                ++j;
        }
    }
}

// Adds a ticked top-level node with its parcels below. The entry is not copied; the node refers to
// the object in the response.
void TForm_Alkis_Import_Dialog::Fuege_Grundbuch_Ein(TGrundbuch &Grundbuch)
{
    auto *k = new QTreeWidgetItem(VST);
    k->setData(0, kArt, 0);
    k->setData(0, kObjekt, QVariant::fromValue(reinterpret_cast<quintptr>(&Grundbuch)));
    k->setFlags(k->flags() | Qt::ItemIsUserCheckable);
    k->setCheckState(0, Qt::Checked);
    k->setText(0, Grundbuch.Grundbuchbezirk);
    // The number of columns comes from the configuration, so each further text is set only if its
    // column exists.
    if (VST->columnCount() > 1)
        k->setText(1, Grundbuch.Blatt);
    if (VST->columnCount() > 2)
        k->setText(2, Grundbuch.LaufendeNummer);
    if (VST->columnCount() > 3)
        k->setText(3, Grundbuch.Grundbuchbezirkschluessel);
    flurstuecksknoten(k, Grundbuch);
    k->setExpanded(true);
}

// Writes one protocol line for each requested parcel, saying whether the answer contains it. Only
// ticked entries are searched, and vergeben holds the answer parcels already used as proof. If a
// parcel is requested twice but answered once, the first request is reported as found and the
// second as not found.
void TForm_Alkis_Import_Dialog::Pruefe_Gefundene_Flurstuecke()
{
    const TFlurstueckList *gesucht = m_anfrage.Flurstueckliste();
    if (!gesucht)
        return;
    std::set<const TFlurstueck *> vergeben;
    for (int i = 0; i < gesucht->Count(); ++i) {
        const TFlurstueck &s = *gesucht->Items(i);
        const QString name = s.Gemarkung.trimmed();
        const QString schluessel = s.Gemarkungsschluessel.trimmed();
        bool gefunden = false;
        for (int n = 0; n < VST->topLevelItemCount() && !gefunden; ++n) {
            QTreeWidgetItem *k = VST->topLevelItem(n);
            if (!markiert(k))
                continue;
            for (int c = 0; c < k->childCount(); ++c) {
                const TFlurstueck *f = flurstueckVon(k->child(c));
                if (!f)
                    continue;
                const QString fname = f->Gemarkung.trimmed();
                // The district fits by equal name, by the requested name being part of the
                // answered one regardless of case, by equal key, or when the request has no key.
                // Flur and parcel text must agree exactly in addition.
                const bool bezirk = fname == name || fname.toLower().contains(name.toLower()) || schluessel.isEmpty()
                                    || f->Gemarkungsschluessel.trimmed() == schluessel;
                if (!bezirk || f->Flur != s.Flur || f->Get_Flurstueckstext() != s.Get_Flurstueckstext())
                    continue;
                // an answer parcel confirms one request only: on to the next entry
                if (vergeben.count(f) == 0) {
                    vergeben.insert(f);
                    gefunden = true;
                }
                break;
            }
        }
        Memo_Protokoll->appendPlainText(
            (gefunden ? QStringLiteral("%1: wurde gefunden.") : QStringLiteral("%1: konnte nicht gefunden werden."))
                .arg(s.Get_Kurztext()));
    }
}

// Brings the tree back in line after parcels were removed from the entries. Removal can only
// shorten a list, so an unchanged count means the nodes are still valid and can stay.
void TForm_Alkis_Import_Dialog::Flurstuecksknoten_Erneuern()
{
    for (int n = 0; n < VST->topLevelItemCount(); ++n) {
        QTreeWidgetItem *k = VST->topLevelItem(n);
        TGrundbuch *g = grundbuchVon(k);
        if (!g || k->childCount() == g->Flurstuecke.Count())
            continue;
        // takeChildren detaches the nodes and passes their ownership on, so they have to be
        // deleted here.
        qDeleteAll(k->takeChildren());
        flurstuecksknoten(k, *g);
    }
}

std::vector<TGrundbuch *> TForm_Alkis_Import_Dialog::Get_Ausgewaehlte_Grundbuecher() const
{
    std::vector<TGrundbuch *> liste;
    for (int n = 0; n < VST->topLevelItemCount(); ++n)
        if (QTreeWidgetItem *k = VST->topLevelItem(n); markiert(k))
            if (TGrundbuch *g = grundbuchVon(k))
                liste.push_back(g);
    return liste;
}

// The current item can be null, for example when the tree is emptied, and then the fields keep
// their content.
void TForm_Alkis_Import_Dialog::Zeige_Adresse_Knoten(QTreeWidgetItem *Knoten)
{
    if (!Knoten || VST->topLevelItemCount() == 0)
        return;
    if (const TFlurstueck *f = flurstueckVon(Knoten))
        Zeige_Adresse(f);
    else
        Zeige_Adresse_Grundbuch(grundbuchVon(Knoten));
}

// An entry is represented by the address of its first parcel; without parcels the fields are
// cleared.
void TForm_Alkis_Import_Dialog::Zeige_Adresse_Grundbuch(const TGrundbuch *Grundbuch)
{
    if (!Grundbuch || Grundbuch->Flurstuecke.Count() == 0) {
        Leere_Adresse();
        return;
    }
    Zeige_Adresse(Grundbuch->Flurstuecke.Items(0));
}

void TForm_Alkis_Import_Dialog::Zeige_Adresse(const TFlurstueck *Flurstueck)
{
    if (!Flurstueck) {
        Leere_Adresse();
        return;
    }
    // A parcel without an address yields an empty TAdresse, so m_adresse has a value from here on
    // and Ist_Leer decides at import.
    m_adresse = Flurstueck->Adresse ? *Flurstueck->Adresse : TAdresse();
    const TAdresse &a = *m_adresse;
    Edit_Ort->setText(a.Ort);
    Edit_Strasse->setText(a.Strasse);
    Edit_Hausnummer->setText(a.Hausnummer);
    // Town or street is enough to suggest the import; a house number alone leaves the box
    // unticked.
    cbAdresse->setChecked(!a.Ort.isEmpty() || !a.Strasse.isEmpty());
}

void TForm_Alkis_Import_Dialog::Leere_Adresse()
{
    Edit_Ort->clear();
    Edit_Strasse->clear();
    Edit_Hausnummer->clear();
    cbAdresse->setChecked(false);
}

// Ticks or clears all entries at once from the first column's header. Alle_Markiert records the
// last bulk action, not the single boxes: after loading, the first click clears everything even if
// some boxes were already cleared by hand.
void TForm_Alkis_Import_Dialog::VSTHeaderClick(int Spalte)
{
    if (Spalte != 0)
        return;
    const Qt::CheckState neu = Alle_Markiert ? Qt::Unchecked : Qt::Checked;
    for (int n = 0; n < VST->topLevelItemCount(); ++n)
        VST->topLevelItem(n)->setCheckState(0, neu);
    Alle_Markiert = !Alle_Markiert;
}

// Imports the ticked entries and closes the dialog only if that went through. A declined question
// or an error leaves it open with the button enabled again, so the selection can be changed and
// retried.
void TForm_Alkis_Import_Dialog::Button_OKClick()
{
    Button_OK->setEnabled(false);
    bool fertig = true;
    try {
        if (!m_einstellungen)
            throw Exception(QStringLiteral("Es sind keine ALKIS-Einstellungen geladen."));
        TAlkisResponseImporter importer(m_dienste.Vertrag, *m_einstellungen);
        const std::vector<TGrundbuch *> markierte = Get_Ausgewaehlte_Grundbuecher();
        TGrundbuchList::Entferne_Doppelte_Flurstuecke(markierte);
        // The removal above may have taken parcels that nodes still point to. The nodes are
        // renewed before anything can throw, because the dialog stays usable after an error.
        Flurstuecksknoten_Erneuern();
        if (markierte.empty())
            throw Exception(QStringLiteral("Keine Grundbücher ausgewählt."));
        // the coordinates' decimals are checked before anything is written
        TAlkisResponseImporter::Nachkommastellen(*m_einstellungen);
        if (cbAdresse->isChecked()) {
            // An empty address is not imported; the user decides whether to go on without it, and
            // Cancel also stops the import of the entries.
            if (m_adresse && !m_adresse->Ist_Leer()) {
                importer.Importiere_Adresse(&*m_adresse);
            } else if (MessageDlg(QStringLiteral("Die ausgewählte Adresse ist leer, es wird keine Adresse übernommen. "
                                                 "Fortfahren?"),
                                  MessageType::Confirmation, DialogButton::Ok | DialogButton::Cancel)
                       != ModalResult::Ok) {
                fertig = false;
            }
        }
        if (fertig) {
            importer.Importiere_Grundbuecher(markierte);
            if (!importer.Hinweise().isEmpty())
                MessageDlg(QStringLiteral("Die Daten wurden übernommen.\r\n")
                               + importer.Hinweise().join(QStringLiteral("\r\n")),
                           MessageType::Information, DialogButton::Ok);
        }
    } catch (const std::exception &e) {
        fertig = false;
        MessageDlg(QStringLiteral("Fehler beim Übernehmen der Daten: \r\n") + Meldung_Von(e), MessageType::Warning,
                   DialogButton::Ok);
    }
    Button_OK->setEnabled(true);
    if (fertig)
        done(static_cast<int>(ModalResult::Ok));
}
