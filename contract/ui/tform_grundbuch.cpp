/*
 * Builds two modal editors on the open contract's data sets: one for the current land-register
 * row, one for the current parcel. Each constructor binds its controls to the contract's data
 * source, FormShow puts the row into edit mode, and done ends that edit before the base class
 * closes the dialog. Writing depends on grundbuchBearbeitbar, which is asked again at each step.
 * Button actions that need stored values post the row first through Eingabe_Schreiben, stop if
 * that fails, and some then return the row to edit mode.
 */
#include "contract/ui/tform_grundbuch.h"

#include "contract/grundbuchangaben.h"
#include "contract/ui/adressfelder.h"
#include "contract/ui/tform_bemerkungen.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace qz;

namespace {

// The answer is worked out on each call and not kept, so FormShow, the field handlers and done
// each see the contract's state at their own moment. A closed Vertragsdaten set counts as not
// editable, even if the contract is not read-only.
bool grundbuchBearbeitbar(qz::Dienste &d)
{
    return !d.Vertrag.Get_Read_Only() && d.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive();
}

// Gives an empty string for a closed set, a set with no rows and a null field alike, so callers
// cannot tell these cases apart. The row check comes before fieldByName because there is no
// current row to read a value from otherwise.
QString grundbuchText(const data::DataSet &ds, const char *feld)
{
    if (!ds.isActive() || ds.isEmpty())
        return QString();
    const data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
    return f.isNull() ? QString() : f.asString();
}

// An extendable selection field on a lookup table of the main database.
TQZIBComboEdit *grundbuchKombi(qz::Dienste &d, QWidget *eltern, const char *name, data::DataSource *quelle,
                               const char *feld, const char *tabelle, int rechte)
{
    auto *c = new TQZIBComboEdit(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->SetDataSource(quelle);
    // Field, table and object names are plain ASCII and go through fromLatin1; captions with
    // umlauts go through fromUtf8 elsewhere in the constructors. Mixing the two up would garble
    // the captions.
    c->SetDataField(QString::fromLatin1(feld));
    c->SetIB_Database(&d.Datenbank.Hauptdatenbank());
    c->SetIB_TableName(QString::fromLatin1(tabelle));
    c->DatafieldListe = QStringLiteral("BEZ");
    // The number differs for each field, for example 7 for the district and 497 for the
    // encumbrances, and is handed on unchanged.
    c->QZIDErweiterteRechte = rechte;
    return c;
}

// A combo whose list follows a value of another row, set on every entry.
void grundbuchReferenz(TQZIBComboEdit *c, const char *refFeld, const char *prozedur, std::function<QString()> wert)
{
    // Ties the list to a reference: refFeld names the field to match, prozedur the stored
    // procedure, and wert supplies the value to match against.
    c->IB_RefEnabled = true;
    c->IB_RefField = QString::fromLatin1(refFeld);
    c->IB_RefUseEmptyString = true;
    c->IB_StoredProcName = QString::fromLatin1(prozedur);
    c->DatafieldSort = QStringLiteral("SORT_ORDER");
    // The value is fetched on entry and not at construction, because the row it comes from may
    // have changed in between. The handler keeps its own copy of wert and is stored in the combo
    // it points to, so the plain pointer stays valid as long as the handler does.
    c->OnEnter = [c, wert](QObject *) { c->IB_RefValue = wert(); };
}

data::DBNavigator *grundbuchNavigator(QWidget *eltern, data::DataSource *quelle)
{
    auto *nav = new data::DBNavigator(eltern);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    nav->setDataSource(quelle);
    return nav;
}

} // namespace

// --- Grundbuchangaben ---------------------------------------------------------

TForm_Grundbuch::TForm_Grundbuch(qz::Dienste &Dienste, QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Grundbuch"));
    setWindowTitle(QStringLiteral("Grundbuchangaben"));
    // The data source belongs to the contract; the dialog only points to it, so the contract
    // services must outlive the dialog.
    data::DataSource *g = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Grundbuch);
    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    QZIBComboEdit_GruBuBez =
        grundbuchKombi(m_dienste, flaeche, "QZIBComboEdit_GruBuBez", g, "GRUNDBUCHBEZIRK", "N_ORT_GRUNDBUCHBEZ", 7);
    // The district list follows the place name in the contract data, not a field of the
    // land-register row being edited. With no contract row the reference is an empty string, which
    // IB_RefUseEmptyString covers.
    grundbuchReferenz(QZIBComboEdit_GruBuBez, "ORTNAME", "p_N_ORT_GRUNDBUCHBEZ", [this] {
        return grundbuchText(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten), "GR_ORTSNAME");
    });
    form->addRow(QStringLiteral("Grundbuchbezirk"), QZIBComboEdit_GruBuBez);
    // Creates a bound edit field and its form row in one go. It captures locals by reference, so
    // it may be used only inside this constructor. The object name is derived from the field:
    // "GRUNDBUCHBAND" gives "DBEdit_GRUNDBUCHBAND".
    const auto edit = [&](const char *feld, const char *label) {
        auto *e = new TQZ_DBEdit(flaeche);
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromLatin1(feld));
        e->SetDataSource(g);
        e->SetDataField(QString::fromLatin1(feld));
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    edit("GRUNDBUCHBAND", "Band");
    edit("GRUNDBUCHBLATT", "Blatt");
    edit("GRUNDBUCH_LFD_NR", "laufende Nummer");
    QZIBComboEdit_Rechte = grundbuchKombi(m_dienste, flaeche, "QZIBComboEdit_Rechte", g, "RECHTE_BELASTUNGEN",
                                          "N_RECHTE_BELASTUNGEN", 497);
    form->addRow(QStringLiteral("Rechte und Belastungen (Abt. II)"), QZIBComboEdit_Rechte);
    form->addRow(grundbuchNavigator(flaeche, g));
    // Position 0 puts the form ahead of whatever the base class has already placed in the layout,
    // and the stretch of 1 lets it take spare height.
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_Grundbuch::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    const bool bearbeitbar = grundbuchBearbeitbar(m_dienste);
    // Edit mode is entered only for an editable contract. Errors raised on the way are handed to
    // Fehler_Anzeigen, so the remaining set-up below is still meant to run.
    if (bearbeitbar)
        Fehler_Anzeigen([this] { Edit_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Grundbuch)); });
    QZIBComboEdit_GruBuBez->SetReadOnly(!bearbeitbar);
    QZIBComboEdit_Rechte->SetReadOnly(!bearbeitbar);
    QZIBComboEdit_GruBuBez->setFocus();
}

