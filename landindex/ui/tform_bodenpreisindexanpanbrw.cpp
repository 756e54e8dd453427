/*
 * Edits the switches and factors of one land record and has the land price index module
 * recalculate it after each change. The controls are bound to the record in m_ds through a data
 * source, while the check boxes and radio buttons are copied by hand: Schalter_Lesen() reads them
 * and Schalter_Schreiben() stores them. A click stores its column, then
 * Steuerelemente_Aktualisieren() rebinds and enables controls, and Calculate() follows. The record
 * is either the open contract's land row or one handed over with SetDatenquelle(), and Zentral()
 * tells them apart. Changes stay in the edited record until done() posts or cancels them.
 */
#include "landindex/ui/tform_bodenpreisindexanpanbrw.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "landindex/ui/tform_lage_faktor.h"
#include "landindex/ui/tform_umrechnung_faktor.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

std::function<bool(QWidget *Besitzer, double &Wert)> TForm_BodenpreisindexAnpAnBRW::Basis_BRW_Waehlen;

namespace {

// One factor row: its label, the column of its switch and the column of its factor. The label is
// read as UTF-8 because it may contain umlauts, the column names as Latin-1.
struct AbZeile {
    const char *caption, *flag, *faktor;
};
// The position in this table is the row number used everywhere else. Assistent_Oeffnen() picks its
// dialog by that number, so reordering the rows here means changing its cases as well.
const AbZeile kAbZeilen[TForm_BodenpreisindexAnpAnBRW::kZeilen] = {
    {"an die Lage", "BP_ANP_LAGE_FLAG", "BP_ANP_LAGE_FAKT"},
    {"an die GFZ", "BP_ANP_GFZ_FLAG", "BP_ANP_GFZ_FAKT"},
    {"an die GRZ", "BP_ANP_GRZ_FLAG", "BP_ANP_GRZ_FAKT"},
    {"an die Grundstücksfläche", "BP_ANP_FLAECHE_FLAG", "BP_ANP_FLAECHE_FAKT"},
    {"an die Art d. baul. Nutzung", "BP_ANP_BAULNUTZ_FLAG", "BP_ANP_BAULNUTZ_FAKT"},
    {"an die Bauweise", "BP_ANP_BAUWEISE_FLAG", "BP_ANP_BAUWEISE_FAKT"},
    {"an die Grundstücksform", "BP_ANP_GRDSTFORM_FLAG", "BP_ANP_GRDSTFORM_FAKT"},
};

// the base standard land value's columns that a new key date empties
const char *const kAbBasisSpalten[] = {"BP_ANP_BASIS_BRW_ZONE",        "BP_ANP_BASIS_BRW",
                                       "BP_ANP_BASIS_BRW_STICHTAG",    "BP_ANP_BASIS_BRW_ENTWICKLUNGSS",
                                       "BP_ANP_BASIS_BRW_FLAECHE",     "BP_ANP_BASIS_BRW_ART",
                                       "BP_ANP_BASIS_BRW_TIEFE",       "BP_ANP_BASIS_BRW_MASS_TEXT",
                                       "BP_ANP_BASIS_BRW_MASS_FAKT",   "BP_ANP_BASIS_BRW_MASS_TEXT_2",
                                       "BP_ANP_BASIS_BRW_MASS_FAKT_2", "BP_ANP_BASIS_BRW_BASITUATION",
                                       "BP_ANP_BASIS_BRW_BAUWEISE",    "BP_ANP_BASIS_BRW_VOLLGESCHOSSE",
                                       "BP_ANP_BASIS_BRW_LAGE_VG_BRW", "BP_ANP_BASIS_BRW_BEITRAEGE",
                                       "BP_ANP_BASIS_BRW_BABEITRAEGE", "BP_ANP_BASIS_BRW_BREITE",
                                       "BP_ANP_BASIS_BRW_ERSCHLV",     "BP_ANP_BASIS_BRW_GEMSCHL",
                                       "BP_ANP_BASIS_BRW_GK_H",        "BP_ANP_BASIS_BRW_GK_R",
                                       "BP_ANP_BASIS_BRW_GUETEKLASSE", "BP_ANP_BASIS_BRW_AUFWUCHS",
                                       "BP_ANP_BASIS_BRW_HAENGIGKEIT", "BP_ANP_BASIS_BRW_SONSTIGE",
                                       "BP_ANP_BASIS_BRW_VERFAHRENSG", "BP_ANP_BASIS_BRW_WERTZAHL"};

const QString kAbWiderspruch = QStringLiteral(
    "Sie haben für den Bodenrichtwert und den Kaufpreis \r\nunterschiedliche Eingaben zum br-Zustand gemacht.\r\n"
    "Sie sollten den Widerspruch aufklären.");

} // namespace

