/*
 * Builds and drives a dialog around a tree of folders and profiles, with a saving and an opening
 * mode. Clicks on the tree and the buttons reach virtual methods, so a derived dialog supplies the
 * list, the permission checks and the actual writes, while the shared steps run here. Closing with
 * OK first passes a check for the current mode, which in opening mode fills Profil_ID. Export and
 * import both let the clerk tick rows in an in-memory table, then hand the chosen IDs or flags to
 * a callback that does the work and returns the lines for the log.
 */
#include "search/ui/tform_profilordner.h"

#include "core/dialogs.h"
#include "core/eingabegrenzen.h"
#include "core/ui/dateidialog.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/rowkeeper.h"
#include "search/profiles/profilanweisung.h"
#include "search/profiles/profilspeicher.h"
#include "search/profiles/suchprofilaustausch.h"
#include "search/ui/profilbaum.h"
#include "search/ui/tform_profile_auswaehlen.h"
#include "widgets/forms/ui/tform_suchprofilumbenennen.h"
#include "widgets/forms/ui/tfrmanalyseprotokoll.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qz::search::Profilbaum;

// Speicher is kept by reference, so whoever owns it must keep it alive for as long as the dialog
// uses it. Virtual methods are reached only through lambdas that run on later events; called
// directly in this constructor they would not yet reach a derived class.
TForm_Profilordner::TForm_Profilordner(QWidget *owner, qz::search::Profilspeicher &Speicher)
    : TForm_StdDlg(owner)
    , m_speicher(Speicher)
    , m_auswahl(Neue_Auswahlliste(QStringLiteral("MemoryData_Vertraege_Auswaehlen")))
{
    setMinimumSize(520, 280);
    auto *flaeche = new QWidget(this);
    auto *layout = new QHBoxLayout(flaeche);
    Listenlayout = new QVBoxLayout;
    LabelListe = new QLabel(QStringLiteral("vorhandene Profile"), flaeche);
    treeNeu = new Profilbaum(flaeche);
    treeNeu->setObjectName(QStringLiteral("treeNeu"));
    treeNeu->Ziehen_Erlaubt = [this](const QTreeWidgetItem *k) { return Ziehen_Erlaubt(k); };
    treeNeu->Ablegen_Erlaubt = [this](const QTreeWidgetItem *z) { return Ablegen_Erlaubt(z); };
    // The tree reports a drop by ID. The root has no node of its own, so it travels as a separate
    // flag and becomes a null target, which Verschieben reads as "top level".
    treeNeu->Verschieben = [this](int id, bool wurzel, int ziel) {
        Verschieben(Knoten(id), wurzel ? nullptr : Knoten(ziel));
    };
    LabelName = new QLabel(QStringLiteral("Profilname"), flaeche);
    EditProfilname = new QLineEdit(flaeche);
    EditProfilname->setObjectName(QStringLiteral("EditProfilname"));
    Label2 = new QLabel(QStringLiteral("Beschreibung"), flaeche);
    Memo1 = new QPlainTextEdit(flaeche);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    DBMemo1 = new QPlainTextEdit(flaeche);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    cbStandardprofile = new QCheckBox(QStringLiteral("Standardprofile anzeigen"), flaeche);
    cbStandardprofile->setObjectName(QStringLiteral("cbStandardprofile"));
    cbStandardprofile->setChecked(true);
    cbStandardprofile->setVisible(false);
    // Only the tree gets stretch 1, so it takes the spare height while the other widgets keep
    // theirs.
    for (QWidget *w : std::initializer_list<QWidget *> {LabelListe, treeNeu, cbStandardprofile, LabelName,
                                                        EditProfilname, Label2, Memo1, DBMemo1})
        Listenlayout->addWidget(w, w == treeNeu ? 1 : 0);

    Knopflayout = new QVBoxLayout;
    btnOrdnerAnlegen = Knopf(flaeche, QStringLiteral("Ordner &anlegen"), QStringLiteral("Legt einen neuen Ordner an"),
                             "btnOrdnerAnlegen");
    btnOrdnerLoeschen = Knopf(flaeche, QStringLiteral("Ordner l&öschen"),
                              QStringLiteral("Löscht den ausgewählten Ordner"), "btnOrdnerLoeschen");
    btnOrdnerUmbenennen = Knopf(flaeche, QStringLiteral("Ordner u&mbenennen"),
                                QStringLiteral("Den ausgewählten Ordner umbenennen."), "btnOrdnerUmbenennen");
    btnLoeschen = Knopf(flaeche, QStringLiteral("Profil &löschen"), QStringLiteral("Löscht das ausgewählte Profil"),
                        "btnLoeschen");
    btnUmbenennen = Knopf(flaeche, QStringLiteral("Profil &umbenennen"),
                          QStringLiteral("Das ausgewählte Profil umbenennen."), "btnUmbenennen");
    for (QPushButton *b : {btnOrdnerAnlegen, btnOrdnerLoeschen, btnOrdnerUmbenennen, btnLoeschen, btnUmbenennen})
        Knopflayout->addWidget(b);
    Knopflayout->addStretch(1);
    layout->addLayout(Listenlayout, 1);
    layout->addLayout(Knopflayout);
    Hauptlayout->insertWidget(0, flaeche, 1);

    SpeedButton_Import = Knopf(Panel_X, QStringLiteral("Profile &importieren"), QStringLiteral("Profile importieren"),
                               "SpeedButton_Import");
    SpeedButton_Export = Knopf(Panel_X, QStringLiteral("Profile &exportieren"), QStringLiteral("Profile exportieren"),
                               "SpeedButton_Export");
    // The two buttons are placed by hand: the first spans x 4 to 144, the second starts at 150. A
    // wider first button therefore needs the second moved as well.
    SpeedButton_Import->setGeometry(4, 4, 140, 31);
    SpeedButton_Export->setGeometry(150, 4, 140, 31);
    connect(SpeedButton_Export, &QPushButton::clicked, this, [this] { Export_Klick(); });
    connect(SpeedButton_Import, &QPushButton::clicked, this, [this] { Import_Klick(); });
    connect(treeNeu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *k) { Klick(k); });
    // A double click acts as OK in opening mode only, and only on a profile (kind 2) that also has
    // the focus, because Oeffnen_OK works on the focused node and not on the clicked one. Going
    // through done keeps the same checks as the OK button.
    connect(treeNeu, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *k) {
        if (Oeffnungsmodus() && k == Fokus() && Knotenart(k) == 2)
            done(static_cast<int>(qz::ModalResult::Ok));
    });
    connect(treeNeu, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *k) { Aufgeklappt(k, true); });
    connect(treeNeu, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *k) { Aufgeklappt(k, false); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { Profil_Loeschen(); });
    connect(btnUmbenennen, &QPushButton::clicked, this, [this] { Profil_Umbenennen(); });
    connect(btnOrdnerAnlegen, &QPushButton::clicked, this, [this] { Ordner_Anlegen(); });
    connect(btnOrdnerLoeschen, &QPushButton::clicked, this, [this] { Ordner_Loeschen(); });
    connect(btnOrdnerUmbenennen, &QPushButton::clicked, this, [this] { Ordner_Umbenennen(); });
    // clicked, unlike toggled, is emitted for user action and not for setChecked, so setting the
    // box from code does not reload the list.
    connect(cbStandardprofile, &QCheckBox::clicked, this, [this] { Standardprofile_Klick(); });

    m_auswahlQuelle = new qz::data::DataSource(m_auswahl.get(), this);
    // This and the following dialogs are held in replaceable function members, so the flows below
    // can run with other answers. An empty file name means the clerk cancelled.
    Datei_Waehlen = [this](bool speichern) {
        return qz::Dateidialog(this, speichern ? qz::Dateidialogart::Speichern : qz::Dateidialogart::Oeffnen,
                               speichern ? SpeedButton_Export->toolTip() : SpeedButton_Import->toolTip(), QString(),
                               qz::search::Suchprofilaustausch::Dateifilter, QStringLiteral("qzx"));
    };
    Name_Erfragen = [this](const QString &titel, const QString &vorgabe, QString &name) {
        bool ok = false;
        // name is overwritten even on cancel, so callers must go by the returned flag and not by
        // the text.
        name = QInputDialog::getText(this, titel, QStringLiteral("Ordner:"), QLineEdit::Normal, vorgabe, &ok);
        return ok;
    };
    Umbenennen_Erfragen = [this](const QString &caption, const QString &name, QString &neu) {
        TForm_SuchprofilUmbenennen d(this);
        d.setWindowTitle(caption);
        d.SetAlteBezeichnung(name);
        // The new name starts out as the old one, so the clerk edits it instead of retyping it. On
        // cancel, neu stays untouched.
        d.SetNeueBezeichnung(name);
        if (d.exec() != static_cast<int>(qz::ModalResult::Ok))
            return false;
        neu = d.NeueBezeichnung();
        return true;
    };
    Auswahl_Zeigen = [](TForm_Profile_Auswaehlen &a) { return a.exec() == static_cast<int>(qz::ModalResult::Ok); };
    Protokoll_Zeigen = [this](const QString &titel, const QStringList &zeilen) {
        TfrmAnalyseProtokoll p(this);
        p.Zeige_Protokoll(titel, {}, zeilen, QDateTime::currentDateTime());
    };
}

