/*
 * Lets the user choose one of three models for the management costs and edit the default settings
 * of that model. A static table describes each setting: its caption, its entries and its default
 * per model. Constructor, display and saving all walk this table by index, with m_listen and
 * m_zeilen running parallel to it. A change of model reloads the lists from the database settings,
 * and OK writes the model and its applicable lists and commits.
 */
#include "dbwart/ui/tform_bwk_anteile.h"

#include "core/tdbeinstellungen.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"

#include "dbwart/fehlertext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

// These strings address the stored settings, so a changed letter could leave saved values unread.
const QString kBwkModellGruppe = QStringLiteral("BWK_MODELl");
const QString kBwkModellKuerzel = QStringLiteral("BEWIRTSCHAFTUNG");
const QString kBwkGruppe = QStringLiteral("BWK_ANTEILE");
constexpr int kBwkModelle = 3;
constexpr int kBwkNicht = -1; // the model neither shows nor stores the key

// One setting. The numbers in vorgabe are positions in eintraege, one per model: VERWALTUNG has 1
// for model 0, which is "pauschal".
struct BwkSchluessel {
    const char *name, *beschriftung;
    QStringList eintraege;
    int vorgabe[kBwkModelle];
    bool anteil; // one of the shares (hidden by model 1)
};

// The stored value is the position in such a list, so entries may be added at the end but not
// moved. BETRIEB does this with its fourth entry, and VERWALTUNG takes only the first two.
const QStringList kBwkDrei = {QStringLiteral("prozentual vom Rohertrag"), QStringLiteral("pauschal"),
                           QStringLiteral("pauschal je m²")};

const std::vector<BwkSchluessel> &BwkSchluesseltabelle()
{
    // Built at the first call and kept, so the references handed out stay valid. The order of the
    // rows is also the order on screen.
    static const std::vector<BwkSchluessel> t = {
        {"VERWALTUNG", "Verwaltungskosten", kBwkDrei.mid(0, 2), {1, kBwkNicht, 1}, true},
        {"INSTANDHALTUNG", "Instandhaltungskosten", kBwkDrei, {2, kBwkNicht, 2}, true},
        {"SCHÖNHEIT", "Schönheitsreparaturen", kBwkDrei, {2, kBwkNicht, 2}, true},
        {"MIETAUSFALLWAGNIS", "Mietausfallwagnis", kBwkDrei, {0, kBwkNicht, 0}, true},
        {"BETRIEB", "Betriebskosten", kBwkDrei + QStringList {QStringLiteral("Einzelaufstellung")}, {1, kBwkNicht, 1}, true},
        {"ANSATZ",
         "Ansatz der BWK",
         {QStringLiteral("gemeinsam für alle Mieteinheiten ansetzen"),
          QStringLiteral("einzeln für jede Mieteinheit ansetzen"), QStringLiteral("einzeln für BWK-Einheiten")},
         {0, 0, 0},
         false},
        {"BERECHNUNG",
         "Berechnung der BWK",
         {QStringLiteral("gemeinsam für alle BWK-Anteile berechnen"),
          QStringLiteral("einzeln für jeden BWK-Anteil berechnen")},
         {0, 0, 1},
         false},
        {"BERECHNUNGSANSATZ",
         "Berechnungsansatz der BWK",
         {QStringLiteral("prozentual vom Rohertrag"), QStringLiteral("pauschal in €"),
          QStringLiteral("pauschal in €/m² Nutz-/Wohnfl. [NF/WF]")},
         {0, 0, kBwkNicht},
         false},
    };
    return t;
}

// Each model has its own stored value: VERWALTUNG becomes "VERWALTUNG0" for model 0 and
// "VERWALTUNG2" for model 2. The names are read as UTF-8 because one contains an umlaut.
QString bwkKuerzel(const BwkSchluessel &s, int modell)
{
    return QString::fromUtf8(s.name) + QString::number(modell);
}

bool bwkGilt(const BwkSchluessel &s, int modell)
{
    // The range test protects the array access, since a combo box without a selection gives -1.
    // For model 1, ANSATZ applies (default 0) but VERWALTUNG does not (kBwkNicht).
    return modell >= 0 && modell < kBwkModelle && s.vorgabe[modell] != kBwkNicht;
}

} // namespace