TForm_BodenpreisindexAnpAnBRW::TForm_BodenpreisindexAnpAnBRW(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , m_quelle(new qz::data::DataSource(nullptr, this))
    , m_zustaende(new qz::data::DataSource(nullptr, this))
{
    setObjectName(QStringLiteral("Form_BodenpreisindexAnpAnBRW"));
    setWindowTitle(QStringLiteral("Anpassung"));
    setProperty("HelpContext", 1200090);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    int zeile = 0;
    // Help numbers are given out in the order of the hilfeZeile() calls, in steps of 10: 414020
    // for the first radio button, 414060 for CheckBox_Anpassung and 414070 to 414130 for the seven
    // factor rows. A row inserted in between shifts all numbers after it.
    int hilfe = 414020;
    // The object name built here is the key by which Edit() finds the control. It keeps its first
    // column name even when the control is later bound to another column, as happens to
    // Edit_Beitraege.
    const auto edit = [&](const char *feld, bool berechnet) {
        auto *e = new TQZ_DBEdit(flaeche);
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromLatin1(feld));
        e->SetDataSource(m_quelle);
        e->SetDataField(QString::fromLatin1(feld));
        if (berechnet) {
            e->SetReadOnly(true);
            e->setQZ_EditType(ttCalc);
        }
        return e;
    };
    // No data field is set here, because the column depends on the switches;
    // Steuerelemente_Aktualisieren() binds it.
    const auto zustand = [&](const char *name) {
        auto *c = new TQZ_DBLookupComboBox(flaeche);
        c->setObjectName(QString::fromLatin1(name));
        c->SetListSource(m_zustaende);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("BEZ"));
        c->SetDataSource(m_quelle);
        return c;
    };
    const auto hilfeZeile = [&](QWidget *w) {
        w->setProperty("HelpContext", hilfe);
        hilfe += 10;
    };

    RadioButton_BRW = new QRadioButton(QStringLiteral("  Bodenrichtwert"), flaeche);
    RadioButton_BRW->setObjectName(QStringLiteral("RadioButton_BRW"));
    RadioButton_Basis = new QRadioButton(QStringLiteral("  Basis-Bodenrichtwert"), flaeche);
    RadioButton_Basis->setObjectName(QStringLiteral("RadioButton_Basis"));
    r->addWidget(RadioButton_BRW, zeile, 0);
    r->addWidget(edit("BRW_WERT", true), zeile++, 2);
    hilfeZeile(RadioButton_BRW);
    r->addWidget(RadioButton_Basis, zeile, 0);
    r->addWidget(edit("BP_ANP_BASIS_BRW", true), zeile, 2);
    auto *basis = new QToolButton(flaeche);
    basis->setObjectName(QStringLiteral("SpeedButton_Basis"));
    basis->setText(QStringLiteral("Basis-Bodenrichtwert"));
    r->addWidget(basis, zeile++, 3);
    hilfeZeile(RadioButton_Basis);
    connect(basis, &QToolButton::clicked, this, [this] { Basis_BRW(); });
    // The handlers hang on clicked, which Qt sends for user actions but not for setChecked().
    // Schalter_Lesen() can therefore set the buttons without writing the values back to the
    // record.
    connect(RadioButton_BRW, &QRadioButton::clicked, this, [this] { Basis_Geklickt(false); });
    connect(RadioButton_Basis, &QRadioButton::clicked, this, [this] { Basis_Geklickt(true); });

    CheckBox_Beitraege = new QCheckBox(QStringLiteral("im BRW nicht enthaltene Beiträge u. ä."), flaeche);
    CheckBox_Beitraege->setObjectName(QStringLiteral("CheckBox_Beitraege"));
    r->addWidget(CheckBox_Beitraege, zeile, 0);
    r->addWidget(new QLabel(QStringLiteral("+"), flaeche), zeile, 1);
    Edit_Beitraege = edit("BRW_NICHTENTHBEITR", false);
    r->addWidget(Edit_Beitraege, zeile, 2);
    BRW_Zustand = zustand("DBLookupComboBox_BRW");
    r->addWidget(BRW_Zustand, zeile++, 3);
    hilfeZeile(CheckBox_Beitraege);
    connect(CheckBox_Beitraege, &QCheckBox::clicked, this,
            [this] { Schalter_Geklickt(CheckBox_Beitraege, "BRW_NICHTENTHBEITR_FLAG"); });
    connect(Edit_Beitraege, &QLineEdit::editingFinished, this, [this] { Calculate(); });

    r->addWidget(new QLabel(QStringLiteral("Zuschläge"), flaeche), zeile, 0);
    TQZ_DBEdit *zuschlaege = edit("ANP_ZUSCHLAEGE", false);
    r->addWidget(zuschlaege, zeile, 2);
    CheckBox_Zuschlaege = new QCheckBox(QStringLiteral("zur Anp. an BRW zu berücksichtigen"), flaeche);
    CheckBox_Zuschlaege->setObjectName(QStringLiteral("CheckBox_Zuschlaege"));
    r->addWidget(CheckBox_Zuschlaege, zeile, 3);
    Kaufpreis_Zustand = zustand("DBLookupComboBox_Kaufpreis");
    r->addWidget(Kaufpreis_Zustand, zeile++, 4);
    hilfeZeile(CheckBox_Zuschlaege);
    connect(CheckBox_Zuschlaege, &QCheckBox::clicked, this,
            [this] { Schalter_Geklickt(CheckBox_Zuschlaege, "BP_ANP_ZUSCHLAEGE_FLAG"); });
    connect(zuschlaege, &QLineEdit::editingFinished, this, [this] { Calculate(); });

    CheckBox_Anpassung = new QCheckBox(QStringLiteral("Anpassungen an den Bodenrichtwert übernehmen"), flaeche);
    CheckBox_Anpassung->setObjectName(QStringLiteral("CheckBox_Anpassung"));
    r->addWidget(CheckBox_Anpassung, zeile++, 0, 1, 3);
    hilfeZeile(CheckBox_Anpassung);
    connect(CheckBox_Anpassung, &QCheckBox::clicked, this,
            [this] { Schalter_Geklickt(CheckBox_Anpassung, "BP_ANPASSUNG_FLAG"); });
    for (int i = 0; i < kZeilen; ++i) {
        const AbZeile &z = kAbZeilen[i];
        Zeilen[i] = new QCheckBox(QString::fromUtf8(z.caption), flaeche);
        Zeilen[i]->setObjectName(QString::fromLatin1(z.flag));
        hilfeZeile(Zeilen[i]);
        Mal[i] = new QLabel(QStringLiteral("x"), flaeche);
        Faktoren[i] = edit(z.faktor, true);
        Assistenten[i] = new QToolButton(flaeche);
        Assistenten[i]->setText(QStringLiteral("..."));
        Assistenten[i]->setToolTip(QStringLiteral("Umrechnungs-Assistent"));
        r->addWidget(Zeilen[i], zeile, 0);
        r->addWidget(Mal[i], zeile, 1);
        r->addWidget(Faktoren[i], zeile, 2);
        r->addWidget(Assistenten[i], zeile++, 3);
        connect(Zeilen[i], &QCheckBox::clicked, this, [this, i] { Schalter_Geklickt(Zeilen[i], kAbZeilen[i].flag); });
        connect(Assistenten[i], &QToolButton::clicked, this, [this, i] { Assistent_Oeffnen(i); });
    }
    r->addWidget(new QLabel(QStringLiteral("Anpassungsfaktoren"), flaeche), zeile, 0);
    r->addWidget(new QLabel(QStringLiteral("="), flaeche), zeile, 1);
    r->addWidget(edit("BP_ANP_PRODUKT", true), zeile++, 2);

    Ergebnisse = new QGroupBox(QStringLiteral(" Ergebnis "), flaeche);
    Ergebnisse->setObjectName(QStringLiteral("GroupBox_Ergebnis"));
    auto *el = new QGridLayout(Ergebnisse);
    // BRW_WERT is shown both at the top and in this group. The prefix "Ergebnis_" keeps these
    // controls apart from the "DBEdit_" names, so Edit() does not return one of them.
    const std::pair<const char *, const char *> ergebnisse[] = {
        {"Bodenrichtwert", "BRW_WERT"},
        {"Bodenrichtwert (beitragsfrei)", "BP_ANP_BRW_BAFREI"},
        {"(bereinigter) Kaufpreis", "KAUFPREIS_BEREINIGT_QM"},
        {"Kaufpreis (beitragsfrei)", "BP_ANP_KAUFPREIS_BAFREI"},
        {"angepasster Kaufpreis", "KAUFPREIS_ANGEPASST"},
        {"Bodenpreisänderung (BoPÄ) = angep. Kaufpreis / BRW", "BODENPREIS_AENDERUNG"}};
    int ez = 0;
    for (const auto &[caption, feld] : ergebnisse) {
        el->addWidget(new QLabel(QString::fromUtf8(caption), Ergebnisse), ez, 0);
        auto *e = new TQZ_DBEdit(Ergebnisse);
        e->setObjectName(QStringLiteral("Ergebnis_") + QString::fromLatin1(feld));
        e->SetDataSource(m_quelle);
        e->SetDataField(QString::fromLatin1(feld));
        e->SetReadOnly(true);
        e->setQZ_EditType(ttCalc);
        el->addWidget(e, ez++, 1);
    }
    r->addWidget(Ergebnisse, zeile++, 0, 1, 5);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // The open contract's land row is the default. A caller with its own record replaces it
    // through SetDatenquelle().
    m_ds = &m_dienste.Vertrag.Land();
    m_quelle->setDataSet(m_ds);
}