// A contract that is not editable has its result replaced by Cancel for the row only: OK there
// makes Zeile_Beenden discard, while the base class still receives the original r. If
// Zeile_Beenden returns false, the base class is not reached and the dialog stays open. A closed
// set has no row to end and goes straight to the base class.
void TForm_Grundbuch::done(int r)
{
    if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Grundbuch).isActive()
        && !Zeile_Beenden(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Grundbuch),
                          grundbuchBearbeitbar(m_dienste) ? r : static_cast<int>(ModalResult::Cancel), false))
        return;
    TForm_ZeilenDlg::done(r);
}

// --- zusätzliche Katasterangaben ----------------------------------------------

TForm_zuskat::TForm_zuskat(qz::Dienste &Dienste, QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_zuskat"));
    setWindowTitle(QStringLiteral("zusätzliche Katasterangaben"));
    setSizeGripEnabled(true);
    data::DataSource *fs = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Flurstueck);
    auto *flaeche = new QWidget(this);
    auto *spalten = new QVBoxLayout(flaeche);
    // Returns the layout of a new group box. Its parentWidget() is that box, which is how the
    // later calls find the parent for their controls.
    const auto gruppe = [&](const char *titel) {
        auto *box = new QGroupBox(QString::fromUtf8(titel), flaeche);
        spalten->addWidget(box);
        return new QFormLayout(box);
    };
    // A null label creates the field without a form row, leaving the caller to place it. The two
    // parcel number fields use this because they share one row.
    const auto edit = [&](QFormLayout *form, const char *feld, const char *label) {
        auto *e = new contract::Meldendes_DBEdit(form->parentWidget());
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromLatin1(feld));
        e->SetDataSource(fs);
        e->SetDataField(QString::fromLatin1(feld));
        if (label)
            form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    // the parcel designation; leaving it fills area and centre point
    QFormLayout *bez = gruppe(" Flurstücksbezeichnung ");
    QZIBComboEdit_Gemarkung = grundbuchKombi(m_dienste, bez->parentWidget(), "QZIBComboEdit_Gemarkung", fs, "GEMARKUNG",
                                             "N_GRUBU_GEMARKUNG", 11);
    QZIBComboEdit_Gemarkung->QZ_EditType = ttRequired;
    // Unlike the district in the other dialog, this list depends on the GRUNDBUCHBEZIRK of the
    // current land-register row, so it changes when that row does.
    grundbuchReferenz(QZIBComboEdit_Gemarkung, "GRUNDBUCHBEZIRK", "p_N_GRUBU_GEMARKUNG", [this] {
        return grundbuchText(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Grundbuch), "GRUNDBUCHBEZIRK");
    });
    bez->addRow(QStringLiteral("Gemarkung:"), QZIBComboEdit_Gemarkung);
    auto *schluessel = edit(bez, "GEMARKUNGSSCHLUESSEL", "Gemarkungsschlüssel:");
    auto *flur = edit(bez, "FLUR", "Flur:");
    auto *zaehler = edit(bez, "FLURSTUCK_1", nullptr);
    auto *nenner = edit(bez, "FLURSTUCK_2", nullptr);
    // Both parts are separate database fields shown as one number: FLURSTUCK_1 = 12 and
    // FLURSTUCK_2 = 3 appear as 12 / 3.
    auto *nummer = new QHBoxLayout;
    nummer->addWidget(zaehler);
    nummer->addWidget(new QLabel(QStringLiteral("/"), bez->parentWidget()));
    nummer->addWidget(nenner);
    bez->addRow(QStringLiteral("Flurstück:"), nummer);
    // The members have the plain edit type, which is why the leave handlers below are attached
    // through the local pointers to Meldendes_DBEdit.
    Gemarkungsschluessel = schluessel;
    Flur = flur;
    Zaehler = zaehler;
    Nenner = nenner;
    // Shared by the Flur, numerator and denominator fields, since a change to any of them
    // designates another parcel. Editability is tested when the field is left, so tabbing through
    // a read-only contract calculates nothing.
    const auto daten = [this] {
        if (grundbuchBearbeitbar(m_dienste))
            Eingabe_Schreiben([this] { m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Flurstueck_Daten); });
    };
    for (contract::Meldendes_DBEdit *e : {flur, zaehler, nenner})
        e->beimVerlassen = daten;
    // The key has its own step, Gemarkung_aus_Schluessel, and does not run Flurstueck_Daten as the
    // other designation fields do.
    schluessel->beimVerlassen = [this] {
        if (grundbuchBearbeitbar(m_dienste))
            Eingabe_Schreiben([this] { m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Gemarkung_aus_Schluessel); });
    };
    QZIBComboEdit_Gemarkung->OnExit = [this](QObject *) {
        if (grundbuchBearbeitbar(m_dienste))
            Eingabe_Schreiben([this] {
                // The key step comes before the parcel data step, and both share one
                // Eingabe_Schreiben call: an exception in the first skips the second, so parcel
                // data is not looked up after a failed key step.
                m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Gemarkungsschluessel);
                m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Flurstueck_Daten);
            });
    };
    edit(bez, "FLAECHE", "Fläche (m ²):")->setQZ_EditType(ttRequired);
    edit(bez, "TEILFLAECHE", "Teilfläche (m ²):");

    QFormLayout *mitte = gruppe(" Mittelpunktskoordinate ");
    edit(mitte, "GK_R", "Rechtswert");
    edit(mitte, "GK_H", "Hochwert");

    QFormLayout *weitere = gruppe(" weitere Angaben ");
    edit(weitere, "LAGE", "Lagebezeichnung:");
    edit(weitere, "KATASTERKARTE", "Bezeichnung der Katasterkarte:");
    edit(weitere, "BODENSCHAETZUNG", "Bodenschätzung:");
    QZIBComboEdit_Nutzung = grundbuchKombi(m_dienste, weitere->parentWidget(), "QZIBComboEdit_Nutzung", fs, "NUTZUNG",
                                           "N_FLURST_NUTZUNG", 465);
    weitere->addRow(QStringLiteral("Nutzung:"), QZIBComboEdit_Nutzung);
    QZIBComboEdit_Hinweis = grundbuchKombi(m_dienste, weitere->parentWidget(), "QZIBComboEdit_Hinweis", fs, "HINWEISE",
                                           "N_FLURST_HINWEIS", 466);
    weitere->addRow(QStringLiteral("Hinweis:"), QZIBComboEdit_Hinweis);
    Bruchteilseigentum = new QCheckBox(QStringLiteral("Bruchteilseigentum"), weitere->parentWidget());
    Bruchteilseigentum->setObjectName(QStringLiteral("DBCheckBox_Bruchteilseigentum"));
    data::DataBinding::bind(Bruchteilseigentum, fs, QStringLiteral("BRUCHTEILSEIGENTUM"));
    weitere->addRow(Bruchteilseigentum);
    Notiz = new QPlainTextEdit(weitere->parentWidget());
    Notiz->setObjectName(QStringLiteral("DBMemo_Notiz"));
    data::DataBinding::bind(Notiz, fs, QStringLiteral("NOTIZ"));
    Sb_Textbausteine = new QPushButton(QStringLiteral("&T "), weitere->parentWidget());
    Sb_Textbausteine->setObjectName(QStringLiteral("Sb_Textbausteine"));
    connect(Sb_Textbausteine, &QPushButton::clicked, this, [this] { Sb_TextbausteineClick(); });
    auto *notiz = new QHBoxLayout;
    notiz->addWidget(Notiz, 1);
    notiz->addWidget(Sb_Textbausteine, 0, Qt::AlignTop);
    weitere->addRow(notiz);

    auto *knoepfe = new QHBoxLayout;
    spalten->addLayout(knoepfe);
    knoepfe->addWidget(grundbuchNavigator(flaeche, fs));
    BitBtn1 = new QPushButton(QStringLiteral("Als Hauptflurstück festlegen"), flaeche);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    knoepfe->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    bit_btn_gisAbgleich = new QPushButton(QStringLiteral("GIS-Datenabruf"), flaeche);
    bit_btn_gisAbgleich->setObjectName(QStringLiteral("bit_btn_gisAbgleich"));
    {
        // The settings object may be null, and the kind then counts as 0. The button shows for
        // kinds 6 and 13, or when the link is active and also offers coordinates; an active link
        // alone is not enough. This is decided once, when the dialog is built.
        TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
        const int art = m ? m->GetGrafikanbindung_ArtGrafikanbindung() : 0;
        const MainWindowLink::Erfassungsumgebung u = MainWindowLink::current().Erfassung_Umgebung();
        bit_btn_gisAbgleich->setVisible(art == 6 || art == 13 || (u.GIS_Link_Aktiv && u.GIS_Koordinatenabruf));
    }
    connect(bit_btn_gisAbgleich, &QPushButton::clicked, this, [this] { bit_btn_gisAbgleichClick(); });
    knoepfe->addWidget(bit_btn_gisAbgleich);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_zuskat::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    const bool bearbeitbar = grundbuchBearbeitbar(m_dienste);
    // With no parcel row nothing is put into edit mode, so opening the dialog on an empty list
    // leaves the list as it is.
    if (bearbeitbar && !m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isEmpty())
        Fehler_Anzeigen([this] { Edit_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck)); });
    for (TQZIBComboEdit *c : {QZIBComboEdit_Gemarkung, QZIBComboEdit_Nutzung, QZIBComboEdit_Hinweis})
        c->SetReadOnly(!bearbeitbar);
    QZIBComboEdit_Gemarkung->setFocus();
}

