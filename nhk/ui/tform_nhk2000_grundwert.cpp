/*
 * Derives the modified NHK 2000 base value of a building from a table value, a few correction
 * factors and switchable surcharges. Showing the dialog opens the base value record, looks up the
 * table row that fits the building, fills those factors that are still empty and computes the
 * result, which is computed again when a switch or factor changes. The factors live in the fields
 * of that record, while the switches stay in the check boxes until OK. m_gemerkt holds the four
 * IDs the present factors belong to and decides what is cleared when another row is loaded;
 * m_gefunden holds the IDs that OK stores. OK also copies the result into the modification record
 * and posts both.
 */
#include "nhk/ui/tform_nhk2000_grundwert.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/nhk2000_rechnung.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/ui/nhk2000_ui_hilfen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/text/numberformat.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using namespace qz;
using qz::nhk2000::Zahl;

// Set by the constructor and reset by the destructor, so it points to the dialog created last
// while that one exists.
TForm_NHK2000_Modifizierung_Grundwert *Form_NHK2000_Modifizierung_Grundwert = nullptr;

namespace {

// Dereferences DM_NHK2000 without a test, as do the two helpers below. FormShow,
// Berechne_Grundwert and done therefore check the pointer before they get here.
data::Query &Grundwert_G()
{
    return DM_NHK2000->IBQuery_NHK2000_MOD_GRUNDW();
}

data::Query &Grundwert_M()
{
    return DM_NHK2000->IBQuery_NHK2000_MODIFIZIER();
}

data::Query &Grundwert_NHK()
{
    return DM_NHK2000->IBQuery_NHK_2000();
}

// Gives an empty string for a closed or empty dataset and for an unknown column, so callers can
// fill labels without testing first.
QString Grundwert_Text(const data::DataSet &ds, const char *feld)
{
    if (!ds.isActive() || ds.isEmpty())
        return QString();
    const data::Field *f = ds.findField(QString::fromLatin1(feld));
    return f ? f->asString() : QString();
}

// A column that does not exist counts as null, the same as one without a value.
bool Grundwert_Leer(const data::DataSet &ds, const char *feld)
{
    const data::Field *f = ds.findField(QString::fromLatin1(feld));
    return !f || f->isNull();
}

// The suffix of a surcharge column: 1-16, then I1 and I2.
QString Grundwert_Nr(int i)
{
    // Index 0 gives "1", 15 gives "16", 16 gives "I1" and 17 gives "I2". The same suffix serves
    // FAKTOR_ZUAB_ and ZU_ABSCHLAG_, so index and column must stay in step everywhere.
    return i < 16 ? QString::number(i + 1) : QStringLiteral("I%1").arg(i - 15);
}

} // namespace

