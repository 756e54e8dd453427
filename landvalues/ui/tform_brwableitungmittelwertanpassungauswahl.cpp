/*
 * Builds a row of controls for each entry of BRWAuswahlZeilen and uses the same dialog for two
 * steps: in mean mode the rows show limits, rounding and outlier bounds, in adjustment mode the
 * buttons of the conversion assistant. Zustand holds the values and the controls are a view of it,
 * so operations that change values read the controls with Lies_Zustand, change the state and write
 * it back with Zeige_Zustand. FormShow loads the state, OK saves it, and done closes what loading
 * opened. Rows are stored in m_zeilen under the number of their characteristic, while their place
 * on screen comes from Ordne_Zeilen.
 */
#include "landvalues/ui/tform_brwableitungmittelwertanpassungauswahl.h"

#include "core/qzexception.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/brwdialog_ok.h"
#include "landvalues/ui/tform_brwableitungauswahlberechnung.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace qz::brw;

namespace {

// Pixel measures of the hand-made layout. The column widths must stay larger than the right edge
// of the last control in a row: 550 + 16 = 566 of 580 in mean mode, 220 + 160 = 380 of 390 in
// adjustment mode.
constexpr int kZeilenabstand = 24;
constexpr int kKopfhoehe = 30;
constexpr int kSpalteMittel = 580;
constexpr int kSpalteAnpassung = 390;

// x and width of the controls of a row
struct Platz {
    int x, w;
};
// Positions count from the left edge of the row's column. pKnopf overlaps the limit fields on
// purpose of space: the button and the fields are not visible in the same mode.
constexpr Platz pCheckbox {0, 215}, pZeichen {218, 20}, pBereich {240, 80}, pEinheit {324, 26}, pRundung {354, 70},
    pRndEinheit {428, 26}, pSchrZeichen {460, 14}, pSchranke {476, 70}, pSchrEinheit {550, 16}, pKnopf {220, 160};

// Each entry is one line of the memo, with words divided by hand, so a changed text needs its
// breaks set again.
const QStringList kErklaerungAnpassung = {
    QStringLiteral("Zu einigen Merkmalen stehen alternative Unrechnungsfunktionen zur Verfügung (z.B. örtliche und "
                   "bundesdurch-"),
    QStringLiteral("schnittliche Bodenpreisindexreihen). Deshalb sind im jeweils rechts danebenstehenden "
                   "Berechnungsassistenten"),
    QStringLiteral("zu diesen Merkmalen die zu verwendenden Unrechnungskoeffizienten bzw. Indexreihen auszuwählen."),
    QStringLiteral("Für die übrigen Merkmale ohne danebenstehenden Berechnungsassistenten werden bei der Anpassung"),
    QStringLiteral("der Kaufpreise die unmittelbar zum Vertrag bereits erfassten Faktoren verwendet."),
};

} // namespace

