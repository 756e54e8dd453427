/*
 * Edits the shared settings object of the cadastre service through a form whose AED part appears
 * in mode 0. A table of edit and setting pairs drives both loading and taking over, so the two
 * directions stay in step. The controls are filled once on construction; a connection test or OK
 * copies them back into the shared object. A copy made at the start allows every close other than
 * OK to undo this, which is why closing has to go through done.
 */
#include "cadastre/ui/talkiseinstellungendialog.h"

#include "cadastre/ealkisexception.h"
#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkisrequest.h"
#include "cadastre/talkisschnittstellexml.h"
#include "cadastre/ui/tform_alkis_profil_einstellungen.h"
#include "core/dialogs.h"
#include "core/qzexception.h"
#include "widgets/forms/ui/tform_progress.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

using namespace qz;

namespace {

// Adds the edit as a labelled row and returns it for the caller to keep. The label is read as
// UTF-8 because some contain umlauts, the object name as Latin-1 because it is plain ASCII.
QLineEdit *feld(QFormLayout *form, QWidget *eltern, const char *name, const char *label, bool maskiert = false)
{
    auto *e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    if (maskiert)
        e->setEchoMode(QLineEdit::Password);
    form->addRow(QString::fromUtf8(label), e);
    return e;
}

// Unlike feld this places nothing: the caller must add the button to a layout. An ampersand in the
// text marks the shortcut letter.
QPushButton *knopf(QWidget *eltern, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// an edit and the setting it shows
struct Feldzuordnung {
    // Pointers to members rather than to objects let one constant table serve any dialog and any
    // settings object.
    QLineEdit *TAlkisEinstellungenDialog::*edit;
    QString TAlkisEinstellungen::*wert;
    // Rows with true are skipped outside mode 0, in both directions. Otherwise the empty, hidden
    // AED edits of a CPA dialog would overwrite the stored AED values on OK.
    bool nurAED;
};

// A new text setting needs its edit created in the constructor and one row here; loading and
// taking over then include it. The decimals and the info service's check box are no line edits and
// are handled separately in both methods.
const Feldzuordnung kFelder[] = {
    {&TAlkisEinstellungenDialog::Edit_URL, &TAlkisEinstellungen::SERVER_URL, false},
    {&TAlkisEinstellungenDialog::Edit_Benutzer, &TAlkisEinstellungen::SERVER_BENUTZER, false},
    {&TAlkisEinstellungenDialog::Edit_Passwort, &TAlkisEinstellungen::SERVER_PASSWORT, false},
    {&TAlkisEinstellungenDialog::Edit_URL_Sekundaer, &TAlkisEinstellungen::SERVER_URL_SEKUNDAER, false},
    {&TAlkisEinstellungenDialog::Edit_Benutzer_Sekundaer, &TAlkisEinstellungen::SERVER_BENUTZER_SEKUNDAER, false},
    {&TAlkisEinstellungenDialog::Edit_Passwort_Sekundaer, &TAlkisEinstellungen::SERVER_PASSWORT_SEKUNDAER, false},
    {&TAlkisEinstellungenDialog::Edit_TokenURL, &TAlkisEinstellungen::AED_TOKEN_URL, true},
    {&TAlkisEinstellungenDialog::Edit_WSDL, &TAlkisEinstellungen::AED_INFO_SERVER_WSDL_URL, true},
    {&TAlkisEinstellungenDialog::Edit_Info_Benutzer, &TAlkisEinstellungen::AED_INFO_SERVER_BENUTZER, true},
    {&TAlkisEinstellungenDialog::Edit_Info_Passwort, &TAlkisEinstellungen::AED_INFO_SERVER_PASSWORT, true},
    {&TAlkisEinstellungenDialog::Edit_Info_Konfiguration, &TAlkisEinstellungen::AED_INFO_SERVER_CONFIG, true},
    {&TAlkisEinstellungenDialog::Edit_Gemarkung, &TAlkisEinstellungen::AED_INFO_SERVER_GEMARKUNG, true},
    {&TAlkisEinstellungenDialog::Edit_Flur, &TAlkisEinstellungen::AED_INFO_SERVER_FLUR, true},
    {&TAlkisEinstellungenDialog::Edit_Flurstueck, &TAlkisEinstellungen::AED_INFO_SERVER_FLURSTUECK, true},
};

} // namespace

// Returns a reference to one function shared by the whole program, so assigning to the result
// replaces how dialogs are shown from then on. Being a local static, it is set up at the first
// call, whatever the order of other static objects.
std::function<int(QDialog &)> &TAlkisEinstellungenDialog::Dialog_Zeigen()
{
    static std::function<int(QDialog &)> zeigen = [](QDialog &d) { return d.exec(); };
    return zeigen;
}

// Builds the controls, connects them and fills them last. The settings pointer refers to the
// manager's shared object, which the dialog does not own and which may be null; the methods that
// use it check for that.
TAlkisEinstellungenDialog::TAlkisEinstellungenDialog(QWidget *owner, int Modus, qz::Einstellungsdienst &Einstellungen)
    : TForm_Std(owner)
    , m_modus(Modus)
    , m_dienst(Einstellungen)
    , m_einstellungen(GetAlkisEinstellungenManager()->Get_Einstellungen())
{
    setObjectName(QStringLiteral("AlkisEinstellungenDialog"));
    // Taken before anything can write to the shared object, so that done can restore the state the
    // dialog was opened with.
    if (m_einstellungen)
        m_vorher = *m_einstellungen;
    auto *haupt = new QVBoxLayout(this);
    auto *rollen = new QScrollArea(this);
    // Lets the content follow the width of the scroll area, so that a low window scrolls instead
    // of squeezing the groups.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto *inhalt = new QWidget(rollen);
    auto *spalte = new QVBoxLayout(inhalt);

    auto *primaer = new QGroupBox(QStringLiteral("ALKIS-Service"), inhalt);
    auto *pf = new QFormLayout(primaer);
    Edit_URL = feld(pf, primaer, "Edit_URL", "URL");
    Edit_Benutzer = feld(pf, primaer, "Edit_Benutzer", "Benutzer");
    Edit_Passwort = feld(pf, primaer, "Edit_Passwort", "Passwort", true);
    cbNachkommastellen = new QComboBox(primaer);
    cbNachkommastellen->setObjectName(QStringLiteral("cbNachkommastellen"));
    // The texts themselves are stored as the setting and looked up again on loading, so changing
    // an item changes what is saved.
    cbNachkommastellen->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    pf->addRow(QStringLiteral("Nachkommastellen der Koordinaten"), cbNachkommastellen);
    auto *pk = new QHBoxLayout;
    btnTest = knopf(primaer, "btnTest", "Verbindung Testen");
    Button2 = knopf(primaer, "Button2", "Erweiterte Einstellungen");
    pk->addWidget(btnTest);
    pk->addWidget(Button2);
    pk->addStretch(1);
    pf->addRow(pk);
    spalte->addWidget(primaer);

    auto *sekundaer = new QGroupBox(QStringLiteral("ALKIS-Service Sekundär"), inhalt);
    auto *sf = new QFormLayout(sekundaer);
    Edit_URL_Sekundaer = feld(sf, sekundaer, "Edit_URL_Sekundaer", "URL");
    Edit_Benutzer_Sekundaer = feld(sf, sekundaer, "Edit_Benutzer_Sekundaer", "Benutzer");
    Edit_Passwort_Sekundaer = feld(sf, sekundaer, "Edit_Passwort_Sekundaer", "Passwort", true);
    auto *sk = new QHBoxLayout;
    Image1 = new QLabel(sekundaer);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(
        QStringLiteral("Der sekundäre ALKIS-Service wird angefragt, falls der erste nicht erreichbar ist."));
    btnTestSekundaer = knopf(sekundaer, "btnTestSekundaer", "Verbindung Testen");
    sk->addWidget(Image1);
    sk->addWidget(btnTestSekundaer);
    sk->addStretch(1);
    sf->addRow(sk);
    spalte->addWidget(sekundaer);

    // the pages of the variants; only AED has controls
    PageControl1 = new QStackedWidget(inhalt);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *aed = new QWidget(PageControl1);
    aed->setObjectName(QStringLiteral("AED"));
    auto *aedSpalte = new QVBoxLayout(aed);
    aedSpalte->setContentsMargins(0, 0, 0, 0);
    GroupBox_Info = new QGroupBox(QStringLiteral(" ALKIS Info WebService (Koordinatenabruf) "), aed);
    auto *inf = new QFormLayout(GroupBox_Info);
    cbInfoServiceAktiv = new QCheckBox(QStringLiteral("ALKIS Info WebService Aktiv"), GroupBox_Info);
    cbInfoServiceAktiv->setObjectName(QStringLiteral("cbInfoServiceAktiv"));
    inf->addRow(cbInfoServiceAktiv);
    Edit_WSDL = feld(inf, GroupBox_Info, "Edit_WSDL", "WSDL-URL");
    Edit_Info_Benutzer = feld(inf, GroupBox_Info, "Edit_Info_Benutzer", "Benutzer");
    Edit_Info_Passwort = feld(inf, GroupBox_Info, "Edit_Info_Passwort", "Passwort", true);
    Edit_Info_Konfiguration = feld(inf, GroupBox_Info, "Edit_Info_Konfiguration", "Konfiguration");
    auto *test = new QGroupBox(QStringLiteral(" Verbindungstest "), GroupBox_Info);
    auto *tf = new QFormLayout(test);
    auto *hinweis = new QLabel(
        QStringLiteral("Zum Testen der Verbindung ist die Angabe eines gültigen Flurstücks erforderlich!"), test);
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffff80;"));
    hinweis->setWordWrap(true);
    tf->addRow(hinweis);
    Edit_Gemarkung = feld(tf, test, "Edit_Gemarkung", "Gemarkungsschlüssel");
    Edit_Flur = feld(tf, test, "Edit_Flur", "Flur");
    Edit_Flurstueck = feld(tf, test, "Edit_Flurstueck", "Flurstück");
    btnTestInfo = knopf(test, "btnTestInfo", "Verbindung Testen");
    tf->addRow(btnTestInfo);
    inf->addRow(test);
    aedSpalte->addWidget(GroupBox_Info);
    auto *token = new QGroupBox(QStringLiteral("3A TokenService"), aed);
    auto *tok = new QFormLayout(token);
    Edit_TokenURL = feld(tok, token, "Edit_TokenURL", "TokenService-URL");
    aedSpalte->addWidget(token);
    PageControl1->addWidget(aed);
    // The empty pages keep the page index equal to the mode: AED is 0, CPA 1, IBR 2 and SW 3.
    // Their order must match the arrays in Gestalte_Dialog.
    for (const char *name : {"CPA", "IBR", "SW"}) {
        auto *seite = new QWidget(PageControl1);
        seite->setObjectName(QString::fromLatin1(name));
        PageControl1->addWidget(seite);
    }
    spalte->addWidget(PageControl1);
    // Takes up spare height, so the groups stay together at the top.
    spalte->addStretch(1);
    rollen->setWidget(inhalt);
    haupt->addWidget(rollen, 1);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    Button_OK = knopf(this, "Button_OK", "&OK");
    Button_Abbrechen = knopf(this, "Button_Abbrechen", "&Abbrechen");
    auto *hilfe = knopf(this, "Button_Hilfe", "&Hilfe");
    for (QPushButton *b : {Button_OK, Button_Abbrechen, hilfe})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);
    Button_OK->setDefault(true);
    // Both buttons end in done with a ModalResult code, which decides there between storing and
    // restoring.
    connect(Button_OK, &QPushButton::clicked, this, [this] { done(static_cast<int>(ModalResult::Ok)); });
    connect(Button_Abbrechen, &QPushButton::clicked, this, [this] { done(static_cast<int>(ModalResult::Cancel)); });
    connect(hilfe, &QPushButton::clicked, this, [this, hilfe] { Starte_Hilfe(hilfe); });
    // The text is fetched completely before it is shown: the wait window belongs to
    // Teste_Verbindung and is gone when that returns, so it does not overlap the message.
    const auto testen = [this](int art, bool sekundaer) {
        const QString text = Teste_Verbindung(art, sekundaer);
        ShowMessage(text);
    };
    connect(btnTest, &QPushButton::clicked, this, [testen] { testen(3, false); });
    connect(btnTestSekundaer, &QPushButton::clicked, this, [testen] { testen(3, true); });
    connect(btnTestInfo, &QPushButton::clicked, this, [testen] { testen(4, false); });
    connect(Button2, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button2Click(); }); });
    // Connected before the settings are loaded, so a stored "active" that ticks the box also
    // enables the fields of the info service.
    connect(cbInfoServiceAktiv, &QCheckBox::toggled, this, [this] { Gestalte_Dialog(); });

    // Has to run even though loading can trigger it again: if the stored value is false, the box
    // does not change, no toggled signal comes, and this call alone disables the info fields.
    Gestalte_Dialog();
    Lade_Einstellungen();
}

