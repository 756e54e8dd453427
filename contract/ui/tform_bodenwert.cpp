/*
 * Shows the steps from BRW_WERT to BW_BA_ZUST_FREI on the open contract's land row and lets the
 * user switch the adjustment factors on and off. The check boxes are not bound to data: FormShow()
 * sets them from the row, Auswahl() gathers them for the calculation, and done() writes them back
 * on OK. A click on one of them runs Setze_Anpassungen(), which updates the enabled states and
 * then recalculates. The calculation works on the row in edit state, until done() posts or cancels
 * it.
 */
#include "contract/ui/tform_bodenwert.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "landindex/ui/tform_lage_faktor.h"
#include "landindex/ui/tform_stichtag_anpassung.h"
#include "landindex/ui/tform_umrechnung_faktor.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

using qz::contract::Bodenwertzeile;

namespace {

bool bwNurLesen(qz::Vertragssitzung &v)
{
    return v.Get_Read_Only();
}

qz::data::Query *bwLand(qz::Vertragssitzung &v)
{
    return &v.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
}

// The enum value is the index into Zeilen, Mal, Faktoren and Assistenten, so the position in the
// table below affects only the layout.
struct BwZeile {
    Bodenwertzeile zeile;
    const char *name, *caption;
    int hilfe;
};
// in the order of the dialog; the location value level follows the kind of use
const BwZeile kBwZeilen[] = {
    {Bodenwertzeile::Zeit, "CheckBox3", "an die Zeit", 102720},
    {Bodenwertzeile::Lage, "CheckBox5", "an die Lage", 102730},
    {Bodenwertzeile::BaulNutz, "CheckBox13", "an die Art d. baul. Nutzung", 102770},
    {Bodenwertzeile::GFZ, "CheckBox7", "an die (W)GFZ", 102740},
    {Bodenwertzeile::GRZ, "CheckBox9", "an die GRZ", 102750},
    {Bodenwertzeile::Flaeche, "CheckBox11", "an die Grundstücksfläche", 102760},
    {Bodenwertzeile::Bauweise, "CheckBox15", "an die Bauweise", 102775},
    {Bodenwertzeile::Grdstform, "CheckBox17", "an die Grundstücksform", 102780},
};

} // namespace

