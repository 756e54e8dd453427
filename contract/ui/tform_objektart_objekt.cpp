/*
 * Builds, fills and saves the page of a condominium or part-ownership unit, together with its
 * small detail dialogs. The controls are generated from a field table and bound either to the
 * ownership record of te() or to the building record of geb(); both can be null, and the code that
 * needs them then does nothing. FormShow opens the datasets and creates missing rows, leaving
 * certain fields starts checks and calculations, and closeEvent posts what is still pending. The
 * dialogs work on the same data sources as the page, so their changes need no copying back.
 */
#include "contract/ui/tform_objektart_objekt.h"

#include "contract/gebaeudeseiten_dienst.h"
#include "contract/objektseite.h"
#include "contract/tdm_nachschlagelisten_teileigentum.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_landdialoge.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::contract;

// Has to be set from elsewhere; while it is empty, Button_BBWClick reports the function as not
// available. It receives the owner, the kind (1, 3 or 5), the help context of the button and a
// second number that depends on the kind.
std::function<void(QWidget *, int, int, int)> TForm_Objektart_Objekt::BauteilEinrichtung;
// The flag tells whether the building row has base table 3 together with base year 2010.
std::function<void(QWidget *, bool)> TForm_Objektart_Objekt::Ausstattungsstandard;
// The default opens the picker for the given table kind and returns the chosen text. When the
// picker returns false the result is an empty string, and the callers clear their field on an
// empty string.
std::function<QString(QWidget *, const QString &)> TForm_Objektart_Objekt::Tabellenwert = [](QWidget *besitzer,
                                                                                             const QString &art) {
    TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    QString wert;
    if (!Wert_aus_Nachschlagetabelle_Waehlen(besitzer, m ? m->Pfad_Nachschlagetabellen : QString(), art, QString(),
                                             wert, QString()))
        return QString();
    return wert;
};

namespace {

QPointer<TForm_Objektart_Objekt> Form_Objektart_Objekt;

// The fields of the page: source (0 condominium record, 1 main building),
// caption, column, kind and, for an extendable list, its table, field-rights
// ID and the table's column of the texts, for a lookup table the table kind.
// A computed figure (Berechnet) is shown, never typed.
struct ObFeld {
    enum Art { Eingabe, Erweiterbar, Tabelle, Raeume, Liste, Berechnet };
    int quelle;
    const char *caption;
    const char *feld;
    Art art = Eingabe;
    const char *tabelle = "";
    int rechte = 0;
    const char *spalte = "BEZ";
};

// The order of the entries is the layout: two fields per grid row, filled from the left. Counting
// from 0, entry 7 ("ME") lands in row 3 on the right, beside entry 6 with its numerator. Inserting
// a single entry before them would move each share and its denominator into different rows. The
// constructor also attaches extras by column name, so a renamed column loses them.
const ObFeld kObFelder[] = {
    {1, "Gebäudebez.", "BEZEICHNUNG", ObFeld::Erweiterbar, "N_NUTZUNG_BEBAUT", 396},
    {1, "Baujahr:", "BAUJAHR"},
    {1, "Wohnfläche:", "FLAECHE_MEH_P"},
    {1, "Objektzustand:", "OBJEKTZUSTAND", ObFeld::Liste, "Objektzustand"},
    {1, "Energiebedarf", "ENERGIEBEDARF_KW"},
    {1, "nach", "ENERGIEBEDARF_NACH", ObFeld::Liste, "Energiebedarf_Nach"},
    {0, "Miteigentumsanteil:", "ME_ANTEIL"},
    {0, "ME", "ME_VON", ObFeld::Erweiterbar, "N_TEILEIGENTUM_ANTEIL", 425, "VON"},
    {0, "VK", "VK_ANTEIL"},
    {0, "VK von", "VK_VON", ObFeld::Erweiterbar, "N_TEILEIGENTUM_ANTEIL", 427, "VON"},
    {0, "VE", "VE_ANTEIL"},
    {0, "VE von", "VE_VON", ObFeld::Erweiterbar, "N_TEILEIGENTUM_ANTEIL", 426, "VON"},
    {0, "RE", "RE_ANTEIL"},
    {0, "RE von", "RE_VON", ObFeld::Erweiterbar, "N_TEILEIGENTUM_ANTEIL", 428, "VON"},
    {0, "Garage", "GA_ANTEIL"},
    {0, "Garage von", "GA_VON", ObFeld::Erweiterbar, "N_TEILEIGENTUM_ANTEIL", 429, "VON"},
    {0, "Raumanzahl", "RAUMANZAHL", ObFeld::Raeume},
    {0, "Ausstattungsstandard:", "STANDARD", ObFeld::Erweiterbar, "N_AUSSTATTUNGSSTANDARD", 404},
    {0, "Ausstattungsfaktor:", "AUSSTATTUNGSFAKTOR", ObFeld::Tabelle, "Ausstattungsfaktoren"},
    {0, "Modernisierungsjahr:", "MODERNISIERUNGSJAHR"},
    {0, "-grad:", "MODERNISIERUNGSGRAD", ObFeld::Tabelle, "Modernisierungsgrad WTE"},
    {0, "Wohnlage:", "WOHNLAGE", ObFeld::Erweiterbar, "N_WOHNLAGE", 410},
    {0, "Wohnlagefaktor:", "LAGEFAKTOR", ObFeld::Tabelle, "Lagefaktoren"},
    {0, "Bodenwertanteil:", "BODENWERTANTEIL"},
    {0, "Vermietungssituation:", "VERMIETUNGSSITUATION", ObFeld::Liste, "Vermietungssituation"},
    {0, "Anz. SE im Gebäude:", "ANZAHL_WTE"},
    {0, "in Anlage:", "ANZAHL_ANLAGE"},
    {0, "Anz. Geschosse:", "ANZAHL_GESCHOSSE"},
    {0, "rel. Kaufpreis:", "REL_KAUFPREIS", ObFeld::Berechnet},
    {0, "Teilmarkt:", "TEILMARKT", ObFeld::Liste, "Teilmarkt"},
};

// The single-record dialogs: caption, fields (column, caption, list table,
// field-rights ID; no table: a plain edit).
struct ObDlgFeld {
    const char *feld, *caption, *tabelle;
    int rechte;
};
struct ObDialog {
    const char *caption;
    std::initializer_list<ObDlgFeld> felder;
};
// The dialog class uses its Art value as the index, so the entries must keep the order of that
// enumeration.
const ObDialog kObDialoge[] = {
    {"Sondereigentum",
     {{"NUTZUNG", "Sondereigentum", "N_SONDEREIGENTUM", 413},
      {"ETAGE", "Geschoss", "N_GESCHOSS", 414},
      {"ORIENTIERUNG", "Orientierung", "N_ORIENTIERUNG", 415},
      {"PLAN_NR", "Aufteilungsplan Nr.", nullptr, 0}}},
    {"Stellplätze",
     {{"ART", "Art", "N_STELLPL_ART", 417},
      {"EIGENTUMSFORM", "Eigentumsform", "N_STELLPL_EIGTFORM", 419},
      {"WERT", "Wert", nullptr, 0}}},
    {"Sondernutzungsrecht", {{"BEZ", "Sondernutzungsrecht", "N_SONDERNUTZUNG", 492}, {"WERT", "Wert", nullptr, 0}}},
};

// Used by the page and by the detail dialogs. Button_BBWClick finds the location list under the
// name "Combo_WOHNLAGE", so the prefix must stay. The list text comes from column BEZ unless
// another is passed, as the share denominators do with VON.
TQZIBComboEdit *obAuswahl(QWidget *eltern, qz::Dienste &d, data::DataSource *q, const QString &feld,
                          const QString &tabelle, int rechte, const QString &spalte = QStringLiteral("BEZ"))
{
    auto *c = new TQZIBComboEdit(eltern);
    c->DatafieldListe = spalte;
    c->setObjectName(QStringLiteral("Combo_") + feld);
    c->SetDataSource(q);
    c->SetDataField(feld);
    c->SetIB_Database(&d.Datenbank.Hauptdatenbank());
    c->SetIB_TableName(tabelle);
    c->QZIDErweiterteRechte = rechte;
    return c;
}

} // namespace