// Builds all controls once and leaves the content hidden; Anzeigen reveals it after the values
// have been loaded. The field edits get their data source here, so DM_NHK2000 should exist before
// the dialog is created, otherwise they are built with a null source.
TForm_NHK2000_Modifizierung_Grundwert::TForm_NHK2000_Modifizierung_Grundwert(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    Form_NHK2000_Modifizierung_Grundwert = this;
    setObjectName(QStringLiteral("Form_NHK2000_Modifizierung_Grundwert"));
    setProperty("HelpContext", 102910);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    Label_Laden = new QLabel(QStringLiteral("Bitte warten!\nNachschlagelisten werden geöffnet!"), flaeche);
    layout->addWidget(Label_Laden);
    Inhalt = new QWidget(flaeche);
    auto *inhalt = new QHBoxLayout(Inhalt);
    inhalt->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Inhalt, 1);

    data::DataSource *ds = DM_NHK2000 ? DM_NHK2000->DS_NHK2000_MOD_GRUNDW : nullptr;
    // Shared by the check boxes and the factor edits, so that each change leads to the same
    // complete calculation instead of a partial update.
    const auto rechnen = [this] { Berechne_Grundwert(); };

    PageControl = new QTabWidget(Inhalt);
    QGridLayout *seiten[2];
    for (int s = 0; s < 2; ++s) {
        auto *seite = new QWidget(PageControl);
        seiten[s] = new QGridLayout(seite);
        PageControl->addTab(seite, QStringLiteral("Seite %1").arg(s + 1));
    }
    // Indexes 0 to 8 go to the first page, the others to the second at row i - 9. Index 9 thus
    // starts at row 0, and the free entries I1 and I2 (16 and 17) land in rows 7 and 8.
    for (int i = 0; i < kZuschlaege; ++i) {
        QGridLayout *g = seiten[i < 9 ? 0 : 1];
        const int zeile = i < 9 ? i : i - 9;
        QWidget *seite = g->parentWidget();
        CheckBox_Zuschlag[i] = new QCheckBox(i < 16 ? QString() : QStringLiteral("I%1").arg(i - 15), seite);
        CheckBox_Zuschlag[i]->setObjectName(QStringLiteral("CheckBox_ZuAbschlag_") + Grundwert_Nr(i));
        // clicked is sent for user actions but not for setChecked, so restoring the switches while
        // loading does not start a calculation on half-filled fields.
        connect(CheckBox_Zuschlag[i], &QCheckBox::clicked, this, rechnen);
        g->addWidget(CheckBox_Zuschlag[i], zeile, 0);
        // The free entries have no table value, hence no Label_Tabelle. Their text edits take this
        // column instead, and loops over Label_Tabelle must stop at 16.
        if (i < 16) {
            Label_Tabelle[i] = new QLabel(seite);
            g->addWidget(Label_Tabelle[i], zeile, 1);
        }
        Edit_Faktor[i] = nhk2000::Feldedit(seite, ds, QStringLiteral("FAKTOR_ZUAB_") + Grundwert_Nr(i), false, rechnen);
        Edit_Faktor[i]->setMaximumWidth(70);
        g->addWidget(Edit_Faktor[i], zeile, 2);
    }
    Edit_Text_I1 = nhk2000::Feldedit(seiten[1]->parentWidget(), ds, QStringLiteral("TEXT_ZUAB_I1"));
    Edit_Text_I2 = nhk2000::Feldedit(seiten[1]->parentWidget(), ds, QStringLiteral("TEXT_ZUAB_I2"));
    seiten[1]->addWidget(Edit_Text_I1, 7, 1);
    seiten[1]->addWidget(Edit_Text_I2, 8, 1);
    inhalt->addWidget(PageControl, 1);

    auto *gruppe = new QGroupBox(QStringLiteral("NHK 2000 für das Bewertungsobjekt"), Inhalt);
    auto *form = new QFormLayout(gruppe);
    Label_Nutzungsgruppe = new QLabel(gruppe);
    Label_Gebaeudeart = new QLabel(gruppe);
    Label_Standard = new QLabel(gruppe);
    Label_Gebaeudetyp = new QLabel(gruppe);
    form->addRow(QStringLiteral("Nutzungsgruppe:"), Label_Nutzungsgruppe);
    form->addRow(QStringLiteral("Gebäudeart:"), Label_Gebaeudeart);
    form->addRow(QStringLiteral("Standard:"), Label_Standard);
    form->addRow(QStringLiteral("Gebäudetyp:"), Label_Gebaeudetyp);
    Bild = new QLabel(gruppe);
    Bild->setAlignment(Qt::AlignCenter);
    Bild->setFixedSize(160, 110);
    Bild->setScaledContents(true);
    form->addRow(Bild);
    Edit_GRUNDWERT_TAB = nhk2000::Feldedit(gruppe, ds, QStringLiteral("GRUNDWERT_TAB"), false, rechnen);
    Label_Einheit_Tab = new QLabel(gruppe);
    auto *tab = new QHBoxLayout;
    tab->addWidget(Edit_GRUNDWERT_TAB);
    tab->addWidget(Label_Einheit_Tab);
    form->addRow(QStringLiteral("tabellierter NHK 2000 - Grundwert = "), tab);
    // one factor row: edit and remark, in a widget of its own so it can be hidden
    const auto faktorzeile = [&](const QString &titel, const QString &feld, QLineEdit *&edit, QLabel *&bemerkung) {
        auto *zeile = new QWidget(gruppe);
        auto *l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(titel, zeile));
        edit = nhk2000::Feldedit(zeile, ds, feld, false, rechnen);
        edit->setMaximumWidth(70);
        l->addWidget(edit);
        bemerkung = new QLabel(zeile);
        l->addWidget(bemerkung, 1);
        form->addRow(zeile);
        return zeile;
    };
    faktorzeile(QStringLiteral("Baujahr:"), QStringLiteral("FAKTOR_BAUJAHR"), Edit_FAKTOR_BAUJAHR,
                Label_Bemerkung_Baujahr);
    Label_Baujahr = new QLabel(gruppe);
    form->addRow(QStringLiteral("Baujahr"), Label_Baujahr);
    Zeile_Gebart = faktorzeile(QStringLiteral("Gebäudetyp (Dach):"), QStringLiteral("FAKTOR_GEBART"),
                               Edit_FAKTOR_GEBART, Label_Bemerkung_Faktor);
    Zeile_Standard = faktorzeile(QStringLiteral("Ausstattungsstandard:"), QStringLiteral("FAKTOR_STANDARD"),
                                 Edit_FAKTOR_STANDARD, Label_Bemerkung_Standard);
    Zeile_Umrechnung = faktorzeile(QStringLiteral("Umrechnung:"), QStringLiteral("FAKTOR_UMRECHNUNG"),
                                   Edit_FAKTOR_UMRECHNUNG, Label_Umrechnung);
    Label_Bemerkung_Gebart = new QLabel(gruppe);
    Label_Bemerkung_Gebart->setWordWrap(true);
    form->addRow(Label_Bemerkung_Gebart);
    Label_Produkt = new QLabel(gruppe);
    form->addRow(QStringLiteral("zusätzliche Einflussfaktoren insg.:"), Label_Produkt);
    // Gets no recalculation callback, unlike the factor edits: Berechne_Grundwert writes this
    // field itself.
    Edit_GRUNDWERT = nhk2000::Feldedit(gruppe, ds, QStringLiteral("GRUNDWERT"), true);
    Label_Einheit_Ergebnis = new QLabel(gruppe);
    auto *erg = new QHBoxLayout;
    erg->addWidget(Edit_GRUNDWERT);
    erg->addWidget(Label_Einheit_Ergebnis);
    form->addRow(QStringLiteral("modfizierter NHK 2000 - Grundwert: "), erg);
    // Repeats the product below the rows of the second page; the layout makes the label a child of
    // that page.
    Label_Produkt2 = new QLabel(PageControl);
    seiten[1]->addWidget(Label_Produkt2, 9, 0, 1, 3);
    inhalt->addWidget(gruppe, 1);
    layout->addWidget(new QLabel(QStringLiteral("SD = Satteldach, FD = Flachdach"), flaeche));
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Stays hidden until Anzeigen has found a table row. If it returns early, the loading label
    // remains the visible part.
    Inhalt->hide();
}