// Defined here because the header only declares Query, and deleting m_zustandsliste needs the
// complete type.
TForm_BodenpreisindexAnpAnBRW::~TForm_BodenpreisindexAnpAnBRW() = default;

TQZ_DBEdit *TForm_BodenpreisindexAnpAnBRW::Edit(const QString &Feld) const
{
    // Returns null when no control was created for the column.
    return findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_") + Feld);
}

// Call it before the window is shown: the switches are read from the record in FormShow(), not
// here.
void TForm_BodenpreisindexAnpAnBRW::SetDatenquelle(qz::data::DataSet *DataSet)
{
    m_ds = DataSet;
    m_quelle->setDataSet(DataSet);
}

void TForm_BodenpreisindexAnpAnBRW::Setze_Ergebnisanzeige(bool An)
{
    // The flag does more than hide the group. Basis_BRW() uses it to choose between the picker and
    // the question for a key date.
    m_ergebnisse = An;
    Ergebnisse->setVisible(An);
}

bool TForm_BodenpreisindexAnpAnBRW::Zentral() const
{
    // Compares addresses, not contents: a copy of the land row counts as a separate record.
    return m_ds == &m_dienste.Vertrag.Land();
}

bool TForm_BodenpreisindexAnpAnBRW::Gesperrt() const
{
    // A record handed over by a caller stays editable even while the open contract is read-only.
    return Zentral() && m_dienste.Vertrag.Get_Read_Only();
}