// Runs at construction and again after each toggle of the info service box, so it must stay
// repeatable.
void TAlkisEinstellungenDialog::Gestalte_Dialog()
{
    static const char *const praefix[] = {"3A", "CPA", "IBR", "SW"};
    // A mode outside 0 to 3 is shown as mode 0; 7, for example, gives page 0 and the title "3A
    // Einstellungen". This also keeps the array accesses below in range.
    const int m = m_modus >= 0 && m_modus <= 3 ? m_modus : 0;
    const int seite[] = {0, 1, 2, 3};
    PageControl1->setCurrentIndex(seite[m]);
    // The other variants' pages are empty, so the whole stack is hidden and takes no space in the
    // layout.
    PageControl1->setVisible(m == 0);
    setWindowTitle(QString::fromLatin1(praefix[m]) + QStringLiteral(" Einstellungen"));
    setMaximumWidth(650);
    // never beyond the screen: the scroll box shows the rest
    const int frei = screen() ? screen()->availableGeometry().height() - 40 : 728;
    // With 700 pixels of available height frei is 660, so mode 0 opens at 660 instead of 819,
    // while the other modes keep their 420. Without a known screen frei is 728.
    resize(620, std::min(m == 0 ? 819 : 420, frei));
    Setze_Info_Service_Freigabe();
    for (QLineEdit *e : {Edit_URL, Edit_Benutzer, Edit_Passwort})
        Setze_Typfarben(e);
}