TForm_NHK2000_Modifizierung_Grundwert::~TForm_NHK2000_Modifizierung_Grundwert()
{
    // Only clears the global pointer if it still means this object, so a dialog created later
    // stays registered.
    if (Form_NHK2000_Modifizierung_Grundwert == this)
        Form_NHK2000_Modifizierung_Grundwert = nullptr;
}

void TForm_NHK2000_Modifizierung_Grundwert::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!DM_NHK2000)
        return;
    const int modell = DM_NHK2000->Basistabelle;
    setWindowTitle(modell == 0   ? QStringLiteral("NHK 2000 (nach Tarnholt)")
                   : modell == 1 ? QStringLiteral("NHK 2000 (nach WertR)")
                                 : QStringLiteral("NHK 2000 (individuell)"));
    PageControl->setCurrentIndex(0);
    // Run through the error handler because loading opens several queries and edits records, each
    // of which can fail.
    Fehler_Anzeigen([this] { Anzeigen(); });
}

// Loads in a fixed order: open the record, restore the switches and m_gemerkt, look up the table
// row, then hand its IDs to Lade_Grundwertdaten. That method compares them with m_gemerkt, so
// m_gemerkt must be set on every path before the call.
void TForm_NHK2000_Modifizierung_Grundwert::Anzeigen()
{
    Edit_DataSet(Grundwert_M());
    DM_NHK2000->Open_Grundwert();
    data::Query &g = Grundwert_G();
    Edit_DataSet(g);
    // A stored construction year factor survives only if BAUJ_KORREKTUR is set and AWM_Art has the
    // value 1; an unset AWM_Art counts as different. Once cleared, it is determined again in
    // Fuelle_Tabellenwerte.
    if (!(Zahl(Grundwert_NHK(), QStringLiteral("BAUJ_KORREKTUR")) != 0 && AWM_Art && *AWM_Art == 1))
        g.fieldByName(QStringLiteral("FAKTOR_BAUJAHR")).clear();

    // One missing ID is enough to treat the record as not yet filled, since a table row needs all
    // three.
    if (Grundwert_Leer(g, "ID_NUTZUNGSGRUPPE") || Grundwert_Leer(g, "ID_GEBAEUDEART")
        || Grundwert_Leer(g, "ID_GEBAEUDETYP")) {
        for (QCheckBox *c : CheckBox_Zuschlag)
            c->setChecked(false);
        // The zeros make the comparison in Lade_Grundwertdaten fail for any real ID, so leftovers
        // in the record are cleared unless another level supplies a matching start below.
        m_gemerkt = {0, 0, DM_NHK2000->Standard_ID, 0};
        // the switches of another level of the building as a start
        std::unique_ptr<data::Query> andere = m_dienste.Datenbank.Create_IBQuery();
        // STUFE gets its own alias because G.* brings an ID_STANDARD column as well, and the level
        // of the modification record is the one needed here.
        andere->sql().setText(QStringLiteral("SELECT M.ID_STANDARD AS STUFE, G.* FROM NHK2000_MODIFIZIER M JOIN "
                                             "NHK2000_MOD_GRUNDW G ON G.ID = M.ID_NHK2000_MOD_GRUNDW WHERE "
                                             "M.ID_GEBAEUDE=:ID"));
        andere->paramByName(QStringLiteral("ID")).setValue(DM_NHK2000->Gebaeude_ID);
        andere->open();
        andere->first();
        if (!andere->isEmpty()) {
            bool nehmen = true;
            // The first row may be the level being edited, which has nothing to offer; then the
            // next row is taken. If there is none, the dialog starts without switches.
            if (Zahl(*andere, QStringLiteral("STUFE")) == DM_NHK2000->Standard_ID)
                nehmen = andere->next();
            if (nehmen && !andere->eof()) {
                for (int i = 0; i < kZuschlaege; ++i)
                    CheckBox_Zuschlag[i]->setChecked(Zahl(*andere, QStringLiteral("ZU_ABSCHLAG_") + Grundwert_Nr(i))
                                                     != 0);
                // Only the free entries are copied. The factors 1 to 16 depend on the standard and
                // come from the surcharge list. A null factor is skipped, but a null text is
                // carried over.
                for (const char *f : {"FAKTOR_ZUAB_I1", "FAKTOR_ZUAB_I2", "TEXT_ZUAB_I1", "TEXT_ZUAB_I2"}) {
                    const data::Field &q = andere->fieldByName(QString::fromLatin1(f));
                    if (!q.isNull() || QByteArray(f).startsWith("TEXT"))
                        g.fieldByName(QString::fromLatin1(f)).setValue(q.value());
                }
                // Takes group, building kind and type from the other level but the standard from
                // the current one. If the lookup then finds the same group, kind and standard, the
                // copied switches survive Lade_Grundwertdaten; otherwise they are cleared there
                // again.
                m_gemerkt = {static_cast<int>(Zahl(*andere, QStringLiteral("ID_NUTZUNGSGRUPPE"))),
                             static_cast<int>(Zahl(*andere, QStringLiteral("ID_GEBAEUDEART"))), DM_NHK2000->Standard_ID,
                             static_cast<int>(Zahl(*andere, QStringLiteral("ID_GEBAEUDETYP")))};
            }
        }
    } else {
        for (int i = 0; i < kZuschlaege; ++i)
            CheckBox_Zuschlag[i]->setChecked(Zahl(g, QStringLiteral("ZU_ABSCHLAG_") + Grundwert_Nr(i)) != 0);
        m_gemerkt = {static_cast<int>(Zahl(g, QStringLiteral("ID_NUTZUNGSGRUPPE"))),
                     static_cast<int>(Zahl(g, QStringLiteral("ID_GEBAEUDEART"))),
                     static_cast<int>(Zahl(g, QStringLiteral("ID_STANDARD"))),
                     static_cast<int>(Zahl(g, QStringLiteral("ID_GEBAEUDETYP")))};
    }

    // Without a usage group no lookup is possible, and the content stays hidden.
    const QString gruppe = Grundwert_Text(Grundwert_NHK(), "NUTZUNGSGRUPPE");
    if (gruppe.isEmpty() || !DM_Nachschlagelisten_NHK_2000)
        return;
    const QString art = Grundwert_Text(Grundwert_NHK(), "GEBAEUDEART");
    const QString typ = Grundwert_Text(Grundwert_NHK(), "GEBAEUDETYP");
    DM_Nachschlagelisten_NHK_2000->Suche_Grundwert(gruppe, art, typ, DM_NHK2000->Standard_ID, DM_NHK2000->Basistabelle);
    data::Query &l = DM_Nachschlagelisten_NHK_2000->Query_SucheGrundwert();
    if (l.isEmpty()) {
        nhk2000::Memo_Info(this, QStringLiteral("Hinweis"),
                           {QStringLiteral("Auf der Basis der eingegebenen Gebäudedaten"),
                            QStringLiteral("Nutzungsgruppe: ") + gruppe, QStringLiteral("Gebäudeart: ") + art,
                            QStringLiteral("Standard: ") + Standard_Text, QStringLiteral("Gebäudetyp: ") + typ,
                            QStringLiteral("ist keine differenzierte Ableitung der NHK ´2000 möglich."),
                            QStringLiteral("Bitte überprüfen bzw. vervollständigen Sie die Eingabe"),
                            QStringLiteral("der Gebäudedaten und starten Sie die differenzierte "),
                            QStringLiteral("Ableitung der NHK ´2000 erneut, bzw. geben Sie den "),
                            QStringLiteral("NHK ´2000 Grundwert pauschal ein.")});
        DM_Nachschlagelisten_NHK_2000->Close_Grundwert();
        return;
    }
    // the first column is the usage group's ID
    m_gefunden = {l.fieldAt(0).asInteger(), static_cast<int>(Zahl(l, QStringLiteral("ID_GEBAEUDEART"))),
                  static_cast<int>(Zahl(l, QStringLiteral("ID_STANDARD"))),
                  static_cast<int>(Zahl(l, QStringLiteral("ID_GEBAEUDETYP")))};
    DM_Nachschlagelisten_NHK_2000->Close_Grundwert();
    // The parameters expect the type before the standard, the reverse of the array, hence index 3
    // before index 2.
    Lade_Grundwertdaten(m_gefunden[0], m_gefunden[1], m_gefunden[3], m_gefunden[2]);
    Label_Laden->hide();
    Inhalt->show();
    for (QLabel *n : {Label_Nutzungsgruppe, Label_Gebaeudeart, Label_Standard, Label_Gebaeudetyp})
        n->setToolTip(n->text());
}