bool TForm_BodenpreisindexAnpAnBRW::Flag(const char *Feld) const
{
    // A missing record, a closed one, an unknown column and a null value all count as switched
    // off.
    const qz::data::Field *f = m_ds && m_ds->isActive() ? m_ds->findField(QString::fromLatin1(Feld)) : nullptr;
    return f && !f->isNull() && f->asInteger() != 0;
}

void TForm_BodenpreisindexAnpAnBRW::Calculate()
{
    // While FormShow() fills the window, m_fuellen holds back the calculations its steps would
    // start; it calls this method once itself at the end.
    if (m_fuellen || !m_ds || !m_ds->isActive() || Gesperrt())
        return;
    Fehler_Anzeigen([this] {
        QStringList protokoll; // the dialog shows no protocol
        std::unique_ptr<TDM_Bodenpreisindex> eigenes;
        // The program's shared module is used if there is one; otherwise a temporary one lives for
        // this single calculation.
        TDM_Bodenpreisindex *modul = DM_Bodenpreisindex;
        if (!modul) {
            eigenes = std::make_unique<TDM_Bodenpreisindex>(&m_dienste);
            modul = eigenes.get();
        }
        // Set on each call, since a temporary module has not been through FormShow(), where the
        // shared one gets this flag.
        modul->Anpassungsdialog_Aktiv = true;
        modul->Calc_AnpAnBRW(*m_ds, protokoll);
    });
}