TForm_Bodenwert::TForm_Bodenwert(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Bodenwert"));
    setWindowTitle(QStringLiteral("Bodenwert"));
    setProperty("HelpContext", 102825);
    qz::data::DataSource *land = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    int zeile = 0;
    // Appends one line of the grid. The row counter moves on in the last addWidget() call, so a
    // further cell of the same line has to be added before it.
    const auto wert = [&](const char *caption, const char *zeichen, const char *feld, bool berechnet) {
        r->addWidget(new QLabel(QString::fromUtf8(caption), flaeche), zeile, 0);
        r->addWidget(new QLabel(QString::fromUtf8(zeichen), flaeche), zeile, 1);
        auto *e = new TQZ_DBEdit(flaeche);
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromLatin1(feld));
        e->SetDataSource(land);
        e->SetDataField(QString::fromLatin1(feld));
        if (berechnet) {
            e->setQZ_EditType(ttCalc);
            e->SetReadOnly(true);
        }
        r->addWidget(e, zeile, 2);
        r->addWidget(new QLabel(QStringLiteral("€/m ²"), flaeche), zeile++, 3);
        return e;
    };
    wert("Bodenrichtwert", "", "BRW_WERT", true);
    TQZ_DBEdit *beitraege = wert("im BRW nicht enthaltene Beiträge u. ä.", "+", "BRW_NICHTENTHBEITR", false);
    connect(beitraege, &QLineEdit::editingFinished, this, [this] { Berechne_Bodenwert(); });
    wert("Bodenrichtwert", "=", "BRW_BAFREI", true);
    CheckBox1 = new QCheckBox(QStringLiteral("Anpassungen an den\nBodenrichtwert übernehmen"), flaeche);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    r->addWidget(CheckBox1, zeile, 0);
    r->addWidget(new QLabel(QStringLiteral("Anpassungsfaktoren"), flaeche), zeile++, 2);
    // clicked is sent for user actions and not for setChecked(), so FormShow() can set all boxes
    // without starting a calculation for each of them.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { Setze_Anpassungen(); });
    for (const BwZeile &z : kBwZeilen) {
        const int i = static_cast<int>(z.zeile);
        auto *c = new QCheckBox(QString::fromUtf8(z.caption), flaeche);
        c->setObjectName(QString::fromLatin1(z.name));
        c->setProperty("HelpContext", z.hilfe);
        connect(c, &QCheckBox::clicked, this, [this] { Setze_Anpassungen(); });
        Zeilen[i] = c;
        Mal[i] = new QLabel(QStringLiteral("x"), flaeche);
        auto *e = new TQZ_DBEdit(flaeche);
        e->setObjectName(QStringLiteral("DBEdit_")
                         + QString::fromLatin1(qz::contract::Bodenwert_Faktorspalte(z.zeile)));
        e->SetDataSource(land);
        e->SetDataField(QString::fromLatin1(qz::contract::Bodenwert_Faktorspalte(z.zeile)));
        // The factor is for display only; it is the column in the row that changes, for example
        // through an assistant.
        e->SetReadOnly(true);
        Faktoren[i] = e;
        r->addWidget(c, zeile, 0);
        r->addWidget(Mal[i], zeile, 1);
        r->addWidget(e, zeile, 2);
        // The plot shape gets no assistant, which is why Schalte_Faktorzeile() tests the button
        // for null.
        if (z.zeile != Bodenwertzeile::Grdstform) {
            auto *b = new TQZBitBtn(flaeche);
            b->setToolTip(QStringLiteral("Umrechnungs-Assistent"));
            Setze_Assistent_Glyph(b, false);
            if (z.zeile == Bodenwertzeile::Lage) {
                // the location assistant only shows and edits the partial
                // factors; the land value follows at the next showing
                connect(b, &QPushButton::clicked, this, [this] {
                    TForm_Lage_Faktor dialog(m_dienste, this);
                    dialog.exec();
                });
            } else {
                // Inside the lambda, zeile is a copy of the enum value and hides the grid row
                // counter of the same name.
                connect(b, &QPushButton::clicked, this, [this, zeile = z.zeile] { Assistent_Oeffnen(zeile); });
            }
            Assistenten[i] = b;
            r->addWidget(b, zeile, 3);
        }
        ++zeile;
        // The intermediate value belongs directly below this row; wert() moves the row counter on
        // by itself.
        if (z.zeile == Bodenwertzeile::BaulNutz)
            wert("Lagewertniveau zum Kaufzeitpunkt", "=", "BW_ANP_LZK_WERT", true);
    }
    wert("Bodenwert", "=", "BW_BA_ZUST_FREI", true);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

TQZ_DBEdit *TForm_Bodenwert::Edit(const QString &Feld) const
{
    return findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_") + Feld);
}

// Takes the ticks as they are, even from disabled boxes. With CheckBox1 off, Anpassen is false
// while the single choices are kept and come back when it is switched on again.
qz::contract::Bodenwert_Auswahl TForm_Bodenwert::Auswahl() const
{
    qz::contract::Bodenwert_Auswahl a;
    a.Anpassen = CheckBox1->isChecked();
    for (int i = 0; i < qz::contract::kBodenwertzeilen; ++i)
        a.Zeilen[static_cast<size_t>(i)] = Zeilen[static_cast<size_t>(i)]->isChecked();
    return a;
}

void TForm_Bodenwert::Berechne_Bodenwert()
{
    qz::data::Query *land = bwLand(m_dienste.Vertrag);
    if (bwNurLesen(m_dienste.Vertrag) || !land || !land->isActive())
        return;
    Fehler_Anzeigen([&] {
        // The row has to be in edit state before the calculation stores its results in it.
        Edit_DataSet(*land);
        qz::contract::Berechne_Bodenwert(*land, Auswahl());
    });
}

void TForm_Bodenwert::Schalte_Faktorzeile(int Zeile, bool Ein)
{
    // Zeile counts from 1 and the arrays from 0, so row 2 is index 1; the caller passes its index
    // plus one.
    const auto i = static_cast<size_t>(Zeile - 1);
    Mal[i]->setEnabled(Ein);
    Faktoren[i]->setEnabled(Ein);
    // the location assistant is not part of its row
    if (Assistenten[i] && Zeile != 2)
        Assistenten[i]->setEnabled(Ein);
}

