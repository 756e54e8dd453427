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
#include "search/ui/tform_suchprofilumbenennen.h"
#include "shell/forms/ui/tfrmanalyseprotokoll.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using qz::search::Suchprofil_Zeile;

namespace {

constexpr int kRolleArt = qz::search::kProfilRolleArt;
constexpr int kRolleID = qz::search::kProfilRolleID;
constexpr int kRolleART = qz::search::kProfilRolleART;
constexpr int kRolleParent = qz::search::kProfilRolleParent;
constexpr int kRolleTyp = qz::search::kProfilRolleTyp;
constexpr int kRolleExpanded = qz::search::kProfilRolleExpanded;
constexpr int kRolleGeschuetzt = qz::search::kProfilRolleGeschuetzt;

QString suchprofil_waehle_profil()
{
    return QStringLiteral("Bitte wählen Sie ein Profil aus!");
}

QString suchprofil_waehle_ordner()
{
    return QStringLiteral("Bitte wählen Sie einen Ordner aus!");
}

void suchprofil_info(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Information, qz::DialogButton::Ok);
}

QPushButton *suchprofil_knopf(QWidget *eltern, const QString &text, const QString &hinweis, const char *name)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hinweis);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm_Suchprofile::TForm_Suchprofile(QWidget *owner, TDM_Suchprofile &Store, int Art_, int Modus_)
    : TForm_StdDlg(owner)
    , Art(Art_)
    , Modus(Modus_)
    , m_store(Store)
    , m_auswahl(std::make_unique<qz::data::MemoryDataSet>())
{
    setObjectName(QStringLiteral("Form_Suchprofile"));
    setProperty("HelpContext", 1000300);
    setMinimumSize(520, 280);

    auto *flaeche = new QWidget(this);
    auto *layout = new QHBoxLayout(flaeche);
    auto *links = new QVBoxLayout;
    LabelListe = new QLabel(QStringLiteral("vorhandene Profile"), flaeche);
    auto *baum = new qz::search::Profilbaum(flaeche);
    treeNeu = baum;
    treeNeu->setObjectName(QStringLiteral("treeNeu"));
    baum->Ziehen_Erlaubt = [this](const QTreeWidgetItem *k) { return Ziehen_Erlaubt(k); };
    baum->Ablegen_Erlaubt = [this](const QTreeWidgetItem *z) { return Ablegen_Erlaubt(z); };
    baum->Verschieben = [this](int id, bool wurzel, int ziel) {
        Verschieben(Knoten(id), wurzel ? nullptr : Knoten(ziel));
    };
    LabelName = new QLabel(QStringLiteral("Profilname"), flaeche);
    EditProfilname = new QLineEdit(flaeche);
    EditProfilname->setObjectName(QStringLiteral("EditProfilname"));
    EditProfilname->setMaxLength(50);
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
    auto *filterZeile = new QHBoxLayout;
    auto *LabelFilter = new QLabel(QStringLiteral("&Filter:"), flaeche);
    EditFilter = new QLineEdit(flaeche);
    EditFilter->setObjectName(QStringLiteral("EditFilter"));
    LabelFilter->setBuddy(EditFilter);
    LabelFilter->hide();
    EditFilter->hide();
    filterZeile->addWidget(LabelFilter);
    filterZeile->addWidget(EditFilter);
    links->addWidget(LabelListe);
    links->addWidget(treeNeu, 1);
    links->addLayout(filterZeile);
    links->addWidget(cbStandardprofile);
    links->addWidget(LabelName);
    links->addWidget(EditProfilname);
    links->addWidget(Label2);
    links->addWidget(Memo1);
    links->addWidget(DBMemo1);

    auto *rechts = new QVBoxLayout;
    btnOrdnerAnlegen = suchprofil_knopf(flaeche, QStringLiteral("Ordner &anlegen"),
                                        QStringLiteral("Legt einen neuen Ordner an"), "btnOrdnerAnlegen");
    btnOrdnerLoeschen = suchprofil_knopf(flaeche, QStringLiteral("Ordner l&öschen"),
                                         QStringLiteral("Löscht den ausgewählten Ordner"), "btnOrdnerLoeschen");
    btnOrdnerUmbenennen =
        suchprofil_knopf(flaeche, QStringLiteral("Ordner u&mbenennen"),
                         QStringLiteral("Den ausgewählten Ordner umbenennen."), "btnOrdnerUmbenennen");
    btnLoeschen = suchprofil_knopf(flaeche, QStringLiteral("Profil &löschen"),
                                   QStringLiteral("Löscht das ausgewählte Profil"), "btnLoeschen");
    btnUmbenennen = suchprofil_knopf(flaeche, QStringLiteral("Profil &umbenennen"),
                                     QStringLiteral("Das ausgewählte Profil umbenennen."), "btnUmbenennen");
    for (QPushButton *b : {btnOrdnerAnlegen, btnOrdnerLoeschen, btnOrdnerUmbenennen, btnLoeschen, btnUmbenennen})
        rechts->addWidget(b);
    rechts->addStretch(1);
    layout->addLayout(links, 1);
    layout->addLayout(rechts);
    Hauptlayout->insertWidget(0, flaeche, 1);

    SpeedButton_Import = suchprofil_knopf(Panel_X, QStringLiteral("Profile &importieren"),
                                          QStringLiteral("Suchprofile importieren"), "SpeedButton_Import");
    SpeedButton_Export = suchprofil_knopf(Panel_X, QStringLiteral("Profile &exportieren"),
                                          QStringLiteral("Suchprofile exportieren"), "SpeedButton_Export");
    SpeedButton_Import->setGeometry(4, 4, 140, 31);
    SpeedButton_Export->setGeometry(150, 4, 140, 31);

    if (Modus == 0) {
        Memo1->show();
        DBMemo1->hide();
        setWindowTitle(QStringLiteral("Suchprofil speichern"));
        treeNeu->setMinimumHeight(425);
    } else {
        Memo1->hide();
        DBMemo1->show();
        setWindowTitle(QStringLiteral("Suchprofil öffnen"));
    }
    resize(640, Modus == 0 ? 700 : 560);

    connect(treeNeu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *k) { Klick(k); });
    connect(treeNeu, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *k) {
        if (Modus == 1 && k == Fokus() && Knotenart(k) == 2)
            done(static_cast<int>(qz::ModalResult::Ok));
    });
    connect(treeNeu, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *k) { Aufgeklappt(k, true); });
    connect(treeNeu, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *k) { Aufgeklappt(k, false); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { Profil_Loeschen(); });
    connect(btnUmbenennen, &QPushButton::clicked, this, [this] { Profil_Umbenennen(); });
    connect(btnOrdnerAnlegen, &QPushButton::clicked, this, [this] { Ordner_Anlegen(); });
    connect(btnOrdnerLoeschen, &QPushButton::clicked, this, [this] { Ordner_Loeschen(); });
    connect(btnOrdnerUmbenennen, &QPushButton::clicked, this, [this] { Ordner_Umbenennen(); });
    connect(cbStandardprofile, &QCheckBox::clicked, this, [this] { Standardprofile_Klick(); });
    connect(SpeedButton_Export, &QPushButton::clicked, this, [this] { Export_Klick(); });
    connect(SpeedButton_Import, &QPushButton::clicked, this, [this] { Import_Klick(); });
    connect(EditFilter, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_store.Profilliste_Filtern(t);
        Liste_Neu();
    });

    using qz::data::FieldType;
    m_auswahl->setObjectName(QStringLiteral("MemoryData_Vertraege_Auswaehlen"));
    m_auswahl->addFieldDef(QStringLiteral("DRUCKFLAG"), FieldType::Integer);
    m_auswahl->addFieldDef(QStringLiteral("ART"), FieldType::Integer);
    m_auswahl->addFieldDef(QStringLiteral("BEZEICHNUNG"), FieldType::String, 50);
    m_auswahl->addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    m_auswahl->addFieldDef(QStringLiteral("SUCHPROFILTYP"), FieldType::Integer);
    m_auswahl->addFieldDef(QStringLiteral("BESCHREIBUNG"), FieldType::Memo);
    m_auswahlQuelle = new qz::data::DataSource(m_auswahl.get(), this);

    Datei_Waehlen = [this](bool speichern) {
        return qz::Dateidialog(this, speichern ? qz::Dateidialogart::Speichern : qz::Dateidialogart::Oeffnen,
                               speichern ? QStringLiteral("Suchprofile exportieren")
                                         : QStringLiteral("Suchprofile importieren"),
                               QString(), qz::search::Suchprofilaustausch::Dateifilter, QStringLiteral("qzx"));
    };
    Name_Erfragen = [this](const QString &titel, const QString &vorgabe, QString &name) {
        bool ok = false;
        name = QInputDialog::getText(this, titel, QStringLiteral("Ordner:"), QLineEdit::Normal, vorgabe, &ok);
        return ok;
    };
    Umbenennen_Erfragen = [this](const QString &caption, const QString &name, QString &neu) {
        TForm_SuchprofilUmbenennen d(this);
        d.setWindowTitle(caption);
        d.SetAlteBezeichnung(name);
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

TForm_Suchprofile::~TForm_Suchprofile()
{
    if (m_store.Profilliste_Offen())
        m_store.Profilliste_Schliessen();
}

bool TForm_Suchprofile::Ausfuehren()
{
    return exec() == static_cast<int>(qz::ModalResult::Ok);
}

QString TForm_Suchprofile::GetProfilname() const
{
    return EditProfilname->text();
}

QStringList TForm_Suchprofile::Beschreibung() const
{
    const QString t = Memo1->toPlainText();
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

// --- node data ----------------------------------------------------------------------------

int TForm_Suchprofile::Knotenart(const QTreeWidgetItem *k)
{
    return k ? k->data(0, kRolleArt).toInt() : 0;
}

int TForm_Suchprofile::Knoten_ID(const QTreeWidgetItem *k)
{
    return k ? k->data(0, kRolleID).toInt() : 0;
}

int TForm_Suchprofile::Knoten_Parent(const QTreeWidgetItem *k)
{
    return k ? k->data(0, kRolleParent).toInt() : -1;
}

bool TForm_Suchprofile::Knoten_Geschuetzt(const QTreeWidgetItem *k)
{
    return k && k->data(0, kRolleGeschuetzt).toBool();
}

QTreeWidgetItem *TForm_Suchprofile::Knoten(int ID) const
{
    for (QTreeWidgetItemIterator it(treeNeu); *it; ++it)
        if (Knoten_ID(*it) == ID)
            return *it;
    return nullptr;
}

QTreeWidgetItem *TForm_Suchprofile::Fokus() const
{
    QTreeWidgetItem *k = treeNeu->currentItem();
    return k && k->isSelected() ? k : nullptr;
}

void TForm_Suchprofile::Fokus_Setzen(QTreeWidgetItem *Knoten)
{
    treeNeu->setCurrentItem(Knoten);
    if (Knoten)
        Knoten->setSelected(true);
}

const Suchprofil_Zeile *TForm_Suchprofile::Zeile(int ID) const
{
    for (const Suchprofil_Zeile &z : m_zeilen)
        if (z.ID == ID)
            return &z;
    return nullptr;
}

// --- showing, tree -----------------------------------------------------------------------------

void TForm_Suchprofile::FormShow()
{
    TForm_StdDlg::FormShow();
    Profil_ID = -1;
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
    m_aufbau = true;
    treeNeu->setUpdatesEnabled(false);
    treeNeu->setSortingEnabled(false);
    treeNeu->clear();
    QTreeWidgetItem *gmb = nullptr;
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
        QTreeWidgetItem *eltern = z.ID_PARENT.isNull() ? nullptr : knoten.value(z.ID_PARENT.toInt());
        if (gmb && z.ART != 201 && !eltern)
            eltern = gmb;
        auto *k = eltern ? new qz::search::Profilknoten(eltern) : new qz::search::Profilknoten(treeNeu);
        k->setText(0, z.BEZEICHNUNG.left(50));
        k->setData(0, kRolleArt, z.Ist_Ordner() ? 1 : 2);
        k->setData(0, kRolleID, z.ID);
        k->setData(0, kRolleART, z.ART);
        k->setData(0, kRolleParent, z.ID_PARENT.isNull() ? -1 : z.ID_PARENT.toInt());
        k->setData(0, kRolleTyp, z.SUCHPROFILTYP);
        k->setData(0, kRolleExpanded, z.EXPANDED);
        k->setData(0, kRolleGeschuetzt, gmb != nullptr && z.ART != 201);
        k->setIcon(0, style()->standardIcon(z.Ist_Ordner() ? QStyle::SP_DirClosedIcon : QStyle::SP_FileIcon));
        k->setFlags(k->flags() | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        if (!knoten.contains(z.ID))
            knoten.insert(z.ID, k);
    }
    treeNeu->setSortingEnabled(true);
    treeNeu->sortByColumn(0, Qt::AscendingOrder);
    treeNeu->setUpdatesEnabled(true);
    treeNeu->hide();
    for (QTreeWidgetItemIterator it(treeNeu); *it; ++it)
        (*it)->setExpanded((*it)->data(0, kRolleExpanded).toInt() == 1);
    treeNeu->show();
    m_aufbau = false;
}

void TForm_Suchprofile::Aufgeklappt(QTreeWidgetItem *k, bool auf)
{
    if (Knotenart(k) != 1 || Knoten_ID(k) == -9999)
        return;
    k->setIcon(0, style()->standardIcon(auf ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    k->setData(0, kRolleExpanded, auf ? 1 : 0);
    m_store.Ordnerzustand_Speichern(Knoten_ID(k), auf);
    if (!auf && !m_aufbau)
        for (int i = 0; i < k->childCount(); ++i)
            if (Knotenart(k->child(i)) == 1) {
                k->child(i)->setExpanded(false);
                Aufgeklappt(k->child(i), false);
            }
}

void TForm_Suchprofile::Klick(QTreeWidgetItem *k)
{
    if (!k)
        return;
    const Suchprofil_Zeile *z = Zeile(Knoten_ID(k));
    if (Modus == 1 || Knotenart(k) == 2)
        EditProfilname->setText(k->text(0));
    else
        EditProfilname->clear();
    DBMemo1->setPlainText(z ? z->BESCHREIBUNG : QString());
    if (Modus == 0)
        Beschreibung_Anzeigen();
}

void TForm_Suchprofile::Beschreibung_Anzeigen()
{
    if (Modus != 0)
        return;
    const QString name = EditProfilname->text();
    if (name.isEmpty())
        return;
    for (const Suchprofil_Zeile &z : m_zeilen)
        if (z.BEZEICHNUNG == name) {
            Memo1->setPlainText(z.BESCHREIBUNG);
            return;
        }
}

// --- OK, close ---------------------------------------------------------------------------------

void TForm_Suchprofile::done(int r)
{
    if (r == static_cast<int>(qz::ModalResult::Ok) && !(Modus == 0 ? Speichern_OK() : Oeffnen_OK()))
        return;
    m_store.Profilliste_Schliessen();
    TForm_StdDlg::done(r);
}

bool TForm_Suchprofile::Speichern_OK()
{
    const QString name = EditProfilname->text();
    if (name.isEmpty()) {
        suchprofil_info(QStringLiteral("Bitte geben Sie einen Profilnamen ein!"));
        return false;
    }
    QTreeWidgetItem *fokus = Fokus();
    if (!fokus)
        Ordner_ID = -1;
    const bool gefunden = std::any_of(m_zeilen.cbegin(), m_zeilen.cend(), [&name](const Suchprofil_Zeile &z) {
        return z.BEZEICHNUNG == name && z.SUCHPROFILTYP == 1;
    });
    if (gefunden) {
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
    QTreeWidgetItem *k = Fokus();
    if (!k || Knotenart(k) != 2) {
        suchprofil_info(suchprofil_waehle_profil());
        return false;
    }
    const QString name = k->text(0);
    if (std::none_of(m_zeilen.cbegin(), m_zeilen.cend(),
                     [&name](const Suchprofil_Zeile &z) { return z.BEZEICHNUNG == name; })) {
        suchprofil_info(QStringLiteral(
            "Der eingegebene Profilname existiert nicht. Bitte wählen Sie einen Eintrag aus der Liste."));
        return false;
    }
    EditProfilname->setText(name);
    Profil_ID = Knoten_ID(k);
    Profiltyp = 1;
    return true;
}

// --- buttons -------------------------------------------------------------------------------------

bool TForm_Suchprofile::Standardschutz(const QTreeWidgetItem *k) const
{
    return Standardprofile && Knoten_ID(k) < 0;
}

QTreeWidgetItem *TForm_Suchprofile::Aenderbarer_Knoten(int Knotenart_, bool Loeschen)
{
    const bool ordner = Knotenart_ == 1;
    QTreeWidgetItem *k = Fokus();
    if (!k || Knotenart(k) != Knotenart_) {
        suchprofil_info(ordner ? suchprofil_waehle_ordner() : suchprofil_waehle_profil());
        return nullptr;
    }
    if (Knoten_Geschuetzt(k)) {
        suchprofil_info(ordner ? QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein GMB Ordner.\r\nDiese %1 "
                                                "können nur im GMB Dialog verändert werden.")
                                     .arg(Loeschen ? QStringLiteral("Ordner") : QStringLiteral("Profile"))
                               : QStringLiteral("Das von Ihnen ausgewählte Profil ist ein GMB Profil.\r\nDiese Profile "
                                                "können nur im GMB Dialog verändert werden."));
        return nullptr;
    }
    if (Standardschutz(k)) {
        suchprofil_info((ordner ? QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein Standardordner.")
                                : QStringLiteral("Das von Ihnen ausgewählte Profil ist ein Standardprofil."))
                        + QStringLiteral("\r\nDiese können nicht %1 werden.")
                              .arg(Loeschen ? QStringLiteral("gelöscht") : QStringLiteral("umbenannt")));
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
                            k->text(0), neu)) {
        m_store.Bezeichnung_Setzen(Knoten_ID(k), neu);
        if (Knotenart_ == 2)
            EditProfilname->setText(neu);
    }
    Liste_Neu();
}

void TForm_Suchprofile::Profil_Umbenennen()
{
    Umbenennen(2);
}

void TForm_Suchprofile::Ordner_Umbenennen()
{
    Umbenennen(1);
}

void TForm_Suchprofile::Ordner_Anlegen()
{
    QTreeWidgetItem *k = Fokus();
    QTreeWidgetItem *eltern = Knotenart(k) == 1 ? k : nullptr;
    if (Knoten_Geschuetzt(eltern))
        return;
    if (eltern && Knoten_ID(eltern) < 0) {
        suchprofil_info(QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein Standardordner.\r\nIn diesem können "
                                       "keine Ordner angelegt werden."));
        return;
    }
    QString name;
    if (!Name_Erfragen(QStringLiteral("Eingabe der Ordnerbezeichnung"), QString(), name))
        return;
    m_store.Ordner_Anlegen(Art, name, eltern ? QVariant(Knoten_ID(eltern)) : QVariant());
    Liste_Neu();
}

void TForm_Suchprofile::Unterknoten(QTreeWidgetItem *k, QList<int> &IDs) const
{
    qz::search::Profilbaum::Unterknoten(k, IDs);
}

void TForm_Suchprofile::Ordner_Loeschen()
{
    QTreeWidgetItem *k = Aenderbarer_Knoten(1, true);
    if (!k || m_zeilen.isEmpty())
        return;
    QList<int> ids;
    Unterknoten(k, ids);
    if (ids.size() != 1) {
        suchprofil_info(QStringLiteral("Der von Ihnen ausgewählte Ordner beinhaltet Profile/Ordner.\r\nDer "
                                       "ausgewählte Ordner muss vorher geleert werden."));
        return;
    }
    m_store.Profile_Loeschen(ids);
    Liste_Neu();
}

void TForm_Suchprofile::Standardprofile_Klick()
{
    m_store.Standardprofile_Ausblenden(!cbStandardprofile->isChecked());
    Liste_Neu();
}

bool TForm_Suchprofile::Ziehen_Erlaubt(const QTreeWidgetItem *Knoten) const
{
    return Knotenart(Knoten) == 2 && Knoten_ID(Knoten) >= 0 && !Knoten_Geschuetzt(Knoten);
}

bool TForm_Suchprofile::Ablegen_Erlaubt(const QTreeWidgetItem *Ziel) const
{
    return !Ziel || (Knotenart(Ziel) == 1 && !Knoten_Geschuetzt(Ziel));
}

bool TForm_Suchprofile::Verschieben(QTreeWidgetItem *Knoten, QTreeWidgetItem *Ziel)
{
    if (!Ziehen_Erlaubt(Knoten) || !Ablegen_Erlaubt(Ziel))
        return false;
    const int id = Knoten_ID(Knoten);
    if (Ziel)
        m_store.Profil_Verschieben(id, Knoten_ID(Ziel), Ziel->data(0, kRolleART).toInt());
    else
        m_store.Profil_Verschieben(id, -1, Art);
    Liste_Neu();
    Fokus_Setzen(this->Knoten(id));
    return true;
}

// --- exchange file -------------------------------------------------------------------------------

bool TForm_Suchprofile::Auswahl_Dialog(qz::data::DataSource *Quelle, const QString &Titel)
{
    TForm_Profile_Auswaehlen auswahl(this);
    auswahl.Binden(Quelle, Titel);
    return Auswahl_Zeigen(auswahl);
}

bool TForm_Suchprofile::Profile_Auswaehlen(const QString &Titel)
{
    {
        auto warten = qz::Dialogs::current().showWait(QStringLiteral("Auswahlliste wird erstellt."));
        m_auswahl->close();
        m_auswahl->open();
        m_auswahl->emptyTable();
        for (const Suchprofil_Zeile &z : m_zeilen) {
            const QTreeWidgetItem *k = Knoten(z.ID);
            if (z.SUCHPROFILTYP != 1 || Knoten_Geschuetzt(k))
                continue;
            m_auswahl->append();
            m_auswahl->fieldByName(QStringLiteral("ID")).setValue(z.ID);
            m_auswahl->fieldByName(QStringLiteral("DRUCKFLAG")).setValue(1);
            m_auswahl->fieldByName(QStringLiteral("BESCHREIBUNG")).setValue(z.BESCHREIBUNG);
            m_auswahl->fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(z.BEZEICHNUNG);
            m_auswahl->fieldByName(QStringLiteral("ART")).setValue(z.ART);
            m_auswahl->fieldByName(QStringLiteral("SUCHPROFILTYP")).setValue(z.SUCHPROFILTYP);
            m_auswahl->post();
        }
        m_auswahl->first();
    }
    return Auswahl_Dialog(m_auswahlQuelle, Titel);
}

void TForm_Suchprofile::Export_Klick()
{
    if (!Profile_Auswaehlen(QStringLiteral("Exportieren"))) {
        m_auswahl->close();
        return;
    }
    QList<int> ids;
    if (m_auswahl->isEditing())
        m_auswahl->post();
    for (m_auswahl->first(); !m_auswahl->eof(); m_auswahl->next())
        if (m_auswahl->fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() == 1)
            ids << m_auswahl->fieldByName(QStringLiteral("ID")).asInteger();
    m_auswahl->emptyTable();
    m_auswahl->close();
    const QString datei = Datei_Waehlen(true);
    if (datei.isEmpty())
        return;
    if (Profile_Exportieren(ids, datei))
        suchprofil_info(QStringLiteral("Die ausgewählten Profile wurden erfolgreich exportiert!"));
}

bool TForm_Suchprofile::Profile_Exportieren(const QList<int> &IDs, const QString &Dateiname)
{
    if (IDs.isEmpty()) {
        suchprofil_info(QStringLiteral("Es wurden keine Profile zum Exportieren ausgewählt."));
        return false;
    }
    QStringList protokoll;
    {
        auto warten = qz::Dialogs::current().showWait(QStringLiteral("Daten werden exportiert."));
        const QList<qz::search::Austauschprofil> profile = m_store.Austauschprofile_Lesen(IDs);
        qz::search::Suchprofilaustausch::Datei_Schreiben(Dateiname, profile);
        for (const qz::search::Austauschprofil &p : profile)
            protokoll << QStringLiteral("Profil exportiert: ") + p.Bezeichnung;
    }
    Protokoll_Zeigen(QStringLiteral("Exportprotokoll vom "), protokoll);
    return true;
}

void TForm_Suchprofile::Import_Klick()
{
    QTreeWidgetItem *k = Fokus();
    if (k && (Knotenart(k) != 1 || Knoten_Geschuetzt(k))) {
        suchprofil_info(
            QStringLiteral("Bitte wählen Sie einen Ordner aus, in den die Profile importiert werden sollen!"));
        return;
    }
    const int ordner = k ? Knoten_ID(k) : -1;
    const QString datei = Datei_Waehlen(false);
    if (datei.isEmpty())
        return;
    if (Profile_Importieren(datei, ordner))
        suchprofil_info(QStringLiteral("Die Profile wurden erfolgreich importiert!"));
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
            warten.reset();
            if (e.grund() == EAustauschdatei::Grund::Andere_Art)
                Liste_Neu();
            qz::MessageDlg(e.message(),
                           e.grund() == EAustauschdatei::Grund::Fehlerhaft ? qz::MessageType::Error
                                                                           : qz::MessageType::Warning,
                           qz::DialogButton::Ok);
            return false;
        } catch (const qz::Exception &e) {
            warten.reset();
            qz::MessageDlg(e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
            return false;
        }
    }
    using qz::data::FieldType;
    qz::data::MemoryDataSet liste;
    liste.setObjectName(QStringLiteral("MemoryData_Profil_Auswaehlen"));
    liste.addFieldDef(QStringLiteral("DRUCKFLAG"), FieldType::Integer);
    liste.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    liste.addFieldDef(QStringLiteral("BEZEICHNUNG"), FieldType::String, 50);
    liste.addFieldDef(QStringLiteral("BESCHREIBUNG"), FieldType::Memo);
    liste.open();
    // the rows are told apart by their place in the file
    for (int i = 0; i < profile.size(); ++i) {
        liste.append();
        liste.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(1);
        liste.fieldByName(QStringLiteral("ID")).setValue(i);
        liste.fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(profile[i].Bezeichnung);
        liste.fieldByName(QStringLiteral("BESCHREIBUNG")).setValue(profile[i].Beschreibung);
        liste.post();
    }
    liste.first();
    qz::data::DataSource quelle(&liste);
    if (!Auswahl_Dialog(&quelle, QStringLiteral("Importieren"))) {
        Liste_Neu();
        return false;
    }
    if (liste.isEditing())
        liste.post();
    for (liste.first(); !liste.eof(); liste.next())
        profile[liste.fieldByName(QStringLiteral("ID")).asInteger()].Markiert =
            liste.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() == 1;
    QStringList namen;
    try {
        namen = m_store.Austauschprofile_Einfuegen(profile, Art, Ordner);
    } catch (const std::exception &e) {
        Liste_Neu();
        qz::MessageDlg(QString::fromStdString(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    QStringList protokoll;
    for (const QString &n : namen)
        protokoll << QStringLiteral("Profil importiert: ") + n;
    Protokoll_Zeigen(QStringLiteral("Importprotokoll vom "), protokoll);
    Liste_Neu();
    return true;
}
