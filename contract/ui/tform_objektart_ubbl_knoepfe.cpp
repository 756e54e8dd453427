// The buttons of the page of undeveloped land beyond its fields: the
// standard-land-value picker, the value-from-table buttons of the location
// factors and of the contributions, the conversion of the price to the
// standard land value, and the help contexts by object type.

#include "contract/landseiten.h"
#include "contract/ui/brw_auswahl.h"
#include "contract/ui/tform_landseiten.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "landindex/ui/tform_bodenpreisindexanpanbrw.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {

// The table buttons: caption, target field and table kind.
struct UkTabelle {
    // feld is plain ASCII and read as Latin-1, while caption and tabelle may carry umlauts or ß
    // and must go through fromUtf8.
    const char *caption, *feld, *tabelle;
};
// feld does three jobs: it finds the edit whose grid row the button joins, forms the button's
// object name, and names the column handed to the lookup.
const UkTabelle kUkLageTabellen[] = {
    {"BRW-Zone", "LAGE_RELATIV_FAKT", "BRW-Zone"},
    {"Himmelsrichtung", "LAGE_HIMMEL_FAKT", "Himmelsrichtung"},
    {"Erschließungssystem", "LAGE_ERSCHLIESS_FAKT", "Erschließungssystem"},
    {"Sonstige", "LAGE_SONSTIGE_FAKT", "Sonstige"},
};
const UkTabelle kUkBeitraege {"Erschließungsbeiträge u.a.", "ANP_ZUSCHLAEGE", "Erschließungsbeiträge u.a."};

// Gives the grid row of w, or -1 when w is null or does not sit directly in this grid. QGridLayout
// refuses a widget at a negative row, so the fields must be laid out before their buttons are
// added.
int ukZeile(QGridLayout *r, QWidget *w)
{
    int zeile = -1, spalte = 0, zs = 0, ss = 0;
    const int i = w ? r->indexOf(w) : -1;
    if (i >= 0)
        r->getItemPosition(i, &zeile, &spalte, &zs, &ss);
    return zeile;
}

} // namespace

// Runs after the three groups have their grid layouts and fields, and after gbBodenpreisaenderung
// exists with its own grid: the casts are unchecked and the button rows are read from the fields
// already placed.
void TForm_Objektart_UBBL::Knoepfe_Anlegen(QGroupBox *BRW, QGroupBox *Lage, QGroupBox *Erschliessung)
{
    // Check_Help_Context finds the three groups by these object names, so a rename has to be made
    // in both places.
    BRW->setObjectName(QStringLiteral("gbBRW"));
    Lage->setObjectName(QStringLiteral("gbLage"));
    Erschliessung->setObjectName(QStringLiteral("gbErschliessung"));
    SpeedButton5 = BRW_Auswahlknopf(BRW, "BRW_STICHTAG", static_cast<int>(qz::contract::BRW_Ziel::Baugebiet));
    // the location factors from their tables
    auto *lr = static_cast<QGridLayout *>(Lage->layout());
    for (const UkTabelle &t : kUkLageTabellen) {
        auto *b = new QToolButton(Lage);
        b->setObjectName(QStringLiteral("Tabelle_") + QString::fromLatin1(t.feld));
        b->setText(QString::fromUtf8(t.caption));
        // Marks the button for Check_Help_Context, which gives every tool button with this
        // property the location help.
        b->setProperty("Lagehilfe", true);
        lr->addWidget(b, ukZeile(lr, Feld(QString::fromLatin1(t.feld))), 4);
        // t is captured by value, so the slot keeps its own copy of the row after the loop has
        // moved on.
        connect(b, &QToolButton::clicked, this,
                [this, t] { Zeige_Nachschlagetabelle(QString::fromLatin1(t.feld), QString::fromUtf8(t.tabelle)); });
    }
    auto *er = static_cast<QGridLayout *>(Erschliessung->layout());
    auto *beitraege = new QToolButton(Erschliessung);
    beitraege->setObjectName(QStringLiteral("Tabelle_ANP_ZUSCHLAEGE"));
    beitraege->setText(QString::fromUtf8(kUkBeitraege.caption));
    // Column 3 here, against 4 in the location group. Without the Lagehilfe property the button is
    // left out of the location help.
    er->addWidget(beitraege, ukZeile(er, Feld(QStringLiteral("ANP_ZUSCHLAEGE"))), 3);
    connect(beitraege, &QToolButton::clicked, this, [this] {
        Zeige_Nachschlagetabelle(QString::fromLatin1(kUkBeitraege.feld), QString::fromUtf8(kUkBeitraege.tabelle));
    });
    // the conversion of the price to the standard land value
    btnBPAenderung =
        Assistent(gbBodenpreisaenderung, QStringLiteral("btnBPAenderung"), QStringLiteral("Anpassung an BRW"));
    static_cast<QGridLayout *>(gbBodenpreisaenderung->layout())->addWidget(btnBPAenderung, 1, 0, 1, 2);
    connect(btnBPAenderung, &QPushButton::clicked, this, [this] { BP_Aenderung(); });
}