// Brings the record in line with the given table row: clears what belonged to another row, refills
// it and recalculates. Clearing has to come before filling, because the filling steps mostly write
// only to null fields and so keep values entered by hand.
void TForm_NHK2000_Modifizierung_Grundwert::Lade_Grundwertdaten(int Nutzungsgruppe, int Gebaeudeart, int Gebaeudetyp,
                                                                int Standard)
{
    // The table name is put into the SQL text since it cannot be a parameter; only the fixed names
    // below are passed in.
    const auto name = [&](const char *tabelle, int id) {
        return nhk::Erster_Wert(m_dienste.Datenbank,
                                QStringLiteral("SELECT BEZ FROM %1 WHERE ID=:ID").arg(QLatin1String(tabelle)),
                                {{"ID", id}})
            .toString();
    };
    Label_Nutzungsgruppe->setText(name("N_NHK2000_NUTZUNGSGRUPPE", Nutzungsgruppe));
    Label_Gebaeudeart->setText(nhk2000::Kurzname_Gebaeudeart(name("N_NHK2000_GEBAEUDEART", Gebaeudeart)));
    Label_Standard->setText(name("N_NHK2000_STANDARD", Standard));
    Label_Gebaeudetyp->setText(name("N_NHK2000_GEBAEUDETYP", Gebaeudetyp));
    Label_Baujahr->setText(QString::number(Baujahr));

    data::Query &g = Grundwert_G();
    Edit_DataSet(g);
    const std::array<int, 4> neu = {Nutzungsgruppe, Gebaeudeart, Standard, Gebaeudetyp};
    // the table values are those of the row being loaded
    const std::array<int, 4> alt = std::exchange(m_gemerkt, neu);
    if (neu != alt)
        for (const char *f :
             {"GRUNDWERT_TAB", "FAKTOR_GEBART", "FAKTOR_BAUJAHR", "FAKTOR_STANDARD", "FAKTOR_UMRECHNUNG"})
            g.fieldByName(QString::fromLatin1(f)).clear();
    // The conversion depends on the reference unit, so a factor stored for another unit is
    // dropped. Null is tested separately because 0 is itself a valid unit.
    if (Zahl(g, QStringLiteral("BEZUGSEINHEIT")) != DM_NHK2000->Bezugseinheit || Grundwert_Leer(g, "BEZUGSEINHEIT"))
        g.fieldByName(QStringLiteral("FAKTOR_UMRECHNUNG")).clear();
    // A factor stored for 1960 is no longer used if the construction year is now 1965; it is
    // cleared and worked out again.
    if (Zahl(g, QStringLiteral("BAUJAHR")) != Baujahr)
        g.fieldByName(QStringLiteral("FAKTOR_BAUJAHR")).clear();

    Fuelle_Tabellenwerte();

    // Starts all table surcharges as disabled and hidden; the list below turns on those that have
    // a value. I1 and I2 are left alone and stay available.
    for (int i = 0; i < 16; ++i) {
        CheckBox_Zuschlag[i]->setEnabled(false);
        CheckBox_Zuschlag[i]->setText(QString());
        Label_Tabelle[i]->hide();
        Edit_Faktor[i]->hide();
    }
    // The surcharges hang on group, kind and standard, not on the building type. Going from {1, 4,
    // 2, 7} to {1, 4, 2, 8} clears the five table values above but keeps switches and surcharge
    // factors. This must happen before the list is read, which fills only empty factors.
    if (neu[0] != alt[0] || neu[1] != alt[1] || neu[2] != alt[2]) {
        for (QCheckBox *c : CheckBox_Zuschlag)
            c->setChecked(false);
        for (int i = 0; i < kZuschlaege; ++i)
            g.fieldByName(QStringLiteral("FAKTOR_ZUAB_") + Grundwert_Nr(i)).clear();
        g.fieldByName(QStringLiteral("TEXT_ZUAB_I1")).clear();
        g.fieldByName(QStringLiteral("TEXT_ZUAB_I2")).clear();
    }

    std::unique_ptr<data::Query> liste = m_dienste.Datenbank.Create_IBQuery();
    liste->sql().setText(
        QStringLiteral("SELECT A.NUMMER, Z.BEZ, A.WERT FROM N_NHK2000_ZUAB_VERKN A, N_NHK2000_ZUABSCHLAG "
                       "Z WHERE Z.ID = A.ID_ZUABSCHLAG AND A.ID_GEBAEUDEART=:ART AND "
                       "A.ID_STANDARD=:STD"));
    liste->paramByName(QStringLiteral("ART")).setValue(Gebaeudeart);
    liste->paramByName(QStringLiteral("STD")).setValue(Standard);
    liste->open();
    for (liste->first(); !liste->eof(); liste->next())
        Zeige_ZuAbschlag_Zeile(static_cast<int>(Zahl(*liste, QStringLiteral("NUMMER"))),
                               liste->fieldByName(QStringLiteral("BEZ")).asString(),
                               liste->fieldByName(QStringLiteral("WERT")).value());
    // Last step, when fields, switches and m_umrechnen all belong to the new row.
    Berechne_Grundwert();
}