// Looked up anew on each call. The result is null when the contract has no such module or one of
// another class, so it has to be tested before use.
TDM_WohnungsTeileigentum *TForm_Objektart_Objekt::te() const
{
    return qobject_cast<TDM_WohnungsTeileigentum *>(m_dienste.Vertrag.Teileigentum_Modul());
}

// Can be null as well; the page then has no building data to show or post.
Gebaeudeseiten_Dienst *TForm_Objektart_Objekt::geb() const
{
    return Gebaeudeseiten_von(m_dienste.Vertrag);
}

// Creates and binds the controls but opens no dataset and does not look at the read-only state;
// both are left to FormShow.
TForm_Objektart_Objekt::TForm_Objektart_Objekt(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdTSClient(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Objektart_Objekt"));
    Form_Objektart_Objekt = this;
    // The positions match ObFeld::quelle. The sources are fetched once, so a module that appears
    // after the page was built is not bound to these fields.
    data::DataSource *quellen[2] = {te() ? te()->DS_Teileigentum : nullptr, geb() ? geb()->Quelle_Gebaeude() : nullptr};
    auto *l = new QVBoxLayout(this);
    Rahmen = new QGroupBox(QStringLiteral(" Wohnungseigentum "), this);
    Rahmen->setObjectName(QStringLiteral("Rahmen"));
    auto *r = new QGridLayout(Rahmen);
    int zeile = 0;
    int spalte = 0;
    for (const ObFeld &f : kObFelder) {
        const QString feld = QString::fromLatin1(f.feld);
        auto *label = new QLabel(QString::fromUtf8(f.caption), Rahmen);
        QWidget *w = nullptr;
        data::DataSource *q = quellen[f.quelle];
        switch (f.art) {
        case ObFeld::Erweiterbar: {
            TQZIBComboEdit *c = obAuswahl(Rahmen, m_dienste, q, feld, QString::fromLatin1(f.tabelle), f.rechte,
                                          QString::fromLatin1(f.spalte));
            // Collected because FormShow sets the write protection of these lists each time the
            // page is shown.
            Auswahlfelder << c;
            w = c;
            break;
        }
        case ObFeld::Raeume: {
            auto *c = new QComboBox(Rahmen);
            c->setObjectName(QStringLiteral("Combo_RAUMANZAHL"));
            // The empty first entry stands for no room count and makes index and number agree:
            // entry 3 reads "3".
            c->addItem(QString());
            for (int i = 1; i <= 10; ++i)
                c->addItem(QString::number(i));
            if (q)
                data::DataBinding::bind(c, q, feld);
            w = c;
            break;
        }
        case ObFeld::Liste: {
            auto *c = new TQZ_DBLookupComboBox(Rahmen);
            c->setObjectName(QStringLiteral("Lookup_") + feld);
            data::DataSource *liste = nullptr;
            // Only this list comes from the condominium module; any other name is asked from the
            // building service, and the query it returns gets a data source owned by the page.
            // When neither delivers a list, the control is still bound to its column but has no
            // texts to offer.
            if (QLatin1String(f.tabelle) == QLatin1String("Teilmarkt")) {
                // the sub-market list of the condominium lists
                liste = te() ? te()->Nachschlagelisten_Teileigentum->DS_N_TEILMARKT : nullptr;
            } else if (data::Query *ds = geb() ? geb()->Gebaeudeliste(QString::fromLatin1(f.tabelle)) : nullptr) {
                liste = new data::DataSource(ds, this);
            }
            if (liste) {
                c->SetListSource(liste);
                c->SetKeyField(QStringLiteral("ID"));
                c->SetListField(QStringLiteral("BEZ"));
            }
            c->SetDataSource(q);
            c->SetDataField(feld);
            w = c;
            break;
        }
        case ObFeld::Eingabe:
        case ObFeld::Tabelle:
        case ObFeld::Berechnet: {
            auto *e = new TQZ_DBEdit(Rahmen);
            e->setObjectName(QStringLiteral("Edit_") + feld);
            e->SetDataSource(q);
            e->SetDataField(feld);
            // A computed figure stays read-only even when the contract can be edited, since
            // FormShow unlocks only the controls in Auswahlfelder.
            if (f.art == ObFeld::Berechnet) {
                e->setQZ_EditType(ttCalc);
                e->SetReadOnly(true);
            }
            w = e;
            break;
        }
        }
        // Each field has three grid columns: caption, control and an optional button. The left
        // field uses columns 0 to 2, the right one 3 to 5.
        r->addWidget(label, zeile, spalte * 3);
        r->addWidget(w, zeile, spalte * 3 + 1);
        if (f.art == ObFeld::Tabelle) {
            auto *b = new TQZBitBtn(QStringLiteral("..."), Rahmen);
            b->setObjectName(QStringLiteral("Tabelle_") + feld);
            const QString art = QString::fromUtf8(f.tabelle);
            // The outer lambda copies art and feld, because both are locals of the loop and are
            // gone when the button is clicked.
            connect(b, &QPushButton::clicked, this,
                    [this, art, feld] { Fehler_Anzeigen([&] { Zeige_Nachschlagetabelle(art, feld); }); });
            r->addWidget(b, zeile, spalte * 3 + 2);
        }
        // The two step buttons and the percent sign go into the third column of the field. That
        // cell is free because the entry is a plain Eingabe; as a Tabelle field it would already
        // hold the "..." button.
        if (feld == QLatin1String("BODENWERTANTEIL")) {
            auto *spin = new QWidget(Rahmen);
            auto *sl = new QHBoxLayout(spin);
            sl->setContentsMargins(0, 0, 0, 0);
            for (int schritt : {1, -1}) {
                auto *b = new TQZBitBtn(schritt > 0 ? QStringLiteral("+") : QStringLiteral("-"), spin);
                b->setObjectName(schritt > 0 ? QStringLiteral("SpinButton1Up") : QStringLiteral("SpinButton1Down"));
                // The step, 1 for the upper and -1 for the lower button, is stored in the
                // connection by value.
                connect(b, &QPushButton::clicked, this,
                        [this, schritt] { Fehler_Anzeigen([&] { SpinButton(schritt); }); });
                sl->addWidget(b);
            }
            sl->addWidget(new QLabel(QStringLiteral("%"), spin));
            r->addWidget(spin, zeile, spalte * 3 + 2);
        }
        // FormShow uses Label_Flaeche, Edit_Flaeche and Label_Lage without testing them, so the
        // entries FLAECHE_MEH_P and WOHNLAGE must stay in kObFelder. The cast holds because an
        // Eingabe entry creates a TQZ_DBEdit.
        if (feld == QLatin1String("FLAECHE_MEH_P")) {
            Label_Flaeche = label;
            Edit_Flaeche = static_cast<TQZ_DBEdit *>(w);
        }
        if (feld == QLatin1String("WOHNLAGE"))
            Label_Lage = label;
        // what runs on leaving the field
        std::function<void()> verlassen;
        // Numerator and denominator both start the check of their pair, whichever is left.
        // verlassen holds a single action, so a column that met several of these conditions would
        // keep only the last one.
        for (const Anteilspaar &p : kAnteilspaare)
            if (feld == QLatin1String(p.zaehler) || feld == QLatin1String(p.nenner))
                verlassen = [this, feld] { Check_Anteil(feld); };
        if (feld == QLatin1String("MODERNISIERUNGSJAHR") || feld == QLatin1String("MODERNISIERUNGSGRAD"))
            verlassen = [this] { Pruefe_Modernisierungsjahr(); };
        // The construction year takes part in two checks: the one against the modernisation year
        // and the building service's own, which is skipped without the service.
        if (feld == QLatin1String("BAUJAHR"))
            verlassen = [this] {
                Pruefe_Modernisierungsjahr();
                if (Gebaeudeseiten_Dienst *g = geb())
                    g->Pruefe_Baujahr();
            };
        // The action belongs to the control and not to the column, so it also runs when FormShow
        // has bound this edit to FLAECHE_MEH_G.
        if (feld == QLatin1String("FLAECHE_MEH_P"))
            verlassen = [this] { m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert_Relativ); };
        if (verlassen)
            Beim_Verlassen(w, verlassen);
        if (++spalte == 2) {
            spalte = 0;
            ++zeile;
        }
    }
    auto *haken = new QHBoxLayout;
    CB_Passivhaus = new QCheckBox(QStringLiteral("Passivhaus"), Rahmen);
    CB_Passivhaus->setObjectName(QStringLiteral("CB_Passivhaus"));
    CB_Denkmalschutz = new QCheckBox(QStringLiteral("Denkmalschutz"), Rahmen);
    CB_Denkmalschutz->setObjectName(QStringLiteral("CB_Denkmalschutz"));
    // The bindings are copied into ordinary variables first, because C++17 does not let a lambda
    // capture structured bindings.
    for (auto [box, feld] : {std::pair {CB_Passivhaus, "PASSIVHAUS"}, std::pair {CB_Denkmalschutz, "DENKMALSCHUTZ"}}) {
        const QString spalte_ = QString::fromLatin1(feld);
        QCheckBox *b = box;
        // These boxes are not bound to the dataset, so a click writes and posts the value itself.
        // The signal has to be clicked: the setChecked calls in FormShow emit toggled but not
        // clicked, so merely showing a row does not write it back.
        connect(b, &QCheckBox::clicked, this, [this, b, spalte_] {
            Fehler_Anzeigen([&] {
                Gebaeudeseiten_Dienst *g = geb();
                if (m_dienste.Vertrag.Get_Read_Only() || !g)
                    return;
                data::DataSet &ds = *g->IBQuery_Gebaeude();
                Edit_DataSet(ds);
                // Stored as 1 or 0; FormShow ticks the box only for 1.
                ds.fieldByName(spalte_).setAsInteger(b->isChecked() ? 1 : 0);
                Post_DataSet(ds);
            });
        });
        haken->addWidget(b);
    }
    haken->addStretch(1);
    // The 30 entries of kObFelder end the loop at zeile 15, so the boxes go into row 16. The
    // increment matters for an odd number of entries, when zeile would still be the half-filled
    // row. The six columns are the two fields with three columns each.
    r->addLayout(haken, ++zeile, 0, 1, 6);
    l->addWidget(Rahmen);

    // the two lists with their assistants
    auto *listen = new QHBoxLayout;
    // Puts a grid and its assistant button into one column and returns the grid. The lambda
    // borrows the layout by reference and is used only inside the constructor, while assistent is
    // copied into the connection because it has to outlive the call.
    auto liste = [&](const QString &name, data::DataSource *q, const QList<data::GridColumn> &spalten, int hilfe,
                     std::function<void()> assistent) {
        auto *box = new QVBoxLayout;
        auto *g = new data::DBTableView(this);
        g->setObjectName(name);
        g->setDataSource(q);
        g->setColumnLayout(spalten);
        g->setProperty("HelpContext", hilfe);
        auto *b = new TQZBitBtn(this);
        b->setObjectName(name + QStringLiteral("_Assistent"));
        Setze_Assistent_Glyph(b, false);
        connect(b, &QPushButton::clicked, this, [this, assistent] { Fehler_Anzeigen(assistent); });
        box->addWidget(g);
        box->addWidget(b, 0, Qt::AlignRight);
        listen->addLayout(box);
        return g;
    };
    DBGrid_Sondereigentum =
        liste(QStringLiteral("DBGrid_Sondereigentum"), geb() ? geb()->Quelle_Mieteinheiten() : nullptr,
              {{QStringLiteral("NUTZUNG"), -1, QStringLiteral("Sondereigentum")},
               {QStringLiteral("ETAGE"), -1, QStringLiteral("Geschoss")},
               {QStringLiteral("ORIENTIERUNG"), -1, QStringLiteral("Orientierung")},
               {QStringLiteral("PLAN_NR"), -1, QStringLiteral("Aufteilungsplan Nr.")}},
              104610, [this] {
                  // Tested at the click and not when the page is built. The dialog gets the same
                  // data source as the grid, so it opens on the row selected there.
                  if (!geb())
                      return;
                  TForm_Teileigentum_Einzel d(TForm_Teileigentum_Einzel::Sondereigentum, geb()->Quelle_Mieteinheiten(),
                                              m_dienste, this);
                  d.setProperty("HelpContext", 104610);
                  d.exec();
              });
    DBGrid_Stellplaetze = liste(QStringLiteral("DBGrid_Stellplaetze"), te() ? te()->DS_Stellplaetze : nullptr,
                                {{QStringLiteral("ART"), -1, QStringLiteral("Art")},
                                 {QStringLiteral("WERT"), -1, QStringLiteral("Wert [€]")},
                                 {QStringLiteral("EIGENTUMSFORM"), -1, QStringLiteral("Eigentumsform")}},
                                104620, [this] {
                                    if (!te())
                                        return;
                                    TForm_Teileigentum_Einzel d(TForm_Teileigentum_Einzel::Stellplaetze,
                                                                te()->DS_Stellplaetze, m_dienste, this);
                                    d.exec();
                                });
    l->addLayout(listen, 1);
    // leaving a list posts what was typed into it
    for (data::DBTableView *g : {DBGrid_Sondereigentum, DBGrid_Stellplaetze}) {
        Beim_Verlassen(g, [this, g] {
            // the cell editor of the list takes the focus without leaving it
            QWidget *neu = QApplication::focusWidget();
            if (neu && (neu == g || g->isAncestorOf(neu)))
                return;
            // The grid has no source when the module was absent while the page was built, so each
            // step down to the dataset is tested.
            data::DataSet *ds = g->dataSource() ? g->dataSource()->dataSet() : nullptr;
            if (!m_dienste.Vertrag.Get_Read_Only() && ds && ds->isActive())
                Post_DataSet(*ds);
        });
    }

    auto *knoepfe = new QHBoxLayout;
    // The glyph starts without a tick; Setze_Haken sets it later for the buttons kept in members.
    // tun is copied into the connection, as the parameter ends with this call.
    auto knopf = [&](const char *name, const char *text, std::function<void()> tun) {
        auto *b = new TQZBitBtn(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        Setze_Assistent_Glyph(b, false);
        connect(b, &QPushButton::clicked, this, [this, tun] { Fehler_Anzeigen(tun); });
        knoepfe->addWidget(b);
        return b;
    };
    btnSondernutzung = knopf("btnSondernutzung", "weitere &Sondernutzungsrechte", [this] {
        if (!te())
            return;
        TForm_Teileigentum_Sondernutzung_Liste d(te(), m_dienste, this);
        d.exec();
        // The dialog can add or remove rights, so the ticks are read again once it has closed.
        Setze_Haken();
    });
    // Kinds 1, 3 and 5 stand for these three buttons in Button_BBWClick and Setze_Haken too; the
    // numbers must agree in all three places.
    Button_BBW = knopf("Button_BBW", "Besondere &Bauteile", [this] { Button_BBWClick(1); });
    Button_BEW = knopf("Button_BEW", "Besondere &Einrichtungen", [this] { Button_BBWClick(3); });
    Button_Inventar = knopf("Button_Inventar", "Inventar", [this] { Button_BBWClick(5); });
    // Input still pending in the land row is posted before the dialog opens, so it is stored
    // whatever happens in the dialog. A read-only contract or a closed dataset skips the post and
    // still shows the dialog.
    btnBesonderheiten = knopf("btnBesonderheiten", "Besonderheiten", [this] {
        if (!m_dienste.Vertrag.Get_Read_Only()
            && m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand).isActive())
            Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand));
        TForm_UBBL_Besonderheiten d(m_dienste, this);
        // Read at the click because FormShow sets the button's help context from the kind of
        // contract, after this constructor has run.
        d.setProperty("HelpContext", btnBesonderheiten->property("HelpContext"));
        d.exec();
        Setze_Haken();
    });
    knopf("SpeedButton7", "Ausstattungsstandards auswählen", [this] {
        if (!m_dienste.Vertrag.Get_Read_Only() && te())
            Post_DataSet(*te()->IBQuery_Teileigentum());
        Gebaeudeseiten_Dienst *g = geb();
        // True only for an open building row with both values: base table 3 with another base year
        // gives false, and so does a missing building service.
        const bool nhk2010 = g && g->IBQuery_Gebaeude()->isActive()
                             && g->IBQuery_Gebaeude()->fieldByName(QStringLiteral("NHK_BASISTABELLE")).asInteger() == 3
                             && g->IBQuery_Gebaeude()->fieldByName(QStringLiteral("NHK_BASISJAHR")).asInteger() == 2010;
        // The pending ownership row has been posted by this point, even if the hook is empty and
        // only the message appears.
        if (!Ausstattungsstandard) {
            qz::Funktion_Nicht_Verfuegbar();
            return;
        }
        Ausstattungsstandard(this, nhk2010);
    });
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
}

