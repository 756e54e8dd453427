#include "contract/ui/tform_grundbuch.h"

#include "contract/grundbuchangaben.h"
#include "contract/ui/adressfelder.h"
#include "contract/ui/tform_bemerkungen.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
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

bool grundbuchBearbeitbar()
{
    return DM_Datenbanken && !DM_Datenbanken->Get_Read_Only() && DM_Datenbanken->IBQuery_Vertragsdaten->isActive();
}

QString grundbuchText(const data::DataSet &ds, const char *feld)
{
    if (!ds.isActive() || ds.isEmpty())
        return QString();
    const data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
    return f.isNull() ? QString() : f.asString();
}

// An extendable selection field on a lookup table of the main database.
TQZIBComboEdit *grundbuchKombi(QWidget *eltern, const char *name, data::DataSource *quelle, const char *feld,
                               const char *tabelle, int rechte)
{
    auto *c = new TQZIBComboEdit(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->SetDataSource(quelle);
    c->SetDataField(QString::fromLatin1(feld));
    if (DM_Datenbanken)
        c->SetIB_Database(DM_Datenbanken->IBDatabase_Quendra);
    c->SetIB_TableName(QString::fromLatin1(tabelle));
    c->DatafieldListe = QStringLiteral("BEZ");
    c->QZIDErweiterteRechte = rechte;
    return c;
}

// A combo whose list follows a value of another row, set on every entry.
void grundbuchReferenz(TQZIBComboEdit *c, const char *refFeld, const char *prozedur, std::function<QString()> wert)
{
    c->IB_RefEnabled = true;
    c->IB_RefField = QString::fromLatin1(refFeld);
    c->IB_RefUseEmptyString = true;
    c->IB_StoredProcName = QString::fromLatin1(prozedur);
    c->DatafieldSort = QStringLiteral("SORT_ORDER");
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

TForm_Grundbuch::TForm_Grundbuch(QWidget *owner)
    : TForm_ZeilenDlg(owner)
{
    setObjectName(QStringLiteral("Form_Grundbuch"));
    setWindowTitle(QStringLiteral("Grundbuchangaben"));
    data::DataSource *g = DM_Datenbanken ? DM_Datenbanken->DS_Grundbuch : nullptr;
    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    QZIBComboEdit_GruBuBez =
        grundbuchKombi(flaeche, "QZIBComboEdit_GruBuBez", g, "GRUNDBUCHBEZIRK", "N_ORT_GRUNDBUCHBEZ", 7);
    grundbuchReferenz(QZIBComboEdit_GruBuBez, "ORTNAME", "p_N_ORT_GRUNDBUCHBEZ", [] {
        return DM_Datenbanken ? grundbuchText(*DM_Datenbanken->IBQuery_Vertragsdaten, "GR_ORTSNAME") : QString();
    });
    form->addRow(QStringLiteral("Grundbuchbezirk"), QZIBComboEdit_GruBuBez);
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
    QZIBComboEdit_Rechte =
        grundbuchKombi(flaeche, "QZIBComboEdit_Rechte", g, "RECHTE_BELASTUNGEN", "N_RECHTE_BELASTUNGEN", 497);
    form->addRow(QStringLiteral("Rechte und Belastungen (Abt. II)"), QZIBComboEdit_Rechte);
    form->addRow(grundbuchNavigator(flaeche, g));
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_Grundbuch::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    const bool bearbeitbar = grundbuchBearbeitbar();
    if (bearbeitbar)
        Fehler_Anzeigen([] { Edit_DataSet(*DM_Datenbanken->IBQuery_Grundbuch); });
    QZIBComboEdit_GruBuBez->SetReadOnly(!bearbeitbar);
    QZIBComboEdit_Rechte->SetReadOnly(!bearbeitbar);
    QZIBComboEdit_GruBuBez->setFocus();
}

void TForm_Grundbuch::done(int r)
{
    if (DM_Datenbanken && DM_Datenbanken->IBQuery_Grundbuch->isActive()
        && !Zeile_Beenden(*DM_Datenbanken->IBQuery_Grundbuch,
                          grundbuchBearbeitbar() ? r : static_cast<int>(ModalResult::Cancel), false))
        return;
    TForm_ZeilenDlg::done(r);
}

// --- zusätzliche Katasterangaben ----------------------------------------------

TForm_zuskat::TForm_zuskat(QWidget *owner)
    : TForm_ZeilenDlg(owner)
{
    setObjectName(QStringLiteral("Form_zuskat"));
    setWindowTitle(QStringLiteral("zusätzliche Katasterangaben"));
    setSizeGripEnabled(true);
    data::DataSource *fs = DM_Datenbanken ? DM_Datenbanken->DS_Flurstueck : nullptr;
    auto *flaeche = new QWidget(this);
    auto *spalten = new QVBoxLayout(flaeche);
    const auto gruppe = [&](const char *titel) {
        auto *box = new QGroupBox(QString::fromUtf8(titel), flaeche);
        spalten->addWidget(box);
        return new QFormLayout(box);
    };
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
    QZIBComboEdit_Gemarkung =
        grundbuchKombi(bez->parentWidget(), "QZIBComboEdit_Gemarkung", fs, "GEMARKUNG", "N_GRUBU_GEMARKUNG", 11);
    QZIBComboEdit_Gemarkung->QZ_EditType = ttRequired;
    grundbuchReferenz(QZIBComboEdit_Gemarkung, "GRUNDBUCHBEZIRK", "p_N_GRUBU_GEMARKUNG", [] {
        return DM_Datenbanken ? grundbuchText(*DM_Datenbanken->IBQuery_Grundbuch, "GRUNDBUCHBEZIRK") : QString();
    });
    bez->addRow(QStringLiteral("Gemarkung:"), QZIBComboEdit_Gemarkung);
    auto *schluessel = edit(bez, "GEMARKUNGSSCHLUESSEL", "Gemarkungsschlüssel:");
    auto *flur = edit(bez, "FLUR", "Flur:");
    auto *zaehler = edit(bez, "FLURSTUCK_1", nullptr);
    auto *nenner = edit(bez, "FLURSTUCK_2", nullptr);
    auto *nummer = new QHBoxLayout;
    nummer->addWidget(zaehler);
    nummer->addWidget(new QLabel(QStringLiteral("/"), bez->parentWidget()));
    nummer->addWidget(nenner);
    bez->addRow(QStringLiteral("Flurstück:"), nummer);
    Gemarkungsschluessel = schluessel;
    Flur = flur;
    Zaehler = zaehler;
    Nenner = nenner;
    const auto daten = [] {
        if (grundbuchBearbeitbar())
            Eingabe_Schreiben([] { DM_Datenbanken->Set_Flurstueck_Daten(); });
    };
    for (contract::Meldendes_DBEdit *e : {flur, zaehler, nenner})
        e->beimVerlassen = daten;
    schluessel->beimVerlassen = [] {
        if (grundbuchBearbeitbar())
            Eingabe_Schreiben([] { DM_Datenbanken->Set_Gemarkung_aus_Schluessel(); });
    };
    QZIBComboEdit_Gemarkung->OnExit = [](QObject *) {
        if (grundbuchBearbeitbar())
            Eingabe_Schreiben([] {
                DM_Datenbanken->Set_Gemarkungsschluessel();
                DM_Datenbanken->Set_Flurstueck_Daten();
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
    QZIBComboEdit_Nutzung =
        grundbuchKombi(weitere->parentWidget(), "QZIBComboEdit_Nutzung", fs, "NUTZUNG", "N_FLURST_NUTZUNG", 465);
    weitere->addRow(QStringLiteral("Nutzung:"), QZIBComboEdit_Nutzung);
    QZIBComboEdit_Hinweis =
        grundbuchKombi(weitere->parentWidget(), "QZIBComboEdit_Hinweis", fs, "HINWEISE", "N_FLURST_HINWEIS", 466);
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
    const bool bearbeitbar = grundbuchBearbeitbar();
    if (bearbeitbar && !DM_Datenbanken->IBQuery_Flurstueck->isEmpty())
        Fehler_Anzeigen([] { Edit_DataSet(*DM_Datenbanken->IBQuery_Flurstueck); });
    for (TQZIBComboEdit *c : {QZIBComboEdit_Gemarkung, QZIBComboEdit_Nutzung, QZIBComboEdit_Hinweis})
        c->SetReadOnly(!bearbeitbar);
    QZIBComboEdit_Gemarkung->setFocus();
}

void TForm_zuskat::BitBtn1Click()
{
    if (!grundbuchBearbeitbar())
        return;
    bool gesetzt = false;
    if (!Eingabe_Schreiben([&] { gesetzt = contract::Hauptflurstueck_Festlegen(*DM_Datenbanken); }))
        return;
    // the dialog keeps editing the same parcel
    if (gesetzt)
        Fehler_Anzeigen([] { Edit_DataSet(*DM_Datenbanken->IBQuery_Flurstueck); });
}

std::function<int(QDialog &)> &TForm_zuskat::Dialog_Zeigen()
{
    static std::function<int(QDialog &)> zeigen = [](QDialog &d) { return d.exec(); };
    return zeigen;
}

TForm_zuskat::Datenabruf &TForm_zuskat::GIS_Datenabruf()
{
    static Datenabruf abruf;
    return abruf;
}

void TForm_zuskat::bit_btn_gisAbgleichClick()
{
    if (!DM_Datenbanken || !DM_Datenbanken->IBQuery_Flurstueck->isActive())
        return;
    if (grundbuchBearbeitbar() && !Eingabe_Schreiben([] { Post_DataSet(*DM_Datenbanken->IBQuery_Flurstueck); }))
        return;
    TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    const int art = (m ? m->GetGrafikanbindung_ArtGrafikanbindung() : 0) & 0x7F;
    const QString vertrag = grundbuchText(*DM_Datenbanken->IBQuery_Vertragsdaten, "ID");
    const QString flurstueck = grundbuchText(*DM_Datenbanken->IBQuery_Flurstueck, "ID");
    if (!GIS_Datenabruf() || !GIS_Datenabruf()(this, art, vertrag, flurstueck))
        MessageDlg(QStringLiteral("Der GIS-Datenabruf ist in dieser Installation nicht verfügbar."),
                   MessageType::Information, DialogButton::Ok);
}

void TForm_zuskat::Sb_TextbausteineClick()
{
    if (!DM_Datenbanken || !DM_Datenbanken->IBQuery_Flurstueck->isActive())
        return;
    const bool bearbeitbar = grundbuchBearbeitbar();
    if (bearbeitbar && !Eingabe_Schreiben([] { Post_DataSet(*DM_Datenbanken->IBQuery_Flurstueck); }))
        return;
    {
        TForm_Bemerkungen d(this);
        d.setWindowTitle(QStringLiteral("Notiz"));
        d.Setze_Datenfeld(DM_Datenbanken->DS_Flurstueck, QStringLiteral("NOTIZ"));
        d.Textbaustein_ID = 1011;
        Dialog_Zeigen()(d);
    }
    // this dialog goes on editing the parcel
    if (bearbeitbar && !DM_Datenbanken->IBQuery_Flurstueck->isEmpty())
        Fehler_Anzeigen([] { Edit_DataSet(*DM_Datenbanken->IBQuery_Flurstueck); });
}

void TForm_zuskat::done(int r)
{
    if (DM_Datenbanken && DM_Datenbanken->IBQuery_Flurstueck->isActive()
        && !Zeile_Beenden(*DM_Datenbanken->IBQuery_Flurstueck,
                          grundbuchBearbeitbar() ? r : static_cast<int>(ModalResult::Cancel), false))
        return;
    TForm_ZeilenDlg::done(r);
}