// The search for children is recursive and so reaches the labels, edits and button of the nested
// connection test as well.
void TAlkisEinstellungenDialog::Setze_Info_Service_Freigabe()
{
    const bool an = cbInfoServiceAktiv->isChecked();
    const QList<QWidget *> kinder = GroupBox_Info->findChildren<QWidget *>();
    // The check box must stay usable, or the service could not be switched on again. Group boxes
    // are left alone because a disabled one would disable everything inside it, including that
    // check box if it were the outer one.
    for (QWidget *w : kinder)
        if (!qobject_cast<QCheckBox *>(w) && !qobject_cast<QGroupBox *>(w))
            w->setEnabled(an);
}

// Without settings the controls stay as the constructor left them.
void TAlkisEinstellungenDialog::Lade_Einstellungen()
{
    if (!m_einstellungen)
        return;
    const TAlkisEinstellungen &e = *m_einstellungen;
    for (const Feldzuordnung &f : kFelder)
        if (!f.nurAED || m_modus == 0)
            (this->*f.edit)->setText(e.*f.wert);
    // findText gives -1 for a value not in the list, say "3"; the box then shows no selection, and
    // Uebernehme_Eingaben leaves the setting untouched.
    cbNachkommastellen->setCurrentIndex(cbNachkommastellen->findText(e.KOORD_RUNDUNG));
    // Ticking the box emits toggled, which runs Gestalte_Dialog and enables the info fields.
    if (m_modus == 0)
        cbInfoServiceAktiv->setChecked(e.AED_INFO_SERVER_AKTIV);
}