TForm_Objektart_Objekt::~TForm_Objektart_Objekt()
{
    // A newer page may already have entered itself here; the pointer is cleared only while it
    // still names this one.
    if (Form_Objektart_Objekt == this)
        Form_Objektart_Objekt = nullptr;
}

// Finds only fields shown as plain edits, of the kinds Eingabe, Tabelle and Berechnet; lists and
// the room count carry other prefixes and give null. The area edit keeps the name
// "Edit_FLAECHE_MEH_P" even while it is bound to the other area column.
TQZ_DBEdit *TForm_Objektart_Objekt::Edit(const QString &Feld) const
{
    return findChild<TQZ_DBEdit *>(QStringLiteral("Edit_") + Feld);
}

// The order matters: the datasets are opened and given their first rows before Setze_Haken and the
// two check boxes read from them. Running it again is harmless to the data, as only an empty
// dataset gets a row.
void TForm_Objektart_Objekt::FormShow()
{
    TForm_StdTSClient::FormShow();
    const bool ro = m_dienste.Vertrag.Get_Read_Only();
    // Without open contract data the kind counts as 0, which leads to the part-ownership captions.
    const int art =
        m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive()
            ? m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).fieldByName(QStringLiteral("ART")).asInteger()
            : 0;
    // Kinds 5, 11 and 13 are shown as residential. Kind 11, for example, gives the caption
    // "Wohnfläche:" and column FLAECHE_MEH_P, while every other kind gives "Nutzfläche:" and
    // FLAECHE_MEH_G.
    const bool wohnung = art == 5 || art == 11 || art == 13;
    Rahmen->setTitle(wohnung ? QStringLiteral(" Wohnungseigentum ") : QStringLiteral(" Teileigentum "));
    Label_Flaeche->setText(wohnung ? QStringLiteral("Wohnfläche:") : QStringLiteral("Nutzfläche:"));
    Label_Lage->setText(wohnung ? QStringLiteral("Wohnlage:") : QStringLiteral("Lage:"));
    Edit_Flaeche->SetDataField(wohnung ? QStringLiteral("FLAECHE_MEH_P") : QStringLiteral("FLAECHE_MEH_G"));
    for (TQZIBComboEdit *c : Auswahlfelder)
        c->SetReadOnly(ro);
    // The boxes are not bound to a dataset, so they have to be locked here.
    CB_Passivhaus->setEnabled(!ro);
    CB_Denkmalschutz->setEnabled(!ro);

    if (Gebaeudeseiten_Dienst *g = geb()) {
        data::DataSet &gebaeude = *g->IBQuery_Gebaeude();
        if (!gebaeude.isActive())
            g->Open_Gebaeude();
        // A read-only contract gets no new rows; what is missing stays missing and the fields
        // remain empty.
        if (!ro) {
            data::Query &sw = g->IBQuery_Sachwert();
            if (sw.isActive() && sw.isEmpty()) {
                sw.append();
                sw.post();
            }
            if (gebaeude.isActive() && gebaeude.isEmpty()) {
                gebaeude.append();
                // Name and main-building mark are set between append and post, so the first row is
                // stored as main building in one step and without a name, even if append had
                // preset one.
                gebaeude.fieldByName(QStringLiteral("BEZEICHNUNG")).clear();
                gebaeude.fieldByName(QStringLiteral("HAUPTGEBAEUDE")).setAsInteger(1);
                gebaeude.post();
            }
        }
    }
    // Opened for read-only contracts too, because the lists turn the stored IDs into texts.
    // closeEvent closes them again.
    if (Gebaeudeseiten_Dienst *g = geb())
        g->Open_Gebaeudelisten();
    if (TDM_WohnungsTeileigentum *t = te()) {
        data::DataSet &ds = *t->IBQuery_Teileigentum();
        if (!ds.isActive())
            t->Open_Teileigentum();
        // Same rule as for the building: the one ownership row is created on first showing, so the
        // bound fields have a row to write to.
        if (!ro && ds.isActive() && ds.isEmpty()) {
            ds.append();
            ds.post();
        }
    }
    // The help contexts depend on the kind of contract and are therefore set at each showing. The
    // button handlers read them back from the property and pass them to the dialogs they open.
    const Objekthilfen h = Objekthilfen_von(art);
    Button_BBW->setProperty("HelpContext", h.bauteile);
    Button_BEW->setProperty("HelpContext", h.einrichtungen);
    Button_Inventar->setProperty("HelpContext", h.inventar);
    btnBesonderheiten->setProperty("HelpContext", h.besonderheiten);
    btnSondernutzung->setProperty("HelpContext", h.sondernutzung);
    Setze_Haken();
    if (Gebaeudeseiten_Dienst *g = geb(); g && g->IBQuery_Gebaeude()->isActive()) {
        data::DataSet &gebaeude = *g->IBQuery_Gebaeude();
        CB_Passivhaus->setChecked(gebaeude.fieldByName(QStringLiteral("PASSIVHAUS")).asInteger() == 1);
        CB_Denkmalschutz->setChecked(gebaeude.fieldByName(QStringLiteral("DENKMALSCHUTZ")).asInteger() == 1);
    }
}