void TForm_NHK2000_Modifizierung_Grundwert::Zeige_ZuAbschlag_Zeile(int Nummer, const QString &Bez, const QVariant &Wert)
{
    // NUMMER counts from 1 and the arrays from 0, so 16 is index 15. The check keeps other numbers
    // out of Label_Tabelle and away from the free entries.
    if (Nummer < 1 || Nummer > 16)
        return;
    const int i = Nummer - 1;
    if (!Bez.isEmpty())
        CheckBox_Zuschlag[i]->setText(Bez);
    // A surcharge without a value for this standard shows its name but stays disabled, without
    // factor and edit.
    if (Wert.isNull())
        return;
    const double faktor = nhk2000::Standard_Zuschlagsfaktor(Wert.toDouble());
    CheckBox_Zuschlag[i]->setEnabled(true);
    Label_Tabelle[i]->show();
    Edit_Faktor[i]->show();
    data::Field &f = Grundwert_G().fieldByName(QStringLiteral("FAKTOR_ZUAB_%1").arg(Nummer));
    // Keeps a factor already stored or entered by hand. The label below shows the table's factor
    // in either case, so a deviation remains visible.
    if (f.isNull())
        f.setAsFloat(faktor);
    Label_Tabelle[i]->setText(QString::asprintf("%.2f", faktor));
}