TForm_BRWAbleitungMittelwertAnpassungAuswahl::TForm_BRWAbleitungMittelwertAnpassungAuswahl(
    TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ableitung(Ableitung)
    , m_vorgaben(Vorgaben)
{
    setObjectName(QStringLiteral("Form_BRWAbleitungMittelwertAnpassungAuswahl"));
    Memo_Erklaerung = new QPlainTextEdit(this);
    Memo_Erklaerung->setObjectName(QStringLiteral("Memo_Erklaerung"));
    // Disabled keeps the memo from being edited or focused; the style sheet fixes black text
    // because a disabled field would otherwise be drawn greyed.
    Memo_Erklaerung->setEnabled(false);
    Memo_Erklaerung->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffc0; color: black; }"));
    Memo_Erklaerung->setFixedHeight(110);
    Hauptlayout->insertWidget(0, Memo_Erklaerung);

    m_flaeche = new QWidget(this);
    m_flaeche->setObjectName(QStringLiteral("Panel_Zeilen"));
    auto kopf = [&](const QString &text, const QString &name, Platz p, int w) {
        auto *l = new QLabel(text, m_flaeche);
        l->setObjectName(name);
        l->setGeometry(p.x, 4, w, 18);
        // Collected so that Richte_Modus_ein can show or hide the whole header at once.
        m_kopf << l;
    };
    kopf(QStringLiteral("Durchschnitt für Merkmal ermitteln:"), QStringLiteral("Label_Kopf_Merkmal"), pCheckbox, 215);
    kopf(QStringLiteral("Grenzbereich"), QStringLiteral("Label_Kopf_Bereich"), pBereich, 110);
    kopf(QStringLiteral("Rundung auf"), QStringLiteral("Label_Kopf_Rundung"), pRundung, 100);
    kopf(QStringLiteral("Ausreißerschranke"), QStringLiteral("Label_Kopf_Schranke"), pSchrZeichen, 110);
    auto *linie = new QFrame(m_flaeche);
    linie->setObjectName(QStringLiteral("Linie_Kopf"));
    linie->setFrameShape(QFrame::HLine);
    linie->setGeometry(0, 24, kSpalteMittel - 10, 2);
    m_kopf << linie;

    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen()) {
        // Indexing by characteristic makes the position in m_zeilen equal to its code;
        // Checkbox_zu_Merkmal and Merkmal_zu_Button depend on that.
        Zeile &r = m_zeilen[static_cast<size_t>(z.merkmal)];
        const QString s = QString::fromUtf8(z.suffix);
        r.cb = new QCheckBox(QString::fromUtf8(z.beschriftung), m_flaeche);
        r.cb->setObjectName(QStringLiteral("cb") + s);
        auto label = [&](const QString &text, const QString &name) {
            auto *l = new QLabel(text, m_flaeche);
            l->setObjectName(name + s);
            return l;
        };
        auto feld = [&](const BRWAuswahlFeld &f, const QString &name) -> QAbstractSpinBox * {
            // A field the table does not provide stays a null pointer, which the code working on
            // rows has to expect.
            if (!f.vorhanden())
                return nullptr;
            QAbstractSpinBox *e = nullptr;
            // The kind of spin box follows the table: whole numbers from 1 to 9999, or two
            // decimals from 0 up. Feldwert and Setze_Feldwert tell the two apart by type.
            if (z.ganzzahlig) {
                auto *sb = new QSpinBox(m_flaeche);
                sb->setRange(1, 9999);
                e = sb;
            } else {
                auto *sb = new QDoubleSpinBox(m_flaeche);
                sb->setDecimals(2);
                sb->setRange(0, 99999999.99);
                e = sb;
            }
            e->setObjectName(name + s);
            e->setButtonSymbols(QAbstractSpinBox::NoButtons);
            e->setAlignment(Qt::AlignRight);
            // Comes after setRange, because the default ranges of the spin boxes end just below
            // 100 and would cut a larger preset.
            Setze_Feldwert(e, f.vorgabe);
            return e;
        };
        if (z.hat_Felder()) {
            r.zeichen = label(QString::fromUtf8(z.zeichen), QStringLiteral("lbl"));
            r.bereich = feld(z.bereich, QStringLiteral("edt"));
            r.einheit = label(QString::fromUtf8(z.einheit), QStringLiteral("lbl2"));
            r.rundung = feld(z.rundung, QStringLiteral("edtRnd"));
            r.schranke = feld(z.schranke, QStringLiteral("edtSchranke"));
            // Unit and sign labels are created only together with their field, so no label stands
            // alone.
            if (r.rundung)
                r.rndEinheit = label(QString::fromUtf8(z.einheit), QStringLiteral("lblRnd"));
            if (r.schranke) {
                r.schrZeichen = label(QStringLiteral("±"), QStringLiteral("lbl1Schranke"));
                r.schrEinheit = label(QStringLiteral("%"), QStringLiteral("lbl2Schranke"));
            }
        }
        if (z.hat_Assistent()) {
            r.btn = new QPushButton(QStringLiteral("Umrechnungs-Assistent"), m_flaeche);
            r.btn->setObjectName(QStringLiteral("btn") + s);
            QPushButton *b = r.btn;
            // The button is captured as a pointer by value; Assistent_Aufrufen finds the
            // characteristic from it when clicked.
            connect(b, &QPushButton::clicked, this, [this, b] { Assistent_Aufrufen(b); });
        }
    }
    Hauptlayout->insertWidget(1, m_flaeche);

    Button_Alle = new QPushButton(QStringLiteral("alle auswählen"), Panel_X);
    Button_Alle->setObjectName(QStringLiteral("Button_Alle"));
    Button_Keine = new QPushButton(QStringLiteral("alle abwählen"), Panel_X);
    Button_Keine->setObjectName(QStringLiteral("Button_Keine"));
    connect(Button_Alle, &QPushButton::clicked, this, [this] { Setze_Alle(true); });
    connect(Button_Keine, &QPushButton::clicked, this, [this] { Setze_Alle(false); });

    // OK closes only after the choice was taken over
    qz::brw::OK_Nach_Uebernahme(*this, [this] {
        // Button_OKClick has no result that could refuse the input, so the take-over counts as
        // done unless an exception leaves it.
        Button_OKClick();
        return true;
    });
    // Must come after the rows, header and buttons exist: it reads the presets of the fields into
    // Zustand, then sets texts, visibility and positions.
    Setze_Mittelwertmodus(true);
}