// A tick tells that there is data behind a button. While the ownership record is closed the first
// four buttons keep their last state, whereas the tick of btnBesonderheiten comes from the
// contract record and is switched off when that is closed.
void TForm_Objektart_Objekt::Setze_Haken()
{
    TDM_WohnungsTeileigentum *t = te();
    if (t && t->IBQuery_Teileigentum()->isActive()) {
        Setze_Assistent_Glyph(btnSondernutzung, t->Sondernutzungsrechte_Vorhanden());
        Setze_Assistent_Glyph(Button_BBW, t->Hat_BauteilEinrichtung(*t->IBQuery_Teileigentum(), 1));
        Setze_Assistent_Glyph(Button_BEW, t->Hat_BauteilEinrichtung(*t->IBQuery_Teileigentum(), 3));
        Setze_Assistent_Glyph(Button_Inventar, t->Hat_BauteilEinrichtung(*t->IBQuery_Teileigentum(), 5));
    }
    data::Query &v = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten);
    Setze_Assistent_Glyph(btnBesonderheiten,
                          v.isActive() && v.fieldByName(QStringLiteral("BESONDERHEITEN_FLAG")).asInteger() != 0);
}

// Posts the building data, closes the building lists and then posts the parking spaces and the
// ownership record. An exception skips the steps after it and is shown as a message; the event
// then still goes to the base class.
void TForm_Objektart_Objekt::closeEvent(QCloseEvent *e)
{
    const bool ro = m_dienste.Vertrag.Get_Read_Only();
    try {
        if (Gebaeudeseiten_Dienst *g = geb(); g && !ro) {
            if (g->IBQuery_Gebaeude()->isActive())
                Post_DataSet(*g->IBQuery_Gebaeude());
            if (g->IBQuery_Sachwert().isActive())
                Post_DataSet(g->IBQuery_Sachwert());
        }
        // Outside the read-only test, because FormShow opens the lists for every contract.
        if (Gebaeudeseiten_Dienst *g = geb())
            g->Close_Gebaeudelisten();
        if (TDM_WohnungsTeileigentum *t = te(); t && !ro) {
            // This query is tested for null before it is used, unlike that of the ownership
            // record.
            if (t->IBQuery_Stellplaetze() && t->IBQuery_Stellplaetze()->isActive())
                Post_DataSet(*t->IBQuery_Stellplaetze());
            if (t->IBQuery_Teileigentum()->isActive())
                Post_DataSet(*t->IBQuery_Teileigentum());
        }
    } catch (const std::exception &ex) {
        MessageDlg(QString::fromLocal8Bit(ex.what()), MessageType::Error, DialogButton::Ok);
    }
    TForm_StdTSClient::closeEvent(e);
}

