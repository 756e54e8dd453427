/*
 * Collects the contribution amounts of the open contract's land row and shows the purchase price
 * adapted by them. The input widgets are bound to the shared datasets, so there is no copying
 * back: done() posts or cancels the land row itself. Berechne() supplies the adjusted price and
 * runs at each showing, after a finished edit of an amount and after a table lookup that reports
 * success. In an editable contract it leaves the work to Beitrag_Anpassen, while in a read-only
 * one it only adds up stored columns.
 */
#include "contract/ui/tform_beitrag.h"

#include "contract/beitragsanpassung.h"
#include "contract/ui/brw_auswahl.h"
#include "contract/ui/tform_landseiten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QAction>
#include <QToolButton>

#include <QGridLayout>
#include <QLabel>

namespace {

// A row has either a fixed caption or, when text is set, an editable description column in its
// place; rechte is used only in the second case.
struct BeitragZeile {
    const char *caption;
    const char *feld;
    const char *text = nullptr; // the free description (extendable list N_ANP_SONSTIGE)
    int rechte = 0;
};

// the six amounts in the order of the dialog
const BeitragZeile kBeitragZeilen[] = {
    {"(erstmalige) Erschließung:", "ANP_ERSCHL"},    {"(nachmaliger Straßen-) Ausbau:", "ANP_STR_AUSBAU"},
    {"Kanalbau (Abwasser):", "ANP_KANALBAU"},        {"Naturschutzmaßnahmen:", "ANP_NATURSCHUTZ"},
    {"", "ANP_SONST1_WERT", "ANP_SONST1_TEXT", 166}, {"", "ANP_SONST2_WERT", "ANP_SONST2_TEXT", 167},
};

// A list of the contribution states (N_ERSCHL_BEITRAG) on a column.
TQZ_DBLookupComboBox *beitragZustand(QWidget *eltern, qz::data::DataSource *quelle, const char *feld)
{
    auto *c = new TQZ_DBLookupComboBox(eltern);
    c->setObjectName(QStringLiteral("F_") + QString::fromLatin1(feld));
    TDM_Nachschlagelisten_ubbl *listen = qz::contract::Landlisten();
    // Without the lookup module the box gets no list source, yet it stays bound to its column.
    c->SetListSource(listen ? listen->Quelle(QStringLiteral("DS_N_ERSCHL_BEITRAG")) : nullptr);
    c->SetKeyField(QStringLiteral("ID"));
    c->SetListField(QStringLiteral("BEZ"));
    c->SetDataSource(quelle);
    c->SetDataField(QString::fromLatin1(feld));
    return c;
}

bool beitragNurLesen(qz::Vertragssitzung &v)
{
    return v.Get_Read_Only();
}

} // namespace