TForm_Profilordner::~TForm_Profilordner() = default;

QString TForm_Profilordner::GetProfilname() const
{
    return EditProfilname->text();
}

QStringList TForm_Profilordner::Beschreibung() const
{
    const QString t = Memo1->toPlainText();
    // Splitting an empty text would give a list with one empty line; an empty memo has to give an
    // empty list instead.
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

void TForm_Profilordner::Modus_Zeigen(bool Speichern)
{
    // The two memos take turns: the editable one belongs to saving, the read-only one to opening.
    // The minimum tree height is likewise set for saving and lifted again with 0 for opening.
    Memo1->setVisible(Speichern);
    DBMemo1->setVisible(!Speichern);
    treeNeu->setMinimumHeight(Speichern ? 425 : 0);
}

// --- nodes --------------------------------------------------------------------------------------

QTreeWidgetItem *TForm_Profilordner::Knoten(int ID) const
{
    return treeNeu->Knoten(ID);
}

QTreeWidgetItem *TForm_Profilordner::Fokus() const
{
    return treeNeu->Fokus();
}

void TForm_Profilordner::Fokus_Setzen(QTreeWidgetItem *Knoten)
{
    treeNeu->Fokus_Setzen(Knoten);
}

int TForm_Profilordner::Knotenart(const QTreeWidgetItem *k)
{
    return Profilbaum::Knotenart(k);
}

int TForm_Profilordner::Knoten_ID(const QTreeWidgetItem *k)
{
    return Profilbaum::Knoten_ID(k);
}

int TForm_Profilordner::Knoten_Parent(const QTreeWidgetItem *k)
{
    return Profilbaum::Knoten_Parent(k);
}

// --- OK, close, clicks and writes of the tree -----------------------------------------------------

void TForm_Profilordner::done(int r)
{
    // Only OK is checked; a failed check returns before the base class is reached, so the dialog
    // stays open. Any other result closes without a check. The profile list is closed only once it
    // is certain that the dialog will close.
    if (r == static_cast<int>(qz::ModalResult::Ok) && !(Speichermodus() ? Speichern_OK() : Oeffnen_OK()))
        return;
    m_speicher.Profilliste_Schliessen();
    TForm_StdDlg::done(r);
}

// Accepts the focused node only if it is a profile. On success it leaves the name in
// EditProfilname and the ID in Profil_ID for the caller; on failure neither is changed.
bool TForm_Profilordner::Oeffnen_OK()
{
    QTreeWidgetItem *k = Fokus();
    if (!k || Knotenart(k) != 2) {
        Info(Waehle_Profil());
        return false;
    }
    const QString name = k->text(0);
    // The row is looked up by the displayed name, whereas the ID handed out below comes from the
    // node itself.
    if (!Zeile_Suchen([&name](const qz::search::Profilzeile &z) { return z.BEZEICHNUNG == name; })) {
        Info(QStringLiteral(
            "Der eingegebene Profilname existiert nicht. Bitte wählen Sie einen Eintrag aus der Liste."));
        return false;
    }
    EditProfilname->setText(name);
    Profil_ID = Knoten_ID(k);
    return true;
}

void TForm_Profilordner::Klick(QTreeWidgetItem *k)
{
    if (!k)
        return;
    const int id = Knoten_ID(k);
    const qz::search::Profilzeile *z = Zeile_Suchen([id](const qz::search::Profilzeile &z) { return z.ID == id; });
    // In opening mode the text of any clicked node is shown. In saving mode a folder clears the
    // name, so that a folder's name is not taken for the profile to be saved.
    if (Oeffnungsmodus() || Knotenart(k) == 2)
        EditProfilname->setText(k->text(0));
    else
        EditProfilname->clear();
    DBMemo1->setPlainText(z ? z->BESCHREIBUNG : QString());
    // Needs the name set above: it looks the description up by the text in EditProfilname. After a
    // click on a folder in saving mode that text is empty and Memo1 keeps its content.
    Beschreibung_Anzeigen();
}

void TForm_Profilordner::Beschreibung_Anzeigen()
{
    if (!Speichermodus())
        return;
    const QString name = EditProfilname->text();
    if (name.isEmpty())
        return;
    // Without a stored profile of that name, Memo1 is left alone, so a description already typed
    // for a new profile survives.
    if (const qz::search::Profilzeile *z =
            Zeile_Suchen([&name](const qz::search::Profilzeile &z) { return z.BEZEICHNUNG == name; }))
        Memo1->setPlainText(z->BESCHREIBUNG);
}

void TForm_Profilordner::Profil_Umbenennen()
{
    Umbenennen(2);
}

void TForm_Profilordner::Ordner_Umbenennen()
{
    Umbenennen(1);
}

void TForm_Profilordner::Standardprofile_Klick()
{
    // The store takes the opposite sense of the box: checked means "do not hide". The setting has
    // to be made before the list is reloaded, or the reload would still use the old one.
    m_speicher.Standardprofile_Ausblenden(!cbStandardprofile->isChecked());
    Liste_Neu();
}

// Moves a folder or profile under Ziel, or to the top level when Ziel is null. Returns false
// without writing if either permission check refuses.
bool TForm_Profilordner::Verschieben(QTreeWidgetItem *Knoten, QTreeWidgetItem *Ziel)
{
    if (!Ziehen_Erlaubt(Knoten) || !Ablegen_Erlaubt(Ziel))
        return false;
    // The ID is read before the reload because the node is searched again by ID afterwards; the
    // old pointer must not be relied on once the list has been rebuilt.
    const int id = Knoten_ID(Knoten);
    // Below a folder the entry takes over that folder's ART. At the top level there is no folder
    // to take it from, so parent -1 goes with the ART of the list.
    if (Ziel)
        m_speicher.Profil_Verschieben(id, Knoten_ID(Ziel), Ziel->data(0, qz::search::kProfilRolleART).toInt());
    else
        m_speicher.Profil_Verschieben(id, -1, Listen_ART());
    Liste_Neu();
    Fokus_Setzen(this->Knoten(id));
    return true;
}

// --- messages and buttons -------------------------------------------------------------------------

void TForm_Profilordner::Info(const QString &Text)
{
    qz::MessageDlg(Text, qz::MessageType::Information, qz::DialogButton::Ok);
}

bool TForm_Profilordner::Bezeichnung_Zulaessig(const QString &Name, const QString &Feld)
{
    // Textgrund returns the reason for a refusal; an empty reason means the name is acceptable.
    // Feld only serves to name the input in the message.
    const QString grund = qz::Eingabegrenzen::Textgrund(Name, kBezeichnungLaenge);
    if (grund.isEmpty())
        return true;
    Info(qz::Eingabegrenzen::Meldung(Feld, grund));
    return false;
}

bool TForm_Profilordner::Frage(const QString &Text)
{
    // Only Yes counts as consent; every other result is a no.
    return qz::MessageDlg(Text, qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
           == qz::ModalResult::Yes;
}

void TForm_Profilordner::Standardschutz_Melden(bool Ordner, bool Loeschen)
{
    Info((Ordner ? QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein Standardordner.")
                 : QStringLiteral("Das von Ihnen ausgewählte Profil ist ein Standardprofil."))
         + QStringLiteral("\r\nDiese können nicht %1 werden.")
               .arg(Loeschen ? QStringLiteral("gelöscht") : QStringLiteral("umbenannt")));
}

void TForm_Profilordner::Dateifehler_Melden(const qz::search::EAustauschdatei &Fehler)
{
    using qz::search::EAustauschdatei;
    // A file classed as Fehlerhaft is shown as an error, every other reason as a warning.
    qz::MessageDlg(Fehler.message(),
                   Fehler.grund() == EAustauschdatei::Grund::Fehlerhaft ? qz::MessageType::Error
                                                                        : qz::MessageType::Warning,
                   qz::DialogButton::Ok);
}

QString TForm_Profilordner::Waehle_Profil()
{
    return QStringLiteral("Bitte wählen Sie ein Profil aus!");
}

QString TForm_Profilordner::Waehle_Ordner()
{
    return QStringLiteral("Bitte wählen Sie einen Ordner aus!");
}

QPushButton *TForm_Profilordner::Knopf(QWidget *Eltern, const QString &Text, const QString &Hinweis, const char *Name)
{
    auto *b = new QPushButton(Text, Eltern);
    b->setObjectName(QString::fromLatin1(Name));
    b->setToolTip(Hinweis);
    // In a dialog, Qt makes push buttons auto-default, so Enter in the name field could trigger
    // one of them, such as a delete button.
    b->setAutoDefault(false);
    return b;
}

// --- exchange --------------------------------------------------------------------------------------

qz::data::MemoryDataSet *TForm_Profilordner::Neue_Auswahlliste(const QString &Name)
{
    using qz::data::FieldType;
    // The caller takes ownership of the returned table, which is still closed and must be opened
    // before rows are appended.
    auto *m = new qz::data::MemoryDataSet;
    m->setObjectName(Name);
    m->addFieldDef(QStringLiteral("DRUCKFLAG"), FieldType::Integer);
    m->addFieldDef(QStringLiteral("ART"), FieldType::Integer);
    m->addFieldDef(QStringLiteral("BEZEICHNUNG"), FieldType::String, 50);
    m->addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    m->addFieldDef(QStringLiteral("SUCHPROFILTYP"), FieldType::Integer);
    m->addFieldDef(QStringLiteral("BESCHREIBUNG"), FieldType::Memo);
    m->addFieldDef(QStringLiteral("QZ_STANDARD"), FieldType::Integer);
    return m;
}

bool TForm_Profilordner::Auswahl_Dialog(qz::data::DataSource *Quelle, const QString &Titel)
{
    TForm_Profile_Auswaehlen auswahl(this);
    auswahl.Binden(Quelle, Titel);
    return Auswahl_Zeigen(auswahl);
}

bool TForm_Profilordner::Profile_Auswaehlen(const QString &Titel)
{
    {
        // The inner block ends the wait window before the selection dialog appears.
        auto warten = qz::Dialogs::current().showWait(QStringLiteral("Auswahlliste wird erstellt."));
        m_auswahl->close();
        m_auswahl->open();
        // Clears what an earlier selection left behind, so that rows are not listed twice.
        m_auswahl->emptyTable();
        for (const Auswahlzeile &z : Exportzeilen()) {
            m_auswahl->append();
            // 1 means ticked: every row starts selected and the clerk unticks what should stay
            // out.
            m_auswahl->fieldByName(QStringLiteral("DRUCKFLAG")).setValue(1);
            m_auswahl->fieldByName(QStringLiteral("ID")).setValue(z.ID);
            m_auswahl->fieldByName(QStringLiteral("ART")).setValue(z.ART);
            m_auswahl->fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(z.BEZEICHNUNG);
            m_auswahl->fieldByName(QStringLiteral("BESCHREIBUNG")).setValue(z.BESCHREIBUNG);
            m_auswahl->fieldByName(QStringLiteral("SUCHPROFILTYP")).setValue(z.SUCHPROFILTYP);
            m_auswahl->fieldByName(QStringLiteral("QZ_STANDARD")).setValue(z.QZ_STANDARD);
            m_auswahl->post();
        }
        m_auswahl->first();
    }
    return Auswahl_Dialog(m_auswahlQuelle, Titel);
}

void TForm_Profilordner::Export_Klick()
{
    if (!Profile_Auswaehlen(QStringLiteral("Exportieren"))) {
        m_auswahl->close();
        return;
    }
    // A tick just changed may still sit in the unposted row; without the post it would be missing
    // from the pass below.
    if (m_auswahl->isEditing())
        m_auswahl->post();
    QList<int> ids;
    for (qz::data::Walk walk(*m_auswahl); !m_auswahl->eof(); m_auswahl->next())
        if (m_auswahl->fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() == 1)
            ids << m_auswahl->fieldByName(QStringLiteral("ID")).asInteger();
    // The IDs are already copied to ids, so the table can be emptied before the file is chosen.
    m_auswahl->emptyTable();
    m_auswahl->close();
    const QString datei = Datei_Waehlen(true);
    if (datei.isEmpty())
        return;
    if (Profile_Exportieren(ids, datei))
        Info(QStringLiteral("Die ausgewählten Profile wurden erfolgreich exportiert!"));
}

// Schreiben does the writing and returns the names of the exported profiles, which become the log
// lines. True means it finished without an exception; an empty selection is refused before it is
// called.
bool TForm_Profilordner::Exportieren(const QList<int> &IDs, const std::function<QStringList()> &Schreiben)
{
    if (IDs.isEmpty()) {
        Info(QStringLiteral("Es wurden keine Profile zum Exportieren ausgewählt."));
        return false;
    }
    QStringList protokoll;
    try {
        // Declared inside the try block, so the wait window is gone before the error message or
        // the log opens.
        auto warten = qz::Dialogs::current().showWait(QStringLiteral("Daten werden exportiert."));
        for (const QString &name : Schreiben())
            protokoll << QStringLiteral("Profil exportiert: ") + name;
    } catch (const std::exception &e) {
        qz::MessageDlg(QString::fromUtf8(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    Protokoll_Zeigen(QStringLiteral("Exportprotokoll vom "), protokoll);
    return true;
}

// Einfuegen receives one flag per name, in the order of Namen, and returns the log lines. The list
// is reloaded on every way out, including cancel and failure.
bool TForm_Profilordner::Importieren(const QStringList &Namen, const QStringList &Beschreibungen,
                                     const std::function<QStringList(const QList<bool> &Markiert)> &Einfuegen)
{
    QList<bool> markiert;
    if (!Importauswahl(Namen, Beschreibungen, markiert)) {
        Liste_Neu();
        return false;
    }
    QStringList protokoll;
    try {
        protokoll = Einfuegen(markiert);
    } catch (const std::exception &e) {
        // Reloaded before the message, so the tree behind it already shows the stored state,
        // including rows Einfuegen may have written before it failed.
        Liste_Neu();
        qz::MessageDlg(QString::fromUtf8(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    Protokoll_Zeigen(QStringLiteral("Importprotokoll vom "), protokoll);
    Liste_Neu();
    return true;
}

// Fills Markiert with one flag per entry of Namen. With three names and the second unticked, it
// becomes true, false, true. On cancel it returns false and leaves Markiert unchanged.
bool TForm_Profilordner::Importauswahl(const QStringList &Namen, const QStringList &Beschreibungen,
                                       QList<bool> &Markiert)
{
    std::unique_ptr<qz::data::MemoryDataSet> liste(Neue_Auswahlliste(QStringLiteral("MemoryData_Profil_Auswaehlen")));
    liste->open();
    // the rows are told apart by their place in the file
    for (int i = 0; i < Namen.size(); ++i) {
        liste->append();
        liste->fieldByName(QStringLiteral("DRUCKFLAG")).setValue(1);
        // ID holds the position here, not a stored profile's ID, so entries with equal names stay
        // distinct and the flag finds its place again below.
        liste->fieldByName(QStringLiteral("ID")).setValue(i);
        liste->fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(Namen[i]);
        // value(i) gives an empty text when there are fewer descriptions than names.
        liste->fieldByName(QStringLiteral("BESCHREIBUNG")).setValue(Beschreibungen.value(i));
        liste->post();
    }
    liste->first();
    qz::data::DataSource quelle(liste.get());
    if (!Auswahl_Dialog(&quelle, QStringLiteral("Importieren")))
        return false;
    if (liste->isEditing())
        liste->post();
    Markiert = QList<bool>(Namen.size(), false);
    // Writes by the ID field instead of counting rows, so the result does not depend on the order
    // in which the table is walked.
    for (liste->first(); !liste->eof(); liste->next())
        Markiert[liste->fieldByName(QStringLiteral("ID")).asInteger()] =
            liste->fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() == 1;
    return true;
}
