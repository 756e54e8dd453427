/*
 * Edits the advanced ALKIS settings held by the settings manager. The constructor builds the
 * widgets, connects them and then loads the values; only OK writes them back, so cancelling leaves
 * the settings as they were. The check boxes are loaded and saved through one table that pairs
 * each box with its switch. Three of the boxes ask for confirmation when turned on, and m_laedt
 * keeps two of them quiet while stored values are loaded.
 */
#include "cadastre/ui/tform_alkis_profil_einstellungen.h"

#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkiseinstellungen.h"
#include "cadastre/talkisschnittstelle.h"
#include "core/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qz;

namespace {

const QString kSupportFrage = QStringLiteral("Diese Einstellung sollte nur aktiviert werden, wenn Sie explizit vom "
                                             "Tarnholt-Support dazu aufgefordert wurden!\r\nFortfahren?");
const QString kZertifikatFrage =
    QStringLiteral("Mit dieser Einstellung prüft das ALKIS-Programm die Zertifikate des Servers nicht mehr "
                   "vollständig. Die Verbindung kann dann von Dritten abgehört oder verfälscht werden.\r\n"
                   "Aktivieren Sie sie nur, wenn Ihr ALKIS-Anbieter es verlangt.\r\nFortfahren?");

// a check box and the switch it shows
struct Schalterzuordnung {
    // Pointers to members instead of objects: the table is built once and applied to whichever
    // dialog and settings object is at hand.
    QCheckBox *TForm_Alkis_Profil_Einstellungen::*box;
    bool TAlkisEinstellungen::*wert;
};

// Loading and saving both run through this table, so a new switch needs only its pair here besides
// the check box itself. A box left out would neither show nor store its value.
const Schalterzuordnung kSchalter[] = {
    {&TForm_Alkis_Profil_Einstellungen::cbAllowAllHostnames, &TAlkisEinstellungen::ALLOW_ALL_HOSTNAMES},
    {&TForm_Alkis_Profil_Einstellungen::cbAlwaysTrustSSL, &TAlkisEinstellungen::ALWAYS_TRUST_SSL},
    {&TForm_Alkis_Profil_Einstellungen::cbFolgeFlurstuecksbezogen,
     &TAlkisEinstellungen::FLURSTUECK_FOLGE_FLURSTUECK_BEZOGEN},
    {&TForm_Alkis_Profil_Einstellungen::cbLfNrIgnorieren, &TAlkisEinstellungen::LFNR_IGNORIEREN},
    {&TForm_Alkis_Profil_Einstellungen::cbLeerzeichenAnhaengen, &TAlkisEinstellungen::APPEND_SPACE_GRUNDBUCHBLATT},
    {&TForm_Alkis_Profil_Einstellungen::checkboxAlkisSupportMode, &TAlkisEinstellungen::Supportmodus},
    {&TForm_Alkis_Profil_Einstellungen::cbGrundbuchUeberFlurstueck,
     &TAlkisEinstellungen::CADASTRE_FROM_PARCEL_SELECTION},
    {&TForm_Alkis_Profil_Einstellungen::cbStrasseAlternativ, &TAlkisEinstellungen::STREET_ALTERNATIVE},
};

// findText gives -1 for a text that is not in the list, which leaves the box with no selection
// instead of a wrong one.
void waehle(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

} // namespace

// One hook shared by all instances, returned by reference so that other code can assign it. It is
// empty until then and must be tested before it is called.
std::function<void()> &TForm_Alkis_Profil_Einstellungen::XML_Log_Starten()
{
    static std::function<void()> starten;
    return starten;
}

TForm_Alkis_Profil_Einstellungen::TForm_Alkis_Profil_Einstellungen(QWidget *owner)
    : TForm_Std(owner)
    , m_einstellungen(GetAlkisEinstellungenManager()->Get_Einstellungen())
{
    setObjectName(QStringLiteral("Form_Alkis_Profil_Einstellungen"));
    setWindowTitle(QStringLiteral("ALKIS Erweiterte Einstellungen"));
    auto *haupt = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("ALKIS-Service"), this);
    auto *form = new QFormLayout(gruppe);
    // The three helpers create a widget, name it and append it to the form, so the order of the
    // calls below is the order on screen.
    const auto edit = [&](const char *name, const char *label) {
        auto *e = new QLineEdit(gruppe);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(label), e);
        Setze_Typfarben(e);
        return e;
    };
    const auto haken = [&](const char *name, const char *text) {
        auto *c = new QCheckBox(QString::fromUtf8(text), gruppe);
        c->setObjectName(QString::fromLatin1(name));
        form->addRow(c);
        return c;
    };
    // With frei set, the user can type a value that is not among the entries.
    const auto liste = [&](const char *name, const char *label, const QStringList &eintraege, bool frei) {
        auto *c = new QComboBox(gruppe);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(frei);
        c->addItems(eintraege);
        form->addRow(QString::fromUtf8(label), c);
        return c;
    };
    Edit_Profilname = edit("Edit_Profilname", "Profilname");
    Edit_Antragsnummer = edit("Edit_Antragsnummer", "Antragsnummer");
    cbAEDVersion = new QComboBox(gruppe);
    cbAEDVersion->setObjectName(QStringLiteral("cbAEDVersion"));
    Label_AEDVersion = new QLabel(QStringLiteral("AED-Version"), gruppe);
    form->addRow(Label_AEDVersion, cbAEDVersion);
    cbAllowAllHostnames =
        haken("cbAllowAllHostnames", "SSL Zertifikate für alle Domains erlauben  (Allow all Hostnames)");
    cbAlwaysTrustSSL = haken("cbAlwaysTrustSSL", "SSL Zertifikaten immer vertrauen (Always trust SSL)");
    cbFolgeFlurstuecksbezogen = haken("cbFolgeFlurstuecksbezogen", "Flurstücksfolge Flurstücksbezogen eingeben");
    cbLfNrIgnorieren = haken("cbLfNrIgnorieren", "LfNr bei Grundbuchimport ignorieren");
    cbLeerzeichenAnhaengen =
        haken("cbLeerzeichenAnhaengen", "Leerzeichen bei Grundbuchimport (Feld Grundbuchblatt) anhängen");
    Edit_Laenderkennung = edit("Edit_Laenderkennung", "Länderkennung");
    cbKoordinatenselektion = liste("cbKoordinatenselektion", "Koordinatenselektionsmodus",
                                   {QStringLiteral("AP_PTO"), QStringLiteral("AP_GPO")}, false);
    checkboxAlkisSupportMode = haken("checkboxAlkisSupportMode", "Alkis Support Modus");
    cbGrundbuchUeberFlurstueck = haken("cbGrundbuchUeberFlurstueck", "Grundbuchdaten über Flurstücksselektion abrufen");
    cbStrasseAlternativ = haken("cbStrasseAlternativ", "Straße alternativ ermitteln");
    cbStrasseAlternativ->setToolTip(QStringLiteral("Das Feld Vertragsdaten.Strasse wird nur gefüllt wenn das Feld "
                                                   "Flurstück.Lage mit 'Straße..' beginnt"));
    cbKoordinatensystem =
        liste("cbKoordinatensystem", "Koordinatensystem",
              {QStringLiteral("urn:adv:crs:ETRS89_UTM32"), QStringLiteral("urn:adv:crs:ETRS89_UTM33")}, true);
    for (QComboBox *c : {cbKoordinatenselektion, cbKoordinatensystem})
        Setze_Typfarben(c);
    haupt->addWidget(gruppe);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    Button_OK = new QPushButton(QStringLiteral("&OK"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setDefault(true);
    Button_Abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Button_Abbrechen->setObjectName(QStringLiteral("Button_Abbrechen"));
    knoepfe->addWidget(Button_OK);
    knoepfe->addWidget(Button_Abbrechen);
    haupt->addLayout(knoepfe);
    // done is the last step of Button_OKClick, so an exception while saving leaves the dialog
    // open.
    connect(Button_OK, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button_OKClick(); }); });
    connect(Button_Abbrechen, &QPushButton::clicked, this, [this] { done(static_cast<int>(ModalResult::Cancel)); });
    // Not tied to m_laedt, unlike the certificate boxes below, so this question also appears when
    // a stored support mode is loaded.
    connect(checkboxAlkisSupportMode, &QCheckBox::toggled, this,
            [this] { Nachfragen(checkboxAlkisSupportMode, kSupportFrage); });
    for (QCheckBox *c : {cbAllowAllHostnames, cbAlwaysTrustSSL})
        connect(c, &QCheckBox::toggled, this, [this, c] {
            if (!m_laedt)
                Nachfragen(c, kZertifikatFrage);
        });

    // FormCreate
    Label_AEDVersion->setVisible(false);
    cbAEDVersion->setVisible(false);
    // Without settings the dialog opens with empty fields, and OK then closes it without storing
    // anything.
    if (!m_einstellungen)
        return;
    // The version list is offered only for an interface whose Art is 0. It is filled before
    // loading, because waehle can select only what is already listed: a stored 6.3.9 gives index
    // 1.
    const TAlkisSchnittstelle *s = GetAlkisEinstellungenManager()->Get_Schnittstelle();
    if (s && s->Art == 0) {
        Label_AEDVersion->setVisible(true);
        cbAEDVersion->setVisible(true);
        cbAEDVersion->addItems({QStringLiteral("6.3.8"), QStringLiteral("6.3.9"), QStringLiteral("6.4")});
    }
    Lade_Einstellungen();
}