TForm_beitrag::TForm_beitrag(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_beitrag"));
    setWindowTitle(QStringLiteral("Beitragsanpassung (Kaufpreis)"));
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    int zeile = 0;
    raster->addWidget(new QLabel(QStringLiteral("Zur Anpassung an den BRW beim Erfassungsgrundstück"), flaeche),
                      zeile++, 0, 1, 3);
    raster->addWidget(new QLabel(QStringLiteral("zu berücksichtigende Beiträge für:"), flaeche), zeile++, 0, 1, 3);
    // The object name is what Edit() searches for, so the prefix must be the same in both places.
    // A calculated field is also made read-only, so that its value cannot be overtyped.
    const auto edit = [&](qz::data::DataSource *quelle, const char *feld, bool berechnet) {
        auto *e = new TQZ_DBEdit(flaeche);
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromLatin1(feld));
        e->SetDataSource(quelle);
        e->SetDataField(QString::fromLatin1(feld));
        if (berechnet) {
            e->setQZ_EditType(ttCalc);
            e->SetReadOnly(true);
        }
        return e;
    };
    qz::data::DataSource *land = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand);
    qz::data::DataSource *vertrag = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Vertragsdaten);

    Panel_Kaufpreis = new QWidget(flaeche);
    auto *pk = new QHBoxLayout(Panel_Kaufpreis);
    pk->setContentsMargins(0, 0, 0, 0);
    pk->addWidget(new QLabel(QStringLiteral("Kaufpreis"), Panel_Kaufpreis));
    pk->addWidget(edit(vertrag, "BODENWERT_REL_RD", true));
    pk->addWidget(new QLabel(QStringLiteral("€/m²"), Panel_Kaufpreis));
    QWidget *zustand = beitragZustand(Panel_Kaufpreis, land, "ERSCHL_BEITRAG");
    // The state of the unadjusted price is only displayed here; the state that belongs to the
    // adjusted price has its own list further down, on KAUFPREIS_BABEITRAEGE.
    zustand->setEnabled(false);
    pk->addWidget(zustand);
    raster->addWidget(Panel_Kaufpreis, zeile++, 0, 1, 3);

    for (const BeitragZeile &z : kBeitragZeilen) {
        if (z.text) {
            auto *c = new TQZIBComboEdit(flaeche);
            c->setObjectName(QStringLiteral("F_") + QString::fromLatin1(z.text));
            c->SetDataSource(land);
            c->SetDataField(QString::fromLatin1(z.text));
            c->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
            c->SetIB_TableName(QStringLiteral("N_ANP_SONSTIGE"));
            c->DatafieldListe = QStringLiteral("BEZ");
            c->QZIDErweiterteRechte = z.rechte;
            // Remembered because the read-only state of these lists depends on the contract and is
            // set anew by showEvent().
            m_listen << c;
            raster->addWidget(c, zeile, 0);
        } else {
            // The captions contain umlauts and need fromUtf8(); for the plain ASCII column names
            // fromLatin1() is enough.
            raster->addWidget(new QLabel(QString::fromUtf8(z.caption), flaeche), zeile, 0);
        }
        TQZ_DBEdit *e = edit(land, z.feld, false);
        raster->addWidget(e, zeile, 1);
        raster->addWidget(new QLabel(QStringLiteral("€/m²"), flaeche), zeile, 2);
        // editingFinished comes with Return or the loss of focus and not with each keystroke, so
        // half-typed amounts do not start a calculation.
        connect(e, &QLineEdit::editingFinished, this, [this] { Berechne(); });
        // the amount from the table of contributions, the town information
        auto *tabelle = new QToolButton(flaeche);
        tabelle->setObjectName(QStringLiteral("Tabelle_") + QString::fromLatin1(z.feld));
        tabelle->setText(QStringLiteral("..."));
        tabelle->setToolTip(QStringLiteral("Erschließungsbeiträge u.a."));
        raster->addWidget(tabelle, zeile, 3);
        // The column name is captured by value, so each button keeps its own target column after
        // the loop has moved on.
        connect(tabelle, &QToolButton::clicked, this, [this, feld = QString::fromLatin1(z.feld)] {
            Fehler_Anzeigen([&] {
                // Only a lookup that returns true leads to a new calculation; otherwise the
                // figures shown stay as they are.
                if (qz::contract::Start_Nachschlag(this, m_dienste.Vertrag,
                                                   m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand),
                                                   feld, QStringLiteral("Erschließungsbeiträge u.a.")))
                    Berechne();
            });
        });
        auto *orte = new QToolButton(flaeche);
        orte->setObjectName(QStringLiteral("Infodaten_") + QString::fromLatin1(z.feld));
        orte->setText(QStringLiteral("i"));
        orte->setToolTip(QStringLiteral("Orts-Infodatenbank"));
        raster->addWidget(orte, zeile, 4);
        connect(orte, &QToolButton::clicked, this, [this] { Ortsinfo(); });
        ++zeile;
    }
    raster->addWidget(new QLabel(QStringLiteral("zu berücksichtigende Beiträge insgesamt"), flaeche), zeile, 0);
    raster->addWidget(edit(land, "ANP_ZUSCHLAEGE", true), zeile, 1);
    raster->addWidget(new QLabel(QStringLiteral("€/m²"), flaeche), zeile++, 2);

    Panel_Angepasst = new QWidget(flaeche);
    auto *pa = new QHBoxLayout(Panel_Angepasst);
    pa->setContentsMargins(0, 0, 0, 0);
    pa->addWidget(new QLabel(QStringLiteral("="), Panel_Angepasst));
    // The adjusted price is a plain label and not a bound edit, because Berechne() works it out
    // and fills it in as formatted text.
    Label_Angepasst = new QLabel(Panel_Angepasst);
    Label_Angepasst->setObjectName(QStringLiteral("Label_Angepasst"));
    pa->addWidget(Label_Angepasst);
    pa->addWidget(new QLabel(QStringLiteral("€/m²  angepasster Kaufpreis"), Panel_Angepasst));
    pa->addWidget(beitragZustand(Panel_Angepasst, land, "KAUFPREIS_BABEITRAEGE"));
    raster->addWidget(Panel_Angepasst, zeile++, 0, 1, 3);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