QToolButton *TForm_Landseite::BRW_Auswahlknopf(QGroupBox *Gruppe, const char *Stichtag, int Ziel)
{
    auto *r = static_cast<QGridLayout *>(Gruppe->layout());
    auto *b = new QToolButton(Gruppe);
    b->setObjectName(QStringLiteral("BRW_Auswahl_") + QString::fromLatin1(Stichtag));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Bodenrichtwertliste"));
    r->addWidget(b, ukZeile(r, Feld(QString::fromLatin1(Stichtag))), 3);
    const auto ziel = static_cast<qz::contract::BRW_Ziel>(Ziel);
    // The lists are looked up on each click, not when the button is built, so the button does
    // nothing as long as there are none.
    connect(b, &QToolButton::clicked, this, [this, ziel] {
        if (!qz::contract::Landlisten())
            return;
        const bool bau = ziel == qz::contract::BRW_Ziel::Baugebiet;
        // A tool button takes no focus when clicked. Moving it to the value field makes the edit
        // in use lose focus before the picker opens.
        if (QWidget *w = Feld(bau ? QStringLiteral("BRW_WERT") : QStringLiteral("BR_WERT")))
            w->setFocus();
        Fehler_Anzeigen(
            [this, ziel] { qz::contract::BRW_Auswaehlen(this, m_dienste, *qz::contract::Landlisten(), ziel); });
    });
    return b;
}

// Goes through click(), so it takes the same path as the mouse and has no effect while the button
// is disabled.
void TForm_Objektart_UBBL::BRW_Auswahl()
{
    if (SpeedButton5)
        SpeedButton5->click();
}

// The column comes first and the table kind second, the reverse of the method of the same name in
// TForm_Objektart_Objekt. Both are strings, so the compiler does not notice a swap.
void TForm_Objektart_UBBL::Zeige_Nachschlagetabelle(const QString &Feld, const QString &Tabellenart)
{
    Fehler_Anzeigen([&] {
        qz::contract::Start_Nachschlag(this, m_dienste.Vertrag,
                                       m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand), Feld,
                                       Tabellenart);
        // Only the contributions start the relative land value calculation here; a location factor
        // such as LAGE_HIMMEL_FAKT does not. A read-only page never calculates.
        if (Feld == QLatin1String("ANP_ZUSCHLAEGE") && !Nur_Lesen())
            m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert_Relativ);
    });
    Land_Haken_Setzen();
}

void TForm_Objektart_UBBL::BP_Aenderung()
{
    // Pending edits of both sets are posted before the dialog opens, so that it does not start
    // beside unposted input. Read-only skips the posting but still shows the dialog.
    if (!Nur_Lesen())
        Fehler_Anzeigen([this] {
            Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand));
            Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten));
        });
    {
        TForm_BodenpreisindexAnpAnBRW dialog(m_dienste, this);
        dialog.setProperty("HelpContext", btnBPAenderung->property("HelpContext"));
        dialog.exec();
    }
    // The dialog is already destroyed by the end of the block above when the mark is read anew
    // from the record.
    BP_Haken_Setzen();
}

void TForm_Objektart_UBBL::BP_Haken_Setzen()
{
    if (!btnBPAenderung || !m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand).isActive())
        return;
    const qz::data::Field *f = m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand)
                                   .findField(QStringLiteral("BODENPREIS_AENDERUNG"));
    // Any nonzero change counts, whatever its sign: -3.5 sets the mark, while 0, null or a missing
    // column clears it.
    Setze_Assistent_Glyph(btnBPAenderung, f && !f->isNull() && std::abs(f->asFloat()) > 0);
}

void TForm_Objektart_UBBL::Check_Help_Context()
{
    // Type 0 stands when the contract data is not open, so the help contexts are still assigned.
    int art = 0;
    if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive())
        art = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).fieldByName(QStringLiteral("ART")).asInteger();
    const qz::contract::Hilfe_UBBL h = qz::contract::Hilfe_UBBL_von(art);
    // Null is accepted because findChild returns null for a group or memo the page does not have.
    const auto setze = [](QObject *o, int hilfe) {
        if (o)
            o->setProperty("HelpContext", hilfe);
    };
    // These groups are recognised by their visible title, so changing a caption there also cuts
    // off its help. Titles with ß or ü need QStringLiteral, since QLatin1String would read their
    // UTF-8 bytes as separate characters.
    for (QGroupBox *g : findChildren<QGroupBox *>()) {
        const QString t = g->title().trimmed();
        if (t == QLatin1String("Bauweise"))
            setze(g, h.Bauweise);
        else if (t == QStringLiteral("Maß der baulichen Nutzung"))
            setze(g, h.Mass);
        else if (t == QStringLiteral("Grundstücksform"))
            setze(g, h.Grundstuecksform);
    }
    setze(findChild<QGroupBox *>(QStringLiteral("gbBRW")), h.BRW);
    setze(findChild<QGroupBox *>(QStringLiteral("gbErschliessung")), h.Erschliessung);
    for (QToolButton *b : findChildren<QToolButton *>())
        if (b->property("Lagehilfe").toBool())
            setze(b, h.Lage);
    setze(findChild<QGroupBox *>(QStringLiteral("gbLage")), h.Lage);
    setze(Btn_Beitraege, h.Beitraege);
    setze(Btn_Abschlaege, h.Abschlaege);
    setze(Btn_Besonderheiten, h.Besonderheiten);
    setze(findChild<QWidget *>(QStringLiteral("DBMemo_Bemerkungen")), h.Bemerkung);
}