// Runs the assistant for one row as a modal dialog and recalculates afterwards. The result of
// exec() is not consulted, so the land value is also brought up to date after a cancelled
// assistant.
void TForm_Bodenwert::Assistent_Oeffnen(qz::contract::Bodenwertzeile Zeile)
{
    if (bwNurLesen(m_dienste.Vertrag))
        return;
    switch (Zeile) {
    case Bodenwertzeile::Zeit: {
        TForm_Stichtag_Anpassung d(m_dienste, this);
        d.exec();
        break;
    }
    case Bodenwertzeile::GFZ: {
        TForm_GFZ_Faktor d(m_dienste, this);
        d.exec();
        break;
    }
    case Bodenwertzeile::GRZ: {
        TForm_GRZ_Faktor d(m_dienste, this);
        d.exec();
        break;
    }
    case Bodenwertzeile::Flaeche: {
        TForm_Flaeche_Faktor d(m_dienste, this);
        d.exec();
        break;
    }
    case Bodenwertzeile::BaulNutz:
    case Bodenwertzeile::Bauweise: {
        // Both rows share one dialog, told apart by the last argument: 2 for Bauweise, 1 for
        // BaulNutz.
        TForm_Nutz_Faktor d(m_dienste, this, Zeile == Bodenwertzeile::Bauweise ? 2 : 1);
        d.exec();
        break;
    }
    // Lage is handled by its own button and Grdstform has none, so neither has a case here; this
    // way out skips the calculation.
    default: return;
    }
    Berechne_Bodenwert();
}

void TForm_Bodenwert::Setze_Anpassungen()
{
    const bool an = CheckBox1->isChecked();
    for (size_t i = 0; i < Zeilen.size(); ++i) {
        // CheckBox1 carries the read-only state set by FormShow(), so asking for it keeps the rows
        // locked in a read-only contract even when adjustments are switched on.
        Zeilen[i]->setEnabled(an && CheckBox1->isEnabled());
        // A factor counts as active only if both the main box and the row's own box are ticked.
        Schalte_Faktorzeile(static_cast<int>(i) + 1, an && Zeilen[i]->isChecked());
    }
    Berechne_Bodenwert();
}

void TForm_Bodenwert::FormShow()
{
    TForm_StdDlg::FormShow();
    const bool nurLesen = bwNurLesen(m_dienste.Vertrag);
    qz::data::Query *land = bwLand(m_dienste.Vertrag);
    CheckBox1->setEnabled(!nurLesen);
    for (QCheckBox *c : Zeilen)
        c->setEnabled(!nurLesen);
    if (land && land->isActive()) {
        // The stored choice has to be in the boxes before Setze_Anpassungen() runs at the end,
        // because the enabled states and the calculation are derived from them.
        const qz::contract::Bodenwert_Auswahl a = qz::contract::Bodenwert_Auswahl_aus(*land);
        CheckBox1->setChecked(a.Anpassen);
        for (size_t i = 0; i < Zeilen.size(); ++i)
            Zeilen[i]->setChecked(a.Zeilen[i]);
        if (!nurLesen)
            Fehler_Anzeigen([land] {
                Edit_DataSet(*land);
                // The partial factors may have changed since the last showing, so the location
                // factor is renewed first and the land value calculated below already uses it.
                qz::contract::Berechne_Lagefaktor_Bodenwert(*land);
            });
    }
    Setze_Anpassungen();
}

void TForm_Bodenwert::done(int r)
{
    qz::data::Query *land = bwLand(m_dienste.Vertrag);
    if (!bwNurLesen(m_dienste.Vertrag) && land && land->isActive()) {
        if (r == static_cast<int>(qz::ModalResult::Ok)) {
            bool gut = false;
            Fehler_Anzeigen([&] {
                Edit_DataSet(*land);
                // The boxes are not bound to columns, so their state has to be put into the row
                // before it is posted.
                qz::contract::Bodenwert_Auswahl_Schreiben(*land, Auswahl());
                Post_DataSet(*land);
                gut = true;
            });
            // If writing or posting threw, gut is still false and the dialog stays open, with the
            // row not cancelled.
            if (!gut)
                return;
        } else if (land->isEditing()) {
            // FormShow() has already put the row into edit state and calculated in it, so there
            // may be changes to discard even if the user touched nothing.
            land->cancel();
        }
    }
    TForm_StdDlg::done(r);
}