void TForm_zuskat::BitBtn1Click()
{
    if (!grundbuchBearbeitbar(m_dienste))
        return;
    // Two results are kept apart: Eingabe_Schreiben tells whether the writing went through,
    // gesetzt whether the main parcel was actually set. Only when both hold is the row put back
    // into edit mode.
    bool gesetzt = false;
    if (!Eingabe_Schreiben([&] { gesetzt = contract::Hauptflurstueck_Festlegen(m_dienste.Vertrag); }))
        return;
    // the dialog keeps editing the same parcel
    if (gesetzt)
        Fehler_Anzeigen([this] { Edit_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck)); });
}

// The function-local static is handed out by reference, so assigning to it replaces the way of
// showing for all instances of this dialog at once, until it is assigned again.
std::function<int(QDialog &)> &TForm_zuskat::Dialog_Zeigen()
{
    static std::function<int(QDialog &)> zeigen = [](QDialog &d) { return d.exec(); };
    return zeigen;
}

// Empty until something assigns a function. Callers must test it first, since calling an empty
// std::function throws std::bad_function_call.
TForm_zuskat::Datenabruf &TForm_zuskat::GIS_Datenabruf()
{
    static Datenabruf abruf;
    return abruf;
}

void TForm_zuskat::bit_btn_gisAbgleichClick()
{
    if (!m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isActive())
        return;
    // The request receives only IDs, so typed values are posted before it runs. A failed post ends
    // the action here. For a contract that is not editable the post is skipped, but the request
    // still goes out.
    if (grundbuchBearbeitbar(m_dienste)
        && !Eingabe_Schreiben([this] { Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck)); }))
        return;
    TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    // Only the low seven bits of the kind are passed on: 6 stays 6, and 134 (128 + 6) also becomes
    // 6.
    const int art = (m ? m->GetGrafikanbindung_ArtGrafikanbindung() : 0) & 0x7F;
    const QString vertrag = grundbuchText(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten), "ID");
    const QString flurstueck = grundbuchText(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck), "ID");
    // The emptiness test must stay on the left of the call. An unregistered function and one that
    // returns false lead to the same message.
    if (!GIS_Datenabruf() || !GIS_Datenabruf()(this, art, vertrag, flurstueck))
        MessageDlg(QStringLiteral("Der GIS-Datenabruf ist in dieser Installation nicht verfügbar."),
                   MessageType::Information, DialogButton::Ok);
}