void TForm_BodenpreisindexAnpAnBRW::Schalter_Lesen()
{
    CheckBox_Anpassung->setChecked(Flag("BP_ANPASSUNG_FLAG"));
    // Qt ignores unchecking the checked button of an exclusive pair. When the flag is off, this
    // line may therefore change nothing, and it is the next one, checking RadioButton_BRW, that
    // releases this button.
    RadioButton_Basis->setChecked(Flag("BP_ANP_BASIS_BRW_FLAG"));
    RadioButton_BRW->setChecked(!Flag("BP_ANP_BASIS_BRW_FLAG"));
    CheckBox_Beitraege->setChecked(Flag("BRW_NICHTENTHBEITR_FLAG"));
    CheckBox_Zuschlaege->setChecked(Flag("BP_ANP_ZUSCHLAEGE_FLAG"));
    for (int i = 0; i < kZeilen; ++i)
        Zeilen[i]->setChecked(Flag(kAbZeilen[i].flag));
}

bool TForm_BodenpreisindexAnpAnBRW::Schalter_Schreiben(const char *Feld, bool An)
{
    if (!m_ds || !m_ds->isActive())
        return false;
    if (Gesperrt()) {
        // the click is undone
        Schalter_Lesen();
        return false;
    }
    Fehler_Anzeigen([&] {
        Edit_DataSet(*m_ds);
        m_ds->fieldByName(QString::fromLatin1(Feld)).setAsInteger(An ? 1 : 0);
    });
    return true;
}

void TForm_BodenpreisindexAnpAnBRW::Schalter_Geklickt(QCheckBox *Box, const char *Feld)
{
    if (!Schalter_Schreiben(Feld, Box->isChecked()))
        return;
    // This switch affects no other control, so recalculating is enough. The others may change
    // bindings or enabled rows and go through Steuerelemente_Aktualisieren(), which calculates at
    // its end.
    if (Box == CheckBox_Beitraege)
        Calculate();
    else
        Steuerelemente_Aktualisieren();
}

void TForm_BodenpreisindexAnpAnBRW::Basis_Geklickt(bool Basis)
{
    if (!Schalter_Schreiben("BP_ANP_BASIS_BRW_FLAG", Basis))
        return;
    Steuerelemente_Aktualisieren();
    Calculate();
}