TForm_BRWAbleitungMittelwertAnpassungAuswahl::~TForm_BRWAbleitungMittelwertAnpassungAuswahl() = default;

// The kind of object affects only which rows are visible here, so the values in the controls are
// neither read nor rewritten.
void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Setze_Objektart(int Objektart)
{
    Zustand.Objektart = Objektart;
    Setze_Sichtbarkeit();
}

void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Setze_Mittelwertmodus(bool Mittelwertmodus)
{
    Zustand.Mittelwertmodus = Mittelwertmodus;
    Richte_Modus_ein();
}

// Brings header, texts, values and layout in line with Zustand.Mittelwertmodus. Call it again
// after changing Zustand.Preise_angepasst, since title and explanation are chosen only here.
void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Richte_Modus_ein()
{
    const bool m = Zustand.Mittelwertmodus;
    for (QWidget *w : m_kopf)
        w->setVisible(m);
    QStringList text;
    if (m) {
        setProperty("HelpContext", 1300500);
        setWindowTitle(QStringLiteral("Schritt 2: Festlegung/Überprüfung der BRW-Definitionen"));
        text << QStringLiteral("Festlegung/Überprüfung der BRW-Definitionen")
             << QStringLiteral("(Vergleich mit dem Durchschnitt der Eigenschaften der Kaufpreise)");
    } else {
        setProperty("HelpContext", 1300400);
        if (Zustand.Preise_angepasst) {
            setWindowTitle(QStringLiteral("Schritt 3: Anpassung der Kaufpreise und der Vorgängerbodenrichtwerte"));
            text << QStringLiteral("Festlegung, bezüglich welcher wertrelevanten Merkmale die einzelnen Kaufpreise "
                                   "und die Vorgängerbodenrichtwerte")
                 << QStringLiteral("automatisch angepasst werden sollen.");
        } else {
            setWindowTitle(QStringLiteral("Schritt 3: Anpassung der Vorgängerbodenrichtwerte"));
            text << QStringLiteral("Festlegung, bezüglich welcher wertrelevanten Merkmale die "
                                   "Vorgängerbodenrichtwerte automatisch angepasst")
                 << QStringLiteral("werden sollen.");
        }
        text << kErklaerungAnpassung;
    }
    Memo_Erklaerung->setPlainText(text.join(QLatin1Char('\n')));
    // Entries made so far are read before the state switches mode; without this Zeige_Zustand
    // would overwrite them with older values.
    Lies_Zustand();
    Zustand.Richte_Modus_ein();
    Zeige_Zustand();
    Setze_Sichtbarkeit();
}

// A control is visible when its characteristic is visible in Zustand and it belongs to the current
// mode. Ends with a new layout, because hidden rows must not leave gaps.
void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Setze_Sichtbarkeit()
{
    const bool m = Zustand.Mittelwertmodus;
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen()) {
        const Zeile &r = m_zeilen[static_cast<size_t>(z.merkmal)];
        const bool da = Zustand.Sichtbar(z.merkmal);
        r.cb->setVisible(da);
        for (QWidget *w : std::initializer_list<QWidget *> {r.zeichen, r.bereich, r.einheit, r.rundung, r.rndEinheit,
                                                            r.schrZeichen, r.schranke, r.schrEinheit})
            if (w)
                w->setVisible(da && m);
        if (r.btn)
            r.btn->setVisible(da && !m);
    }
    Ordne_Zeilen();
}