// Asks only when the box has just been ticked; clearing it needs no confirmation. Any answer other
// than Yes takes the tick back.
void TForm_Alkis_Profil_Einstellungen::Nachfragen(QCheckBox *box, const QString &frage)
{
    if (!box->isChecked())
        return;
    if (MessageDlg(frage, MessageType::Warning, DialogButton::Yes | DialogButton::No) != ModalResult::Yes) {
        // Blocks toggled for the reset, which would otherwise call this method a second time.
        const QSignalBlocker still(box);
        box->setChecked(false);
    }
}

// Needs m_einstellungen to be set, which the constructor checks before calling. It runs after the
// signals are connected, so ticking a box here reaches the same handlers as a click by the user.
void TForm_Alkis_Profil_Einstellungen::Lade_Einstellungen()
{
    const TAlkisEinstellungen &e = *m_einstellungen;
    Edit_Profilname->setText(e.PROFILE_ID);
    Edit_Antragsnummer->setText(e.REQUEST_ID);
    Edit_Laenderkennung->setText(e.LAENDERKENNUNG);
    waehle(cbAEDVersion, e.AED_VERSION);
    waehle(cbKoordinatenselektion, e.KOORD_SELEKTION);
    // This list is editable, so a stored system outside the two suggestions is shown as it is,
    // where waehle would select nothing.
    cbKoordinatensystem->setEditText(e.KOORD_SYSTEM);
    // stored switches load without a question; the support mode asks
    // again (it is on only while the clerk keeps it)
    m_laedt = true;
    // setChecked emits toggled only on a change, and new boxes start unticked, so only switches
    // stored as on reach the handlers. If the support mode question is declined here, the box
    // stays clear and the next OK stores the mode as off.
    for (const Schalterzuordnung &s : kSchalter)
        (this->*s.box)->setChecked(e.*s.wert);
    m_laedt = false;
}