void TForm_zuskat::Sb_TextbausteineClick()
{
    if (!m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isActive())
        return;
    // Kept for the whole action, so the decision to post before the remarks dialog and the
    // decision to edit again after it agree. A read-only contract still gets the dialog, without
    // either step.
    const bool bearbeitbar = grundbuchBearbeitbar(m_dienste);
    if (bearbeitbar
        && !Eingabe_Schreiben([this] { Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck)); }))
        return;
    {
        // The inner block destroys the remarks dialog before the parcel goes back into edit mode,
        // as both work on the same NOTIZ field. The dialog's return value is not used.
        TForm_Bemerkungen d(m_dienste, this);
        d.setWindowTitle(QStringLiteral("Notiz"));
        d.Setze_Datenfeld(&m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Flurstueck), QStringLiteral("NOTIZ"));
        d.Textbaustein_ID = 1011;
        Dialog_Zeigen()(d);
    }
    // this dialog goes on editing the parcel
    if (bearbeitbar && !m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isEmpty())
        Fehler_Anzeigen([this] { Edit_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck)); });
}

// Works as in the land-register dialog: without write access the row is ended as if cancelled, and
// a false from Zeile_Beenden keeps the dialog open.
void TForm_zuskat::done(int r)
{
    if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isActive()
        && !Zeile_Beenden(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck),
                          grundbuchBearbeitbar(m_dienste) ? r : static_cast<int>(ModalResult::Cancel), false))
        return;
    TForm_ZeilenDlg::done(r);
}