// Places the visible rows column by column and rebuilds the tab order to match. With k rows per
// column, the visible row n = k opens the second column: x = 580, y = 30 in mean mode, and x =
// 390, y = 0 in adjustment mode, which has no header.
void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Ordne_Zeilen()
{
    const bool m = Zustand.Mittelwertmodus;
    const int oben = m ? kKopfhoehe : 0;
    const int breite = m ? kSpalteMittel : kSpalteAnpassung;
    int n = 0;
    QWidget *vorher = nullptr;
    auto folge = [&](QWidget *w) {
        // isVisibleTo also answers correctly while the dialog itself is not yet shown, as in the
        // constructor, where isVisible would be false for all controls.
        if (!w || !w->isVisibleTo(this))
            return;
        if (vorher)
            setTabOrder(vorher, w);
        vorher = w;
    };
    // This order decides the place on screen and may differ from that of the table the rows were
    // built from.
    for (TBRWMerkmal merkmal : BRWAuswahl_Reihenfolge()) {
        const Zeile &r = m_zeilen[static_cast<size_t>(merkmal)];
        if (!Zustand.Sichtbar(merkmal))
            continue;
        const int x = (n / kBRWAuswahlZeilenProSpalte) * breite;
        const int y = oben + (n % kBRWAuswahlZeilenProSpalte) * kZeilenabstand;
        // Counts visible rows only, so the next one moves up into the place of a hidden one.
        ++n;
        auto setze = [&](QWidget *w, Platz p) {
            if (w)
                w->setGeometry(x + p.x, y, p.w, 21);
        };
        setze(r.cb, pCheckbox);
        setze(r.zeichen, pZeichen);
        setze(r.bereich, pBereich);
        setze(r.einheit, pEinheit);
        setze(r.rundung, pRundung);
        setze(r.rndEinheit, pRndEinheit);
        setze(r.schrZeichen, pSchrZeichen);
        setze(r.schranke, pSchranke);
        setze(r.schrEinheit, pSchrEinheit);
        setze(r.btn, pKnopf);
        for (QWidget *w : std::initializer_list<QWidget *> {r.cb, r.bereich, r.rundung, r.schranke, r.btn})
            folge(w);
    }
    // The buttons come last in the tab order, after the last visible row.
    for (QWidget *w : std::initializer_list<QWidget *> {Button_Alle, Button_Keine, Button_OK, Button_Cancel})
        folge(w);
    // Rounds up to whole columns: with k rows per column, n = k gives 1 and n = k + 1 gives 2. No
    // visible row would give 0, which is raised to 1 so that the panel keeps a width.
    const int spalten = std::max(1, (n + kBRWAuswahlZeilenProSpalte - 1) / kBRWAuswahlZeilenProSpalte);
    const int zeilen = std::min(n, kBRWAuswahlZeilenProSpalte);
    // The fixed size lets adjustSize fit the window to the rows, also when there are fewer than
    // before.
    m_flaeche->setFixedSize(spalten * breite, oben + zeilen * kZeilenabstand);
    adjustSize();
}

void TForm_BRWAbleitungMittelwertAnpassungAuswahl::FormShow()
{
    TForm_StdDlg::FormShow();
    Laden();
}

void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Laden()
{
    Lies_Zustand();
    // Set before loading, so that done still calls Zustand.Schliessen if loading ends in an
    // exception.
    m_offen = true;
    Zustand.Laden(m_ableitung, m_vorgaben);
    Zeige_Zustand();
}

// Can be called repeatedly: the flag is cleared before the call, so one loading is followed by at
// most one closing.
void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Schliessen()
{
    if (!m_offen)
        return;
    m_offen = false;
    Zustand.Schliessen(m_ableitung);
}

void TForm_BRWAbleitungMittelwertAnpassungAuswahl::done(int r)
{
    // Runs for OK as well as for Cancel. On OK the values have been saved before, because the
    // take-over precedes the closing.
    Schliessen();
    TForm_StdDlg::done(r);
}

void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Button_OKClick()
{
    Lies_Zustand();
    Zustand.Speichern(m_ableitung, m_vorgaben);
}

void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Setze_Alle(bool Gewaehlt)
{
    // The limits and roundings typed so far are picked up first; Zeige_Zustand rewrites the fields
    // and would otherwise reset them.
    Lies_Zustand();
    Zustand.Setze_Alle(Gewaehlt);
    Zeige_Zustand();
}

// Writes to hidden rows as well, so they hold current values when they become visible. Needs fully
// built rows, as the checkbox is used without a check; missing fields are passed over by
// Setze_Feldwert.
void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Zeige_Zustand()
{
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen()) {
        const Zeile &r = m_zeilen[static_cast<size_t>(z.merkmal)];
        const BRWAuswahlWert &w = Zustand.Wert(z.merkmal);
        r.cb->setChecked(w.gewaehlt);
        Setze_Feldwert(r.bereich, w.bereich);
        Setze_Feldwert(r.rundung, w.rundung);
        Setze_Feldwert(r.schranke, w.schranke);
    }
}

void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Lies_Zustand()
{
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen()) {
        const Zeile &r = m_zeilen[static_cast<size_t>(z.merkmal)];
        if (!r.cb)
            return; // still being built
        BRWAuswahlWert &w = Zustand.Wert(z.merkmal);
        w.gewaehlt = r.cb->isChecked();
        // Without a field the value in Zustand stays as it is instead of being replaced by the 0
        // that Feldwert returns for null.
        if (r.bereich)
            w.bereich = Feldwert(r.bereich);
        if (r.rundung)
            w.rundung = Feldwert(r.rundung);
        if (r.schranke)
            w.schranke = Feldwert(r.schranke);
    }
}