// Writes directly to the shared object, so other users of the settings manager see the values at
// once, before they are stored. That is what lets a connection test work with unsaved input, and
// why done has to be able to undo it.
void TAlkisEinstellungenDialog::Uebernehme_Eingaben()
{
    if (!m_einstellungen)
        return;
    TAlkisEinstellungen &e = *m_einstellungen;
    // Also set by a mere connection test; unless OK follows, done puts the earlier value back.
    e.AKTIV = true;
    for (const Feldzuordnung &f : kFelder)
        if (!f.nurAED || m_modus == 0)
            e.*f.wert = (this->*f.edit)->text();
    // a setting none of the items shows stays as it is
    if (cbNachkommastellen->currentIndex() >= 0)
        e.KOORD_RUNDUNG = cbNachkommastellen->currentText();
    if (m_modus == 0)
        e.AED_INFO_SERVER_AKTIV = cbInfoServiceAktiv->isChecked();
}

bool TAlkisEinstellungenDialog::Speichere_Einstellungen()
{
    try {
        Uebernehme_Eingaben();
        // The manager stores its own shared object, so the inputs have to be copied into it first.
        GetAlkisEinstellungenManager()->Speichere();
        // Moves the restore point forward after successful storing: a later close without OK then
        // returns to the stored values, not to those from the opening. If storing throws, this is
        // skipped and the old restore point remains.
        if (m_einstellungen)
            m_vorher = *m_einstellungen;
        return true;
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Einstellungen konnten nicht gespeichert werden: \r\n") + Meldung_Von(e),
                   MessageType::Warning, DialogButton::Ok);
        return false;
    }
}