void TForm_NHK2000_Modifizierung_Grundwert::Fuelle_Tabellenwerte()
{
    data::Query &g = Grundwert_G();
    std::unique_ptr<data::Query> l = m_dienste.Datenbank.Create_IBQuery();
    l->sql().setText(QStringLiteral("SELECT * FROM N_NHK2000_LISTE WHERE ID_GEBAEUDEART=:ART AND ID_STANDARD=:STD AND "
                                    "ID_GEBAEUDETYP=:TYP"));
    l->paramByName(QStringLiteral("ART")).setValue(m_gemerkt[1]);
    l->paramByName(QStringLiteral("STD")).setValue(m_gemerkt[2]);
    l->paramByName(QStringLiteral("TYP")).setValue(m_gemerkt[3]);
    l->open();
    l->first();
    const auto text = [&](const char *f) { return Grundwert_Text(*l, f); };
    // Writes a table value only into a null field, which is how manual entries outlast reopening
    // the dialog.
    const auto setzeWennLeer = [&](const char *ziel, double wert) {
        data::Field &f = g.fieldByName(QString::fromLatin1(ziel));
        if (f.isNull())
            f.setAsFloat(wert);
    };
    Label_Bemerkung_Gebart->setText(text("BEMERKUNG_GEBART"));
    Label_Bemerkung_Baujahr->setText(text("BEMERKUNG_BAUJAHR"));
    const int modell = DM_NHK2000->Basistabelle;
    const bool flag = Zahl(*l, QStringLiteral("TARNH_BGF_FLAG")) != 0;
    // Basistabelle 0 takes the standard and type factors from the list. Every other value, not
    // just 1, uses the W_2000_WERTR column and fixes both factors at 1.0, overwriting what was
    // stored and hiding their rows.
    if (modell == 0) {
        Label_Bemerkung_Standard->setText(text("BEMERKUNG_STANDARD"));
        setzeWennLeer("GRUNDWERT_TAB", Zahl(*l, QStringLiteral("WERT_2000")));
        setzeWennLeer("FAKTOR_STANDARD", Zahl(*l, QStringLiteral("TARNHOLT")));
        setzeWennLeer("FAKTOR_GEBART", Zahl(*l, QStringLiteral("FAKTOR")));
        Zeile_Gebart->show();
        Zeile_Standard->show();
        Label_Einheit_Tab->setText(flag ? QStringLiteral("/m² BGF") : QStringLiteral("/m³ BRI"));
    } else {
        Label_Bemerkung_Standard->setText(Standard_Text);
        setzeWennLeer("GRUNDWERT_TAB", Zahl(*l, QStringLiteral("W_2000_WERTR")));
        g.fieldByName(QStringLiteral("FAKTOR_STANDARD")).setAsFloat(1.0);
        g.fieldByName(QStringLiteral("FAKTOR_GEBART")).setAsFloat(1.0);
        Zeile_Gebart->hide();
        Zeile_Standard->hide();
        Label_Einheit_Tab->setText(Zahl(*l, QStringLiteral("WERTR_BRI_FLAG")) == 1 ? QStringLiteral("/m³ BRI")
                                                                                   : QStringLiteral("/m² BGF"));
    }
    // A factor of practically zero counts as not given and becomes neutral: 0.0005 turns into 1.0,
    // 0.9 stays.
    for (const char *f : {"FAKTOR_STANDARD", "FAKTOR_GEBART"})
        if (std::fabs(Zahl(g, QString::fromLatin1(f))) < 0.001)
            g.fieldByName(QString::fromLatin1(f)).setAsFloat(1.0);
    Label_Bemerkung_Faktor->setText(text("BEMERKUNG_FAKTOR"));

    const std::optional<int> awm = AWM_Art;
    // The fixed case overwrites any value and comes first, so the null test after it fills in a
    // factor from the construction year only where none is set.
    if (nhk2000::Baujahrfaktor_Fest(static_cast<int>(Zahl(Grundwert_NHK(), QStringLiteral("BAUJ_KORREKTUR"))), awm))
        g.fieldByName(QStringLiteral("FAKTOR_BAUJAHR")).setAsFloat(1.0);
    if (g.fieldByName(QStringLiteral("FAKTOR_BAUJAHR")).isNull())
        g.fieldByName(QStringLiteral("FAKTOR_BAUJAHR")).setAsFloat(nhk2000::Baujahrfaktor(Baujahr));

    const int einheit = DM_NHK2000->Bezugseinheit;
    Label_Einheit_Ergebnis->setText(einheit == 0 ? QStringLiteral("/m³") : nhk2000::Einheit_Suffix(einheit));
    const nhk2000::Umrechnung u =
        nhk2000::Umrechnung_Bestimmen(modell, Zahl(*l, QStringLiteral("TARNH_BGF_FLAG")) == 1, einheit);
    // Kept as a member because Berechne_Grundwert needs it for each later calculation, when the
    // list row is no longer open.
    m_umrechnen = u.sichtbar;
    Zeile_Umrechnung->setVisible(u.sichtbar);
    Label_Umrechnung->setText(u.beschriftung);
    // A conversion taken from the list respects an existing entry; otherwise the factor is forced
    // to 1.0, so no earlier conversion lingers in the record.
    if (u.aus_liste)
        setzeWennLeer("FAKTOR_UMRECHNUNG", Zahl(*l, u.bri_wf ? QStringLiteral("BRI_WF") : QStringLiteral("BRI_BGF")));
    else
        g.fieldByName(QStringLiteral("FAKTOR_UMRECHNUNG")).setAsFloat(1.0);

    QString datei = DM_NHK2000->Bildpfad;
    if (!datei.isEmpty() && !datei.endsWith(QLatin1Char('\\')) && !datei.endsWith(QLatin1Char('/')))
        datei += QLatin1Char('/');
    const QString bild = text("BILD_GEBART");
    // Only the last extension is replaced: "haus.bmp" becomes "haus.WMF".
    datei += QFileInfo(bild).completeBaseName() + QStringLiteral(".WMF");
    QPixmap pixmap;
    // An empty picture name would still give the path ".WMF", so it is tested on its own. If the
    // file is missing or cannot be loaded, the label is hidden and shows no picture of an earlier
    // row.
    if (!bild.isEmpty() && QFileInfo::exists(datei) && pixmap.load(datei)) {
        Bild->setPixmap(pixmap);
        Bild->show();
    } else {
        Bild->hide();
    }
    l->close();
}