// Looks for the pair the column belongs to and compares the values in the dataset, not the text in
// the control. It only informs: both values stay as typed, and a column outside the pairs does
// nothing.
void TForm_Objektart_Objekt::Check_Anteil(const QString &Feld)
{
    TDM_WohnungsTeileigentum *t = te();
    if (!t || !t->IBQuery_Teileigentum()->isActive())
        return;
    data::DataSet &ds = *t->IBQuery_Teileigentum();
    for (const Anteilspaar &p : kAnteilspaare) {
        if (Feld != QLatin1String(p.zaehler) && Feld != QLatin1String(p.nenner))
            continue;
        if (Anteil_Widerspruch(ds.fieldByName(QString::fromLatin1(p.zaehler)).value(),
                               ds.fieldByName(QString::fromLatin1(p.nenner)).value()))
            MessageDlg(Anteil_Meldung(), MessageType::Information, DialogButton::Ok);
        // The first pair containing the column decides; later pairs are not looked at.
        return;
    }
}

// Needs both modules, because the construction year is in the building row and the modernisation
// year in the ownership row. It runs on leaving any of the three fields involved, so the order in
// which they are filled does not matter.
void TForm_Objektart_Objekt::Pruefe_Modernisierungsjahr()
{
    TDM_WohnungsTeileigentum *t = te();
    Gebaeudeseiten_Dienst *g = geb();
    if (m_dienste.Vertrag.Get_Read_Only() || !t || !g || !t->IBQuery_Teileigentum()->isActive()
        || !g->IBQuery_Gebaeude()->isActive())
        return;
    data::DataSet &ds = *t->IBQuery_Teileigentum();
    const QVariant baujahr = g->IBQuery_Gebaeude()->fieldByName(QStringLiteral("BAUJAHR")).value();
    const QVariant modern = ds.fieldByName(QStringLiteral("MODERNISIERUNGSJAHR")).value();
    // No value means that there is nothing to correct; otherwise it holds the year to store
    // instead.
    const std::optional<int> neu = Modernisierungsjahr_Korrektur(baujahr, modern);
    if (!neu)
        return;
    MessageDlg(Modernisierungsjahr_Meldung(modern.toInt(), *neu), MessageType::Information, DialogButton::Ok);
    // The corrected year is only put into the row being edited. It is posted by a later step, such
    // as a button that posts the ownership record or closeEvent.
    Edit_DataSet(ds);
    ds.fieldByName(QStringLiteral("MODERNISIERUNGSJAHR")).setAsInteger(*neu);
}