void TForm_BodenpreisindexAnpAnBRW::Steuerelemente_Aktualisieren()
{
    const bool basis = Flag("BP_ANP_BASIS_BRW_FLAG");
    // One edit serves two columns. With the base value chosen it shows the contributions stored
    // with that value, as a read-only calculated field; otherwise it shows the contributions
    // entered for the contract's own value.
    Edit_Beitraege->SetDataField(basis ? QStringLiteral("BP_ANP_BASIS_BRW_BEITRAEGE")
                                       : QStringLiteral("BRW_NICHTENTHBEITR"));
    Edit_Beitraege->SetReadOnly(basis);
    Edit_Beitraege->setQZ_EditType(basis ? ttCalc : ttEdit);
    BRW_Zustand->SetDataField(basis ? QStringLiteral("BP_ANP_BASIS_BRW_BABEITRAEGE")
                                    : QStringLiteral("BRW_BABEITRAEGE"));
    BRW_Zustand->SetReadOnly(basis);
    BRW_Zustand->setEnabled(!basis);
    const bool zuschlaege = Flag("BP_ANP_ZUSCHLAEGE_FLAG");
    // The price side works the same way: with the surcharges switched on the combo box edits
    // KAUFPREIS_BABEITRAEGE, without them it only displays ERSCHL_BEITRAG.
    Kaufpreis_Zustand->SetDataField(zuschlaege ? QStringLiteral("KAUFPREIS_BABEITRAEGE")
                                               : QStringLiteral("ERSCHL_BEITRAG"));
    Kaufpreis_Zustand->SetReadOnly(!zuschlaege);
    Farben_Aktualisieren();
    const bool an = Flag("BP_ANPASSUNG_FLAG");
    for (int i = 0; i < kZeilen; ++i) {
        // FormShow() disables CheckBox_Anpassung for a read-only contract, and asking for that
        // here keeps the row switches disabled too. It must therefore have set that box before
        // calling this method.
        Zeilen[i]->setEnabled(an && CheckBox_Anpassung->isEnabled());
        // The factor and its assistant also need the row's own switch. With BP_ANPASSUNG_FLAG 1
        // and BP_ANP_GFZ_FLAG 0 the GFZ box can be clicked, but its factor and button stay grey.
        const bool zeile = an && CheckBox_Anpassung->isChecked() && Flag(kAbZeilen[i].flag);
        Mal[i]->setEnabled(zeile);
        Faktoren[i]->setEnabled(zeile);
        Assistenten[i]->setEnabled(zeile);
    }
    Calculate();
}

void TForm_BodenpreisindexAnpAnBRW::Assistent_Oeffnen(int Zeile)
{
    if (!m_ds || !m_ds->isActive())
        return;
    // The assistant buttons follow the stored switches and can be enabled in a read-only contract,
    // so the rows that change a factor test this themselves.
    const bool nurLesen = m_dienste.Vertrag.Get_Read_Only();
    switch (Zeile) {
    // Rows 0 and 6 return right after their dialog; the other rows leave the switch and reach
    // Calculate() below.
    case 0: {
        TForm_Lage_Faktor d(m_dienste, this);
        d.Modus = 1;
        d.exec();
        return;
    }
    case 6: {
        TForm_GrdstForm_Faktor d(m_dienste, this);
        d.Setze_Datenquelle(m_ds);
        d.exec();
        return;
    }
    case 1:
    case 2: {
        if (nurLesen)
            return;
        // Both dialogs share a base class, so only the creation differs: row 1 gets the GFZ
        // dialog, row 2 the GRZ dialog.
        std::unique_ptr<TForm_Umrechnung_Faktor> d;
        if (Zeile == 1)
            d = std::make_unique<TForm_GFZ_Faktor>(m_dienste, this);
        else
            d = std::make_unique<TForm_GRZ_Faktor>(m_dienste, this);
        d->Setze_Modus(1);
        d->Setze_Datenquelle(m_ds);
        d->exec();
        break;
    }
    case 3: {
        if (Gesperrt())
            return;
        TForm_Flaeche_Faktor d(m_dienste, this);
        d.Setze_Modus(1);
        d.Setze_Datenquelle(m_ds);
        d.exec();
        break;
    }
    default: {
        if (nurLesen)
            return;
        // Rows 4 and 5 share this dialog and differ in its last argument: 1 for the kind of use, 2
        // for the construction.
        TForm_Nutz_Faktor d(m_dienste, this, Zeile == 4 ? 1 : 2);
        d.Setze_Modus(1);
        d.Setze_Datenquelle(m_ds);
        d.exec();
        break;
    }
    }
    Calculate();
}

