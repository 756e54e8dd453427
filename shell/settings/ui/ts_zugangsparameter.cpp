/*
 * Builds the settings page for the Datenkiosk account, the proxy and CORE, and moves the values
 * between its controls and the module settings. The constructor creates most rows from the tables
 * and binds them to m_felder, which later loads and stores them in one pass. The Datenkiosk and
 * CORE passwords are not bound there: Beim_Zeigen and Speichern carry them, the first through
 * Text_Verwuerfeln, the second through its own accessor pair. Links hold short keys, which Link
 * turns into addresses for Oeffne_Adresse and Programmstart.
 */
#include "shell/settings/ui/ts_zugangsparameter.h"

#include "core/qz_allgemein.h"
#include "core/tstandardeinstellungen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using T = TModulspezifische_Einstellungen;

// Addresses of this deployment.
const QString TS_Zugangsparameter::Adresse_Datenkiosk = QStringLiteral("https://datenkiosk.tarnholt.de/login");
const QString TS_Zugangsparameter::Adresse_Nutzungsbedingungen =
    QStringLiteral("https://datenkiosk.tarnholt.de/nutzungsbedingungen.pdf");
const QString TS_Zugangsparameter::Adresse_Datenschutz =
    QStringLiteral("https://datenkiosk.tarnholt.de/datenschutzrichtlinien.pdf");
const QString TS_Zugangsparameter::Adresse_Core = QStringLiteral("https://core.estatistik.de/");

namespace {

// The constructor finds this edit again by its object name, so the name here and the one given to
// findChild must match.
const qz::TextZeile kDatenkiosk[] = {
    {"eMail:", "Edit_DatenkioskEmail", &T::GetDatenkiosk_eMail, &T::SetDatenkiosk_Email},
};

// Must keep at least one row: the constructor takes first() of the built boxes, which is not
// allowed on an empty list.
const qz::SchalterZeile kProxyAktiv[] = {
    {"Proxyserver aktivieren", "CB_ProxyAktiv", &T::GetProxy_Aktiv, &T::SetProxy_Aktiv},
};

// The constructor picks these edits by index: 0 server, 1 port, 2 user, 3 password. A row inserted
// in front would shift the members and put the password mask on the wrong edit.
const qz::TextZeile kProxy[] = {
    {"Server:", "Edit_ProxyServer", &T::GetProxy_Server, &T::SetProxy_Server},
    {"Port:", "Edit_ProxyPort", &T::GetProxy_Port, &T::SetProxy_Port},
    {"Benutzername:", "Edit_ProxyBenutzer", &T::GetProxy_Username, &T::SetProxy_Username},
    {"Passwort:", "Edit_ProxyPasswort", &T::GetProxy_Password, &T::SetProxy_Password},
};

const qz::TextZeile kCoreBenutzer[] = {
    {"Benutzerkennung:", "Edit_CoreBenutzer", &T::GetCore_Benutzer, &T::SetCore_Benutzer},
};

// The constructor keeps no pointers to these edits, so rows can be added or moved here without
// changing it; m_felder loads and stores whatever the table holds.
const qz::TextZeile kCoreAnschrift[] = {
    {"Organisation:", "Edit_CoreOrganisation", &T::GetCore_Organisation, &T::SetCore_Organisation},
    {"Straße:", "Edit_CoreStrasse", &T::GetCore_Strasse, &T::SetCore_Strasse},
    {"Haus-Nr.:", "Edit_CoreHNr", &T::GetCore_HNr, &T::SetCore_HNr},
    {"Postleitzahl:", "Edit_CorePLZ", &T::GetCore_PLZ, &T::SetCore_PLZ},
    {"Ort:", "Edit_CoreOrt", &T::GetCore_Ort, &T::SetCore_Ort},
};

// A password edit with its "sichtbar" box beside it; the box switches the
// mask at once.
QWidget *passwortZeile(QWidget *parent, QLineEdit *&edit, QCheckBox *&sichtbar, const char *editName,
                       const char *boxName)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // edit and sichtbar are references to the caller's pointers and are filled here, so the page's
    // members are usable as soon as the call returns.
    edit = new QLineEdit(w);
    edit->setObjectName(QString::fromUtf8(editName));
    edit->setEchoMode(QLineEdit::Password);
    sichtbar = new QCheckBox(QStringLiteral("sichtbar"), w);
    sichtbar->setObjectName(QString::fromUtf8(boxName));
    sichtbar->setToolTip(QStringLiteral("Passwort im Klartext anzeigen"));
    QLineEdit *e = edit;
    // The edit is the context object, so the connection ends with it. The lambda holds its own
    // copy of the pointer and does not depend on the caller's variable.
    QObject::connect(sichtbar, &QCheckBox::toggled, e,
                     [e](bool an) { e->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password); });
    h->addWidget(edit);
    h->addWidget(sichtbar);
    return w;
}