// Finds an edit by the object name given in the constructor: "ANP_ERSCHL" leads to
// DBEdit_ANP_ERSCHL. The result is null for a column without such an edit, for example
// ANP_SONST1_TEXT, whose list is named F_ANP_SONST1_TEXT.
TQZ_DBEdit *TForm_beitrag::Edit(const QString &Feld) const
{
    return findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_") + Feld);
}

QString TForm_beitrag::Angepasster_Kaufpreis() const
{
    // isHidden() reflects the panel's own flag as set by Berechne(), whereas isVisible() would
    // also be false whenever the dialog itself is not on the screen.
    return Panel_Angepasst->isHidden() ? QString() : Label_Angepasst->text();
}

void TForm_beitrag::Berechne()
{
    // Without an open contract row nothing is touched, so panels and label keep their last state.
    if (!m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive())
        return;
    // Stays empty when no adjusted price applies to the contract; this alone decides below whether
    // the two panels are shown.
    std::optional<double> p;
    if (beitragNurLesen(m_dienste.Vertrag)) {
        const qz::data::Field &art =
            m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).fieldByName(QStringLiteral("ART"));
        // A contract without a kind, or with a kind for which the price is not to be shown, leaves
        // p empty.
        if (!art.isNull() && qz::contract::Beitrag_Preis_Sichtbar(art.asInteger())) {
            const qz::data::Field &s = m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand)
                                           .fieldByName(QStringLiteral("ANP_ZUSCHLAEGE"));
            const qz::data::Field &rd = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten)
                                            .fieldByName(QStringLiteral("BODENWERT_REL_RD"));
            // The stored sum and the stored price per square metre are only read, and a null
            // counts as 0. With ANP_ZUSCHLAEGE 12.50 and BODENWERT_REL_RD 80.00 the label shows
            // 92.50; with a null sum it shows 80.00.
            p = (s.isNull() ? 0.0 : s.asFloat()) + (rd.isNull() ? 0.0 : rd.asFloat());
        }
    } else {
        p = qz::contract::Beitrag_Anpassen(m_dienste.Vertrag);
    }
    // The test is for the presence of a price and not for its amount, so a price of 0 is still
    // displayed.
    Panel_Kaufpreis->setVisible(p.has_value());
    Panel_Angepasst->setVisible(p.has_value());
    Label_Angepasst->setText(p ? qz::text::formatFixed(*p, 2, true) : QString());
}

void TForm_beitrag::Ortsinfo()
{
    // the main window's town information for the contract's postcode and town
    QWidget *haupt = window() && window()->parentWidget() ? window()->parentWidget()->window() : nullptr;
    // The action is found by its object name in the top-level window of the dialog's owner, so
    // this form needs no knowledge of the main window's class. Renaming the action there, or
    // opening the dialog without an owner, ends in the "not available" message.
    QAction *a = haupt ? haupt->findChild<QAction *>(QStringLiteral("Action_Buero_Orts_Infodatenbank")) : nullptr;
    if (!a) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    a->trigger();
}

void TForm_beitrag::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // Set at each showing and not once in the constructor, since the contract's read-only state
    // may differ by then.
    for (TQZIBComboEdit *c : m_listen)
        c->SetReadOnly(beitragNurLesen(m_dienste.Vertrag));
    Berechne();
    if (TQZ_DBEdit *erst = Edit(QStringLiteral("ANP_ERSCHL")))
        erst->setFocus();
}

// The inputs work directly on the land row, so closing has to settle its pending edits: Accepted
// posts them, any other result cancels them if the dataset is open. A read-only contract skips
// both.
void TForm_beitrag::done(int r)
{
    if (!beitragNurLesen(m_dienste.Vertrag)) {
        qz::data::Query &land = m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
        if (r == QDialog::Accepted)
            Post_DataSet(land);
        else if (land.isActive())
            land.cancel();
    }
    TForm_StdDlg::done(r);
}