// Common handler of the three buttons. The ownership row is posted before the hook runs;
// afterwards the ticks are refreshed, the focus moves on and the land value step is calculated
// again.
void TForm_Objektart_Objekt::Button_BBWClick(int Art)
{
    TDM_WohnungsTeileigentum *t = te();
    if (!m_dienste.Vertrag.Get_Read_Only() && t && t->IBQuery_Teileigentum()->isActive())
        Post_DataSet(*t->IBQuery_Teileigentum());
    // Any kind other than 1 and 3 is treated as the inventory, here and in the two choices below.
    TQZBitBtn *knopf = Art == 1 ? Button_BBW : Art == 3 ? Button_BEW : Button_Inventar;
    if (!BauteilEinrichtung) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    // For kind 3, for example, the hook gets the help context of Button_BEW and 106924.
    BauteilEinrichtung(this, Art, knopf->property("HelpContext").toInt(),
                       Art == 1   ? 106920
                       : Art == 3 ? 106924
                                  : 106926);
    Setze_Haken();
    // The focus follows the order of work: from the fittings button to the equipment button, then
    // to the inventory and from there to the location list. That list is searched by name and may
    // not be found, hence the test.
    QWidget *weiter = Art == 1   ? static_cast<QWidget *>(Button_BEW)
                      : Art == 3 ? static_cast<QWidget *>(Button_Inventar)
                                 : findChild<QWidget *>(QStringLiteral("Combo_WOHNLAGE"));
    if (weiter)
        weiter->setFocus();
    m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert_Relativ);
}

