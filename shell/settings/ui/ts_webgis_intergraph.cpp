/*
 * Edits the settings of one web GIS link, fixed in Variante when the page is built. The
 * constructor creates the rows of all links from tables that pair a settings field with a control
 * name and captions; Beim_Zeigen shows those of the current link and loads every edit, hidden ones
 * included. Speichern writes all of them back, so it relies on Beim_Zeigen having filled them. The
 * link kind read in Beim_Zeigen waits in m_gespeicherteArt until Speichern works out the kind to
 * store.
 */
#include "shell/settings/ui/ts_webgis_intergraph.h"

#include "core/tmodulspezifische_einstellungen.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"
#include "shell/settings/ui/ts_grafikanbindung.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using T = TModulspezifische_Einstellungen;

std::function<void(QWidget *)> TS_WEBGIS_Intergraph::Oracle_Bridge;

namespace {

struct Ordnerzeile {
    // A pointer to member, so one table row serves both loading (m->*feld into the edit) and
    // saving the same way back.
    QString T::*feld;
    const char *name;
    const char *captionIntergraph;
    const char *captionGeoMedia;
    const char *dialogCaption;
};

// The order is fixed: entries 0, 1 and 2 are matched by index to Edit_Export,
// Edit_Koordinatenabruf and Edit_Flur in the constructor, Beim_Zeigen and Speichern. The captions
// change with the link, the settings field does not: entry 0 reads "Export Verzeichnis:" or, for
// GeoMedia, "Import Verzeichnis:" over the same WebGis_ExportVerzeichnis.
const Ordnerzeile kOrdner[] = {
    {&T::WebGis_ExportVerzeichnis, "Edit_Export",
     "Export Verzeichnis:", "Import Verzeichnis:", "Bitte wählen Sie das Export Verzeichnis aus"},
    {&T::WebGis_ImportVerzeichnisKoordinatenabruf, "Edit_Koordinatenabruf", "Import Koordinatenabruf Verzeichnis:",
     "Export einzelner Vertrag:", "Bitte wählen Sie das \"Import Koordinatenabruf-Verzeichnis\" aus"},
    {&T::WebGis_ImportVerzeichnisFlur, "Edit_Flur", "Import Flurstücksinformationen Verzeichnis:",
     "Export freie Selektion:", "Bitte wählen Sie das \"Import Flurstücksinformationen-Verzeichnis\" aus"},
};

struct Textzeile {
    QString T::*feld;
    const char *name;
    const char *caption;
};

// Matched by index to arrays of four edits in the constructor, Beim_Zeigen and Speichern, whose
// loops run to a fixed 4; a new entry has to be added to all of them.
const Textzeile kIngrada[] = {
    {&T::Ingrada_ServerUrl, "Edit_IngradaServerUrl", "ServerUrl:"},
    {&T::Ingrada_User, "Edit_IngradaUser", "User:"},
    {&T::Ingrada_Passwort, "Edit_IngradaPasswort", "Passwort:"},
    {&T::Ingrada_Verzeichnis, "Edit_IngradaVerzeichnis", "Austauschverzeichnis:"},
};

const Textzeile kVertis[] = {
    {&T::VertisGis_ServerUrl, "Edit_VertisGisServerUrl", "ServerUrl:"},
};

constexpr int kLabelBreite = 250;

// One row "label edit [...]" of the page.
QWidget *zeile(QWidget *parent, QLabel *&label, QLineEdit *&edit, const char *name, QPushButton **knopf = nullptr)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(w);
    label->setFixedWidth(kLabelBreite);
    edit = new QLineEdit(w);
    edit->setObjectName(QString::fromUtf8(name));
    label->setBuddy(edit);
    h->addWidget(label);
    h->addWidget(edit);
    // Without knopf the row has no button, as for the Ingrada-Web and VertisGIS rows.
    if (knopf) {
        *knopf = new QPushButton(QStringLiteral("..."), w);
        (*knopf)->setFixedWidth(28);
        h->addWidget(*knopf);
    }
    return w;
}

} // namespace