void TForm_BodenpreisindexAnpAnBRW::Basis_BRW()
{
    if (!m_ds || !m_ds->isActive())
        return;
    // With the results shown, a value is picked and stored directly. Without them there is only a
    // key date to enter, and the stored base value is emptied.
    if (m_ergebnisse) {
        if (!Basis_BRW_Waehlen) {
            qz::Funktion_Nicht_Verfuegbar();
            return;
        }
        double wert = 0;
        // The picker runs before the lock is tested, so a read-only contract can still open it,
        // but the picked value is not stored.
        if (!Basis_BRW_Waehlen(this, wert) || Gesperrt())
            return;
        Fehler_Anzeigen([&] {
            Edit_DataSet(*m_ds);
            m_ds->fieldByName(QStringLiteral("BP_ANP_BASIS_BRW")).setAsFloat(wert);
        });
        Calculate();
        return;
    }
    TForm_BodenpreisindexAnpAnBRWStichtag d(this);
    const qz::data::Field *s = m_ds->findField(QStringLiteral("BP_ANP_BASIS_BRW_STICHTAG"));
    if (s && !s->isNull())
        d.Stichtag->setText(s->asDate().toString(QStringLiteral("dd.MM.yyyy")));
    if (d.exec() != static_cast<int>(qz::ModalResult::Ok) || Gesperrt())
        return;
    Fehler_Anzeigen([&] {
        Edit_DataSet(*m_ds);
        // The old base value belongs to the old key date, so its columns are emptied before the
        // new date is written. The date column is in the list as well: an empty input leaves it
        // null. Columns the record does not have are skipped.
        for (const char *f : kAbBasisSpalten)
            if (qz::data::Field *feld = m_ds->findField(QString::fromLatin1(f)))
                feld->clear();
        const QString text = d.Stichtag->text().trimmed();
        if (!text.isEmpty()) {
            // "30.02.2024" fits the pattern but is no calendar day, so it gives an invalid date
            // and ends in the message below.
            const QDate datum = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
            if (!datum.isValid())
                throw qz::Exception(QStringLiteral("'%1' ist kein gültiges Datum.").arg(text));
            m_ds->fieldByName(QStringLiteral("BP_ANP_BASIS_BRW_STICHTAG")).setValue(datum);
        }
    });
    Calculate();
}

void TForm_BodenpreisindexAnpAnBRW::FormShow()
{
    TForm_StdDlg::FormShow();
    if (DM_Bodenpreisindex)
        DM_Bodenpreisindex->Anpassungsdialog_Aktiv = true;
    // The list is loaded the first time the window shows and kept for later ones.
    if (!m_zustandsliste) {
        Fehler_Anzeigen([this] {
            m_zustandsliste = m_dienste.Datenbank.Create_IBQuery();
            m_zustandsliste->sql().setText(
                QStringLiteral("SELECT ID, BEZ FROM N_ERSCHL_BEITRAG ORDER BY SORT_ORDER, ID"));
            m_zustandsliste->open();
            m_zustaende->setDataSet(m_zustandsliste.get());
        });
    }
    if (!m_ds || !m_ds->isActive())
        return;
    // From here to the reset below Calculate() does nothing, so the record is calculated once,
    // when all switches and bindings are in place.
    m_fuellen = true;
    // Only the contract's own land row can be locked. For a record handed over by a caller the
    // boxes keep their state and the contract is not recalculated.
    if (Zentral()) {
        const bool aenderbar = !m_dienste.Vertrag.Get_Read_Only();
        CheckBox_Anpassung->setEnabled(aenderbar);
        RadioButton_Basis->setEnabled(aenderbar);
        RadioButton_BRW->setEnabled(aenderbar);
        for (QCheckBox *z : Zeilen)
            z->setEnabled(aenderbar);
        if (aenderbar)
            Fehler_Anzeigen([this] {
                Edit_DataSet(m_dienste.Vertrag.Land());
                // The contract's price step runs first, so that the Calculate() at the end works
                // on its result.
                m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Kaufpreis_Bereinigt);
            });
    }
    Schalter_Lesen();
    if (!Flag("BP_ANP_BASIS_BRW_FLAG") && !Gesperrt()) {
        const qz::data::Field *z = m_ds->findField(QStringLiteral("BRW_BABEITRAEGE"));
        // Only a stored 0 is replaced, not a null. The new value comes from the open contract's
        // land row even if the window edits another record: with 0 here and BRW_BASITUATION 3
        // there, 3 is stored. It is skipped for the base value, whose state is in another column.
        if (z && !z->isNull() && z->asInteger() == 0)
            Fehler_Anzeigen([this] {
                const qz::data::Field &situation =
                    m_dienste.Vertrag.Land().fieldByName(QStringLiteral("BRW_BASITUATION"));
                Edit_DataSet(*m_ds);
                m_ds->fieldByName(QStringLiteral("BRW_BABEITRAEGE")).setValue(situation.value());
            });
    }
    // Must follow the reading of the switches and the value filled in above, because it tests
    // CheckBox_Anpassung and binds the combo boxes to their columns.
    Steuerelemente_Aktualisieren();
    m_fuellen = false;
    Calculate();
}