// The picker opens before the read-only test, so the table can be consulted on a locked contract
// too; the choice is then dropped.
void TForm_Objektart_Objekt::Zeige_Nachschlagetabelle(const QString &Tabellenart, const QString &Feld)
{
    const QString wert = Tabellenwert(this, Tabellenart);
    TDM_WohnungsTeileigentum *t = te();
    if (m_dienste.Vertrag.Get_Read_Only() || !t || !t->IBQuery_Teileigentum()->isActive())
        return;
    data::DataSet &ds = *t->IBQuery_Teileigentum();
    Edit_DataSet(ds);
    // An empty result sets the field to null and does not store an empty text. The row stays in
    // edit state and is posted later.
    if (wert.isEmpty())
        ds.fieldByName(Feld).clear();
    else
        ds.fieldByName(Feld).setAsString(wert);
}

void TForm_Objektart_Objekt::SpinButton(int Schritt)
{
    TDM_WohnungsTeileigentum *t = te();
    if (m_dienste.Vertrag.Get_Read_Only() || !t || !t->IBQuery_Teileigentum()->isActive())
        return;
    data::DataSet &ds = *t->IBQuery_Teileigentum();
    Edit_DataSet(ds);
    data::Field &f = ds.fieldByName(QStringLiteral("BODENWERTANTEIL"));
    // An empty share counts as 0, so the first click on "+" gives 1; a share of 12.5 with step -1
    // becomes 11.5. The row stays in edit state and is not posted here.
    f.setAsFloat((f.isNull() ? 0.0 : f.asFloat()) + Schritt);
}

// --- the dialogs ------------------------------------------------------------------------