// Reports the outcome as text instead of throwing: exceptions derived from std::exception raised
// by the request become part of the message. The taking over of the inputs stands before the try
// block and is not covered by it.
QString TAlkisEinstellungenDialog::Teste_Verbindung(int Art, bool Sekundaer)
{
    const QString anfang =
        QStringLiteral("Verbindung konnte nicht hergestellt werden.\r\nBitte überprüfen Sie ihre Eingaben.");
    // Held in a local variable so that the wait window closes on every way out, be it a return or
    // an exception.
    std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Teste Verbindung ..."));
    // the test uses what is typed; it is stored only by OK
    Uebernehme_Eingaben();
    TAlkisSchnittstelleXML schnittstelle(m_dienst);
    try {
        TAlkisRequest anfrage;
        anfrage.Setze_Abruftyp(static_cast<quint8>(Art));
        anfrage.Sekundaer = Sekundaer;
        std::unique_ptr<TAlkisResponse> antwort = schnittstelle.Fuehre_Anfrage_Aus(anfrage);
        // A reply can arrive and still report a failure in its protocol; the first error is then
        // shown by itself, without the general hint about the inputs. A reply without a protocol
        // counts as success.
        if (antwort->Protokoll && antwort->Protokoll->Hat_Fehler())
            return antwort->Protokoll->Erster_Fehler().Meldung;
        return QStringLiteral("Verbindung erfolgreich hergestellt!");
    } catch (const EAlkisPathNotExistException &e) {
        // the inputs are not to blame when the client program is missing
        if (Meldung_Von(e) != TAlkisSchnittstelleXML::Meldung_Client_Fehlt())
            return anfang + QStringLiteral("\r\n") + Meldung_Von(e);
        // The call to arg binds to the last literal alone, so a percent sign in the error message
        // before it is not taken for a placeholder. The path is shown in the platform's own
        // notation.
        return QStringLiteral("Verbindung konnte nicht hergestellt werden.\r\n") + Meldung_Von(e)
               + QStringLiteral("\r\n\r\nDas ALKIS-Programm (ALKIS.jar, vom Katasteramt bzw. Hersteller des "
                                "ALKIS-Zugangs) ist auf diesem Rechner nicht installiert. Legen Sie es als \"%1\" ab; "
                                "es wird mit Java gestartet (Debian-Paket default-jre-headless).")
                     .arg(QDir::toNativeSeparators(schnittstelle.Client()));
    } catch (const std::exception &e) {
        return anfang + QStringLiteral("\r\n") + Meldung_Von(e);
    }
}

// Called through Fehler_Anzeigen by the button. The profile dialog is shown with the same
// replaceable function as this one.
void TAlkisEinstellungenDialog::Button2Click()
{
    TForm_Alkis_Profil_Einstellungen profil(this);
    Dialog_Zeigen()(profil);
}

// The buttons call this directly, and Qt leads Escape and the close box here through reject, so
// one place decides about the shared settings. The base class closes the dialog last, when they
// are already stored or restored.
void TAlkisEinstellungenDialog::done(int r)
{
    // OK stores; any other close puts back what was changed (also by a
    // connection test or the extended settings)
    if (r == static_cast<int>(ModalResult::Ok))
        Speichere_Einstellungen();
    else if (m_einstellungen)
        *m_einstellungen = m_vorher;
    TForm_Std::done(r);
}