// qobject_cast yields null for a null pointer or another type, so both end at 0.
double TForm_BRWAbleitungMittelwertAnpassungAuswahl::Feldwert(const QAbstractSpinBox *f)
{
    if (auto *d = qobject_cast<const QDoubleSpinBox *>(f))
        return d->value();
    if (auto *i = qobject_cast<const QSpinBox *>(f))
        return i->value();
    return 0;
}

// Does nothing for a null field. Whole-number fields round to the nearest value, 7.6 to 8, and
// then apply their range, so 0 is shown as 1 and read back as 1.
void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Setze_Feldwert(QAbstractSpinBox *f, double x)
{
    if (auto *d = qobject_cast<QDoubleSpinBox *>(f))
        d->setValue(x);
    else if (auto *i = qobject_cast<QSpinBox *>(f))
        i->setValue(static_cast<int>(std::lround(x)));
}

QCheckBox *TForm_BRWAbleitungMittelwertAnpassungAuswahl::Checkbox_zu_Merkmal(int Code) const
{
    if (Code < 0 || Code >= kBRWMerkmalAnzahl)
        throw qz::Exception(QStringLiteral("Unbekannte Kennung für BRW Mittel/Anpassung Auswahl."));
    return m_zeilen[static_cast<size_t>(Code)].cb;
}

QCheckBox *TForm_BRWAbleitungMittelwertAnpassungAuswahl::Checkbox_zu_Nummer(int Nummer) const
{
    // Nummer follows a different numbering than the code used as index, hence the conversion by
    // Get_BRWMerkmal.
    return m_zeilen[static_cast<size_t>(Get_BRWMerkmal(Nummer))].cb;
}

// Finds the row by comparing pointers. The result points into m_zeilen and belongs to the dialog.
const TForm_BRWAbleitungMittelwertAnpassungAuswahl::Zeile *TForm_BRWAbleitungMittelwertAnpassungAuswahl::Zeile_von(
    const QCheckBox *cb) const
{
    for (const Zeile &r : m_zeilen)
        if (r.cb == cb)
            return &r;
    return nullptr;
}

// Generates the getters that lead from a checkbox to another control of its row. They return null
// for a checkbox that is not from this dialog and for a control the row does not have, so callers
// must check.
#define QZ_BEGLEITER(Funktion, Typ, Glied)                                                                             \
    Typ *TForm_BRWAbleitungMittelwertAnpassungAuswahl::Funktion(const QCheckBox *cb) const                             \
    {                                                                                                                  \
        const Zeile *r = Zeile_von(cb);                                                                                \
        return r ? r->Glied : nullptr;                                                                                 \
    }
QZ_BEGLEITER(Bereichszeichen, QLabel, zeichen)
QZ_BEGLEITER(Bereichsfeld, QAbstractSpinBox, bereich)
QZ_BEGLEITER(Bereichseinheit, QLabel, einheit)
QZ_BEGLEITER(Rundungsfeld, QAbstractSpinBox, rundung)
QZ_BEGLEITER(Rundungseinheit, QLabel, rndEinheit)
QZ_BEGLEITER(Schrankenfeld, QAbstractSpinBox, schranke)
QZ_BEGLEITER(Schrankenzeichen, QLabel, schrZeichen)
QZ_BEGLEITER(Schrankeneinheit, QLabel, schrEinheit)
QZ_BEGLEITER(Assistentbutton, QPushButton, btn)
#undef QZ_BEGLEITER

int TForm_BRWAbleitungMittelwertAnpassungAuswahl::Merkmal_zu_Button(const QPushButton *b) const
{
    // The test of b keeps a null pointer from matching a row without assistant. The index found is
    // the code of the characteristic.
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (b && m_zeilen[i].btn == b)
            return static_cast<int>(i);
    throw qz::Exception(QStringLiteral("Unbekannte Kennung für BRW Mittel/Anpassung Auswahl."));
}

void TForm_BRWAbleitungMittelwertAnpassungAuswahl::Assistent_Aufrufen(QPushButton *b)
{
    // A reference into Zustand: what the assistant changes lands there directly and needs no
    // copying back.
    TAnpassung &a = Zustand.Anpassungen.Anpassung(static_cast<TBRWMerkmal>(Merkmal_zu_Button(b)));
    // A function set in Assistent takes the place of the built-in dialog and gets the same
    // adjustment to edit.
    if (Assistent) {
        Assistent(a);
        return;
    }
    TForm_BRWAbleitungAuswahlBerechnung dlg(this);
    dlg.Anpassung = &a;
    // The result is not needed, because the dialog writes to the adjustment itself when OK takes
    // the choice over.
    dlg.Zeigen();
}