TForm_Teileigentum_Einzel::TForm_Teileigentum_Einzel(Art art, data::DataSource *Quelle, qz::Dienste &Dienste,
                                                     QWidget *owner)
    : TForm_StdDlg(owner)
    , m_quelle(Quelle)
    , m_dienste(Dienste)
{
    // art selects both the description and the object name, so the first entry yields
    // "Form_Teileigentum_0". The data source belongs to the caller and must live at least as long
    // as the dialog.
    const ObDialog &d = kObDialoge[art];
    setObjectName(QStringLiteral("Form_Teileigentum_") + QString::number(art));
    setWindowTitle(QString::fromUtf8(d.caption));
    auto *flaeche = new QWidget(this);
    auto *g = new QGridLayout(flaeche);
    int zeile = 0;
    for (const ObDlgFeld &f : d.felder) {
        const QString feld = QString::fromLatin1(f.feld);
        g->addWidget(new QLabel(QString::fromUtf8(f.caption), flaeche), zeile, 0);
        // A null table name makes the field a plain edit; with a table it becomes an extendable
        // list, which FormShow locks on a read-only contract.
        if (f.tabelle) {
            TQZIBComboEdit *c = obAuswahl(flaeche, m_dienste, Quelle, feld, QString::fromLatin1(f.tabelle), f.rechte);
            Auswahlfelder << c;
            g->addWidget(c, zeile, 1);
        } else {
            auto *e = new TQZ_DBEdit(flaeche);
            e->setObjectName(QStringLiteral("Edit_") + feld);
            e->SetDataSource(Quelle);
            e->SetDataField(feld);
            g->addWidget(e, zeile, 1);
            if (feld == QLatin1String("WERT")) {
                g->addWidget(new QLabel(QStringLiteral("€"), flaeche), zeile, 2);
                // Only the parking spaces have a price table to choose from; the value of a
                // special use right can only be typed.
                if (art == Stellplaetze) {
                    auto *b = new TQZBitBtn(QStringLiteral("..."), flaeche);
                    b->setObjectName(QStringLiteral("Tabelle_WERT"));
                    connect(b, &QPushButton::clicked, this, [this] {
                        Fehler_Anzeigen([this] {
                            const QString wert =
                                TForm_Objektart_Objekt::Tabellenwert(this, QStringLiteral("Stellplatzpreise"));
                            // Tested after the picker has closed, so the price table can also be
                            // viewed on a read-only contract without changing the row.
                            if (m_dienste.Vertrag.Get_Read_Only() || !m_quelle || !m_quelle->dataSet())
                                return;
                            data::DataSet &ds = *m_quelle->dataSet();
                            Edit_DataSet(ds);
                            if (wert.isEmpty())
                                ds.fieldByName(QStringLiteral("WERT")).clear();
                            else
                                ds.fieldByName(QStringLiteral("WERT")).setAsString(wert);
                        });
                    });
                    g->addWidget(b, zeile, 3);
                }
            }
        }
        ++zeile;
    }
    auto *navigator = new data::DBNavigator(flaeche);
    navigator->setDataSource(Quelle);
    // Four columns wide to cover caption, control, unit and table button.
    g->addWidget(navigator, zeile, 0, 1, 4);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_Teileigentum_Einzel::FormShow()
{
    TForm_StdDlg::FormShow();
    const bool ro = m_dienste.Vertrag.Get_Read_Only();
    for (TQZIBComboEdit *c : Auswahlfelder)
        c->SetReadOnly(ro);
    // Starts the edit at once, so that done finds a row to post or cancel. On a read-only contract
    // the row is only shown.
    if (!ro && m_quelle && m_quelle->dataSet() && m_quelle->dataSet()->isActive())
        Edit_DataSet(*m_quelle->dataSet());
    // Each entry of kObDialoge begins with an extendable list, so this is also the first field of
    // the dialog.
    if (!Auswahlfelder.isEmpty())
        Auswahlfelder.first()->setFocus();
}

// OK posts the row and any other way of closing throws away what was typed; cancel is called only
// while the row is being edited. The base class closes the dialog last, after the data has been
// dealt with.
void TForm_Teileigentum_Einzel::done(int r)
{
    data::DataSet *ds = m_quelle ? m_quelle->dataSet() : nullptr;
    if (!m_dienste.Vertrag.Get_Read_Only() && ds && ds->isActive()) {
        if (r == QDialog::Accepted)
            Post_DataSet(*ds);
        else if (ds->isEditing())
            ds->cancel();
    }
    TForm_StdDlg::done(r);
}

TForm_Teileigentum_Sondernutzung_Liste::TForm_Teileigentum_Sondernutzung_Liste(TDM_WohnungsTeileigentum *Modul,
                                                                               qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_modul(Modul)
    , m_dienste(Dienste)
{
    // Modul is used without a test here and in the methods below, so the caller has to make sure
    // that it is not null, as the button on the page does.
    setObjectName(QStringLiteral("Form_Teileigentum_Sondernutzung_Liste"));
    setWindowTitle(QStringLiteral("weitere Sondernutzungsrechte"));
    setProperty("HelpContext", 104620);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *navigator = new data::DBNavigator(flaeche);
    navigator->setDataSource(m_modul->DS_SONDERNUTZUNGsrechte);
    DBGrid1 = new data::DBTableView(flaeche);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(m_modul->DS_SONDERNUTZUNGsrechte);
    DBGrid1->setColumnLayout({{QStringLiteral("BEZ"), 220, QStringLiteral("Sondernutzungsrechte")},
                              {QStringLiteral("WERT"), 100, QStringLiteral("Wert [€]")}});
    auto *assistent = new TQZBitBtn(flaeche);
    assistent->setObjectName(QStringLiteral("Assistent"));
    Setze_Assistent_Glyph(assistent, false);
    connect(assistent, &QPushButton::clicked, this, [this] {
        Fehler_Anzeigen([this] {
            // Opens on top of this list with the same data source and therefore edits the row
            // selected in the grid.
            TForm_Teileigentum_Einzel d(TForm_Teileigentum_Einzel::Sondernutzungsrecht,
                                        m_modul->DS_SONDERNUTZUNGsrechte, m_dienste, this);
            d.setProperty("HelpContext", 104620);
            d.exec();
        });
    });
    l->addWidget(navigator);
    l->addWidget(DBGrid1, 1);
    l->addWidget(assistent, 0, Qt::AlignRight);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_Teileigentum_Sondernutzung_Liste::FormShow()
{
    TForm_StdDlg::FormShow();
    // The queries are open only while the dialog is shown; done closes them again.
    m_modul->Open_Sondernutzungsrecht_Queries();
}

// The post has to come before the close, as a closed query has no row left to post. Only OK posts,
// while the queries are closed on every way out.
void TForm_Teileigentum_Sondernutzung_Liste::done(int r)
{
    data::Query *q = m_modul->IBQuery_SONDERNUTZUNGsrechte();
    if (r == QDialog::Accepted && !m_dienste.Vertrag.Get_Read_Only() && q && q->isActive())
        Post_DataSet(*q);
    m_modul->Close_Sondernutzungsrecht();
    TForm_StdDlg::done(r);
}

namespace qz::contract {

// Has to run before the page is first asked for. The function stored here creates a new page on
// each call, owned by the given panel, and does not use its number argument.
void Objektseite_Registrieren()
{
    Seite_Registrieren(QStringLiteral("TForm_Objektart_Objekt"), [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
        return new TForm_Objektart_Objekt(d, panel);
    });
}

} // namespace qz::contract