// WebGis_Variante is asked twice because the base class needs the caption before the member
// Variante is initialised.
TS_WEBGIS_Intergraph::TS_WEBGIS_Intergraph(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_WEBGIS_Intergraph"), WebGis_Caption(WebGis_Variante(k)), 0, parent)
    , Variante(WebGis_Variante(k))
{
    auto *v = new QVBoxLayout(this);
    Label_Ueberschrift = new QLabel(this);
    Label_Ueberschrift->setObjectName(QStringLiteral("Label_Ueberschrift"));
    QFont fett = Label_Ueberschrift->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    Label_Ueberschrift->setFont(fett);
    v->addWidget(Label_Ueberschrift);
    v->addSpacing(12);

    // the three folder rows
    QLineEdit **edits[] = {&Edit_Export, &Edit_Koordinatenabruf, &Edit_Flur};
    const bool geoMedia = Variante == TWebGisVariante::GeoMedia;
    QList<QLabel *> labels;
    // Starts at the minimum of 250 and grows to the widest caption of either kind plus 8. If that
    // caption measures 270 pixels, all three labels become 278 wide; one of 200 leaves 250.
    int breite = kLabelBreite;
    for (int i = 0; i < 3; ++i) {
        const Ordnerzeile &z = kOrdner[i];
        QLabel *label = nullptr;
        QPushButton *knopf = nullptr;
        QWidget *w = zeile(this, label, *edits[i], z.name, &knopf);
        label->setText(QString::fromUtf8(geoMedia ? z.captionGeoMedia : z.captionIntergraph));
        // mid(5) cuts off "Edit_", so "Edit_Export" names the button "Bt_Export".
        knopf->setObjectName(QStringLiteral("Bt_%1").arg(QString::fromUtf8(z.name).mid(5)));
        QLineEdit *edit = *edits[i];
        const QString dialogCaption = QString::fromUtf8(z.dialogCaption);
        // The edit pointer and the caption are captured by value because the loop variables are
        // gone when the button is clicked.
        connect(knopf, &QPushButton::clicked, this, [this, edit, dialogCaption] {
            // An empty result leaves the folder in the edit as it was.
            const QString ordner = qz::einstellungen::Ordner_Waehlen(this, dialogCaption, edit->text());
            if (!ordner.isEmpty())
                edit->setText(ordner);
        });
        v->addWidget(w);
        m_ordnerZeilen << w;
        // the captions of either kind whole, the edits in one line
        for (const char *c : {z.captionIntergraph, z.captionGeoMedia})
            breite = std::max(breite, label->fontMetrics().horizontalAdvance(QString::fromUtf8(c)) + 8);
        labels << label;
    }
    // A second pass, since the common width is known only after the last row.
    for (QLabel *l : std::as_const(labels))
        l->setFixedWidth(breite);

    btnOraEinstellungen = new QPushButton(QStringLiteral("Oracle Einstellungen"), this);
    btnOraEinstellungen->setObjectName(QStringLiteral("btnOraEinstellungen"));
    connect(btnOraEinstellungen, &QPushButton::clicked, this, &TS_WEBGIS_Intergraph::btnOraEinstellungenClick);
    auto *oraZeile = new QHBoxLayout;
    oraZeile->addWidget(btnOraEinstellungen);
    oraZeile->addStretch();
    v->addLayout(oraZeile);

    // Ingrada-Web
    QLineEdit **ingrada[] = {&Edit_IngradaServerUrl, &Edit_IngradaUser, &Edit_IngradaPasswort,
                             &Edit_IngradaVerzeichnis};
    for (int i = 0; i < 4; ++i) {
        QLabel *label = nullptr;
        QWidget *w = zeile(this, label, *ingrada[i], kIngrada[i].name);
        label->setText(QString::fromUtf8(kIngrada[i].caption));
        if (ingrada[i] == &Edit_IngradaVerzeichnis)
            w->layout()->setContentsMargins(0, 32, 0, 0);
        v->addWidget(w);
        m_ingradaZeilen << w;
    }
    Edit_IngradaPasswort->setEchoMode(QLineEdit::Password);

    // VertisGIS
    {
        QLabel *label = nullptr;
        QWidget *w = zeile(this, label, Edit_VertisGisServerUrl, kVertis[0].name);
        label->setText(QString::fromUtf8(kVertis[0].caption));
        v->addWidget(w);
        m_vertisZeilen << w;
    }
    v->addStretch();
}

bool TS_WEBGIS_Intergraph::Sichtbar() const
{
    return Variante != TWebGisVariante::Keine;
}

void TS_WEBGIS_Intergraph::Beim_Zeigen()
{
    Label_Ueberschrift->setText(Caption + QStringLiteral(" Einstellungen"));
    const bool ingrada = Variante == TWebGisVariante::IngradaWeb;
    const bool vertis = Variante == TWebGisVariante::VertisGIS;
    // Folder rows and the Oracle button belong to the variants other than Ingrada-Web and
    // VertisGIS.
    for (QWidget *w : std::as_const(m_ordnerZeilen))
        w->setVisible(!ingrada && !vertis);
    btnOraEinstellungen->setVisible(!ingrada && !vertis);
    btnOraEinstellungen->setEnabled(bool(Oracle_Bridge));
    btnOraEinstellungen->setToolTip(
        Oracle_Bridge ? QString() : QStringLiteral("Die Oracle-Anbindung ist in dieser Installation nicht verfügbar."));
    for (QWidget *w : std::as_const(m_ingradaZeilen))
        w->setVisible(ingrada);
    for (QWidget *w : std::as_const(m_vertisZeilen))
        w->setVisible(vertis);

    T *m = Kontext.Modul;
    if (!m)
        return;
    // the password comes from the keyring only now that the page shows it
    m->Lese_Geheime_Felder();
    // Remembered for Speichern, which does not read the stored kind again.
    m_gespeicherteArt = m->GetGrafikanbindung_ArtGrafikanbindung();
    Edit_Export->setText(m->*kOrdner[0].feld);
    Edit_Koordinatenabruf->setText(m->*kOrdner[1].feld);
    Edit_Flur->setText(m->*kOrdner[2].feld);
    QLineEdit *ingradaEdits[] = {Edit_IngradaServerUrl, Edit_IngradaUser, Edit_IngradaPasswort,
                                 Edit_IngradaVerzeichnis};
    // Includes the password, so Lese_Geheime_Felder has to run before this loop.
    for (int i = 0; i < 4; ++i)
        ingradaEdits[i]->setText(m->*kIngrada[i].feld);
    Edit_VertisGisServerUrl->setText(m->*kVertis[0].feld);
}

void TS_WEBGIS_Intergraph::Speichern()
{
    T *m = Kontext.Modul;
    if (!m)
        return;
    m->*kOrdner[0].feld = Edit_Export->text();
    m->*kOrdner[1].feld = Edit_Koordinatenabruf->text();
    m->*kOrdner[2].feld = Edit_Flur->text();
    const QLineEdit *ingradaEdits[] = {Edit_IngradaServerUrl, Edit_IngradaUser, Edit_IngradaPasswort,
                                       Edit_IngradaVerzeichnis};
    for (int i = 0; i < 4; ++i)
        m->*kIngrada[i].feld = ingradaEdits[i]->text();
    m->*kVertis[0].feld = Edit_VertisGisServerUrl->text();

    // The hidden radios of the page "Grafikanbindung" hold a stored kind 1..8.
    QSet<int> gewaehlt;
    // A stored kind outside agXMLIP to agHDGIS leaves the set empty, as if no radio were chosen;
    // Art_zum_Speichern then has only Variante to go by. A stored 3 gives the set {3}.
    if (m_gespeicherteArt >= agXMLIP && m_gespeicherteArt <= agHDGIS)
        gewaehlt.insert(m_gespeicherteArt);
    int art = agKeine;
    // On false the stored kind is left untouched.
    if (TS_Grafikanbindung::Art_zum_Speichern(gewaehlt, Variante, art))
        m->SetGrafikanbindung_ArtGrafikanbindung(art);
}

void TS_WEBGIS_Intergraph::btnOraEinstellungenClick()
{
    // The owner handed over is the top-level window, not this page.
    if (Oracle_Bridge)
        Oracle_Bridge(window());
}

TEinstellungsseite *Erzeuge_TS_WEBGIS_Intergraph(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_WEBGIS_Intergraph(k, parent);
}