// Writes straight into the manager's settings object, which must not be null; Button_OKClick
// checks that.
void TForm_Alkis_Profil_Einstellungen::Speichere_Einstellungen()
{
    TAlkisEinstellungen &e = *m_einstellungen;
    e.PROFILE_ID = Edit_Profilname->text();
    e.REQUEST_ID = Edit_Antragsnummer->text();
    e.LAENDERKENNUNG = Edit_Laenderkennung->text();
    // isHidden tells whether the list was hidden on purpose, independent of whether the dialog
    // itself is on screen. For other interfaces the list is empty, and skipping it keeps the
    // stored version from being overwritten with an empty text.
    if (!cbAEDVersion->isHidden())
        e.AED_VERSION = cbAEDVersion->currentText();
    e.KOORD_SELEKTION = cbKoordinatenselektion->currentText();
    e.KOORD_SYSTEM = cbKoordinatensystem->currentText();
    for (const Schalterzuordnung &s : kSchalter)
        e.*s.wert = (this->*s.box)->isChecked();
    // Comes after the loop because it reads the switch just stored. The hook runs at each OK with
    // the support mode on, not only when the mode was newly enabled.
    if (e.Supportmodus && XML_Log_Starten())
        XML_Log_Starten()();
}

// Closes with Ok even without settings, so the caller cannot tell from the result whether anything
// was stored.
void TForm_Alkis_Profil_Einstellungen::Button_OKClick()
{
    if (m_einstellungen)
        Speichere_Einstellungen();
    done(static_cast<int>(ModalResult::Ok));
}