TForm_BWK_Anteile::TForm_BWK_Anteile(fb::Database &db, QWidget *owner)
    : QDialog(owner)
    , ComboBox_Bewirtschaftungskosten(new QComboBox)
    , GroupBox_Anteile(new QGroupBox(QStringLiteral(" Bewertungsansätze der BWK-Anteile ")))
    , GroupBox_Ansatz(new QGroupBox(QStringLiteral(" Ansatz und Berechnung ")))
    , Button_OK(new QPushButton(QStringLiteral("&OK")))
    , Button_Cancel(new QPushButton(QStringLiteral("&Abbrechen")))
    , m_db(db)
{
    setObjectName(QStringLiteral("Form_BWK_Anteile"));
    setWindowTitle(QStringLiteral("Vorgabewerte Bewertungsansätze einzelnen BWK-Anteile"));
    ComboBox_Bewirtschaftungskosten->setObjectName(QStringLiteral("ComboBox_Bewirtschaftungskosten"));
    // The position in this list is the model number, so order and count must match the vorgabe
    // arrays and kBwkModelle. The blank entry is model 0, with settings of its own.
    ComboBox_Bewirtschaftungskosten->addItems({QString(), QStringLiteral("Tarnholt"), QStringLiteral("ImmoWertV21")});
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    auto *modell = new QGroupBox(QStringLiteral(" Bewirtschaftungskosten nach folgenden Modell  "));
    (new QVBoxLayout(modell))->addWidget(ComboBox_Bewirtschaftungskosten);
    auto *anteile = new QFormLayout(GroupBox_Anteile);
    auto *ansatz = new QVBoxLayout(GroupBox_Ansatz);
    for (const BwkSchluessel &s : BwkSchluesseltabelle()) {
        auto *liste = new QComboBox;
        liste->setObjectName(QStringLiteral("ComboBox_%1").arg(QString::fromUtf8(s.name)));
        // The bare name without a model number, by which Liste() finds the combo box.
        liste->setProperty("schluessel", QString::fromUtf8(s.name));
        liste->addItems(s.eintraege);
        m_listen.push_back(liste);
        // m_zeilen holds whatever must be hidden for the setting: the combo box itself for a share
        // in the form layout, the surrounding box for the others.
        if (s.anteil) {
            anteile->addRow(QString::fromUtf8(s.beschriftung), liste);
            m_zeilen.push_back(liste);
        } else {
            auto *box = new QGroupBox(QStringLiteral(" %1 ").arg(QString::fromUtf8(s.beschriftung)));
            (new QVBoxLayout(box))->addWidget(liste);
            ansatz->addWidget(box);
            m_zeilen.push_back(box);
        }
    }
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button_OK);
    knoepfe->addWidget(Button_Cancel);
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(modell);
    haupt->addWidget(GroupBox_Anteile);
    haupt->addWidget(GroupBox_Ansatz);
    haupt->addStretch();
    haupt->addLayout(knoepfe);
    // Keeps the dialog at the size its layout asks for, so it shrinks and grows with the rows
    // shown.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        Button_OKClick();
        accept();
    });
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Loads the stored state before the signal is connected, so the change handler does not run
    // during construction.
    FormShow();
    connect(ComboBox_Bewirtschaftungskosten, &QComboBox::currentIndexChanged, this,
            [this] { Fehler_Anzeigen([this] { ComboBox_BewirtschaftungskostenChange(); }); });
}

QComboBox *TForm_BWK_Anteile::Liste(const QString &schluessel) const
{
    for (QComboBox *l : m_listen)
        if (l->property("schluessel").toString() == schluessel)
            return l;
    return nullptr;
}

void TForm_BWK_Anteile::FormShow()
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    const int n = store.ReadInteger(kBwkModellGruppe, kBwkModellKuerzel, 0);
    // With the signal blocked, a later call of FormShow does not show the model twice, once by the
    // signal and once by the call below.
    const QSignalBlocker still(ComboBox_Bewirtschaftungskosten);
    // A stored number outside 0 to 2, say 7, selects nothing, and Zeige_Modell(-1) then hides the
    // settings.
    ComboBox_Bewirtschaftungskosten->setCurrentIndex(n >= 0 && n < kBwkModelle ? n : -1);
    Zeige_Modell(ComboBox_Bewirtschaftungskosten->currentIndex());
}

void TForm_BWK_Anteile::ComboBox_BewirtschaftungskostenChange()
{
    Zeige_Modell(ComboBox_Bewirtschaftungskosten->currentIndex());
}

void TForm_BWK_Anteile::Zeige_Modell(int n)
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    const auto &tabelle = BwkSchluesseltabelle();
    bool anteileSichtbar = false;
    for (size_t i = 0; i < tabelle.size(); ++i) {
        const bool an = bwkGilt(tabelle[i], n);
        m_zeilen[i]->setVisible(an);
        if (tabelle[i].anteil) {
            // Hides the label along with the list, which hiding the list alone does not ask of the
            // form.
            if (auto *form = qobject_cast<QFormLayout *>(GroupBox_Anteile->layout()))
                form->setRowVisible(m_zeilen[i], an);
            anteileSichtbar = anteileSichtbar || an;
        }
        // Reads the value of this model, with the table's default if none is stored: BERECHNUNG
        // under model 2 reads "BERECHNUNG2" and falls back to 1. Choices not yet saved are
        // overwritten when the model changes.
        if (an)
            m_listen[i]->setCurrentIndex(store.ReadInteger(kBwkGruppe, bwkKuerzel(tabelle[i], n), tabelle[i].vorgabe[n]));
    }
    // Under model 1 none of the five shares applies, so the whole group goes rather than staying
    // as an empty frame.
    GroupBox_Anteile->setVisible(anteileSichtbar);
    GroupBox_Ansatz->setVisible(n >= 0 && n < kBwkModelle);
    adjustSize();
}

void TForm_BWK_Anteile::Button_OKClick()
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    const int n = ComboBox_Bewirtschaftungskosten->currentIndex();
    // Without a selection this stores -1. No setting passes bwkGilt then, so nothing else is
    // written, and the next FormShow reads -1 and again selects nothing.
    store.WriteInteger(kBwkModellGruppe, kBwkModellKuerzel, n);
    const auto &tabelle = BwkSchluesseltabelle();
    // Only the keys of the chosen model are written; values stored for the other models stay as
    // they were.
    for (size_t i = 0; i < tabelle.size(); ++i)
        if (bwkGilt(tabelle[i], n))
            store.WriteInteger(kBwkGruppe, bwkKuerzel(tabelle[i], n), m_listen[i]->currentIndex());
    // This is the database's shared default transaction, so other work pending in it is committed
    // as well.
    if (fb::Transaction *t = m_db.defaultTransaction(); t && t->isActive())
        t->commit();
}

} // namespace qz::dbwart