// Reads the switches from the check boxes and the factors from the record, then writes GRUNDWERT
// back into it. It may be called by edits at any time, so it does nothing until the record is
// open.
void TForm_NHK2000_Modifizierung_Grundwert::Berechne_Grundwert()
{
    if (!DM_NHK2000 || !Grundwert_G().isActive())
        return;
    std::array<nhk2000::Zuschlag, kZuschlaege> z {};
    data::Query &g = Grundwert_G();
    // The enabled state is passed along with the tick, so Zuschlagsprodukt can tell a surcharge
    // that does not exist for this standard from one that is offered.
    for (int i = 0; i < kZuschlaege; ++i)
        z[i] = {CheckBox_Zuschlag[i]->isEnabled(), CheckBox_Zuschlag[i]->isChecked(),
                Zahl(g, QStringLiteral("FAKTOR_ZUAB_") + Grundwert_Nr(i))};
    const long double p = nhk2000::Zuschlagsprodukt(z);
    // Strips at most four of the six decimals, and only zeros, so two always remain: 1.05 has the
    // decimals 050000 and keeps 05, while 1 keeps 00. This affects the labels only; the
    // calculation goes on with the unrounded p.
    const QString text =
        qz::text::formatFixed(static_cast<double>(p), 6, true).remove(QRegularExpression(QStringLiteral("0{1,4}$")));
    Label_Produkt->setText(text);
    Label_Produkt2->setText(QStringLiteral("zusätzliche Einflussfaktoren insg.: ") + text);
    Fehler_Anzeigen([&] {
        Edit_DataSet(g);
        const nhk2000::Grundwertfaktoren f {
            Zahl(g, QStringLiteral("GRUNDWERT_TAB")), Zahl(g, QStringLiteral("FAKTOR_UMRECHNUNG")),
            Zahl(g, QStringLiteral("FAKTOR_BAUJAHR")), Zahl(g, QStringLiteral("FAKTOR_STANDARD")),
            Zahl(g, QStringLiteral("FAKTOR_GEBART"))};
        g.fieldByName(QStringLiteral("GRUNDWERT"))
            .setAsFloat(nhk2000::Berechne_Grundwert(DM_NHK2000->Basistabelle, m_umrechnen, p, f));
    });
}