// The href values in html are keys such as "datenschutz", not addresses; the page resolves them
// when linkActivated arrives.
QLabel *linkLabel(QWidget *parent, const char *name, const QString &html)
{
    auto *l = new QLabel(html, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links on, QLabel would try to open the bare key itself and would not emit
    // linkActivated.
    l->setOpenExternalLinks(false);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The widgets belong to their Qt parents under the page; the members are plain pointers that stay
// valid as long as those widgets live.
TS_Zugangsparameter::TS_Zugangsparameter(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_Zugangsparameter"), QStringLiteral("Zugangsparameter"), 10537, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *gb = new QGroupBox(QStringLiteral(" Internetparameter "), this);
    gb->setObjectName(QStringLiteral("GB_Internetparameter"));
    v->addWidget(gb);
    auto *vGb = new QVBoxLayout(gb);

    // market-data shop
    auto *shop = new QWidget(gb);
    auto *hShop = new QHBoxLayout(shop);
    hShop->setContentsMargins(0, 0, 0, 0);
    auto *fShop = new QFormLayout;
    auto *shopFelder = new QWidget(shop);
    // The layout is installed before rows are built, because baueTexte takes the parent of the new
    // edits from form->parentWidget(), which is null for a form without a widget.
    shopFelder->setLayout(fShop);
    m_felder.baueTexte(fShop, kDatenkiosk);
    Edit_DatenkioskEmail = shopFelder->findChild<QLineEdit *>(QStringLiteral("Edit_DatenkioskEmail"));
    fShop->addRow(QStringLiteral("Passwort:"), passwortZeile(shopFelder, Edit_DatenkioskPasswort, CB_DatenkioskSichtbar,
                                                             "Edit_DatenkioskPasswort", "CB_DatenkioskSichtbar"));
    // Only the state of the box is bound, so the choice is remembered. It has to follow
    // passwortZeile, which creates the box.
    m_felder.bindSchalter(CB_DatenkioskSichtbar, &T::GetDatenkiosk_Sichtbar, &T::SetDatenkiosk_Sichtbar);
    // The consent text stands in a label of its own because a check box shows plain text only and
    // could not offer the two links.
    auto *agb = new QWidget(shopFelder);
    auto *hAgb = new QHBoxLayout(agb);
    hAgb->setContentsMargins(0, 0, 0, 0);
    CB_DatenkioskAGB = new QCheckBox(agb);
    CB_DatenkioskAGB->setObjectName(QStringLiteral("CB_DatenkioskAGB"));
    m_felder.bindSchalter(CB_DatenkioskAGB, &T::GetDatenkiosk_AGB, &T::SetDatenkiosk_AGB);
    Label_AGB = linkLabel(agb, "Label_AGB",
                          QStringLiteral("Ich habe die <a href=\"nutzungsbedingungen\">Nutzungsbedingungen</a> und die "
                                         "<a href=\"datenschutz\">Datenschutzrichtlinien</a> des Datenkiosks der "
                                         "Tarnholt Software gelesen und bin mit ihnen einverstanden."));
    // Aligned to the top so that the box stays beside the first line when the label wraps.
    hAgb->addWidget(CB_DatenkioskAGB, 0, Qt::AlignTop);
    hAgb->addWidget(Label_AGB, 1);
    fShop->addRow(agb);
    hShop->addWidget(shopFelder, 1);
    Label_DatenkioskLogo =
        linkLabel(shop, "Label_DatenkioskLogo", QStringLiteral("<a href=\"datenkiosk\"><b>Datenkiosk</b></a>"));
    Label_DatenkioskLogo->setToolTip(Adresse_Datenkiosk);
    hShop->addWidget(Label_DatenkioskLogo, 0, Qt::AlignTop);
    vGb->addWidget(shop);

    // proxy
    auto *proxy = new QWidget(gb);
    auto *fProxy = new QFormLayout(proxy);
    fProxy->setContentsMargins(0, 0, 0, 0);
    CB_ProxyAktiv = m_felder.baueSchalter(fProxy, kProxyAktiv).first();
    const QList<QLineEdit *> proxyEdits = m_felder.baueTexte(fProxy, kProxy);
    Edit_ProxyServer = proxyEdits.at(0);
    Edit_ProxyPort = proxyEdits.at(1);
    Edit_ProxyBenutzer = proxyEdits.at(2);
    Edit_ProxyPasswort = proxyEdits.at(3);
    // baueTexte creates ordinary edits, so the mask is set afterwards.
    Edit_ProxyPasswort->setEchoMode(QLineEdit::Password);
    vGb->addWidget(proxy);

    // CORE statistics delivery
    auto *core = new QWidget(gb);
    auto *hCore = new QHBoxLayout(core);
    hCore->setContentsMargins(0, 0, 0, 0);
    auto *coreFelder = new QWidget(core);
    auto *fCore = new QFormLayout(coreFelder);
    fCore->setContentsMargins(0, 0, 0, 0);
    Edit_CoreBenutzer = m_felder.baueTexte(fCore, kCoreBenutzer).first();
    fCore->addRow(QStringLiteral("Passwort:"), passwortZeile(coreFelder, Edit_CorePasswort, CB_CoreSichtbar,
                                                             "Edit_CorePasswort", "CB_CoreSichtbar"));
    m_felder.bindSchalter(CB_CoreSichtbar, &T::GetCore_Sichtbar, &T::SetCore_Sichtbar);
    m_felder.baueTexte(fCore, kCoreAnschrift);
    hCore->addWidget(coreFelder, 1);
    Label_CoreLogo = linkLabel(core, "Label_CoreLogo", QStringLiteral("<a href=\"core\"><b>eSTATISTIK.core</b></a>"));
    Label_CoreLogo->setToolTip(Adresse_Core);
    hCore->addWidget(Label_CoreLogo, 0, Qt::AlignTop);
    vGb->addWidget(core);
    v->addStretch();

    for (QLabel *l : {Label_AGB, Label_DatenkioskLogo, Label_CoreLogo})
        connect(l, &QLabel::linkActivated, this, &TS_Zugangsparameter::Link);

    // A public function object, so the way programs are started can be replaced from outside;
    // Oeffne_Adresse tolerates an empty one.
    Programmstart = [](const QString &programm, const QStringList &argumente) {
        return Starte_Programm(programm, argumente, false, false);
    };
}

// Fills the controls from the current module. Without a module they keep what they show.
void TS_Zugangsparameter::Beim_Zeigen()
{
    T *m = Kontext.Modul;
    if (!m)
        return;
    m_felder.laden(*m);
    // Reverses the scrambling done in Speichern: the same seed, with true for reading and false
    // for writing. Changing one side alone would make stored passwords unreadable.
    Edit_DatenkioskPasswort->setText(Text_Verwuerfeln(m->GetDatenkiosk_Passwort(), kPasswortSeed, true));
    Edit_CorePasswort->setText(m->Core_Kennwort());
    // toggled is emitted only when a box changes its state, so the masks are set explicitly to
    // match the loaded boxes.
    Edit_DatenkioskPasswort->setEchoMode(CB_DatenkioskSichtbar->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
    Edit_CorePasswort->setEchoMode(CB_CoreSichtbar->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

// Writes whatever the controls hold, so Beim_Zeigen must have filled them first; otherwise empty
// texts and unticked boxes would replace the stored values.
void TS_Zugangsparameter::Speichern()
{
    T *m = Kontext.Modul;
    if (!m)
        return;
    m_felder.speichern(*m);
    m->SetDatenkiosk_Passwort(Text_Verwuerfeln(Edit_DatenkioskPasswort->text(), kPasswortSeed, false));
    // kept as typed: the secret store is its protection
    m->SetCore_Kennwort(Edit_CorePasswort->text());
    // The password now stands under SetCore_Kennwort, so a scrambled copy still present is
    // emptied. The setter is called only if there is something to empty.
    if (!m->GetCore_Passwort_Verwuerfelt().isEmpty())
        m->SetCore_Passwort_Verwuerfelt(QString());
}

// Receives the href of the clicked link. A new link needs its key both in the label's HTML and
// here; an unknown key does nothing.
void TS_Zugangsparameter::Link(const QString &ziel)
{
    if (ziel == QLatin1String("datenkiosk"))
        Oeffne_Adresse(Adresse_Datenkiosk);
    else if (ziel == QLatin1String("nutzungsbedingungen"))
        Oeffne_Adresse(Adresse_Nutzungsbedingungen);
    else if (ziel == QLatin1String("datenschutz"))
        Oeffne_Adresse(Adresse_Datenschutz);
    else if (ziel == QLatin1String("core"))
        Oeffne_Adresse(Adresse_Core);
}

// The standard settings are read at each call, so a browser path changed in the meantime takes
// effect at once.
void TS_Zugangsparameter::Oeffne_Adresse(const QString &adresse)
{
    const TStandardeinstellungen *s = Kontext.Standard;
    if (!s || s->InternetExplorer_Pfad.trimmed().isEmpty() || !Programmstart)
        return;
    Programmstart(s->InternetExplorer_Pfad, {adresse});
}

// Returns the page as its base type. The parent owns it; without a parent the caller does.
TEinstellungsseite *Erzeuge_TS_Zugangsparameter(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Zugangsparameter(k, parent);
}