void TForm_BodenpreisindexAnpAnBRW::done(int r)
{
    if (r == static_cast<int>(qz::ModalResult::Ok) && m_ds && m_ds->isActive() && !Gesperrt()) {
        // Stays false when an exception cuts the block short; the window then remains open with
        // the input still in it.
        bool gut = false;
        Fehler_Anzeigen([&] {
            if (Zentral()) {
                Edit_DataSet(*m_ds);
                m_ds->fieldByName(QStringLiteral("BODENPREISAENDERUNG_FLAG")).setAsInteger(1);
                const QVariant situation = m_ds->fieldByName(QStringLiteral("BRW_BASITUATION")).value();
                // Compares the column a combo box is bound to at the moment, so the check follows
                // the chosen switches. With situation 1 and a price state of 2 the message
                // appears. It only informs; the record is posted all the same.
                const auto anders = [&](const TQZ_DBLookupComboBox *c) {
                    const qz::data::Field *f = m_ds->findField(c->DataField());
                    return f && f->value() != situation;
                };
                if (anders(BRW_Zustand) || anders(Kaufpreis_Zustand))
                    qz::MessageDlg(kAbWiderspruch, qz::MessageType::Information, qz::DialogButton::Ok);
            }
            Post_DataSet(*m_ds);
            gut = true;
        });
        if (!gut)
            return;
    }
    // Reached on Cancel, or on OK once storing has succeeded, so the flag stays set while the
    // window remains open after an error.
    if (DM_Bodenpreisindex)
        DM_Bodenpreisindex->Anpassungsdialog_Aktiv = false;
    // An edit still open here has not been posted, as after Cancel or Escape, and its changes are
    // dropped.
    if (m_ds && m_ds->isActive() && !Gesperrt() && m_ds->isEditing())
        m_ds->cancel();
    TForm_StdDlg::done(r);
}

// Asks for a date as plain text and checks nothing itself. The caller fills Stichtag beforehand
// and, after OK, parses it as dd.MM.yyyy, the pattern the placeholder shows; an empty field means
// no key date.
TForm_BodenpreisindexAnpAnBRWStichtag::TForm_BodenpreisindexAnpAnBRWStichtag(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_BodenpreisindexAnpAnBRWStichtag"));
    setWindowTitle(QStringLiteral("Basis-Bodenrichtwert"));
    auto *flaeche = new QWidget(this);
    auto *l = new QHBoxLayout(flaeche);
    l->addWidget(new QLabel(QStringLiteral("Stichtag"), flaeche));
    Stichtag = new QLineEdit(flaeche);
    Stichtag->setObjectName(QStringLiteral("Edit_Stichtag"));
    Stichtag->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    l->addWidget(Stichtag);
    Hauptlayout->insertWidget(0, flaeche, 1);
}