// Saves only on OK; any other result goes straight to the base class. If saving fails, the method
// returns without closing the dialog.
void TForm_NHK2000_Modifizierung_Grundwert::done(int r)
{
    if (r == static_cast<int>(ModalResult::Ok) && DM_NHK2000 && Grundwert_G().isActive()) {
        bool gespeichert = false;
        Fehler_Anzeigen([&] {
            data::Query &g = Grundwert_G();
            Edit_DataSet(g);
            const char *ids[4] = {"ID_NUTZUNGSGRUPPE", "ID_GEBAEUDEART", "ID_STANDARD", "ID_GEBAEUDETYP"};
            // Stores the IDs of the looked-up row, which become the comparison values when the
            // dialog is next opened.
            for (int i = 0; i < 4; ++i)
                g.fieldByName(QString::fromLatin1(ids[i])).setAsInteger(m_gefunden[i]);
            for (int i = 0; i < kZuschlaege; ++i)
                g.fieldByName(QStringLiteral("ZU_ABSCHLAG_") + Grundwert_Nr(i))
                    .setAsInteger(CheckBox_Zuschlag[i]->isChecked() ? 1 : 0);
            // Unit and construction year are saved so that Lade_Grundwertdaten can later notice
            // that a factor was made for other values.
            g.fieldByName(QStringLiteral("BEZUGSEINHEIT")).setAsInteger(DM_NHK2000->Bezugseinheit);
            g.fieldByName(QStringLiteral("BAUJAHR")).setAsInteger(Baujahr);
            data::Query &m = Grundwert_M();
            Edit_DataSet(m);
            // Must be copied before g is closed below, since the value is read from its current
            // row.
            m.fieldByName(QStringLiteral("GRUNDWERT")).setValue(g.fieldByName(QStringLiteral("GRUNDWERT")).value());
            // The modification record refers to this row through ID_NHK2000_MOD_GRUNDW, so the row
            // is posted first.
            Post_DataSet(g);
            g.close();
            Post_DataSet(m);
            // Reached only after both posts, so a failure in any earlier step leaves the flag
            // false.
            gespeichert = true;
        });
        if (!gespeichert)
            return;
    }
    TForm_StdDlg::done(r);
}
